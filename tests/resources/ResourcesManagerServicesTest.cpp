/*
 * Runs the ResourcesManager facade from request to release, for script and native callers:
 * windows, models, planets, widget textures, materials, sounds, scenes and shader bundles.
 * Requests wait in a queue that LoadedCB serves, and loads from a bundle also need frames, so Pump
 * runs both. Objects handed to the script land in the Lua table got, which the tests read back.
 * Reference counts show whether a record or an instance holds its asset and gives it back when it
 * is replaced, cleared or destroyed.
 */
#include "resources/facade/ResourcesManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/DataAssets.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "platform/ui/UITextureWidgets.h"
#include "resources/WidgetResLoader.h"
#include "resources/pools/PoolManager.h"
#include "tests/resources/BundleFixture.h"

namespace vor {
namespace {

using namespace test;
using engine::GameObject;
using engine::Object;

// Returns -1 when the asset has no cache entry, so a test that expects 0 also proves the entry is
// still cached with nobody holding it.
int RefsOf(const Object* asset) {
    AssetCache* entry = AssetCacheManager::Instance().FindOrgObjCache(asset);
    return entry == nullptr ? -1 : entry->RefCount();
}

// Extends the bundle fixture with a Lua state whose keep function serves as the script callback.
// Tests use the facade singleton, so whatever they install on it must be taken off again in
// TearDown.
class ResourcesManagerServicesTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        ResourceMgr::Instance().GetResLoader()->AutoUpdateClear();
        Facade().Init();
        lua.Bind<engine::Object>("Engine.Object");
        ResourcesManager::SetLuaObjectWrapper([this](Object* o) { return lua.Wrap(o); });
        // Assigning nil at the end of a Lua table does not lengthen it, so #got counts the objects
        // delivered and not the calls made.
        lua.DoString(R"(
            got = {}
            function keep(obj) got[#got + 1] = obj end
        )");
        keep = lua.DoString("return keep")[0].AsFunction();
    }
    void TearDown() override {
        PoolManager::Instance()->ClearPool();
        // The wrapper captures this fixture, so it must be removed before the fixture and its Lua
        // state are destroyed.
        ResourcesManager::SetLuaObjectWrapper(nullptr);
        BundleFixture::TearDown();
    }
    static ResourcesManager& Facade() { return ResourcesManager::Instance(); }
    // The frame comes first so that loads can move on before LoadedCB hands out what is finished.
    static void Pump() {
        Frame();
        Facade().LoadedCB();
    }
    int Kept() { return static_cast<int>(lua.DoString("return #got")[0].AsInteger()); }
    static engine::TemplateNode Node(const std::string& name) {
        engine::TemplateNode node;
        node.name = name;
        return node;
    }
    lua::State lua;
    // Refers to a function living inside lua. Members are destroyed in reverse order, so declaring
    // it after lua lets it go first.
    lua::Function keep;
};

TEST_F(ResourcesManagerServicesTest, WindowsAreInstancesAndTheNativeFormIsAlwaysSynchronous) {
    // A window in a bundle: a synchronous load opens it at once, an asynchronous one takes frames.
    const std::string bundle = Name("panel");
    // Callers ask for "Panel" while the bundle is recorded under the full listed path, so both
    // must be derived by the same rule for the request to find it.
    const std::string listed = ResourcesManager::GetRealPath(AssetType::AT_Ui, "Panel", true);
    ASSERT_EQ(listed, "artresources/prefabs/ui/panel.prefab");
    const std::string json = R"({"name": "Panel"})";
    WriteBundle(bundle, {{"panel.prefab", Kind::Template, {json.begin(), json.end()}}});
    Record(bundle, {listed});
    Facade().LoadUI("Panel", true, keep);
    Facade().LoadedCB();
    EXPECT_EQ(Kept(), 0) << "the Lua form honours async";
    // Bounded, so a load that never completes fails at the next check instead of hanging the run.
    for (int i = 0; i < 10 && Kept() == 0; ++i) {
        Pump();
    }
    EXPECT_EQ(Kept(), 1);
    auto* window = dynamic_cast<GameObject*>(lua.DoString("return got[1]")[0].AsUserdata().As<engine::Object>());
    ASSERT_NE(window, nullptr) << "the script gets the instance, not the template";
    EXPECT_EQ(window->name(), "Panel");

    // A second bundle, not open yet, for the native form.
    const std::string other = Name("dock");
    const std::string dockJson = R"({"name": "Dock"})";
    WriteBundle(other, {{"dock.prefab", Kind::Template, {dockJson.begin(), dockJson.end()}}});
    Record(other, {ResourcesManager::GetRealPath(AssetType::AT_Ui, "Dock", true)});
    std::vector<GameObject*> opened;
    Facade().LoadUI("Dock", true, [&](GameObject* go) { opened.push_back(go); });
    Facade().LoadedCB();
    ASSERT_EQ(opened.size(), 1u) << "asked async, served in the same pump";
    EXPECT_EQ(opened[0]->name(), "Dock");
    // rctTemp adds no reference of its own here, so this only fetches the shared prefab pointer
    // and the count of 1 below belongs to the open window.
    auto* prefab = ResourceMgr::Instance().LoadPrefab(ResourcesManager::GetRealPath(AssetType::AT_Ui, "Dock", true),
                                                      ResourceCacheType::rctTemp);
    EXPECT_EQ(RefsOf(prefab), 1) << "the request's reference went back; the instance holds one";

    log::Capture capture;
    int calls = 0;
    // A missing window is logged and its callback is never run, so a caller cannot rely on being
    // told about the failure.
    Facade().LoadUI("Missing", false, [&](GameObject*) { ++calls; });
    Facade().LoadedCB();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(capture.Contains("limit is null.Missing"));
    // The frame after this lets the destroy take effect; the window's reference is then back and
    // the count has dropped from 1 to 0, with the entry still cached.
    Facade().DeleteUI(opened[0]);
    Frame();
    EXPECT_EQ(RefsOf(prefab), 0);
}

TEST_F(ResourcesManagerServicesTest, ModelsAreInactiveSpawnedCopiesOnePerRequest) {
    engine::Resources::AddTemplate("Ships/Frigate", engine::Template(Node("Frigate")));
    // Both requests name the same packaged template and are served by the single pump below, yet
    // each gets a copy of its own, which the pool counts as 2 spawned.
    Facade().LoadModel("Ships/Frigate", false, keep);
    Facade().LoadModelAsy("Ships/Frigate", keep);
    Facade().LoadedCB();
    EXPECT_EQ(Kept(), 2);
    lua::Results two = lua.DoString("return got[1] ~= got[2]");
    EXPECT_TRUE(two[0].AsBool()) << "two copies";
    SpawnPool* pool = PoolManager::Instance()->FindPool("Ships/Frigate", eResourceType::Global);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->SpawnedCount(), 2);

