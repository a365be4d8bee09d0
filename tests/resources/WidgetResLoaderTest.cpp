/*
 * Drives the loader that puts textures, materials, shaders, sprites and atlases on widgets, and
 * checks two things after a call: what the widget shows and how many references the asset cache
 * counts for the source asset. Assets are registered under a path first, then loaded through that
 * path, so a pointer kept from registration can be compared with what the widget ends up with. The
 * tests separate three outcomes: a load that replaces the slot's old record, a load that finds
 * nothing, and a refused call that changes nothing. Batch loads pull widgets from an index
 * callback and advance only when the engine is stepped.
 */
#include "resources/WidgetResLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Template.h"
#include "platform/log/Log.h"
#include "platform/ui/UIAtlas.h"
#include "resources/AssetCacheManager.h"
#include "resources/ResourceMgr.h"

namespace vor {
namespace {

using engine::GameObject;
using engine::Object;

// Tells two idle states apart: -1 means the cache has no entry for the asset, so it was not
// loaded, while 0 means an entry exists but nothing holds it. A test that expects 0 after a
// release would therefore fail on an asset that was never loaded.
int RefsOf(const Object* asset) {
    AssetCache* entry = AssetCacheManager::Instance().FindOrgObjCache(asset);
    return entry == nullptr ? -1 : entry->RefCount();
}

template <class T> T* Add(const std::string& path) {
    auto asset = std::make_unique<T>(path);
    // Taken before the move, because the unique_ptr is null afterwards. The asset store owns the
    // object from then on, and the returned pointer is only for comparing and configuring.
    T* raw = asset.get();
    engine::Resources::AddAsset(path, std::move(asset));
    return raw;
}

// An atlas template; without sprite names it carries no atlas.
engine::Prefab* AddAtlasTemplate(const std::string& path, std::vector<std::string> sprites, engine::Material* mat) {
    engine::TemplateNode root;
    root.name = path;
    auto prefab = std::make_unique<engine::Prefab>(engine::Template(root));
    // With an empty sprite list the component is left out and mat is ignored, which gives a
    // template that loads properly but has no atlas to hand out.
    if (!sprites.empty()) {
        prefab->AddComponent(std::make_unique<ui::UIAtlas>(path, std::move(sprites)))->SetSpriteMaterial(mat);
    }
    engine::Prefab* raw = prefab.get();
    engine::Resources::AddAsset(path, std::move(prefab));
    return raw;
}

// Widgets handed out by index; every one has the same file.
struct Wall {
    std::vector<ui::UITexture*> items;
    std::vector<int> asked;
    bool ItemAt(int index, ui::UITexture*& widget, std::string& fileName) {
        // Recorded before the range check, so a request past the end would show up in the list as
        // well. That lets a test prove which indexes were requested, not just which were served.
        asked.push_back(index);
        if (index >= static_cast<int>(items.size())) {
            return false;
        }
        widget = items[static_cast<std::size_t>(index)];
        fileName = "T/wall";
        return true;
    }
};

class WidgetResLoaderTest : public ::testing::Test {
protected:
    // The cache manager and the resource manager are singletons shared by the tests in this
    // process, so they are cleared before new objects are made. Exact counts such as 1 or -1 rely
    // on no entries being left from an earlier test.
    void SetUp() override {
        engine::Engine::Reset();
        AssetCacheManager::Instance().AutoUpdateClear(true);
        ResourceMgr::Instance().GetResLoader()->AutoUpdateClear();
        loader = GameObject::Create("Screen")->AddComponent<WidgetResLoader>();
        widget = GameObject::Create("Picture")->AddComponent<ui::UITexture>();
    }
    void TearDown() override { AssetCacheManager::Instance().AutoUpdateClear(true); }
    WidgetResLoader* loader = nullptr;
    ui::UITexture* widget = nullptr;
};

// Walks one slot through load, reload, failed load, clear and refusal. The failed load returns
// false like a refusal does, but it empties the slot, whereas a refusal leaves things as they are.
TEST_F(WidgetResLoaderTest, MainTextureReloadsKeepOneReferenceAndAMissingOneEmptiesTheSlot) {
    engine::Texture2D* sky = Add<engine::Texture2D>("T/sky");
    widget->SetDrawMaterial(Add<engine::Material>("M/own"));
    ASSERT_TRUE(loader->LoadMainTexture(widget, "T/sky"));
    EXPECT_EQ(widget->mainTexture(), sky);
    EXPECT_EQ(widget->drawMaterial()->mainTexture(), sky) << "a texture widget also feeds its material";
    EXPECT_EQ(RefsOf(sky), 1);
    ASSERT_TRUE(loader->LoadMainTexture(widget, "T/sky")) << "the same file loads again";
    // Two successful loads into one slot still make one reference: the reload adds one and gives
    // one back. Without the give-back the count here would be 2 and a single clear could not bring
    // it to 0.
    EXPECT_EQ(RefsOf(sky), 1) << "the new reference came before the old one went";
    EXPECT_EQ(widget->mainTexture(), sky);

    EXPECT_FALSE(loader->LoadMainTexture(widget, "T/none"));
    EXPECT_EQ(RefsOf(sky), 0) << "a missing texture still releases the slot";
    EXPECT_EQ(widget->mainTexture(), nullptr);
    EXPECT_EQ(loader->ResCount(), 0);

    ASSERT_TRUE(loader->LoadMainTexture(widget, "T/sky"));
    loader->ClearMainTexture(widget);
    EXPECT_EQ(RefsOf(sky), 0);
    EXPECT_EQ(widget->mainTexture(), nullptr);
    EXPECT_EQ(widget->drawMaterial()->mainTexture(), nullptr);

    EXPECT_FALSE(loader->LoadMainTexture(widget, ""));
    // The cast picks the widget type. LoadMainTexture also accepts atlas sprites, so a bare
    // nullptr would not say which kind of widget is meant.
    EXPECT_FALSE(loader->LoadMainTexture(static_cast<ui::UITexture*>(nullptr), "T/sky"));
    EXPECT_EQ(RefsOf(sky), 0) << "refused calls load nothing";
}

// Covers the one slot that does not replace its content by itself: a material from a different
// file is turned down until ClearMaterial has removed the recorded one, while asking for the same
// file succeeds and keeps the current copy.
TEST_F(WidgetResLoaderTest, TheWidgetDrawsWithACopyAndAnotherFileWaitsForTheClear) {
    engine::Material* red = Add<engine::Material>("M/red");
    Add<engine::Material>("M/blue");
    ASSERT_TRUE(loader->LoadMaterial(widget, "M/red"));
    engine::Ref<engine::Material> copy(widget->drawMaterial());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), red);
    // The property is written to the widget's copy and then looked up on the loaded material,
    // which shows that the two do not share their property storage.
    copy->SetFloat("_Fade", 0.5f);
    EXPECT_FALSE(red->HasProperty("_Fade")) << "changing the copy leaves the loaded one";
    EXPECT_EQ(RefsOf(red), 1) << "the loaded material is recorded, the copy is not";

