// Gray mode of the sprite and the texture, and the sprite animation switch.

#include <memory>

#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/log/Log.h"
#include "platform/ui/UIAtlas.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/widgets/GrayWidgets.h"

namespace vor::test {
namespace {

// Drives the gray switch of UISuperSprite and UISuperTexture and the play switch of
// UISpriteAnimationMono inside a working panel. SetUp builds one atlas, whose material draws the
// sheet texture, and a window that carries the panel above the widgets. The gray tests run frames
// until the panel has a draw call, flip the switch, and then look at both the widget's material or
// shader and the panel. A null draw call right after a switch is the sign that the panel was told
// to rebuild.
class GrayWidgetsTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        gray = engine::Shader::Add("Custom/Unlit/Transparent Colored Gray"); // the shipped shader's name
        sheet = engine::Object::Adopt(std::make_unique<engine::Texture2D>("icons", 64, 64));
        atlasMaterial = engine::Object::Adopt(std::make_unique<engine::Material>("icons"));
        atlasMaterial->SetMainTexture(sheet);
        atlas = engine::Object::Adopt(
            std::make_unique<ui::UIAtlas>("icons", std::vector<std::string>{"run1", "run2", "run3"}));
        atlas->SetSpriteMaterial(atlasMaterial);
        window = Make("Window");
        panel = window->AddComponent<ui::UIPanel>();
    }
    void TearDown() override {
        // One test removes this name from the shader registry, so it is put back here for the
        // tests that follow in the same process.
        engine::Shader::Add(kGrayShaderName);
        TweenFixture::TearDown();
    }

    const engine::Shader* gray = nullptr;
    engine::Texture2D* sheet = nullptr;
    engine::Material* atlasMaterial = nullptr;
    ui::UIAtlas* atlas = nullptr;
    engine::GameObject* window = nullptr;
    ui::UIPanel* panel = nullptr;
};

TEST_F(GrayWidgetsTest, ASpriteMakesOneGrayMaterialAndShowsItsAtlasAgain) {
    auto* icon = Make("Icon", window)->AddComponent<UISuperSprite>();
    icon->SetAtlas(atlas);
    Frames(2);
    // Kept as an address to compare with; after SetGray the panel no longer hands it out, so it is
    // not read through again.
    const ui::UIDrawCall* drawn = panel->drawCall();
    ASSERT_NE(drawn, nullptr);
    icon->SetGray();
    EXPECT_NE(panel->drawCall(), drawn) << "the panel drops its draw calls to build them again";
    // The Ref turns false once its object is destroyed, so the checks below can tell a destroyed
    // material from one that was merely taken off the sprite.
    engine::Ref<engine::Material> first = icon->GrayMaterial;
    ASSERT_TRUE(first);
    EXPECT_EQ(icon->drawMaterial(), first.get());
    EXPECT_EQ(first->shader(), gray);
    EXPECT_EQ(first->mainTexture(), sheet) << "the gray material draws the atlas's texture";
    EXPECT_EQ(icon->panelObj.get(), panel) << "the panel above is found and refreshed";

    icon->SetGray();
    EXPECT_EQ(icon->GrayMaterial, first) << "a second call makes no second material";
    Frames(1);
    ASSERT_NE(panel->drawCall(), nullptr);
    icon->SetNormal();
    EXPECT_EQ(panel->drawCall(), nullptr) << "normal rebuilds the panel's draw calls too";
    EXPECT_EQ(icon->drawMaterial(), atlasMaterial);
    EXPECT_FALSE(first) << "the gray material is destroyed, not leaked";

    icon->SetGray();
    engine::Ref<engine::Material> again = icon->GrayMaterial;
    engine::Object::DestroyImmediate(icon->gameObject());
    EXPECT_FALSE(again) << "destruction takes the gray material with it";
}