    std::vector<Object*> seen;
    auto note = [&](Object* o) { seen.push_back(o); };
    // The list form differs from separate requests: it takes one copy and passes that same object
    // to all three callbacks. With the pool already there, they run before the call returns.
    Facade().LoadModelAsy("Ships/Frigate", std::vector<ResourcesManager::OnObjectCB>{note, note, note});
    ASSERT_EQ(seen.size(), 3u) << "the pool answers at once";
    EXPECT_TRUE(seen[0] == seen[1] && seen[1] == seen[2] && seen[0] != nullptr);
    auto* shown = static_cast<GameObject*>(seen[0]);
    EXPECT_FALSE(shown->activeSelf());

    seen.clear();
    // Unlike a missing window, a missing model still answers: each callback in the list runs once
    // with null, so callbacks must accept null.
    Facade().LoadModelAsy("Ships/None", std::vector<ResourcesManager::OnObjectCB>{note, note});
    Facade().LoadedCB();
    EXPECT_EQ(seen, (std::vector<Object*>{nullptr, nullptr})) << "called with none";

    // Three copies are out by now, two with the script and one shared by the list. Giving one back
    // leaves exactly one idle.
    Facade().DestroyModel("Ships/Frigate", shown);
    EXPECT_EQ(pool->DespawnedCount(), 1) << "taken back into its pool";
    // A pool is found by path and resource type together. This one was made as Global, so asking
    // for the same path as Local gives nothing.
    EXPECT_EQ(Facade().CreateGameObject("Ships/Frigate", true, eResourceType::Local), nullptr);
    EXPECT_TRUE(Facade().IsExistOriginal("Ships/Frigate", eResourceType::Global));
}