    EXPECT_TRUE(loader->LoadMaterial(widget, "M/red")) << "the same file";
    EXPECT_EQ(widget->drawMaterial(), copy.get()) << "unchanged";
    EXPECT_FALSE(loader->LoadMaterial(widget, "M/blue"));
    EXPECT_EQ(widget->drawMaterial(), copy.get());

    loader->ClearMaterial(widget);
    EXPECT_EQ(widget->drawMaterial(), nullptr);
    EXPECT_EQ(RefsOf(red), 0);
    {
        // The inner braces end the capture after this one call, so log lines from the rest of the
        // test are not swallowed.
        log::Capture quiet; // the back ends' missing-asset lines
        EXPECT_FALSE(loader->LoadMaterial(widget, "M/none")) << "a missing material";
    }
    EXPECT_EQ(widget->drawMaterial(), nullptr);
    EXPECT_FALSE(loader->CheckMaterialResource(widget, "M/none")) << "nothing recorded, so nothing waits";
    // The failed load of "M/none" left no record behind, so a different file is accepted without
    // another clear.
    EXPECT_TRUE(loader->LoadMaterial(widget, "M/blue"));
}

TEST_F(WidgetResLoaderTest, TexturePropertiesAndShaders) {
    engine::Texture2D* mask = Add<engine::Texture2D>("T/mask");
    engine::Shader* glow = Add<engine::Shader>("S/glow");
    // The widget has no draw material yet, and a named texture property lives on the material. The
    // refusal comes before the load, which is why the next check expects -1 and not 0.
    EXPECT_FALSE(loader->LoadTexture(widget, "T/mask", "_Mask")) << "no material to put it on";
    EXPECT_EQ(RefsOf(mask), -1) << "nothing was loaded";

    widget->SetDrawMaterial(Add<engine::Material>("M/own"));
    ASSERT_TRUE(loader->LoadTexture(widget, "T/mask", "_Mask"));
    EXPECT_EQ(widget->drawMaterial()->GetTexture("_Mask"), mask);
    EXPECT_EQ(RefsOf(mask), 1);
    loader->ClearTexture(widget, "_Mask");
    EXPECT_EQ(widget->drawMaterial()->GetTexture("_Mask"), nullptr);
    EXPECT_EQ(RefsOf(mask), 0);

    ASSERT_TRUE(loader->LoadShader(widget, "S/glow"));
    EXPECT_EQ(widget->shader(), glow);
    // A missing shader empties the slot and returns the old reference, so glow drops from 1 to 0
    // although ClearShader was not called.
    EXPECT_FALSE(loader->LoadShader(widget, "S/none"));
    EXPECT_EQ(widget->shader(), nullptr);
    EXPECT_EQ(RefsOf(glow), 0);
    ASSERT_TRUE(loader->LoadShader(widget, "S/glow"));
    loader->ClearShader(widget);
    EXPECT_EQ(widget->shader(), nullptr);
    EXPECT_EQ(RefsOf(glow), 0);
}

