// The remote detonation: markings and blasts one drone a frame, last first, after the
// countdown; blasts reaching one ship twice; the cold snap's self bit.

#include "battle/units/skills/RemoteUavExplodeSkill.h"

#include <gtest/gtest.h>

#include "battle/units/ships/DroneController.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

class RemoteExplodeTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillFactory::Init(&mgr);
        owner = Ship("owner", TagUtility::Client);
        record = Record(SkillType::RemoteUavExplode).get();
        record->muzzleEffect = "Mark";
        record->bulletEffect = "Blast";
        record->connectTime = 0.2f;
        record->rangeOfAction = 5;
        record->SetEnemyValideMask("1,2");
    }
    UAVCore* Drone(std::int32_t index, engine::Vector3 at) {
        auto d = std::make_shared<UavData>();
        d->index = index;
        d->curHp = 100;
        engine::GameObject* go = engine::GameObject::Create("drone" + std::to_string(index));
        go->SetTag(TagUtility::Client);
        go->transform()->SetPosition(at);
        UAVCore* drone = go->AddComponent<UAVCore>();
        drone->Build(owner, d, index); // joins the owner's drone list
        return drone;
    }
    void Detonate() {
        SkillFactory::CreateDef(SkillType::RemoteUavExplode)
            .SetSkill(record)
            .SetName("remote")
            .SetTag(TagUtility::Client)
            .SetOwner(owner->gameObject())
            .SetBufferProps()
            .Create();
    }
    RoutingSkillManager mgr{&routes};
    Core* owner = nullptr;
    SkillData* record = nullptr;
};

TEST_F(RemoteExplodeTest, MarksThenBlowsUpOneDroneAFrameLastFirst) {
    Drone(1, {100, 0, 0});
    Drone(2, {200, 0, 0});
    Drone(3, {300, 0, 0});
    std::vector<std::string> journal;
    int frame = 0;
    hook::Scoped<&UAVCore::SelfDestruction> boom(
        [&](UAVCore* d) { journal.push_back(std::to_string(frame) + " " + d->gameObject()->name()); });
    std::vector<int> markFrames;
    loader.loaded.clear();
    Detonate();
    for (frame = 1; frame <= 12; ++frame) {
        const std::size_t before = loader.loaded.size();
        engine::Engine::Step(0.1f);
        for (std::size_t i = before; i < loader.loaded.size(); ++i) {
            if (loader.loaded[i] == "Mark") {
                markFrames.push_back(frame);
            }
        }
    }
    EXPECT_EQ(markFrames, (std::vector<int>{1, 2, 3}));
    // Countdown of 0.2 s after the third marking shows; then one blast a frame, each a frame
    // after its effect.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].substr(journal[0].find(' ')), " drone3");
    EXPECT_EQ(journal[2].substr(journal[2].find(' ')), " drone1");
    const int first = std::stoi(journal[0]);
    EXPECT_EQ(std::stoi(journal[1]), first + 1);
    EXPECT_EQ(std::stoi(journal[2]), first + 2);
}

TEST_F(RemoteExplodeTest, TwoBlastsReachingAShipAreTwoRequestsAndRangeZeroHitsNothing) {
    Drone(1, {0, 0, 0});
    Drone(2, {1, 0, 0});
    Core* enemy = Ship("enemy", TagUtility::Rivalry, 2, {2, 0, 0});
    enemy->gameObject()->AddComponent<engine::SphereCollider>();
    Detonate();
    for (int i = 0; i < 12; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship enemy"), 2);
    EXPECT_TRUE(owner->Drone()->GetUAVs().empty()) << "both drones destroyed themselves";

    routes.calls.clear();
    record->rangeOfAction = 0;
    engine::Ref<UAVCore> last(Drone(3, {0, 0, 0}));
    Detonate();
    for (int i = 0; i < 12; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship enemy"), 0);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->IsDead()) << "still self-destructs";
    EXPECT_FALSE(last->gameObject()->activeSelf()) << "hidden and its model handed back";
    EXPECT_TRUE(owner->Drone()->GetUAVs().empty());
}

TEST_F(RemoteExplodeTest, ColdSnapWithoutTheSelfBitAppliesNothing) {
    for (const char* mask : {"20", "2"}) {
        SCOPED_TRACE(mask);
        auto cold = Record(SkillType::ColdSnap);
        cold->SetAttakMask(mask);
        int buffs = 0;
        hook::Scoped<&Core::ApplyEffect> apply([&](Core*, AbstractSkill*) { ++buffs; });
        AbstractSkill* s =
            SkillFactory::CreateDef(SkillType::ColdSnap).SetSkill(cold.get()).SetOwner(owner->gameObject()).Create();
        EXPECT_TRUE(s->IsDead());
        EXPECT_EQ(buffs, std::string(mask) == "20" ? 1 : 0);
    }
}

} // namespace
} // namespace vor::test
