// The battle's resource loader over the resource layer, and the battle's sound limiter.

#include <set>
#include <string>
#include <vector>

#include "battle/core/FightSoundManager.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/units/skills/SkillSounder.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/hook/Hook.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;

// Checks how battle code gets its prefabs and how its sounds are limited. The first cases turn
// names and kinds into paths and follow them to a loader: either a recording one, which shows
// exactly what was asked, or the real resource layer with its pools. The loader is one static
// setting, so a case that installs its own puts null back before that object goes out of scope.
// The later cases give FightSoundManager objects that carry a SkillSounder; TryPlay adds an entry
// for each accepted sound, and a pass on each fifth frame moves, counts down and removes the
// entries.
class FightResourcesTest : public BattleTest {};

TEST_F(FightResourcesTest, PathsByKind) {
    struct Case {
        const char* name;
        FightResourceType type;
        std::string path;
    };
    // None passes the name through unchanged, Fight also puts the name in lower case, and Ship and
    // Effect keep its capitals. An empty name, or a number outside the known kinds on either side,
    // gives an empty path, which the callers take as nothing to load.
    const Case cases[] = {
        {"Any/Path", FightResourceType::None, "Any/Path"},
        {"BattleGrid", FightResourceType::Fight, "prefabs/fight/battlegrid"},
        {"Cruiser_01", FightResourceType::Ship, "prefabs/ships/Cruiser_01"},
        {"Hit_Foe", FightResourceType::Effect, "prefabs/effects/Hit_Foe"},
        {"", FightResourceType::Ship, ""},
        {"Hit", static_cast<FightResourceType>(5), ""},
        {"Hit", static_cast<FightResourceType>(-1), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FightResourceFactory::GetResourcePath(c.name, c.type), c.path) << c.name;
    }
    // Only the end of the path is compared, so the case does not depend on the folder that stands
    // before it.
    const std::string ai = FightResourceFactory::GetResourcePath("Brain", FightResourceType::AI);
    EXPECT_TRUE(ai.ends_with("ai/Brain")) << ai;
}

// Paths by name are kept once worked out, yet a hot-fixed path rule is asked on every call.
TEST_F(FightResourcesTest, KeptPathsGiveWayToAHotFixedRule) {
    // Answers no to each question and notes the path, so the list shows the path the factory
    // worked out for each call.
    struct Recording : FightResourceFactory::Loader {
        bool Exists(const std::string& path, eResourceType) override {
            asked.push_back(path);
            return false;
        }
        std::vector<std::string> asked;
    } loader;
    FightResourceFactory::SetLoader(&loader);
    auto ask = [] {
        FightResourceFactory::IsExistResource("Hit_Foe", FightResourceType::Effect, eResourceType::Global);
    };
    ask();
    ask();
    {
        // The replaced rule lasts until the closing brace. The call after it must give the plain
        // path again, which shows that the patched answer was not kept in place of the real one.
        hook::Scoped<&FightResourceFactory::GetResourcePath> patched(
            [](std::string_view name, FightResourceType) { return "patched/" + std::string(name); });
        ask();
    }
    ask();
    FightResourceFactory::SetLoader(nullptr);
    EXPECT_EQ(loader.asked, (std::vector<std::string>{"prefabs/effects/Hit_Foe", "prefabs/effects/Hit_Foe",
                                                      "patched/Hit_Foe", "prefabs/effects/Hit_Foe"}));
}

