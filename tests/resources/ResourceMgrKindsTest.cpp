/*
 * Checks the resource manager and its two back ends, one loading from asset bundles and one from
 * packaged resources. The first group runs a table of asset kinds through the same loads, then
 * covers sprites, asynchronous instances, deferred releases, shader preloading and the sample
 * battle's ships. The second group stores files under equal paths in both back ends to show which
 * one answers. Reference counts in the shared asset cache are the main evidence, so both fixtures
 * clear the packaged loader as well as the bundle side. Hooks replace the loaders' inner calls
 * where just the arguments matter.
 */
#include "resources/ResourceMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/InstallBattle.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/AssetCacheManager.h"
#include "resources/ResInstDestroy.h"
#include "tests/resources/BundleFixture.h"

namespace vor {
namespace {

using namespace test;
using engine::Object;

ResourceMgr& Mgr() {
    return ResourceMgr::Instance();
}

// Gives the asset's count in the cache, or -1 if the cache has no entry for it, so a released
// asset at 0 can be told from one that was not cached.
int RefsOf(const Object* asset) {
    AssetCache* entry = AssetCacheManager::Instance().FindOrgObjCache(asset);
    return entry == nullptr ? -1 : entry->RefCount();
}

// Adds the packaged loader to what the bundle fixture prepares. It is cleared before and after a
// test, so counts left by one test do not reach the next.
class ResourceMgrKindsTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        Mgr().GetResLoader()->AutoUpdateClear();
    }
    void TearDown() override {
        // Comes before the base class tears down what it set up, the reverse of the order in
        // SetUp.
        Mgr().GetResLoader()->AutoUpdateClear();
        BundleFixture::TearDown();
    }
};

// One asset kind: how a test puts one in the packaged resources and the three ways to load it.
struct KindCase {
    const char* name;
    // Puts an asset of this kind at the path and returns the very object a load is expected to
    // give back.
    std::function<Object*(const std::string& path)> add;
    std::function<Object*(IResourceLoader&, const std::string&)> viaLoader;
    std::function<Object*(const std::string&)> viaMgr;
    // Starts an asynchronous load; `done` gets the final result.
    std::function<bool(const std::string&, std::function<void(Object*)> done)> viaMgrAsync;
};

// Makes the usual add function for a kind that can be built from its path alone. The raw pointer
// is taken before the move, as ownership passes to Resources, and lets the test compare identity
// rather than content.
template <class T> std::function<Object*(const std::string&)> Adder() {
    return [](const std::string& path) -> Object* {
        auto asset = std::make_unique<T>(path);
        T* raw = asset.get();
        engine::Resources::AddAsset(path, std::move(asset));
        return raw;
    };
}

template <class T>
KindCase Kind(const char* name, T* (IResourceLoader::*loaderSync)(std::string_view, ResourceCacheType),
              T* (ResourceMgr::*sync)(std::string_view, ResourceCacheType),
              bool (ResourceMgr::*async)(std::string_view, std::function<void(float, bool, T*)>, ResourceCacheType,
                                         int),
              std::function<Object*(const std::string&)> add = Adder<T>()) {
    // Wraps the typed member functions so that they return or report a plain Object*, which allows
    // one loop to run kinds of different types. The loads use rctRefAdd, so a successful one
    // leaves a reference behind.
    return {name, std::move(add),
            [loaderSync](IResourceLoader& l, const std::string& p) -> Object* {
                return (l.*loaderSync)(p, ResourceCacheType::rctRefAdd);
            },
            [sync](const std::string& p) -> Object* { return (Mgr().*sync)(p, ResourceCacheType::rctRefAdd); },
            [async](const std::string& p, std::function<void(Object*)> done) {
                return (Mgr().*async)(
                    p,
                    [done](float, bool isDone, T* asset) {
                        // Progress reports are dropped here, so the caller's list contains final
                        // results alone.
                        if (isDone) {
                            done(asset);
                        }
                    },
                    ResourceCacheType::rctRefAdd, 0);
            }};
}

