#pragma once
// One floating damage number: it rises (or drifts) from the point hit, follows that point on
// the screen, and may absorb later hits of its kind for a while. Pooled by DamageFactory.

#include <cstdint>
#include <optional>

#include "battle/rules/FightMessage.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/camera/CameraProjection.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

// The cameras' screen mappings, read once for all of a frame's numbers (two cameras at most:
// the main one and the screen's).
class DamageFrame {
public:
    const engine::CameraProjection* For(engine::Camera* camera);

private:
    engine::Camera* m_cameras[2] = {nullptr, nullptr};
    std::optional<engine::CameraProjection> m_projections[2];
};

class DamageHUD {
public:
    static constexpr float MINOFFSET = 25.0f;
    static constexpr float MAxOFFSET = 45.0f;
    static constexpr float MISSOFFSET = 85.0f;
    static constexpr float MULTIME = 0.25f;

    void build(UIDamageType type, engine::GameObject* go, float rp1, float rp2, std::int32_t value, float life,
               engine::Camera* uiCamera, engine::Vector3 pos, std::int32_t dt);
    void update(float speed);
    // The same, the cameras read through the frame's mappings.
    void update(float speed, DamageFrame& frame);
    void change(std::int32_t val, engine::Vector3 pos);
    bool isAdditioned(UIDamageType type) const { return type == m_type && m_additioned; }
    UIDamageType damageType() const { return m_type; }
    bool isFinished() const { return m_finished; }
    // Back to the pools; every reference dropped.
    void dispose();

    std::int32_t value() const { return m_value; }
    engine::Vector3 worldOffset() const { return m_worldOffset; }
    engine::Vector3 screenOffset() const { return m_screenOffset; }
    engine::GameObject* gameObject() const { return m_go.get(); }
    float timer() const { return m_timer; }

private:
    void SetLabel();
    void Move(float step);
    float m_timer = 0.0f;
    float m_addTimer = 0.0f;
    float m_life = 0.0f;
    engine::Ref<engine::GameObject> m_go;
    engine::Ref<engine::Transform> m_trans;
    engine::Ref<ui::UILabel> m_label;
    engine::Ref<ui::TweenAlpha> m_alpha;
    engine::Ref<ui::TweenScale> m_scale;
    engine::Vector3 m_pos{};
    engine::Vector3 m_worldOffset{};
    engine::Vector3 m_screenOffset{};
    bool m_finished = false;
    bool m_additioned = false;
    std::int32_t m_value = 0;
    UIDamageType m_type = UIDamageType::Normal;
    std::int32_t m_dt = 0;
    float m_rv = 0.0f;
    float m_cv = 0.0f;
    engine::Vector2 m_randomDir{};
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Transform> m_mainTrans;
    engine::Ref<engine::Camera> m_uiCamera;
    engine::Ref<engine::Transform> m_uiTrans;
    engine::Vector3 m_lastPos{};
};

} // namespace vor
