/*
 * Filters the toolkit's drag events by touch direction and passes start and end on to delegates,
 * which run before the base handling.
 */
#include "ui/widgets/LuaUIDragDropItem.h"

#include <cmath>

#include "platform/hook/Hook.h"

namespace vor {

void LuaUIDragDropItem::OnDragStart() {
    VOR_HOOK(&LuaUIDragDropItem::OnDragStart, this);
    if (!interactable || !enabled() || !IsPressingTouch()) {
        return;
    }
    const engine::Vector2 d = currentTouch().totalDelta;
    switch (restriction) {
    case Restriction::PressAndHold:
        return;
    case Restriction::Vertical:
        // Equal movement on both axes still starts a drag: (5, 5) passes, (6, 5) doesn't.
        if (std::abs(d.x) > std::abs(d.y)) {
            return;
        }
        break;
    case Restriction::Horizontal: {
        // The angle is unsigned, 0 to 180, so a leftward drag gives 180 and passes, while straight
        // up or down gives 90 and is refused.
        const float angle = engine::Vector2::Angle(d, {1.0f, 0.0f});
        if (angle > 60.0f && angle < 120.0f) {
            return;
        }
        break;
    }
    default:
        break;
    }
    StartDragging();
}

void LuaUIDragDropItem::OnDragDropStart() {
    VOR_HOOK(&LuaUIDragDropItem::OnDragDropStart, this);
    if (OnDragStartDelegate) {
        OnDragStartDelegate(gameObject());
    }
    isRePosition = false;
    UIDragDropItem::OnDragDropStart();
}

void LuaUIDragDropItem::OnDragDropMove(engine::Vector2 delta) {
    VOR_HOOK(&LuaUIDragDropItem::OnDragDropMove, this, delta);
    // The base handler still runs but gets no movement to apply.
    UIDragDropItem::OnDragDropMove({0.0f, 0.0f});
}

void LuaUIDragDropItem::OnDragDropEnd() {
    VOR_HOOK(&LuaUIDragDropItem::OnDragDropEnd, this);
    if (OnDragEndDelegate) {
        OnDragEndDelegate(gameObject());
    }
    UIDragDropItem::OnDragDropEnd();
}

} // namespace vor
