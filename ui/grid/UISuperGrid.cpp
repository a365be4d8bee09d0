#include "ui/grid/UISuperGrid.h"

#include <algorithm>
#include <cmath>

#include "core/time/HostCoroutineManager.h"
#include "platform/engine/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UICamera.h"

namespace vor {
namespace {

// Halves round to even, as the real indexes expect.
int RoundIndex(float value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

void UISuperGrid::Init() {
    VOR_HOOK(&UISuperGrid::Init, this);
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    SortAlphabetically();
    WrapContent();
    if (mScroll && mPanel) {
        mPanel->onClipMove = [self = engine::Ref<UISuperGrid>(this)](ui::UIPanel* panel) {
            if (self) {
                self->OnMove(panel);
            }
        };
    }
    mFirstTime = false;
}

void UISuperGrid::Close() {
    VOR_HOOK(&UISuperGrid::Close, this);
    mFirstTime = true;
}

const std::vector<engine::Ref<engine::Transform>>& UISuperGrid::RefreshChildList() {
    VOR_HOOK(&UISuperGrid::RefreshChildList, this);
    mChildren.clear();
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (!hideInactive || (child != nullptr && child->gameObject()->activeSelf())) {
            mChildren.emplace_back(child);
        }
    }
    return mChildren;
}

bool UISuperGrid::CacheScrollView() {
    mPanel = engine::Ref<ui::UIPanel>(GetComponentInParent<ui::UIPanel>());
    mScroll = engine::Ref<ui::UIScrollView>(mPanel ? mPanel->GetComponent<ui::UIScrollView>() : nullptr);
    if (!mScroll) {
        return false;
    }
    switch (mScroll->movement) {
    case ui::UIScrollView::Movement::Horizontal:
        mHorizontal = true;
        return true;
    case ui::UIScrollView::Movement::Vertical:
        mHorizontal = false;
        return true;
    default:
        return false;
    }
}

void UISuperGrid::SortAlphabetically() {
    VOR_HOOK(&UISuperGrid::SortAlphabetically, this);
    if (!CacheScrollView()) {
        return;
    }
    RefreshChildList();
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

void UISuperGrid::ResetChildPositions() {
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        engine::Transform* t = mChildren[i].get();
        if (t == nullptr) {
            continue;
        }
        const float at = static_cast<float>(static_cast<int>(i) * itemSize);
        t->SetLocalPosition(mHorizontal ? engine::Vector3{at, 0.0f, 0.0f} : engine::Vector3{0.0f, -at, 0.0f});
        UpdateItem(t, static_cast<int>(i));
    }
}

bool UISuperGrid::SizeUsable() {
    if (itemSize > 0) {
        return true;
    }
    if (!m_sizeReported) {
        m_sizeReported = true;
        log::ErrorAt("UISuperGrid.WrapContent", "itemSize " + std::to_string(itemSize) + " is not positive; no wrap");
    }
    return false;
}

void UISuperGrid::WrapContent() {
    VOR_HOOK(&UISuperGrid::WrapContent, this);
    if (!mPanel) {
        mPanel = engine::Ref<ui::UIPanel>(GetComponentInParent<ui::UIPanel>());
    }
    if (!mPanel || !SizeUsable()) {
        return;
    }
    const float extents = static_cast<float>(itemSize) * static_cast<float>(mChildren.size()) * 0.5f;
    const float span = extents * 2.0f;
    const engine::Transform* self = transform();
    const std::array<engine::Vector3, 4> world = mPanel->worldCorners();
    const engine::Vector3 c0 = self->InverseTransformPoint(world[0]);
    const engine::Vector3 c2 = self->InverseTransformPoint(world[2]);
    const engine::Vector3 centre = engine::Vector3::Lerp(c0, c2, 0.5f);
    const bool bounded = minIndex != maxIndex;
    bool allWithinRange = true;
    const int axis = mHorizontal ? 0 : 1;
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        engine::Transform* t = mChildren[i].get();
        if (t == nullptr) {
            continue;
        }
        engine::Vector3 pos = t->localPosition();
        float& along = axis == 0 ? pos.x : pos.y;
        float d = along - (axis == 0 ? centre.x : centre.y);
        if (d < -extents || d > extents) {
            along += d < -extents ? span : -span;
            d = along - (axis == 0 ? centre.x : centre.y);
            const int realIndex = RoundIndex(along / static_cast<float>(itemSize));
            if (!bounded || (realIndex >= minIndex && realIndex <= maxIndex)) {
                t->SetLocalPosition(pos);
                UpdateItem(t, static_cast<int>(i));
            } else {
                allWithinRange = false;
            }
        } else if (mFirstTime) {
            UpdateItem(t, static_cast<int>(i));
        }
        if (!mHorizontal && cullContent) {
            d += mPanel->clipOffset().y - self->localPosition().y;
            engine::GameObject* go = t->gameObject();
            if (!ui::UICamera::IsPressed(go)) {
                go->SetActive(d > c0.y - static_cast<float>(itemSize) && d < c2.y + static_cast<float>(itemSize));
            }
        }
    }
    if (onInitFinish) {
        onInitFinish();
    }
    if (mScroll) {
        mScroll->restrictWithinPanel = !allWithinRange;
    }
}

void UISuperGrid::RefreshItem() {
    VOR_HOOK(&UISuperGrid::RefreshItem, this);
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (engine::Transform* t = mChildren[i].get()) {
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
    if (!onInitializeItem || item == nullptr || itemSize <= 0) {
        return;
    }
    const bool vertical = mScroll && mScroll->movement == ui::UIScrollView::Movement::Vertical;
    const engine::Vector3 p = item->localPosition();
    const int realIndex = RoundIndex((vertical ? p.y : p.x) / static_cast<float>(itemSize));
    onInitializeItem(item->gameObject(), index, realIndex);
}

void UISuperGrid::MoveToPoint(float pos) {
    VOR_HOOK(&UISuperGrid::MoveToPoint, this, pos);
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
        if (std::abs(y - pos) > 100.0f) {
            // Towards the target from either side, a hundred units a frame.
            mScroll->MoveRelative({0.0f, pos > y ? 100.0f : -100.0f, 0.0f});
            co_yield nullptr;
            continue;
        }
        mScroll->MoveRelative({0.0f, pos - y, 0.0f});
        break;
    }
    if (mScroll && mScroll->panel()) {
        mScroll->panel()->alpha = 1.0f;
    }
    m_isMoveToBottom = false;
}

} // namespace vor