TEST_F(FightResourcesTest, AnEmptyPathDoesNothingButPreloadCallsBackAtOnce) {
    // A kind with no path, so a good name still ends in an empty path. The calls below reach that
    // point both ways, by an empty name and by this kind.
    const auto bad = static_cast<FightResourceType>(7);
    int called = 0;
    FightResourceFactory::PreLoadResource(
        "", [&] { ++called; }, FightResourceType::Effect, eResourceType::Global);
    EXPECT_EQ(called, 1) << "before it returns";
    FightResourceFactory::PreLoadResource(
        "Hit", [&] { ++called; }, bad, eResourceType::Global);
    EXPECT_EQ(called, 2);
    // None of these three may touch the counter, which stays at 2. Code that waits for the
    // callback of such a load has to check the name itself, while a preload can be waited for in
    // any case.
    FightResourceFactory::LoadResourceAsync(
        "Hit", [&](GameObject*) { ++called; }, bad, eResourceType::Global);
    FightResourceFactory::LoadResourceAlone("Hit", bad, [&](GameObject*) { ++called; });
    FightResourceFactory::LoadResourceByPath("", [&](GameObject*) { ++called; });
    EXPECT_EQ(called, 2) << "the callback forms stay silent";
    EXPECT_EQ(FightResourceFactory::LoadResource("Hit", bad, eResourceType::Global), nullptr);
    EXPECT_FALSE(FightResourceFactory::IsExistResource("Hit", bad, eResourceType::Global));
}

// Each operation reaches the resource layer in its own scope and timing: a synchronous load
// where an asynchronous one was meant answers in a later frame than its caller expects, and the
// wrong scope loads into a pool that another scene unloads.
TEST_F(FightResourcesTest, EachOperationAsksItsScopeAndTiming) {
    // The overrides note the request and never run the callback they are given, so each line in
    // the list comes from a call made by the case itself.
    struct Recording : FightResourceFactory::Loader {
        GameObject* Load(const std::string& path, eResourceType scope) override {
            asked.push_back("Load " + path + Scope(scope));
            return nullptr;
        }
        void PreLoad(const std::string& path, eResourceType scope, bool isAsync, FightResourceFactory::Done) override {
            asked.push_back("PreLoad " + path + Scope(scope) + (isAsync ? " async" : " now"));
        }
        void LoadAlone(const std::string& path, bool isAsync, FightResourceFactory::OnObject) override {
            asked.push_back("LoadAlone " + path + (isAsync ? " async" : " now"));
        }
        // Not noted in the list. The answer comes from a set the case fills, so the case decides
        // when a pool exists.
        bool Exists(const std::string& path, eResourceType) override { return pools.count(path) != 0; }
        void Cache(const std::string& path, std::int32_t count, eResourceType scope, float idle) override {
            // The idle time is cut to a whole number so that it prints as 30 and not with a row of
            // decimals.
            asked.push_back("Cache " + path + " " + std::to_string(count) + Scope(scope) + " " +
                            std::to_string(static_cast<int>(idle)));
        }
        static std::string Scope(eResourceType scope) { return scope == eResourceType::Local ? " local" : " global"; }
        std::vector<std::string> asked;
        std::set<std::string> pools;
    } loader;
    FightResourceFactory::SetLoader(&loader);
    const auto fx = FightResourceType::Effect;
    const auto local = eResourceType::Local;
    FightResourceFactory::LoadResource("Spark", fx, local);
    // PreLoadResource and LoadResourceAsync both arrive as PreLoad and differ only in the last
    // word, "now" against "async". LoadResourceByPath also arrives there, with its path untouched
    // and in the global scope.
    FightResourceFactory::PreLoadResource(
        "Spark", [] {}, fx, local);
    FightResourceFactory::LoadResourceAsync(
        "Spark", [](GameObject*) {}, fx, local);
    FightResourceFactory::LoadResourceByPath("Prefabs/Fight/Grid", [](GameObject*) {});
    // The two forms differ in timing: with a kind the copy is loaded asynchronously, with a bare
    // path at once.
    FightResourceFactory::LoadResourceAlone("Spark", fx, [](GameObject*) {});
    FightResourceFactory::LoadResourceAlone("Prefabs/Fight/Game Root", [](GameObject*) {});
    // Asked twice with the same values. The first call finds no pool and leaves no line; the
    // second comes after the path has been added and gives the single Cache line.
    FightResourceFactory::CacheResource("Spark", 3, fx, local);
    loader.pools.insert("prefabs/effects/Spark");
    FightResourceFactory::CacheResource("Spark", 3, fx, local);
    // Makes the loader say yes to an empty path, so the answer no can only come from the factory
    // stopping before it asks.
    loader.pools.insert("");
    EXPECT_FALSE(FightResourceFactory::IsExistResource("Spark", static_cast<FightResourceType>(9), local))
        << "a kind without a path is never loaded";
    FightResourceFactory::SetLoader(nullptr);
    EXPECT_EQ(loader.asked, (std::vector<std::string>{
                                "Load prefabs/effects/Spark local", "PreLoad prefabs/effects/Spark local now",
                                "PreLoad prefabs/effects/Spark local async", "PreLoad Prefabs/Fight/Grid global now",
                                "LoadAlone prefabs/effects/Spark async", "LoadAlone Prefabs/Fight/Game Root now",
                                "Cache prefabs/effects/Spark 3 local 30", // only once its pool exists
                            }));
}

