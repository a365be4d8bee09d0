// Panel depth records raised above the running depth and restored, the effect depth, the size
// adjustment with the root's height, the bracket layout and the background sorting layer.

#include <memory>

#include "net/NetworkHost.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/layout/LayoutHelpers.h"
#include "ui/layout/ResetPanelDepth.h"
#include "ui/layout/UIEffectDepth.h"

namespace vor::test {
namespace {

// Builds small object trees, runs the layout helpers on them and reads back depths, render queues,
// clip regions, sizes and sorting layers. CurrentDepth hands out the address of the fixture's
// running member, so ResetPanelDepth reads and changes that very number. Helpers that act when
// their object is switched on sit on inactive objects, and their fields and children must be set
// before SetActive(true). The bracket and the depth data are driven by direct calls instead.
class DepthAndLayoutTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        Network::NetworkHost::Reset();
        Network::NetworkHost::Host().CurrentDepth = [this] { return &running; };
    }
    // The CurrentDepth function captures this fixture, so the host must not keep it beyond the
    // test.
    void TearDown() override {
        Network::NetworkHost::Reset();
        TweenFixture::TearDown();
    }
    // An inactive window with panels of the given depths (the last one inactive itself).
    engine::GameObject* Window(const std::string& name, std::initializer_list<int> depths) {
        engine::GameObject* root = Make(name, nullptr, false);
        const int count = static_cast<int>(depths.size());
        int i = 0;
        for (int d : depths) {
            // For {1, 0, 3} the first two panels are active and the third is not. With a single
            // depth that one panel is the last, and so is inactive itself.
            const bool active = i + 1 < count;
            Make(name + std::to_string(i++), root, active)->AddComponent<ui::UIPanel>()->depth = d;
        }
        return root;
    }
    static std::vector<int> Depths(engine::GameObject* root) {
        std::vector<int> out;
        // The argument true includes inactive panels. Without it the result would be empty for a
        // window that is switched off.
        for (ui::UIPanel* p : root->GetComponentsInChildren<ui::UIPanel>(true)) {
            out.push_back(p->depth);
        }
        return out;
    }

    int running = 0;
};