TEST_F(GrayWidgetsTest, ASpriteWithoutMaterialOrGrayShaderKeepsItsLook) {
    log::Capture capture;
    auto* bare = Make("Bare", window)->AddComponent<UISuperSprite>();
    bare->SetGray();
    EXPECT_TRUE(capture.Contains("UISuperSprite.SetGray : material is null"));
    EXPECT_EQ(bare->drawMaterial(), nullptr);

    engine::Shader::Remove(kGrayShaderName);
    // The shader name is gone before SetGray looks for it, so the sprite keeps the atlas material
    // although it has one to make gray.
    auto* icon = Make("Icon", window)->AddComponent<UISuperSprite>();
    icon->SetAtlas(atlas);
    Frames(2);
    ASSERT_NE(panel->drawCall(), nullptr);
    icon->SetGray();
    EXPECT_EQ(icon->drawMaterial(), atlasMaterial);
    EXPECT_EQ(panel->drawCall(), nullptr) << "the panel is refreshed all the same";
}

TEST_F(GrayWidgetsTest, ATextureGetsBackTheShaderItHadBeforeItsFirstGray) {
    auto* plain = Make("Plain", window)->AddComponent<UISuperTexture>();
    plain->SetNormal();
    EXPECT_EQ(plain->shader(), nullptr) << "never gray: the default shader";

    engine::Shader* own = engine::Object::Adopt(std::make_unique<engine::Shader>("Unlit/Own"));
    auto* picture = Make("Picture", window)->AddComponent<UISuperTexture>();
    picture->SetShader(own);
    picture->SetGray();
    EXPECT_EQ(picture->shader(), gray);
    picture->SetMainTexture(sheet);
    // This call finds the shader already gray. If it remembered the current shader again,
    // SetNormal would bring back gray instead of own.
    picture->SetGray();
    Make("Icon", window)->AddComponent<ui::UISprite>()->SetAtlas(atlas); // gives the panel a draw call
    Frames(2);
    ASSERT_NE(panel->drawCall(), nullptr);
    picture->SetNormal();
    EXPECT_EQ(picture->shader(), own);
    EXPECT_EQ(panel->drawCall(), nullptr) << "back to normal rebuilds the panel";
}

TEST_F(GrayWidgetsTest, PlayRestartsTheAnimationAndFalseLeavesItRunning) {
    engine::GameObject* go = Make("Runner", window);
    auto* sprite = go->AddComponent<ui::UISprite>();
    sprite->SetAtlas(atlas);
    auto* anim = go->AddComponent<ui::UISpriteAnimation>();
    anim->framesPerSecond = 10;
    auto* mono = go->AddComponent<UISpriteAnimationMono>();
    // At 10 frames per second a step of 0.1 s is worth one sprite, so two steps move the index
    // from 0 to 2, which is run3.
    Frames(2, 0.1f);
    ASSERT_EQ(anim->frames(), 3);
    ASSERT_EQ(anim->frameIndex(), 2);
    EXPECT_EQ(sprite->spriteName, "run3");
    EXPECT_TRUE(mono->Play());

    mono->SetPlay(false);
    EXPECT_TRUE(mono->Play()) << "false does nothing";
    EXPECT_GT(anim->frameIndex(), 0);

    anim->Pause();
    // Paused and disabled together, so SetPlay(true) has to undo both as well as rewind to the
    // first sprite.
    anim->SetEnabled(false);
    EXPECT_FALSE(mono->Play());
    mono->SetPlay(true);
    EXPECT_TRUE(mono->Play());
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(anim->frameIndex(), 0);
    EXPECT_EQ(sprite->spriteName, "run1") << "restarted from its first frame";

    auto* lone = Make("Lone", window)->AddComponent<UISpriteAnimationMono>();
    EXPECT_FALSE(lone->Play()) << "no animation on the object";
    // There is nothing to compare here: the call passes by returning although the object has no
    // animation to start.
    lone->SetPlay(true);
}

} // namespace
} // namespace vor::test
