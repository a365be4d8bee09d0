/*
 * Gives the code behind a ship's states: what is switched on entry, what runs on each update and
 * what is put back on leaving. The states hold little of their own and act on the ship's engine,
 * radar, devices, switches and shared Properties, so one state often relies on what the one before
 * it left there. Control moves on when a state asks for the next status: a finished warp-in leads
 * to AI, running away leads to a warp-out, and a finished warp-out leads to Idle. AIPattern turns
 * the combat preference into one engine order per update, while Death acts on a ship only once it
 * is dead.
 */
#include "battle/units/ships/SpaceshipStateMachine.h"

#include <algorithm>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/CoreExtensions.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipExtensions.h"
#include "battle/units/ships/ShipViews.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

using engine::Vector3;

constexpr float kLockTurnFactor = 0.4f; // of the maximal turn rate while a lock holds
constexpr std::int32_t kLockTurnAdd = 6;
// With a JumperAnimationTime of 2 seconds, a warp-out would take 3.
constexpr float kJumpOutStretch = 1.5f; // a warp-out lasts this many warp-ins

// A ship without a game object or without a BufferTrigger is passed over silently.
void ClearBuffs(Core* ship) {
    if (engine::GameObject* go = ship->GoObject()) {
        if (auto* buffs = go->GetComponent<BufferTrigger>()) {
            buffs->Clear();
        }
    }
}

// One warp frame: the dissolve, the "Ghost" parameter and the move of about one ship length
// over the warp.
void WarpStep(Core* ship, engine::Animator* animator, float timer, float total, bool out) {
    const float dt = FightTime::deltaTime();
    // The step is this frame's share of the warp: 0.02 s of a 2 s warp gives 0.01, so the steps
    // add up to about 1 by the end. A total of zero takes the whole step at once instead of
    // dividing by zero.
    const float step = total > 0.0f ? dt / total : 1.0f;
    if (out) {
        ship->Decal()->LeapOuting(step);
    } else {
        ship->Decal()->LeapIning(step);
    }
    if (animator != nullptr) {
        // Unlike the dissolve step, this is the progress since the start, so it climbs from 0 to 1
        // in both warp directions.
        const float ghost = total > 0.0f ? engine::Mathf::Clamp01(timer / total) : 1.0f;
        animator->SetFloat(FightDefines::Hash().GhostAnimationParameterHash, ghost);
    }
    // A ship 100 long in a 2 s warp moves 1 unit forward in a 0.02 s frame. With a total of zero
    // there is no move, which also avoids the division.
    if (engine::Transform* t = ship->CacheTransform(); t != nullptr && total > 0.0f) {
        t->SetPosition(t->position() + t->forward() * (dt * ship->Bulk().z / total));
    }
}

// The ship is alive and visible enough to be an order's subject.
bool Live(const ShipCore* unit) {
    // Only the pointer and the transform are tested here; LockPattern::Execute adds the
    // invisibility test itself.
    return unit != nullptr && unit->CacheTransform() != nullptr;
}

} // namespace

bool SpaceshipStateMachine::IsInState(ShipStatus status) const {
    VOR_HOOK(&SpaceshipStateMachine::IsInState, this, status);
    // Before a first state is set there is no current state, and the answer is false for whatever
    // status is asked.
    return GetCurrentState() != nullptr && GetCurrentState()->StateID() == status;
}

void Idle::Enter(Core* ship) {
    VOR_HOOK(&Idle::Enter, this, ship);
    ship->Radar()->ShutDown();
    ship->Device()->ShutDown();
    ship->UsedContinueSkill = true;
    ship->Engine()->ShutDown();
    ship->Switch()->overlapSwitch = false;
}

// Only the engine is started again here. The radar and the devices stay shut down until a
// following state launches them, as AIPattern::Enter and CustomPattern::Enter do.
void Idle::Exit(Core* ship) {
    VOR_HOOK(&Idle::Exit, this, ship);
    ship->Engine()->Launch();
}

void JumpIn::Enter(Core* ship) {
    VOR_HOOK(&JumpIn::Enter, this, ship);
    ship->Device()->ShutDown();
    ship->Engine()->ShutDown();
    ship->Switch()->overlapSwitch = true;
    // The HUD switch must be saved before the next line clears it, because Exit writes this saved
    // value back.
    m_state = ship->Switch()->hudSwitch;
    ship->Switch()->hudSwitch = false;
    m_timer = 0.0f;
    m_resAnimator = ship->Hint()->ActiveJumpObject(true, true, false);
    m_totalTime = FightRuntimes::JumperAnimationTime;
    ship->Decal()->BeginLeapIn();
    ship->Properties()->isTransitioning = true;
    ship->Character()->Valide();
    ship->Talent()->Valide();
}

