/*
 * Links a scroll bar and a list in both directions. Start computes the list's length and starting
 * place once and adds the handlers; the other methods do nothing while that length is zero.
 * Momentum steps of the scroll view go to UpdateScrollBar, which eases the bar after the list.
 * Releasing the background or dragging the thumb goes to OnScrollBarChange, which springs the list
 * to the bar's value.
 */
#include "ui/grid/UISuperScrollBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

void UISuperScrollBar::Start() {
    VOR_HOOK(&UISuperScrollBar::Start, this);
    if (!mScrollView || !mSuperGrid || !mUIPanel || !mScrollBar) {
        return;
    }
    // RowNum is a divisor below, and a pitch of zero or less would give no usable length.
    if (RowNum <= 0 || mSuperGrid->itemSize <= 0) {
        log::ErrorAt("UISuperScrollBar.Start", "RowNum " + std::to_string(RowNum) + " and itemSize " +
                                                   std::to_string(mSuperGrid->itemSize) + " must be positive; no bar");
        return;
    }
    // The handler holds a reference it tests on each call, because the scroll view can outlive
    // this bar.
    ui::AppendHandler(mScrollView->onMomentumMove, [self = engine::Ref<UISuperScrollBar>(this)] {
        if (self) {
            self->UpdateScrollBar();
        }
    });
    m_start = mScrollView->transform()->localPosition();
    // Rounds up so that a part-filled row counts in full: 60 items at 7 a row make 9 rows, or 900
    // units at a pitch of 100.
    m_length =
        static_cast<float>(mSuperGrid->itemSize) * std::ceil(static_cast<float>(ItemNum) / static_cast<float>(RowNum));
    // With no items the length is 0, and dividing by it is avoided.
    if (m_length > 0.0f) {
        mScrollBar->barSize = mUIPanel->GetViewSize().y / m_length;
    }
    // Without a background the bar only follows the list.
    ui::UIWidget* background = mScrollBar->backgroundWidget.get();
    if (background == nullptr) {
        return;
    }
    const engine::Ref<UISuperScrollBar> self(this);
    ui::UIEventListener::Combine(ui::UIEventListener::Get(background->gameObject())->onPress,
                                 [self](engine::GameObject* go, bool pressed) {
                                     if (self) {
                                         self->OnScrollBarPressed(go, pressed);
                                     }
                                 });
    if (ui::UIWidget* thumb = mScrollBar->foregroundWidget.get()) {
        ui::UIEventListener::Combine(ui::UIEventListener::Get(thumb->gameObject())->onDrag,
                                     [self](engine::GameObject* go, engine::Vector2 delta) {
                                         if (self) {
                                             self->OnScrollBarDragged(go, delta);
                                         }
                                     });
    }
}

void UISuperScrollBar::UpdateScrollBar() {
    VOR_HOOK(&UISuperScrollBar::UpdateScrollBar, this);
    if (!mScrollView || !mUIPanel || !mScrollBar || m_length <= 0.0f) {
        return;
    }
    const engine::Vector2 view = mUIPanel->GetViewSize();
    const engine::Vector3 p = mScrollView->transform()->localPosition();
    float ratio = 0.0f;
    // The horizontal mapping is the inverse of the thumb's, as the vertical one is.
    if (mScrollView->movement == ui::UIScrollView::Movement::Vertical && m_length > view.y) {
        ratio = (p.y - m_start.y) / (m_length - view.y);
    } else if (mScrollView->movement == ui::UIScrollView::Movement::Horizontal && m_length > view.x) {
        ratio = (p.x - m_start.x) / (m_length - view.x);
    }
    // A list pulled past either end would otherwise give a ratio outside 0 to 1.
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    // Covers a tenth of the gap per call: from 0 towards 1 the bar reads 0.1, then 0.19.
    mScrollBar->value = engine::Mathf::Lerp(mScrollBar->value, ratio, 0.1f);
}

void UISuperScrollBar::OnScrollBarChange() {
    VOR_HOOK(&UISuperScrollBar::OnScrollBarChange, this);
    if (!mScrollView || !mUIPanel || !mScrollBar || m_length <= 0.0f) {
        return;
    }
    const engine::Vector2 view = mUIPanel->GetViewSize();
    // Starts from the present position, so the axis that does not scroll keeps its place.
    engine::Vector3 target = mScrollView->transform()->localPosition();
    if (mScrollView->movement == ui::UIScrollView::Movement::Vertical) {
        target.y = m_start.y + mScrollBar->value * (m_length - view.y);
    } else if (mScrollView->movement == ui::UIScrollView::Movement::Horizontal) {
        target.x = m_start.x + mScrollBar->value * (m_length - view.x);
    }
    ui::SpringPanel* spring = ui::SpringPanel::Begin(mUIPanel->gameObject(), target, 8.0f);
    // Captures the scroll view rather than this bar, so the bounds are still restored if the bar
    // is gone when the spring ends.
    spring->onFinished = [sv = mScrollView] {
        if (sv) {
            sv->RestrictWithinBounds(false);
        }
    };
}

void UISuperScrollBar::OnScrollBarPressed(engine::GameObject* go, bool pressed) {
    VOR_HOOK(&UISuperScrollBar::OnScrollBarPressed, this, go, pressed);
    // Only the release moves the list; the press itself is ignored.
    if (!pressed) {
        OnScrollBarChange();
    }
}

void UISuperScrollBar::OnScrollBarDragged(engine::GameObject* go, engine::Vector2 delta) {
    VOR_HOOK(&UISuperScrollBar::OnScrollBarDragged, this, go, delta);
    // The drag step is not used: the target comes from the bar's current value.
    OnScrollBarChange();
}

} // namespace vor