TEST_F(DepthAndLayoutTest, NestedPanelSetsRaiseAndRestoreInReverse) {
    running = 4;
    engine::GameObject* first = Window("First", {0, 2});
    engine::GameObject* second = Window("Second", {1, 0, 3});
    first->AddComponent<ResetPanelDepth>();
    second->AddComponent<ResetPanelDepth>();
    first->SetActive(true);
    // The panels move up by the running depth plus one: 4 + 1 = 5 turns 0 and 2 into 5 and 7. The
    // highest, 7, becomes the running depth, so the second window moves by 8 and lands wholly
    // above the first.
    EXPECT_EQ(Depths(first), (std::vector<int>{5, 7}));
    EXPECT_EQ(running, 7);
    second->SetActive(true);
    EXPECT_EQ(Depths(second), (std::vector<int>{9, 8, 11})); // the inactive panel too
    EXPECT_EQ(running, 11);
    // The windows close in the reverse order of opening, so the running depth steps back from 11
    // to 7 and then to 4.
    second->SetActive(false);
    EXPECT_EQ(Depths(second), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(running, 7);
    first->SetActive(false);
    EXPECT_EQ(Depths(first), (std::vector<int>{0, 2}));
    EXPECT_EQ(running, 4);
}

TEST_F(DepthAndLayoutTest, EdgesOfTheRunningDepth) {
    // No panels: raising sets the running depth to 1, lowering leaves it.
    running = 6;
    engine::GameObject* empty = Make("Empty", nullptr, false);
    empty->AddComponent<ResetPanelDepth>();
    empty->SetActive(true);
    EXPECT_EQ(running, 1);
    empty->SetActive(false);
    EXPECT_EQ(running, 1);
    // NeedResetDepth off: neither reads nor changes anything.
    running = 3;
    engine::GameObject* off = Window("Off", {2});
    auto* helper = off->AddComponent<ResetPanelDepth>();
    // Set while the object is still inactive, because switching it on is what starts the raising.
    helper->NeedResetDepth = false;
    off->SetActive(true);
    off->SetActive(false);
    EXPECT_TRUE(helper->UIPanelDepth.empty());
    // The only panel is inactive, but inactive panels are raised as well, so an unchanged 2 does
    // show that the helper kept out.
    EXPECT_EQ(Depths(off), std::vector<int>{2});
    EXPECT_EQ(running, 3);
    // Without a running depth (no scene manager) nothing moves.
    Network::NetworkHost::Host().CurrentDepth = nullptr;
    engine::GameObject* orphan = Window("Orphan", {2});
    orphan->AddComponent<ResetPanelDepth>();
    orphan->SetActive(true);
    EXPECT_EQ(Depths(orphan), std::vector<int>{2});
}

TEST_F(DepthAndLayoutTest, DepthDataOfADestroyedPanelStillAnswers) {
    auto* panel = Make("P")->AddComponent<ui::UIPanel>();
    panel->depth = 3;
    UIDepthData data;
    // The panel's depth at this moment, 3, becomes the base of later calls, so it has to be set
    // first.
    data.SetPanel(panel);
    EXPECT_EQ(data.UpDepth(10), 13);
    EXPECT_EQ(panel->depth, 13);
    engine::Object::DestroyImmediate(panel->gameObject());
    // Worked out from the remembered base, 20 + 3 = 23, and not from the raised depth of 13. The
    // data can therefore answer without the panel, and lowering still gives 3.
    EXPECT_EQ(data.UpDepth(20), 23);
    EXPECT_EQ(data.DownDepth(), 3);
}

TEST_F(DepthAndLayoutTest, EffectDepthMovesSharedMaterialsToThePanelQueuePlusItsDepth) {
    engine::GameObject* panelGo = Make("Panel");
    panelGo->AddComponent<ui::UIPanel>()->renderQueue = 3000;
    engine::GameObject* effect = Make("Effect", panelGo, false);
    auto* depth = effect->AddComponent<UIEffectDepth>();
    depth->depth = 5;
    engine::Material shared("fx");
    engine::Material other("other");
    other.renderQueue = 2000;
    Make("Mesh", effect, false)->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&shared);
    // The same material as the mesh above. It ends at 3000 + 5 = 3005 and not 3010, so the queue
    // is set from the panel's value rather than added once per renderer.
    Make("Particles", effect)->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(&shared);
    // A renderer without a material has to be passed over without ending the walk.
    Make("Bare", effect)->AddComponent<engine::MeshRenderer>();
    Make("Sprite", effect)->AddComponent<engine::SpriteRenderer>()->SetSharedMaterial(&other);
    effect->SetActive(true);
    EXPECT_EQ(shared.renderQueue, 3005);
    EXPECT_EQ(other.renderQueue, 2000); // not a mesh or particle renderer
}

