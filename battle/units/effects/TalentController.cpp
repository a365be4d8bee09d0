/*
 * Connects one ship to its captain's talent and decides which battle occasions reach it.
 * Initialize builds the talent from the ship's data, and until Valide sets the flag the methods
 * that feed the talent return early. Occasions arrive by direct call, by the clock in Refresh,
 * through the relayed message that onTriggerTalet turns into Once, or from TalentIntervalTimer,
 * whose OfferInvertal calls Single ship by ship. The message subscription runs from the
 * constructor to Dispose, with m_subscribed recording whether it is still held.
 */
#include "battle/units/effects/TalentController.h"

#include "battle/rules/CharacterData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/Talent.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Only these talents see the occasions of other ships.
bool Relays(std::int32_t talentId) {
    return talentId == 218 || talentId == 211 || talentId == 323 || talentId == 210;
}

} // namespace

TalentController::TalentController() : m_relay(this, &TalentController::onTriggerTalet) {
    IBattleFacade::Instance().RegisterListener(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, m_relay);
    m_subscribed = true;
}

TalentController::~TalentController() {
    Dispose();
    // A hook on Dispose must not leave the relay listening on a freed controller.
    if (m_subscribed) {
        IBattleFacade::Instance().UnRegisterListener(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, m_relay);
    }
}

void TalentController::Initialize(Core* core, bool isNet) {
    VOR_HOOK(&TalentController::Initialize, this, core, isNet);
    m_core = core;
    // Starting near 0.8 brings the first Playing tick after about 0.2 seconds of Refresh calls
    // instead of a full second.
    m_timer = FightTime::deltaTime() + 0.8f;
    const SpaceshipData* data = core != nullptr ? core->Data() : nullptr;
    if (data != nullptr && data->captain != nullptr && data->captain->talent != nullptr) {
        m_talent = std::make_unique<vor::Talent>(core, data->captain->talent);
    }
}

void TalentController::Valide() {
    VOR_HOOK(&TalentController::Valide, this);
    m_isValide = true;
}

void TalentController::Refresh() {
    VOR_HOOK(&TalentController::Refresh, this);
    if (!m_isValide || m_talent == nullptr) {
        return;
    }
    m_timer += FightTime::deltaTime();
    // The overshoot is dropped, not carried over: with frames of 0.3 seconds the timer runs 0.3,
    // 0.6, 0.9, 1.2, and the ticks are 1.2 seconds apart.
    if (m_timer > 1.0f) {
        m_timer = 0.0f;
        m_talent->Valide(TalentOccasion::Playing, m_core, "", nullptr);
    }
}

bool TalentController::Single() {
    VOR_HOOK(&TalentController::Single, this);
    if (!m_isValide || m_talent == nullptr) {
        return false;
    }
    // In a double-processer battle a ship goes on from here only when it counts as a client or is
    // hosting. The others report false, so OfferInvertal moves on to the next ship.
    if (IBattleFacade::Instance().IsDoubleProcesser() && !ShipExtensions::IsClient(m_core) && !m_core->IsHosting()) {
        return false;
    }
    return m_talent->Valide(TalentOccasion::Invertal, m_core, "", nullptr);
}

void TalentController::Once(TalentOccasion type, std::string_view param, Core* triggerCore) {
    VOR_HOOK(&TalentController::Once, this, type, param, triggerCore);
    if (m_talent != nullptr && m_isValide) {
        // A missing trigger ship is replaced by the owner here, while TryOnce passes null through.
        m_talent->Valide(type, m_core, param, triggerCore != nullptr ? triggerCore : m_core);
    }
}

bool TalentController::TryOnce(TalentOccasion type, std::string_view param, Core* triggerCore) {
    VOR_HOOK(&TalentController::TryOnce, this, type, param, triggerCore);
    return m_talent != nullptr && m_isValide && m_talent->Valide(type, m_core, param, triggerCore);
}

void TalentController::Reset() {
    VOR_HOOK(&TalentController::Reset, this);
    if (m_talent != nullptr && m_isValide) {
        m_talent->Reset();
    }
}

void TalentController::Callback(std::int32_t triggerIndex, std::int32_t actionIndex, bool valide,
                                const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&TalentController::Callback, this, triggerIndex, actionIndex, valide, targets, parts);
    if (m_talent == nullptr || !m_isValide) {
        return;
    }
    m_talent->Valide(triggerIndex, actionIndex, valide, targets, parts);
}

void TalentController::Dispose() {
    VOR_HOOK(&TalentController::Dispose, this);
    // The flag turns a second call into a no-op, so the destructor can call this after the ship
    // already has.
    if (m_subscribed) {
        IBattleFacade::Instance().UnRegisterListener(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, m_relay);
        m_subscribed = false;
    }
}

bool TalentController::HasRestrictSkillTalent() const {
    VOR_HOOK(&TalentController::HasRestrictSkillTalent, this);
    // This does not look at m_isValide, so it answers as soon as Initialize has built the talent.
    return m_talent != nullptr && m_talent->RestrictSkillTalent();
}

void TalentController::onTriggerTalet(TalentOccasion occasion, Core* core) {
    VOR_HOOK(&TalentController::onTriggerTalet, this, occasion, core);
    // Messages can arrive before Initialize, since the constructor subscribes, hence the null
    // tests. A message about the own ship is dropped by index.
    if (m_talent == nullptr || m_core == nullptr || core == nullptr || core->Index() == m_core->Index() ||
        !Relays(m_talent->TalentId())) {
        return;
    }
    Once(occasion, {}, core);
}

bool TalentController::OfferInvertal(const CoreList& army) {
    VOR_HOOK(&TalentController::OfferInvertal, army);
    for (std::size_t i = 0; i < army.size(); ++i) {
        Core* ship = army[i].get();
        // The first ship to fire ends the loop, so those after it get no Single call in this tick
        // and army order decides priority.
        if (ship != nullptr && ship->Talent() != nullptr && ship->Talent()->Single()) {
            return true;
        }
    }
    return false;
}

void TalentIntervalTimer::Update(const CoreList& army) {
    VOR_HOOK(&TalentIntervalTimer::Update, this, army);
    timer += FightTime::deltaTime();
    if (timer > 1.0f) {
        timer = 0.0f;
        TalentController::OfferInvertal(army);
    }
}

} // namespace vor