void JumpIn::Execute(Core* ship) {
    VOR_HOOK(&JumpIn::Execute, this, ship);
    m_timer += FightTime::deltaTime();
    if (m_timer >= m_totalTime) {
        // The update that reaches the full time asks for AI and returns without a further
        // WarpStep. In a 2 s warp, a timer going from 1.99 to 2.01 draws nothing more.
        ship->ChangeState(ShipStatus::AI);
        return;
    }
    WarpStep(ship, m_resAnimator.get(), m_timer, m_totalTime, false);
}

// Undoes what Enter set up, except for overlapSwitch, which stays on until a following state such
// as AIPattern clears it in its own Enter.
void JumpIn::Exit(Core* ship) {
    VOR_HOOK(&JumpIn::Exit, this, ship);
    ship->Decal()->EndLeapIn();
    ship->Properties()->isTransitioning = false;
    ship->Switch()->hudSwitch = m_state;
    ship->Device()->Launch();
    ship->Engine()->Launch();
    ship->Hint()->ActiveJumpObject(false, false, false);
}

void JumpOut::Enter(Core* ship) {
    VOR_HOOK(&JumpOut::Enter, this, ship);
    m_state = ship->Switch()->hudSwitch;
    ship->Switch()->hudSwitch = false;
    ship->Device()->ShutDown();
    ship->Switch()->overlapSwitch = true;
    ship->Engine()->OnImmobility(!ship->Switch()->moveSwitch);
    ship->Hightlight()->FlashingOff();
    ship->Engine()->ShutDown();
    // The engine is shut down and its speed set to zero before the warp starts, leaving WarpStep
    // to supply the forward drift.
    ship->Engine()->SetCurrSpeed(0.0f);
    // A shield is released only if the ship has one and it is open; otherwise there is nothing to
    // take down.
    if (!ship->Defense()->IsEmpty() && ship->Defense()->IsOpen()) {
        ship->ReleaseShield(false, false);
    }
    m_timer = 0.0f;
    m_totalTime = FightRuntimes::JumperAnimationTime * kJumpOutStretch;
    resAnimator = ship->Hint()->ActiveJumpObject(true, true, false);
    ship->Properties()->isTransitioning = true;
    ship->Decal()->BeginLeapOut();
}

void JumpOut::Execute(Core* ship) {
    VOR_HOOK(&JumpOut::Execute, this, ship);
    m_timer += FightTime::deltaTime();
    if (m_timer >= m_totalTime) {
        ship->ChangeState(ShipStatus::Idle);
        return;
    }
    WarpStep(ship, resAnimator.get(), m_timer, m_totalTime, true);
}

// Leaving this state marks the ship dead and retreating whichever status comes next. From then on
// the AI and custom states do nothing for it, and Death::Execute takes up the winding down;
// isRetreating is what tells this end from a loss in battle.
void JumpOut::Exit(Core* ship) {
    VOR_HOOK(&JumpOut::Exit, this, ship);
    ClearBuffs(ship);
    ship->Decal()->EndLeapOut();
    ship->UsedContinueSkill = true;
    ship->Hint()->ActiveJumpObject(false, false, false);
    ship->Decal()->Sneak();
    // Retreat, not loss: no destruction routine and no death check.
    ship->SetIsDead(true);
    ship->Properties()->isTransitioning = false;
    ship->Properties()->isRetreating = true;
}

// Neither Enter nor Execute does anything where IsClient is false, so such a ship is not moved on
// to JumpOut by this state.
void RunAway::Enter(Core* ship) {
    VOR_HOOK(&RunAway::Enter, this, ship);
    if (!ShipExtensions::IsClient(ship)) {
        return;
    }
    ship->UsedContinueSkill = false;
    ship->Hint()->ActiveWeaponHint(false);
    ship->Switch()->overlapSwitch = false;
}

void RunAway::Execute(Core* ship) {
    VOR_HOOK(&RunAway::Execute, this, ship);
    if (!ShipExtensions::IsClient(ship)) {
        return;
    }
    ship->Engine()->OnImmobility(false);
    // The order to stop is repeated on each update until the speed falls below 1: a ship at 1.0
    // still waits, one at 0.9 starts its warp-out.
    if (ship->Engine()->currSpeed() < 1.0f) {
        ship->ChangeState(ShipStatus::JumpOut);
    }
}