TEST_F(ResourcesManagerServicesTest, ModelTakeBacksFillsAndDataAssets) {
    engine::Resources::AddTemplate("Ships/Tender", engine::Template(Node("Tender")));
    Facade().LoadModel("Ships/Tender", false, keep);
    Facade().LoadedCB();
    SpawnPool* pool = PoolManager::Instance()->FindPool("Ships/Tender", eResourceType::Global);
    ASSERT_NE(pool, nullptr);
    auto* spawned = dynamic_cast<GameObject*>(lua.DoString("return got[1]")[0].AsUserdata().As<engine::Object>());
    ASSERT_NE(spawned, nullptr);
    EXPECT_FALSE(spawned->activeSelf()) << "a model's copy comes out inactive";
    // The one copy made so far is out with the script, so the three idle ones come from this call.
    Facade().PreCreateGameObjects("Ships/Tender", 3, false, eResourceType::Global);
    EXPECT_EQ(pool->DespawnedCount(), 3) << "filled ahead of use";
    engine::Ref<GameObject> kept(Facade().CreateGameObject("Ships/Tender", true, eResourceType::Global));
    ASSERT_TRUE(kept);
    // Read after the copy was taken out, so an unchanged number later shows that the destroyed
    // copy did not return to the pool.
    const int free = pool->DespawnedCount();
    Facade().DestroyModelNotDespawn("Ships/Tender", kept.get());
    Frame();
    EXPECT_FALSE(kept) << "destroyed, not taken back";
    EXPECT_EQ(pool->DespawnedCount(), free);

    engine::Resources::AddAsset("Data/Table", std::make_unique<engine::ScriptableObject>("Table"));
    EXPECT_NE(Facade().LoadScriptableObject("Data/Table", ResourceCacheType::rctNone), nullptr)
        << "from the packaged resources when no bundle has it";
}

TEST_F(ResourcesManagerServicesTest, APlanetWithItsLodOnKeepsItsOwnMaterial) {
    engine::Resources::AddAsset("M/Ice", std::make_unique<engine::Material>("Ice"));
    engine::TemplateNode planet = Node("Planet");
    engine::TemplateNode normal = Node("Normal");
    engine::TemplateNode lod = Node("Planet_LOD");
    lod.components.push_back(engine::MakeComponent<engine::MeshRenderer>());
    normal.children.push_back(lod);
    planet.children.push_back(normal);
    engine::Resources::AddTemplate("Planets/Lod", engine::Template(planet));
    Facade().LoadPlanetModelAsy("Planets/Lod", true, "M/Ice", keep);
    // Two pumps, as many as the other planet test needs for the planet and then its material, so a
    // material wrongly applied would have shown up by the check.
    Facade().LoadedCB();
    Facade().LoadedCB();
    ASSERT_EQ(Kept(), 1);
    auto* copy = dynamic_cast<GameObject*>(lua.DoString("return got[1]")[0].AsUserdata().As<engine::Object>());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->Find("Normal/Planet_LOD")->GetComponent<engine::MeshRenderer>()->material(), nullptr);
}

