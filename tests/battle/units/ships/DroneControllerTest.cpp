#include <gtest/gtest.h>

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

class BayRoot : public test::ShipSceneRoot {
public:
    void ReleaseUav(Core*, std::int32_t index) override { requests.push_back(index); }
    std::vector<std::int32_t> requests;
};

class DroneControllerTest : public ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        GameProxy::Instance().SetGameData(&fight);
        gameTime.emplace([this](GameProxy*) { return now; });
        // The battle's state machine stays out of these tests: only the Playing answer matters.
        state.emplace([this](const GameManager*, GameState s) { return s == GameState::Playing && playing; });
    }
    void TearDown() override {
        state.reset();
        gameTime.reset();
        ShipTest::TearDown();
    }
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
    Core* Carrier(BattleState state, std::vector<std::shared_ptr<UavData>> uavs, bool networked = false) {
        fight.battleState = state;
        fight.isNetworking = networked;
        auto d = Record();
        d->uavCooldown = 30.0f;
        d->uavPreCooldown = 10.0f;
        for (auto& u : uavs) {
            d->AddUavData(u);
        }
        root = engine::GameObject::Create("GameManager")->AddComponent<BayRoot>();
        root->BindingData(&fight);
        return Ship({}, d, root);
    }
    test::DroneModels models;
    BayRoot* root = nullptr;
    std::int32_t now = 0;
    bool playing = true;
    std::optional<hook::Scoped<&GameProxy::GetGamTime>> gameTime;
    std::optional<hook::Scoped<&GameManager::IsInState>> state;
};

TEST_F(DroneControllerTest, OffLineFirstLaunchAfterTheBayDelayAndARefusedRequestStillCools) {
    Core* core = Carrier(BattleState::PVE, {Uav(7)});
    DroneController* bay = core->Drone();
    EXPECT_TRUE(bay->OffLineClock());
    fight.playingTime = 21;
    playing = false;
    bay->Produce();
    EXPECT_TRUE(root->requests.empty()) << "launches only while playing";
    playing = true;
    fight.playingTime = 20;
    bay->Produce();
    EXPECT_TRUE(root->requests.empty());
    EXPECT_FALSE(bay->IsReady());
    fight.playingTime = 21;
    bay->Produce();
    EXPECT_EQ(root->requests, (std::vector<std::int32_t>{7}));
    bay->Produce(); // not confirmed, but the record waits its cool-down
    EXPECT_EQ(root->requests.size(), 1u);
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
    now = 0;
    bay->Release(7);
    EXPECT_EQ(u->nextUseTime, 10);
    FightTime::timeScale = 0.0f; // paused: nothing changes, no division by zero
    bay->Produce();
    EXPECT_EQ(u->nextUseTime, 10);
    FightTime::timeScale = 2.0f;
    bay->Produce();
    EXPECT_EQ(u->nextUseTime, 5);
    bay->Produce(); // once per change
    EXPECT_EQ(u->nextUseTime, 5);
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
    UAVCore* first = bay->GetUAVs()[0].get();
    UAVCore* second = bay->GetUAVs()[1].get();
    first->SelfDestruction();
    first->SelfDestruction(); // counted once
    second->Recall();
    EXPECT_EQ(u->nextUseTime, 130);
    EXPECT_EQ(bay->GetUAVCount(), 1);
    EXPECT_EQ(bay->GetUAVDestroyCount(), 2);
    EXPECT_EQ(bay->GetUAV(7), bay->GetUAVs()[0].get());
}

TEST_F(DroneControllerTest, ExtraDronesAndTheServerCorrection) {
    auto u = Uav(7, 1);
    Core* core = Carrier(BattleState::PVE, {u});
    DroneController* bay = core->Drone();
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
    fight.playingTime = 40;
    (void)core;
    std::vector<int> frames;
    for (int i = 0; i < 120; ++i) {
        const auto before = root->requests.size();
        Engine::Step(0.01f);
        if (root->requests.size() != before) {
            frames.push_back(engine::Time::frameCount());
        }
    }
    ASSERT_FALSE(frames.empty());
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
    bay->IncOrDecBuffPropertie(BufferType::KineHurtRise_percent, 3); // an integer form of a float row: copy only
    bay->SetBuffPropertie(BufferType::RageAllDamageRise_percent, 0.5f);
    const BufferProperties* live = bay->GetUAVs()[0]->bufferProperties();
    EXPECT_EQ(live->kineticHurtRange, 4);
    EXPECT_FLOAT_EQ(live->critPercent, 0.25f);
    EXPECT_FLOAT_EQ(live->kineticHurtPercent, 0.0f);
    EXPECT_FLOAT_EQ(live->rageAllDamagePercent, 0.0f); // set without copying
    bay->Release(7);
    const BufferProperties* later = bay->GetUAVs()[1]->bufferProperties();
    EXPECT_FLOAT_EQ(later->rageAllDamagePercent, 0.5f);
    EXPECT_EQ(later->kineticHurtRange, 4);
}

TEST_F(DroneControllerTest, ReadinessQueries) {
    Core* core = Carrier(BattleState::PVE, {Uav(7), Uav(8)});
    DroneController* bay = core->Drone();
    EXPECT_FALSE(bay->IsEmpty());
    EXPECT_TRUE(bay->IsFullPower()); // 20 of 100
    EXPECT_TRUE(bay->IsPowerEnough(8));
    EXPECT_FALSE(bay->IsPowerEnough(9));
    core->Data()->SetCurEnergy(15);
    EXPECT_FALSE(bay->IsFullPower());
    EXPECT_FALSE(bay->IsWorking());
    Core* empty = Carrier(BattleState::PVE, {});
    EXPECT_TRUE(empty->Drone()->IsEmpty());
    empty->Drone()->Release(7);
    empty->Drone()->ReleaseAddition(7, 1);
    EXPECT_EQ(empty->Drone()->GetUAVCount(), 0);
}

} // namespace
} // namespace vor
