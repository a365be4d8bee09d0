/*
 * Turns hard presses into an attack order for the player's army and tells whether such a press is
 * still in force. Initialize registers a callback with ForceTouch unless the mode or battle state
 * rules it out, and touchEventCallback then updates the timer and the cooling flag that IsTouching
 * reads. The ForceTouch functions defined here do no work of their own, and its query answers
 * false.
 */
#include "battle/core/SpecialManager.h"

#include "battle/core/ArmyCommands.h"
#include "battle/core/ForceTouch.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/Selection.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {
constexpr float kTouchHold = 0.15f; // seconds a hard press keeps taps and drags away
constexpr float kPickRadius = 35.0f;
} // namespace

bool ForceTouch::Is3DTouchEnabled() {
    VOR_HOOK(&ForceTouch::Is3DTouchEnabled);
    return false;
}

void ForceTouch::Init() {
    VOR_HOOK(&ForceTouch::Init);
}

void ForceTouch::Release() {
    VOR_HOOK(&ForceTouch::Release);
}

void ForceTouch::Shake() {
    VOR_HOOK(&ForceTouch::Shake);
}

void SpecialManager::SetConverge(std::int32_t convergeMode) {
    VOR_HOOK(&SpecialManager::SetConverge, this, convergeMode);
    (void)convergeMode;
}

bool SpecialManager::IsTouching() const {
    VOR_HOOK(&SpecialManager::IsTouching, this);
    // The timer covers the gaps between events: after a hard press at 10.00 s the answer is true
    // at 10.10 s. The flag covers a press that has given its order, however long it lasts.
    return engine::Time::realtimeSinceStartup() - m_touchTimer < kTouchHold || m_touchCooling;
}

void SpecialManager::Initialize() {
    VOR_HOOK(&SpecialManager::Initialize, this);
    GameManager* gm = GM();
    if (m_convergeMode == ConvergeMode::LongTouch || gm == nullptr || gm->IsReplayMode() ||
        gm->IsBattleState(BattleState::Military)) {
        return;
    }
    if (gm->IsBattleState(BattleState::GVG) && !GameProxy::Instance().IsAllowOperateShip()) {
        return;
    }
    // ForceTouch keeps this callback, so it holds a Ref that is looked up at each event instead of
    // a bare this; an empty Ref drops the event.
    ForceTouch::touchEventCallback = [ref = engine::Ref<SpecialManager>(this)](float x, float y, float force) {
        if (SpecialManager* self = ref.get()) {
            self->touchEventCallback(x, y, force);
        }
    };
    ForceTouch::Init();
}

void SpecialManager::EndBattle() {
    VOR_HOOK(&SpecialManager::EndBattle, this);
    ForceTouch::Release();
}

void SpecialManager::touchEventCallback(float xPercent, float yPercent, float forcePercent) {
    VOR_HOOK(&SpecialManager::touchEventCallback, this, xPercent, yPercent, forcePercent);
    const int fingers = engine::Input::touchCount();
    // Runs before the force test, so a light event can also end the cooling. A second finger or
    // the start or end of a single touch does so; an event with no finger leaves the flag as it
    // is.
    if (fingers > 1 || (fingers == 1 && (engine::Input::GetTouch(0).phase == engine::TouchPhase::Began ||
                                         engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended))) {
        m_touchCooling = false;
    }
    // The limit itself is not enough: 0.65 is ignored, 0.66 counts.
    if (forcePercent <= forceFactor) {
        return;
    }
    // A press held down can deliver many events above the limit; the flag lets it give the order
    // once.
    if (fingers == 1 && !m_touchCooling) {
        Core* picked = Selection::PickShip(engine::Input::mousePosition(), kPickRadius);
        m_convergeCore = picked;
        GameManager* gm = GM();
        if (picked != nullptr && ShipExtensions::IsEnemy(picked) && gm != nullptr) {
            ForceTouch::Shake();
            ArmyCommands::ForEachLive(gm->GetPlayerArmy(), [picked](Core& ship) {
                ship.CancelMoveTarget();
                ship.SetTarget(picked);
                FightRoot::PathRenderer().ShowSpecial(&ship);
            });
            m_touchCooling = true;
            FightRoot::AssistRenderer().DisplayActiving(true, picked);
        }
    }
    // Reached by every event above the limit, even one with several fingers or without an enemy
    // under it, so those also hold off taps and drags.
    m_touchTimer = engine::Time::realtimeSinceStartup();
}

} // namespace vor
