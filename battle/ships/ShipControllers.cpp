// The least forms of the controllers a ship creates; their owners complete them.

#include "battle/core/SpaceshipData.h"
#include "battle/effects/CharacterController.h"
#include "battle/effects/TalentController.h"
#include "battle/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

// Binds the ship and the net flag only; m_valid keeps its value until Valide is called.
void CharacterController::Initialize(Core* core, bool isNet) {
    VOR_HOOK(&CharacterController::Initialize, this, core, isNet);
    m_core = core;
    m_isNet = isNet;
}

void CharacterController::Refresh() {
    VOR_HOOK(&CharacterController::Refresh, this);
}

// Sets the flag without checking that Initialize has bound a ship.
void CharacterController::Valide() {
    VOR_HOOK(&CharacterController::Valide, this);
    m_valid = true;
}

BaseCharacterAction* CharacterController::GetAction(std::int32_t index, std::int32_t trigger,
                                                    std::int32_t characterId) const {
    VOR_HOOK(&CharacterController::GetAction, this, index, trigger, characterId);
    // Index, trigger and character must all match, and the first match in list order wins, so a
    // later duplicate is never returned. Entries are dereferenced unchecked, so m_actions must
    // hold no null.
    for (const auto& a : m_actions) {
        if (a->index == index && a->trigger == trigger && a->characterId == characterId) {
            // The list keeps ownership; the caller gets a borrowed pointer.
            return a.get();
        }
    }
    return nullptr;
}

void CharacterController::Sync(std::int32_t index, std::int32_t trigger, std::int32_t characterId, std::int64_t seed,
                               const std::string& param, const std::string& param2) {
    VOR_HOOK(&CharacterController::Sync, this, index, trigger, characterId, seed, param, param2);
    // The trait actions' runs join with the traits.
}

// Calling this again rebinds the ship and the net flag but does not touch m_valid, so a controller
// that was valid stays valid.
void TalentController::Initialize(Core* core, bool isNet) {
    VOR_HOOK(&TalentController::Initialize, this, core, isNet);
    m_core = core;
    m_isNet = isNet;
}

void TalentController::Refresh() {
    VOR_HOOK(&TalentController::Refresh, this);
}

void TalentController::Valide() {
    VOR_HOOK(&TalentController::Valide, this);
    m_valid = true;
}

bool TalentController::Single() {
    VOR_HOOK(&TalentController::Single, this);
    return false;
}

void TalentController::Once(TalentOccasion type, const std::string& param, Core* triggerCore) {
    VOR_HOOK(&TalentController::Once, this, type, param, triggerCore);
}

// Clears only the valid flag. The ship and net flag stay bound, so Valide alone can set the
// controller valid again.
void TalentController::Dispose() {
    VOR_HOOK(&TalentController::Dispose, this);
    m_valid = false;
}

void TalentController::Callback(std::int32_t triggerIndex, std::int32_t actionIndex, bool valide,
                                const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&TalentController::Callback, this, triggerIndex, actionIndex, valide, targets, parts);
    // The talent's actions join with the talents.
}

} // namespace vor
