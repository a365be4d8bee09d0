/*
 * Keeps a row or column of children at a fixed pitch and reuses them as the panel scrolls. Start
 * sorts and lays out the children, wraps once and then subscribes to the panel's clip moves; each
 * later move goes through OnMove and WrapContent to WrapChildren. Sorting fills mChildren and
 * caches the panel, scroll view and axis that the wrap pass reads. UpdateItem reports a child to
 * the callback with its place in mChildren and a real index computed from its position.
 */
#include "platform/ui/UIWrapContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/UICamera.h"

namespace vor::ui {
namespace {

// Halves round to even, as the real indexes expect.
int RoundIndex(float value) {
    // Under the default rounding mode 0.5 gives 0, and 1.5 and 2.5 both give 2.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

void UIWrapContent::Start() {
    SortBasedOnScrollMovement();
    WrapContent();
    HookClipMove();
    // Cleared only after the first wrap, so that pass also initializes children already in range;
    // later passes initialize just those that move.
    mFirstTime = false;
}

void UIWrapContent::HookClipMove() {
    if (mScroll && mPanel) {
        // Replaces the panel's previous handler. The captured Ref is tested on each call, so a
        // move after this list is gone does nothing.
        mPanel->onClipMove = [self = engine::Ref<UIWrapContent>(this)](UIPanel* panel) {
            if (self) {
                self->OnMove(panel);
            }
        };
    }
}

void UIWrapContent::OnMove(UIPanel* /*panel*/) {
    WrapContent();
}

bool UIWrapContent::CacheScrollView() {
    mPanel = engine::Ref<UIPanel>(GetComponentInParent<UIPanel>());
    mScroll = engine::Ref<UIScrollView>(mPanel ? mPanel->GetComponent<UIScrollView>() : nullptr);
    if (!mScroll) {
        return false;
    }
    switch (mScroll->movement) {
    case UIScrollView::Movement::Horizontal:
        mHorizontal = true;
        return true;
    case UIScrollView::Movement::Vertical:
        mHorizontal = false;
        return true;
    default:
        // Other movements stop the sorts, but the panel and scroll view stay cached and
        // mHorizontal keeps its value.
        return false;
    }
}

void UIWrapContent::CollectChildren(bool activeSelfOnly) {
    mChildren.clear();
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        const bool active =
            activeSelfOnly ? child->gameObject()->activeSelf() : child->gameObject()->activeInHierarchy();
        if (!hideInactive || active) {
            mChildren.emplace_back(child);
        }
    }
}

void UIWrapContent::SortBasedOnScrollMovement() {
    if (!CacheScrollView()) {
        return;
    }
    CollectChildren(false);
    const bool horizontal = mHorizontal;
    std::stable_sort(mChildren.begin(), mChildren.end(), [horizontal](const auto& a, const auto& b) {
        // A vertical list runs downwards, so the highest y comes first; equal positions keep their
        // hierarchy order.
        return horizontal ? a->localPosition().x < b->localPosition().x : a->localPosition().y > b->localPosition().y;
    });
    ResetChildPositions();
}

void UIWrapContent::SortAlphabetically() {
    if (!CacheScrollView()) {
        return;
    }
    CollectChildren(false);
    std::stable_sort(mChildren.begin(), mChildren.end(),
                     [](const auto& a, const auto& b) { return a->gameObject()->name() < b->gameObject()->name(); });
    ResetChildPositions();
}

void UIWrapContent::ResetChildPositions() {
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        engine::Transform* t = mChildren[i].get();
        if (t == nullptr) {
            continue;
        }
        // With itemSize 100, child 2 sits at x 200, or at y -200 in a vertical list.
        const float at = static_cast<float>(static_cast<int>(i) * itemSize);
        t->SetLocalPosition(mHorizontal ? engine::Vector3{at, 0.0f, 0.0f} : engine::Vector3{0.0f, -at, 0.0f});
        UpdateItem(t, static_cast<int>(i));
    }
}

void UIWrapContent::UpdateItem(engine::Transform* item, int index) {
    if (!onInitializeItem || item == nullptr || itemSize <= 0) {
        return;
    }
    const bool vertical = mScroll && mScroll->movement == UIScrollView::Movement::Vertical;
    const engine::Vector3 p = item->localPosition();
    // Real indexes fall going down a vertical list: y -200 at pitch 100 gives -2.
    onInitializeItem(item->gameObject(), index, RoundIndex((vertical ? p.y : p.x) / static_cast<float>(itemSize)));
}

std::optional<bool> UIWrapContent::TryWrap(const char* operation, bool jump, bool cullHorizontal) {
    if (!mPanel) {
        CacheScrollView();
    }
    if (!mPanel) {
        return std::nullopt;
    }
    if (itemSize <= 0) {
        // Wrapping runs on every clip move, so the flag limits the error to one per list.
        if (!m_sizeReported) {
            m_sizeReported = true;
            log::ErrorAt(operation, "itemSize " + std::to_string(itemSize) + " is not positive; no wrap");
        }
        return std::nullopt;
    }
    return WrapChildren(jump, cullHorizontal);
}

void UIWrapContent::WrapContent() {
    if (const std::optional<bool> allWithinRange = TryWrap("UIWrapContent.WrapContent", false, true)) {
        if (mScroll) {
            // Restriction is on only while an index bound holds some child in place; a pass that
            // could not run leaves the scroll view untouched.
            mScroll->restrictWithinPanel = !*allWithinRange;
            mScroll->InvalidateBounds();
        }
    }
}

bool UIWrapContent::WrapChildren(bool jump, bool cullHorizontal) {
    const float extents = static_cast<float>(itemSize) * static_cast<float>(mChildren.size()) * 0.5f;
    const float span = extents * 2.0f;
    const engine::Transform* self = transform();
    const std::array<engine::Vector3, 4> world = mPanel->worldCorners();
    // Corners are brought into this object's space so they compare directly with the children's
    // local positions.
    const engine::Vector3 c0 = self->InverseTransformPoint(world[0]);
    const engine::Vector3 c2 = self->InverseTransformPoint(world[2]);
    const engine::Vector3 centre = engine::Vector3::Lerp(c0, c2, 0.5f);
    const bool bounded = minIndex != maxIndex;
    const int axis = mHorizontal ? 0 : 1;
    const auto along = [axis](const engine::Vector3& v) { return axis == 0 ? v.x : v.y; };
    const float size = static_cast<float>(itemSize);
    bool allWithinRange = true;
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        engine::Transform* t = mChildren[i].get();
        if (t == nullptr) {
            continue;
        }
        engine::Vector3 pos = t->localPosition();
        float& coord = axis == 0 ? pos.x : pos.y;
        float d = coord - along(centre);
        if (d < -extents || d > extents) {
            // Six children at pitch 100 give extents 300 and span 600. A child at d -1000 jumps
            // ceil(700 / 600) = 2 spans to 200; without jump it moves one span per pass.
            const float k = jump && span > 0.0f ? std::ceil((std::abs(d) - std::abs(extents)) / span) : 1.0f;
            coord += (d < -extents ? span : -span) * k;
            d = coord - along(centre);
            const int realIndex = RoundIndex(coord / size);
            // pos is a copy, so a refused move leaves the child where it was. Ten rows of a
            // vertical list need minIndex -9 and maxIndex 0.
            if (!bounded || (realIndex >= minIndex && realIndex <= maxIndex)) {
                t->SetLocalPosition(pos);
                UpdateItem(t, static_cast<int>(i));
            } else {
                allWithinRange = false;
            }
        } else if (mFirstTime) {
            UpdateItem(t, static_cast<int>(i));
        }
        if (cullContent && (!mHorizontal || cullHorizontal)) {
            d += along({mPanel->clipOffset().x, mPanel->clipOffset().y, 0.0f}) - along(self->localPosition());
            engine::GameObject* go = t->gameObject();
            // A pressed child keeps its active state, so scrolling does not switch it off under
            // the finger.
            if (!UICamera::IsPressed(go)) {
                // One item of margin on both ends keeps partly visible children active.
                go->SetActive(d > along(c0) - size && d < along(c2) + size);
            }
        }
    }
    return allWithinRange;
}

} // namespace vor::ui
