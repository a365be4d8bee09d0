/*
 * Fires volleys through VirtualSkill and checks how they are split, timed, aimed and spread. A
 * volley deals its queue of indexes to one CombinationSkill per muzzle while it is being created,
 * and those then release CannonSkill children frame by frame. Tests of the layout therefore look
 * right after Shoot, while tests of the children must step the engine with Frames first. The
 * fixture hooks CannonSkill::Release and copies what it sees into a list, which a test has to
 * clear between volleys. The settings come from one shared record, so they must be written before
 * Shoot and stay in force for later volleys of the same test.
 */
#include "battle/units/skills/VirtualSkill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/skills/CannonSkill.h"
#include "battle/units/skills/CombinationSkill.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Consecutive indexes: Indexes(7, 3) holds 7, 8, 9. Start at 1 or above, since an index of 0 or
// less ends a volley. A count of 0 gives an empty queue, which is treated differently from a null
// one.
std::shared_ptr<SkillIndexQueue> Indexes(int first, int count) {
    auto q = std::make_shared<SkillIndexQueue>();
    for (int i = 0; i < count; ++i) {
        q->push_back(first + i);
    }
    return q;
}

// Lists `live` placeholders, so the projectile limit sees that many live skills.
class CountingSkillManager : public ISkillManager {
public:
    explicit CountingSkillManager(IManager* gm) : m_gm(gm) {}
    // The factory is given a pointer to this object, which lives on a test's stack. Resetting the
    // factory here keeps it from holding that pointer after the test has returned.
    ~CountingSkillManager() override { SkillFactory::Reset(); }
    void Initialize() override {}
    void OnSpawn(AbstractSkill*) override {}
    void UnSpawn(AbstractSkill*) override {}
    AbstractSkill* GetSkill(std::int32_t) const override { return nullptr; }
    // Handed out by reference, so a test can resize the list after the factory was set up and the
    // next volley sees the new count. OnSpawn adds nothing to it, so the volley's own skills do
    // not shift the number.
    const std::vector<engine::Ref<AbstractSkill>>& GetAllSkills() const override { return live; }
    void Reset() override {}
    IManager* GM() const override { return m_gm; }
    std::vector<engine::Ref<AbstractSkill>> live;

private:
    IManager* m_gm;
};

// What a child looked like at the moment of its release. Name, heading and position are copies,
// because the child flies on afterwards; skill is a plain pointer, not owned, through which later
// checks read the live object.
struct Child {
    std::int32_t index;
    std::string name;
    engine::Vector3 forward;
    float damageScale;
    CannonSkill* skill;
    engine::Vector3 at; // where it was released
};

class VolleyTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        owner = Ship("owner", TagUtility::Client);
        muzzle = engine::GameObject::Create("muzzle")->transform();
        record = Record(SkillType::Bullet).get();
        // The clock reads the field at each call, so a test moves real time by assigning
        // realClock. Until then real time stands still at 100, however many frames are stepped.
        engine::Time::SetRealClock([this] { return realClock; });
        SkillFactory::Init(nullptr);
    }
    // A volley from the muzzle at `target`, or at `point` when one is given.
    AbstractSkill* Shoot(std::shared_ptr<SkillIndexQueue> indexes, BaseCore* target = nullptr,
                         std::optional<engine::Vector3> point = std::nullopt) {
        // A missing point is passed as the origin with the valid flag off. The flag is what
        // separates "no point" from a real shot at (0, 0, 0). The muzzle's position and heading
        // are read now, so place and turn it before calling this.
        return SkillFactory::CreateDef<VirtualSkill>()
            .SetIndexs(std::move(indexes))
            .SetName("gun")
            .SetTag(TagUtility::Client)
            .SetPosition(muzzle->position())
            .SetForward(muzzle->forward())
            .SetSkill(record)
            .SetOwner(owner->gameObject())
            .SetReleaser(muzzle)
            .SetTarget(target)
            .SetTargetPoint(point.value_or(engine::Vector3{}))
            .SetValideTargetPoint(point.has_value())
            .SetBufferProps()
            .Create();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(dt);
        }
    }
    Core* owner = nullptr;
    engine::Transform* muzzle = nullptr;
    SkillData* record = nullptr;
    double realClock = 100.0;
    std::vector<Child> children;
    // Declared after children on purpose of order: members are destroyed in reverse, so the hook
    // is gone before the list it writes to.
    hook::Scoped<&CannonSkill::Release> emitted{[this](CannonSkill* s) {
        children.push_back({s->Index(), s->gameObject()->name(), s->transform()->forward(), s->damageScaleFactor, s,
                            s->transform()->position()});
    }};
};

