#pragma once
// UISuperScrollBar: a scroll bar over a UISuperGrid's list, whose length is the item count
// times the grid's pitch rather than measured content. The bar follows each gliding step of
// the scroll view; moving the thumb springs the list to the matching place.

#include "platform/engine/core/Component.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "ui/grid/UISuperGrid.h"

namespace vor {

class UISuperScrollBar : public engine::MonoBehaviour {
public:
    engine::Ref<ui::UIScrollView> mScrollView;
    engine::Ref<UISuperGrid> mSuperGrid;
    engine::Ref<ui::UIPanel> mUIPanel;
    engine::Ref<ui::UIScrollBar> mScrollBar;
    int ItemNum = 60;
    int RowNum = 1;

    // The list's length, read once at start (0 when the set-up cannot give one).
    float scrollLength() const { return m_length; }

    // The listener handlers Start adds when the bar has a background: a release of the
    // background, a drag step of the thumb.
    void OnScrollBarPressed(engine::GameObject* go, bool pressed);
    void OnScrollBarDragged(engine::GameObject* go, engine::Vector2 delta);

protected:
    void Start() override;

private:
    void UpdateScrollBar();
    void OnScrollBarChange();

    engine::Vector3 m_start{};
    float m_length = 0.0f;
};

} // namespace vor
