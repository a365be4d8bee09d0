/*
 * Scrolls content by moving the view's transform while shifting the panel's clip offset the
 * opposite way. Press and Drag move it directly and build up momentum, LateUpdate plays that
 * momentum out after release, and StopMoving ends the glide and may pull the view back to its
 * content. That pull is a SpringPanel, which moves the scroll view through MoveRelative too. Start
 * values saved in Awake let ResetPosition undo all of it.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {

UIPanel* UIScrollView::panel() const {
    return GetComponent<UIPanel>();
}

void UIScrollView::Awake() {
    m_startPosition = transform()->localPosition();
    if (const UIPanel* p = panel()) {
        m_startClipOffset = p->clipOffset();
    }
}

// Cached in the scroll view's local space. Scrolling moves the widgets along with the transform,
// so their local corners stay the same and MoveRelative need not drop the cache.
const UIBounds& UIScrollView::bounds() {
    if (m_boundsValid) {
        return m_bounds;
    }
    m_boundsValid = true;
    m_bounds = {};
    const engine::Transform* self = transform();
    for (const UIWidget* w : gameObject()->GetComponentsInChildren<UIWidget>()) {
        for (const engine::Vector3& corner : w->worldCorners()) {
            const engine::Vector3 p = self->InverseTransformPoint(corner);
            if (m_bounds.empty) {
                // The first corner seeds both ends; otherwise the box would always include the
                // local origin.
                m_bounds.min = m_bounds.max = p;
                m_bounds.empty = false;
            } else {
                m_bounds.min = engine::Vector3::Min(m_bounds.min, p);
                m_bounds.max = engine::Vector3::Max(m_bounds.max, p);
            }
        }
    }
    return m_bounds;
}

bool UIScrollView::ContentExceedsView(int axis) {
    const UIPanel* p = panel();
    if (p == nullptr) {
        return bounds().size()[axis] > 0.0f;
    }
    const engine::Vector4 clip = p->finalClipRegion();
    float view = axis == 0 ? clip.z : clip.w;
    if (p->clipping == UIPanel::Clipping::SoftClip) {
        // The soft edge takes its share on both sides: a view 200 wide with softness 10 leaves
        // 180, so content 190 wide exceeds it.
        view -= (axis == 0 ? p->clipSoftness.x : p->clipSoftness.y) * 2.0f;
    }
    return bounds().size()[axis] > view;
}

void UIScrollView::MoveRelative(engine::Vector3 relative) {
    engine::Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + relative);
    if (UIPanel* p = panel()) {
        const engine::Vector2 co = p->clipOffset();
        // The opposite shift keeps the window still while the content slides. Moving by y = 30
        // takes the position from 0 to 30 and the offset from 0 to -30, and the two cancel for the
        // window.
        p->SetClipOffset({co.x - relative.x, co.y - relative.y});
    }
}

void UIScrollView::MoveAbsolute(engine::Vector3 absolute) {
    const engine::Vector3 a = transform()->InverseTransformPoint(absolute);
    const engine::Vector3 b = transform()->InverseTransformPoint(engine::Vector3{});
    // Subtracting the transformed origin removes the translation, leaving only the rotated and
    // scaled displacement.
    MoveRelative(a - b);
}

void UIScrollView::DisableSpring() {
    if (auto* sp = GetComponent<SpringPanel>()) {
        sp->SetEnabled(false);
    }
    m_momentum = {};
    m_gliding = false;
}

void UIScrollView::ResetPosition() {
    // Must come first: a running spring or glide would carry the view away from the restored
    // position.
    DisableSpring();
    transform()->SetLocalPosition(m_startPosition);
    if (UIPanel* p = panel()) {
        p->SetClipOffset(m_startClipOffset);
    }
    m_boundsValid = false;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    UIPanel* p = panel();
    if (p == nullptr) {
        return false;
    }
    const UIBounds& b = bounds();
    if (b.empty) {
        return false;
    }
    const engine::Vector4 clip = p->finalClipRegion();
    // How far the view must move (local units) to sit within the content; a content smaller
    // than the view aligns its top (or left) edge with the view's.
    auto shift = [](float vMin, float vMax, float cMin, float cMax, bool alignMax) {
        // With a view of -100 to 100 and content of 0 to 60, aligning the tops gives 60 - 100 =
        // -40.
        if (cMax - cMin < vMax - vMin) {
            return alignMax ? cMax - vMax : cMin - vMin;
        }
        if (vMin < cMin) {
            // A view of -50 to 50 over content of -20 to 200 must move by 30. The transform
            // therefore moves by -30, which is why callers of this result negate it.
            return cMin - vMin;
        }
        if (vMax > cMax) {
            return cMax - vMax;
        }
        return 0.0f;
    };
    engine::Vector3 d{};
    if (canMoveHorizontally()) {
        d.x = shift(clip.x - clip.z * 0.5f, clip.x + clip.z * 0.5f, b.min.x, b.max.x, false);
    }
    if (canMoveVertically()) {
        d.y = shift(clip.y - clip.w * 0.5f, clip.y + clip.w * 0.5f, b.min.y, b.max.y, true);
    }
    // A correction shorter than 0.01 units counts as already in place.
    if (d.sqrMagnitude() < 0.0001f) {
        return false;
    }
    if (instant) {
        MoveRelative(-d);
    } else {
        SpringPanel::Begin(gameObject(), transform()->localPosition() - d, 8.0f);
    }
    return true;
}

void UIScrollView::Press(bool pressed) {
    if (pressed) {
        m_pressed = true;
        DisableSpring();
        return;
    }
    if (!m_pressed) {
        return;
    }
    m_pressed = false;
    // A press released without a drag ends here: no glide, no pull back and no callbacks.
    if (m_dragging) {
        m_dragging = false;
        m_gliding = true;
        if (onDragFinished) {
            onDragFinished();
        }
        if (m_momentum.sqrMagnitude() < 0.0001f) {
            StopMoving();
        }
    }
}

void UIScrollView::Drag(engine::Vector2 delta) {
    if (!m_pressed) {
        return;
    }
    if (!m_dragging) {
        m_dragging = true;
        if (onDragStarted) {
            onDragStarted();
        }
    }
    engine::Vector3 step{canMoveHorizontally() ? delta.x : 0.0f, canMoveVertically() ? delta.y : 0.0f, 0.0f};
    if (movement == Movement::Custom) {
        step = {delta.x, delta.y, 0.0f};
    }
    MoveRelative(step);
    // Half of the old momentum carries over, so steady dragging levels off. With momentumAmount 35
    // and steps of 10 it goes 3.5, 5.25 and on towards 7.
    m_momentum = step * (momentumAmount * 0.01f) + m_momentum * 0.5f;
}

void UIScrollView::StopMoving() {
    m_gliding = false;
    m_momentum = {};
    if (restrictWithinPanel) {
        RestrictWithinBounds(false);
    }
    // The callback may run while the spring begun just above is still moving the view.
    if (onStoppedMoving) {
        onStoppedMoving();
    }
}

void UIScrollView::LateUpdate() {
    if (!m_gliding || m_pressed) {
        return;
    }
    // Unscaled time lets the glide go on while the game's time scale is zero.
    const float dt = engine::Time::unscaledDeltaTime();
    MoveRelative(m_momentum);
    if (onMomentumMove) {
        onMomentumMove();
    }
    m_momentum = m_momentum * std::exp(-dampenStrength * dt);
    if (m_momentum.sqrMagnitude() < 0.0001f) {
        StopMoving();
    }
}

SpringPanel* SpringPanel::Begin(engine::GameObject* go, engine::Vector3 pos, float strength) {
    if (go == nullptr) {
        return nullptr;
    }
    auto* sp = go->GetComponent<SpringPanel>();
    if (sp == nullptr) {
        sp = go->AddComponent<SpringPanel>();
    }
    sp->target = pos;
    sp->strength = strength;
    // Drops the callback of an earlier spring on this object; a caller wanting one sets it on the
    // returned spring.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    engine::Transform* t = transform();
    const engine::Vector3 before = t->localPosition();
    // The exponential makes the result independent of frame length. With strength 8 and dt 0.1 the
    // factor is about 0.55, so a gap of 100 shrinks to about 45, the same as after two steps of
    // 0.05.
    engine::Vector3 after = engine::Vector3::Lerp(before, target, 1.0f - std::exp(-strength * dt));
    // The curve only approaches its target, so within 0.1 units it snaps there and ends.
    const bool done = (after - target).sqrMagnitude() < 0.01f;
    if (done) {
        after = target;
    }
    if (auto* sv = GetComponent<UIScrollView>()) {
        sv->MoveRelative(after - before);
    } else {
        t->SetLocalPosition(after);
    }
    if (done) {
        // Disabled before the callback, so a spring begun inside it stays enabled.
        SetEnabled(false);
        if (onFinished) {
            // Runs a copy, because a Begin inside the callback clears onFinished and would destroy
            // the function while it executes.
            std::function<void()> finished = onFinished;
            finished();
        }
    }
}

} // namespace vor::ui