// Sprites are loaded as a set from one sheet and then picked by name, so the file can be found
// while the name is not. That failure keeps the sprite on show, unlike a missing texture or
// shader, which leaves the widget empty.
TEST_F(WidgetResLoaderTest, AMissingSpriteKeepsTheSpriteAndRecordsNoSet) {
    engine::Texture2D* sheet = Add<engine::Texture2D>("ui/Resources/ranks.png");
    for (const char* name : {"ensign", "captain"}) {
        // The sprites are registered under "ranks", which is the sheet's path after "Resources/"
        // without its extension; the loader is still given the full path.
        engine::Resources::AddSubAsset("ranks", std::make_unique<engine::Sprite>(name, sheet));
    }
    auto* badge = widget->gameObject()->AddComponent<ui::UI2DSprite>();
    ASSERT_TRUE(loader->LoadSprite(badge, "ui/Resources/ranks.png", "captain"));
    ASSERT_NE(badge->sprite2D(), nullptr);
    EXPECT_EQ(badge->sprite2D()->name(), "captain");
    // One badge shows one sprite, yet the sheet counts 2, as many as the sprites registered for
    // it. The count follows the set and not the number of widgets.
    EXPECT_EQ(RefsOf(sheet), 2) << "the whole set is recorded";
    ASSERT_TRUE(loader->LoadSprite(badge, "ui/Resources/ranks.png", "ensign"));
    EXPECT_EQ(RefsOf(sheet), 2) << "loaded again, the old set went back";

    // "admiral" is not in the set. The count goes from 2 to 0 because the record from the "ensign"
    // load is released along with the newly loaded set, even though the badge still shows
    // "ensign".
    EXPECT_FALSE(loader->LoadSprite(badge, "ui/Resources/ranks.png", "admiral"));
    ASSERT_NE(badge->sprite2D(), nullptr);
    EXPECT_EQ(badge->sprite2D()->name(), "ensign") << "the sprite is left as it was";
    EXPECT_EQ(RefsOf(sheet), 0) << "neither the new set nor the recorded one is held";
    EXPECT_EQ(loader->ResCount(), 0);
}