// Lists ten kinds. Most share the Kind helper; templates need their own way of being added,
// textures are stored as the derived Texture2D but loaded as Texture, and the scriptable object is
// written out by hand because its parameters come in another order.
std::vector<KindCase> Kinds() {
    using namespace engine;
    std::vector<KindCase> kinds = {
        Kind<Font>("font", &IResourceLoader::LoadFont, &ResourceMgr::LoadFont, &ResourceMgr::LoadFontAsync),
        Kind<Prefab>("template", &IResourceLoader::LoadPrefab, &ResourceMgr::LoadPrefab, &ResourceMgr::LoadPrefabAsync,
                     [](const std::string& path) -> Object* {
                         // A template is registered as a node tree, so the Prefab object that
                         // loads return has to be fetched back afterwards.
                         TemplateNode node;
                         node.name = path;
                         Resources::AddTemplate(path, Template(node));
                         return Resources::Load<Prefab>(path);
                     }),
        Kind<Material>("material", &IResourceLoader::LoadMaterial, &ResourceMgr::LoadMaterial,
                       &ResourceMgr::LoadMaterialAsync),
        Kind<Texture>("texture", &IResourceLoader::LoadTexture, &ResourceMgr::LoadTexture,
                      &ResourceMgr::LoadTextureAsync, Adder<Texture2D>()),
        Kind<AudioClip>("audio clip", &IResourceLoader::LoadAudioClip, &ResourceMgr::LoadAudioClip,
                        &ResourceMgr::LoadAudioClipAsync),
        Kind<RuntimeAnimatorController>("animator controller", &IResourceLoader::LoadAniController,
                                        &ResourceMgr::LoadAniController, &ResourceMgr::LoadAniControllerAsync),
        Kind<AnimationClip>("animation clip", &IResourceLoader::LoadAnimationClip, &ResourceMgr::LoadAnimationClip,
                            &ResourceMgr::LoadAnimationClipAsync),
        Kind<Shader>("shader", &IResourceLoader::LoadShader, &ResourceMgr::LoadShader, &ResourceMgr::LoadShaderAsync),
        Kind<ShaderVariantCollection>("shader variant collection", &IResourceLoader::LoadShaderVarCollection,
                                      &ResourceMgr::LoadShaderVarCollection,
                                      &ResourceMgr::LoadShaderVarCollectionAsync),
    };
    // The scriptable data asset's asynchronous form takes the cache type before the callback.
    KindCase data{
        "scriptable object", Adder<ScriptableObject>(),
        [](IResourceLoader& l, const std::string& p) -> Object* {
            return l.LoadScriptableObject(p, ResourceCacheType::rctRefAdd);
        },
        [](const std::string& p) -> Object* { return Mgr().LoadScriptableObject(p, ResourceCacheType::rctRefAdd); },
        [](const std::string& p, std::function<void(Object*)> done) {
            return Mgr().LoadScriptableObjectAsync(
                p, ResourceCacheType::rctRefAdd,
                [done](float, bool isDone, ScriptableObject* a) {
                    if (isDone) {
                        done(a);
                    }
                },
                0);
        }};
    kinds.push_back(std::move(data));
    return kinds;
}

