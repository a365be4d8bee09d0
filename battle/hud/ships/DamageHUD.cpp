/*
 * Runs one damage number from its hit to its return to the pools. A build binds the record to a
 * scene object, its label, its tweens and two cameras, then places it at once. Each update first
 * ages the number and moves its offset, then maps the hit point through the main camera to the
 * screen and from there into the interface camera's world. A later hit may be added through
 * change, which renews the lifetime. Dispose hands the scene object back, and the record itself is
 * returned by the caller.
 */
#include "battle/hud/ships/DamageHUD.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/hud/ships/DamageFactory.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

namespace {
float Lerp(float a, float b, float t) {
    // The clamp makes a long step stop at the target instead of passing it: t = 3 gives b.
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
constexpr float kDegToRad = 0.017453292519943295f;

// The scatter of a number is looks only. The battle draws from the engine's source too, so a
// draw there per number shown would make the fight depend on what the camera sees (a replay
// watched from elsewhere would part from its recording); the numbers keep a source of their own.
std::uint32_t ScatterDraw() {
    static std::uint32_t state = 0x9E3779B9u;
    return hud::XorShift32(state);
}
float ScatterValue() {
    // The upper 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends
    // possible.
    return static_cast<float>(ScatterDraw() >> 8) / static_cast<float>((1u << 24) - 1u);
}
} // namespace

void DamageHUD::build(UIDamageType type, engine::GameObject* go, float rp1, float rp2, std::int32_t value, float life,
                      engine::Camera* uiCamera, engine::Vector3 pos, std::int32_t dt) {
    VOR_HOOK(&DamageHUD::build, this, type, go, rp1, rp2, value, life, uiCamera, pos, dt);
    // Records are reused, so offsets, flags and timers left by the previous number are set anew
    // here.
    m_screenOffset = {};
    m_type = type;
    m_dt = dt;
    m_life = life;
    m_value = value;
    m_go = go;
    m_trans = go != nullptr ? go->transform() : nullptr;
    m_pos = pos;
    m_uiCamera = uiCamera;
    m_uiTrans = uiCamera != nullptr ? uiCamera->transform() : nullptr;
    m_additioned = true;
    m_finished = false;
    m_label = go != nullptr ? go->GetComponentInChildren<ui::UILabel>(true) : nullptr;
    m_alpha = go != nullptr ? go->GetComponentInChildren<ui::TweenAlpha>(true) : nullptr;
    m_scale = go != nullptr ? go->GetComponentInChildren<ui::TweenScale>(true) : nullptr;
    if (ui::TweenAlpha* alpha = m_alpha.get()) {
        alpha->SetValue(alpha->from);
        alpha->ResetToBeginning();
        alpha->SetEnabled(true);
    }
    if (ui::TweenScale* scale = m_scale.get()) {
        scale->ResetToBeginning();
    }
    m_worldOffset = {0.0f, MINOFFSET, 0.0f};
    engine::Camera* main = DamageFactory::MainCamera();
    m_mainCamera = main;
    m_mainTrans = main != nullptr ? main->transform() : nullptr;
    m_timer = 0.0f;
    m_addTimer = 0.0f;
    // With the layer's tables the sideways offset lies between -40.5 and 40.5, and the crit height
    // between 25 and 44.4.
    m_rv = rp1 * MAxOFFSET;
    m_cv = rp2 * 20.0f + MINOFFSET;
    const float u = ScatterValue();
    const float g = static_cast<float>(1 + ScatterDraw() % 29u) * kDegToRad;
    const float side = u > 0.5f ? -1.0f : 1.0f;
    // The drift target lies 85 from the start, 1 to 29 degrees above the horizontal, to the left
    // or right. At 29 degrees to the right it is about (74.3, 41.2).
    m_randomDir = {side * std::cos(g) * MISSOFFSET, std::sin(g) * MISSOFFSET};
    // Zero leaves the label alone, so a miss or immunity built with 0 keeps the words copied from
    // its template.
    if (m_value != 0) {
        SetLabel();
    }
    // Places the object before it can be drawn where its last use left it. This also counts as the
    // first step of the timers.
    update(1.0f);
}

void DamageHUD::SetLabel() {
    VOR_HOOK(&DamageHUD::SetLabel, this);
    ui::UILabel* label = m_label.get();
    if (label == nullptr) {
        return;
    }
    // The longest value, -2147483648, takes 11 characters. to_chars writes no terminator, so the
    // length comes from the returned pointer.
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof(buf), m_value);
    label->SetText(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

const engine::CameraProjection* DamageFrame::For(engine::Camera* camera) {
    VOR_HOOK(&DamageFrame::For, this, camera);
    if (camera == nullptr) {
        return nullptr;
    }
    // The first two different cameras each take a slot, and a third gets null. The mapping is read
    // once and then kept, so an instance must not outlive its frame.
    for (int i = 0; i < 2; ++i) {
        if (m_cameras[i] == nullptr) {
            m_cameras[i] = camera;
            m_projections[i].emplace(*camera);
        }
        if (m_cameras[i] == camera) {
            return &*m_projections[i];
        }
    }
    return nullptr;
}

// Timers, the absorb flag and the offsets of one step.
void DamageHUD::Move(float step) {
    VOR_HOOK(&DamageHUD::Move, this, step);
    m_timer += step;
    if (m_timer > m_life) {
        m_finished = true;
    }
    m_addTimer += step;
    // Decides whether later hits may still be added. Crits refuse them, Multiple accepts them for
    // 0.25 seconds after the build, and the rest accept them for their whole life.
    switch (m_type) {
    case UIDamageType::Multiple:
        m_additioned = m_addTimer <= MULTIME;
        break;
    case UIDamageType::CRI:
        m_additioned = false;
        break;
    default:
        m_additioned = m_addTimer <= m_life;
        break;
    }
    switch (m_type) {
    case UIDamageType::CRI:
        m_worldOffset = {m_rv, m_cv, 0.0f};
        break;
    case UIDamageType::Multiple:
        // The step itself is the fraction covered, so the motion slows near its target: a step of
        // 0.02 lifts 25 to 25.4, and the next one adds less.
        m_worldOffset.x = Lerp(m_worldOffset.x, m_rv, step);
        m_worldOffset.y = Lerp(m_worldOffset.y, MAxOFFSET, step);
        break;
    case UIDamageType::Shield:
        m_worldOffset = {};
        break;
    case UIDamageType::Miss:
    case UIDamageType::Immunity:
        // These kinds drift in screen units, so their spread does not shrink with distance as a
        // world offset would.
        m_screenOffset.x = Lerp(m_screenOffset.x, m_randomDir.x, step);
        m_screenOffset.y = Lerp(m_screenOffset.y, m_randomDir.y, step);
        break;
    default:
        m_worldOffset.y = Lerp(m_worldOffset.y, MAxOFFSET, step);
        break;
    }
}

void DamageHUD::update(float speed) {
    VOR_HOOK_AS(void(DamageHUD::*)(float), &DamageHUD::update, this, speed);
    DamageFrame frame;
    update(speed, frame);
}

void DamageHUD::update(float speed, DamageFrame& frame) {
    VOR_HOOK_AS(void(DamageHUD::*)(float, DamageFrame&), &DamageHUD::update, this, speed, frame);
    // Ageing comes before the null checks below, so a number that has lost its camera still
    // finishes and returns to the pools.
    Move(engine::Time::deltaTime() * speed);
    engine::Transform* trans = m_trans.get();
    engine::Transform* uiTrans = m_uiTrans.get();
    const engine::CameraProjection* main = frame.For(m_mainCamera.get());
    const engine::CameraProjection* ui = frame.For(m_uiCamera.get());
    if (main == nullptr || ui == nullptr || trans == nullptr || uiTrans == nullptr) {
        return;
    }
    const engine::Vector3 s = main->WorldToScreenPoint(m_pos + m_worldOffset);
    // The depth is the interface camera's own distance: at local z -10 the point is taken 10 in
    // front of it.
    const engine::Vector3 p = engine::Vector3{s.x, s.y, -uiTrans->localPosition().z} + m_screenOffset;
    const engine::Vector3 w = ui->ScreenToWorldPoint(p);
    m_lastPos = {w.x, w.y, 0.0f};
    trans->SetPosition(m_lastPos);
}

void DamageHUD::change(std::int32_t val, engine::Vector3 pos) {
    VOR_HOOK(&DamageHUD::change, this, val, pos);
    m_value += val;
    if (m_type == UIDamageType::Normal) {
        // A Normal number reopens its window with each added hit, so steady fire can keep one
        // number growing. Multiple keeps the window it got when built.
        m_addTimer = 0.0f;
    }
    // The lifetime restarts but the world offset stays, so the number does not drop back to its
    // starting height.
    m_timer = 0.0f;
    m_pos = pos;
    if (ui::TweenAlpha* alpha = m_alpha.get()) {
        alpha->from = 1.0f;
        alpha->to = 0.0f;
        // The fade lasts as long as the renewed life, so at speed 1 both end together.
        alpha->duration = m_life;
        alpha->SetValue(1.0f);
        alpha->ResetToBeginning();
        alpha->SetEnabled(true);
    }
    SetLabel();
}

void DamageHUD::dispose() {
    VOR_HOOK(&DamageHUD::dispose, this);
    engine::GameObject* go = m_go.get();
    // The pool number and the object are read before the fields are cleared. Without an object the
    // release does nothing.
    const std::int32_t dt = m_dt;
    m_go = nullptr;
    m_trans = nullptr;
    m_label = nullptr;
    m_alpha = nullptr;
    m_scale = nullptr;
    m_mainCamera = nullptr;
    m_mainTrans = nullptr;
    m_uiCamera = nullptr;
    m_uiTrans = nullptr;
    DamageFactory::ReleaseGameObject(dt, go);
}

} // namespace vor
