/*
 * Checks when a ship's drone bay asks for a launch, what a launch does to its UavData record, and
 * how the drones made are counted, buffed and removed. Carrier builds a ship on a BayRoot, which
 * only notes launch requests, so a test that needs real drones calls Release or one of its
 * variants itself. Time comes from fight.playingTime for off-line battle types and from the hooked
 * game time, now, for server ones, with FightTime::timeScale as battle speed. Where the build
 * moment counts, these values must be set before Carrier runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/core/GameProxy.h"
#include "battle/rules/GameState.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/UAVCore.h"
#include "messages/AllRecords.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "tests/battle/DroneModels.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using test::ShipTest;

// Answers a launch request by noting its index and making nothing, so the bay stays without a
// drone until a test releases one.
class BayRoot : public test::ShipSceneRoot {
public:
    void ReleaseUav(Core*, std::int32_t index) override { requests.push_back(index); }
    // Indices in order of arrival, repeats included. Carrier adds a new root each time, so the
    // list starts empty for each ship.
    std::vector<std::int32_t> requests;
};

class DroneControllerTest : public ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        GameProxy::Instance().SetGameData(&fight);
        // Both hooks read the fixture's members at call time, so a test can change now or playing
        // between two calls of Produce.
        gameTime.emplace([this](GameProxy*) { return now; });
        // The battle's state machine stays out of these tests: only the Playing answer matters.
        state.emplace([this](const GameManager*, GameState s) { return s == GameState::Playing && playing; });
    }
    // Undoes SetUp in reverse: the hooks hold this fixture and come off before the base takes down
    // the scene.
    void TearDown() override {
        state.reset();
        gameTime.reset();
        ShipTest::TearDown();
    }
    // One launch costs 10 of the carrier's 100 energy. currentUseNum, curHp and curEnergy are left
    // unset on purpose of the defaults: an untouched bay shows currentUseNum equal to useNum, and
    // a launch fills the other two from their maxima.
    static std::shared_ptr<UavData> Uav(std::int32_t index, std::int32_t useNum = 2, std::int32_t useCD = 10) {
        auto u = std::make_shared<UavData>();
        u->model = test::DroneModels::kModel;
        u->index = index;
        u->useNum = useNum;
        u->useCD = useCD;
        u->energyCost = 10;
        u->maxHp = 50;
        u->maxEnergy = 20;
        return u;
    }
    // The record pointers are shared with the ship, so a test can read and change nextUseTime or
    // currentUseNum through its own pointer after the build.
    Core* Carrier(BattleState state, std::vector<std::shared_ptr<UavData>> uavs, bool networked = false) {
        fight.battleState = state;
        fight.isNetworking = networked;
        auto d = Record();
        // These two give the opening delay, 30 - 10 = 20. The 30 also serves alone as the
        // cool-down a record gets when its drone ends.
        d->uavCooldown = 30.0f;
        d->uavPreCooldown = 10.0f;
        for (auto& u : uavs) {
            d->AddUavData(u);
        }
        // After a second call root points at the newest scene root, so requests must be read
        // before another carrier is built.
        root = engine::GameObject::Create("GameManager")->AddComponent<BayRoot>();
        root->BindingData(&fight);
        return Ship({}, d, root);
    }
    test::DroneModels models;
    BayRoot* root = nullptr;
    // Game time in whole units. The server clock runs on it, and CoolDownTimer reads it for
    // off-line bays too.
    std::int32_t now = 0;
    bool playing = true;
    // Optional, so that SetUp can install the hooks after the base is ready and TearDown can drop
    // them before the base ends, earlier than member destruction would.
    std::optional<hook::Scoped<&GameProxy::GetGamTime>> gameTime;
    std::optional<hook::Scoped<&GameManager::IsInState>> state;
};

TEST_F(DroneControllerTest, OffLineFirstLaunchAfterTheBayDelayAndARefusedRequestStillCools) {
    Core* core = Carrier(BattleState::PVE, {Uav(7)});
    DroneController* bay = core->Drone();
    EXPECT_TRUE(bay->OffLineClock());
    // 21 is already past the opening at 20, so only the playing flag can hold the request back
    // here.
    fight.playingTime = 21;
    playing = false;
    bay->Produce();
    EXPECT_TRUE(root->requests.empty()) << "launches only while playing";
    playing = true;
    // The comparison is strict: at exactly 20 the bay is still closed, and 21 is the first whole
    // value that opens it.
    fight.playingTime = 20;
    bay->Produce();
    EXPECT_TRUE(root->requests.empty());
    EXPECT_FALSE(bay->IsReady());
    fight.playingTime = 21;
    bay->Produce();
    EXPECT_EQ(root->requests, (std::vector<std::int32_t>{7}));
    bay->Produce(); // not confirmed, but the record waits its cool-down
    EXPECT_EQ(root->requests.size(), 1u);
    // The request at 21 put the next use at 21 + 10 = 31, and time must be past that, so 32 lets
    // the second one through.
    fight.playingTime = 32;
    bay->Produce();
    EXPECT_EQ(root->requests.size(), 2u);
    EXPECT_EQ(bay->Surplus(), 0);
}

TEST_F(DroneControllerTest, UsesRunOutAndResetNumRefills) {
    Core* core = Carrier(BattleState::PVE, {Uav(7, 2)});
    DroneController* bay = core->Drone();
    bay->Release(7);
    bay->Release(7);
    // The record has two uses, so this third call makes no drone and takes no energy: 100 - 2 * 10
    // leaves 80. Release does not look at the cool-down, which is why calls at the same moment
    // succeed.
    bay->Release(7);
    EXPECT_EQ(bay->GetUAVCount(), 2);
    EXPECT_EQ(core->Data()->curEnergy(), 80);
    bay->ResetNum();
    bay->Release(7);
    EXPECT_EQ(bay->GetUAVCount(), 3);
    bay->Release(99); // no such record
    EXPECT_EQ(bay->GetUAVCount(), 3);
}

TEST_F(DroneControllerTest, ServerClockRescalesCoolDownsAndAPauseKeepsThem) {
    auto u = Uav(7);
    Core* core = Carrier(BattleState::PVP, {u});
    DroneController* bay = core->Drone();
    EXPECT_FALSE(bay->OffLineClock());
    // Launched at 0 with speed 1, the record is due at 0 + 10. The bay remembers the speed of that
    // launch for later rescaling.
    now = 0;
    bay->Release(7);
    EXPECT_EQ(u->nextUseTime, 10);
    FightTime::timeScale = 0.0f; // paused: nothing changes, no division by zero
    bay->Produce();
    EXPECT_EQ(u->nextUseTime, 10);
    // The 10 still to wait become 10 * 1 / 2 = 5. This holds only because the pause left the
    // remembered speed at 1 instead of storing 0.
    FightTime::timeScale = 2.0f;
    bay->Produce();
    EXPECT_EQ(u->nextUseTime, 5);
    // The remembered speed is now 2, equal to the current one. Scaling again would cut the 5 to 2.
    bay->Produce(); // once per change
    EXPECT_EQ(u->nextUseTime, 5);
    // The scale is static and not owned by the fixture, so each test that changes it puts it back
    // to 1.
    FightTime::timeScale = 1.0f;
}

TEST_F(DroneControllerTest, EndingsCountersAndTheCoolDownAfterDestruction) {
    auto u = Uav(7, 5);
    Core* core = Carrier(BattleState::PVE, {u});
    DroneController* bay = core->Drone();
    for (int i = 0; i < 3; ++i) {
        bay->Release(7);
    }
    ASSERT_EQ(bay->GetUAVCount(), 3);
    EXPECT_TRUE(bay->IsWorking());
    fight.playingTime = 100;
    // Both pointers are taken before any drone ends, because an ended drone leaves the list and
    // the later ones move up: index 1 would then name the third drone.
    UAVCore* first = bay->GetUAVs()[0].get();
    UAVCore* second = bay->GetUAVs()[1].get();
    first->SelfDestruction();
    first->SelfDestruction(); // counted once
    second->Recall();
    // Play time 100 plus the ship's uavCooldown of 30, not the record's own useCD of 10, which
    // would give 110.
    EXPECT_EQ(u->nextUseTime, 130);
    EXPECT_EQ(bay->GetUAVCount(), 1);
    // Three made less one recalled gives 2.
    EXPECT_EQ(bay->GetUAVDestroyCount(), 2);
    EXPECT_EQ(bay->GetUAV(7), bay->GetUAVs()[0].get());
}

TEST_F(DroneControllerTest, ExtraDronesAndTheServerCorrection) {
    auto u = Uav(7, 1);
    Core* core = Carrier(BattleState::PVE, {u});
    DroneController* bay = core->Drone();
    // The counter steps before it is used, so the first extra drone made off-line gets index 501.
    GameProxy::Instance().SetIncreaseIndex(500);
    bay->Release(7);
    bay->ReleaseAddition(7, 0);
    bay->ReleaseAddition(8, 0);       // no such record: an error line, nothing made
    EXPECT_EQ(bay->GetUAVCount(), 2); // beyond the one use
    EXPECT_EQ(u->currentUseNum, 0);
    ASSERT_NE(bay->GetUAV(501), nullptr);
    std::vector<MDrone> server(3);
    server[0].unit.emplace().index = 7;
    server[1] = server[0]; // named twice: an error line, still one drone
    // server[2] has no unit and names no drone
    bay->CorrectUavNumberByNet(server);
    EXPECT_EQ(bay->GetUAVCount(), 1);
    EXPECT_EQ(bay->GetUAVs()[0]->Index(), 7);
}

TEST_F(DroneControllerTest, NetworkedOffLineRequestsOnlyEveryFiftiethFrame) {
    Core* core = Carrier(BattleState::PVE, {Uav(7)}, true);
    // Well past the opening at 20, so the frame rule alone decides when a request goes out.
    fight.playingTime = 40;
    (void)core;
    std::vector<int> frames;
    // The frames cover 120 * 0.01 = 1.2 seconds, far less than the cool-down of 10. A second
    // request within them therefore shows that the first one did not start it, unlike in a battle
    // that is not networked.
    for (int i = 0; i < 120; ++i) {
        const auto before = root->requests.size();
        Engine::Step(0.01f);
        if (root->requests.size() != before) {
            frames.push_back(engine::Time::frameCount());
        }
    }
    ASSERT_EQ(frames.size(), 2u) << "no cool-down started while the answer is awaited";
    for (int f : frames) {
        EXPECT_EQ(f % 50, 0);
    }
}

TEST_F(DroneControllerTest, DroneBuffsReachLiveAndLaterDrones) {
    Core* core = Carrier(BattleState::PVE, {Uav(7, 3)});
    DroneController* bay = core->Drone();
    bay->Release(7);
    bay->IncOrDecBuffPropertie(BufferType::KineHurtRise_int, 4);
    bay->IncOrDecBuffPropertie(BufferType::CritRise_percent, 0.25f);
    // The integer argument picks the integer overload, which has no row for this type, so
    // kineticHurtPercent stays 0 below.
    bay->IncOrDecBuffPropertie(BufferType::KineHurtRise_percent, 3); // an integer form of a float row: copy only
    bay->SetBuffPropertie(BufferType::RageAllDamageRise_percent, 0.5f);
    const BufferProperties* live = bay->GetUAVs()[0]->bufferProperties();
    EXPECT_EQ(live->kineticHurtRange, 4);
    EXPECT_FLOAT_EQ(live->critPercent, 0.25f);
    EXPECT_FLOAT_EQ(live->kineticHurtPercent, 0.0f);
    EXPECT_FLOAT_EQ(live->rageAllDamagePercent, 0.0f); // set without copying
    // A new drone starts from the bay's current buff values, including the one that was only set.
    bay->Release(7);
    const BufferProperties* later = bay->GetUAVs()[1]->bufferProperties();
    EXPECT_FLOAT_EQ(later->rageAllDamagePercent, 0.5f);
    EXPECT_EQ(later->kineticHurtRange, 4);
}

TEST_F(DroneControllerTest, ReadinessQueries) {
    Core* core = Carrier(BattleState::PVE, {Uav(7), Uav(8)});
    DroneController* bay = core->Drone();
    EXPECT_FALSE(bay->IsEmpty());
    // Full power means enough for one launch of each record: 10 + 10 = 20. With 15 left, either
    // record could still be paid alone, but the check fails.
    EXPECT_TRUE(bay->IsFullPower()); // 20 of 100
    EXPECT_TRUE(bay->IsPowerEnough(8));
    // No record has index 9, and an unknown index counts as not enough power.
    EXPECT_FALSE(bay->IsPowerEnough(9));
    core->Data()->SetCurEnergy(15);
    EXPECT_FALSE(bay->IsFullPower());
    EXPECT_FALSE(bay->IsWorking());
    Core* empty = Carrier(BattleState::PVE, {});
    EXPECT_TRUE(empty->Drone()->IsEmpty());
    // With no records, both kinds of release find nothing to launch and leave the count at 0.
    empty->Drone()->Release(7);
    empty->Drone()->ReleaseAddition(7, 1);
    EXPECT_EQ(empty->Drone()->GetUAVCount(), 0);
}

TEST_F(DroneControllerTest, EachBattleTypeKeepsItsClock) {
    const BattleState offLine[] = {BattleState::TVE, BattleState::PVE, BattleState::PVD, BattleState::PVR,
                                   BattleState::PVG, BattleState::PVT, BattleState::PVB, BattleState::PVM,
                                   BattleState::PGB, BattleState::PTE, BattleState::MNV, BattleState::PVU,
                                   BattleState::ROUTE, BattleState::Military};
    // NONE belongs here too: a battle without a type runs on the server clock.
    const BattleState server[] = {BattleState::PVP,  BattleState::GVE,  BattleState::GVG, BattleState::WTF,
                                  BattleState::WOLF, BattleState::DUEL, BattleState::VVV, BattleState::NONE};
    for (BattleState s : offLine) {
        EXPECT_TRUE(Carrier(s, {Uav(7)})->Drone()->OffLineClock()) << static_cast<int>(s);
    }
    for (BattleState s : server) {
        EXPECT_FALSE(Carrier(s, {Uav(7)})->Drone()->OffLineClock()) << static_cast<int>(s);
    }
}

// Cool-down 30, head start 10: the bay opens 20 after the start of play, or after its build on the server clock.
TEST_F(DroneControllerTest, TheBayOpensAfterItsDelayOnEitherClock) {
    // The server clock counts from the build, so the game time must be set first: 20 - (100 - 100)
    // leaves the full 20.
    now = 100;
    DroneController* bay = Carrier(BattleState::PVP, {Uav(7)})->Drone();
    EXPECT_FLOAT_EQ(bay->CoolDownTimer(), 20.0f);
    now = 120;
    EXPECT_FALSE(bay->IsReady());
    // Sixty frames include at least one multiple of 50, so the bay did get its turn and was held
    // back by the clock, at 120 - 100 = 20.
    for (int i = 0; i < 60; ++i) {
        Engine::Step(0.01f);
    }
    EXPECT_TRUE(root->requests.empty());
    now = 121;
    EXPECT_TRUE(bay->IsReady());
    // Any 50 frames in a row hold exactly one multiple of 50, hence exactly one request.
    for (int i = 0; i < 50; ++i) {
        Engine::Step(0.01f); // the server clock asks on every 50th frame
    }
    EXPECT_EQ(root->requests, (std::vector<std::int32_t>{7}));

    // The off-line bay counts from the start of play; its countdown reads the game time all the same.
    now = 5;
    // No build time is taken off here: 20 - 5 = 15, whereas the server clock would give 20 for a
    // ship built at this moment.
    EXPECT_FLOAT_EQ(Carrier(BattleState::PVE, {Uav(8)})->Drone()->CoolDownTimer(), 15.0f);
}

// Both clocks past the opening (play time 40 off-line; game time 40 after a build at 0), over 50 frames.
TEST_F(DroneControllerTest, WhatHoldsALaunchRequestBack) {
    // One change to a bay that is otherwise ready, and whether it should still ask. The lambdas
    // capture nothing, so they fit a plain function pointer.
    struct Case {
        const char* name;
        void (*set)(Core*, UavData*);
        bool asks;
    };
    const Case cases[] = {
        {"ready", [](Core*, UavData*) {}, true},
        {"production switched off", [](Core* c, UavData*) { c->Switch()->produceDeviceSwitch = false; }, false},
        {"no use left", [](Core*, UavData* u) { u->currentUseNum = 0; }, false},
        {"next use at now", [](Core*, UavData* u) { u->nextUseTime = 40; }, false},
        {"as many drones as records",
         [](Core* c, UavData* u) {
             // One drone now stands against one record. Release also moved nextUseTime to 50, so
             // it goes back to 39; otherwise the cool-down would hold the bay and hide the rule
             // under test.
             c->Drone()->Release(7);
             u->nextUseTime = 39;
         },
         false},
    };
    for (const BattleState type : {BattleState::PVE, BattleState::PVP}) {
        for (const Case& c : cases) {
            // The server-clock bay must be built at 0 and then find 40, so that its delay of 20
            // has passed.
            now = 0;
            fight.playingTime = 40;
            auto u = Uav(7, 3);
            Core* core = Carrier(type, {u});
            now = 40;
            // One below the current 40, the highest whole value that still permits a launch.
            u->nextUseTime = 39;
            c.set(core, u.get());
            for (int i = 0; i < 50; ++i) {
                Engine::Step(0.01f);
            }
            EXPECT_EQ(!root->requests.empty(), c.asks) << c.name << ", battle type " << static_cast<int>(type);
            core->Switch()->produceDeviceSwitch = false; // this carrier is done
        }
    }
}

TEST_F(DroneControllerTest, ALaunchCoolsItsRecordAndFillsItsDrone) {
    auto a = Uav(7);
    auto b = Uav(8);
    // Low leftovers, to show that a launch refills the record to its maxima and does not carry old
    // values into the new drone.
    b->curHp = 3;
    b->curEnergy = 4;
    fight.playingTime = 40.7f;
    Core* core = Carrier(BattleState::PVE, {a, b});
    core->transform()->SetPosition({100, 0, 200});
    core->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    DroneController* bay = core->Drone();
    bay->Release(8);
    EXPECT_EQ(b->nextUseTime, 50); // play time truncated + cool-down
    EXPECT_EQ(b->curHp, 50);
    EXPECT_EQ(b->curEnergy, 20);
    ASSERT_EQ(bay->GetUAVCount(), 1);
    UAVCore* drone = bay->GetUAVs()[0].get();
    EXPECT_EQ(drone->Label(), 1); // its record's place in the bay
    EXPECT_LT(engine::Vector3::Distance(drone->transform()->position(), {100, 0, 200}), 20.0f); // off its centre
    EXPECT_TRUE(drone->transform()->rotation() == engine::Quaternion::Euler(0, 90, 0));

    // The server clock times the cool-down at the battle speed and remembers that speed.
    auto u = Uav(7);
    Core* server = Carrier(BattleState::PVP, {u});
    now = 100;
    FightTime::timeScale = 2.0f;
    server->Drone()->Release(7);
    // 100 + 10 / 2: at double speed the cool-down takes half the game time.
    EXPECT_EQ(u->nextUseTime, 105);
    FightTime::timeScale = 1.0f;
    server->Drone()->Produce();
    // Back at speed 1 the 5 remaining become 5 * 2 / 1 = 10, counted from the unchanged 100.
    EXPECT_EQ(u->nextUseTime, 110);
}

TEST_F(DroneControllerTest, RescalingWaitsForALaunchAndTruncates) {
    auto u = Uav(7);
    Core* core = Carrier(BattleState::PVP, {u});
    DroneController* bay = core->Drone();
    now = 100;
    bay->Reset(7, 7, 1); // a reconnection: 7 from ready, one use left, before any launch here
    EXPECT_EQ(u->nextUseTime, 107);
    EXPECT_EQ(u->currentUseNum, 1);
    FightTime::timeScale = 2.0f;
    bay->Produce();
    EXPECT_EQ(u->nextUseTime, 107) << "no speed remembered yet";
    FightTime::timeScale = 1.0f;
    bay->Release(7); // 10 from ready at speed 1
    // Replaces the 110 set by the launch, to leave an odd remainder: 7 * 1 / 2 = 3.5, which shows
    // the rounding.
    u->nextUseTime = 107;
    FightTime::timeScale = 2.0f;
    bay->Produce();
    EXPECT_EQ(u->nextUseTime, 103); // 3.5, truncated
    FightTime::timeScale = 1.0f;

    // Off-line the reconnection restores nothing.
    auto off = Uav(7);
    Carrier(BattleState::PVE, {off})->Drone()->Reset(7, 7, 0);
    EXPECT_EQ(off->nextUseTime, 0);
    EXPECT_EQ(off->currentUseNum, 2);
}

TEST_F(DroneControllerTest, ExtraDronesCopyTheLastRecordOfTheirSource) {
    // Two records share index 7 with different maxima, so the copy's 70 and 30 reveal which one
    // was taken.
    auto first = Uav(7);
    auto last = Uav(7);
    last->maxHp = 70;
    last->maxEnergy = 30;
    last->curHp = 1;
    last->curEnergy = 1;
    auto zero = Uav(0);
    Core* core = Carrier(BattleState::PVE, {first, last, zero});
    DroneController* bay = core->Drone();
    GameProxy::Instance().SetIncreaseIndex(500);
    bay->ReleaseAddition(7, 900);
    ASSERT_EQ(bay->GetUAVCount(), 1);
    UavData* copy = bay->GetUAVs()[0]->Data();
    EXPECT_EQ(copy->index, 501) << "off-line the battle's counter names it";
    EXPECT_EQ(copy->maxHp, 70);
    EXPECT_EQ(copy->curHp, 70);
    EXPECT_EQ(copy->curEnergy, 30);
    EXPECT_EQ(last->curHp, 1) << "the record itself is untouched";
    EXPECT_EQ(core->Data()->curEnergy(), 100) << "no energy paid";
    // Here 0 is looked up as a record index, while ReleaseForReconnect takes a source of 0 to mean
    // the drone's own record.
    bay->ReleaseAddition(0, 901);
    EXPECT_EQ(bay->GetUAVCount(), 2) << "source 0 is a record like any other";
    bay->ReleaseAddition(-1, 902);
    EXPECT_EQ(bay->GetUAVCount(), 2);

    // The chance: a draw in [0, 1] below the percentage.
    bay->ReleaseAddition(0.0f, 7, 0);
    EXPECT_EQ(bay->GetUAVCount(), 2);
    bay->ReleaseAddition(1.5f, 7, 0);
    EXPECT_EQ(bay->GetUAVCount(), 3);

    // Networked, the server's index names it.
    Core* net = Carrier(BattleState::PVE, {Uav(7)}, true);
    net->Drone()->ReleaseAddition(7, 900);
    ASSERT_NE(net->Drone()->GetUAV(900), nullptr);
    EXPECT_EQ(net->Drone()->GetUAV(900)->Index(), 900);
    EXPECT_EQ(net->Drone()->GetUAV(12345), nullptr);
}

TEST_F(DroneControllerTest, ReconnectedDrones) {
    auto u = Uav(7, 2);
    u->nextUseTime = 33;
    Core* core = Carrier(BattleState::PVP, {u});
    DroneController* bay = core->Drone();
    // Its own record (any source below 1): a use spent and its energy paid, no cool-down.
    bay->ReleaseForReconnect(0, 7, 5.0f);
    ASSERT_EQ(bay->GetUAVCount(), 1);
    EXPECT_EQ(u->currentUseNum, 1);
    EXPECT_EQ(core->Data()->curEnergy(), 90);
    EXPECT_EQ(u->nextUseTime, 33);
    // A drone from its own record is labelled with that record's place in the bay, 0, while a copy
    // takes its index, 300, as label.
    EXPECT_EQ(bay->GetUAVs()[0]->Label(), 0);
    bay->ReleaseForReconnect(0, 7, 5.0f);
    bay->ReleaseForReconnect(0, 7, 5.0f); // no use left
    EXPECT_EQ(bay->GetUAVCount(), 2);
    // Another source: a copy under the server's index, free.
    bay->ReleaseForReconnect(7, 300, 5.0f);
    ASSERT_EQ(bay->GetUAVCount(), 3);
    UAVCore* copy = bay->GetUAV(300);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Label(), 300);
    // Two paid launches, 100 - 2 * 10. Neither the refused third one nor the copy took anything.
    EXPECT_EQ(core->Data()->curEnergy(), 80);
}

TEST_F(DroneControllerTest, CountsOfMadeHitRecycledAndDestroyed) {
    Core* core = Carrier(BattleState::PVE, {Uav(7, 5)});
    DroneController* bay = core->Drone();
    bay->Release(7);
    EXPECT_TRUE(bay->IsWorking());
    bay->GetUAVs()[0]->Recall();
    EXPECT_FALSE(bay->IsWorking());
    // The recalled drone has left the list, so the new one is again at position 0.
    bay->Release(7);
    bay->GetUAVs()[0]->SelfDestruction();
    EXPECT_FALSE(bay->IsWorking());
    EXPECT_EQ(bay->GetUAVDestroyCount(), 1); // made less recycled
    bay->AddDamagedCount();
    EXPECT_EQ(bay->GetDamagedCount(), 1);
    core->Data()->SetCurEnergy(5);
    // A launch of record 7 costs 10, more than the 5 left.
    EXPECT_FALSE(bay->IsPowerEnough(7));
}

// Every drone buff type moves its own field; a live drone sees a change at once, a set waits for the next drone.
TEST_F(DroneControllerTest, EachDroneBuffTypeHasItsField) {
    using IntField = std::int32_t BufferProperties::*;
    using FloatField = float BufferProperties::*;
    // Rise and Minuse types share a field and both add the amount as given, so a reduction has to
    // arrive as a negative number.
    const std::pair<BufferType, IntField> ints[] = {
        {BufferType::KineHurtRise_int, &BufferProperties::kineticHurtRange},
        {BufferType::KineHurtMinuse_int, &BufferProperties::kineticHurtRange},
        {BufferType::HotHurtRise_int, &BufferProperties::hotHurtRange},
        {BufferType::HotHurtMinuse_int, &BufferProperties::hotHurtRange},
        {BufferType::ElecHurtRise_int, &BufferProperties::electHurtRange},
        {BufferType::ElecHurtMinuse_int, &BufferProperties::electHurtRange},
    };
    // The field decides the table, not the name: several _int types, such as HitRateRise_int, move
    // float fields and go through the float overloads.
    const std::pair<BufferType, FloatField> floats[] = {
        {BufferType::KineHurtRise_percent, &BufferProperties::kineticHurtPercent},
        {BufferType::KineHurtMinuse_percent, &BufferProperties::kineticHurtPercent},
        {BufferType::HotHurtRise_percent, &BufferProperties::hotHurtPercent},
        {BufferType::HotHurtMinuse_percent, &BufferProperties::hotHurtPercent},
        {BufferType::ElecHurtRise_percent, &BufferProperties::electHurtPercent},
        {BufferType::ElecHurtMinuse_percent, &BufferProperties::electHurtPercent},
        {BufferType::HitRateRise_percent, &BufferProperties::hitRatePercent},
        {BufferType::HitRateMinuse_percent, &BufferProperties::hitRatePercent},
        {BufferType::CritRise_percent, &BufferProperties::critPercent},
        {BufferType::CritMinuse_percent, &BufferProperties::critPercent},
        {BufferType::HitRateRise_int, &BufferProperties::hitRateRange},
        {BufferType::HitRateMinuse_int, &BufferProperties::hitRateRange},
        {BufferType::CritRise_int, &BufferProperties::critRange},
        {BufferType::CritMinuse_int, &BufferProperties::critRange},
        {BufferType::AllDamageRise_percent, &BufferProperties::allDamagePercent},
        {BufferType::DebuffEnhanceRise, &BufferProperties::debuffEnhanceRange},
        {BufferType::CritDamageRise_int, &BufferProperties::critDamageRange},
        {BufferType::RageAllDamageRise_percent, &BufferProperties::rageAllDamagePercent},
    };
    // The sum over the fourteen fields shows that nothing else moved.
    auto total = [&](const BufferProperties* p) {
        float sum = 0.0f;
        for (const auto& [type, field] : ints) {
            sum += static_cast<float>(p->*field);
        }
        for (const auto& [type, field] : floats) {
            sum += p->*field;
        }
        return sum;
    };
    // Builds a new carrier per type so that the fields start at 0. The unit is 1 in the field's
    // own type, which keeps the amounts integer or float to match the overload.
    auto check = [&](BufferType type, auto field, auto change, auto set, auto unit) {
        Core* core = Carrier(BattleState::PVE, {Uav(7, 3)});
        DroneController* bay = core->Drone();
        bay->Release(7);
        const BufferProperties* live = bay->GetUAVs()[0]->bufferProperties();
        (bay->*change)(type, unit * 3);
        EXPECT_EQ(live->*field, unit * 3) << static_cast<int>(type);
        (bay->*set)(type, unit * 5);
        EXPECT_EQ(live->*field, unit * 3) << static_cast<int>(type) << ": a set is not copied";
        bay->Release(7);
        const BufferProperties* later = bay->GetUAVs()[1]->bufferProperties();
        // A set replaces the value, so the later drone has 5, not 3 + 5 = 8.
        EXPECT_EQ(later->*field, unit * 5) << static_cast<int>(type);
        // Each field appears twice in the table (once for a single-type row): the others stay 0.
        EXPECT_FLOAT_EQ(total(later), static_cast<float>(unit * 5) * (type == BufferType::AllDamageRise_percent ||
                                                                             type == BufferType::DebuffEnhanceRise ||
                                                                             type == BufferType::CritDamageRise_int ||
                                                                             type == BufferType::RageAllDamageRise_percent
                                                                         ? 1.0f
                                                                         : 2.0f))
            << static_cast<int>(type);
    };
    using IntOp = void (DroneController::*)(BufferType, std::int32_t);
    using FloatOp = void (DroneController::*)(BufferType, float);
    for (const auto& [type, field] : ints) {
        // Both methods are overloaded on the amount, so the cast to an exact signature is what
        // selects one to point at.
        check(type, field, static_cast<IntOp>(&DroneController::IncOrDecBuffPropertie),
              static_cast<IntOp>(&DroneController::SetBuffPropertie), std::int32_t{1});
    }
    for (const auto& [type, field] : floats) {
        check(type, field, static_cast<FloatOp>(&DroneController::IncOrDecBuffPropertie),
              static_cast<FloatOp>(&DroneController::SetBuffPropertie), 1.0f);
    }
}

} // namespace
} // namespace vor
