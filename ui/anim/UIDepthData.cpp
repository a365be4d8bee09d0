/*
 * Raises a panel above a running depth and puts it back, working from the base stored by SetPanel,
 * so repeated raises do not add up.
 */
#include "ui/anim/UIDepthData.h"

#include "platform/hook/Hook.h"

namespace vor {

void UIDepthData::SetPanel(ui::UIPanel* uIPanel) {
    VOR_HOOK(&UIDepthData::SetPanel, this, uIPanel);
    mPanel = uIPanel;
    Depth = uIPanel != nullptr ? uIPanel->depth : 0;
}

int UIDepthData::UpDepth(int depth) {
    VOR_HOOK(&UIDepthData::UpDepth, this, depth);
    // Base 3 and depth 10 give 13.
    const int raised = depth + Depth;
    if (ui::UIPanel* panel = mPanel.get()) {
        panel->depth = raised;
    }
    return raised;
}

int UIDepthData::DownDepth() {
    VOR_HOOK(&UIDepthData::DownDepth, this);
    if (ui::UIPanel* panel = mPanel.get()) {
        panel->depth = Depth;
    }
    return Depth;
}

} // namespace vor
