// A renderer inside a clipped panel: drawn after the panel's draw call and given its corners.

#include <memory>

#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/ui/UIDrawCall.h"
#include "platform/ui/UIWidget.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/layout/PanelClip.h"

namespace vor::test {
namespace {

class PanelClipTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        engine::GameObject* list = Make("List");
        panel = list->AddComponent<ui::UIPanel>();
        panel->clipping = ui::UIPanel::Clipping::SoftClip;
        panel->baseClipRegion = {0, 0, 200, 100};
        panel->renderQueue = 3100;
        panel->sortingOrder = 7;                          // not the renderer's own 0
        Make("Cell", list)->AddComponent<ui::UISprite>(); // gives the panel a draw call
        effect = Make("Effect", list, false);
        renderer = effect->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(engine::Object::Adopt(std::make_unique<engine::Material>("fx")));
        clip = effect->AddComponent<PanelClip>();
        clip->depth = 2;
    }
    ui::UIPanel* panel = nullptr;
    engine::GameObject* effect = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    PanelClip* clip = nullptr;
};

TEST_F(PanelClipTest, TheRendererFollowsTheDrawCallAndGetsTheCornersOnce) {
    effect->SetActive(true);
    EXPECT_EQ(clip->panel.get(), panel) << "the nearest panel above";
    Frames(2);
    const ui::UIDrawCall* dc = panel->drawCall();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(renderer->material()->renderQueue, dc->renderQueue + 2);
    EXPECT_EQ(renderer->sortingOrder, dc->sortingOrder);
    const auto corners = panel->worldCorners();
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_MinX"), corners[0].x);
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_MaxY"), corners[2].y);
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_MinY"), corners[0].y) << "the bottom edge";
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_MaxX"), corners[2].x);
    EXPECT_FALSE(clip->updateArea);
    EXPECT_FALSE(renderer->sharedMaterial()->HasProperty("_MinX")) << "the renderer's own material";
}

TEST_F(PanelClipTest, ABlockTakesTheCornersInsteadOfTheMaterial) {
    clip->block = true;
    engine::MaterialPropertyBlock own;
    own.SetFloat(engine::Shader::PropertyToID("_Glow"), 0.7f);
    renderer->SetPropertyBlock(own);
    effect->SetActive(true);
    Frames(1);
    engine::MaterialPropertyBlock props;
    renderer->GetPropertyBlock(props);
    EXPECT_FLOAT_EQ(props.GetFloat(engine::Shader::PropertyToID("_MinX")), panel->worldCorners()[0].x);
    EXPECT_FLOAT_EQ(props.GetFloat(engine::Shader::PropertyToID("_Glow")), 0.7f) << "what the block held stays";
    EXPECT_FALSE(renderer->material()->HasProperty("_MinX"));

    auto* other = engine::Object::Adopt(std::make_unique<engine::Material>("other"));
    other->renderQueue = 3500;
    clip->OnRenderCallBack(other);
    EXPECT_EQ(renderer->material()->renderQueue, 3500);
}

TEST_F(PanelClipTest, AParticleRendererIsClippedLikeAMesh) {
    engine::GameObject* sparks = Make("Sparks", panel->gameObject(), false);
    auto* ps = sparks->AddComponent<engine::ParticleSystemRenderer>();
    ps->SetSharedMaterial(engine::Object::Adopt(std::make_unique<engine::Material>("sparks")));
    sparks->AddComponent<PanelClip>()->depth = 3;
    sparks->SetActive(true);
    Frames(2);
    const ui::UIDrawCall* dc = panel->drawCall();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(ps->material()->renderQueue, dc->renderQueue + 3);
    EXPECT_EQ(ps->sortingOrder, dc->sortingOrder);
    EXPECT_FLOAT_EQ(ps->material()->GetFloat("_MaxX"), panel->worldCorners()[2].x);
}

} // namespace
} // namespace vor::test