// Puts one asset of each kind into the packaged resources, then loads it through both back ends
// and the manager. Its path asked for as one of the nine other kinds must give nothing.
TEST_F(ResourceMgrKindsTest, EveryKindLoadsAsItsOwnTypeOnlyThroughBothBackEndsAndTheManager) {
    const std::vector<KindCase> kinds = Kinds();
    std::vector<Object*> assets;
    for (const KindCase& k : kinds) {
        assets.push_back(k.add(std::string("Assets/") + k.name));
    }
    IResourceLoader& packaged = *Mgr().GetResLoader();
    IResourceLoader& bundled = *Mgr().GetAssetLoader();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string path = std::string("Assets/") + kinds[i].name;
        EXPECT_EQ(kinds[i].viaLoader(packaged, path), assets[i]) << kinds[i].name;
        EXPECT_EQ(kinds[i].viaLoader(bundled, path), nullptr) << kinds[i].name << ": not listed in any bundle";
        EXPECT_EQ(kinds[i].viaMgr(path), assets[i]) << kinds[i].name;
        // One from the packaged loader and one from the manager; the bundle's miss adds none. The
        // asynchronous load comes after this check and would make it three.
        EXPECT_EQ(RefsOf(assets[i]), 2) << kinds[i].name << ": one reference per rctRefAdd load";
        std::vector<Object*> results;
        EXPECT_TRUE(kinds[i].viaMgrAsync(path, [&](Object* o) { results.push_back(o); })) << kinds[i].name;
        // Comparing the whole list also catches a second final report. No frame is stepped, so the
        // result must have come during the call.
        EXPECT_EQ(results, std::vector<Object*>{assets[i]}) << kinds[i].name << ": one final report, in the call";
        // Guards the type check: a cached asset must not be handed out as another type just
        // because the path matches.
        for (std::size_t j = 0; j < kinds.size(); ++j) {
            if (j != i) {
                EXPECT_EQ(kinds[j].viaMgr(path), nullptr) << path << " loaded as a " << kinds[j].name;
            }
        }
    }
}

// A back end's typed asynchronous loads hand the caller's cache type and priority on.
TEST_F(ResourceMgrKindsTest, TypedAsynchronousLoadsKeepTheCallersCacheTypeAndPriority) {
    using Bundle =
        bool (AssetLoader::*)(std::string_view, ResourceCacheType, int, const std::type_info&, AssetLoader::OnObject);
    using Packaged = bool (ResourcesLoader::*)(std::string_view, ResourceCacheType, int, const std::type_info&,
                                               const ResourcesLoader::OnObject&);
    std::vector<std::string> asked;
    auto note = [&](const char* who, ResourceCacheType type, int priority) {
        // A type that was replaced on the way would be noted as "other" and fail the comparison.
        asked.push_back(std::string(who) + (type == ResourceCacheType::rctTemp ? " temp " : " other ") +
                        std::to_string(priority));
    };
    // The cast spells out the full signature, so the hook takes the form of the call that receives
    // cache type and priority.
    hook::Scoped<static_cast<Bundle>(&AssetLoader::LoadObjectAsync)> bundle(
        [&](AssetLoader*, std::string_view, ResourceCacheType type, int priority, const std::type_info&,
            AssetLoader::OnObject) {
            note("bundle", type, priority);
            // Saying the load was not taken ends it here, so the path need not exist.
            return false;
        });
    hook::Scoped<static_cast<Packaged>(&ResourcesLoader::LoadObjectAsync)> packaged(
        [&](ResourcesLoader*, std::string_view, ResourceCacheType type, int priority, const std::type_info&,
            const ResourcesLoader::OnObject&) {
            note("packaged", type, priority);
            return false;
        });
    IResourceLoader* loaders[] = {Mgr().GetAssetLoader(), Mgr().GetResLoader()};
    for (IResourceLoader* loader : loaders) {
        // Called through the interface with an empty callback; what matters is what reaches the
        // hooked call underneath.
        loader->LoadTextureAsync(
            "Textures/Any", ResourceCacheType::rctTemp, [](float, bool, engine::Texture*) {}, 3);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"bundle temp 3", "packaged temp 3"}));
}