TEST_F(VolleyTest, MuzzlesAreLaidOutAndDealtTheirIndexes) {
    record->virtualMuzzleOffsetX = 2;
    record->virtualMuzzleOffsetY = 1;
    record->virtualMuzzleOffsetZ = 3;
    record->virtualMuzzleStepX = 1; // steps count from the second row on
    record->virtualMuzzleStepY = 2;
    record->virtualMuzzleStepZ = 4;
    record->perShootNumber = 2;
    struct Muzzle {
        engine::Vector3 correct;
        std::vector<std::int32_t> indexes;
    };
    struct Case {
        std::int32_t muzzles;
        std::vector<Muzzle> expected;
    };
    // Left muzzles come first, then right ones, and an odd count puts one in the centre. With
    // four, the first row has y and z of 1 and 3 on the left and -1 and -3 on the right. The
    // second row adds the steps 2 and 4 on both sides: 3 and 7 on the left, -1 + 2 = 1 and -3 + 4
    // = 1 on the right.
    const Case cases[] = {
        {0, {{{0, 0, 0}, {1, 2, 3, 4}}}},
        {1, {{{0, 0, 0}, {1, 2, 3, 4}}}},
        {2, {{{-3, 1, 3}, {1, 2}}, {{3, -1, -3}, {3, 4}}}},
        {3, {{{0, 0, 0}, {1, 2}}, {{-2, 1, 3}, {3, 4}}, {{2, -1, -3}, {5, 6}}}},
        {4, {{{-3, 1, 3}, {1, 2}}, {{-6, 3, 7}, {3, 4}}, {{3, -1, -3}, {5, 6}}, {{6, 1, 1}, {7, 8}}}},
    };
    std::vector<CombinationSkill*> made;
    std::vector<std::vector<std::int32_t>> dealt;
    // The indexes are copied at release, because the queue is used up as its muzzle fires.
    hook::Scoped<&CombinationSkill::Release> release([&](CombinationSkill* c) {
        made.push_back(c);
        dealt.emplace_back(c->skillIndexs->begin(), c->skillIndexs->end());
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muzzles);
        SkillFactory::Reset();
        made.clear();
        dealt.clear();
        record->virtualMuzzleNum = c.muzzles;
        // Below two muzzles there is a single one, and it is dealt the whole queue of 4 although
        // perShootNumber is 2. From two on, each muzzle takes 2, so twice the muzzle count is
        // exactly enough and no shortage is logged.
        const int count = c.muzzles < 2 ? 4 : 2 * c.muzzles;
        log::Capture capture;
        AbstractSkill* shot = Shoot(Indexes(1, count));
        // The volley is already dead when Create returns: its work has passed to the muzzles,
        // which is why no frame is stepped here.
        EXPECT_TRUE(shot->IsDead());
        EXPECT_FALSE(capture.Contains("needNum"));
        ASSERT_EQ(made.size(), c.expected.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            const engine::Vector3 got = made[i]->Correct();
            EXPECT_EQ(got, c.expected[i].correct) << i;
            EXPECT_EQ(made[i]->transform()->position(), c.expected[i].correct) << "placed at the muzzle's offset";
            EXPECT_EQ(dealt[i], c.expected[i].indexes) << i;
        }
    }
}

TEST_F(VolleyTest, SideMuzzlesAreSignedByWhereTheVolleyAims) {
    struct Case {
        std::int32_t shootDirection;
        float targetX;
        std::int32_t flag;
    };
    // Aiming at the target (direction 0) or along the muzzle; +1 when that aim leans to -x.
    const Case cases[] = {{0, -10.0f, 1}, {0, 10.0f, -1}, {1, 10.0f, 1}};
    // The third case fires along the muzzle, straight down +z, so its target at +10 does not
    // count. An aim with no lean to either side gives +1, the same as a lean to -x.
    record->virtualMuzzleNum = 2;
    record->virtualMuzzleOffsetX = 2;
    std::vector<CombinationSkill*> made;
    hook::Scoped<&CombinationSkill::Release> release([&](CombinationSkill* c) { made.push_back(c); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shootDirection * 100 + c.targetX);
        SkillFactory::Reset();
        made.clear();
        record->shootDirection = c.shootDirection;
        Core* foe = Ship("foe", TagUtility::Rivalry, 2, {c.targetX, 0, 0});
        Shoot(Indexes(1, 2), foe);
        ASSERT_EQ(made.size(), 2u);
        for (CombinationSkill* m : made) {
            EXPECT_EQ(m->DirectionCorrect(), c.flag);
        }
        engine::Object::DestroyImmediate(foe->gameObject());
    }
}

