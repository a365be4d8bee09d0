// The effect resources: the hit-effect throttle per name and spot, the quality levels that
// turn it off, the duration cache's trim and the short names that load nothing.

#include <gtest/gtest.h>

#include <memory>

#include "battle/rules/FightResourceFactory.h"
#include "battle/units/skills/SkillResourcer.h"
#include "battle/units/skills/SkillSounder.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/DataAssets.h"
#include "platform/engine/rendering/Renderer.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Exercises the static state behind SkillResourcer, namely the hit-effect throttle and the
// duration cache, along with the plain SkillLoader and a sounder's audio reset. That state
// outlives a single case, so the fixture calls Reset after the base SetUp to begin with no spot
// listed. A showing takes two calls, which Show joins: CanHitEffect gives the answer and fills two
// pointers, and SetHitEffectNextTime takes them to record the showing. Cases move the engine clock
// with Engine::Step to let durations pass, and some take the fixture's loader out to reach the
// real one.
class ResourcerTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillResourcer::Reset();
    }
    // One showing as the attack branch asks for it: true when shown.
    static bool Show(std::string_view name, engine::Vector3 at, float duration) {
        SkillResourcer::HitEffectData* head = nullptr;
        SkillResourcer::HitEffectData* current = nullptr;
        if (!SkillResourcer::CanHitEffect(name, at, head, current)) {
            return false;
        }
        // A refused showing has returned by now, so asking again at a full spot records nothing
        // and does not push its time further out.
        SkillResourcer::SetHitEffectNextTime(name, at, duration, head, current);
        return true;
    }
};

// A spot stays where its first showing was: (0, 0, 11) lies only 2 from the second showing at (0,
// 0, 9), but 11 from the origin, and so gets an entry of its own.
TEST_F(ResourcerTest, OneSpotShowsTwiceUntilTheFirstShowingHasPlayed) {
    EXPECT_TRUE(Show("Hit", {}, 1.0f));
    EXPECT_TRUE(Show("Hit", {0, 0, 9}, 1.0f));  // within 10 units: the same spot
    EXPECT_FALSE(Show("Hit", {1, 0, 0}, 1.0f)); // a third at the spot
    EXPECT_TRUE(Show("Hit", {0, 0, 11}, 1.0f)); // far enough: its own entry
    EXPECT_TRUE(Show("Other", {}, 1.0f));       // names never throttle each other
    // Five steps of 0.25 come to 1.25, past the 1.0 the showings were given.
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.25f);
    }
    EXPECT_TRUE(Show("Hit", {}, 1.0f)); // the first showing's time has passed
}

// Each round shows one name three times at one spot. At quality 4 the third is shown and the free
// count stays as it was; at 3 and at -1 the third is refused and an entry has been taken.
TEST_F(ResourcerTest, QualityAboveThreeTurnsTheThrottleOff) {
    for (auto [quality, third] : {std::pair{4, true}, {-1, false}, {3, false}}) {
        // Gives back the entry the round before took, so that the free count below is read from a
        // full pool.
        SkillResourcer::Reset();
        BattleHost::Instance().modelRanderer = quality;
        const std::size_t free = SkillResourcer::FreeHitEntries();
        Show("Hit", {}, 1.0f);
        Show("Hit", {}, 1.0f);
        EXPECT_EQ(Show("Hit", {}, 1.0f), third) << quality;
        EXPECT_EQ(SkillResourcer::FreeHitEntries() == free, quality > 3); // no entry recorded
    }
}

TEST_F(ResourcerTest, ResetEmptiesADurationCacheOnlyPastFiftyNames) {
    // Round one fills the cache to 50 and Reset keeps it. Round two starts from those 50, adds one
    // name to reach 51, and Reset drops them all.
    for (auto [names, kept] : {std::pair{50u, 50u}, {51u, 0u}}) {
        SkillResourcer::Reset();
        SkillResourcer::Reset(); // a previous round may hold up to 50
        // The fixture's loader answers with a fixed duration and caches nothing, so it is taken
        // out while the cache is being filled.
        SkillResourcer::SetLoader(nullptr);
        std::size_t before = SkillResourcer::CachedDurations();
        for (unsigned i = 0; before + i < names; ++i) {
            // Numbering goes on from the cached count: with 50 held, the next name is fx50. A name
            // already in the cache would not raise the count, and the loop would end short of its
            // target.
            engine::GameObject* go = engine::GameObject::Create("fx" + std::to_string(before + i));
            SkillResourcer::GetObjectDuration(go);
        }
        ASSERT_EQ(SkillResourcer::CachedDurations(), names);
        SkillResourcer::Reset();
        EXPECT_EQ(SkillResourcer::CachedDurations(), kept) << names;
        SkillResourcer::SetLoader(&loader);
    }
}