// The manager asks both back ends with the caller's cache type and, asynchronously, its priority.
TEST_F(ResourceMgrKindsTest, TheManagerAsksBothBackEndsWithTheCallersCacheTypeAndPriority) {
    using BundleSync = Object* (AssetLoader::*)(std::string_view, ResourceCacheType, const std::type_info&);
    using Bundle =
        bool (AssetLoader::*)(std::string_view, ResourceCacheType, int, const std::type_info&, AssetLoader::OnObject);
    using Packaged = bool (ResourcesLoader::*)(std::string_view, ResourceCacheType, int, const std::type_info&,
                                               const ResourcesLoader::OnObject&);
    // Collects one line per call that reaches a back end, in order, so the sequence is checked
    // along with the arguments.
    std::vector<std::string> asked;
    auto note = [&](const char* who, ResourceCacheType type, int priority) {
        asked.push_back(std::string(who) + (type == ResourceCacheType::rctTemp ? " temp " : " ref ") +
                        std::to_string(priority));
    };
    hook::Scoped<static_cast<BundleSync>(&AssetLoader::LoadObject)> bundleSync(
        [&](AssetLoader*, std::string_view, ResourceCacheType type, const std::type_info&) -> Object* {
            // A synchronous load has no priority, so -1 marks those lines in the list.
            note("bundle", type, -1);
            // The bundle reports nothing found. The synchronous packaged load is not hooked and so
            // leaves no line.
            return nullptr;
        });
    hook::Scoped<static_cast<Bundle>(&AssetLoader::LoadObjectAsync)> bundle(
        [&](AssetLoader*, std::string_view, ResourceCacheType type, int priority, const std::type_info&,
            AssetLoader::OnObject) {
            note("bundle", type, priority);
            // Because the bundle does not take the load, the manager goes on to the packaged
            // loader, which is noted next.
            return false;
        });
    hook::Scoped<static_cast<Packaged>(&ResourcesLoader::LoadObjectAsync)> packaged(
        [&](ResourcesLoader*, std::string_view, ResourceCacheType type, int priority, const std::type_info&,
            const ResourcesLoader::OnObject&) {
            note("packaged", type, priority);
            return false;
        });
    for (ResourceCacheType type : {ResourceCacheType::rctRefAdd, ResourceCacheType::rctTemp}) {
        Mgr().LoadTexture("Textures/Any", type);
    }
    Mgr().LoadTextureAsync(
        "Textures/Any", [](float, bool, engine::Texture*) {}, ResourceCacheType::rctRefAdd, 3);
    Mgr().LoadTextureAsync(
        "Textures/Any", [](float, bool, engine::Texture*) {}, ResourceCacheType::rctTemp, 5);
    // Two synchronous lines come first, then a bundle and packaged pair for each asynchronous
    // call, with priorities 3 and 5 kept apart.
    EXPECT_EQ(asked, (std::vector<std::string>{"bundle ref -1", "bundle temp -1", "bundle ref 3", "packaged ref 3",
                                               "bundle temp 5", "packaged temp 5"}));
}

