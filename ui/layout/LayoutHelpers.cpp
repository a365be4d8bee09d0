/*
 * Adapts interface pieces to the size they get at run time. UISizeAdjustment records the designed
 * size once in Awake and scales from that record at each enable, so repeated enabling does not add
 * up. CGAdapter sets the movie's anchors once and leaves it to the widget to follow the screen.
 * UIBracket lays out a pointer and two bars again at each Refresh, from sizes it measured the
 * first time. SortLayerHelper makes a single pass over the meshes below it at Start.
 */
#include "ui/layout/LayoutHelpers.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"

namespace vor {

ui::UIRoot* UISizeAdjustment::Root() {
    VOR_HOOK(&UISizeAdjustment::Root, this);
    // The first root in the list is kept once found. With none yet, the result is null and the
    // next call looks again.
    if (!mUIRoot) {
        const std::vector<ui::UIRoot*> roots = ui::UIRoot::list();
        if (!roots.empty()) {
            mUIRoot = roots.front();
        }
    }
    return mUIRoot.get();
}

void CGAdapter::Awake() {
    VOR_HOOK(&CGAdapter::Awake, this);
    m_CGMovie = GetComponent<ui::UITexture>();
    ui::UITexture* movie = m_CGMovie.get();
    if (movie == nullptr) {
        return;
    }
    using Aspect = ui::UIWidget::AspectRatioSource;
    // Notched screens get an explicit parent as target on all four sides, so the movie stretches
    // freely with it.
    if (ui::UIWidget::IsNotchPhone) {
        engine::Transform* parent = transform()->parent();
        movie->leftAnchor.Set(parent, 0.0f, -1.0f);
        movie->rightAnchor.Set(parent, 1.0f, 1.0f);
        movie->bottomAnchor.Set(parent, 0.0f, -1.0f);
        movie->topAnchor.Set(parent, 1.0f, 1.0f);
        movie->keepAspectRatio = Aspect::Free;
    } else {
        movie->leftAnchor.Set(0.0f, -1.0f);
        movie->rightAnchor.Set(1.0f, 1.0f);
        // Clearing the targets unties top and bottom, so the height is not stretched to a parent
        // and the aspect ratio can be kept.
        movie->bottomAnchor.target.reset();
        movie->bottomAnchor.Set(0.0f, -1.0f);
        movie->topAnchor.target.reset();
        movie->topAnchor.Set(1.0f, 1.0f);
        movie->keepAspectRatio = Aspect::BasedOnHeight;
    }
    movie->ResetAndUpdateAnchors();
    // Anchors are evaluated again at each update, so a later change of screen size is followed
    // without another call.
    movie->updateAnchors = ui::UIWidget::AnchorUpdate::OnUpdate;
}

// mDefault1 means the field of view for a perspective camera and the clip width for a soft-clipped
// panel; mDefault2 is the clip height. Both must be the unscaled values, so they are read here,
// before OnEnable changes them.
void UISizeAdjustment::Awake() {
    VOR_HOOK(&UISizeAdjustment::Awake, this);
    mCamere = GetComponent<engine::Camera>();
    if (mCamere && !mCamere->orthographic) {
        mDefault1 = mCamere->fieldOfView;
    }
    mPanel = GetComponent<ui::UIPanel>();
    if (mPanel && mPanel->clipping == ui::UIPanel::Clipping::SoftClip) {
        mDefault1 = mPanel->baseClipRegion.z;
        mDefault2 = mPanel->baseClipRegion.w;
    }
}

void UISizeAdjustment::OnEnable() {
    VOR_HOOK(&UISizeAdjustment::OnEnable, this);
    const ui::UIRoot* root = Root();
    if (root == nullptr || root->manualHeight == 0) {
        return;
    }
    // The casts keep this from being an integer division. An active height of 900 over a manual
    // height of 720 gives 1.25, so a field of view of 60 becomes 75. A manual height of zero has
    // been turned away above.
    const float scale = static_cast<float>(root->activeHeight()) / static_cast<float>(root->manualHeight);
    if (engine::Camera* camera = mCamere.get(); camera != nullptr && !camera->orthographic) {
        camera->fieldOfView = mDefault1 * scale;
        return;
    }
    ui::UIPanel* panel = mPanel.get();
    if (panel == nullptr || panel->clipping != ui::UIPanel::Clipping::SoftClip) {
        return;
    }
    // The clip region keeps its centre.
    if (direction != ui::UIWidget::AspectRatioSource::BasedOnHeight) {
        // Free passes both tests and scales both sides; BasedOnWidth scales only the width and
        // BasedOnHeight only the height.
        panel->baseClipRegion.z = mDefault1 * scale;
    }
    if (direction != ui::UIWidget::AspectRatioSource::BasedOnWidth) {
        panel->baseClipRegion.w = mDefault2 * scale;
    }
}

void UIBracket::Refresh(float iValue) {
    // Refresh is overloaded, so the signature is spelled out to select which one the hook refers
    // to.
    VOR_HOOK_AS(void(UIBracket::*)(float), &UIBracket::Refresh, this, iValue);
    value = iValue;
    Refresh();
}

void UIBracket::Refresh() {
    VOR_HOOK_AS(void(UIBracket::*)(), &UIBracket::Refresh, this);
    ui::UISprite* p = pointer.get();
    ui::UISprite* before = beforeFrame.get();
    ui::UISprite* after = afterFrame.get();
    if (p == nullptr || before == nullptr || after == nullptr) {
        return;
    }
    // Keeps the first size that is not zero. The bars are resized below, so measuring them again
    // would take an earlier result for the designed size. A sprite still at zero is measured at
    // the next Refresh.
    const auto measure = [](float& kept, float now) {
        if (kept == 0.0f) {
            kept = now;
        }
    };
    measure(m_originPointerSizeX, static_cast<float>(p->width()) * 0.5f);
    measure(m_originPointerSizeY, static_cast<float>(p->height()) * 0.5f);
    measure(m_originBeforeFrameX, static_cast<float>(before->width()));
    measure(m_originBeforeFrameY, static_cast<float>(before->height()));
    measure(m_originAfterFrameX, static_cast<float>(after->width()));
    measure(m_originAfterFrameY, static_cast<float>(after->height()));
    // When `hi` is below `lo`, this yields `lo`, where std::clamp would be undefined. That happens
    // when the bar is shorter than the pointer and `span` turns negative; the bars then get height
    // 0.
    const auto clamp = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
    const auto size = [](float v) { return static_cast<int>(v); }; // truncation
    before->pivotOffset = {0.0f, 1.0f};                            // top-left
    before->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (type == BracketType::Vertical) {
        const float half = m_originPointerSizeY;
        // Here `value` is a fraction of the length, counted from the top. With length 200, half 10
        // and value 0.25, the pointer sits at y = -50, the upper bar is 50 - 10 + 1 = 41 high and
        // the lower one 150 - 10 + 1 = 141. The extra 1 lets each bar reach slightly under the
        // pointer.
        const float span = length - 2.0f * half;
        p->transform()->SetLocalPosition({pointOffset, -clamp(value * length, half, length - half), 0.0f});
        before->SetWidth(size(m_originBeforeFrameX));
        before->SetHeight(size(clamp(value * length - half + 1.0f, 0.0f, span)));
        after->pivotOffset = {0.0f, 0.0f}; // bottom-left
        after->transform()->SetLocalPosition({0.0f, -length, 0.0f});
        after->SetWidth(size(m_originAfterFrameX));
        after->SetHeight(size(clamp((1.0f - value) * length - half + 1.0f, 0.0f, span)));
        return;
    }
    const float half = m_originPointerSizeX;
    // Here `value` is a distance from the left end, not a fraction. With length 200, half 10 and
    // value 50, the bars are 40 and 140 wide. Only the widths are clamped; the pointer goes
    // exactly where `value` says.
    p->transform()->SetLocalPosition({value, pointOffset, 0.0f});
    before->SetWidth(size(clamp(value - half, 0.0f, length)));
    before->SetHeight(size(m_originBeforeFrameY));
    after->pivotOffset = {1.0f, 0.0f}; // bottom-right
    after->transform()->SetLocalPosition({length, 0.0f, 0.0f});
    // The same clamped width as the before bar: a width, not a ratio of widths.
    after->SetWidth(size(clamp(length - value - half, 0.0f, length)));
    after->SetHeight(size(m_originAfterFrameY));
}

void SortLayerHelper::Start() {
    VOR_HOOK(&SortLayerHelper::Start, this);
    // `false` leaves out inactive children, so a mesh switched on after Start keeps the layer it
    // had.
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(false)) {
        r->sortingLayerName = "BackGround";
    }
}

} // namespace vor
