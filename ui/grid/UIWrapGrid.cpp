/*
 * Runs a recycling list that can be sorted and laid out again after its first layout. Start does
 * the first layout and then listens for the panel's anchor updates; SetrepositionNow only sets a
 * flag, which the next Update consumes.
 */
#include "ui/grid/UIWrapGrid.h"

#include "platform/hook/Hook.h"
#include "platform/ui/EventDelegate.h"

namespace vor {

void UIWrapGrid::Start() {
    VOR_HOOK(&UIWrapGrid::Start, this);
    // Has to be off before the first wrap below.
    cullContent = false;
    SortAlphabetically();
    WrapContent();
    HookClipMove();
    mFirstTime = false;
    if (mScroll && mScroll->panel()) {
        ui::UIPanel* panel = mScroll->panel();
        ui::AppendHandler(panel->onAnchorUpdated, [self = engine::Ref<UIWrapGrid>(this)] {
            if (self) {
                self->onAnchorUpdated();
            }
        });
    }
    // The flag starts out true; clearing it here keeps the first Update from repeating the sort
    // just done.
    m_updateOn = false;
}

void UIWrapGrid::Update() {
    VOR_HOOK(&UIWrapGrid::Update, this);
    if (!m_updateOn) {
        return;
    }
    SortAlphabetically();
    m_updateOn = false;
}

void UIWrapGrid::SetrepositionNow(bool value) {
    VOR_HOOK(&UIWrapGrid::SetrepositionNow, this, value);
    if (value) {
        // Several requests before the next Update end in a single sort.
        m_updateOn = true;
    }
}

void UIWrapGrid::onAnchorUpdated() {
    VOR_HOOK(&UIWrapGrid::onAnchorUpdated, this);
    if (AnchorUpdated) {
        SortAlphabetically();
    }
}

void UIWrapGrid::ResetChildView() {
    VOR_HOOK(&UIWrapGrid::ResetChildView, this);
    ResetToLatestPos();
}

void UIWrapGrid::ResetToLatestPos() {
    VOR_HOOK(&UIWrapGrid::ResetToLatestPos, this);
    const std::optional<bool> allWithinRange = TryWrap("UIWrapGrid.ResetToLatestPos", true, true);
    // Without a result from the wrap, the scroll view's setting stays as it was.
    if (allWithinRange && mScroll) {
        mScroll->restrictWithinPanel = !*allWithinRange;
    }
}

void UIWrapGrid::ResetChildPositions() {
    VOR_HOOK(&UIWrapGrid::ResetChildPositions, this);
    UIWrapContent::ResetChildPositions();
    // Called after the children are placed, so a listener sees the new positions.
    if (done) {
        done();
    }
}

} // namespace vor