TEST_F(VolleyTest, ReleaseErrors) {
    record->virtualMuzzleNum = 2;
    record->perShootNumber = 2;
    {
        log::Capture capture;
        // A null queue is logged and kills the volley before any muzzle is made, so stepping on
        // releases nothing.
        AbstractSkill* shot = Shoot(nullptr);
        EXPECT_TRUE(shot->IsDead());
        EXPECT_TRUE(capture.Contains("VirtualSkill.Release : skillIndexs == null"));
        Frames(3);
        EXPECT_TRUE(children.empty());
    }
    {
        log::Capture capture;
        // Two muzzles with two shots need 4 indexes and get 3. The shortage is logged but does not
        // stop the volley: the first muzzle takes 1 and 2, the second takes 3.
        Shoot(Indexes(1, 3));
        EXPECT_TRUE(capture.Contains("VirtualSkill.Release : skillId(0) : needNum(4) : skillIndexsNum(3)"));
        Frames(5);
        EXPECT_EQ(children.size(), 3u) << "the second muzzle gets what is left";
    }
    children.clear();
    {
        // A queue past twice the shot's size is cut down; counts past the setting clamped.
        log::Capture capture;
        // A shot of 2 * 2 = 4 indexes may carry at most 8, so 12 of the 20 are dropped.
        Shoot(Indexes(1, 20));
        EXPECT_TRUE(capture.Contains("VirtualSkill.SetIndexs : 20 indexes, 12 dropped above 8"));
        record->virtualMuzzleNum = 1000;
        record->perShootNumber = 1;
        Shoot(Indexes(1, 1));
        EXPECT_TRUE(capture.Contains("VirtualSkill.Release : virtualMuzzleNum 1000 above 64"));
    }
    {
        // The two volleys above were never stepped and still have shots to fire. The reset gets
        // rid of them; otherwise their children would be counted with those of the next volley.
        SkillFactory::Reset();
        record->virtualMuzzleNum = 1;
        record->perShootNumber = 3;
        children.clear();
        log::Capture capture;
        // 4 is fired, 0 is logged and stops the muzzle, and 6 behind it is not reached.
        Shoot(std::make_shared<SkillIndexQueue>(SkillIndexQueue{4, 0, 6}));
        Frames(5);
        ASSERT_EQ(children.size(), 1u) << "an index <= 0 ends the volley";
        EXPECT_TRUE(capture.Contains("CombinationSkill.onLoadResource 11111111111 : skillIndex : 0"));
    }
}

TEST_F(VolleyTest, EmitsOneChildPerCycleNamedByCount) {
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 3;
    Shoot(Indexes(7, 3));
    EXPECT_TRUE(children.empty()) << "the volley starts at the next frame";
    Frames(1);
    ASSERT_EQ(children.size(), 1u);
    Frames(1);
    Frames(1);
    ASSERT_EQ(children.size(), 3u) << "cycle 0 and random 0: one child per frame";
    EXPECT_EQ(children[0].index, 7);
    EXPECT_EQ(children[2].index, 9);
    EXPECT_EQ(children[0].name, "gun0_0");
    EXPECT_EQ(children[2].name, "gun2_2");
    EXPECT_FLOAT_EQ(children[0].damageScale, 1.0f);

    children.clear();
    // The 30 s asked for is cut to 10 s. The first child leaves in the first frame; 599 more
    // frames make about 9.98 s, just short of the limit. Two further frames pass it, the second
    // being slack for rounding.
    record->cycleGenerationTime = 30.0f;
    Shoot(Indexes(1, 2));
    Frames(1);
    ASSERT_EQ(children.size(), 1u);
    Frames(599, 1.0f / 60.0f);
    EXPECT_EQ(children.size(), 1u) << "a wait never exceeds 10 s";
    Frames(2, 1.0f / 60.0f);
    EXPECT_EQ(children.size(), 2u);
}

