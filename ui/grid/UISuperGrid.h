#pragma once
// UISuperGrid: a long list shown with the grid's own few child objects at a fixed pitch inside
// a scroll view. Whenever the clip region moves, items more than half a list-length behind are
// moved to the front and handed to onInitializeItem with the real index they now show. Lua
// calls Init; the grid never lays itself out on its own.

#include <functional>
#include <vector>

#include "core/time/Routine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"

namespace vor {

class UISuperGrid : public engine::MonoBehaviour {
public:
    using OnInitializeItem = std::function<void(engine::GameObject* go, int wrapIndex, int realIndex)>;
    using OnInitFinish = std::function<void()>;

    int itemSize = 100;
    bool cullContent = true;
    int minIndex = 0;
    int maxIndex = 0;
    bool hideInactive = true;
    bool canMove = true;
    OnInitializeItem onInitializeItem;
    OnInitFinish onInitFinish;

    void Init();
    void Close();
    const std::vector<engine::Ref<engine::Transform>>& RefreshChildList();
    void SortAlphabetically();
    void ResetPosition();
    void WrapContent();
    void RefreshItem();
    void MoveToPoint(float pos);
    virtual void OnMove(ui::UIPanel* panel);
    bool isMoveToBottom() const { return m_isMoveToBottom; }
    ui::UIScrollView* scrollView() const { return mScroll.get(); }

protected:
    virtual void UpdateItem(engine::Transform* item, int index);

private:
    bool CacheScrollView();
    void ResetChildPositions();
    bool SizeUsable();
    Routine MoveToPointRoutine(float pos);

    engine::Ref<ui::UIPanel> mPanel;
    engine::Ref<ui::UIScrollView> mScroll;
    bool mHorizontal = false;
    bool mFirstTime = true;
    bool m_isMoveToBottom = false;
    bool m_sizeReported = false;
    std::vector<engine::Ref<engine::Transform>> mChildren;
};

} // namespace vor
