#pragma once
// UIWrapContent: the toolkit's recycling list. Its child objects sit at a fixed pitch along the
// scroll axis of the scroll view above it; when the clip region moves, children more than half
// a list-length from the view's centre move to the other end and are handed to
// onInitializeItem (object, wrap index, real index). minIndex equal to maxIndex means the real
// index is unbounded.

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"

namespace vor::ui {

class UIWrapContent : public engine::MonoBehaviour {
public:
    using OnInitializeItem = std::function<void(engine::GameObject* go, int wrapIndex, int realIndex)>;

    int itemSize = 100;
    bool cullContent = true;
    int minIndex = 0;
    int maxIndex = 0;
    bool hideInactive = false;
    OnInitializeItem onInitializeItem;

    // Collects the children, orders them by position along the axis, lays them out.
    void SortBasedOnScrollMovement();
    // The same, ordered by name (ordinal).
    void SortAlphabetically();
    virtual void WrapContent();
    const std::vector<engine::Ref<engine::Transform>>& children() const { return mChildren; }

protected:
    void Start() override;
    virtual void OnMove(UIPanel* panel);
    bool CacheScrollView();
    // Lays the children out at their pitch, each re-filled.
    virtual void ResetChildPositions();
    virtual void UpdateItem(engine::Transform* item, int index);
    void CollectChildren(bool activeSelfOnly);
    // One pass over the children. A child more than half a list-length away moves by one span,
    // or by as many spans as bring it back when `jump`; culling (when on) covers horizontal
    // lists only with `cullHorizontal`. False when an index bound kept some child in place.
    bool WrapChildren(bool jump, bool cullHorizontal);
    // WrapChildren once the panel is known and the pitch usable (one error line naming
    // `operation` for a pitch that cannot be divided by); nullopt when it could not run.
    std::optional<bool> TryWrap(const char* operation, bool jump, bool cullHorizontal);
    // Connects the panel's clip moves to OnMove.
    void HookClipMove();

    engine::Ref<UIPanel> mPanel;
    engine::Ref<UIScrollView> mScroll;
    bool mHorizontal = false;
    bool mFirstTime = true;
    std::vector<engine::Ref<engine::Transform>> mChildren;

private:
    bool m_sizeReported = false;
};

} // namespace vor::ui