// Two batches over the same source must not disturb each other. Both walk indexes 0 to 2 side by
// side, one item per frame each.
TEST_F(WidgetResLoaderTest, TwoBatchesWithOneSourceBothRunToTheirEnd) {
    engine::Texture2D* wallTex = Add<engine::Texture2D>("T/wall");
    Wall wall;
    for (int i = 0; i < 3; ++i) {
        wall.items.push_back(GameObject::Create("Tile")->AddComponent<ui::UITexture>());
    }
    // The callback holds the address of wall, so wall has to outlive the frames stepped below.
    auto source = BaseResLoader::OnGetItem<ui::UITexture>::Of<&Wall::ItemAt>(&wall);
    // The range is inclusive and starts at 3 but ends at 2, so it is empty: the call is refused
    // and the source is not asked for anything.
    EXPECT_FALSE(loader->LoadMainTextureAsync(3, 2, source));
    EXPECT_TRUE(wall.asked.empty());

    EXPECT_TRUE(loader->LoadMainTextureAsync(0, 2, source));
    EXPECT_TRUE(loader->LoadMainTextureAsync(0, 2, source));
    EXPECT_EQ(wall.asked, (std::vector<int>{0, 0})) << "each handles its first item at once";
    loader->StopAllLoadCoroutines(); // not registered: they keep running
    // Two steps are enough for indexes 1 and 2. The extra ones would expose a batch that went on
    // past its last index, since a request for 3 would be recorded too.
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_EQ(wall.asked, (std::vector<int>{0, 0, 1, 1, 2, 2}));
    for (auto* tile : wall.items) {
        EXPECT_EQ(tile->mainTexture(), wallTex);
    }
    // Six loads ran, two for each tile, but the second load on a tile replaces the first one's
    // record, which leaves 3 references.
    EXPECT_EQ(RefsOf(wallTex), 3) << "one per tile";
}

// An atlas sits on a template, so the cache counts the template and not the atlas component. A
// load can therefore fail in two ways: the template is missing, or it is found but carries no
// atlas.
TEST_F(WidgetResLoaderTest, AnAtlasTemplateIsHeldByTheSpriteAndOneWithoutAnAtlasIsReleased) {
    engine::Material* common = Add<engine::Material>("M/common");
    engine::Prefab* commonTpl = AddAtlasTemplate("UI/Atlas/Common", {"btn", "frame"}, common);
    engine::Prefab* bareTpl = AddAtlasTemplate("UI/Atlas/Bare", {}, nullptr);
    auto* sprite = GameObject::Create("Button")->AddComponent<ui::UISprite>();

    ASSERT_TRUE(loader->LoadAltas(sprite, "UI/Atlas/Common"));
    ASSERT_NE(sprite->atlas(), nullptr);
    EXPECT_EQ(sprite->atlas(), commonTpl->GetComponent<ui::UIAtlas>());
    EXPECT_EQ(sprite->drawMaterial(), common) << "without its own material the sprite draws with the atlas's";
    EXPECT_EQ(RefsOf(commonTpl), 1) << "the template is what is held";
    ASSERT_TRUE(loader->LoadAltas(sprite, "UI/Atlas/Common"));
    EXPECT_EQ(RefsOf(commonTpl), 1) << "a reload replaces the record";

    EXPECT_FALSE(loader->LoadAltas(sprite, "UI/Atlas/Bare"));
    // The expected 0 shows that the template really was loaded and then given back; a template
    // that was not loaded would give -1.
    EXPECT_EQ(RefsOf(bareTpl), 0) << "a template without an atlas goes back at once";
    EXPECT_EQ(RefsOf(commonTpl), 0) << "and the sprite's slot is released";
    EXPECT_EQ(sprite->atlas(), nullptr);
    EXPECT_EQ(loader->ResCount(), 0);

    // Loaded again so that the missing template below has an atlas and a reference to clear.
    ASSERT_TRUE(loader->LoadAltas(sprite, "UI/Atlas/Common"));
    EXPECT_FALSE(loader->LoadAltas(sprite, "UI/Atlas/None"));
    EXPECT_EQ(sprite->atlas(), nullptr) << "a missing template clears the atlas too";
    EXPECT_EQ(RefsOf(commonTpl), 0);

    EXPECT_FALSE(loader->LoadAltas(sprite, ""));
    EXPECT_FALSE(loader->LoadAltas(nullptr, "UI/Atlas/Common"));
    EXPECT_EQ(RefsOf(commonTpl), 0) << "refused calls load nothing";
}

