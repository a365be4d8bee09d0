// The shield bubble: time on unscaled frames × battle speed, sizing by its owner, meeting
// hostile skills once per entry, standing at a target point, buffs once.

#include "battle/units/skills/ShieldSkill.h"

#include <gtest/gtest.h>

#include <memory>
#include "platform/engine/animation/Animation.h"
#include "battle/units/skills/SkillEffectParts.h"
#include "battle/units/skills/SkillCollider.h"

#include "battle/rules/FightTime.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Bodies ("Bubble") are trigger spheres.
class BubbleLoader : public PlainLoader {
public:
    // The scale of 3 and the hostile tag are wrong on purpose. The shield has to replace both, and
    // a body that arrived with the right values could not show that it does.
    engine::GameObject* LoadObject(std::string_view name) override {
        engine::GameObject* go = PlainLoader::LoadObject(name);
        if (go != nullptr && name == "Bubble") {
            go->SetLayer(BattleLayers::skill);
            go->AddComponent<engine::SphereCollider>()->isTrigger = true;
            auto* animator = go->AddComponent<engine::Animator>();
            engine::AnimatorStateInfo state;
            state.length = 0.75f; // its Death state's length
            animator->SetCurrentState(0, state, {});
            go->transform()->SetLocalScale({3, 3, 3}); // as a body used before may come back
            go->SetTag(TagUtility::Rivalry);
        }
        return go;
    }
    // The played state is read before the base class unloads the body, which may destroy it. The
    // search includes inactive children, so a body that is already hidden still reports its
    // animation.
    void UnloadObject(std::string_view name, engine::GameObject* obj, float duration) override {
        if (obj != nullptr) {
            if (const engine::Animator* a = obj->GetComponentInChildren<engine::Animator>(true)) {
                played = a->playedState();
            }
        }
        PlainLoader::UnloadObject(name, obj, duration);
    }
    std::string played;
};

// A ship unit whose size can be set.
class SizedShip : public Core {
public:
    // Writes the inherited radius directly, so a test can choose a size without a ship model.
    void SetMaxRadius(float r) { m_maxRadius = r; }
};

class ShieldTest : public SkillTest {
protected:
    // There is no battle manager here, so the shield runs on its own. The owner is put together by
    // hand because the size tests need a SizedShip. Its radius of 10 and the record's factor of 2
    // give the shield a scale of 20.
    void SetUp() override {
        SkillTest::SetUp();
        SkillResourcer::SetLoader(&bubbles);
        SkillFactory::Init(nullptr);
        engine::GameObject* go = engine::GameObject::Create("owner");
        go->SetTag(TagUtility::Client);
        auto data = std::make_shared<SpaceshipData>();
        data->subType = 2;
        ships.push_back(data);
        owner = go->AddComponent<SizedShip>();
        owner->Build(nullptr, data, "", {1000, 1000, 1000});
        owner->SetMaxRadius(10.0f);
        record = Record(SkillType::Shield).get();
        record->bulletEffect = "Bubble";
        record->lifeTime = 5.0f;
        record->scalingFactor = 2.0f;
    }
    // The target point is set in either case, but it counts only if flagged as valid. With atPoint
    // false the shield must ignore {50, 0, 0} and stay with its owner.
    ShieldSkill* Raise(bool atPoint = false) {
        auto& def = SkillFactory::CreateDef(SkillType::Shield)
                        .SetSkill(record)
                        .SetName("shield")
                        .SetTag(TagUtility::Client)
                        .SetOwner(owner->gameObject())
                        .SetTargetPoint({50, 0, 0})
                        .SetValideTargetPoint(atPoint)
                        .SetBufferProps();
        return def.Create<ShieldSkill>();
    }
    BubbleLoader bubbles;
    SizedShip* owner = nullptr;
    SkillData* record = nullptr;
};

