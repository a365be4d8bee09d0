/*
 * Moves the panels under an object into the range above a shared depth counter and takes that
 * range off the counter again on disable. The counter is an int reached through the network host,
 * while the panel list is kept in UIPanelDepth. Both directions go through ReadDepth first, so the
 * list exists whichever call comes first.
 */
#include "ui/layout/ResetPanelDepth.h"

#include <algorithm>

#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"

namespace vor {
namespace {

// Null when no accessor is bound or the accessor returns null; the callers then leave panels and
// counter alone.
int* RunningDepth() {
    const auto& depth = Network::NetworkHost::Host().CurrentDepth;
    return depth ? depth() : nullptr;
}

} // namespace

void ResetPanelDepth::Awake() {
    VOR_HOOK(&ResetPanelDepth::Awake, this);
    ReadDepth();
}

void ResetPanelDepth::ReadDepth() {
    VOR_HOOK(&ResetPanelDepth::ReadDepth, this);
    if (alreadyReadDepth || !NeedResetDepth) {
        return;
    }
    // Panels added below after this point are not picked up.
    alreadyReadDepth = true;
    const std::vector<ui::UIPanel*> panels = GetComponentsInChildren<ui::UIPanel>(true);
    UIPanelDepth.clear();
    UIPanelDepth.reserve(panels.size());
    for (ui::UIPanel* panel : panels) {
        UIPanelDepth.emplace_back().SetPanel(panel);
    }
}

void ResetPanelDepth::SetUIDepth(int& depth) {
    VOR_HOOK(&ResetPanelDepth::SetUIDepth, this, depth);
    if (!NeedResetDepth) {
        return;
    }
    ReadDepth();
    int top = 1;
    // With a counter of 10 the panels get base 11; if the largest UpDepth result is 14, the
    // counter becomes 14.
    const int base = depth + 1;
    for (UIDepthData& data : UIPanelDepth) {
        top = std::max(top, data.UpDepth(base));
    }
    depth = top;
}

void ResetPanelDepth::ResetUIDepth(int& depth) {
    VOR_HOOK(&ResetPanelDepth::ResetUIDepth, this, depth);
    if (!NeedResetDepth) {
        return;
    }
    ReadDepth();
    // Starting at -1 makes an empty list subtract 0; a largest result of 3 subtracts 4.
    int top = -1;
    for (UIDepthData& data : UIPanelDepth) {
        top = std::max(top, data.DownDepth());
    }
    depth -= top + 1;
}

void ResetPanelDepth::OnEnable() {
    VOR_HOOK(&ResetPanelDepth::OnEnable, this);
    if (int* depth = RunningDepth()) {
        SetUIDepth(*depth);
    }
}

void ResetPanelDepth::OnDisable() {
    VOR_HOOK(&ResetPanelDepth::OnDisable, this);
    if (int* depth = RunningDepth()) {
        ResetUIDepth(*depth);
    }
}

} // namespace vor
