/*
 * Glides a scroll list until a clicked item that sticks out of the view is inside it. Start
 * measures the item and derives the range its centre may occupy; a click compares the item's
 * position with that range and sets a target position and clip offset, and LateUpdate moves the
 * panel towards both. The two targets shift in opposite directions, so the content slides while
 * the visible window stays in place.
 */
#include "ui/scroll/ScrollviewItemFit.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIPanel.h"

namespace vor {

void ScrollviewItemFit::Start() {
    VOR_HOOK(&ScrollviewItemFit::Start, this);
    ScrollView = GetComponentInParent<ui::UIScrollView>();
    if (const auto* box = GetComponent<engine::BoxCollider>()) {
        // The collider's size is local; the lossy scale brings it to world units, the same as the
        // panel corners below.
        const engine::Vector3 size = engine::Vector3::Scale(box->size, transform()->lossyScale());
        itemW = size.x + delta;
        itemH = size.y + delta;
    }
    if (!ScrollView || ScrollView->panel() == nullptr) {
        return;
    }
    // Corner 0 is bottom left and corner 2 top right. The limits apply to the item's centre: a
    // left edge at -1 and an item 0.4 wide give leftX = -0.8.
    const auto corners = ScrollView->panel()->worldCorners();
    leftX = corners[0].x + itemW / 2.0f;
    bottomY = corners[0].y + itemH / 2.0f;
    rightX = corners[2].x - itemW / 2.0f;
    topY = corners[2].y - itemH / 2.0f;
    // Kept beside the handlers already there; it does nothing once this item is gone.
    ui::AppendHandler(ScrollView->onDragStarted, [self = engine::Ref<ScrollviewItemFit>(this)] {
        if (self) {
            self->SetCanLearpMoveFalse();
        }
    });
}

bool ScrollviewItemFit::OnMessage(std::string_view method) {
    VOR_HOOK(&ScrollviewItemFit::OnMessage, this, method);
    if (method != "OnClick") {
        return false;
    }
    OnClick();
    return true;
}

void ScrollviewItemFit::OnClick() {
    VOR_HOOK(&ScrollviewItemFit::OnClick, this);
    ui::UIPanel* panel = ScrollView ? ScrollView->panel() : nullptr;
    if (panel == nullptr) {
        return;
    }
    panelTrans = panel->transform();
    // Raising the drag handlers also runs those that other items on this view added in Start, so a
    // glide one of them began stops before this one sets its targets.
    if (ScrollView->onDragStarted) {
        ScrollView->onDragStarted();
    }
    const engine::Vector3 at = transform()->position();
    if (ScrollView->canMoveHorizontally()) {
        isCanLearpMove = true;
        timeTemp = 0.0f;
        // With leftX = -0.8 and leftSpace = 0.05, an item at -1.0 gets offsetX = 0.25, and the
        // clip offset target then drops by 0.25 * 360 = 90.
        if (at.x < leftX) {
            offsetX = leftX - at.x + leftSpace;
        } else if (at.x > rightX) {
            offsetX = rightX - at.x - rightSpace;
        } else {
            return;
        }
        targetPos = panel->transform()->position() + engine::Vector3{offsetX, 0.0f, 0.0f};
        tartgetOffset = panel->clipOffset() - engine::Vector2{offsetX * 360.0f, 0.0f};
    }
    if (ScrollView->canMoveVertically()) {
        isCanLearpMove = true;
        timeTemp = 0.0f;
        if (at.y < bottomY) {
            offsetY = bottomY - at.y;
        } else if (at.y > topY) {
            offsetY = topY - at.y;
        } else {
            return;
        }
        targetPos = panel->transform()->position() + engine::Vector3{0.0f, offsetY, 0.0f};
        tartgetOffset = panel->clipOffset() - engine::Vector2{0.0f, offsetY * 360.0f};
    }
}

void ScrollviewItemFit::LateUpdate() {
    VOR_HOOK(&ScrollviewItemFit::LateUpdate, this);
    if (!isCanLearpMove || (offsetX == 0.0f && offsetY == 0.0f) || !panelTrans || !ScrollView) {
        return;
    }
    ui::UIPanel* panel = ScrollView->panel();
    // A glide time of zero lands on the target at once, also in a frame of no length (0 / 0).
    timeTemp = mMoveTime == 0.0f ? 1.0f : timeTemp + engine::Time::deltaTime() / mMoveTime;
    // Each step starts from the current position, not from where the glide began, so timeTemp is
    // the share of the remaining way covered in this frame.
    panelTrans->SetPosition(engine::Vector3::Lerp(panelTrans->position(), targetPos, timeTemp));
    panel->SetClipOffset(engine::Vector2::Lerp(panel->clipOffset(), tartgetOffset, timeTemp));
    engine::Transform* sv = ScrollView->transform();
    const engine::Vector3 p = sv->localPosition();
    // Taking x from the clip offset keeps the two exact opposites.
    sv->SetLocalPosition({-panel->clipOffset().x, p.y, p.z});
    // The limit is on the squared distance, so it means 0.1 units. Zero offsets are what ends the
    // glide.
    if ((panelTrans->position() - targetPos).sqrMagnitude() < 0.01f) {
        offsetX = offsetY = 0.0f;
    }
}

} // namespace vor