TEST_F(VolleyTest, MuzzleEffectShowsOncePerRealThirdOfASecond) {
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 4;
    Shoot(Indexes(1, 4));
    // The wait runs from the last effect shown, not from the last shot. 100.1 is too soon after
    // 100.0, 100.35 is 0.35 s after it and shows again, and 100.5 is then 0.15 s after that.
    // Engine time moves by a mere sixtieth per frame, so the spacing can come from the real clock
    // alone.
    const double at[] = {100.0, 100.1, 100.35, 100.5};
    for (double t : at) {
        realClock = t;
        Frames(1);
    }
    ASSERT_EQ(children.size(), 4u);
    // RenderCorrect() is true for a child whose muzzle effect is held back.
    const bool hidden[] = {false, true, false, true};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(children[i].skill->RenderCorrect(), hidden[i]) << i;
    }
}

TEST_F(VolleyTest, ProjectileLimitThinsTheVolleyAndScalesItsDamage) {
    const std::vector<std::int32_t> nums{10, 20, 30};
    const std::vector<float> factors{0.8f, 0.5f, 0.2f};
    bool open = true;
    hook::Scoped<&GameManager::IsOpenBulletMaxNumLimit> on([&](const GameManager*) { return open; });
    hook::Scoped<&GameManager::GetBulletLimitGradeNums> n([&](const GameManager*) { return &nums; });
    hook::Scoped<&GameManager::GetBulletLimitGradeFactors> f([&](const GameManager*) { return &factors; });
    CountingSkillManager mgr(&routes);
    SkillFactory::Init(&mgr);
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 5;
    struct Case {
        std::size_t live;
        std::size_t children;
        float scale;
    };
    // A crowd at a grade's number is not above it: 20 takes the lower grade.
    struct Limited {
        bool open;
        Case c;
    };
    // The grade is the highest number the live count exceeds. 20 live is above 10, so 5 * 0.8 = 4
    // shots at 5 / 4 = 1.25 damage; 25 gives 5 * 0.5 = 2.5, rounded up to 3, at 5 / 3; 35 gives 1
    // shot at 5. Shots times scale stays 5, so the volley's total damage does not change.
    const Limited cases[] = {{true, {5, 5, 1.0f}},           {true, {20, 4, 1.25f}}, {true, {25, 3, 5.0f / 3.0f}},
                             {true, {35, 1, 5.0f}},          {false, {35, 5, 1.0f}}}; // the limit off thins nothing
    for (const auto& [isOpen, c] : cases) {
        SCOPED_TRACE(c.live + isOpen * 1000);
        open = isOpen;
        mgr.live.assign(c.live, {});
        children.clear();
        // A fresh root each time: without a battle bound, a root does not outlive its frames.
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        ASSERT_NE(GameManager::Instance(), nullptr);
        Shoot(Indexes(1, 5));
        // More frames than the five shots need, so a volley that was not thinned would show its
        // extra children.
        Frames(8);
        ASSERT_EQ(children.size(), c.children);
        EXPECT_FLOAT_EQ(children[0].damageScale, c.scale);
    }
}

TEST_F(VolleyTest, APointShotAimsPastItsMuzzlesQuarterTurnedOffsetAndATargetShotSpreadsByHalfTheLock) {
    record->virtualMuzzleNum = 2;
    record->virtualMuzzleOffsetX = 2;
    record->perShootNumber = 1;
    // The muzzle's offset (-3, 0, 0), turned a quarter about the vertical, becomes (0, 0, 3) and
    // moves the aim to z 103. From x -3 the shot then goes 3 sideways over 103 ahead. Without the
    // shift it would be 3 over 100, a difference of nearly 0.001, far above the tolerance.
    Shoot(Indexes(1, 2), nullptr, engine::Vector3{0, 0, 100});
    Frames(10);
    ASSERT_EQ(children.size(), 2u);
    // The left muzzle stands at x -3: its aim is the point moved 3 along z.
    EXPECT_NEAR(children[0].forward.x, 3.0f / std::sqrt(9.0f + 103.0f * 103.0f), 1e-5f);

    SkillFactory::Reset();
    children.clear();
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 20;
    record->lockTargetOffseX = 4;
    Core* target = Ship("target", TagUtility::Rivalry, 2, {0, 0, 100});
    Shoot(Indexes(1, 20), target);
    Frames(120);
    ASSERT_EQ(children.size(), 20u);
    // The target is 100 ahead, so the sideways part of the heading times 100 is close to the
    // distance by which the shot passes its centre. A lock width of 4 allows 2 to each side.
    for (const Child& c : children) {
        EXPECT_LT(std::fabs(c.forward.x * 100.0f), 2.05f) << "within 2 of the target's side";
    }
}