TEST_F(ResourcesManagerServicesTest, APlanetsLodChildGetsItsMaterialAndACopyIsReleasedWithItsRecord) {
    engine::Material* rock = nullptr;
    {
        auto m = std::make_unique<engine::Material>("Rock");
        // The raw pointer has to be taken before the move below, because m is empty afterwards. It
        // is kept to compare with what the renderers receive.
        rock = m.get();
        engine::Resources::AddAsset("M/Rock", std::move(m));
    }
    // The only renderer sits two levels down, at Normal/Planet_LOD, so the material check proves
    // that the facade reaches that child and not just the root.
    engine::TemplateNode planet = Node("Planet");
    engine::TemplateNode normal = Node("Normal");
    engine::TemplateNode lod = Node("Planet_LOD");
    lod.components.push_back(engine::MakeComponent<engine::MeshRenderer>());
    normal.children.push_back(lod);
    planet.children.push_back(normal);
    engine::Resources::AddTemplate("Planets/Ice", engine::Template(planet));
    Facade().LoadPlanetModelAsy("Planets/Ice", false, "M/Rock", keep);
    Facade().LoadedCB(); // the planet
    Facade().LoadedCB(); // its material
    ASSERT_EQ(Kept(), 1);
    auto* copy0 = dynamic_cast<GameObject*>(lua.DoString("return got[1]")[0].AsUserdata().As<engine::Object>());
    ASSERT_NE(copy0, nullptr);
    auto* lodRenderer = copy0->transform()->Find("Normal/Planet_LOD")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(lodRenderer->material(), rock);

    GameObject* holder = GameObject::Create("Hull");
    auto* renderer = holder->AddComponent<engine::MeshRenderer>();
    // With true the renderer gets its own copy of the material, so changes made to it do not reach
    // other users of the loaded one.
    Facade().SetRenderMaterial("M/Rock", holder, true);
    Facade().LoadedCB();
    // Watched through a Ref because the copy is destroyed along with its record; a raw pointer
    // would dangle by the last checks.
    engine::Ref<engine::Material> copy(renderer->material());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), rock) << "a copy of the loaded material";
    // M/Rock was asked for twice, yet the count is 1: the holder's copy keeps no reference on the
    // loaded material.
    EXPECT_EQ(RefsOf(rock), 1) << "only the planet's record holds the loaded one";
    Facade().ClearRenderMaterial(holder);
    Frame();
    EXPECT_FALSE(copy) << "released with its record";
    EXPECT_EQ(renderer->material(), nullptr);
}