TEST_F(FightResourcesTest, PoolsArePreCreatedAndInstancesDespawnedOrDestroyed) {
    engine::TemplateNode node;
    node.name = "Spark";
    const std::string path = "prefabs/effects/Spark";
    // Adding the template only makes it available. It still has to be preloaded before
    // LoadResource, which does not wait, can return an object.
    engine::Resources::AddTemplate(path, engine::Template(node));
    EXPECT_EQ(FightResourceFactory::LoadResource("Spark", FightResourceType::Effect, eResourceType::Global), nullptr)
        << "nothing before the template is loaded";
    EXPECT_FALSE(FightResourceFactory::IsExistResource("Spark", FightResourceType::Effect, eResourceType::Global));
    bool loaded = false;
    FightResourceFactory::PreLoadResource(
        "Spark", [&] { loaded = true; }, FightResourceType::Effect, eResourceType::Global);
    // Loading takes frames, and LoadedCB has to be called along with them for the callback to
    // arrive. The limit of three turns a load that never finishes into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 3 && !loaded; ++i) {
        engine::Engine::Step(0.1f);
        ResourcesManager::Instance().LoadedCB();
    }
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(FightResourceFactory::IsExistResource("Spark", FightResourceType::Effect, eResourceType::Global));

    std::vector<float> idle;
    // Takes the place of the real call, so the idle time is noted but not applied to the pool.
    hook::Scoped<&ResourcesManager::SetPoolLimitTime> limit(
        [&](ResourcesManager*, std::string_view p, float time, eResourceType) {
            EXPECT_EQ(p, path);
            idle.push_back(time);
        });
    // With nothing spawned yet, the three copies are all idle, and the pool's idle limit is set to
    // 30 seconds along the way.
    FightResourceFactory::CacheResource("Spark", 3, FightResourceType::Effect, eResourceType::Global);
    SpawnPool* pool = PoolManager::Instance()->FindPool(path, eResourceType::Global);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->DespawnedCount(), 3);
    EXPECT_EQ(idle, std::vector<float>{30.0f});
    FightResourceFactory::CacheResource("Spark", 1, FightResourceType::Effect, eResourceType::Global);
    EXPECT_EQ(pool->DespawnedCount(), 1) << "exactly the count: idle ones go";

    // One idle copy is left for two loads, so they cannot both be served from the idle list.
    GameObject* kept = FightResourceFactory::LoadResource("Spark", FightResourceType::Effect, eResourceType::Global);
    GameObject* gone = FightResourceFactory::LoadResource("Spark", FightResourceType::Effect, eResourceType::Global);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(kept->activeSelf());
    // These references turn false when the object is destroyed, which the raw pointers cannot
    // show. They have to be taken while both objects still exist.
    engine::Ref<GameObject> keptRef(kept), goneRef(gone);
    // The last argument decides the outcome: true hides the object and keeps it for reuse, false
    // destroys it. The delay is zero for both, and the frame that follows lets the destruction
    // take effect.
    FightResourceFactory::UnLoadResource("Spark", kept, FightResourceType::Effect, eResourceType::Global, 0.0f, true);
    FightResourceFactory::UnLoadResource("Spark", gone, FightResourceType::Effect, eResourceType::Global, 0.0f, false);
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(keptRef) << "despawned for reuse";
    EXPECT_FALSE(keptRef->activeSelf());
    EXPECT_FALSE(goneRef) << "destroyed";
}

