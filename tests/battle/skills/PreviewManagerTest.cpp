// The skill preview: effect queueing and progress, enemies capped by their records, the
// stagings' targets and points, enemies' own skills, hit-point bars, and showing or hiding.

#include "battle/skills/PreviewManager.h"

#include <gtest/gtest.h>

#include "battle/skills/VirtualSkill.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/hook/Hook.h"
#include "tests/battle/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Ship models are plain objects; effects named "Loaded" exist already.
class ModelLoader : public FightResourceFactory::Loader {
public:
    engine::GameObject* Load(const std::string& path, eResourceType) override {
        loads.push_back(path);
        return engine::GameObject::Create(path);
    }
    void UnLoad(const std::string&, engine::GameObject* go, eResourceType, float) override {
        engine::Object::DestroyImmediate(go);
    }
    // Answers by substring alone, so a name containing "Loaded" counts as present and the queue
    // test can expect it to be left out.
    bool Exists(const std::string& path, eResourceType) override { return path.find("Loaded") != std::string::npos; }
    std::vector<std::string> loads;
};

struct Release {
    bool hasTarget;
    engine::Vector3 point;
    bool usePoint;
    std::string tag;
};

class PreviewTest : public SkillTest {
protected:
    // The base fixture is set up first and torn down last. No enemies or enemy skills are given
    // here; a test fills those in on show before it calls PreLoad.
    void SetUp() override {
        SkillTest::SetUp();
        FightResourceFactory::SetLoader(&models);
        preview = engine::GameObject::Create("Preview")->AddComponent<PreviewManager>();
        show = preview->GetShowInfo();
        show->player->model = "PlayerShip";
        show->playerSkill = std::make_shared<SkillData>();
        show->playerSkill->SetType(SkillType::Bullet);
    }
    void TearDown() override {
        // The factory was handed the address of a fixture member, so it has to let go of it before
        // the fixture is destroyed.
        FightResourceFactory::SetLoader(nullptr);
        SkillTest::TearDown();
    }
    std::shared_ptr<SpaceshipData> EnemyRecord(const char* model) {
        auto d = std::make_shared<SpaceshipData>();
        d->model = model;
        d->maxHp = 50;
        return d;
    }
    ModelLoader models;
    PreviewManager* preview = nullptr;
    DeviceShowOff* show = nullptr;
    std::vector<Release> releases;
    // Copies the values at the moment of release, so the checks do not depend on the skill
    // outliving it. Members are destroyed in reverse order, so the hook goes before the vector its
    // callback writes to.
    hook::Scoped<&VirtualSkill::Release> released{[this](VirtualSkill* v) {
        releases.push_back({v->Target() != nullptr, v->TargetPoint, v->ValideTargetPoint, v->gameObject()->tag()});
    }};
};

TEST_F(PreviewTest, EffectsAreQueuedOncePerNameWithCappedCounts) {
    SkillData& s = *show->playerSkill;
    s.bulletEffect = s.hitEffect = s.muzzleEffect = "Three";
    s.destroyEffect = s.trailEffect = s.haloEffect = s.airEffect = "Five";
    auto enemySkill = std::make_shared<SkillData>();
    enemySkill->templateId = 1;
    // "Five" is now named six times, four by the player's skill and two by the enemy's, yet its
    // queued count stops at 4. "Three" is named three times and keeps 3. Entries stand in the
    // order of first use.
    enemySkill->bulletEffect = enemySkill->hitEffect = "Five";
    enemySkill->muzzleEffect = "Loaded";
    show->enemies[0] = EnemyRecord("Enemy");
    show->enemySkills[0] = enemySkill;
    show->enemyValideCount = 1;
    show->enemySkillCount = 1;
    preview->PreLoad();
    ASSERT_EQ(preview->LoaderQueue().size(), 2u);
    EXPECT_EQ(preview->LoaderQueue()[0].name, "Three");
    EXPECT_EQ(preview->LoaderQueue()[0].count, 3);
    EXPECT_EQ(preview->LoaderQueue()[1].name, "Five");
    EXPECT_EQ(preview->LoaderQueue()[1].count, 4);
    // Loading advances as the engine steps; 30 steps of 0.05 give it 1.5 seconds to empty the
    // queue.
    for (int i = 0; i < 30; ++i) {
        engine::Engine::Step(0.05f);
    }
    EXPECT_FLOAT_EQ(preview->Process(), 1.0f);
    EXPECT_TRUE(preview->LoaderQueue().empty());
}