void LockPattern::Enter(Core* ship) {
    VOR_HOOK(&LockPattern::Enter, this, ship);
    ship->UsedContinueSkill = true;
    ship->Switch()->overlapSwitch = false;
}

void LockPattern::Execute(Core* ship) {
    VOR_HOOK(&LockPattern::Execute, this, ship);
    if (ship->IsFininshedLock() || ship->IsDead()) {
        // A lock entered with no status before it ends in Idle rather than holding on.
        if (ship->StateMachine()->GetPreviousState() != nullptr) {
            ship->RevertToPreviousState();
        } else {
            ship->ChangeState(ShipStatus::Idle);
        }
        return;
    }
    vor::Properties* p = ship->Properties();
    // Chosen anew on each update, since either flag may change while the lock lasts. An addend of
    // 0 and a factor of 1 are the neutral pair that Exit also restores; the other pair slows the
    // turn.
    if (ship->IsMarking || ship->IsStoraging) {
        p->rotateSpeedLockInt = 0;
        p->rotateSpeedLockFacter = 1.0f;
    } else {
        p->rotateSpeedLockInt = kLockTurnAdd;
        p->rotateSpeedLockFacter = kLockTurnFactor;
    }
    Vector3 look;
    ShipCore* target = ship->GetAttackTarget();
    EnginePath& path = ship->Engine()->Path();
    // The facing is picked in order: a visible target first, then the last point of a custom path,
    // so that a ship whose target has vanished still turns toward where its path ends.
    if (Live(target) && !target->IsInvisible()) {
        look = (target->CacheTransform()->position() - ship->CacheTransform()->position()).normalized();
    } else if (path.IsCustom() && path.HasPoint()) {
        look = (path.Points().back() - ship->CacheTransform()->position()).normalized();
    } else {
        // With nothing to face, the ship is told to hold still, unless its actions are limited;
        // then no order is given and the engine keeps the one it had.
        if (!ship->LimitAction()) {
            ship->Engine()->OnImmobility(false);
        }
        return;
    }
    ship->Engine()->OnImmobilityLook(look, false);
}

// The turn limits live in the shared Properties, so they have to be reset here or the slowed turn
// would carry over into the next state.
void LockPattern::Exit(Core* ship) {
    VOR_HOOK(&LockPattern::Exit, this, ship);
    vor::Properties* p = ship->Properties();
    p->rotateSpeedLockInt = 0;
    p->rotateSpeedLockFacter = 1.0f;
    ship->IsMarking = false;
    const SpaceshipData* data = ship->Data();
    // Only a marked ship whose playerId is 0 or below drops its path here; one with a positive
    // playerId keeps its path through the lock.
    if (data != nullptr && data->playerId <= 0 && !data->mark.empty()) {
        ship->Engine()->Path().Reset();
    }
    ship->Engine()->OnNone();
}

void AIPattern::Enter(Core* ship) {
    VOR_HOOK(&AIPattern::Enter, this, ship);
    ship->Radar()->Launch();
    ship->Device()->Launch();
    ship->UsedContinueSkill = true;
    ship->Switch()->overlapSwitch = false;
}