// Here the target is a plain pointer variable and not a widget, and the record belongs to the
// atlas it points to. Variables that share an atlas therefore share one record.
TEST_F(WidgetResLoaderTest, AtlasVariablesAreKeyedByTheAtlasItself) {
    engine::Prefab* commonTpl = AddAtlasTemplate("UI/Atlas/Common", {"btn"}, nullptr);
    engine::Prefab* bareTpl = AddAtlasTemplate("UI/Atlas/Bare", {}, nullptr);
    ui::UIAtlas* first = nullptr;
    ui::UIAtlas* second = nullptr;

    ASSERT_TRUE(loader->LoadAtlas(first, "UI/Atlas/Common"));
    EXPECT_EQ(first, commonTpl->GetComponent<ui::UIAtlas>());
    ASSERT_TRUE(loader->LoadAtlas(second, "UI/Atlas/Common"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(RefsOf(commonTpl), 1) << "one atlas in two variables holds one reference";

    // Clearing through one variable drops the shared record, so the count falls from 1 to 0 even
    // though second was loaded with the same atlas.
    loader->ClearAtlas(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(RefsOf(commonTpl), 0);
    loader->ClearAtlas(first); // already none: nothing

    ASSERT_TRUE(loader->LoadAtlas(first, "UI/Atlas/Common"));
    EXPECT_FALSE(loader->LoadAtlas(first, "UI/Atlas/Bare"));
    EXPECT_EQ(first, nullptr) << "the old atlas was cleared before the load";
    EXPECT_EQ(RefsOf(commonTpl), 0);
    EXPECT_EQ(RefsOf(bareTpl), 0);
    EXPECT_FALSE(loader->LoadAtlas(first, "UI/Atlas/None"));
    EXPECT_EQ(first, nullptr);

    ASSERT_TRUE(loader->LoadAtlas(first, "UI/Atlas/Common"));
    // The empty path is rejected before the old atlas is cleared. With "UI/Atlas/Bare" above, the
    // clearing had already happened when the load failed.
    EXPECT_FALSE(loader->LoadAtlas(first, "")) << "refused";
    EXPECT_EQ(first, commonTpl->GetComponent<ui::UIAtlas>()) << "a refused call changes nothing";
    loader->ClearAllResources();
    EXPECT_EQ(RefsOf(commonTpl), 0);
}

// Runs the texture widget's material, property and main texture slots on an atlas sprite, whose
// draw material falls back to the atlas's when it has none of its own.
TEST_F(WidgetResLoaderTest, AnAtlasSpriteHasTheTextureWidgetsSlots) {
    engine::Material* common = Add<engine::Material>("M/common");
    AddAtlasTemplate("UI/Atlas/Common", {"btn"}, common);
    engine::Material* red = Add<engine::Material>("M/red");
    engine::Texture2D* sky = Add<engine::Texture2D>("T/sky");
    engine::Texture2D* mask = Add<engine::Texture2D>("T/mask");
    auto* sprite = GameObject::Create("Button")->AddComponent<ui::UISprite>();
    ASSERT_TRUE(loader->LoadAltas(sprite, "UI/Atlas/Common"));

    // The sprite already draws with the atlas's material, but that one was not recorded by
    // LoadMaterial, so it does not block this load.
    ASSERT_TRUE(loader->LoadMaterial(sprite, "M/red"));
    engine::Material* copy = sprite->drawMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, red);
    EXPECT_NE(copy, common) << "its own material comes before the atlas's";
    EXPECT_FALSE(loader->LoadMaterial(sprite, "M/common")) << "another file waits for the clear";

    ASSERT_TRUE(loader->LoadTexture(sprite, "T/mask", "_Mask"));
    EXPECT_EQ(copy->GetTexture("_Mask"), mask);
    ASSERT_TRUE(loader->LoadMainTexture(sprite, "T/sky"));
    EXPECT_EQ(sprite->mainTexture(), sky);
    EXPECT_EQ(copy->mainTexture(), nullptr) << "only the texture widget feeds its material";
    EXPECT_EQ(RefsOf(sky), 1);

    // The property is cleared while the copy is still the draw material. After ClearMaterial,
    // drawMaterial() returns the atlas's shared material, which did not receive the mask.
    loader->ClearTexture(sprite, "_Mask");
    EXPECT_EQ(copy->GetTexture("_Mask"), nullptr);
    EXPECT_EQ(RefsOf(mask), 0);
    loader->ClearMainTexture(sprite);
    EXPECT_EQ(RefsOf(sky), 0);
    loader->ClearMaterial(sprite);
    EXPECT_EQ(RefsOf(red), 0);
    EXPECT_EQ(sprite->drawMaterial(), common) << "back to the atlas's material";
    EXPECT_EQ(loader->ResCount(), 1) << "only the atlas is left";
}

// Atlas sprites handed out by index, all from one template.
struct Buttons {
    std::vector<ui::UISprite*> items;
    bool ItemAt(int index, ui::UISprite*& widget, std::string& fileName) {
        // Returning false is how the source tells a batch that there are no more items; the two
        // output arguments are left untouched then.
        if (index >= static_cast<int>(items.size())) {
            return false;
        }
        widget = items[static_cast<std::size_t>(index)];
        fileName = "UI/Atlas/Common";
        return true;
    }
};

TEST_F(WidgetResLoaderTest, AnAtlasBatchGivesOneSpriteAFrameAndEndsWithItsSource) {
    engine::Prefab* commonTpl = AddAtlasTemplate("UI/Atlas/Common", {"btn"}, nullptr);
    Buttons buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.items.push_back(GameObject::Create("Button")->AddComponent<ui::UISprite>());
    }
    auto source = BaseResLoader::OnGetItem<ui::UISprite>::Of<&Buttons::ItemAt>(&buttons);
    // Indexes 0 to 5 are requested but only three sprites exist. Index 0 is handled inside the
    // call, 1 and 2 in later frames, and the false returned for 3 ends the batch early.
    ASSERT_TRUE(loader->LoadAltasAsync(0, 5, source)) << "the range runs past the source's end";
    EXPECT_NE(buttons.items[0]->atlas(), nullptr);
    EXPECT_EQ(buttons.items[1]->atlas(), nullptr);
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.02f);
    }
    for (auto* button : buttons.items) {
        EXPECT_EQ(button->atlas(), commonTpl->GetComponent<ui::UIAtlas>());
    }
    EXPECT_EQ(RefsOf(commonTpl), 3) << "one per sprite";
}

