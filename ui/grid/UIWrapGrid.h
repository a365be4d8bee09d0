#pragma once
// UIWrapGrid: the toolkit's recycling list without culling, re-laid whenever the scroll view's
// panel re-anchors or Lua asks for it (each re-layout reported through `done`), with a wrap
// pass that jumps any distance at once after the view was moved by many rows.

#include <functional>

#include "platform/ui/UIWrapContent.h"

namespace vor {

class UIWrapGrid : public ui::UIWrapContent {
public:
    using OnWrapDone = std::function<void()>;

    OnWrapDone done;
    bool AnchorUpdated = true;

    // true: the next frame re-sorts the children; false does nothing.
    void SetrepositionNow(bool value);
    void ResetChildView();
    void ResetToLatestPos();

protected:
    void Start() override;
    void Update() override;
    void ResetChildPositions() override;

private:
    void onAnchorUpdated();
    bool m_updateOn = true;
};

} // namespace vor