// Sprites cut from a packaged texture are found under a shortened name, and each holds a reference
// on that texture until it is destroyed.
TEST_F(ResourceMgrKindsTest, PackagedSpritesHoldOneReferenceEachOnTheirTexture) {
    auto texture = std::make_unique<engine::Texture2D>("a", 64, 64);
    engine::Texture2D* atlas = texture.get();
    engine::Resources::AddAsset("ui/Resources/icons/a.png", std::move(texture));
    // The sprites lie under "icons/a", which is what is left of "ui/Resources/icons/a.png" without
    // the part up to the Resources folder and without the extension.
    for (const char* name : {"s0", "s1", "s2", "s3"}) {
        engine::Resources::AddSubAsset("icons/a", std::make_unique<engine::Sprite>(name, atlas));
    }

    std::vector<Object*> sprites = Mgr().LoadSprites("ui/Resources/icons/a.png");
    ASSERT_EQ(sprites.size(), 4u);
    EXPECT_EQ(RefsOf(atlas), 4);
    std::vector<std::vector<Object*>> reports;
    EXPECT_TRUE(Mgr().LoadSpritesAsync(
        "ui/Resources/icons/a.png",
        [&](float, bool done, const std::vector<Object*>* got) {
            ASSERT_TRUE(done) << "a packaged texture is at hand";
            // The list is copied because the test uses it after the callback has returned.
            reports.push_back(got != nullptr ? *got : std::vector<Object*>{});
        },
        0));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], sprites);
    // Four sprites from each of the two loads make 8; a ninth would be the texture load's own
    // reference left behind.
    EXPECT_EQ(RefsOf(atlas), 8) << "the texture's own load reference went back";
    // Destroying a list gives back four references, so the two lists together bring the count to
    // 0.
    Mgr().DestroySprites(&sprites, false);
    Mgr().DestroySprites(&reports[0], false);
    EXPECT_EQ(RefsOf(atlas), 0);

    // This path has no Resources folder from which a shortened name could be cut, so no sprites
    // are found although the texture exists.
    engine::Resources::AddAsset("ui/icons/b.png", std::make_unique<engine::Texture2D>("b"));
    EXPECT_TRUE(Mgr().LoadSprites("ui/icons/b.png").empty()) << "no folder marker, no cut name";
    EXPECT_TRUE(Mgr().LoadSprites("ui/Resources/none.png").empty());
    int finals = 0;
    log::Capture capture;
    // A miss still ends in one final report, with a null list, and the call itself returns false.
    EXPECT_FALSE(Mgr().LoadSpritesAsync(
        "ui/Resources/none.png",
        [&](float, bool done, const std::vector<Object*>* got) {
            EXPECT_TRUE(done);
            EXPECT_EQ(got, nullptr);
            ++finals;
        },
        0));
    EXPECT_EQ(finals, 1);
}

// Making an instance loads its template first. That load's reference must go back once the
// instance has its own, otherwise the template could not be released with it.
TEST_F(ResourceMgrKindsTest, AnAsynchronousInstanceHoldsTheOnlyReferenceOnItsTemplate) {
    engine::TemplateNode node;
    node.name = "Probe";
    engine::Resources::AddTemplate("Prefabs/Probe", engine::Template(node));
    struct Case {
        const char* file;
        // A negative delay selects the call without a delay argument, and -1 is also the value the
        // instance must then show as its DelayDestroyTime.
        float delay;
        bool made;
    };
    for (const Case& c :
         {Case{"Prefabs/Probe", -1.0f, true}, Case{"Prefabs/Probe", 4.0f, true}, Case{"Prefabs/None", -1.0f, false}}) {
        std::vector<engine::GameObject*> finals;
        const bool taken =
            c.delay < 0
                ? Mgr().CreateGameObjectAsync(
                      c.file, [&](float, bool done, engine::GameObject* go) { finals.push_back(done ? go : nullptr); },
                      0)
                : Mgr().CreateGameObjectAsync(
                      c.file, c.delay,
                      [&](float, bool done, engine::GameObject* go) { finals.push_back(done ? go : nullptr); }, 0);
        EXPECT_EQ(taken, c.made) << c.file << ": a missing template is reported at once and not taken";
        ASSERT_EQ(finals.size(), 1u) << c.file;
        if (!c.made) {
            EXPECT_EQ(finals[0], nullptr);
            // Without an instance there is nothing further to check for the missing template.
            continue;
        }
        engine::GameObject* instance = finals[0];
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->name(), "Probe");
        EXPECT_FLOAT_EQ(instance->GetComponent<ResInstDestroy>()->DelayDestroyTime, c.delay);
        auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Probe");
        EXPECT_EQ(RefsOf(prefab), 1) << "the load's reference went back, the instance holds one";
        Mgr().DestroyInstGameObj(instance, true);
        // Checked without a frame in between: the reference goes back during the call.
        EXPECT_EQ(RefsOf(prefab), 0);
    }
}

// An empty behaviour that gives the deferred releases something to run on.
struct Host : engine::MonoBehaviour {};

