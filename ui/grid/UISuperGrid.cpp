/*
 * Lays out a recycling list on request and keeps it wrapped as the clip region moves. Init sorts
 * the children, wraps them once and then hooks the clip movement, after which OnMove repeats the
 * wrap while canMove is set. MoveToPoint scrolls the list over several frames through a coroutine.
 */
#include "ui/grid/UISuperGrid.h"

#include <algorithm>
#include <cmath>

#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"

namespace vor {

void UISuperGrid::Init() {
    VOR_HOOK(&UISuperGrid::Init, this);
    // On an inactive object nothing is laid out or hooked, so Init has to be called again once it
    // is active.
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    SortAlphabetically();
    WrapContent();
    HookClipMove();
    mFirstTime = false;
}

void UISuperGrid::Close() {
    VOR_HOOK(&UISuperGrid::Close, this);
    mFirstTime = true;
}

const std::vector<engine::Ref<engine::Transform>>& UISuperGrid::RefreshChildList() {
    VOR_HOOK(&UISuperGrid::RefreshChildList, this);
    CollectChildren(true);
    return mChildren;
}

void UISuperGrid::SortAlphabetically() {
    VOR_HOOK(&UISuperGrid::SortAlphabetically, this);
    if (!CacheScrollView()) {
        return;
    }
    RefreshChildList();
    // Names compare as text, so "10" comes before "2"; the sorted order then decides the positions
    // given below.
    std::stable_sort(mChildren.begin(), mChildren.end(), [](const auto& a, const auto& b) {
        const std::string empty;
        return (a ? a->gameObject()->name() : empty) < (b ? b->gameObject()->name() : empty);
    });
    ResetChildPositions();
}

void UISuperGrid::ResetPosition() {
    VOR_HOOK(&UISuperGrid::ResetPosition, this);
    RefreshChildList();
    ResetChildPositions();
}

void UISuperGrid::WrapContent() {
    VOR_HOOK(&UISuperGrid::WrapContent, this);
    // Horizontal lists are never culled.
    const std::optional<bool> allWithinRange = TryWrap("UISuperGrid.WrapContent", false, false);
    // No result means no wrap took place: the callback stays silent and the scroll view keeps its
    // setting.
    if (!allWithinRange) {
        return;
    }
    // Runs after each successful wrap, including those caused by scrolling, not just the first.
    if (onInitFinish) {
        onInitFinish();
    }
    if (mScroll) {
        mScroll->restrictWithinPanel = !*allWithinRange;
    }
}

void UISuperGrid::RefreshItem() {
    VOR_HOOK(&UISuperGrid::RefreshItem, this);
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (engine::Transform* t = mChildren[i].get()) {
            // The index handed on is the child's place in mChildren.
            UpdateItem(t, static_cast<int>(i));
        }
    }
}

void UISuperGrid::OnMove(ui::UIPanel* panel) {
    VOR_HOOK(&UISuperGrid::OnMove, this, panel);
    if (canMove) {
        WrapContent();
    }
}

void UISuperGrid::UpdateItem(engine::Transform* item, int index) {
    VOR_HOOK(&UISuperGrid::UpdateItem, this, item, index);
    UIWrapContent::UpdateItem(item, index);
}

void UISuperGrid::MoveToPoint(float pos) {
    VOR_HOOK(&UISuperGrid::MoveToPoint, this, pos);
    // The scroll view may not be cached yet if no layout has run.
    if (!mScroll) {
        CacheScrollView();
    }
    if (!mScroll) {
        return;
    }
    HostCoroutineManager::StartCoroutine(this, MoveToPointRoutine(pos));
}

Routine UISuperGrid::MoveToPointRoutine(float pos) {
    m_isMoveToBottom = true;
    while (mScroll) {
        const float y = mScroll->transform()->localPosition().y;
        // From y 0 to pos 250 the list moves 100, 100 and then the remaining 50, so it lands
        // exactly without overshooting.
        if (std::abs(y - pos) > 100.0f) {
            // Towards the target from either side, a hundred units a frame.
            mScroll->MoveRelative({0.0f, pos > y ? 100.0f : -100.0f, 0.0f});
            co_yield nullptr;
            continue;
        }
        mScroll->MoveRelative({0.0f, pos - y, 0.0f});
        break;
    }
    // The scroll view can vanish between frames, which also ends the loop above, so it is tested
    // again.
    if (mScroll && mScroll->panel()) {
        mScroll->panel()->alpha = 1.0f;
    }
    m_isMoveToBottom = false;
}

} // namespace vor