TEST_F(VolleyTest, LeadCorrectionForCrossingTargets) {
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 1;
    record->rightShootDirectionDeviationValue = 10;
    record->leftShootDirectionDeviationValue = -10;
    // The target 100 ahead, heading at 80 degrees to the shot.
    Core* ship = Ship("target", TagUtility::Rivalry, 2, {0, 0, 100});
    ship->transform()->SetEulerAngles({0, 80, 0});
    UAVCore* drone = engine::GameObject::Create("drone")->AddComponent<UAVCore>();
    drone->transform()->SetPosition({0, 0, 100});
    drone->transform()->SetEulerAngles({0, 80, 0});
    struct Case {
        const char* name;
        BaseCore* target;
        float speed;
        bool turned;
    };
    struct Heading {
        Case c;
        float heading;
    };
    // A ship is led at speed 12 but not at 9, while a drone is led with no speed set. The heading
    // must also lie within a window around crossing: 105 degrees to the shot is still in, 110 is
    // out.
    const Heading cases[] = {{{"fast ship", ship, 12.0f, true}, 80.0f},
                             {{"slow ship", ship, 9.0f, false}, 80.0f},
                             {{"drone", drone, 0, true}, 80.0f},
                             {{"fast ship at the window's edge", ship, 12.0f, true}, 105.0f},
                             {{"fast ship outside the window", ship, 12.0f, false}, 110.0f}};
    for (const auto& [c, heading] : cases) {
        SCOPED_TRACE(c.name);
        ship->transform()->SetEulerAngles({0, heading, 0});
        ship->Engine()->SetCurrSpeed(c.speed);
        children.clear();
        Shoot(Indexes(1, 1), c.target);
        Frames(1);
        ASSERT_EQ(children.size(), 1u);
        // Positive is a turn towards +x, the way these targets are heading, so the right-hand
        // value of 10 applies. The left-hand one would show as -10.
        const float yaw = engine::Vector3::SignedAngle({0, 0, 1}, children[0].forward, {0, 1, 0});
        EXPECT_NEAR(yaw, c.turned ? 10.0f : 0.0f, 0.5f) << "the ship moves on a little meanwhile";
    }
}

TEST_F(VolleyTest, AVolleyWaitsItsDelayAndFollowsItsMuzzle) {
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 2;
    record->cycleGenerationTime = 0.5f;
    record->delayTime = 0.5f;
    Shoot(Indexes(1, 2));
    int frames = 0;
    // The frame limit keeps the test from hanging if the volley does not fire at all.
    while (children.empty() && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 30) << "half a second at 60 frames a second";
    // Moved after the first child has left and before the second is due half a second later, so
    // the second can leave from x 7 only if the muzzle is read again for each shot.
    muzzle->SetPosition({7, 0, 0});
    Frames(60);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1].at, (engine::Vector3{7, 0, 0})) << "the second leaves from where the muzzle went";
}

TEST_F(VolleyTest, EachShotSpreadsWithinHalfItsRandomRanges) {
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 6;
    // One range is zero while the other is 10, so the turn can be measured about a single axis:
    // the vertical for X, the x axis for Y. A range of 10 means 5 degrees to either side.
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        record->perMultiRandomRangeX = vertical ? 0 : 10;
        record->perMultiRandomRangeY = vertical ? 10 : 0;
        children.clear();
        Shoot(Indexes(1, 6));
        Frames(8);
        ASSERT_EQ(children.size(), 6u);
        int turned = 0;
        for (const Child& c : children) {
            const float a = vertical ? engine::Vector3::SignedAngle({0, 0, 1}, c.forward, {1, 0, 0})
                                     : engine::Vector3::SignedAngle({0, 0, 1}, c.forward, {0, 1, 0});
            EXPECT_LE(std::fabs(a), 5.01f);
            turned += std::fabs(a) > 0.5f;
        }
        // The bound above would also hold if no shot turned, so at least one has to turn by more
        // than half a degree.
        EXPECT_GT(turned, 0);
    }
}