TEST_F(ResourcesManagerServicesTest, SpriteRenderersGetAWholeTextureSpriteAndOtherTypesHaveNoSlot) {
    auto texture = std::make_unique<engine::Texture2D>("Banner", 256, 128);
    engine::Texture2D* banner = texture.get();
    engine::Resources::AddAsset("T/Banner", std::move(texture));
    GameObject* go = GameObject::Create("Sign");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    Facade().SetSpriteRenderer("T/Banner", go);
    Facade().LoadedCB();
    ASSERT_NE(renderer->sprite(), nullptr);
    EXPECT_EQ(renderer->sprite()->texture(), banner);
    // The sprite is made from the loaded texture and covers all of its 256 by 128 pixels, with the
    // pivot in the middle.
    EXPECT_FLOAT_EQ(renderer->sprite()->rect.width, 256.0f);
    EXPECT_FLOAT_EQ(renderer->sprite()->rect.height, 128.0f);
    EXPECT_FLOAT_EQ(renderer->sprite()->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(renderer->sprite()->pivot.y, 0.5f);
    EXPECT_EQ(RefsOf(banner), 1);
    Facade().SetSpriteRenderer("T/Banner", go);
    Facade().LoadedCB();
    EXPECT_EQ(RefsOf(banner), 1) << "the second record released the first";
    // Takes effect within the call: the reference is back and the sprite is gone without a frame
    // or a pump.
    Facade().ClearSpriteRenderer(go);
    EXPECT_EQ(RefsOf(banner), 0);
    EXPECT_EQ(renderer->sprite(), nullptr);

    const int before = Facade().UIResLoader()->ResCount();
    // The asset is valid, but AT_Text has no slot to file it under, so the call must leave the
    // number of records as it was.
    Facade().SetResources(go, banner, AssetType::AT_Text);
    EXPECT_EQ(Facade().UIResLoader()->ResCount(), before);
}

TEST_F(ResourcesManagerServicesTest, TextureWidgetsAndClickSoundsGetWhatTheSettersLoad) {
    // Hands ownership to the engine's resources and returns the raw pointer, which the checks
    // compare with what the widgets show.
    auto add = [](const std::string& path, std::unique_ptr<engine::Object> asset) {
        engine::Object* raw = asset.get();
        engine::Resources::AddAsset(path, std::move(asset));
        return raw;
    };
    Object* dawn = add("T/Dawn", std::make_unique<engine::Texture2D>("Dawn", 64, 64));
    Object* dusk = add("T/Dusk", std::make_unique<engine::Texture2D>("Dusk", 64, 64));
    Object* glass = add("M/Glass", std::make_unique<engine::Material>("Glass"));
    Object* click = add("Sound/UI/Click", std::make_unique<engine::AudioClip>("Click"));
    GameObject* go = GameObject::Create("Portrait");
    auto* widget = go->AddComponent<ui::UITexture>();
    // Pumps until the facade's three counts add up to 0, so nothing is loading or waiting any
    // more, and gives up after ten rounds.
    auto settle = [] {
        for (int i = 0; i < 10 && Facade().CurrLoadCount() + Facade().LoadedInfoCount() + Facade().SingleInfoCount() > 0;
             ++i) {
            Pump();
        }
    };

    Facade().SetUITexture("T/Dawn", go);
    settle();
    EXPECT_EQ(widget->mainTexture(), dawn);
    EXPECT_EQ(RefsOf(dawn), 1);
    Facade().SetUITexture("T/Dusk", go);
    settle();
    EXPECT_EQ(widget->mainTexture(), dusk);
    EXPECT_EQ(RefsOf(dawn), 0) << "the second record released the first";
    EXPECT_EQ(RefsOf(dusk), 1);
    // Clearing needs no load, so the widget and the count are checked right away, without
    // settling.
    Facade().SetUITexture("", go);
    EXPECT_EQ(widget->mainTexture(), nullptr) << "an empty name clears";
    EXPECT_EQ(RefsOf(dusk), 0);

    Facade().SetUIMaterial("M/Glass", go);
    Facade().LoadedCB();
    EXPECT_EQ(widget->drawMaterial(), glass);
    EXPECT_EQ(RefsOf(glass), 1);
    Facade().ClearUIMaterial(go);
    EXPECT_EQ(widget->drawMaterial(), nullptr);
    EXPECT_EQ(RefsOf(glass), 0);

    // A widget gone before its texture arrives holds nothing.
    GameObject* brief = GameObject::Create("Brief");
    brief->AddComponent<ui::UITexture>();
    Facade().SetUITexture("T/Dawn", brief);
    // Destroyed while its request is still pending. When the texture arrives there is no widget to
    // take it, so the reference must be handed back: the count is 0 and not 1.
    engine::Object::DestroyImmediate(brief);
    settle();
    EXPECT_EQ(RefsOf(dawn), 0);

    // The bare name is resolved to the path "Sound/UI/Click", under which the clip was added
    // above.
    Facade().SetUIPlaySound("Click", go);
    Facade().LoadedCB();
    auto* sound = go->GetComponent<ui::UIPlaySound>();
    ASSERT_NE(sound, nullptr) << "added when missing";
    EXPECT_EQ(sound->audioClip(), click);
    Facade().SetUIPlaySound("Missing", go);
    Facade().LoadedCB();
    EXPECT_EQ(sound->audioClip(), click) << "nothing delivered, nothing changed";
}

TEST_F(ResourcesManagerServicesTest, ASynchronousSceneLoadAddsWhenAsked) {
    engine::SceneManager::RegisterScene("Base", [](engine::Scene) {});
    engine::SceneManager::RegisterScene("Overlay", [](engine::Scene) {});
    // The second argument chooses between replacing the open scenes (false) and adding to them
    // (true). The counts read below are therefore n, n + 1 and finally 1.
    EXPECT_TRUE(Facade().LoadScene("Base", false, true));
    const int single = engine::SceneManager::sceneCount();
    EXPECT_TRUE(Facade().LoadScene("Overlay", true, true));
    EXPECT_EQ(engine::SceneManager::sceneCount(), single + 1) << "added to the open scenes";
    EXPECT_TRUE(Facade().LoadScene("Base", false, true));
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1) << "a single load replaces them";
}

