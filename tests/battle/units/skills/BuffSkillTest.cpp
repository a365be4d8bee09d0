// The projectile-less kinds: self buffs per child, bestowed buffs by the mask's ship classes,
// and the drone-kind skill's end.

#include "battle/units/skills/BuffSkill.h"

#include <gtest/gtest.h>

#include "battle/units/skills/VirtualSkill.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Checks skills that launch no projectile by counting calls to a hooked ApplyEffect or
// DestroyTrigger instead of reading unit state. Each test fills a record, creates the skill
// through SkillFactory and, where the effect takes time, steps the engine by hand. SetUp gives
// each test a factory initialised with a null manager and one client-side owner, so a test adds
// just the targets it needs.
class BuffKindsTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillFactory::Init(nullptr);
        owner = Ship("owner", TagUtility::Client);
    }
    Core* owner = nullptr;
};

TEST_F(BuffKindsTest, AVolleyOfNBuffChildrenBuffsItsOwnerNTimes) {
    auto record = Record(SkillType::Buff);
    record->SetAttakMask("20"); // Self
    // One muzzle times three shots gives the three children, and the queue below holds one index
    // for each of them.
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 3;
    int buffs = 0;
    // The comparison adds 1 for the owner and 0 for another unit, so a buff landing elsewhere
    // leaves the total short of 3. The hook must stay in scope through the stepping loop, where it
    // goes on counting.
    hook::Scoped<&Core::ApplyEffect> apply([&](Core* s, AbstractSkill*) { buffs += s == owner; });
    auto queue = std::make_shared<SkillIndexQueue>(SkillIndexQueue{1, 2, 3});
    SkillFactory::CreateDef<VirtualSkill>()
        .SetIndexs(queue)
        .SetName("buff")
        .SetTag(TagUtility::Client)
        .SetSkill(record.get())
        .SetOwner(owner->gameObject())
        .SetBufferProps()
        .Create();
    // Five steps of 0.1 give the volley half a second of game time to release its children.
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_EQ(buffs, 3);
}

TEST_F(BuffKindsTest, BestowedBuffsFollowTheMasksShipClassesNotTheTargets) {
    struct Case {
        const char* mask;
        bool applied;
    };
    engine::GameObject* go = engine::GameObject::Create("drone");
    UAVCore* drone = go->AddComponent<UAVCore>();
    // Code 3 is the frigate, 2 the drone alone, 20 Self.
    for (const Case& c : {Case{"3", true}, Case{"2", false}, Case{"20", false}}) {
        SCOPED_TRACE(c.mask);
        auto record = Record(SkillType::BestowBuff);
        record->SetAttakMask(c.mask);
        int buffs = 0;
        hook::Scoped<&UAVCore::ApplyEffect> apply([&](UAVCore*, AbstractSkill*) { ++buffs; });
        AbstractSkill* s = SkillFactory::CreateDef(SkillType::BestowBuff)
                               .SetSkill(record.get())
                               .SetOwner(owner->gameObject())
                               .SetTarget(drone)
                               .SetBufferProps()
                               .Create();
        // No engine step runs between Create and this check, so a bestowing skill has to apply its
        // buff and die within creation itself.
        EXPECT_TRUE(s->IsDead());
        // Mask "2" names drones and the target is one, yet no buff is expected: the target's own
        // kind does not decide.
        EXPECT_EQ(buffs == 1, c.applied);
    }
}

TEST_F(BuffKindsTest, ABuffGoesOnlyToALiveUnitAndTheSkillIsReadyWithAWholeShare) {
    struct Case {
        SkillType kind;
        const char* mask;
        bool dead; // the owner for a buff, the target for a bestowed one
        bool applied;
    };
    const Case cases[] = {{SkillType::Buff, "20", false, true},
                          {SkillType::Buff, "20", true, false},
                          {SkillType::BestowBuff, "3", false, true},
                          {SkillType::BestowBuff, "3", true, false}};
    Core* mate = Ship("mate", TagUtility::Client);
    for (const Case& c : cases) {
        // Folds both varying fields into one number: the last digit is 1 for a dead receiver, the
        // digits before it are the kind.
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.dead);
        auto record = Record(c.kind);
        record->SetAttakMask(c.mask);
        record->life = -5;
        Core* receiver = c.kind == SkillType::Buff ? owner : mate;
        // Must precede Create, since the buff is counted without any engine step. In the bestowed
        // cases only the target dies; the owner stays alive.
        receiver->SetIsDead(c.dead);
        int buffs = 0;
        hook::Scoped<&Core::ApplyEffect> apply([&](Core* s, AbstractSkill*) { buffs += s == receiver; });
        AbstractSkill* s = SkillFactory::CreateDef(c.kind)
                               .SetSkill(record.get())
                               .SetOwner(owner->gameObject())
                               .SetTarget(mate)
                               .SetBufferProps()
                               .Create();
        // The owner and mate are shared by all four cases, so the flag is cleared before the next
        // one.
        receiver->SetIsDead(false);
        EXPECT_EQ(buffs, c.applied ? 1 : 0);
        EXPECT_TRUE(s->IsReady());
        EXPECT_FLOAT_EQ(s->Cardinal(), 1.0f);
        EXPECT_EQ(s->Life(), 0) << "a negative life counts as none";
    }
}

TEST_F(BuffKindsTest, ADroneKindSkillEndsAfterOneFrameEndWithoutDronesTwoWith) {
    auto record = Record(SkillType::Uav);
    bool readyAtEnd = false;
    // Creates one drone-kind skill and returns how many steps pass until DestroyTrigger is first
    // called. It reads the owner's state afresh on each call, so the runs below differ only by
    // what changed between them.
    auto framesToEnd = [&] {
        int ends = 0;
        hook::Scoped<&AbstractSkill::DestroyTrigger> end([&](AbstractSkill* s) {
            ++ends;
            readyAtEnd = s->IsReady();
        });
        SkillFactory::CreateDef(SkillType::Uav).SetSkill(record.get()).SetOwner(owner->gameObject()).Create();
        int frames = 0;
        // The cap of 10 keeps a skill that never ends from hanging the test.
        while (ends == 0 && frames < 10) {
            engine::Engine::Step(0.1f);
            ++frames;
        }
        return frames;
    };
    // The baseline has to be taken before drone data is added; later runs are compared with it,
    // not with a fixed frame count.
    const int without = framesToEnd();
    ships.front()->AddUavData(std::make_shared<UavData>());
    const int with = framesToEnd();
    EXPECT_EQ(with, without + 1);
    // Holds the value from the latest run, here the one with drones.
    EXPECT_TRUE(readyAtEnd) << "ready once its drones are there";
    owner->SetIsDead(true);
    EXPECT_EQ(framesToEnd(), without) << "a dead owner's drones count for nothing";
    owner->SetIsDead(false);
}

} // namespace
} // namespace vor::test