TEST_F(PreviewTest, NothingQueuedLeavesProgressAtZero) {
    // No skill here names an effect. An empty queue is not reported as finished: progress stays at
    // 0, not 1, however long the engine runs.
    preview->PreLoad();
    for (int i = 0; i < 20; ++i) {
        engine::Engine::Step(0.05f);
    }
    EXPECT_FLOAT_EQ(preview->Process(), 0.0f);
}

TEST_F(PreviewTest, EnemiesAreCappedByTheirRecords) {
    show->enemies = {EnemyRecord("E1"), EnemyRecord("E2"), EnemyRecord("E3")};
    // The count asks for five ships but only three records exist, so the records set the limit.
    show->enemyValideCount = 5;
    preview->PreLoad();
    EXPECT_EQ(preview->Enemies().size(), 3u);
    EXPECT_EQ(show->enemies[2]->curHp(), 50) << "hit points filled";
}

TEST_F(PreviewTest, StagingsChooseTargetAndPoint) {
    preview->PreLoad();
    ASSERT_NE(preview->Player(), nullptr);
    const engine::Vector3 own = preview->Player()->transform()->position();
    struct Case {
        std::int32_t subType;
        bool released;
        engine::Vector3 point;
        bool usePoint;
    };
    // The scene has no enemies, so these rows show what each staging does without one. Sub-type 4
    // releases nothing, 9 and 15 release at a point, and 14 and 3 release without using one.
    const Case cases[] = {{4, false, {}, false},
                          {9, true, {100, 0, 0}, true}, // no enemy: a fixed point
                          {15, true, own, true},
                          {14, true, {}, false},
                          {3, true, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        releases.clear();
        preview->PlaySelf(c.subType);
        ASSERT_EQ(releases.size(), c.released ? 1u : 0u);
        if (c.released) {
            EXPECT_EQ(releases[0].point, c.point);
            EXPECT_EQ(releases[0].usePoint, c.usePoint);
            EXPECT_EQ(releases[0].tag, "Client");
        }
    }
    // Checked after the loop: the mass is still 8000 once sub-type 3 has run after 14.
    EXPECT_EQ(preview->Player()->Data()->mass, 8000) << "staging 14";
}

TEST_F(PreviewTest, EnemiesReleaseTheirOwnSkillsSkippingTemplateZero) {
    show->enemies = {EnemyRecord("E1"), EnemyRecord("E2"), nullptr};
    show->enemyValideCount = 2;
    show->enemySkillCount = 2;
    for (int i = 0; i < 2; ++i) {
        show->enemySkills[static_cast<std::size_t>(i)] = std::make_shared<SkillData>();
        show->enemySkills[static_cast<std::size_t>(i)]->SetType(SkillType::Bullet);
    }
    // Only the second skill gets a template number. The first keeps its initial one and is passed
    // over, so two enemies give a single release.
    show->enemySkills[1]->templateId = 7;
    preview->PreLoad();
    releases.clear();
    preview->PlayOther();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].tag, "Rivalry");
    EXPECT_TRUE(releases[0].hasTarget) << "at the player's ship";
}

TEST_F(PreviewTest, HitPointBarsRefreshEveryFifthFrame) {
    // The bar has to be assigned before PreLoad, which makes the entries in Huds. With no enemies
    // there is just the player's.
    preview->playerHp = engine::GameObject::Create("Bar");
    preview->PreLoad();
    ASSERT_EQ(preview->Huds().size(), 1u);
    EXPECT_EQ(preview->Huds()[0]->updates, 1) << "once when made";
    // Ten frames add two refreshes to the one made at creation: 1 + 2 = 3.
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_EQ(preview->Huds()[0]->updates, 3) << "then on frames 5 and 10";
    preview->Dispose();
    EXPECT_TRUE(preview->Huds().empty());
}

TEST_F(PreviewTest, ShowingAndHidingToggleTheListener) {
    // The listener is created after the preview component, so the preview has to find it later,
    // when it is shown or hidden.
    engine::GameObject* go = engine::GameObject::Create("AudioListener");
    auto* listener = go->AddComponent<engine::AudioListener>();
    preview->gameObject()->SetActive(false);
    EXPECT_TRUE(listener->enabled());
    preview->gameObject()->SetActive(true);
    EXPECT_FALSE(listener->enabled());
    preview->gameObject()->SetActive(false);
    EXPECT_TRUE(listener->enabled());
}

} // namespace
} // namespace vor::test
