/*
 * Loads assets through BaseResLoader and checks that it holds references for as long as its slots
 * are filled, giving them back on replacement, clearing or destruction. Tests first put assets
 * into the engine's Resources, then load them and read the count in AssetCacheManager through
 * RefsOf. The batch tests also step the engine by hand, since later items load in later frames.
 * Engine, cache and resource manager are shared between tests, so the setup resets them before it
 * creates any object.
 */
#include "resources/BaseResLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/Sprite.h"
#include "resources/AssetCacheManager.h"
#include "resources/ResourceMgr.h"

namespace vor {
namespace {

using engine::GameObject;
using engine::Object;

// Separates two kinds of unused: -1 means the cache has no entry for the asset, so it was not
// loaded, while 0 means an entry exists that nobody holds.
int RefsOf(const Object* asset) {
    AssetCache* entry = AssetCacheManager::Instance().FindOrgObjCache(asset);
    return entry == nullptr ? -1 : entry->RefCount();
}

template <class T> T* Add(const std::string& path) {
    auto asset = std::make_unique<T>(path);
    // Taken before the move, which empties the unique_ptr. Resources owns the asset afterwards and
    // the returned pointer merely borrows it.
    T* raw = asset.get();
    engine::Resources::AddAsset(path, std::move(asset));
    return raw;
}

// A texture at "<folder>/Resources/<name>.png" with sprites cut under "<name>".
engine::Texture2D* AddSpriteSet(const std::string& name, const std::vector<std::string>& sprites) {
    engine::Texture2D* texture = Add<engine::Texture2D>("ui/Resources/" + name + ".png");
    for (const std::string& s : sprites) {
        // Sprites go under the bare name, while the texture has its full path: for "icons" the
        // texture is at "ui/Resources/icons.png" and the sprites are under "icons". They all point
        // to the one texture, whose count the tests read.
        engine::Resources::AddSubAsset(name, std::make_unique<engine::Sprite>(s, texture));
    }
    return texture;
}

// The loader sits on its own "Screen" object, apart from the owner, so either can be destroyed
// without the other.
class BaseResLoaderTest : public ::testing::Test {
protected:
    // The order matters: engine first, then both caches, and the objects last so that they belong
    // to the fresh engine.
    void SetUp() override {
        engine::Engine::Reset();
        AssetCacheManager::Instance().AutoUpdateClear(true);
        ResourceMgr::Instance().GetResLoader()->AutoUpdateClear();
        loader = GameObject::Create("Screen")->AddComponent<BaseResLoader>();
        owner = GameObject::Create("Owner");
    }
    void TearDown() override { AssetCacheManager::Instance().AutoUpdateClear(true); }
    static Object* LoadTex(const std::string& path) {
        // Comes back with one reference taken. SetResource takes that reference over instead of
        // adding its own, which is why a recorded asset counts 1 and not 2.
        return ResourceMgr::Instance().LoadTexture(path, ResourceCacheType::rctRefAdd);
    }
    BaseResLoader* loader = nullptr;
    GameObject* owner = nullptr;
};

TEST_F(BaseResLoaderTest, RecordingReleasesWhatTheSlotHeldAndWhatNoOwnerCanHold) {
    Add<engine::Texture2D>("T/a");
    Add<engine::Texture2D>("T/b");
    EXPECT_EQ(loader->GetResList(), nullptr) << "no map before the first recording";
    Object* a = LoadTex("T/a");
    // A slot is identified by owner, type and name together. Recording b below with the same three
    // replaces a.
    loader->SetResource(owner, a, &typeid(engine::Texture), "_MainTex", "");
    EXPECT_EQ(RefsOf(a), 1);
    Object* b = LoadTex("T/b");
    loader->SetResource(owner, b, &typeid(engine::Texture), "_MainTex", "");
    EXPECT_EQ(RefsOf(a), 0) << "the slot's previous content went back";
    EXPECT_EQ(RefsOf(b), 1);
    // Recording null empties the slot: the old content is released and no entry remains.
    loader->SetResource(owner, nullptr, &typeid(engine::Texture), "_MainTex", "");
    EXPECT_EQ(RefsOf(b), 0);
    EXPECT_EQ(loader->ResCount(), 0);

    // The Ref lets the test go on naming the object after its destruction.
    engine::Ref<GameObject> gone(GameObject::Create("Gone"));
    engine::Object::DestroyImmediate(gone.get());
    Object* c = LoadTex("T/a");
    loader->SetResource(gone.get(), c, &typeid(engine::Texture), "", ""); // a destroyed owner reads as none
    EXPECT_EQ(RefsOf(c), 0) << "an absent owner: released at once";
    EXPECT_EQ(loader->ResCount(), 0);

    loader->SetResource(owner, LoadTex("T/a"), &typeid(engine::Texture), "", "");
    // The type serves as part of the slot's key and isn't matched against the asset, so a texture
    // recorded as a material is accepted here. Owner and name equal those of the line before,
    // which leaves the type as the sole difference.
    loader->SetResource(owner, LoadTex("T/b"), &typeid(engine::Material), "", ""); // another kind, another slot
    EXPECT_EQ(loader->GetResList()->size(), 2u);
    loader->ClearAllResources();
    EXPECT_EQ(RefsOf(a), 0);
    EXPECT_EQ(RefsOf(b), 0);
    // Clearing keeps the map and empties it, so null means that nothing was ever recorded.
    ASSERT_NE(loader->GetResList(), nullptr);
    EXPECT_TRUE(loader->GetResList()->empty());

    // The index is appended in decimal, so 11 gives "_Mat_11"; a negative index gives an empty
    // name.
    for (auto [index, name] : {std::pair{0, "_Mat_0"}, {2, "_Mat_2"}, {11, "_Mat_11"}, {-1, ""}}) {
        EXPECT_EQ(BaseResLoader::GetMatResName(index), name) << index;
    }
}

TEST_F(BaseResLoaderTest, OneAssetInTwoVariablesHoldsOneReference) {
    Object* texture = Add<engine::Texture2D>("T/shared");
    engine::Texture* first = nullptr;
    engine::Texture* second = nullptr;
    EXPECT_TRUE(loader->LoadTexture(first, "T/shared"));
    EXPECT_TRUE(loader->LoadTexture(second, "T/shared"));
    EXPECT_EQ(first, texture);
    EXPECT_EQ(RefsOf(texture), 1);
    // There is one reference for both variables, so clearing either of them releases the asset.
    // The other variable isn't reset by this and keeps its pointer until the next load writes to
    // it.
    loader->ClearTexture(second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(RefsOf(texture), 0);
    EXPECT_FALSE(loader->LoadTexture(first, "T/none"));
    EXPECT_EQ(first, nullptr) << "a failed load clears the variable";
    engine::Texture* untouched = first;
    EXPECT_FALSE(loader->LoadTexture(untouched, ""));
}

TEST_F(BaseResLoaderTest, AMaterialFromAnotherFileWaitsUntilTheOwnerIsCleared) {
    Object* red = Add<engine::Material>("M/red");
    Object* blue = Add<engine::Material>("M/blue");
    auto* renderer = owner->AddComponent<engine::MeshRenderer>();
    EXPECT_TRUE(loader->LoadMaterial(renderer, "M/red"));
    EXPECT_EQ(renderer->sharedMaterial(), red);
    EXPECT_TRUE(loader->CheckMaterialResource(renderer, "M/red"));
    EXPECT_FALSE(loader->CheckMaterialResource(renderer, "M/blue")) << "held, but from another file";
    EXPECT_TRUE(loader->LoadMaterial(renderer, "M/red")) << "the same file";
    EXPECT_EQ(RefsOf(red), 1) << "no second reference";
    // Refused before any loading, as the missing cache entry for blue shows below. The caller has
    // to clear the renderer first to switch files.
    EXPECT_FALSE(loader->LoadMaterial(renderer, "M/blue"));
    EXPECT_EQ(renderer->sharedMaterial(), red) << "unchanged";
    EXPECT_EQ(RefsOf(blue), -1) << "nothing loaded";
    loader->ClearMaterials(renderer);
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(RefsOf(red), 0);
    EXPECT_TRUE(loader->LoadMaterial(renderer, "M/blue"));
    EXPECT_EQ(renderer->sharedMaterial(), blue);
    // Differs from the refusal above: a different file leaves the renderer as it was, an empty
    // file name takes its material off.
    EXPECT_FALSE(loader->LoadMaterial(renderer, ""));
    EXPECT_EQ(renderer->sharedMaterial(), nullptr) << "a refused load clears the shared material";
}

TEST_F(BaseResLoaderTest, SpriteSetsAreRecordedOncePerFileAndReleasedWhole) {
    engine::Texture2D* icons = AddSpriteSet("icons", {"gun", "shield"});
    engine::Texture2D* flags = AddSpriteSet("flags", {"red"});
    auto* renderer = owner->AddComponent<engine::SpriteRenderer>();
    // One load on the same renderer and the state expected after it.
    struct Step {
        const char* file;
        const char* sprite; // nullptr: the set's first sprite
        bool ok;
        const char* shown; // nullptr: none
        // Expected count of the set's texture. It grows with the number of sprites, as the set is
        // held whole: 2 for icons (gun and shield), 1 for flags, and -1 before the first load.
        int iconRefs;
        int flagRefs;
    };
    // The rows build on each other and can't be reordered. Row four asks for a named sprite while
    // another file is recorded: the renderer shows none, yet the icons set stays held at 2. Row
    // five names no sprite, so the flags set takes the slot and icons drops to 0.
    const Step steps[] = {
        {"ui/Resources/icons.png", nullptr, true, "gun", 2, -1},
        {"ui/Resources/icons.png", nullptr, true, "gun", 2, -1},     // same file: nothing loaded
        {"ui/Resources/icons.png", "shield", true, "shield", 2, -1}, // from the recorded set
        {"ui/Resources/flags.png", "red", false, nullptr, 2, -1},    // another file recorded: none
        {"ui/Resources/flags.png", nullptr, true, "red", 0, 1},      // the new set replaces the old
        {"ui/Resources/none.png", nullptr, false, nullptr, 0, 0},    // missing: slot released
        {"ui/Resources/icons.png", "missing", false, nullptr, 0, 0}, // no such sprite: the set goes back
        {"ui/Resources/icons.png", "gun", true, "gun", 2, 0},
    };
    for (const Step& s : steps) {
        // The two overloads treat a recorded set differently: without a sprite name another file
        // replaces it, with a name it is kept and the load fails.
        const bool ok =
            s.sprite == nullptr ? loader->LoadSprite(renderer, s.file) : loader->LoadSprite(renderer, s.file, s.sprite);
        const std::string label = std::string(s.file) + " / " + (s.sprite ? s.sprite : "first");
        EXPECT_EQ(ok, s.ok) << label;
        // Both sides turn a null into "none", so a missing sprite compares as text instead of
        // being dereferenced.
        EXPECT_EQ(renderer->sprite() ? renderer->sprite()->name() : std::string("none"), s.shown ? s.shown : "none")
            << label;
        EXPECT_EQ(RefsOf(icons), s.iconRefs) << label;
        EXPECT_EQ(RefsOf(flags), s.flagRefs) << label;
    }
}

TEST_F(BaseResLoaderTest, FontsControllersAndTextureSlots) {
    Object* font = Add<engine::Font>("F/main");
    Add<engine::RuntimeAnimatorController>("A/idle");
    Object* hull = Add<engine::Texture2D>("T/hull");
    auto* text = owner->AddComponent<engine::TextMesh>();
    EXPECT_TRUE(loader->LoadFont(text, "F/main"));
    EXPECT_EQ(text->font(), font);
    EXPECT_FALSE(loader->LoadFont(text, ""));
    EXPECT_EQ(text->font(), nullptr) << "an empty name clears the font";
    EXPECT_EQ(RefsOf(font), 0);

    auto* animator = owner->AddComponent<engine::Animator>();
    EXPECT_TRUE(loader->LoadAniController(animator, "A/idle"));
    // A failed load also takes off the controller that the previous line had set.
    EXPECT_FALSE(loader->LoadAniController(animator, "A/none"));
    EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);

    auto* renderer = GameObject::Create("Hull")->AddComponent<engine::MeshRenderer>();
    // Textures are set on a material, so a renderer without one refuses the load.
    EXPECT_FALSE(loader->LoadTexture(renderer, "T/hull", "_Detail")) << "no material to set it on";
    EXPECT_FALSE(loader->LoadMainTexture(renderer, "T/hull"));
    engine::Material shared("shared");
    renderer->SetSharedMaterial(&shared);
    EXPECT_TRUE(loader->LoadTexture(renderer, "T/hull", "_Detail"));
    EXPECT_TRUE(loader->LoadMainTexture(renderer, "T/hull"));
    EXPECT_EQ(renderer->material()->GetTexture("_Detail"), hull);
    EXPECT_EQ(renderer->material()->mainTexture(), hull);
    EXPECT_EQ(shared.mainTexture(), nullptr) << "set on the renderer's own copy";
    // Two slots on one renderer count separately, unlike two plain variables, which share a single
    // reference.
    EXPECT_EQ(RefsOf(hull), 2) << "one per slot";
    loader->ClearTexture(renderer, "_Detail");
    EXPECT_EQ(renderer->material()->GetTexture("_Detail"), nullptr);
    // The main texture slot still holds the same asset, so clearing "_Detail" gives back one
    // reference of the two.
    EXPECT_EQ(RefsOf(hull), 1);
    engine::Object::DestroyImmediate(loader->gameObject());
    EXPECT_EQ(RefsOf(hull), 0) << "a destroyed loader gives back everything";
}

// An item source over a list of renderers with one material file.
struct Screen {
    std::vector<engine::MeshRenderer*> items;
    // Every index the loader asked for, in order, including those that were answered with false.
    std::vector<int> asked;
    // The default matches no index of a valid range, so the source stops only at the end of its
    // list.
    int stopAt = -1;
    // Fills both outputs only when it returns true; false tells the loader that there is nothing
    // to load at this index.
    bool ItemAt(int index, engine::MeshRenderer*& a, std::string& fileName) {
        // Logged before the checks, so that refused requests show up as well.
        asked.push_back(index);
        if (index == stopAt || index >= static_cast<int>(items.size())) {
            return false;
        }
        a = items[static_cast<std::size_t>(index)];
        fileName = "M/hull";
        return true;
    }
};

TEST_F(BaseResLoaderTest, BatchesHandleOneItemPerEndOfFrameAndRestartPerSource) {
    Add<engine::Material>("M/hull");
    Screen screen;
    for (int i = 0; i < 5; ++i) {
        screen.items.push_back(GameObject::Create("Item")->AddComponent<engine::MeshRenderer>());
    }
    // Binds the method to the address of this screen, which therefore has to outlive the batch.
    // Its Key is what a running batch is looked up by.
    auto source = BaseResLoader::OnGetItem<engine::MeshRenderer>::Of<&Screen::ItemAt>(&screen);
    auto loaded = [&] {
        int n = 0;
        for (auto* r : screen.items) {
            n += r->sharedMaterial() != nullptr ? 1 : 0;
        }
        return n;
    };
    struct Range {
        int start;
        int end;
    };
    // An end before the start, a negative start and a negative end are refused before the source
    // is asked for anything.
    for (Range r : {Range{3, 2}, Range{-1, 2}, Range{0, -1}}) {
        EXPECT_FALSE(loader->LoadMaterialAsync(r.start, r.end, source, 0.0f));
        engine::Engine::Step(0.02f);
        EXPECT_EQ(loaded(), 0) << r.start << ".." << r.end;
        EXPECT_TRUE(screen.asked.empty());
    }

    // Both ends are included, so 0 to 4 means five items: one loaded inside this call and one more
    // with each Step.
    EXPECT_TRUE(loader->LoadMaterialAsync(0, 4, source, 0.0f));
    EXPECT_EQ(loaded(), 1) << "the first item at once";
    engine::Engine::Step(0.02f);
    EXPECT_EQ(loaded(), 2);
    EXPECT_TRUE(loader->IsLoadCoroutineRunning(source.Key()));
    // Takes the two loaded materials off again, so that reaching five later requires the restarted
    // batch to begin at index 0.
    loader->ClearMaterials(screen.items[0]);
    loader->ClearMaterials(screen.items[1]);
    screen.asked.clear();
    EXPECT_TRUE(loader->LoadMaterialAsync(0, 4, source, 0.0f)) << "the same source restarts";
    // Four steps are enough for the remaining items; the two spare ones let the batch end and
    // would expose extra requests from the first batch.
    for (int i = 0; i < 6; ++i) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_EQ(loaded(), 5);
    EXPECT_EQ(screen.asked, (std::vector<int>{0, 1, 2, 3, 4})) << "the first batch stopped";
    EXPECT_FALSE(loader->IsLoadCoroutineRunning(source.Key()));

    Screen other;
    other.items = screen.items;
    other.stopAt = 0;
    // The result depends on the first item, which is handled within the call. The renderers
    // already have materials, so the asked list is the evidence here.
    EXPECT_FALSE(loader->LoadMaterialAsync(
        0, 4, BaseResLoader::OnGetItem<engine::MeshRenderer>::Of<&Screen::ItemAt>(&other), 0.5f));
    EXPECT_EQ(other.asked, std::vector<int>{0}) << "a source that answers false first loads nothing";
}

TEST_F(BaseResLoaderTest, ABatchWithADelayWaitsThatMuchScaledGameTimeBetweenItems) {
    Add<engine::Material>("M/hull");
    Screen screen;
    for (int i = 0; i < 3; ++i) {
        screen.items.push_back(GameObject::Create("Item")->AddComponent<engine::MeshRenderer>());
    }
    auto source = BaseResLoader::OnGetItem<engine::MeshRenderer>::Of<&Screen::ItemAt>(&screen);
    EXPECT_TRUE(loader->LoadMaterialAsync(0, 2, source, 0.05f));
    EXPECT_EQ(screen.asked, std::vector<int>{0}) << "the first item at once";
    // Five steps of 0.02 s make 0.1 s, twice the delay, but at scale 0 no game time passes.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_EQ(screen.asked, std::vector<int>{0}) << "a standing clock holds the batch";
    engine::Time::SetTimeScale(1.0f);
    // Two steps add up to 0.04 s, still short of the 0.05 s delay; the third reaches 0.06 s and
    // lets index 1 load.
    engine::Engine::Step(0.02f);
    engine::Engine::Step(0.02f);
    EXPECT_EQ(screen.asked, std::vector<int>{0});
    engine::Engine::Step(0.02f);
    EXPECT_EQ(screen.asked, (std::vector<int>{0, 1})) << "after 0.06 s of game time";
    // The delay applies again before index 2, and three more steps cover it.
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_EQ(screen.asked, (std::vector<int>{0, 1, 2}));
}

TEST_F(BaseResLoaderTest, DestroyingAnObjectClearsItsLoaderFirst) {
    Object* texture = Add<engine::Texture2D>("T/a");
    loader->SetResource(owner, LoadTex("T/a"), &typeid(engine::Texture), "", "");
    // A Ref reads as false once its object is destroyed, which lets the test watch the object
    // without keeping it alive.
    engine::Ref<GameObject> screen(loader->gameObject());
    BaseResLoader::DestroyGameObj(screen.get());
    // Checked before any Step: the loader's references go back within the call itself, while the
    // object may last until the frame ends.
    EXPECT_EQ(RefsOf(texture), 0) << "released before the end of the frame";
    engine::Ref<GameObject> plain(owner);
    // This object has no loader, and the call must destroy it all the same.
    BaseResLoader::DestroyGameObj(owner);
    engine::Engine::Step(0.02f);
    EXPECT_FALSE(screen);
    EXPECT_FALSE(plain);
}

} // namespace
} // namespace vor
