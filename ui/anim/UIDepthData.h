#pragma once
// UIDepthData: one panel with its base depth, raised above a running depth and lowered back.

#include "platform/engine/core/Object.h"
#include "platform/ui/UIPanel.h"

namespace vor {

class UIDepthData {
public:
    engine::Ref<ui::UIPanel> mPanel;
    int Depth = 0;

    // Keeps the panel and its current depth as the base.
    void SetPanel(ui::UIPanel* uIPanel);
    // Panel depth = depth + base (when the panel still exists); returns that sum.
    int UpDepth(int depth);
    // Panel depth back to the base (when it exists); returns the base.
    int DownDepth();
};

} // namespace vor