TEST_F(ResourcerTest, TheFirstObjectOfANameFixesItsDuration) {
    SkillResourcer::Reset(); // keeps up to fifty names: a name no other case loads starts uncached
    engine::GameObject* a = engine::GameObject::Create("FirstOfItsName");
    a->AddComponent<engine::ParticleSystem>()->main().duration = 2.0f;
    // With the fixture's loader in place the answer would be its fixed 1.0, whatever the particles
    // say.
    SkillResourcer::SetLoader(nullptr);
    EXPECT_EQ(SkillResourcer::GetObjectDuration(a), 2.0f);
    engine::GameObject* b = engine::GameObject::Create("FirstOfItsName");
    b->AddComponent<engine::ParticleSystem>()->main().duration = 9.0f;
    // This object's own particles last 9.0, but the lookup goes by name and finds the 2.0 kept for
    // the first one.
    EXPECT_EQ(SkillResourcer::GetObjectDuration(b), 2.0f);
    EXPECT_EQ(SkillResourcer::GetObjectDuration(nullptr), 0.0f);
}

TEST_F(ResourcerTest, ADurationSumsTheTrailTheParticlesAndTheFirstControllersClips) {
    SkillLoader plain;
    engine::GameObject* root = engine::GameObject::Create("Blast");
    engine::GameObject::Create("Trail", root->transform())->AddComponent<engine::TrailRenderer>()->time = 0.5f;
    engine::GameObject::Create("Sparks", root->transform())->AddComponent<engine::ParticleSystem>()->main().duration =
        1.25f;
    // An animator without a controller adds nothing and does not end the search: the controller
    // counted is the first one found, not the one on the first animator.
    engine::GameObject::Create("Bare", root->transform())->AddComponent<engine::Animator>();
    auto clip = [](float length) {
        // Adopt takes over the unique_ptr; the raw pointer it returns is what the controller's
        // clip list holds.
        auto* c = engine::Object::Adopt(std::make_unique<engine::AnimationClip>("clip"));
        c->length = length;
        return c;
    };
    auto* first = engine::Object::Adopt(std::make_unique<engine::RuntimeAnimatorController>("First"));
    first->animationClips = {clip(2.0f), clip(0.75f)};
    engine::GameObject::Create("Animated", root->transform())
        ->AddComponent<engine::Animator>()
        ->SetRuntimeAnimatorController(first);
    auto* later = engine::Object::Adopt(std::make_unique<engine::RuntimeAnimatorController>("Later"));
    later->animationClips = {clip(9.0f)};
    engine::GameObject::Create("Later", root->transform())
        ->AddComponent<engine::Animator>()
        ->SetRuntimeAnimatorController(later);
    // The sum is 4.5. Counting the later controller's clip as well would give 13.5.
    EXPECT_FLOAT_EQ(plain.GetObjectDuration(root), 0.5f + 1.25f + 2.0f + 0.75f);
}

TEST_F(ResourcerTest, ShortNamesLoadNothing) {
    // A loader of the real class, because the fixture's PlainLoader has its own check for short
    // names and would prove nothing about this one.
    SkillLoader plain;
    EXPECT_EQ(plain.LoadObject("ab"), nullptr);
    EXPECT_EQ(plain.LoadObject(""), nullptr);
    plain.UnloadObject("Hit", nullptr, 1.0f); // nothing to give back
}