TEST_F(VolleyTest, AShotKeepsItsMuzzlesOffsetAndSide) {
    record->virtualMuzzleNum = 2;
    record->virtualMuzzleOffsetX = 2;
    record->perShootNumber = 1;
    // A long life keeps both children flying while they are read through their skill pointers
    // below.
    record->lifeTime = 100.0f;
    Core* foe = Ship("foe", TagUtility::Rivalry, 2, {10, 0, 0});
    Shoot(Indexes(1, 2), foe);
    // One frame is enough for two children, since the muzzles fire side by side and not in turn.
    Frames(1);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].skill->Correct(), (engine::Vector3{-3, 0, 0}));
    EXPECT_EQ(children[1].skill->Correct(), (engine::Vector3{3, 0, 0}));
    for (const Child& c : children) {
        EXPECT_EQ(c.skill->DirectionCorrect(), -1) << "the volley aims to the +x side";
    }
}

TEST_F(VolleyTest, AVolleyWhoseQueueRunsDryEndsQuietly) {
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 3;
    record->cycleGenerationTime = 0.5f;
    auto queue = Indexes(1, 3);
    Shoot(queue);
    std::shared_ptr<SkillIndexQueue> dealt;
    // The muzzle is looked up in the scene to get at the queue it really draws from. Holding that
    // shared pointer lets the test empty the queue while the muzzle is waiting.
    for (CombinationSkill* c : engine::Object::FindObjectsOfType<CombinationSkill>()) {
        dealt = c->skillIndexs;
    }
    for (int i = 0; i < 60 && children.empty(); ++i) {
        Frames(1);
    }
    ASSERT_EQ(children.size(), 1u);
    ASSERT_NE(dealt, nullptr);
    dealt->clear(); // taken elsewhere meanwhile
    log::Capture capture;
    // Two seconds, more than the two remaining half-second cycles take. An empty queue ends the
    // volley in silence, unlike an index of 0 or less, which is logged.
    Frames(120);
    EXPECT_EQ(children.size(), 1u);
    EXPECT_FALSE(capture.Contains("skillIndex")) << "no error line for an empty queue";
}

TEST_F(VolleyTest, ADeadOwnerEndsTheVolley) {
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 3;
    // Set before the shot, so the volley is created as usual and the owner's death is noticed when
    // the muzzle is about to fire.
    owner->SetIsDead(true);
    Shoot(Indexes(1, 3));
    Frames(6);
    owner->SetIsDead(false);
    EXPECT_TRUE(children.empty());
}

TEST_F(VolleyTest, AFixedDirectionShotKeepsItsForwardWhateverItsTarget) {
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 1;
    record->shootDirection = 1;
    // Aiming at this target would give a heading with x = 50 / sqrt(50 * 50 + 100 * 100), about
    // 0.45, so an x of 0 shows that the target was ignored.
    Core* ship = Ship("target", TagUtility::Rivalry, 2, {50, 0, 100});
    Shoot(Indexes(1, 1), ship);
    Frames(1);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_NEAR(children[0].forward.x, 0.0f, 1e-5f);
}

