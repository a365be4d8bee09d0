// Effect clipping: the UI-to-world factor on portrait, landscape and wide screens, the clip
// area of a panel beside the root, the render queues with and without, and the logged failures.

#include "ui/layout/PanelClipForCustom.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/log/Log.h"
#include "tests/ui/support/TweenFixture.h"

namespace vor::test {
namespace {

class PanelClipForCustomTest : public TweenFixture {
protected:
    // Root > panel > effect (inactive until wired), on a screen of w x h.
    PanelClipForCustom* Effect(int w, int h, int rootW, int rootH) {
        engine::Screen::SetResolution(w, h);
        engine::GameObject* root = Make("UI Root");
        root->AddComponent<ui::UIRoot>()->SetManualSize(rootW, rootH);
        engine::GameObject* panelGo = Make("Panel", root);
        panel = panelGo->AddComponent<ui::UIPanel>();
        engine::GameObject* effect = Make("Effect", panelGo);
        return effect->AddComponent<PanelClipForCustom>();
    }
    ui::UIPanel* panel = nullptr;
};

TEST_F(PanelClipForCustomTest, FactorFollowsTheScreenAndTheRoot) {
    struct Case {
        int w, h, rootW, rootH;
        float temp;
    } cases[] = {{720, 1280, 720, 1280, 1.0f / 640.0f},
                 {1920, 1080, 1280, 720, 1.0f / 360.0f},
                 {2340, 1080, 1280, 720, 2.0f / 720.0f},  // wider: the smaller one
                 {720, 1280, 720, 1600, 1.0f / 640.0f},   // taller: the larger one
                 {1000, 1000, 1280, 720, 2.0f / 720.0f}}; // square is not wider: the larger one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        EXPECT_NEAR(Effect(c.w, c.h, c.rootW, c.rootH)->temp, c.temp, 1e-7f);
    }
}

TEST_F(PanelClipForCustomTest, ClipHandsTheAreaAndTheQueueToSharedMaterials) {
    PanelClipForCustom* clip = Effect(1920, 1080, 1280, 720);
    clip->depth = 5;
    panel->clipping = ui::UIPanel::Clipping::SoftClip;
    panel->baseClipRegion = {0.0f, 0.0f, 400.0f, 300.0f};
    // Measured from the root: the root stands off the origin, the panel 0.5 to its right.
    panel->transform()->parent()->SetPosition({2.0f, 1.0f, 0.0f});
    panel->transform()->SetPosition({2.5f, 1.0f, 0.0f});
    engine::Material fx("fx");
    engine::Material sparks("sparks");
    engine::Material hidden("hidden");
    Make("Sparks", clip->gameObject())->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(&sparks);
    Make("Mesh", clip->gameObject())->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&fx);
    Make("Off", clip->gameObject(), false)->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&hidden);
    clip->ClipWithoutRenderQueue();
    EXPECT_EQ(fx.renderQueue, 3000);
    const engine::Vector4 area = fx.GetVector("_Area");
    EXPECT_NEAR(area.x, 0.5f - 200.0f / 360.0f, 1e-5f);
    EXPECT_NEAR(area.y, -150.0f / 360.0f, 1e-5f);
    EXPECT_NEAR(area.z, 0.5f + 200.0f / 360.0f, 1e-5f);
    EXPECT_NEAR(area.w, 150.0f / 360.0f, 1e-5f);
    EXPECT_EQ(sparks.GetVector("_Area"), area);
    clip->Clip();
    EXPECT_EQ(fx.renderQueue, 3005);
    EXPECT_EQ(sparks.renderQueue, 3005);
    EXPECT_FALSE(hidden.HasProperty("_Area")); // inactive: not gathered
    EXPECT_EQ(hidden.renderQueue, 3000);
}

TEST_F(PanelClipForCustomTest, TheAreaSitsAboutTheClipRegionsCentre) {
    PanelClipForCustom* clip = Effect(1920, 1080, 1280, 720); // 1/360
    panel->clipping = ui::UIPanel::Clipping::SoftClip;
    panel->baseClipRegion = {36.0f, -18.0f, 72.0f, 36.0f};
    engine::Material fx("fx");
    Make("Mesh", clip->gameObject())->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&fx);
    clip->Clip();
    const engine::Vector4 area = fx.GetVector("_Area");
    EXPECT_NEAR(area.x, 0.0f, 1e-6f);
    EXPECT_NEAR(area.y, -0.1f, 1e-6f);
    EXPECT_NEAR(area.z, 0.2f, 1e-6f);
    EXPECT_NEAR(area.w, 0.0f, 1e-6f);
}

// The factor is worked out once, with the first root found: a later change of screen keeps it.
TEST_F(PanelClipForCustomTest, TheFactorStaysWithTheRootFirstFound) {
    PanelClipForCustom* clip = Effect(1920, 1080, 1280, 720);
    engine::Screen::SetResolution(1440, 1080); // would give 1/480
    panel->clipping = ui::UIPanel::Clipping::SoftClip;
    panel->baseClipRegion = {0.0f, 0.0f, 360.0f, 360.0f};
    engine::Material fx("fx");
    Make("Mesh", clip->gameObject())->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&fx);
    clip->Clip();
    EXPECT_FLOAT_EQ(clip->temp, 1.0f / 360.0f);
    EXPECT_NEAR(fx.GetVector("_Area").z, 0.5f, 1e-6f);
}

// An effect made before it was put under the root finds the root when it clips.
TEST_F(PanelClipForCustomTest, ClipFindsARootThatCameLater) {
    engine::Screen::SetResolution(1920, 1080);
    engine::GameObject* root = Make("UI Root");
    root->AddComponent<ui::UIRoot>()->SetManualSize(1280, 720);
    engine::GameObject* panelGo = Make("Panel");
    panelGo->AddComponent<ui::UIPanel>();
    auto* clip = Make("Effect", panelGo)->AddComponent<PanelClipForCustom>();
    EXPECT_EQ(clip->temp, 0.0f);
    panelGo->transform()->SetParent(root->transform(), false);
    clip->ClipWithoutRenderQueue();
    EXPECT_FLOAT_EQ(clip->temp, 1.0f / 360.0f);
}

TEST_F(PanelClipForCustomTest, FailuresAreLoggedAndEndTheCall) {
    log::Capture capture;
    engine::GameObject* lonely = Make("Lonely", nullptr, false);
    auto* clip = lonely->AddComponent<PanelClipForCustom>();
    lonely->SetActive(true);
    EXPECT_TRUE(capture.Contains("找不到panel"));
    clip->Clip(); // no panel: nothing
    PanelClipForCustom* bare = Effect(1280, 720, 1280, 720);
    Make("NoMaterial", bare->gameObject())->AddComponent<engine::MeshRenderer>();
    bare->Clip();
    EXPECT_TRUE(capture.Contains("effect clip failure, the error msg is Clip"));
}

TEST_F(PanelClipForCustomTest, UnionAndOverlapOfTwoAreas) {
    const engine::Vector4 a{0, 0, 4, 4};
    const engine::Vector4 b{2, -1, 6, 3};
    EXPECT_EQ(PanelClipForCustom::CalcUnionArea(a, b), engine::Vector4(0, -1, 6, 4));
    EXPECT_EQ(PanelClipForCustom::CalcOverlapArea(a, b), engine::Vector4(2, 0, 4, 3));
}

} // namespace
} // namespace vor::test
