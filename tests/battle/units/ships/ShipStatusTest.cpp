/*
 * Checks the ship statuses one by one: what each switches on or off when it is entered, updated
 * and left, and which status follows. Time is driven in two ways. Engine::Step runs a whole frame
 * with clocks and movement, while StateMachine()->Update() runs the status logic by itself, so a
 * motion order can be read before anything moves. Effects on the views are read from the journal
 * and counters of the shared fixture. Several tests first set a flag to the opposite of the
 * expected value, so that a check cannot pass on a leftover.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/CoreExtensions.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/MotionMachine.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/SpaceshipStateMachine.h"
#include "battle/units/ships/SyncController.h"
#include "battle/units/skills/WeaponController.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;
using test::Journal;
using test::ShipTest;

class ShipStatusTest : public ShipTest {
protected:
    // Finds an exact entry anywhere in the journal. Order and repeats do not count here, so tests
    // that care about them compare the whole journal.
    bool Logged(const std::string& entry) const {
        return std::find(views.journal.begin(), views.journal.end(), entry) != views.journal.end();
    }
};

TEST_F(ShipStatusTest, ChangesToTheCurrentStatusRunNothing) {
    Core* core = Ship({});
    int enters = 0;
    // Counts entries into the AI status for as long as spy lives, which tells a change that runs
    // nothing from a repeated entry.
    hook::Scoped<&AIPattern::Enter> spy([&](AIPattern*, Core*) { ++enters; });
    EXPECT_FALSE(core->IsInState(ShipStatus::Idle)); // no status until the first change
    core->ChangeState(ShipStatus::AI);
    core->ChangeState(ShipStatus::AI);
    EXPECT_EQ(enters, 1);
    core->StateMachine()->ChangeState(ShipStatus::AI); // the generic machine's change would
    EXPECT_EQ(enters, 2);
    core->ChangeState(ShipStatus::Death); // not registered: the global state
    EXPECT_TRUE(core->IsInState(ShipStatus::AI));

    core->SetLockTarget(5.0f);
    EXPECT_TRUE(core->IsInState(ShipStatus::Lock));
    // This form gives way to a lock and is refused; the plain ChangeState below does not ask and
    // ends the lock.
    core->TryChangeState(ShipStatus::Custom);
    EXPECT_TRUE(core->IsInState(ShipStatus::Lock));
    core->ChangeState(ShipStatus::Custom);
    EXPECT_TRUE(core->IsInState(ShipStatus::Custom));
}

TEST_F(ShipStatusTest, JumpInWarpsOneShipLengthAndReachesAI) {
    engine::Animator* animator = engine::GameObject::Create("jump")->AddComponent<engine::Animator>();
    views.jumpAnimator = animator;
    auto d = Record();
    d->maxMoveSpeed = 0; // the engine itself does not move the ship here
    Core* core = Ship({}, d);
    core->ChangeState(ShipStatus::Idle);
    // Drops what was logged up to here, so that the exact comparison below covers the warp alone.
    views.journal.clear();
    core->ChangeState(ShipStatus::JumpIn);
    EXPECT_FALSE(core->Switch()->hudSwitch);
    EXPECT_TRUE(core->Switch()->overlapSwitch);
    EXPECT_TRUE(core->Properties()->isTransitioning);
    EXPECT_TRUE(core->Character()->IsValide());
    EXPECT_TRUE(core->Talent()->IsValide());
    const int ghost = FightDefines::Hash().GhostAnimationParameterHash;
    // A frame of 0.5 s is a share of 0.25 of the 2 s, and 0.25 of the length 20 is 5 per frame. On
    // the fourth frame the time is up and the status changes to AI instead of moving the ship. So
    // only three shares are logged, and the ghost value stays at 0.75 and does not reach 1.
    const float expectedZ[] = {5, 10, 15, 15}; // bulk z 20 over 2 s; the last frame does not move
    const float expectedGhost[] = {0.25f, 0.5f, 0.75f, 0.75f};
    for (int frame = 0; frame < 4; ++frame) {
        Engine::Step(0.5f);
        EXPECT_NEAR(core->CacheTransform()->position().z, expectedZ[frame], 1e-4f) << frame;
        EXPECT_NEAR(animator->GetFloat(ghost), expectedGhost[frame], 1e-6f) << frame;
        EXPECT_EQ(core->IsInState(ShipStatus::AI), frame == 3) << frame;
    }
    EXPECT_EQ(views.journal, (Journal{"Jump show", "BeginLeapIn", "EndLeapIn", "Jump hide"}));
    EXPECT_EQ(views.warps.in, (std::vector<float>{0.25f, 0.25f, 0.25f})) << "a frame's share of the warp";
    EXPECT_TRUE(core->Switch()->hudSwitch);
    EXPECT_FALSE(core->Properties()->isTransitioning);
    // The test switches nothing on itself: engine, devices and radar run because the warp has
    // ended in AI.
    EXPECT_TRUE(core->Engine()->Switch());
    EXPECT_TRUE(core->Device()->Switch());
    EXPECT_TRUE(core->Radar()->IsRunning());
}

TEST_F(ShipStatusTest, IdleShutsTheShipDownAndItsEndLaunchesTheEngine) {
    Core* core = Ship({});
    core->ChangeState(ShipStatus::AI);
    core->Engine()->Launch();
    core->UsedContinueSkill = false;
    core->Switch()->overlapSwitch = true;
    ASSERT_TRUE(core->Radar()->IsRunning() && core->Device()->Switch());
    core->ChangeState(ShipStatus::Idle);
    EXPECT_FALSE(core->Radar()->IsRunning());
    EXPECT_FALSE(core->Device()->Switch());
    EXPECT_FALSE(core->Engine()->Switch());
    EXPECT_TRUE(core->UsedContinueSkill);
    EXPECT_FALSE(core->Switch()->overlapSwitch);
    // Nothing in the test launches the engine again. The end of Idle does, so the next status
    // starts with it running.
    core->ChangeState(ShipStatus::RunAway);
    EXPECT_TRUE(core->Engine()->Switch());
}

TEST_F(ShipStatusTest, AWarpInShutsDevicesAndEngineAndEachWarpTakesItsWholeTime) {
    auto d = Record();
    d->maxMoveSpeed = 0;
    Core* core = Ship({}, d);
    core->ChangeState(ShipStatus::AI);
    core->Engine()->Launch();
    core->ChangeState(ShipStatus::JumpIn);
    EXPECT_FALSE(core->Device()->Switch());
    EXPECT_FALSE(core->Engine()->Switch());
    for (int warp = 0; warp < 2; ++warp) {
        // Three frames make 1.5 s of the 2 s and the fourth completes them. If the second warp
        // kept the first one's elapsed time, it would already be in AI after its first frame and
        // fail here.
        for (int frame = 0; frame < 3; ++frame) {
            Engine::Step(0.5f);
            EXPECT_TRUE(core->IsInState(ShipStatus::JumpIn)) << warp << " " << frame;
        }
        Engine::Step(0.5f);
        EXPECT_TRUE(core->IsInState(ShipStatus::AI)) << warp;
        core->ChangeState(ShipStatus::JumpIn); // the timer starts again
    }
    // The loop has just begun a third warp, so the lock cuts it off before its time. Devices and
    // engine come back all the same, because that belongs to leaving the status and not to the
    // timer.
    core->ChangeState(ShipStatus::Lock); // a warp-in's end launches what its start shut down
    EXPECT_TRUE(core->Device()->Switch());
    EXPECT_TRUE(core->Engine()->Switch());
}

TEST_F(ShipStatusTest, AWarpOutHoldsTheShipForcedOnlyWithoutItsMoveSwitch) {
    // With the move switch on, the hold leaves the desired direction at {1, 0, 0}. With it off,
    // the direction goes back to {0, 0, 1}. The pattern is Immobility both times.
    for (bool moveSwitch : {true, false}) {
        Core* core = Ship({});
        core->ChangeState(ShipStatus::AI);
        core->Switch()->moveSwitch = moveSwitch;
        core->Engine()->CalcVelocity({1, 0, 0}, 5.0f);
        core->ChangeState(ShipStatus::JumpOut);
        const Vector3 expected = moveSwitch ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
        EXPECT_NEAR((core->Engine()->desiredDir() - expected).magnitude(), 0.0f, 1e-5f) << moveSwitch;
        EXPECT_EQ(core->Engine()->motionState(), MotionPattern::Immobility);
    }

    // A second warp-out starts its timer again; a closed shield is not cancelled.
    auto d = Record();
    d->shield = std::make_shared<ShieldData>();
    Core* core = Ship({}, d, Root());
    core->ChangeState(ShipStatus::AI);
    core->ChangeState(ShipStatus::JumpOut);
    // One of the three seconds passes before AI breaks the warp off. With the timer kept, the next
    // warp would end on its fourth frame; instead it holds for five and ends on the sixth.
    Engine::Step(0.5f);
    Engine::Step(0.5f);
    core->ChangeState(ShipStatus::AI);
    core->ChangeState(ShipStatus::JumpOut);
    for (int frame = 0; frame < 5; ++frame) {
        Engine::Step(0.5f);
        EXPECT_TRUE(core->IsInState(ShipStatus::JumpOut)) << frame;
    }
    Engine::Step(0.5f);
    EXPECT_TRUE(core->IsInState(ShipStatus::Idle));
    EXPECT_FALSE(Logged("CancelShield"));
}

TEST_F(ShipStatusTest, JumpOutLeavesTheShipHiddenDeadAndRetreating) {
    auto d = Record();
    d->shield = std::make_shared<ShieldData>();
    d->shield->effect = "shield";
    // Supplies a plain object for the shield effect, so the launch below gets one without loading
    // a resource.
    hook::Scoped<&FightResourceFactory::LoadResource> load(
        [](std::string_view, FightResourceType, eResourceType) { return engine::GameObject::Create("shield"); });
    Core* core = Ship({}, d, Root());
    // The shield has to be up here, since a warp-out does not cancel a closed one, as the test
    // before shows.
    core->Defense()->LaunchImmediately();
    core->ChangeState(ShipStatus::AI);
    core->Engine()->Launch();
    core->Engine()->SetCurrSpeed(20.0f);
    core->GetBufferTrigger(true);
    int buffClears = 0;
    // Installed after the setup, so only calls made from here on are counted: none when the
    // warp-out starts and one when it ends.
    hook::Scoped<&BufferTrigger::Clear> clears([&buffClears](BufferTrigger*) { ++buffClears; });
    views.journal.clear();
    views.highlightOffs = 0;
    core->UsedContinueSkill = false;
    core->ChangeState(ShipStatus::JumpOut);
    // The speed of 20 is gone as soon as the status is entered, before any frame has run.
    EXPECT_EQ(core->Engine()->currSpeed(), 0.0f);
    EXPECT_TRUE(Logged("CancelShield"));
    EXPECT_FALSE(core->Device()->Switch());
    EXPECT_FALSE(core->Engine()->Switch());
    EXPECT_TRUE(core->Switch()->overlapSwitch);
    EXPECT_TRUE(core->Properties()->isTransitioning);
    EXPECT_EQ(views.highlightOffs, 1);
    EXPECT_EQ(buffClears, 0);
    // The sixth frame completes the 3 s and ends the warp, so only the first five pass a share of
    // 0.5 / 3 to the view.
    for (int frame = 0; frame < 6; ++frame) {
        Engine::Step(0.5f); // 1.5 times the 2 s of a warp-in
        EXPECT_EQ(core->IsInState(ShipStatus::JumpOut), frame < 5) << frame;
        EXPECT_EQ(core->IsDead(), frame == 5) << frame;
    }
    EXPECT_TRUE(core->IsInState(ShipStatus::Idle));
    EXPECT_TRUE(core->IsDead());
    EXPECT_TRUE(core->Properties()->isRetreating);
    EXPECT_FALSE(core->Properties()->isTransitioning);
    EXPECT_FALSE(core->Switch()->hudSwitch);
    EXPECT_TRUE(Logged("Sneak"));
    EXPECT_TRUE(Logged("EndLeapOut"));
    EXPECT_TRUE(Logged("Jump hide"));
    EXPECT_TRUE(core->UsedContinueSkill);
    EXPECT_EQ(buffClears, 1) << "the buffs are cleared when the warp-out ends";
    ASSERT_EQ(views.warps.out.size(), 5u);
    EXPECT_NEAR(views.warps.out[0], 0.5f / 3.0f, 1e-6f) << "a frame's share of the 3 s";
    EXPECT_FALSE(Logged("CheckSpaceshipDead")); // a retreat, not a loss
    Engine::Step(0.5f);
    Engine::Step(0.5f);
    EXPECT_TRUE(core->gameObject()->activeSelf()); // no wreck routine hid it
}

TEST_F(ShipStatusTest, RunAwayActsOnClientShipsOnly) {
    Core* own = Ship({});
    auto rival = Record();
    rival->objectTag = "Rivalry";
    Core* enemy = Ship({0, 0, 300}, rival);
    for (Core* core : {own, enemy}) {
        core->ChangeState(ShipStatus::AI);
        core->Engine()->Launch();
        core->Engine()->SetCurrSpeed(3.0f);
        core->ChangeState(ShipStatus::RunAway);
    }
    // The status reads the speed left by the frame before, so the braking of the first step leads
    // to the warp-out only in the second.
    Engine::Step(0.5f);
    EXPECT_TRUE(own->IsInState(ShipStatus::RunAway)); // still at speed 3 when the status stepped
    Engine::Step(0.5f);
    EXPECT_TRUE(own->IsInState(ShipStatus::JumpOut));
    // Five more seconds, long enough for a warp-out of 3 s to run through, and the other side's
    // ship has still not left RunAway.
    for (int frame = 0; frame < 10; ++frame) {
        Engine::Step(0.5f);
    }
    EXPECT_TRUE(enemy->IsInState(ShipStatus::RunAway));
}

TEST_F(ShipStatusTest, AWarpOutsEndMarksTheContinuousSkillUsed) {
    // Another side's ship running away keeps what the warp-out's end left.
    auto rival = Record();
    rival->objectTag = "Rivalry";
    Core* enemy = Ship({}, rival);
    enemy->UsedContinueSkill = false;
    enemy->ChangeState(ShipStatus::JumpOut);
    // No frame runs in between, so the flag comes from leaving the warp-out and not from its
    // timer. A client ship would not do for this check, because entering RunAway sets the flag to
    // false for it.
    enemy->ChangeState(ShipStatus::RunAway);
    EXPECT_TRUE(enemy->UsedContinueSkill);
}

TEST_F(ShipStatusTest, RunningAwayHidesTheHintAndStopsBeforeTheWarpOut) {
    Core* own = Ship({});
    auto rival = Record();
    rival->objectTag = "Rivalry";
    Core* enemy = Ship({0, 0, 300}, rival);
    for (Core* core : {own, enemy}) {
        core->ChangeState(ShipStatus::AI);
        core->UsedContinueSkill = true;
        core->Switch()->overlapSwitch = true;
        core->ChangeState(ShipStatus::RunAway);
    }
    // The recording hints keep each call in order. The exact lists below show a single call with
    // false for the own ship and no call for the other. The assertion on both casts has to come
    // first, as the pointers are used right after it.
    auto* ownHint = dynamic_cast<test::RecordingHint*>(own->Hint());
    auto* enemyHint = dynamic_cast<test::RecordingHint*>(enemy->Hint());
    ASSERT_TRUE(ownHint != nullptr && enemyHint != nullptr);
    EXPECT_FALSE(own->UsedContinueSkill);
    EXPECT_FALSE(own->Switch()->overlapSwitch);
    EXPECT_EQ(ownHint->weaponHints, std::vector<bool>{false});
    EXPECT_TRUE(enemy->UsedContinueSkill) << "another side's ship is left as it was";
    EXPECT_TRUE(enemy->Switch()->overlapSwitch);
    EXPECT_TRUE(enemyHint->weaponHints.empty());

    own->Engine()->Launch();
    // At speed 3 the ship is still too fast to warp: it stays in RunAway with an order to hold.
    // The speed is then set to 0.7 by hand, so the test does not depend on how quickly the engine
    // brakes.
    own->Engine()->SetCurrSpeed(3.0f);
    Engine::Step(0.1f);
    EXPECT_TRUE(own->IsInState(ShipStatus::RunAway));
    EXPECT_EQ(own->Engine()->motionState(), MotionPattern::Immobility) << "it holds still while it slows";
    own->Engine()->SetCurrSpeed(0.7f);
    Engine::Step(0.1f);
    EXPECT_TRUE(own->IsInState(ShipStatus::JumpOut)) << "below speed 1";
}

TEST_F(ShipStatusTest, LockTurnRateAndWhereALockEnds) {
    auto d = Record();
    d->roteSpeed = 20;
    Core* core = Ship({}, d);
    core->SetLockTarget(5.0f); // no status before
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(core->Engine()->maxRota(), 14.0f); // 0.4 x 20 + 6
    // Marking lifts the reduced turn rate: the full 20 comes back while the lock goes on.
    core->IsMarking = true;
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(core->Engine()->maxRota(), 20.0f);
    // The new time replaces what was left of the 5 s. Two steps of 0.1 s pass 0.15 s, so the lock
    // is over after the second. Its end also clears the marking and the motion order.
    core->SetLockTarget(0.15f);
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_TRUE(core->IsInState(ShipStatus::Idle)); // nothing to return to
    EXPECT_FALSE(core->IsMarking);
    EXPECT_EQ(core->Engine()->motionState(), MotionPattern::None);
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(core->Engine()->maxRota(), 20.0f); // the lock is over

    // This time there is a status to go back to, so the lock ends in Custom where the one before
    // it ended in Idle.
    core->ChangeState(ShipStatus::Custom);
    core->SetLockTarget(0.15f);
    // The two steps make 0.2 s, past the 0.15 s of the lock, but its end waits for the charge.
    // Once the flag falls, the next step ends it without a new wait.
    core->IsStoraging = true; // charging holds the lock
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_TRUE(core->IsInState(ShipStatus::Lock));
    core->IsStoraging = false;
    Engine::Step(0.1f);
    EXPECT_TRUE(core->IsInState(ShipStatus::Custom));

    // While locked the ship turns toward its attack target without moving.
    Core* target = Ship({100, 0, 0});
    core->SetTarget(target);
    core->SetLockTarget(5.0f);
    Engine::Step(0.1f);
    EXPECT_EQ(core->Engine()->motionState(), MotionPattern::ImmobilityLook);
    EXPECT_NEAR(core->Engine()->desiredDir().x, 1.0f, 1e-4f);
}

TEST_F(ShipStatusTest, ALockedShipLooksAtAVisibleTargetElseAtItsRoutesEnd) {
    struct Case {
        const char* name;
        bool target, hidden, route, drawn, limited;
        MotionPattern motion;
        Vector3 look; // when it looks
    };
    // The order of choice is a visible target, then the last point of a drawn route, then holding
    // still; a ship with limited action gets no order. The look directions tell the sources apart.
    // The target gives {1, 0, 0} and the route's last point at z -80 gives {0, 0, -1}, where its
    // first point at z 50 would give {0, 0, 1}.
    const Case cases[] = {
        {"target", true, false, true, true, false, MotionPattern::ImmobilityLook, {1, 0, 0}},
        {"hidden target, drawn route", true, true, true, true, false, MotionPattern::ImmobilityLook, {0, 0, -1}},
        {"drawn route", false, false, true, true, false, MotionPattern::ImmobilityLook, {0, 0, -1}},
        {"route not drawn", false, false, true, false, false, MotionPattern::Immobility, {}},
        {"nothing", false, false, false, false, false, MotionPattern::Immobility, {}},
        {"nothing, action limited", false, false, false, false, true, MotionPattern::None, {}},
    };
    for (const Case& c : cases) {
        Core* core = Ship({});
        Core* target = Ship({100, 0, 0});
        target->Properties()->isHiding = c.hidden;
        if (c.target) {
            core->SetTarget(target);
        }
        const std::vector<Vector3> route{{0, 0, 50}, {0, 0, -80}};
        if (c.drawn) {
            // Only a route added in one call counts as drawn. The same two points added one by one
            // below leave a route, but the locked ship does not look along it.
            core->Engine()->Path().AddPoints(route);
        } else if (c.route) {
            core->Engine()->Path().AddPoint(route[0]);
            core->Engine()->Path().AddPoint(route[1]);
        }
        core->SetLimitAction(c.limited);
        core->Switch()->overlapSwitch = true;
        core->UsedContinueSkill = false;
        core->SetLockTarget(5.0f);
        EXPECT_FALSE(core->Switch()->overlapSwitch) << c.name;
        EXPECT_TRUE(core->UsedContinueSkill) << c.name;
        Engine::Step(0.02f);
        EXPECT_EQ(core->Engine()->motionState(), c.motion) << c.name;
        if (c.motion == MotionPattern::ImmobilityLook) {
            EXPECT_NEAR((core->Engine()->GetMotionData().lockDir - c.look).magnitude(), 0.0f, 1e-5f) << c.name;
        }
        // Each case builds its ships at the same two places, so those of one case have to be gone
        // before the next begins.
        engine::Object::DestroyImmediate(core->gameObject());
        engine::Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(ShipStatusTest, ALockEndsWithTheShipsDeathAndGivesTheTurnRateBack) {
    auto d = Record();
    d->roteSpeed = 20;
    Core* core = Ship({}, d);
    core->ChangeState(ShipStatus::Custom);
    core->SetLockTarget(5.0f);
    core->IsStoraging = true; // charging keeps the turn rate
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(core->Engine()->maxRota(), 20.0f);
    core->IsStoraging = false;
    Engine::Step(0.1f);
    // This is the 6 in 0.4 x 20 + 6. It sits in the ship's properties beside a factor, so a lock
    // that ended without putting back 0 and 1 would go on slowing the ship's turns.
    EXPECT_EQ(core->Properties()->rotateSpeedLockInt, 6);
    // Only 0.2 s of the 5 s have run, so it is the death and not the timer that ends the lock.
    core->SetIsDead(true);
    Engine::Step(0.1f);
    EXPECT_TRUE(core->IsInState(ShipStatus::Custom)) << "a dead ship's lock ends";
    EXPECT_EQ(core->Properties()->rotateSpeedLockInt, 0);
    EXPECT_FLOAT_EQ(core->Properties()->rotateSpeedLockFacter, 1.0f);
}

TEST_F(ShipStatusTest, ALocksEndDropsTheRouteOnlyOfAMarkedShipOfNoPlayer) {
    struct Case {
        std::int64_t playerId;
        const char* mark;
        bool dropped;
    };
    // Ids 0 and -1 both stand for no player. With the same mark, the ship of player 7 keeps its
    // route, so the mark alone is not enough.
    for (const Case& c : {Case{0, "boss", true}, Case{-1, "boss", true}, Case{0, "", false}, Case{7, "boss", false}}) {
        auto d = Record();
        d->playerId = c.playerId;
        d->mark = c.mark;
        Core* core = Ship({}, d);
        core->ChangeState(ShipStatus::Custom);
        // Points 500 and 900 away cannot be reached in one step of 0.1 s, so a route that is
        // missing afterwards was dropped and not flown to its end.
        core->Engine()->Path().AddPoints({{0, 0, 500}, {0, 0, 900}});
        core->SetLockTarget(0.05f);
        Engine::Step(0.1f);
        ASSERT_TRUE(core->IsInState(ShipStatus::Custom)) << c.playerId << c.mark;
        EXPECT_EQ(core->Engine()->Path().HasPoint(), !c.dropped) << c.playerId << c.mark;
        engine::Object::DestroyImmediate(core->gameObject());
    }
}

TEST_F(ShipStatusTest, AIPatternPreferenceTable) {
    auto d = Record();
    d->warmDistance = 60;
    Core* core = Ship({}, d);
    Core* foe = Ship({0, 0, 400});
    Core* friendShip = Ship({300, 0, 0});
    core->ChangeState(ShipStatus::AI);
    core->SetTarget(foe);
    core->SetAiProtectTarget(friendShip);
    EngineController* engine = core->Engine();
    struct Case {
        int preference;
        MotionPattern pattern;
        Core* target;
    };
    // A null target means that the row does not check the target, not that the order has none. The
    // values 12 and -1 probe the fallback, which is Immobility. The rows with friendShip show
    // which orders go by the protect target and not by the attack target.
    const std::vector<Case> cases = {
        {0, MotionPattern::Immobility, nullptr},  {1, MotionPattern::DontMove, foe},
        {2, MotionPattern::Mobility, friendShip}, {3, MotionPattern::MoveToWing, foe},
        {4, MotionPattern::MoveToRear, foe},      {5, MotionPattern::KeepDistance, foe},
        {6, MotionPattern::MoveToPoint, nullptr}, {7, MotionPattern::KeepDistance, friendShip},
        {8, MotionPattern::Guerrilla, nullptr},   {9, MotionPattern::Guard, foe},
        {10, MotionPattern::DontMove, foe},       {11, MotionPattern::ImmobilityLook, nullptr},
        {12, MotionPattern::Immobility, nullptr}, {-1, MotionPattern::Immobility, nullptr},
    };
    for (const Case& c : cases) {
        // Clears the order of the row before. Without this, a row with the same pattern as its
        // neighbour, as -1 after 12, would pass even if no new order was given.
        engine->OnNone();
        core->Properties()->combatPreferences = static_cast<CombatPreferences>(c.preference);
        core->StateMachine()->Update();
        EXPECT_EQ(engine->motionState(), c.pattern) << c.preference;
        if (c.target != nullptr) {
            EXPECT_EQ(engine->GetMotionData().target.get(), c.target) << c.preference;
        }
    }
    core->Properties()->combatPreferences = CombatPreferences::AttackTwoWing;
    engine->OnNone();
    core->StateMachine()->Update();
    // The ship's own radius comes on top of the record's 60. When following, the followDistance of
    // 45 takes the record's place and the radius is added in the same way.
    EXPECT_EQ(engine->GetMotionData().keepDistance, 60.0f + core->MaxRadius()); // the record's warm distance
    core->Properties()->followDistance = 45.0f;
    core->Properties()->combatPreferences = CombatPreferences::FollowShip;
    engine->OnNone();
    core->StateMachine()->Update();
    EXPECT_EQ(engine->GetMotionData().keepDistance, 45.0f + core->MaxRadius());

    // Mobility circles the attack target when there is no protect target.
    core->SetAiProtectTarget(nullptr);
    core->Properties()->combatPreferences = CombatPreferences::Mobility;
    engine->OnNone();
    core->StateMachine()->Update();
    EXPECT_EQ(engine->GetMotionData().target.get(), foe);
}

// The distances each preference hands to its order: stand-off without the own radius, circling
// by the around distance; an unknown preference stands still without stopping the ship.
TEST_F(ShipStatusTest, AIPatternOrderArguments) {
    auto d = Record();
    d->warmDistance = 60;
    d->arroundRadius = 150;
    d->aroundFactor = 2.0f;
    Core* core = Ship({}, d);
    Core* foe = Ship({0, 0, 400});
    core->ChangeState(ShipStatus::AI);
    core->SetTarget(foe);
    EngineController* engine = core->Engine();
    // A reference, so each check below reads the order given by the update just before it.
    const MotionData& motion = engine->GetMotionData();
    const float radius = core->MaxRadius();
    // With a radius of zero, the check for exactly 77 could not show that stand-off leaves the
    // radius out.
    ASSERT_GT(radius, 0.0f);

    core->Properties()->standOfDistance = 77.0f;
    core->Properties()->combatPreferences = CombatPreferences::StandOfDistance;
    core->StateMachine()->Update();
    EXPECT_EQ(motion.keepDistance, 77.0f);

    engine->OnNone();
    core->Properties()->combatPreferences = CombatPreferences::Mobility;
    core->StateMachine()->Update();
    // The around distance is aroundFactor times arroundRadius, here 2 x 150 = 300, plus the ship's
    // radius.
    EXPECT_EQ(motion.aroundDistance, 2.0f * 150.0f + radius);

    // The fallback changes only the pattern and the ship keeps its 30, unlike a warp-out, which
    // sets the speed to 0 on entry.
    engine->SetCurrSpeed(30.0f);
    core->Properties()->combatPreferences = static_cast<CombatPreferences>(12);
    core->StateMachine()->Update();
    EXPECT_EQ(engine->motionState(), MotionPattern::Immobility);
    EXPECT_EQ(engine->currSpeed(), 30.0f);

    // A ship synchronised from the other side meets from the synchronised side.
    auto rival = Record();
    rival->objectTag = "Rivalry";
    Core* synced = Ship({}, rival);
    synced->ChangeState(ShipStatus::AI);
    synced->SetTarget(Ship({0, 0, 200}));
    // The ship's own meet type differs from the synchronised one, so the direction {1, 0, 0} can
    // only stand for LiftWing.
    synced->Properties()->meetType = MeetType::Positive;
    synced->Sync()->SetSyncState(MeetType::LiftWing, CombatPreferences::KeepDistance);
    synced->StateMachine()->Update();
    EXPECT_EQ(synced->Engine()->GetMotionData().meetDir, (Vector3{1, 0, 0}));
}

// Entering AI or a drawn path switches radar and devices on, marks the continuous skill used and
// stops overlap correction; leaving AI drops its motion pattern.
TEST_F(ShipStatusTest, AIAndDrawnPathEntriesSwitchTheShipOn) {
    for (ShipStatus status : {ShipStatus::AI, ShipStatus::Custom}) {
        SCOPED_TRACE(static_cast<int>(status));
        Core* core = Ship({});
        // Idle switches radar and devices off, so what is on afterwards was switched on by the
        // status under test.
        core->ChangeState(ShipStatus::Idle);
        ASSERT_FALSE(core->Radar()->IsRunning());
        ASSERT_FALSE(core->Device()->Switch());
        core->UsedContinueSkill = false;
        core->Switch()->overlapSwitch = true;
        core->Engine()->OnGuerrilla();
        core->ChangeState(status);
        EXPECT_TRUE(core->Radar()->IsRunning());
        EXPECT_TRUE(core->Device()->Switch());
        EXPECT_TRUE(core->UsedContinueSkill);
        EXPECT_FALSE(core->Switch()->overlapSwitch);
        if (status == ShipStatus::Custom) {
            EXPECT_EQ(core->Engine()->motionState(), MotionPattern::None);
        }
    }
    Core* core = Ship({});
    core->ChangeState(ShipStatus::AI);
    // Here the order is given inside AI, so it is the way out of that status that has to drop it.
    core->Engine()->OnGuerrilla();
    core->ChangeState(ShipStatus::Idle);
    EXPECT_EQ(core->Engine()->motionState(), MotionPattern::None);
}

TEST_F(ShipStatusTest, AIPatternSyncedValuesAndDeadTargets) {
    for (const char* tag : {"Rivalry", "Client"}) {
        auto d = Record();
        d->objectTag = tag;
        Core* core = Ship({}, d);
        core->ChangeState(ShipStatus::AI);
        core->SetTarget(Ship({0, 0, 200}));
        // The two values disagree on purpose, own Immobility against synchronised Guard. The other
        // side's ship follows the synchronised one and the client ship its own.
        core->Properties()->combatPreferences = CombatPreferences::Immobility;
        core->Sync()->SetSyncState(MeetType::Positive, CombatPreferences::Guard);
        core->StateMachine()->Update();
        EXPECT_EQ(core->Engine()->motionState(),
                  std::string(tag) == "Client" ? MotionPattern::Immobility : MotionPattern::Guard)
            << tag;
    }

    Core* core = Ship({});
    Core* foe = Ship({0, 0, 200});
    core->ChangeState(ShipStatus::AI);
    core->SetTarget(foe);
    core->SetAiFoeTarget(foe);
    // The protected ship is alive, yet it is dropped as well. Once the attack target is dead, the
    // update clears the attack, foe and protect targets and the path together, and gives no order
    // in that frame.
    core->SetAiProtectTarget(Ship({100, 0, 0}));
    core->Engine()->Path().AddPoint({0, 0, 50});
    core->Properties()->combatPreferences = CombatPreferences::KeepDistance;
    core->Engine()->OnNone();
    foe->SetIsDead(true);
    core->StateMachine()->Update();
    EXPECT_EQ(core->GetAttackTarget(), nullptr);
    EXPECT_EQ(core->GetAiFoeTarget(), nullptr);
    EXPECT_EQ(core->GetProtectTarget(), nullptr);
    EXPECT_FALSE(core->Engine()->Path().HasPoint());
    EXPECT_EQ(core->Engine()->motionState(), MotionPattern::None); // no order this frame

    // Limited action holds back the order itself: the preference is set, but the pattern stays
    // None.
    core->SetLimitAction(true);
    core->Properties()->combatPreferences = CombatPreferences::Guerrilla;
    core->StateMachine()->Update();
    EXPECT_EQ(core->Engine()->motionState(), MotionPattern::None);
}

TEST_F(ShipStatusTest, CustomDropsThePathAtKeepDistanceAndReturnsToAI) {
    auto d = Record();
    d->warmDistance = 60;
    // The route ends at z 50 and the foe stands at z 110 or 130, so it is 60 or 80 from the
    // route's end, against a keep distance of 70. Only the nearer one drops the path. Seen from
    // the ship at the origin both are farther than 70, so it is the route's end that counts.
    for (float beyond : {-10.0f, 10.0f}) {
        Core* core = Ship({}, d);
        const float keep = 60.0f + 10.0f; // the warm distance and the target's radius
        Core* foe = Ship({0, 0, 50 + keep + beyond});
        ASSERT_EQ(CoreExtensions::CalculateKeepDistance(core, foe), static_cast<int>(keep));
        core->ChangeState(ShipStatus::Custom);
        core->SetTarget(foe);
        core->Engine()->Path().AddPoint({0, 0, 50});
        core->StateMachine()->Update();
        EXPECT_EQ(core->Engine()->Path().HasPoint(), beyond > 0) << beyond;
    }

    Core* core = Ship({});
    core->ChangeState(ShipStatus::Custom);
    core->Engine()->Path().AddPoint({0, 0, 1});
    // Asked from the origin with a reach of 10, the path gives up its only point, which is 1 away,
    // and so counts as finished without any flying.
    core->Engine()->Path().GetPoint(10, {});
    ASSERT_TRUE(core->Engine()->Path().Arrived());
    core->StateMachine()->Update();
    EXPECT_TRUE(core->IsInState(ShipStatus::Custom)); // at rest: stays
    // Arriving is not enough to leave the status. The same finished path keeps the ship in Custom
    // at speed 0 and lets it go to AI at 0.5.
    core->Engine()->SetCurrSpeed(0.5f);
    core->StateMachine()->Update();
    EXPECT_TRUE(core->IsInState(ShipStatus::AI));
    EXPECT_FALSE(core->Engine()->Path().HasPoint()); // the finished path is dropped
}

// A weapon part that counts its frames.
class CountingWeapon : public WeaponController {
public:
    // The base is not called, so an update leaves nothing behind but the count.
    void OnUpdate() override { ++updates; }
    int updates = 0;
};

TEST_F(ShipStatusTest, OnADrawnPathTheWeaponsFireUnlessTheShipIsLimited) {
    engine::GameObject* go = engine::GameObject::Create("ship");
    go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
    // The weapon part has to hang under the ship before Build, which is why this ship is put
    // together by hand.
    auto* weapon = engine::GameObject::Create("part0", go->transform())->AddComponent<CountingWeapon>();
    Core* core = go->AddComponent<Core>();
    core->Build(nullptr, Record(), "", kRange);
    core->ChangeState(ShipStatus::Custom);
    core->StateMachine()->Update();
    EXPECT_EQ(weapon->updates, 1);
    // The limit stops the weapon updates as well as the motion orders, so the count stays at 1
    // through a second update.
    core->SetLimitAction(true);
    core->StateMachine()->Update();
    EXPECT_EQ(weapon->updates, 1);
}

TEST_F(ShipStatusTest, DeathWindsADeadShipDownOnEveryUpdate) {
    // One object fills both slots, and the two counters tell which of them was released and how
    // often.
    struct Plane : HudPlaneSlot, MaskPlaneSlot {
        int disposed = 0;
        int destroyed = 0;
        void Dispose() override { ++disposed; }
        void Destroy() override { ++destroyed; }
    } plane;
    Core* core = Ship({});
    core->ChangeState(ShipStatus::AI);
    core->Engine()->Launch();
    core->Engine()->SetCurrSpeed(30.0f);
    core->SetHudPlane(&plane);
    core->SetMaskPlane(&plane);
    views.journal.clear();
    core->StateMachine()->Update();
    EXPECT_TRUE(views.journal.empty()); // alive: nothing

    core->SetIsDead(true);
    core->UsedContinueSkill = true;
    // Death runs as the global state beside the current status, so the update reaches it while the
    // ship is still in AI. The second update shows what repeats and what does not: the jump view
    // is told to hide again, while the two planes are released once.
    core->StateMachine()->Update();
    core->StateMachine()->Update();
    EXPECT_EQ(views.journal, (Journal{"Jump hide destroy", "Jump hide destroy"}));
    EXPECT_FALSE(core->Radar()->IsRunning());
    EXPECT_FALSE(core->Device()->Switch());
    EXPECT_FALSE(core->Engine()->Switch());
    EXPECT_TRUE(core->Switch()->overlapSwitch);
    EXPECT_FALSE(core->UsedContinueSkill);
    EXPECT_EQ(core->Engine()->motionState(), MotionPattern::Immobility);
    EXPECT_EQ(core->Engine()->currSpeed(), 0.0f);
    EXPECT_EQ(plane.disposed, 1);
    EXPECT_EQ(plane.destroyed, 1);
}

} // namespace
} // namespace vor