// A plain copy is made from a template held in the global scope, which outlives the scene.
TEST_F(FightResourcesTest, APlainCopyComesFromTheGlobalScope) {
    engine::TemplateNode node;
    node.name = "Mark";
    const std::string path = "Prefabs/Fight/Mark";
    engine::Resources::AddTemplate(path, engine::Template(node));
    GameObject* copy = nullptr;
    // The call returns before the copy exists, so the loop below steps frames until the callback
    // has set the pointer, again with a limit of three.
    FightResourceFactory::LoadResourceAlone(path, [&](GameObject* go) { copy = go; });
    for (int i = 0; i < 3 && copy == nullptr; ++i) {
        engine::Engine::Step(0.1f);
        ResourcesManager::Instance().LoadedCB();
    }
    ASSERT_NE(copy, nullptr);
    // Asked in both scopes, because a template held in the local one would produce the same copy
    // and go unnoticed.
    EXPECT_TRUE(ResourcesManager::Instance().IsExistOriginal(path, eResourceType::Global));
    EXPECT_FALSE(ResourcesManager::Instance().IsExistOriginal(path, eResourceType::Local));
}

// A skill object with a sounder of one clip.
GameObject* Sounding(const std::string& clipName, float length, bool loop) {
    GameObject* go = GameObject::Create("skill");
    auto* source = go->AddComponent<engine::AudioSource>();
    // The source is set up before the sounder is added, since the sounder records the source's
    // settings at that moment. The distance of 100 lies well below 2500, so a play that raises it
    // can be seen.
    source->loop = loop;
    source->maxDistance = 100.0f;
    auto* sounder = go->AddComponent<SkillSounder>();
    sounder->source = source;
    // The clip is handed over through Adopt, so the case has nothing to free.
    sounder->audioClips.emplace_back(engine::Object::Adopt(std::make_unique<engine::AudioClip>(clipName, length)));
    return go;
}

// Puts the sound manager on an object of its own, made after the engine has been reset, so frames
// count from the start of each case and the fifth one brings the first pass.
class FightSoundTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        sounds = GameObject::Create("root")->AddComponent<FightSoundManager>();
    }
    // Steps until the next pass has run (frames whose count is a multiple of 5).
    void Pass(float dt = 0.1f) {
        // Steps before it looks at the count, so two calls in a row give two passes even when the
        // first one ended exactly on a multiple of 5.
        do {
            engine::Engine::Step(dt);
        } while (engine::Time::frameCount() % 5 != 0);
    }
    FightSoundManager* sounds = nullptr;
};

TEST_F(FightSoundTest, AtMostFiveCopiesOfAClipAndTheSourceHearsFar) {
    std::vector<GameObject*> objects;
    // The clips are separate objects that share only the name "Boom", so the limit goes by name
    // and not by clip object. The sixth keeps its distance of 100, which shows that a refused
    // sound leaves its source unchanged.
    for (int i = 0; i < 6; ++i) {
        objects.push_back(Sounding("Boom", 3.0f, false));
        sounds->TryPlay(objects.back());
    }
    EXPECT_EQ(sounds->BusyPlayAudios().size(), 5u) << "the sixth copy is dropped";
    auto* source = objects[0]->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->maxDistance, 2500.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(objects[5]->GetComponent<engine::AudioSource>()->maxDistance, 100.0f);
    sounds->TryPlay(Sounding("Zap", 3.0f, false));
    EXPECT_EQ(sounds->BusyPlayAudios().size(), 6u) << "the limit is per clip";
}