// Effect resources as the battle's pools hand them out, with what was given back.
class PoolResources : public FightResourceFactory::Loader {
public:
    // The child gives the test something below the root on which to look for the tag and the
    // layer.
    engine::GameObject* Load(const std::string& path, eResourceType scope) override {
        loads.push_back(path + (scope == eResourceType::Global ? "@global" : "@other"));
        engine::GameObject* go = engine::GameObject::Create(path);
        engine::GameObject::Create("spark", go->transform());
        return go;
    }
    // std::to_string writes six decimals, so a duration of 2.5 on the global scope is logged as
    // the path followed by "@global 2.500000".
    void UnLoad(const std::string& path, engine::GameObject*, eResourceType scope, float duration) override {
        unloads.push_back(path + (scope == eResourceType::Global ? "@global " : "@other ") + std::to_string(duration));
    }
    // Says yes to whatever is asked, so a null from LoadObject comes from the name's length and
    // not from a missing resource.
    bool Exists(const std::string&, eResourceType) override { return true; }
    std::vector<std::string> loads;
    std::vector<std::string> unloads;
};

TEST_F(ResourcerTest, TheLoaderPlacesFacesTagsAndGivesBackAfterTheDuration) {
    PoolResources pools;
    FightResourceFactory::SetLoader(&pools);
    SkillLoader plain;
    engine::GameObject* three = plain.LoadObject("Hit");
    ASSERT_NE(three, nullptr); // three characters are a name
    EXPECT_EQ(plain.LoadObject("ab"), nullptr); // two are not, though the pools have everything
    // One load on record for two requests: the refused name did not get as far as the pools.
    ASSERT_EQ(pools.loads.size(), 1u);
    // Only the scope is checked; the path the loader builds from the name is left open.
    EXPECT_NE(pools.loads[0].find("@global"), std::string::npos);

    engine::GameObject* fx = plain.LoadObject("Blast", TagUtility::Rivalry, BattleLayers::skill, {1, 2, 3}, {1, 0, 0});
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(fx->transform()->forward().x, 1.0f, 1e-4f);
    EXPECT_EQ(fx->tag(), TagUtility::Rivalry);
    EXPECT_EQ(fx->layer(), BattleLayers::skill);
    // Child 0 is the "spark" that PoolResources::Load hung under the root.
    engine::GameObject* spark = fx->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(spark->tag(), TagUtility::Rivalry); // children too
    EXPECT_EQ(spark->layer(), BattleLayers::skill);

    plain.UnloadObject("Blast", fx, 2.5f);
    ASSERT_EQ(pools.unloads.size(), 1u);
    EXPECT_NE(pools.unloads[0].find("@global 2.5"), std::string::npos) << pools.unloads[0];
    // Without a name the object is destroyed after the duration, not at once.
    engine::GameObject* loose = engine::GameObject::Create("loose");
    // The Ref reads null once its object is destroyed, which the raw pointer could not tell.
    engine::Ref<engine::GameObject> held(loose);
    plain.UnloadObject("", loose, 1.0f);
    // Still the one entry from "Blast": a nameless object bypasses the pools.
    EXPECT_EQ(pools.unloads.size(), 1u);
    engine::Engine::Step(0.5f);
    EXPECT_NE(held.get(), nullptr);
    // 0.5 and 0.75 make 1.25, past the 1.0 asked for.
    engine::Engine::Step(0.75f);
    EXPECT_EQ(held.get(), nullptr);
    // The factory holds a pointer to a local of this test, so it is cleared before that local
    // goes.
    FightResourceFactory::SetLoader(nullptr);
}