// Each of the two calls releases one reference later, from a routine owned by the parent: one at
// the end of the frame, the other once the clip is no longer loading.
TEST_F(ResourceMgrKindsTest, DelayedBundleReleasesRunInTheirParentsRoutine) {
    auto* clip = static_cast<engine::AudioClip*>(Adder<engine::AudioClip>()("Audio/Theme"));
    clip->loadState = engine::AudioDataLoadState::Loading;
    auto* text = static_cast<engine::Texture*>(Adder<engine::Texture2D>()("Textures/Grid"));
    // Two references on each asset make a single release visible as 1 and a repeated one as 0.
    for (int i = 0; i < 2; ++i) {
        Mgr().LoadAudioClip("Audio/Theme", ResourceCacheType::rctRefAdd);
        Mgr().LoadTexture("Textures/Grid", ResourceCacheType::rctRefAdd);
    }
    Host* parent = engine::GameObject::Create("Host")->AddComponent<Host>();

    Mgr().CoroutineEndFrameABUnloadFalse(text, parent, true);
    EXPECT_EQ(RefsOf(text), 2) << "not before the end of the frame";
    Frame();
    EXPECT_EQ(RefsOf(text), 1);
    // A second frame shows that the routine has ended and does not release again.
    Frame();
    EXPECT_EQ(RefsOf(text), 1) << "once";

    Mgr().CoroutneAudioClipABUnloadFalse(clip, parent);
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(RefsOf(clip), 2) << "waits while the clip's data loads";
    // Leaving Loading for Failed ends the wait, so a clip whose data could not be loaded still
    // gives its reference back.
    clip->loadState = engine::AudioDataLoadState::Failed;
    Frame();
    EXPECT_EQ(RefsOf(clip), 1);
    Frame();
    EXPECT_EQ(RefsOf(clip), 1);

    Mgr().CoroutineEndFrameABUnloadFalse(text, parent, true);
    // The parent goes before the end of the frame, so the routine that was just started does not
    // reach its release.
    engine::Object::DestroyImmediate(parent->gameObject());
    Frame();
    EXPECT_EQ(RefsOf(text), 1) << "the routine goes with its parent";
    // Without a parent there is nothing to run the routine on, and without a clip nothing to
    // release; both calls leave the counts alone.
    Mgr().CoroutineEndFrameABUnloadFalse(text, nullptr, true);
    Mgr().CoroutneAudioClipABUnloadFalse(nullptr, engine::GameObject::Create("Other")->AddComponent<Host>());
    Frame();
    EXPECT_EQ(RefsOf(text), 1);
}

// The end callback must not come before the shaders are warmed up, because a caller takes it as
// the sign that they are ready.
TEST_F(ResourceMgrKindsTest, AShaderPreloadWarmsTheShadersUpBeforeItsEnd) {
    const std::string bundle = Name("shaders");
    WriteBundle(bundle, {{"Hull", Kind::Shader, {}}, {"Glow", Kind::Shader, {}}});
    // Records the two paths for the bundle's assets, so that "Custom/Hull" can be loaded by path
    // further down.
    Record(bundle, {"Custom/Hull", "Custom/Glow"});
    // The counter is static and may already have risen, so the test compares with its value from
    // before.
    const int before = engine::Shader::warmupCount();
    log::Capture capture;
    int ends = 0;
    ASSERT_TRUE(Mgr().PreLoadAndBuildAssetBundleShaders(
        bundle,
        [&] {
            ++ends;
            EXPECT_EQ(engine::Shader::warmupCount(), before + 1) << "warmed up first";
        },
        0));
    // The preload may need several frames; the loop stops at the end callback and gives up after
    // five.
    for (int i = 0; i < 5 && ends == 0; ++i) {
        Frame();
    }
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
    auto* shader = Mgr().LoadShader("Custom/Hull", ResourceCacheType::rctTemp);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->name(), "Hull");
    // A bundle that does not exist is refused: no warm-up takes place and the end callback is not
    // called.
    EXPECT_FALSE(Mgr().PreLoadAndBuildAssetBundleShaders(
        Name("none"), [&] { ++ends; }, 0));
    EXPECT_EQ(engine::Shader::warmupCount(), before + 1);
    EXPECT_EQ(ends, 1);
}