TEST_F(VolleyTest, StrafeSweepsTheVolley) {
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 5;
    record->strafeRange = 10;
    record->strafeInterval = 10.0f;
    struct Case {
        std::int32_t type;
        std::vector<float> yaw;  // about the vertical
        std::vector<float> roll; // the forward stays put under a roll about z: checked as none
    };
    // Both sweeps start at minus the range and go up by the interval. Type 1 jumps back to the
    // start once past the range: after 10 comes 20, which is over, so -10. Type 3 turns round
    // instead, and does so after one step beyond the range, hence 20 and then 10. Type 0 does not
    // sweep.
    const Case cases[] = {
        {1, {-10, 0, 10, -10, 0}, {}},
        {3, {-10, 0, 10, 20, 10}, {}},
        {0, {0, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        record->strafeType = c.type;
        children.clear();
        Shoot(Indexes(1, 5));
        Frames(6);
        ASSERT_EQ(children.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(engine::Vector3::SignedAngle({0, 0, 1}, children[i].forward, {0, 1, 0}), c.yaw[i], 0.01f)
                << i;
        }
    }
    // Rolls turn about the world z axis: an upward-aimed volley tilts sideways.
    muzzle->SetForward({0, 1, 0});
    record->strafeType = 4;
    children.clear();
    Shoot(Indexes(1, 3));
    Frames(4);
    ASSERT_EQ(children.size(), 3u);
    const float rolls[] = {-10, 10, 0}; // from -range down by the interval, wrapping to +range
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(engine::Vector3::SignedAngle({0, 1, 0}, children[i].forward, {0, 0, 1}), rolls[i], 0.01f) << i;
    }
    // Kinds 2 and 5 turn each shot at random within the range: yaw, then roll.
    for (std::int32_t kind : {2, 5}) {
        SCOPED_TRACE(kind);
        // The heading must be at right angles to the axis of the turn, or the turn could not be
        // seen in it: ahead for the yaw of kind 2, upwards for the roll of kind 5.
        muzzle->SetForward(kind == 2 ? engine::Vector3{0, 0, 1} : engine::Vector3{0, 1, 0});
        record->strafeType = kind;
        children.clear();
        Shoot(Indexes(1, 5));
        Frames(6);
        ASSERT_EQ(children.size(), 5u);
        int turned = 0;
        for (const Child& c : children) {
            const float a = kind == 2 ? engine::Vector3::SignedAngle({0, 0, 1}, c.forward, {0, 1, 0})
                                      : engine::Vector3::SignedAngle({0, 1, 0}, c.forward, {0, 0, 1});
            EXPECT_LE(std::fabs(a), 10.01f);
            turned += std::fabs(a) > 0.5f;
        }
        EXPECT_GT(turned, 0) << "some shots turned";
    }
    muzzle->SetForward({0, 1, 0});
    // Kind 6 rolls by minus its angle, turning back past the range.
    record->strafeType = 6;
    children.clear();
    Shoot(Indexes(1, 3));
    Frames(4);
    ASSERT_EQ(children.size(), 3u);
    // The angle itself runs -10, -20, -10: it starts at minus the range, goes one interval beyond
    // it and turns back. The roll is its negative.
    const float back[] = {10, 20, 10};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(engine::Vector3::SignedAngle({0, 1, 0}, children[i].forward, {0, 0, 1}), back[i], 0.01f) << i;
    }
}

TEST_F(VolleyTest, TheSameSeedsAndStepsGiveTheSameVolley) {
    record->virtualMuzzleNum = 3;
    record->virtualMuzzleOffsetX = 2;
    record->perShootNumber = 4;
    record->strafeType = 2;
    record->strafeRange = 20;
    record->perMultiRandomRangeX = 10;
    record->perMultiRandomRangeY = 6;
    record->randomGenerationTime = 0.1f;
    // Each run from a fresh engine: pooled objects update in their creation order, so a warm
    // pool would deal the draws to the muzzles in another order.
    auto run = [&] {
        // This clears the scene, so the owner, the muzzle and the real clock from SetUp have to be
        // made again before a volley can be fired.
        engine::Engine::Reset();
        SkillFactory::Reset();
        owner = Ship("owner", TagUtility::Client);
        muzzle = engine::GameObject::Create("muzzle")->transform();
        engine::Time::SetRealClock([this] { return realClock; });
        children.clear();
        // Seeded right before the shot, so that random draws made while the scene is set up cannot
        // shift the sequence.
        engine::Random::InitState(11);
        Shoot(Indexes(1, 12));
        Frames(40, 0.02f);
        std::vector<std::pair<std::int32_t, engine::Vector3>> out;
        for (const Child& c : children) {
            out.emplace_back(c.index, c.forward);
        }
        return out;
    };
    const auto first = run();
    // Three muzzles with four shots each. Checking the count first keeps two empty runs from
    // passing as equal.
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(run(), first);
}

TEST_F(VolleyTest, HaloWeaponEmitsOneChildKeepingTheRest) {
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 2;
    record->haloRange = 5.0f;
    std::vector<std::int32_t> rest;
    // While this hook is in place it is called instead of the fixture's own; if both ran, the one
    // release would be listed twice.
    hook::Scoped<&CannonSkill::Release> halo([&](CannonSkill* s) {
        children.push_back({s->Index(), s->gameObject()->name(), {}, 0, s, {}});
        // The child takes index 1 for itself and carries the other three in its own queue, so one
        // release uses up the whole volley and the later frames add nothing.
        rest.assign(s->skillIndexs->begin(), s->skillIndexs->end());
    });
    Shoot(Indexes(1, 4));
    Frames(4);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].index, 1);
    EXPECT_EQ(children[0].name, "gun0_0");
    EXPECT_EQ(rest, (std::vector<std::int32_t>{2, 3, 4}));
}

} // namespace
} // namespace vor::test
