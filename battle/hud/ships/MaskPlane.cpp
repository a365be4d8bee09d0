/*
 * Keeps an edge marker aimed at a target that is out of view. SetContent binds the target and the
 * two cameras; LateUpdate then projects the target through the main camera, hides the sprite if
 * the point is on screen, and otherwise clamps the point to the border, converts it through the UI
 * camera and turns the marker. Awake has to run first, because it caches the tween SetContent
 * restarts and the margins LateUpdate clamps with. Hiding disables the sprite alone, so a later
 * LateUpdate can show it again.
 */
#include "battle/hud/ships/MaskPlane.h"

#include <cmath>

#include "battle/hud/widgets/HudWidgets.h"
#include "battle/rules/Optimize.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

void MaskPlane::Awake() {
    VOR_HOOK(&MaskPlane::Awake, this);
    m_sprite = gameObject()->GetComponent<ui::UISprite>();
    // Half the sprite's size is the margin kept from the screen border: a width of 40 gives 20.
    // Without a sprite both margins stay 0.
    if (ui::UISprite* sprite = m_sprite.get()) {
        m_offsetX = static_cast<float>(sprite->width()) * 0.5f;
        m_offsetY = static_cast<float>(sprite->height()) * 0.5f;
    }
    m_screenRect = engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                static_cast<float>(engine::Screen::height()));
    m_curTrans = transform();
    m_alpha = gameObject()->GetComponent<ui::TweenAlpha>();
}

void MaskPlane::SetContent(engine::GameObject* obj, engine::Camera* uc, engine::Camera* mainCam) {
    VOR_HOOK(&MaskPlane::SetContent, this, obj, uc, mainCam);
    Note("SetContent", obj, uc, mainCam);
    m_target = obj;
    // A null target is accepted; LateUpdate then finds no transform and hides the marker.
    m_targetTrans = obj != nullptr ? obj->transform() : nullptr;
    m_uiCamera = uc;
    m_mainCamera = mainCam != nullptr ? mainCam : engine::Camera::main();
    m_mainCameraTrans = m_mainCamera ? m_mainCamera->transform() : nullptr;
    m_timer = 0.0f;
    // The tween restarts together with the timer, so a newly bound target gets the full alpha
    // animation again.
    if (ui::TweenAlpha* alpha = m_alpha.get()) {
        alpha->SetEnabled(true);
    }
}

void MaskPlane::SetActive(bool state) {
    VOR_HOOK(&MaskPlane::SetActive, this, state);
    Note("SetActive", state);
    // Takes effect at the next LateUpdate that passes the frame gate, not at once.
    m_isActive = state;
}

void MaskPlane::Destroy() {
    VOR_HOOK(&MaskPlane::Destroy, this);
    engine::Object::Destroy(gameObject());
}

void MaskPlane::Hide() {
    VOR_HOOK(&MaskPlane::Hide, this);
    hud::SetEnabledIf(m_sprite.get(), false);
}

// Markers work together on every third frame.
void MaskPlane::LateUpdate() {
    VOR_HOOK(&MaskPlane::LateUpdate, this);
    if (!Optimize::per3Frame()) {
        return;
    }
    engine::Transform* target = m_targetTrans.get();
    engine::Transform* camTrans = m_mainCameraTrans.get();
    engine::Camera* mainCam = m_mainCamera.get();
    engine::GameObject* targetGo = m_target.get();
    if (target == nullptr || targetGo == nullptr || !targetGo->activeSelf() || !m_isActive || camTrans == nullptr ||
        mainCam == nullptr) {
        Hide();
        return;
    }
    const engine::Vector3 targetPos = target->position();
    const engine::Vector3 p = mainCam->WorldToScreenPoint(targetPos);
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    // Nothing sensible to place on a screen of no size or from a position that is not a number.
    if (!hud::Finite(p) || W <= 0.0f || H <= 0.0f) {
        Hide();
        return;
    }
    m_point = p;
    if (m_screenRect.Contains({p.x, p.y})) {
        Hide();
        // From here the tween stays off until the next SetContent, so a marker that reappears is
        // steady at alpha 1.
        if (ui::TweenAlpha* alpha = m_alpha.get()) {
            alpha->SetValue(1.0f);
            alpha->SetEnabled(false);
        }
        return;
    }
    hud::SetEnabledIf(m_sprite.get(), true);
    m_timer += engine::Time::deltaTime();
    if (ui::TweenAlpha* alpha = m_alpha.get(); alpha != nullptr && m_timer > 2.0f && alpha->enabled()) {
        alpha->SetValue(1.0f);
        alpha->SetEnabled(false);
    }
    m_direction = targetPos - camTrans->position();
    const float lowX = m_offsetX, highX = W - m_offsetX;
    const float lowY = m_offsetY, highY = H - m_offsetY;
    float x = engine::Mathf::Clamp(p.x, lowX, highX);
    float y = engine::Mathf::Clamp(p.y, lowY, highY);
    // A negative dot product puts the target behind the camera, where the projection comes out
    // mirrored. With W 1000 and margin 20, a clamped x of 980 becomes 20, still inside the
    // margins.
    if (engine::Vector3::Dot(m_direction.normalized(), camTrans->forward()) < 0.0f) {
        x = W - x;
        y = H - y;
    }
    m_point = {x, y, p.z};
    if (engine::Camera* uc = m_uiCamera.get()) {
        const engine::Vector3 w = uc->ScreenToWorldPoint(m_point);
        m_uiPosition = {w.x, w.y, 0.0f};
    }
    if (engine::Transform* self = m_curTrans.get()) {
        if (hud::Finite(m_uiPosition)) {
            self->SetPosition(m_uiPosition);
        }
        const engine::Vector2 c{W * 0.5f, H * 0.5f};
        const engine::Vector2 d = (engine::Vector2{x, y} - c).normalized();
        const float a = engine::Vector2::Angle(d, engine::Vector2::right());
        float angle = 0.0f;
        // Angle is unsigned, 0 to 180, so the half of the screen picks the formula. Rotation 0
        // points up: right of centre a is 0 and gives 270, straight up 90 gives 0, left 180 gives
        // 90, straight down 90 gives 180.
        if (c.y - y < 0.0f) {
            angle = c.x - x < 0.0f ? a + 270.0f : a - 90.0f;
        } else {
            angle = 270.0f - a;
        }
        self->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
    }
}

// The ship must not keep a marker that is gone.
void MaskPlane::OnDestroy() {
    VOR_HOOK(&MaskPlane::OnDestroy, this);
    engine::GameObject* target = m_target.get();
    Core* core = target != nullptr ? target->GetComponent<Core>() : nullptr;
    // The ship may already hold another marker, which must not be cleared.
    if (core != nullptr && core->maskPlane == this) {
        core->SetMaskPlane(nullptr);
    }
}

} // namespace vor::Logic::Fight