TEST_F(ResourcesManagerServicesTest, TexturesAndMaterialsAreRecordedInTheirNamedSlots) {
    engine::Resources::AddAsset("T/Slot", std::make_unique<engine::Texture2D>("Slot"));
    engine::Resources::AddAsset("M/Slot", std::make_unique<engine::Material>("Slot"));
    auto* texture = ResourceMgr::Instance().LoadTexture("T/Slot", ResourceCacheType::rctRefAdd);
    auto* material = ResourceMgr::Instance().LoadMaterial("M/Slot", ResourceCacheType::rctRefAdd);
    ASSERT_TRUE(texture != nullptr && material != nullptr);
    GameObject* go = GameObject::Create("Holder");
    BaseResLoader* loader = Facade().UIResLoader();
    const int before = loader->ResCount();
    struct Case {
        AssetType type;
        Object* res;
        const std::type_info* kind;
        const char* slot;
    };
    // Each row gives the kind and slot name an asset type must be filed under. The Texture2D is
    // filed under its base, engine::Texture, so clearing it by the derived type would name a
    // different kind.
    const Case cases[] = {
        {AssetType::AT_Texture2D, texture, &typeid(engine::Texture), "_MainTex"},
        {AssetType::AT_Material, material, &typeid(engine::Material), "_Mat_0"},
    };
    for (const Case& c : cases) {
        Facade().SetResources(go, c.res, c.type);
        EXPECT_EQ(loader->ResCount(), before + 1) << c.slot;
        // Clearing doubles as the lookup: the number of records falls back only if the asset was
        // stored under this very kind and slot name.
        loader->ClearResource(go, c.kind, c.slot);
        EXPECT_EQ(loader->ResCount(), before) << c.slot << " held it";
    }
}

TEST_F(ResourcesManagerServicesTest, AShaderBundleIsAskedForInLowerCase) {
    const std::string bundle = Name("grayshaders");
    WriteBundle(bundle, {{"Gray", Kind::Shader, {}}});
    Record(bundle, {"Custom/Gray"});
    std::string asked = bundle;
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : asked) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    int ends = 0;
    // The request uses capitals while the bundle was recorded as bundle; the shader form finds it
    // by lowering the name, and the plain form at the end refuses the same string.
    EXPECT_TRUE(Facade().PreLoadAndBuildAssetBundleShaders(asked, [&] { ++ends; }, 0));
    for (int i = 0; i < 5 && ends == 0; ++i) {
        Frame();
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Facade().PreLoadAssetBundle(asked, &typeid(engine::Shader), {}, 0)) << "the plain form keeps the case";
}

TEST_F(ResourcesManagerServicesTest, ATeardownForAReloadSweepsTheUnusedAssets) {
    Frame(); // any earlier sweep ends
    const int sweeps = engine::Resources::unusedSweepCount();
    // The sweep is started inside the call, so the counter goes from n to n + 1 before any frame
    // runs. OnAppExit(false) further down has to leave it there.
    Facade().AutoUpdateClear();
    EXPECT_EQ(engine::Resources::unusedSweepCount(), sweeps + 1);
    Frame();
    Facade().OnAppExit(false);
    EXPECT_EQ(engine::Resources::unusedSweepCount(), sweeps + 1) << "leaving the game alone sweeps nothing";
}

TEST_F(ResourcesManagerServicesTest, AWidgetTextureFromABundleArrivesInLaterFrames) {
    const std::string bundle = Name("portraits");
    const std::string listed = ResourcesManager::GetRealPath(AssetType::AT_Texture, "Faces/Ann", true);
    // The bundle holds the asset under the part after the last slash, while the record lists the
    // whole path. With no slash, rfind gives npos, npos + 1 wraps to 0 and the full name would be
    // used.
    WriteBundle(bundle, {Tex(listed.substr(listed.rfind('/') + 1))});
    Record(bundle, {listed});
    GameObject* go = GameObject::Create("Face");
    auto* widget = go->AddComponent<ui::UITexture>();
    Facade().SetUITexture("Faces/Ann", go);
    // A packaged texture is set after one LoadedCB; one in a bundle is not, so callers must cope
    // with the widget staying empty for some frames.
    Facade().LoadedCB();
    EXPECT_EQ(widget->mainTexture(), nullptr) << "loaded in steps, not within the pump";
    for (int i = 0; i < 10 && widget->mainTexture() == nullptr; ++i) {
        Pump();
    }
    EXPECT_NE(widget->mainTexture(), nullptr);
}

