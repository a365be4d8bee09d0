/*
 * Runs a ship's traits through three entrances: a timed tick, battle events and confirmations.
 * Initialize has to come first, as it stores the ship and fills the slots; Valide then opens the
 * tick and schedules FightBegin. Refresh and the delayed call both go through Once, which offers
 * the event to each filled slot, while Sync goes just to traits whose id matches.
 */
#include "battle/units/effects/CharacterController.h"

#include "battle/rules/CharacterData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "core/time/TimeManager.h"
#include "platform/hook/Hook.h"

namespace vor {

void CharacterController::Initialize(Core* core, bool isNet) {
    VOR_HOOK(&CharacterController::Initialize, this, core, isNet);
    // Stored before the data test, so a ship without data leaves the controller knowing its ship
    // but with no new traits.
    m_core = core;
    const SpaceshipData* data = core != nullptr ? core->Data() : nullptr;
    if (data == nullptr) {
        return;
    }
    const auto& traits = data->characters();
    // A trait keeps its list position as its slot. With six traits, 0 to 3 are taken and 4 and 5
    // dropped; a null entry leaves its slot untouched.
    for (std::size_t i = 0; i < traits.size() && i < m_chaCountLimit; ++i) {
        if (traits[i] != nullptr) {
            m_characters[i] = std::make_unique<Character>(traits[i], isNet);
        }
    }
}

void CharacterController::Valide() {
    VOR_HOOK(&CharacterController::Valide, this);
    // Raised at once, not after the delay, so a Normal tick can reach the traits before FightBegin
    // does.
    m_isValide = true;
    // The ship may be gone by the time the second has passed.
    engine::Ref<Core> ship(m_core);
    // The callback captures the ship and not this controller, then fetches the controller from the
    // ship again when it runs.
    TimeManager::Instance().Add(DelegateVoid([ship] {
                                    if (Core* core = ship.get(); core != nullptr && core->Character() != nullptr) {
                                        core->Character()->Once(CharacterTrigger::FightBegin, {}, {}, {});
                                    }
                                }),
                                1.0f, 1);
}

void CharacterController::Refresh() {
    VOR_HOOK(&CharacterController::Refresh, this);
    m_timer += FightTime::deltaTime();
    // The timer also runs before Valide, so the first tick may follow it at once. The excess is
    // dropped: steps of 0.4 fire at 1.2 and restart from 0.
    if (m_timer > 1.0f && m_isValide) {
        m_timer = 0.0f;
        Once(CharacterTrigger::Normal, {}, {}, {});
    }
}

void CharacterController::Once(CharacterTrigger type, std::string_view triggerParam, const CharacterValue& valueParam,
                               std::string_view valueParam2) {
    VOR_HOOK(&CharacterController::Once, this, type, triggerParam, valueParam, valueParam2);
    for (const auto& character : m_characters) {
        if (character != nullptr) {
            character->Valide(type, m_core, triggerParam, valueParam, valueParam2);
        }
    }
}

void CharacterController::Sync(std::int32_t index, std::int32_t trigger, std::int32_t characterId, std::int64_t seed,
                               const std::string& param, const std::string& param2) {
    VOR_HOOK(&CharacterController::Sync, this, index, trigger, characterId, seed, param, param2);
    if (m_core == nullptr) {
        return;
    }
    // No stop at the first match: two slots with the same trait id both receive the confirmation.
    for (const auto& character : m_characters) {
        if (character != nullptr && character->Check(characterId)) {
            character->Valide(index, trigger, m_core, seed, param, param2);
        }
    }
}

BaseCharacterAction* CharacterController::GetAction(std::int32_t index, std::int32_t trigger,
                                                    std::int32_t characterId) const {
    VOR_HOOK(&CharacterController::GetAction, this, index, trigger, characterId);
    for (const auto& character : m_characters) {
        if (character != nullptr && character->Check(characterId)) {
            // The first trait with this id settles the answer, even if it has no such row and
            // gives null.
            return character->GetAction(index, trigger);
        }
    }
    return nullptr;
}

std::shared_ptr<BufferData> CharacterController::GetBufferData(std::int32_t buffId) const {
    VOR_HOOK(&CharacterController::GetBufferData, this, buffId);
    for (const auto& character : m_characters) {
        if (character == nullptr) {
            continue;
        }
        // Slot order decides between traits that know the same buff id; a null answer just moves
        // the search on.
        if (auto buff = character->GetBufferData(buffId)) {
            return buff;
        }
    }
    return nullptr;
}

} // namespace vor
