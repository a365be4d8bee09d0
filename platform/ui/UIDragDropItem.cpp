/*
 * Follows one touch from press to drop. OnPress claims its id, the first OnDrag asks OnDragStart
 * whether to begin, later ones move the object, and OnDragEnd drops it and frees the id. The
 * handlers store their touch first, because IsPressingTouch compares the claimed id with it.
 */
#include "platform/ui/UIDragDropItem.h"

#include <cmath>

#include "platform/engine/core/Transform.h"
#include "platform/ui/UITable.h"

namespace vor::ui {

void UIDragDropItem::OnPress(bool pressed, const Touch& touch) {
    m_current = touch;
    if (pressed) {
        if (interactable) {
            m_touchId = touch.id;
        }
    } else if (!m_dragging && m_touchId == touch.id) {
        // During a drag the id is kept, since OnDragEnd still needs it to recognise the touch.
        m_touchId = -1;
    }
}

void UIDragDropItem::OnDrag(const Touch& touch, engine::Vector2 delta) {
    m_current = touch;
    if (!m_dragging) {
        // The move that starts a drag is not applied; the object follows from the next one.
        OnDragStart();
    } else if (IsPressingTouch()) {
        OnDragDropMove(delta);
    }
}

void UIDragDropItem::OnDragEnd(const Touch& touch) {
    m_current = touch;
    if (m_dragging && IsPressingTouch()) {
        OnDragDropEnd();
    }
}

void UIDragDropItem::OnDragStart() {
    if (!interactable || !enabled() || !IsPressingTouch()) {
        return;
    }
    const engine::Vector2 d = m_current.totalDelta;
    switch (restriction) {
    case Restriction::Horizontal:
        // A total of (3, 10) is mainly vertical and does not start; the next move is tested again.
        if (std::abs(d.x) < std::abs(d.y)) {
            return;
        }
        break;
    case Restriction::Vertical:
        if (std::abs(d.x) > std::abs(d.y)) {
            return;
        }
        break;
    case Restriction::PressAndHold:
        return;
    default:
        break;
    }
    StartDragging();
}

void UIDragDropItem::StartDragging() {
    if (!m_dragging) {
        OnDragDropStart();
    }
}

void UIDragDropItem::OnDragDropStart() {
    m_dragging = true;
    // The flag changes before the table re-lays, so isDragging already tells the new state.
    if (isRePosition) {
        Relay();
    }
}

void UIDragDropItem::OnDragDropMove(engine::Vector2 delta) {
    transform()->SetLocalPosition(transform()->localPosition() + engine::Vector3{delta.x, delta.y, 0.0f});
}

void UIDragDropItem::OnDragDropEnd() {
    m_dragging = false;
    m_touchId = -1;
    if (isRePosition) {
        Relay();
    }
}

void UIDragDropItem::Relay() {
    if (engine::Transform* parent = transform()->parent()) {
        if (auto* table = parent->GetComponent<UITable>()) {
            table->Reposition();
        }
    }
}

} // namespace vor::ui