// Starts the shader, property and sprite batches together, so a batch that used another one's load
// or source would leave a wrong value on some item.
TEST_F(WidgetResLoaderTest, EachBatchRunsItsOwnLoadOnEveryItem) {
    engine::Texture2D* mask = Add<engine::Texture2D>("T/mask");
    engine::Shader* glow = Add<engine::Shader>("S/glow");
    engine::Material* red = Add<engine::Material>("M/red");
    engine::Texture2D* sheet = Add<engine::Texture2D>("ui/Resources/ranks.png");
    engine::Resources::AddSubAsset("ranks", std::make_unique<engine::Sprite>("captain", sheet));
    std::vector<ui::UITexture*> tiles;
    std::vector<ui::UI2DSprite*> badges;
    for (int i = 0; i < 2; ++i) {
        tiles.push_back(GameObject::Create("Tile")->AddComponent<ui::UITexture>());
        // Each tile gets a material of its own, because a property load is refused without one and
        // a shared material could not show that both tiles were handled.
        tiles.back()->SetDrawMaterial(Add<engine::Material>("M/own" + std::to_string(i)));
        badges.push_back(GameObject::Create("Badge")->AddComponent<ui::UI2DSprite>());
    }
    // Builds a source for whichever widget type the vector holds: a vector of UITexture pointers
    // gives W = UITexture. The vector is captured by reference and must outlive the batch, while
    // the path is captured by value.
    auto of = [](auto& items, std::string file) {
        using W = std::remove_pointer_t<typename std::decay_t<decltype(items)>::value_type>;
        return BaseResLoader::OnGetItem<W>(nullptr, nullptr, [&items, file](int i, W*& w, std::string& f) {
            if (i >= static_cast<int>(items.size())) {
                return false;
            }
            w = items[static_cast<std::size_t>(i)];
            f = file;
            return true;
        });
    };
    // The same source with a fourth output for the extra text, which is the property name for
    // texture batches and the sprite name for sprite batches.
    auto withText = [](auto& items, std::string file, std::string text) {
        using W = std::remove_pointer_t<typename std::decay_t<decltype(items)>::value_type>;
        return BaseResLoader::OnGetItem1<W>(nullptr, nullptr,
                                            [&items, file, text](int i, W*& w, std::string& f, std::string& extra) {
                                                if (i >= static_cast<int>(items.size())) {
                                                    return false;
                                                }
                                                w = items[static_cast<std::size_t>(i)];
                                                f = file;
                                                extra = text;
                                                return true;
                                            });
    };
    auto frames = [] {
        for (int i = 0; i < 4; ++i) {
            engine::Engine::Step(0.02f);
        }
    };
    ASSERT_TRUE(loader->LoadShaderAsync(0, 1, of(tiles, "S/glow")));
    ASSERT_TRUE(loader->LoadTextureAsync(0, 1, withText(tiles, "T/mask", "_Mask")));
    ASSERT_TRUE(loader->LoadSpriteAsync(0, 1, withText(badges, "ui/Resources/ranks.png", "captain")));
    frames();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tiles[i]->shader(), glow) << i;
        EXPECT_EQ(tiles[i]->drawMaterial()->GetTexture("_Mask"), mask) << i;
        // The mask went to the named property only; the main texture slot is a separate one and
        // stays empty.
        EXPECT_EQ(tiles[i]->mainTexture(), nullptr) << i;
        ASSERT_NE(badges[i]->sprite2D(), nullptr) << i;
        EXPECT_EQ(badges[i]->sprite2D()->name(), "captain");
    }
    // Started only after the checks above, because it replaces the materials that hold the mask.
    // The "M/own" materials were set directly and not recorded by the loader, so they do not make
    // it wait.
    ASSERT_TRUE(loader->LoadMaterialAsync(0, 1, of(tiles, "M/red")));
    frames();
    EXPECT_EQ(RefsOf(red), 2) << "one per tile";
    for (auto* tile : tiles) {
        ASSERT_NE(tile->drawMaterial(), nullptr);
        // Compared by name because each tile draws with its own copy, so the pointer would differ
        // from red.
        EXPECT_EQ(tile->drawMaterial()->name(), red->name());
    }
}

