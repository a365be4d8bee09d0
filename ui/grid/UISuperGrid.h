#pragma once
// UISuperGrid: a long list shown with the grid's own few child objects at a fixed pitch inside
// a scroll view (the toolkit's recycling list). Whenever the clip region moves, items more than
// half a list-length behind are moved to the front and handed to onInitializeItem with the real
// index they now show. Lua calls Init; the grid never lays itself out on its own.

#include <functional>
#include <vector>

#include "core/time/Routine.h"
#include "platform/ui/UIWrapContent.h"

namespace vor {

class UISuperGrid : public ui::UIWrapContent {
public:
    using OnInitFinish = std::function<void()>;

    UISuperGrid() { hideInactive = true; }

    bool canMove = true;
    OnInitFinish onInitFinish;

    void Init();
    void Close();
    const std::vector<engine::Ref<engine::Transform>>& RefreshChildList();
    void SortAlphabetically();
    void ResetPosition();
    void WrapContent() override;
    void RefreshItem();
    void MoveToPoint(float pos);
    void OnMove(ui::UIPanel* panel) override;
    bool isMoveToBottom() const { return m_isMoveToBottom; }
    ui::UIScrollView* scrollView() const { return mScroll.get(); }

protected:
    // Lua lays the grid out (Init): nothing at start.
    void Start() override {}
    void UpdateItem(engine::Transform* item, int index) override;

private:
    Routine MoveToPointRoutine(float pos);

    bool m_isMoveToBottom = false;
};

} // namespace vor
