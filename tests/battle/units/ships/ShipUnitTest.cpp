/*
 * Makes ships from plain game objects, builds them from records and checks what the ship unit
 * answers about its size, record, targets, lock, hosting and teardown. The fixture's views and the
 * scoped hooks write down what the ship calls, so the tests can compare the order of creation and
 * set-up as lists of text. Battle settings sit in the fixture's `fight`, which Root() binds to the
 * scene root; a test sets its fields first and then builds the ship that reads them. Ships built
 * without a root have no battle description to ask.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/rules/FightMessage.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/SpaceshipStateMachine.h"
#include "platform/engine/core/Time.h"
#include "platform/events/EventBus.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Vector3;
using test::Journal;
using test::ShipTest;

class ShipUnitTest : public ShipTest {};

// The engine frees a destroyed component; this one lets the test run the destruction call
// and still look at what the ship answers afterwards.
class DestroyableCore : public Core {
public:
    using Core::OnDestroy;
};

// Build is not called here: the size comes from the collider and the scale alone, so it can be
// read from a ship that has no record yet.
TEST_F(ShipUnitTest, ColliderMeasure) {
    struct Case {
        bool box;
        Vector3 size; // box size, or the radius in x
        Vector3 scale;
        float maxRadius;
        Vector3 bulk;
        bool fieldOfView;
    };
    // In the first row a box of 6, 2, 4 scaled by 2 in x gives a bulk of 12, 4, 8 and a radius of
    // 6, half the longest side. For a sphere the switch goes by the radius and not the bulk:
    // radius 30 leaves it on although the bulk is 60 wide, and radius 50 turns it off.
    const std::vector<Case> cases = {
        {true, {6, 2, 4}, {2, 1, 1}, 6, {12, 4, 8}, true},
        {true, {80, 10, 60}, {1, 1, 1}, 40, {80, 10, 60}, false},
        {false, {30, 0, 0}, {1, 1, 1}, 30, {60, 60, 60}, true},
        {false, {60, 0, 0}, {1, 1, 1}, 60, {120, 120, 120}, false},
        // The switch reads the smaller of width and length, and is off at 50 itself.
        {true, {80, 10, 40}, {1, 1, 1}, 40, {80, 10, 40}, true},
        {true, {50, 2, 90}, {1, 1, 1}, 45, {50, 2, 90}, false},
        {false, {50, 0, 0}, {1, 1, 1}, 50, {100, 100, 100}, false},
        // A sphere's radius grows with the largest scale.
        {false, {10, 0, 0}, {1, 3, 2}, 30, {60, 60, 60}, true},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->transform()->SetLocalScale(c.scale);
        if (c.box) {
            go->AddComponent<engine::BoxCollider>()->size = c.size;
        } else {
            go->AddComponent<engine::SphereCollider>()->radius = c.size.x;
        }
        // Added last, once the scale and the collider it measures are in place.
        Core* core = go->AddComponent<Core>();
        EXPECT_FLOAT_EQ(core->MaxRadius(), c.maxRadius);
        EXPECT_EQ(core->Bulk(), c.bulk);
        EXPECT_FLOAT_EQ(core->MaxVolume(), c.bulk.x * c.bulk.y * c.bulk.z);
        EXPECT_EQ(core->Switch()->fieldOfViewSwitch, c.fieldOfView);
        EXPECT_EQ(core->BoxCollider() != nullptr, c.box);
        EXPECT_EQ(core->SphereCollider() != nullptr, !c.box);
    }
    // The loop derives the volume from the same bulk it checks; this holds one row to a number
    // worked out by hand, 12 * 4 * 8.
    EXPECT_FLOAT_EQ(cases[0].bulk.x * cases[0].bulk.y * cases[0].bulk.z, 384.0f);

    // With no collider the size is zero instead of a failure, and the switch stays on because zero
    // is under the limit of 50.
    Core* bare = engine::GameObject::Create("ship")->AddComponent<Core>();
    EXPECT_EQ(bare->MaxRadius(), 0.0f);
    EXPECT_EQ(bare->Bulk(), Vector3::zero());
    EXPECT_TRUE(bare->Switch()->fieldOfViewSwitch);
}

TEST_F(ShipUnitTest, CreationAndBuildOrders) {
    auto withRadar = Record();
    withRadar->radarArea = 350;
    EXPECT_EQ(Ship({}, withRadar)->Radar()->Radius(), 350.0f); // the device bay's largest radius
    // The hint's entry carries the length of the fixture's box, 20, which shows that the ship has
    // been measured before the hint is created. A hint made earlier would write another number.
    EXPECT_EQ(views.journal, (Journal{"create Hightlight", "create Decal", "create Hint, bulk z 20", "create Msg"}));

    // Declared ahead of the hooks that hold a reference to it, so it is destroyed after them. The
    // hooks stand in for the Initialize calls: the parts are not really set up, only their order
    // and flags are kept.
    Journal order;
    hook::Scoped<&DeviceController::Initialize> device(
        [&](DeviceController*, const auto&) { order.push_back("device"); });
    hook::Scoped<&DefenseController::Initialize> defense(
        [&](DefenseController*, Core*) { order.push_back("defense"); });
    hook::Scoped<&EngineController::Initialize> engineInit(
        [&](EngineController*, Core*) { order.push_back("engine"); });
    // The flag tells the AI whether to read the preferences; the cases below show which battles
    // turn it on.
    hook::Scoped<&AIController::Initialize> ai(
        [&](AIController*, Core*, bool read) { order.push_back(read ? "ai read" : "ai"); });
    hook::Scoped<&DroneController::Initialize> drone([&](DroneController*, Core*) { order.push_back("drone"); });
    hook::Scoped<&CharacterController::Initialize> character(
        [&](CharacterController*, Core*, bool net) { order.push_back(net ? "character net" : "character"); });
    hook::Scoped<&TalentController::Initialize> talent(
        [&](TalentController*, Core*, bool net) { order.push_back(net ? "talent net" : "talent"); });
    hook::Scoped<&RadarController::Initialize> radar([&](RadarController*, Core*, float radius) {
        order.push_back("radar " + std::to_string(static_cast<int>(radius)));
    });
    fight.isNetworking = true;
    Core* core = Ship({}, Record(), Root());
    // The device bay comes before the radar because the radar's radius is taken from it. The
    // radius is 0 here, as this record sets no radar area.
    EXPECT_EQ(order,
              (Journal{"device", "defense", "engine", "ai read", "drone", "character net", "talent net", "radar 0"}));
    EXPECT_TRUE(core->IsInitialize());

    order.clear();
    fight.isNetworking = false;
    fight.replayMode = ReplayMode::Replay;
    Ship({}, Record(), Root());
    // Places 3 and 5 of the list are the AI and the character. The replay is what stops the AI
    // from reading, since the PVE case below reads with networking off too.
    EXPECT_EQ(order[3], "ai");
    EXPECT_EQ(order[5], "character");

    // A military battle reads no preferences either; any other kind of battle does.
    struct Case {
        BattleState state;
        const char* ai;
    };
    // Back to no replay, so that the kind of battle alone decides the flag in the cases.
    fight.replayMode = ReplayMode::None;
    for (const Case c : {Case{BattleState::Military, "ai"}, Case{BattleState::PVE, "ai read"}}) {
        order.clear();
        fight.battleState = c.state;
        Ship({}, Record(), Root());
        EXPECT_EQ(order[3], c.ai) << static_cast<int>(c.state);
    }
}

TEST_F(ShipUnitTest, BuildBindsTheRecord) {
    auto d = Record(7);
    d->SetCurHp(250);
    d->SetCurEnergy(40);
    d->name = "Orion";
    d->playerId = 42;
    d->playerCamp = 2;
    d->objectTag = "Rivalry";
    engine::GameObject* go = engine::GameObject::Create("ship");
    // The child exists before Build, which has to hand the record's tag down to it.
    engine::GameObject::Create("turret", go->transform());
    Core* core = go->AddComponent<Core>();
    // The range is a full size centred on the origin, so 200 by 120 gives corners at -100, -60 and
    // 100, 60. The empty name makes the ship take its alias from the record.
    core->Build(nullptr, d, "", {200, 0, 120});
    EXPECT_EQ(core->WarBottomLeft(), (Vector3{-100, 0, -60}));
    EXPECT_EQ(core->WarTopRight(), (Vector3{100, 0, 60}));
    EXPECT_EQ(go->transform()->GetChild(0)->gameObject()->tag(), "Rivalry");
    EXPECT_EQ(core->AliasName(), "Orion");
    EXPECT_FLOAT_EQ(core->HpPercent(), 0.25f);
    EXPECT_FLOAT_EQ(core->EnergyPercent(), 0.4f);
    // Build stores the starting values in the shared record itself: the current 250 and 40, not
    // the maximums of 1000 and 100.
    EXPECT_EQ(d->shipInitHp, 250);
    EXPECT_EQ(d->shipInitMp, 40);
    // The key is the component's instance id, so two ships with the same record index still
    // differ.
    EXPECT_EQ(core->ShipKey(), core->GetInstanceID());
    EXPECT_EQ(core->Index(), 7);
    EXPECT_EQ(core->PlayerID(), 42);
    EXPECT_EQ(core->PlayerCamp(), 2);
    EXPECT_FALSE(core->IsDead());
    EXPECT_NE(core->Properties(), nullptr);
    EXPECT_NE(core->bufferProperties(), nullptr);
    EXPECT_EQ(core->TargetPathColor, (engine::Color{1, 1, 1, 1}));

    // The clock moves on between calls, so the stamp is held between two readings instead of
    // compared with one value.
    const float before = engine::Time::realtimeSinceStartup();
    core->SetLastAttackedTarget(core);
    EXPECT_EQ(core->LastAttackedTarget(), core);
    EXPECT_GE(core->LastAttackTime(), before); // stamped with the real time
    EXPECT_LE(core->LastAttackTime(), engine::Time::realtimeSinceStartup());

    Core* named = engine::GameObject::Create("ship")->AddComponent<Core>();
    named->Build(nullptr, Record(), "Captain", {});
    EXPECT_EQ(named->AliasName(), "Captain");

    // Without a record nothing is bound and the record's answers are neutral.
    Core* none = engine::GameObject::Create("ship")->AddComponent<Core>();
    // A null record is accepted: the ship stays uninitialised, and its getters answer 0 or false
    // without reading a record.
    none->Build(nullptr, nullptr, "", {});
    EXPECT_FALSE(none->IsInitialize());
    EXPECT_EQ(none->Index(), 0);
    EXPECT_FALSE(none->IsCustom());
    EXPECT_FALSE(none->ExistCaptain());
}

// A pooled ship built again starts with no targets and alive.
TEST_F(ShipUnitTest, BuildingAgainClearsTheTargetsAndTheDeadFlag) {
    Core* ship = Ship({});
    Core* other = Ship({0, 0, 100});
    // Each of the four targets is set on its own, so a Build that forgot one of them would be
    // noticed.
    ship->SetTarget(other);
    ship->SetAiFoeTarget(other);
    ship->SetAiProtectTarget(other);
    ship->SetAiSupportTarget(other);
    ship->SetIsDead(true);
    ship->Build(nullptr, Record(), "", kRange);
    EXPECT_EQ(ship->GetAttackTarget(), nullptr);
    EXPECT_EQ(ship->GetAiFoeTarget(), nullptr);
    EXPECT_EQ(ship->GetProtectTarget(), nullptr);
    EXPECT_EQ(ship->GetSupportTarget(), nullptr);
    EXPECT_FALSE(ship->IsDead());
}

// A lock is finished once more than its time has passed, and not while the ship charges.
TEST_F(ShipUnitTest, ALockIsFinishedOnlyAfterItsTimeAndNotWhileCharging) {
    // The root is needed for the clock: its Awake sets the battle's time scale to 1.
    Core* ship = Ship({}, Record(), Root());
    ship->SetLockTarget(1.0f);
    // Four steps of 0.25 add up to exactly 1.0 with no rounding, so this tests equality itself.
    // The fifth step makes 1.25, the first value past the lock time.
    for (int frame = 0; frame < 4; ++frame) {
        engine::Engine::Step(0.25f);
    }
    EXPECT_FALSE(ship->IsFininshedLock()) << "exactly its time";
    engine::Engine::Step(0.25f);
    EXPECT_TRUE(ship->IsFininshedLock());
    ship->IsStoraging = true;
    EXPECT_FALSE(ship->IsFininshedLock()) << "charging";
}

TEST_F(ShipUnitTest, PercentagesWithNoMaximumAreZero) {
    auto d = Record();
    d->maxHp = 0;
    d->SetCurHp(0);
    // The current energy is still 100, so a plain division would be 100 / 0; the percentage has to
    // check the maximum first.
    d->maxEnergy = 0;
    Core* core = Ship({}, d);
    EXPECT_EQ(core->HpPercent(), 0.0f);
    EXPECT_EQ(core->EnergyPercent(), 0.0f);
    // Recovering hit points must not bring the division by zero back either.
    core->RecoverHp(10);
    EXPECT_EQ(core->HpPercent(), 0.0f);
}

TEST_F(ShipUnitTest, CustomMarkAndBoss) {
    struct Case {
        std::string mark;
        bool custom;
    };
    // The mark is compared as text with the template id. Read as a number, "02101740" would match;
    // as text the leading zero, the trailing space and the empty mark all fail.
    for (const Case& c : std::vector<Case>{{"2101740", true}, {"02101740", false}, {"", false}, {"2101740 ", false}}) {
        auto d = Record();
        d->templateId = 2101740;
        d->mark = c.mark;
        EXPECT_EQ(Ship({}, d)->IsCustom(), c.custom) << c.mark;
    }

    struct BossCase {
        BattleState state;
        std::int32_t bossId;
        bool boss;
    };
    // A boss needs both a PGB or ROUTE battle and a template id equal to the battle's boss id. The
    // third row fails on the kind of battle, the fourth on 8 against 9.
    for (const BossCase& c : std::vector<BossCase>{{BattleState::PGB, 9, true},
                                                   {BattleState::ROUTE, 9, true},
                                                   {BattleState::PVE, 9, false},
                                                   {BattleState::PGB, 8, false}}) {
        fight.battleState = c.state;
        fight.fightBossId = c.bossId;
        auto d = Record();
        d->templateId = 9;
        EXPECT_EQ(Ship({}, d, Root())->IsBoss(), c.boss);
    }
    auto d = Record();
    d->templateId = 9;
    EXPECT_FALSE(Ship({}, d)->IsBoss()); // no scene root
}

TEST_F(ShipUnitTest, Finders) {
    auto a = Record(3);
    a->uniqueId = 300;
    auto b = Record(3);
    b->uniqueId = 301;
    Core* first = Ship({}, a);
    Core* second = Ship({}, b);
    Core* gone = Ship({}, Record(5));
    engine::GameObject* bare = engine::GameObject::Create("ship");
    Core* unbound = bare->AddComponent<Core>();
    // Holds what a search has to step over, a null entry and a ship never built, ahead of two
    // ships that share index 3. Their order matters, since the first match wins.
    CoreList list = {nullptr, unbound, gone, first, second};
    // Destroyed after the list is filled, so its entry is still there; a search for index 5 must
    // come back empty.
    engine::Object::DestroyImmediate(gone->gameObject());

    EXPECT_EQ(Core::GetCoreFromIndex(list, 3), first);
    EXPECT_EQ(Core::GetCoreFromIndex(list, 5), nullptr);
    // A ship without a record answers 0 for its index, yet a search for 0 must not return it.
    EXPECT_EQ(Core::GetCoreFromIndex(list, 0), nullptr);
    // Once the first ship is dead, the search for the living moves on to the second one with the
    // same index.
    first->SetIsDead(true);
    EXPECT_EQ(Core::GetCoreFromIndexAndAlive(list, 3), second);
    EXPECT_EQ(Core::GetCoreFromUniqueId(list, 301), second);
    EXPECT_EQ(Core::GetCoreFromUniqueId(list, 302), nullptr);

    // The first call adds the component and the other finds it, so both give the same pointer. A
    // null object gives null.
    EXPECT_EQ(Core::GetOrAdd<BufferTrigger>(bare), Core::GetOrAdd<BufferTrigger>(bare));
    EXPECT_EQ(Core::GetOrAdd<BufferTrigger>(nullptr), nullptr);
}

TEST_F(ShipUnitTest, HostingAlwaysReChoosesTheTree) {
    Core* core = Ship({});
    std::vector<bool> calls;
    hook::Scoped<&AIController::ChangeAIByIsHosting> spy([&](AIController*, bool on) { calls.push_back(on); });
    // Setting the same value twice still reaches the AI both times: the setter does not return
    // early when nothing changed.
    core->SetIsHosting(false);
    core->SetIsHosting(false);
    core->SetIsHosting(true);
    EXPECT_EQ(calls, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(core->IsHosting());
    EXPECT_TRUE(core->GetIsHosting());
}

TEST_F(ShipUnitTest, AfterDestructionOnlyDeviceAndSwitchAnswer) {
    // Counts the listeners on the talent event, which shows from outside whether a talent is still
    // subscribed.
    const auto relays = [] {
        return events::EventBus::Instance().ListenerCount(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT.name);
    };
    engine::GameObject* go = engine::GameObject::Create("ship");
    auto* core = go->AddComponent<DestroyableCore>();
    core->Build(nullptr, Record(), "", kRange);
    // Gives the ship an attacker, so the count of attackers checked at the end has something to
    // forget.
    core->ApplyAttack(Ship({}), false);
    const std::size_t relaysBefore = relays(); // this ship's talent and its attacker's
    bool talentLeft = false;
    // The hook takes the place of Dispose, so any unsubscribing done there does not happen. The
    // listener count can then fall by one only because the talent itself is freed.
    hook::Scoped<&TalentController::Dispose> talent([&](TalentController*) { talentLeft = true; });
    bool shieldLeft = false;
    hook::Scoped<&DefenseController::Dispose> shield([&](DefenseController*) { shieldLeft = true; });
    core->OnDestroy();
    EXPECT_TRUE(talentLeft);
    EXPECT_EQ(relays(), relaysBefore - 1) << "even with its Dispose hooked, a freed talent stops listening";
    EXPECT_TRUE(shieldLeft) << "the shield lets its effect go";
    EXPECT_NE(core->Device(), nullptr);
    EXPECT_NE(core->Switch(), nullptr);
    // Plain pointers let parts of different types share one list. A failure prints the position,
    // from 0 for the engine to 14 for the buffer properties.
    const std::vector<const void*> dropped = {
        core->Engine(),    core->Radar(),  core->AI(),           core->Hightlight(), core->Decal(),
        core->Sync(),      core->Msg(),    core->Hint(),         core->Defense(),    core->Drone(),
        core->Character(), core->Talent(), core->StateMachine(), core->Properties(), core->bufferProperties()};
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        EXPECT_EQ(dropped[i], nullptr) << i;
    }
    EXPECT_EQ(core->OnBeAttackByHowMuchSpaceship(), 0);
    // A second call has to cope with parts that are already gone.
    core->OnDestroy();
}

TEST_F(ShipUnitTest, ChangedEventAndPlanes) {
    Core* core = Ship({});
    int a = 0;
    int b = 0;
    // The id from AddChanged is what removes the listener later. The first listener hears one
    // Change and the second hears both, hence 1 and 2.
    const auto ida = core->AddChanged([&] { ++a; });
    core->AddChanged([&] { ++b; });
    core->Change();
    core->RemoveChanged(ida);
    core->Change();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    // One object fills both slots and counts the calls. It lives on the stack, so the ship may
    // call it but must not delete it.
    struct Plane : HudPlaneSlot, MaskPlaneSlot {
        int disposed = 0;
        int destroyed = 0;
        void Dispose() override { ++disposed; }
        void Destroy() override { ++destroyed; }
    } plane;
    core->DestoryHubPlane(); // none stored
    core->SetHudPlane(&plane);
    core->SetMaskPlane(&plane);
    core->DestoryHubPlane();
    core->DestoryMaskPlane();
    // The slot has to be empty after the first call, or this one would reach the plane again and
    // raise a count to 2.
    core->DestoryHubPlane();
    EXPECT_EQ(plane.disposed, 1);
    EXPECT_EQ(plane.destroyed, 1);
}

} // namespace
} // namespace vor