TEST_F(WidgetResLoaderTest, RefusedCallsLeaveWhatTheWidgetShows) {
    engine::Texture2D* sky = Add<engine::Texture2D>("T/sky");
    engine::Texture2D* mask = Add<engine::Texture2D>("T/mask");
    engine::Shader* glow = Add<engine::Shader>("S/glow");
    widget->SetDrawMaterial(Add<engine::Material>("M/own"));
    ASSERT_TRUE(loader->LoadMainTexture(widget, "T/sky"));
    ASSERT_TRUE(loader->LoadTexture(widget, "T/mask", "_Mask"));
    ASSERT_TRUE(loader->LoadShader(widget, "S/glow"));
    EXPECT_FALSE(loader->LoadMainTexture(widget, ""));
    EXPECT_FALSE(loader->LoadTexture(widget, "", "_Mask"));
    // The path is valid and only the property name is empty. The count of 1 for sky further down
    // shows that the file was not loaded a second time for this call.
    EXPECT_FALSE(loader->LoadTexture(widget, "T/sky", ""));
    EXPECT_FALSE(loader->LoadShader(widget, ""));
    EXPECT_EQ(widget->mainTexture(), sky);
    EXPECT_EQ(widget->drawMaterial()->GetTexture("_Mask"), mask);
    EXPECT_EQ(widget->shader(), glow);
    EXPECT_EQ(RefsOf(sky), 1);
    EXPECT_EQ(RefsOf(mask), 1);
    EXPECT_EQ(RefsOf(glow), 1);
}

} // namespace
} // namespace vor