void AIPattern::Execute(Core* ship) {
    VOR_HOOK(&AIPattern::Execute, this, ship);
    if (ship->IsDead() || ship->LimitAction()) {
        return;
    }
    // The check comes before targets and preference are read, so that any change it makes counts
    // in this same update.
    ship->AI()->Check();
    ship->Device()->AutoUpdateWeaponController();

    ShipCore* target = ship->GetAttackTarget();
    ShipCore* protect = ship->GetProtectTarget();
    const vor::Properties* p = ship->Properties();
    CombatPreferences preference = p->combatPreferences;
    MeetType meet = p->meetType;
    // The reported values replace the ship's own only when it is synced and IsClient is false; a
    // ship for which IsClient holds keeps its own choice even while synced.
    if (p->isSyncState && !ShipExtensions::IsClient(ship)) {
        preference = p->syncCombatPreferences;
        meet = p->syncMeetType;
    }
    // A dead target clears both foe targets, the protect target and the move target, and this
    // update gives no engine order. The next one starts from a clean choice.
    if (target != nullptr && target->IsDead()) {
        ship->SetTarget(nullptr);
        ship->SetAiFoeTarget(nullptr);
        ship->SetAiProtectTarget(nullptr);
        ship->CancelMoveTarget();
        return;
    }
    EngineController* engine = ship->Engine();
    const float radius = ship->MaxRadius();
    auto meetDir = [ship, meet](const ShipCore* x) { return CoreExtensions::CalculateMeerDir(ship, meet, x); };
    auto keep = [ship](const ShipCore* x) {
        return static_cast<float>(CoreExtensions::CalculateKeepDistance(ship, x));
    };
    switch (preference) {
    case CombatPreferences::DontMove:
        engine->OnDontMove(target, meetDir(target), keep(target), radius);
        break;
    case CombatPreferences::Mobility: {
        // A ship to protect takes precedence over the foe as the centre to circle.
        ShipCore* x = protect != nullptr ? protect : target;
        engine->OnMobility(x, meetDir(x), static_cast<float>(CoreExtensions::CalculateAroundDistance(ship, x)), radius);
        break;
    }
    case CombatPreferences::AttackTwoWing:
        engine->OnAttackTwoWing(target, meetDir(target),
                                static_cast<float>(ship->Data() != nullptr ? ship->Data()->warmDistance : 0), radius);
        break;
    case CombatPreferences::AttackEngine:
        engine->OnAttackEngine(target, meetDir(target), keep(target), radius);
        break;
    case CombatPreferences::KeepDistance:
        engine->OnKeepDistance(target, meetDir(target), CoreExtensions::CalculateKeepDistance(ship, target), radius);
        break;
    case CombatPreferences::MoveToPoint:
        engine->OnMoveTo(ship->GetMoveTarget(), engine->maxSpeed());
        break;
    case CombatPreferences::FollowShip:
        engine->OnKeepDistance(protect, meetDir(protect), GameMathf::TruncateToInt(p->followDistance), radius);
        break;
    case CombatPreferences::Guerrilla:
        engine->OnGuerrilla();
        break;
    case CombatPreferences::Guard:
        engine->OnGuard(target, meetDir(target), keep(target));
        break;
    case CombatPreferences::StandOfDistance:
        // Uses the same engine order as DontMove, but with the distance set in Properties and a
        // radius of zero.
        engine->OnDontMove(target, meetDir(target), p->standOfDistance, 0.0f);
        break;
    case CombatPreferences::ImmobilityLook:
        engine->OnImmobilityLook(meetDir(target), false);
        break;
    // Also catches values outside the enumeration, which a sync report may carry; the ship then
    // just holds still.
    default:
        engine->OnImmobility(false);
        break;
    }
}

void AIPattern::Exit(Core* ship) {
    VOR_HOOK(&AIPattern::Exit, this, ship);
    ship->Engine()->OnNone();
}

void CustomPattern::Enter(Core* ship) {
    VOR_HOOK(&CustomPattern::Enter, this, ship);
    ship->UsedContinueSkill = true;
    ship->Switch()->overlapSwitch = false;
    ship->Device()->Launch();
    ship->Radar()->Launch();
    ship->Engine()->OnNone();
}

void CustomPattern::Execute(Core* ship) {
    VOR_HOOK(&CustomPattern::Execute, this, ship);
    if (ship->IsDead()) {
        return;
    }
    // Limited actions stop only the weapon update; the path checks below still run.
    if (!ship->LimitAction()) {
        ship->Device()->AutoUpdateWeaponController();
    }
    EnginePath& path = ship->Engine()->Path();
    if (path.HasPoint() && path.HasTarget()) {
        const auto keep = static_cast<float>(CoreExtensions::CalculateKeepDistance(ship, ship->GetAttackTarget()));
        // A path that leads to a target is dropped once JudgeRemainLength fails for the keep
        // distance, so the ship need not fly it to the end.
        if (!path.JudgeRemainLength(keep)) {
            path.Reset();
        }
    }
    // Arrival hands over to AI only while the ship is still moving; at a speed of exactly 0 it
    // stays in this status.
    if (path.Arrived() && ship->Engine()->currSpeed() > 0.0f) {
        path.Reset();
        ship->TryChangeState(ShipStatus::AI);
    }
}

// There is no flag for work already done, so all of this repeats on each update while the ship is
// dead, and each call made here has to bear being repeated.
void Death::Execute(Core* ship) {
    VOR_HOOK(&Death::Execute, this, ship);
    if (!ship->IsDead()) {
        return;
    }
    ship->Radar()->ShutDown();
    ship->Device()->ShutDown();
    ship->Switch()->overlapSwitch = true;
    ship->UsedContinueSkill = false;
    ship->Hint()->ActiveJumpObject(false, false, true);
    EngineController* engine = ship->Engine();
    engine->ShutDown();
    engine->OnNone();
    engine->OnImmobility(true);
    ship->DestoryHubPlane();
    ship->DestoryMaskPlane();
}

} // namespace vor
