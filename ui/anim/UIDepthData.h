#pragma once
// UIDepthData: one toolkit panel and the depth it had when it was read (its base depth), so it
// can be raised above a running depth and lowered back. A destroyed panel is skipped, but its
// base depth still counts in what the raise and the lower answer.

#include "platform/engine/Object.h"
#include "platform/ui/UIPanel.h"

namespace vor {

class UIDepthData {
public:
    engine::Ref<ui::UIPanel> mPanel;
    int Depth = 0;

    void SetPanel(ui::UIPanel* uIPanel) {
        mPanel = uIPanel;
        Depth = uIPanel != nullptr ? uIPanel->depth : 0;
    }
    // The panel at `depth` + its base depth; that sum either way.
    int UpDepth(int depth) {
        const int raised = depth + Depth;
        if (ui::UIPanel* panel = mPanel.get()) {
            panel->depth = raised;
        }
        return raised;
    }
    // The panel back at its base depth, which is answered.
    int DownDepth() {
        if (ui::UIPanel* panel = mPanel.get()) {
            panel->depth = Depth;
        }
        return Depth;
    }
};

} // namespace vor
