#pragma once
// UIDragDropItem: the toolkit's drag-and-drop item. The input side calls OnPress, OnDrag and
// OnDragEnd with the touch being handled; the item starts a drag on the first move of the
// touch that pressed it (when its check lets it), follows the finger, and drops on release.
// While isRePosition is set, the table the item sits in re-lays its children at the drag's
// start and at the drop.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor::ui {

class UIDragDropItem : public engine::MonoBehaviour {
public:
    enum class Restriction { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };
    struct Touch {
        int id = 0;
        engine::Vector2 totalDelta{}; // movement since the press
    };

    Restriction restriction = Restriction::None;
    bool interactable = true;
    bool isRePosition = true;

    void OnPress(bool pressed, const Touch& touch);
    void OnDrag(const Touch& touch, engine::Vector2 delta);
    void OnDragEnd(const Touch& touch);
    bool isDragging() const { return m_dragging; }

protected:
    // The check whether a drag may begin; it starts one through StartDragging.
    virtual void OnDragStart();
    virtual void OnDragDropStart();
    virtual void OnDragDropMove(engine::Vector2 delta);
    virtual void OnDragDropEnd();
    void StartDragging();
    // The touch being handled now, and the one that pressed the item (id -1: none).
    const Touch& currentTouch() const { return m_current; }
    bool IsPressingTouch() const { return m_touchId >= 0 && m_touchId == m_current.id; }

private:
    void Relay();

    Touch m_current{};
    int m_touchId = -1;
    bool m_dragging = false;
};

} // namespace vor::ui