TEST_F(DepthAndLayoutTest, SizeAdjustmentScalesWithTheRootHeight) {
    engine::Screen::SetResolution(1920, 1080);
    Make("Root")->AddComponent<ui::UIRoot>()->SetManualSize(1280, 720);
    using Source = ui::UIWidget::AspectRatioSource;
    struct Case {
        Source direction;
        // The factor is the screen height over the root's height, 1080 / 720 = 1.5. Free scales
        // both sides (400 to 600, 200 to 300), while the other two scale just the side they are
        // named after.
        float width;
        float height;
    } cases[] = {{Source::Free, 600, 300}, {Source::BasedOnWidth, 600, 200}, {Source::BasedOnHeight, 400, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        engine::GameObject* go = Make("Clip", nullptr, false);
        auto* panel = go->AddComponent<ui::UIPanel>();
        panel->clipping = ui::UIPanel::Clipping::SoftClip;
        panel->baseClipRegion = {10.0f, 20.0f, 400.0f, 200.0f};
        go->AddComponent<UISizeAdjustment>()->direction = c.direction;
        go->SetActive(true);
        // The region's centre keeps its place; the size alone is scaled.
        EXPECT_FLOAT_EQ(panel->baseClipRegion.x, 10.0f);
        EXPECT_FLOAT_EQ(panel->baseClipRegion.z, c.width);
        EXPECT_FLOAT_EQ(panel->baseClipRegion.w, c.height);
    }
    engine::GameObject* cam = Make("Camera", nullptr, false);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    cam->AddComponent<UISizeAdjustment>();
    cam->SetActive(true);
    // The camera's angle takes the same factor: 40 x 1.5 = 60.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(DepthAndLayoutTest, BracketLaysOutPointerAndBars) {
    auto sprite = [&](const char* name, int w, int h) {
        auto* s = Make(name)->AddComponent<ui::UISprite>();
        s->SetWidth(w);
        s->SetHeight(h);
        return s;
    };
    auto* bracket = Make("Bracket")->AddComponent<UIBracket>();
    bracket->Refresh(0.5f); // without sprites: nothing
    bracket->pointer = sprite("Pointer", 20, 10);
    bracket->beforeFrame = sprite("Before", 8, 30);
    bracket->afterFrame = sprite("After", 6, 30);
    bracket->type = UIBracket::BracketType::Vertical;
    bracket->length = 100.0f;
    bracket->pointOffset = 3.0f;
    bracket->Refresh(0.0f);
    // The pointer is kept half its height, 5, from the end of the track, so position 0 puts it at
    // -5. pointOffset moves it across the track: along x here, along y when horizontal.
    EXPECT_EQ(bracket->pointer->transform()->localPosition(), engine::Vector3(3.0f, -5.0f, 0.0f));
    EXPECT_EQ(bracket->beforeFrame->height(), 2); // clamped to 0, then the widget's least height
    EXPECT_EQ(bracket->beforeFrame->width(), 8);
    EXPECT_EQ(bracket->afterFrame->height(), 90); // length - 2 x half pointer height
    EXPECT_EQ(bracket->afterFrame->transform()->localPosition(), engine::Vector3(0.0f, -100.0f, 0.0f));
    // Horizontal: the after bar takes the clamped width, like the before bar.
    bracket->type = UIBracket::BracketType::Horizontal;
    // The vertical layout takes a share of the length, the horizontal one a distance: 30 is 30
    // units along the 100. With half the pointer's width, 10, taken off, the bars get 30 - 10 = 20
    // and 100 - 30 - 10 = 60.
    bracket->Refresh(30.0f);
    EXPECT_EQ(bracket->pointer->transform()->localPosition(), engine::Vector3(30.0f, 3.0f, 0.0f));
    EXPECT_EQ(bracket->beforeFrame->width(), 20);
    EXPECT_EQ(bracket->afterFrame->width(), 60);
    // The pivot is on the right edge, so the bar stays fixed at the far end of the track and grows
    // back towards the pointer.
    EXPECT_EQ(bracket->afterFrame->pivotOffset, engine::Vector2(1.0f, 0.0f));
    // The vertical layout had left this height at 90, so the horizontal one must set the height as
    // well as the width.
    EXPECT_EQ(bracket->afterFrame->height(), 30);
}

TEST_F(DepthAndLayoutTest, SortLayerHelperMovesActiveMeshRenderers) {
    engine::GameObject* root = Make("Back", nullptr, false);
    auto* shown = Make("Shown", root)->AddComponent<engine::MeshRenderer>();
    auto* hidden = Make("Hidden", root, false)->AddComponent<engine::MeshRenderer>();
    root->AddComponent<SortLayerHelper>();
    root->SetActive(true);
    // The layers are read after a step, which gives the helper its first frame.
    engine::Engine::Step(0.02f);
    EXPECT_EQ(shown->sortingLayerName, "BackGround");
    // Hidden is inactive itself, so switching the root on does not bring it among the renderers
    // that are moved.
    EXPECT_EQ(hidden->sortingLayerName, "Default");
}

TEST_F(DepthAndLayoutTest, SizeAdjustmentLeavesOrthographicCamerasAndHardClipsAlone) {
    // The same screen and root as in the scaling test, so the factor is again 1.5: if these were
    // scaled, the angle would read 60 and the clip width 600.
    engine::Screen::SetResolution(1920, 1080);
    Make("Root")->AddComponent<ui::UIRoot>()->SetManualSize(1280, 720);
    engine::GameObject* cam = Make("Camera", nullptr, false);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->fieldOfView = 40.0f;
    cam->AddComponent<UISizeAdjustment>();
    cam->SetActive(true);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    engine::GameObject* go = Make("Clip", nullptr, false);
    auto* panel = go->AddComponent<ui::UIPanel>();
    panel->clipping = ui::UIPanel::Clipping::ConstrainButDontClip;
    panel->baseClipRegion = {0.0f, 0.0f, 400.0f, 200.0f};
    go->AddComponent<UISizeAdjustment>();
    go->SetActive(true);
    EXPECT_FLOAT_EQ(panel->baseClipRegion.z, 400.0f);
}

TEST_F(DepthAndLayoutTest, BracketMidTrackAndTruncatedSizes) {
    auto sprite = [&](const char* name, int w, int h) {
        auto* s = Make(name)->AddComponent<ui::UISprite>();
        s->SetWidth(w);
        s->SetHeight(h);
        return s;
    };
    auto* bracket = Make("Bracket")->AddComponent<UIBracket>();
    bracket->pointer = sprite("Pointer", 20, 10);
    bracket->beforeFrame = sprite("Before", 8, 30);
    bracket->afterFrame = sprite("After", 6, 30);
    bracket->type = UIBracket::BracketType::Vertical;
    bracket->length = 100.0f;
    // Taken away before the first Refresh, so the pointer still has its starting position to
    // compare with.
    bracket->afterFrame = nullptr;
    bracket->Refresh(0.5f);
    EXPECT_EQ(bracket->pointer->transform()->localPosition(), engine::Vector3()) << "all three bars or nothing";
    bracket->afterFrame = sprite("After", 6, 30);
    bracket->Refresh(0.5f);
    EXPECT_EQ(bracket->beforeFrame->height(), 46) << "50 - 5 + 1";
    // The pointer stands at 0.5 x 100 = 50, so the far side is 100 - 50 - 5 + 1 = 46, equal to the
    // near one.
    EXPECT_EQ(bracket->afterFrame->height(), 46);
    bracket->type = UIBracket::BracketType::Horizontal;
    bracket->Refresh(30.7f);
    EXPECT_EQ(bracket->beforeFrame->width(), 20) << "20.7 truncated";
    // 100 - 30.7 - 10 = 59.3. Both bars are cut down separately, so together they come out one
    // unit shorter than the exact 80.
    EXPECT_EQ(bracket->afterFrame->width(), 59) << "59.3 truncated";
    EXPECT_EQ(bracket->afterFrame->transform()->localPosition(), engine::Vector3(100.0f, 0.0f, 0.0f));
}

TEST_F(DepthAndLayoutTest, EffectDepthReachesParticlesAndInactiveMeshes) {
    engine::GameObject* panelGo = Make("Panel");
    panelGo->AddComponent<ui::UIPanel>()->renderQueue = 3000;
    engine::GameObject* effect = Make("Effect", panelGo, false);
    effect->AddComponent<UIEffectDepth>()->depth = 2;
    // Separate materials, so that each kind of renderer has to be reached by itself. With a shared
    // one, either renderer alone would be enough to raise the queue.
    engine::Material mesh("mesh");
    engine::Material particles("particles");
    Make("Mesh", effect, false)->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&mesh);
    Make("Particles", effect)->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(&particles);
    effect->SetActive(true);
    EXPECT_EQ(mesh.renderQueue, 3002) << "an inactive mesh";
    EXPECT_EQ(particles.renderQueue, 3002);
}

} // namespace
} // namespace vor::test