// Loads eight ship templates from the installed data and checks the parts the battle code looks
// for by name: a collider, an engine trail and a weapon with two muzzles.
TEST_F(ResourceMgrKindsTest, TheSampleBattlesTemplatesComeFromThePackagedData) {
    engine::Resources::SetRoot(engine::Application::DefaultPaths().dataPath); // the installed data
    // Must come before the first load, as the templates name component kinds that this call
    // registers.
    InstallBattle();                                                          // the kinds it names
    const char* ships[] = {"Ship_101", "Ship_102", "Ship_103", "Ship_211",
                           "Ship_212", "Ship_221", "Ship_222", "Ship_223"};
    log::Capture capture;
    // Shared by the loop's rounds, so it is emptied after each ship to keep the count of two
    // meaningful.
    std::vector<engine::Component*> muzzles;
    for (const char* ship : ships) {
        const std::string file = std::string("Prefabs/Ships/") + ship;
        engine::GameObject* go = Mgr().CreateGameObject(file);
        ASSERT_NE(go, nullptr) << file;
        EXPECT_EQ(go->name(), ship);
        auto* sphere = go->GetComponent<engine::SphereCollider>();
        auto* box = go->GetComponent<engine::BoxCollider>();
        // Either collider will do, provided its radius or its length along z is larger than 1.
        EXPECT_TRUE((sphere != nullptr && sphere->radius > 1.0f) || (box != nullptr && box->size.z > 1.0f)) << ship;
        engine::Transform* trail = go->transform()->Find("Target_Engine");
        ASSERT_NE(trail, nullptr) << ship;
        EXPECT_NE(trail->GetComponent<engine::TrailRenderer>(), nullptr) << ship;
        // The weapon part with its two muzzles, as the ship's devices collect them.
        engine::Transform* part = go->transform()->Find("Weapon_0");
        ASSERT_NE(part, nullptr) << ship;
        EXPECT_TRUE(engine::ComponentRegistry::FindInChildren(*part->gameObject(), "Muzzle", true, muzzles)) << ship;
        EXPECT_EQ(muzzles.size(), 2u) << ship;
        muzzles.clear();
        auto* prefab = Mgr().LoadPrefab(file, ResourceCacheType::rctTemp);
        // The one reference is the instance's; the temporary load above adds none to the count.
        EXPECT_EQ(RefsOf(prefab), 1) << ship;
        Mgr().DestroyObject(go, false);
        // The instance is destroyed with the frame, and its reference on the template is gone
        // after it.
        Frame();
        EXPECT_EQ(RefsOf(prefab), 0) << ship;
    }
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
}

} // namespace
} // namespace vor