// The clock is not stepped here, so no showing runs out and the refusals come from the count at
// each spot alone.
TEST_F(ResourcerTest, SpotsAreStrictlyTenUnitsRoundAndOlderSpotsStayListed) {
    const std::size_t free = SkillResourcer::FreeHitEntries();
    EXPECT_EQ(free, 20u); // made in advance
    EXPECT_TRUE(Show("Hit", {}, 5.0f));
    EXPECT_TRUE(Show("Hit", {}, 5.0f));
    EXPECT_TRUE(Show("Hit", {10, 0, 0}, 5.0f)); // exactly 10 off: another spot
    EXPECT_TRUE(Show("Hit", {10, 0, 0}, 5.0f));
    EXPECT_FALSE(Show("Hit", {10, 0, 0}, 5.0f));
    EXPECT_FALSE(Show("Hit", {}, 5.0f)); // the older spot is still behind the newer one
    // Four showings have used two entries: one goes to each spot, however often it shows.
    EXPECT_EQ(SkillResourcer::FreeHitEntries(), free - 2);
    SkillResourcer::Reset(); // every entry goes back and every spot is forgotten
    EXPECT_EQ(SkillResourcer::FreeHitEntries(), free);
    EXPECT_TRUE(Show("Hit", {}, 5.0f));
    EXPECT_TRUE(Show("Hit", {}, 5.0f));
    EXPECT_FALSE(Show("Hit", {}, 5.0f));
}

TEST_F(ResourcerTest, AnExpiredSpotGoesBackWithTheOlderOnes) {
    const std::size_t free = SkillResourcer::FreeHitEntries();
    EXPECT_TRUE(Show("Hit", {}, 1.0f));
    EXPECT_TRUE(Show("Hit", {50, 0, 0}, 1.0f));
    engine::Engine::Step(1.5f);
    EXPECT_TRUE(Show("Hit", {50, 0, 0}, 1.0f)); // both expired: the chain is given back whole
    // Two entries were out, both came back and the new showing took one: 20 - 2 + 2 - 1 = 19.
    EXPECT_EQ(SkillResourcer::FreeHitEntries(), free - 1);
    EXPECT_TRUE(Show("Hit", {50, 0, 0}, 1.0f));
    // The showing after the expiry counted as the first of a fresh pair, so the refusal comes at
    // the third and not before.
    EXPECT_FALSE(Show("Hit", {50, 0, 0}, 1.0f));
}

TEST_F(ResourcerTest, TheAttackBranchShowsHitEffectsThroughTheThrottle) {
    ProbeSkill* s = Probe(Record().get());
    for (int i = 0; i < 3; ++i) {
        s->onLoadAtPoint("HitFx", {}, {0, 0, 1});
    }
    // The throttle is asked before the loader: the third call leaves no load behind.
    EXPECT_EQ(loader.loaded, (std::vector<std::string>{"HitFx", "HitFx"}));
    // No frame is stepped here, so the hand-back call comes along with the load and carries the
    // duration as an argument.
    EXPECT_EQ(loader.unloaded.size(), 2u); // each handed back after its duration
}

} // namespace
} // namespace vor::test

namespace vor::test {
namespace {

TEST_F(ResourcerTest, ASounderPutsTheTemplatesAudioSettingsBack) {
    engine::GameObject* fx = engine::GameObject::Create("fx");
    engine::AudioSource* source = fx->AddComponent<engine::AudioSource>();
    source->volume = 0.4f;
    source->pitch = 1.2f;
    source->maxDistance = 300.0f;
    source->minDistance = 2.0f;
    source->priority = 64;
    source->time = 0.0f;
    // The sounder has to take its copy of the settings while it is being added, since the lines
    // below overwrite them on the source. Added before the values above were set, it would hold
    // others.
    SkillSounder* sounder = fx->AddComponent<SkillSounder>();
    source->volume = 0.9f; // an earlier play changed them
    source->pitch = 0.5f;
    // Mute was not set on the template, so the value to come back is the source's default, false.
    source->mute = true;
    source->maxDistance = 10.0f;
    source->minDistance = 9.0f;
    source->priority = 1;
    source->time = 3.0f;
    sounder->Reset();
    EXPECT_EQ(source->volume, 0.4f);
    EXPECT_EQ(source->pitch, 1.2f);
    EXPECT_FALSE(source->mute);
    EXPECT_EQ(source->maxDistance, 300.0f);
    EXPECT_EQ(source->minDistance, 2.0f);
    EXPECT_EQ(source->priority, 64);
    EXPECT_EQ(source->time, 0.0f);
    SkillSounder* silent = engine::GameObject::Create("quiet")->AddComponent<SkillSounder>();
    silent->Reset(); // no source: nothing
    EXPECT_EQ(silent->Source(), nullptr);
}

} // namespace
} // namespace vor::test