TEST_F(ResourcesManagerServicesTest, ScenesAndTeardown) {
    engine::SceneManager::RegisterScene("Orbit", [](engine::Scene) {});
    std::vector<float> seen;
    Facade().LoadSceneAsyn(
        "Orbit", true, [&](const std::shared_ptr<engine::AsyncOperation>& op) { seen.push_back(op->progress()); },
        false);
    for (int i = 0; i < 8; ++i) {
        Frame();
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.back(), 0.9f);
    // The scene is still waiting to be activated here. A further frame must add no call, so a
    // caller cannot count on the callback as a steady tick while it waits.
    const std::size_t calls = seen.size();
    Frame();
    EXPECT_EQ(seen.size(), calls) << "held at 0.9: no more calls";

    int closes = 0;
    // With no scene named there is no operation to follow, but the callback still runs once,
    // inside the call, with null. Callbacks must check op before using it.
    Facade().CloseSceneAsyn("", [&](const std::shared_ptr<engine::AsyncOperation>& op) {
        EXPECT_EQ(op, nullptr);
        ++closes;
    });
    EXPECT_EQ(closes, 1);

    engine::Resources::AddTemplate("Ships/Queued", engine::Template(Node("Queued")));
    int delivered = 0;
    Facade().LoadOriginal<Object>(AssetType::AT_Prefab, "Ships/Queued",
                                  [&](Object*, const LoadParams&) { ++delivered; }, {}, eResourceType::Global, false,
                                  {});
    // Nothing has been pumped since the request, so it is still queued at this point. The count of
    // 1 and the later delivery show that OnAppExit(true) neither drops nor serves it.
    Facade().OnAppExit(true);
    EXPECT_EQ(Facade().LoadedInfoCount(), 1) << "the queue is left alone";
    Facade().LoadedCB();
    EXPECT_EQ(delivered, 1);
}

TEST_F(ResourcesManagerServicesTest, OnlyTheWatchedBuffWritesItsTestLines) {
    struct Case {
        int32_t buff;
        const char* path;
        std::size_t lines;
        const char* first;
    };
    // Only "Fx/Burn" gets a template and a pool, so the other two paths in the table cannot
    // produce an object.
    engine::Resources::AddTemplate("Fx/Burn", engine::Template(Node("Burn")));
    PoolManager::Instance()->CreatePool(
        "Fx/Burn", ResourceMgr::Instance().LoadPrefab("Fx/Burn", ResourceCacheType::rctRefAdd), eResourceType::Global);
    // The two words closing the first line say whether the path is empty and whether nothing was
    // found for it: "Fx/Burn" gives False False, "" gives True True and "Fx/None" gives False
    // True. Buff 7 writes nothing, even for a path that fails.
    const Case cases[] = {
        {2040015, "Fx/Burn", 1, "CreateGameObjectTest:00000000000000000000000:False False"},
        {2040015, "", 2, "CreateGameObjectTest:00000000000000000000000:True True"},
        {2040015, "Fx/None", 2, "CreateGameObjectTest:00000000000000000000000:False True"},
        {7, "Fx/None", 0, nullptr},
    };
    for (const Case& c : cases) {
        // Created anew for each row, so the line counts do not add up across rows.
        log::Capture capture;
        GameObject* go = Facade().CreateGameObjectTest(c.buff, c.path, true, eResourceType::Global);
        EXPECT_EQ(go != nullptr, std::string(c.path) == "Fx/Burn" && c.buff == 2040015) << c.path;
        ASSERT_EQ(capture.Errors().size(), c.lines) << c.buff << " " << c.path;
        if (c.first != nullptr) {
            EXPECT_EQ(capture.Errors()[0].find(c.first) != std::string::npos, true) << capture.Errors()[0];
        }
        // The second line, marked with ones, appears when the watched buff ends up without an
        // object; a successful creation stops at the first.
        if (c.lines == 2) {
            EXPECT_TRUE(capture.Contains("CreateGameObjectTest:11111111111111111111111:"));
        }
    }
}

} // namespace
} // namespace vor