// The scale is the owner's radius times the record's factor: 10 × 2 = 20. A factor of zero really
// gives a scale of zero; it does not mean that the size is left alone.
TEST_F(ShieldTest, SizesByItsOwnerAndBuffsItOnce) {
    struct Case {
        float factor;
        float scale;
        float bodyZ;
    };
    const Case cases[] = {{2.0f, 20.0f, 1.125f}, {0.0f, 0.0f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        SkillFactory::Reset();
        record->scalingFactor = c.factor;
        int buffs = 0;
        hook::Scoped<&Core::ApplyEffect> apply([&](Core*, AbstractSkill*) { ++buffs; });
        ShieldSkill* shield = Raise();
        ASSERT_NE(shield->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(shield->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic);
        // One frame finishes the loading. The scale, the body and the buff are checked after it
        // because they belong to a ready shield.
        engine::Engine::Step(0.1f);
        ASSERT_TRUE(shield->IsReady());
        EXPECT_FLOAT_EQ(shield->transform()->localScale().x, c.scale);
        engine::GameObject* body = shield->gameObject()->transform()->GetChild(0)->gameObject();
        EXPECT_FLOAT_EQ(body->transform()->localPosition().z, c.bodyZ);
        // Five more frames run so that a buff applied per frame would show as a count above one.
        for (int i = 0; i < 5; ++i) {
            engine::Engine::Step(0.1f);
        }
        EXPECT_EQ(buffs, 1) << "once, when loading ends";
    }
}

// With the time scale at 0, scaled time stands still, so the shield can only end if it counts
// unscaled frames. Each adds 0.1 × 2 = 0.2 s, and the loading frame adds nothing. After 25 frames
// the life is exactly 5 s, which is not yet over; the 26th exceeds it.
TEST_F(ShieldTest, TimeRunsOnUnscaledFramesTimesBattleSpeedAlsoWhilePaused) {
    FightTime::timeMultiple = 2.0f;
    engine::Time::SetTimeScale(0.0f);
    int ends = 0;
    hook::Scoped<&DefenseSkill::DestroyTrigger> end([&](DefenseSkill*) { ++ends; });
    Raise();
    engine::Engine::Step(0.1f); // loading
    for (int i = 0; i < 25; ++i) {
        engine::Engine::Step(0.1f); // 0.2 s a frame: 5 s after 25 frames
    }
    EXPECT_EQ(ends, 0);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(ends, 1);
}

TEST_F(ShieldTest, ItsBodyIsContinuousAndAnswersToItAndPlaysItsLife) {
    ShieldSkill* shield = Raise();
    engine::Rigidbody* body = shield->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::Continuous);
    engine::Engine::Step(0.1f);
    engine::SphereCollider* bubble = shield->gameObject()->GetComponentInChildren<engine::SphereCollider>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(SkillCollider::Get(bubble->gameObject())->trigger(), shield);
    EXPECT_EQ(bubble->transform()->localScale(), engine::Vector3::one()) << "a unit scale under the shield";
    EXPECT_EQ(bubble->gameObject()->tag(), TagUtility::Client) << "the shield's side";
    for (int i = 0; i < 25; ++i) {
        engine::Engine::Step(0.1f);
    }
    engine::Animator* animator = bubble->gameObject()->GetComponent<engine::Animator>();
    // 25 frames of 0.1 s are 2.5 s, half of the 5 s life. One frame is worth 0.02 of the fraction,
    // so the tolerance of 0.03 forgives a single frame more or less.
    EXPECT_NEAR(animator->GetFloat(SkillEffectParts::DurationHash()), 0.5f, 0.03f) << "2.5 s of its 5";
    bubbles.unloaded.clear();
    // The damage marks the shield dead, and the next frame carries out the end. The unload list is
    // cleared first so that it holds just what this end gives back, with the 0.75 s of the Death
    // state as its delay.
    shield->ApplyDamage(1000);
    engine::Engine::Step(0.1f);
    ASSERT_TRUE(shield->InPool());
    EXPECT_EQ(bubbles.unloaded, std::vector<std::string>{"Bubble@0.750000"}) << "given back after its Death state";
    EXPECT_EQ(bubbles.played, "Death");
}

// At the point the offset is added, 50 + 1 = 51, and the owner's place is ignored. On the owner
// the offset is left out. The owner moves after the shield is raised, so the shield must read its
// place and facing when the frame runs.
TEST_F(ShieldTest, ItStandsAtItsPointPlusItsOffsetOrOnItsOwnerFacingItsWay) {
    for (bool atPoint : {true, false}) {
        SCOPED_TRACE(atPoint);
        SkillFactory::Reset();
        SkillFactory::Init(nullptr);
        ShieldSkill* shield = Raise(atPoint);
        shield->SetCorrect({1, 0, 0});
        owner->transform()->SetPosition({3, 0, 4});
        owner->transform()->SetForward({1, 0, 0});
        engine::Engine::Step(0.1f);
        // The outer parentheses are needed: the macro would otherwise split its argument at the
        // commas inside the braces.
        EXPECT_EQ(shield->transform()->position(), (atPoint ? engine::Vector3{51, 0, 0} : engine::Vector3{3, 0, 4}));
        if (!atPoint) {
            EXPECT_NEAR(shield->transform()->forward().x, 1.0f, 1e-5f);
        }
        // Both rounds use the same owner, so its place and facing are put back for the next one.
        owner->transform()->SetPosition({0, 0, 0});
        owner->transform()->SetForward({0, 0, 1});
    }
}

// A shot that writes down the collider the shield hands it.
class ColliderShot : public ProbeSkill {
public:
    static constexpr std::string_view ClassName = "ColliderShot";
    // The base class still records who made contact; this adds which collider was passed along.
    void ByTrigger(AbstractSkill* other, engine::Collider* c) override {
        ProbeSkill::ByTrigger(other, c);
        handed.push_back(c);
    }
    std::vector<engine::Collider*> handed;
};

TEST_F(ShieldTest, TheLastColliderFoundIsItsMainOne) {
    ShieldSkill* shield = Raise();
    // The box sits on the shield's own object and the bubble on a child, which the search reaches
    // later. Adding the box before the first frame matters, because the colliders are gathered
    // during loading.
    engine::Collider* own = shield->gameObject()->AddComponent<engine::BoxCollider>(); // found first
    engine::Engine::Step(0.1f);
    engine::Collider* bubble = shield->gameObject()->GetComponentInChildren<engine::SphereCollider>();
    ASSERT_NE(bubble, nullptr);
    auto shotRecord = Record(SkillType::Bullet);
    shotRecord->lifeTime = 100.0f;
    auto* shot = SkillFactory::CreateDef<ColliderShot>().SetSkill(shotRecord.get()).SetTag(TagUtility::Rivalry).Create<ColliderShot>();
    // The collider is on a child of the shot, so the shield has to find the skill by way of the
    // parent. EnterTrigger is called directly and no physics step is involved.
    engine::GameObject* fin = engine::GameObject::Create("fin", shot->transform());
    fin->SetLayer(BattleLayers::skill);
    shield->EnterTrigger(fin->AddComponent<engine::SphereCollider>());
    ASSERT_EQ(shot->handed.size(), 1u);
    EXPECT_EQ(shot->handed[0], bubble);
    EXPECT_NE(shot->handed[0], own);
}

// Each refusal changes one condition: first the switch, then the layer. The last call, with both
// right, hits the same collider, which shows that nothing else was in the way before.
TEST_F(ShieldTest, WithTheUnitSwitchOffItMeetsNothing) {
    ShieldSkill* shield = Raise();
    engine::Engine::Step(0.1f);
    auto shotRecord = Record(SkillType::Bullet);
    shotRecord->lifeTime = 100.0f;
    ProbeSkill* hostile = Probe(shotRecord.get(), TagUtility::Rivalry);
    // A probe may be a reused pool object, so contacts from an earlier life are dropped before
    // counting.
    hostile->byTrigger.clear();
    engine::GameObject* fin = engine::GameObject::Create("fin", hostile->transform());
    fin->SetLayer(BattleLayers::skill);
    engine::Collider* c = fin->AddComponent<engine::SphereCollider>();
    shield->useUnitValid = false;
    shield->EnterTrigger(c);
    shield->useUnitValid = true;
    EXPECT_TRUE(hostile->byTrigger.empty());
    fin->SetLayer(BattleLayers::device);
    shield->EnterTrigger(c);
    EXPECT_TRUE(hostile->byTrigger.empty()) << "only the skill layer meets it";
    fin->SetLayer(BattleLayers::skill);
    shield->EnterTrigger(c);
    EXPECT_EQ(hostile->byTrigger.size(), 1u);
}

TEST_F(ShieldTest, MeetsHostileSkillsOncePerEntryAndStandsAtItsPoint) {
    ShieldSkill* shield = Raise(true);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(shield->transform()->position(), (engine::Vector3{50, 0, 0}));
    // The body sits ahead of the shield's centre, by its local z in the shield's scale.
    const engine::Vector3 bubbleAt = shield->gameObject()->GetComponentInChildren<engine::SphereCollider>()->worldCenter();
    auto shotRecord = Record(SkillType::Bullet);
    shotRecord->lifeTime = 100.0f;
    // Friend and foe get the same record, layer and place, and differ in their tag alone. The
    // place is the bubble's centre, ahead of the shield by 1.125 × 20 = 22.5, so a shot put at the
    // shield's own position would not be a sure contact.
    auto shot = [&](std::string_view tag) {
        ProbeSkill* p = Probe(shotRecord.get(), tag);
        p->gameObject()->SetLayer(BattleLayers::skill);
        p->transform()->SetPosition(bubbleAt);
        p->gameObject()->AddComponent<engine::SphereCollider>()->isTrigger = true;
        return p;
    };
    ProbeSkill* friendly = shot(TagUtility::Client);
    ProbeSkill* hostile = shot(TagUtility::Rivalry);
    // Three frames of lasting overlap must still give one hand-over, since it belongs to the entry
    // and not to the stay.
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_TRUE(friendly->byTrigger.empty());
    ASSERT_EQ(hostile->byTrigger.size(), 1u) << "one entry, one hand-over";
    EXPECT_EQ(hostile->byTrigger[0], shield);
    hostile->transform()->SetPosition({500, 0, 0});
    // The step in between lets the physics see that the contact ended. Moving away and back within
    // one frame would be no new entry.
    engine::Engine::Step(0.02f);
    hostile->transform()->SetPosition(bubbleAt);
    engine::Engine::Step(0.02f);
    EXPECT_EQ(hostile->byTrigger.size(), 2u) << "a new entry";
}

} // namespace
} // namespace vor::test
