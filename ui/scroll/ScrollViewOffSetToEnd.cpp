/*
 * Moves a scroll view to the end of its content after its grid or table has laid out the children.
 * Start records the resting clip offset and position and hooks the layout callback, which leads
 * either to a delayed move measured from the content's bounds or to an immediate one computed from
 * the child count. Both paths share isReposition, which blocks further moves until OnDisable
 * clears it and puts the recorded rest back.
 */
#include "ui/scroll/ScrollViewOffSetToEnd.h"

#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIPanel.h"

namespace vor {

void ScrollViewOffSetToEnd::Start() {
    VOR_HOOK(&ScrollViewOffSetToEnd::Start, this);
    scrollView = GetComponent<ui::UIScrollView>();
    if (!scrollView || scrollView->panel() == nullptr) {
        return;
    }
    scrollOrigin = scrollView->panel()->clipOffset();
    const engine::Vector3 p = transform()->localPosition();
    scrollPosi = {p.x, p.y};
    // The handlers hold a Ref and test it, so a layout that finishes after this component is gone
    // does nothing.
    const engine::Ref<ScrollViewOffSetToEnd> self(this);
    if (OpeType == OffSetToEnd::Auto) {
        auto handler = [self] {
            if (self) {
                self->Reposition();
            }
        };
        // When both are assigned the grid wins and the table gets no handler.
        if (grid) {
            grid->onReposition = handler;
        } else if (table) {
            table->onReposition = handler;
        }
    } else if (!grid && table) {
        table->onReposition = [self] {
            if (self) {
                self->RepositionByData();
            }
        };
    }
}

void ScrollViewOffSetToEnd::OnDisable() {
    VOR_HOOK(&ScrollViewOffSetToEnd::OnDisable, this);
    isReposition = false;
    if (!scrollView || scrollView->panel() == nullptr) {
        return;
    }
    scrollView->panel()->SetClipOffset(scrollOrigin);
    transform()->SetLocalPosition({scrollPosi.x, scrollPosi.y, 0.0f});
}

void ScrollViewOffSetToEnd::Reposition() {
    VOR_HOOK(&ScrollViewOffSetToEnd::Reposition, this);
    if (isReposition || !scrollView) {
        return;
    }
    // The flag goes up as the wait begins, not when the view moves, so further layouts during the
    // delay start no second coroutine.
    HostCoroutineManager::StartCoroutine(this, DelayedMove());
    isReposition = true;
}

Routine ScrollViewOffSetToEnd::DelayedMove() {
    co_yield WaitForSeconds(delay);
    // Looked up again because the view may have gone during the wait.
    ui::UIPanel* panel = scrollView ? scrollView->panel() : nullptr;
    if (panel == nullptr) {
        co_return;
    }
    scrollView->InvalidateBounds();
    const engine::Vector3 content = scrollView->bounds().size();
    const engine::Vector2 view = panel->GetViewSize();
    // Content that fits stays put. Content 900 wide in a 600 view with offset 10 moves by -(900 -
    // 600 + 10) = -310.
    if (scrollView->movement == ui::UIScrollView::Movement::Vertical && view.y < content.y) {
        scrollView->MoveRelative({0.0f, -(content.y - view.y + offset), 0.0f});
    } else if (scrollView->movement == ui::UIScrollView::Movement::Horizontal && view.x < content.x) {
        scrollView->MoveRelative({-(content.x - view.x + offset), 0.0f, 0.0f});
    }
}

void ScrollViewOffSetToEnd::RepositionByData() {
    VOR_HOOK(&ScrollViewOffSetToEnd::RepositionByData, this);
    if (isReposition || !table || !scrollView || scrollView->panel() == nullptr) {
        return;
    }
    const float n = static_cast<float>(table->transform()->childCount());
    const float s = WidthOrHeight;
    const engine::Vector2 view = scrollView->panel()->GetViewSize();
    const float rows = static_cast<float>(defaultCount);
    if (scrollView->movement == ui::UIScrollView::Movement::Horizontal) {
        if (view.x >= n * s) {
            return; // still pending
        }
        // Ten children of size 100 with defaultCount 4 move the view by -(10 - 4) * 100 = -600.
        scrollView->MoveRelative({-(n - rows) * s, 0.0f, 0.0f});
    } else if (scrollView->movement == ui::UIScrollView::Movement::Vertical) {
        if (view.y >= n * s) {
            return;
        }
        scrollView->MoveRelative({0.0f, -((n - rows) * s + rows), 0.0f});
    }
    isReposition = true;
}

} // namespace vor