// What is dropped before anything plays: no sounder, no clip, no source, an empty clip entry.
TEST_F(FightSoundTest, NothingPlaysWithoutASounderAClipOrASource) {
    GameObject* bare = GameObject::Create("bare");
    // Each broken object starts as a working one and loses a single part, so each refusal has one
    // cause.
    GameObject* noClips = Sounding("Boom", 1.0f, false);
    noClips->GetComponent<SkillSounder>()->audioClips.clear();
    GameObject* noSource = Sounding("Boom", 1.0f, false);
    noSource->GetComponent<SkillSounder>()->source = nullptr;
    GameObject* emptyClip = Sounding("Boom", 1.0f, false);
    emptyClip->GetComponent<SkillSounder>()->audioClips[0] = nullptr;
    for (GameObject* go : {bare, noClips, noSource, emptyClip}) {
        sounds->TryPlay(go);
    }
    sounds->TryPlay(nullptr);
    EXPECT_TRUE(sounds->BusyPlayAudios().empty());
}

// A play draws its clip over the whole list, puts the source's recorded settings back, keeps a
// hearing distance already above 2500, and plays at full volume.
TEST_F(FightSoundTest, APlayDrawsItsClipAndStartsFromTheRecordedSettings) {
    // A fixed seed makes the draws the same on each run, so the case cannot fail now and then by
    // drawing one clip ten times.
    engine::Random::InitState(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 10; ++i) {
        GameObject* go = Sounding("A", 3.0f, false);
        go->GetComponent<SkillSounder>()->audioClips.emplace_back(
            engine::Object::Adopt(std::make_unique<engine::AudioClip>("B", 3.0f)));
        sounds->TryPlay(go);
    }
    // With five copies allowed per clip, some of the ten plays may be refused, so the case looks
    // at which names appear and not at how many entries there are.
    for (const auto& info : sounds->BusyPlayAudios()) {
        drawn.insert(info->name);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B"}));

    GameObject* far = GameObject::Create("far");
    auto* source = far->AddComponent<engine::AudioSource>();
    source->maxDistance = 3000.0f;
    source->pitch = 1.0f;
    source->volume = 0.3f;
    auto* sounder = far->AddComponent<SkillSounder>(); // records the settings above
    sounder->audioClips.emplace_back(engine::Object::Adopt(std::make_unique<engine::AudioClip>("Far", 3.0f)));
    // Changed after the sounder has recorded pitch 1 and no mute, so the play has to undo both.
    // The volume was recorded as 0.3 and still ends at 1, because full volume is set apart from
    // the recorded settings.
    source->pitch = 2.0f;
    source->mute = true;
    sounds->TryPlay(far);
    EXPECT_EQ(source->maxDistance, 3000.0f);
    EXPECT_EQ(source->pitch, 1.0f);
    EXPECT_FALSE(source->mute);
    EXPECT_EQ(source->volume, 1.0f);
}

// A playing source takes its object's place and facing at every pass.
TEST_F(FightSoundTest, APlayingSourceFollowsItsObject) {
    GameObject* go = GameObject::Create("skill");
    // The source and sounder sit on a child, and the parent is what gets passed to TryPlay, so the
    // sounder is looked for below the object as well.
    GameObject* voice = GameObject::Create("voice", go->transform());
    voice->AddComponent<engine::AudioSource>();
    voice->AddComponent<SkillSounder>()->audioClips.emplace_back(
        engine::Object::Adopt(std::make_unique<engine::AudioClip>("Hum", 100.0f)));
    sounds->TryPlay(go);
    ASSERT_EQ(sounds->BusyPlayAudios().size(), 1u);
    // Taken off its parent before the parent moves; otherwise the voice would be carried along by
    // the hierarchy, and the case would pass without the manager doing anything.
    voice->transform()->SetParent(nullptr);
    go->transform()->SetPosition({40, 0, -25});
    go->transform()->SetForward({1, 0, 0});
    Pass();
    EXPECT_EQ(voice->transform()->position(), (engine::Vector3{40, 0, -25}));
    // The facing is stored as a rotation and worked back into a direction, so it is compared
    // within a small tolerance and not for equality.
    EXPECT_NEAR(engine::Vector3::Distance(voice->transform()->forward(), {1, 0, 0}), 0.0f, 1e-5f);
}

TEST_F(FightSoundTest, EntriesEndByTimeOrTargetAndTwoCanEndInOnePass) {
    // One entry for each way to end: time up, still looping, a loop whose target is hidden, and a
    // long clip whose target is hidden. The last two stand next to each other in the list, where
    // removing one while walking forward could skip the other.
    GameObject* shortOne = Sounding("Short", 0.4f, false);
    GameObject* loopKept = Sounding("Hum", 0.1f, true);
    GameObject* loopGone = Sounding("Hum", 0.1f, true);
    GameObject* hidden = Sounding("Long", 100.0f, false);
    for (GameObject* go : {shortOne, loopKept, loopGone, hidden}) {
        sounds->TryPlay(go);
    }
    ASSERT_EQ(sounds->BusyPlayAudios().size(), 4u);
    loopGone->SetActive(false);
    hidden->SetActive(false);
    Pass(0.1f); // 0.5 s counted: the short clip's time is up as well
    ASSERT_EQ(sounds->BusyPlayAudios().size(), 1u) << "three ended in one pass, none skipped";
    EXPECT_EQ(sounds->BusyPlayAudios()[0]->name, "Hum");
    EXPECT_EQ(shortOne->GetComponent<engine::AudioSource>()->clip.get(), nullptr) << "an ending source loses its clip";
    // Four more passes count another 2 seconds, twenty times the loop's length of 0.1, so the
    // entry would be long gone if its time mattered.
    for (int i = 0; i < 4; ++i) {
        Pass();
    }
    EXPECT_EQ(sounds->BusyPlayAudios().size(), 1u) << "a loop ends only with its target";
    // Destroying the target ends the loop just as hiding it does, but the entry stays until the
    // next pass notices.
    engine::Object::Destroy(loopKept);
    Pass();
    EXPECT_TRUE(sounds->BusyPlayAudios().empty());
}

TEST_F(FightSoundTest, APassComesEveryFifthFrameAndCountsFiveFrames) {
    sounds->TryPlay(Sounding("Boom", 0.45f, false));
    ASSERT_EQ(sounds->BusyPlayAudios().size(), 1u);
    engine::Engine::Step(0.08f);
    EXPECT_FLOAT_EQ(sounds->BusyPlayAudios()[0]->timer, 0.45f) << "no pass on an ordinary frame";
    // Four more frames lead to the fifth, and the pass takes off five times the frame time: 0.45 -
    // 5 x 0.08 = 0.05.
    Pass(0.08f);
    ASSERT_EQ(sounds->BusyPlayAudios().size(), 1u) << "0.4 s counted at the first pass: still 0.05 s to go";
    EXPECT_NEAR(sounds->BusyPlayAudios()[0]->timer, 0.05f, 1e-5f);
    // The next pass takes off another 0.4 from the remaining 0.05, which goes below zero and ends
    // the entry. A sound can thus stay listed for up to one pass after its time is up.
    Pass(0.08f);
    EXPECT_TRUE(sounds->BusyPlayAudios().empty());

    // 5 x 0.125 = 0.625, and both numbers are exact in binary, so the timer lands on zero itself
    // and not just beside it. That tests the boundary: zero already counts as ended.
    sounds->TryPlay(Sounding("Tick", 0.625f, false));
    Pass(0.125f); // exactly the clip's length counted
    EXPECT_TRUE(sounds->BusyPlayAudios().empty()) << "a sound ends once its time is down to zero";
}

} // namespace
} // namespace vor::test