namespace vor {
namespace {

using namespace test;

// Uses the bundle fixture's set-up as it stands and also clears the packaged loader afterwards,
// since these tests store files there too.
class BackEndOrderTest : public BundleFixture {
protected:
    void TearDown() override {
        Mgr().GetResLoader()->AutoUpdateClear();
        BundleFixture::TearDown();
    }
};

// A file both back ends hold comes from the bundle, one only the package holds from the package,
// one neither holds is nothing from both.
TEST_F(BackEndOrderTest, TheBundleAnswersFirstAndThePackageOnlyWhatTheBundleLacks) {
    const std::string bundle = Name("texts");
    WriteBundle(bundle, {Text("both.txt", "bundled")});
    Record(bundle, {"cfg/both.txt"});
    // The same path as in the bundle but with different text, so the result tells which back end
    // answered.
    engine::Resources::AddAsset("cfg/both.txt", std::make_unique<engine::TextAsset>("both", std::string("packaged")));
    // The control character at the end shows that text and bytes come through unchanged.
    engine::Resources::AddAsset("cfg/only.txt", std::make_unique<engine::TextAsset>("only", std::string("only\x01")));

    IResourceLoader& packaged = *Mgr().GetResLoader();
    IResourceLoader& bundled = *Mgr().GetAssetLoader();
    struct Case {
        const char* file;
        // What each of the three ways should give; nullopt means that the file is not found there.
        std::optional<std::string> viaBundle, viaPackage, viaMgr;
    };
    for (const Case& c : {Case{"cfg/both.txt", "bundled", "packaged", "bundled"},
                          Case{"cfg/only.txt", std::nullopt, "only\x01", "only\x01"},
                          Case{"cfg/none.txt", std::nullopt, std::nullopt, std::nullopt}}) {
        EXPECT_EQ(bundled.LoadText(c.file, ResourceCacheType::rctTemp), c.viaBundle) << c.file;
        EXPECT_EQ(packaged.LoadText(c.file, ResourceCacheType::rctTemp), c.viaPackage) << c.file;
        EXPECT_EQ(Mgr().LoadText(c.file, ResourceCacheType::rctTemp), c.viaMgr) << c.file;
        // Bytes must agree with the text about whether the file exists, and hold the same content
        // when it does.
        const auto bytes = bundled.LoadBytes(c.file, ResourceCacheType::rctTemp);
        ASSERT_EQ(bytes.has_value(), c.viaBundle.has_value()) << c.file;
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.viaBundle);
        }
        const auto packedBytes = packaged.LoadBytes(c.file, ResourceCacheType::rctTemp);
        ASSERT_EQ(packedBytes.has_value(), c.viaPackage.has_value()) << c.file;
        if (packedBytes) {
            EXPECT_EQ(std::string(packedBytes->begin(), packedBytes->end()), *c.viaPackage);
        }
    }

    std::vector<std::string> finals;
    auto record = [&](float, bool done, engine::TextAsset* t) {
        if (done) {
            // A final report without an asset is recorded as "-", so a miss would show up in the
            // list instead of being lost.
            finals.push_back(t != nullptr ? t->text() : "-");
        }
    };
    EXPECT_TRUE(Mgr().LoadTextAsync("cfg/both.txt", record, ResourceCacheType::rctTemp, 0));
    EXPECT_TRUE(Mgr().LoadTextAsync("cfg/only.txt", record, ResourceCacheType::rctTemp, 0));
    // Steps until both results have arrived, but no more than six frames, so a load that does not
    // finish fails the comparison below.
    for (int i = 0; i < 6 && finals.size() < 2; ++i) {
        Frame();
    }
    EXPECT_EQ(finals, (std::vector<std::string>{"bundled", "only\x01"}));
}

// Stores one sprite in the bundle and two in the package under the same texture path. Both the
// number and the name show that the bundle's sprite is returned and that the two sets are not
// mixed.
TEST_F(BackEndOrderTest, SpritesTheBundleHoldsComeFromTheBundle) {
    const std::string atlas = Name("atlas");
    WriteBundle(atlas, {Tex("a.png"), Spr("b0", "a.png")});
    Record(atlas, {"ui/Resources/icons/a.png"});
    auto texture = std::make_unique<engine::Texture2D>("a", 64, 64);
    engine::Texture2D* packagedAtlas = texture.get();
    engine::Resources::AddAsset("ui/Resources/icons/a.png", std::move(texture));
    for (const char* name : {"p0", "p1"}) {
        engine::Resources::AddSubAsset("icons/a", std::make_unique<engine::Sprite>(name, packagedAtlas));
    }
    std::vector<Object*> sprites = Mgr().LoadSprites("ui/Resources/icons/a.png");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->name(), "b0");
    // Gives back the reference the sprite holds on its texture before the fixture tears down.
    Mgr().DestroySprites(&sprites, false);
}

} // namespace
} // namespace vor
