#pragma once
// A ship's energy shield: its hit points, its state (ready, open, cooling), the energy it
// charges on opening and every second open, its recovery open and closed, its cool-down and
// the ripples drawn where it is hit. Opening and closing are confirmed by the battle mode,
// which calls LaunchImmediately and ShutDown; the shield only asks through the ship.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class Core;
class ShieldData;

namespace engine {
class GameObject;
class MeshFilter;
class Renderer;
} // namespace engine

enum class DefenseState : std::int32_t { Free = 0, Using = 1, Cooling = 2 };

class DefenseController {
public:
    static constexpr float Second = 1.0f;

    void Initialize(Core* core);
    void Produce();
    // Opens when ready, powered and not limited.
    void Launch();
    // Opens without those checks unless already open, ending a cool-down.
    void LaunchImmediately();
    void ShutDown();
    void ApplyDamage(std::int32_t damage);
    // The server's value, kept as it is.
    void Refresh(std::int32_t hp);
    void Recover(std::int32_t hp);
    void ApplyHit(engine::Vector3 point);
    void Dispose();

    std::int32_t GetCurHp() const { return m_curHp; }
    // Whole percent, within 0 and 100.
    std::int32_t GetCurHpPrec() const;
    engine::Vector3 GetLocationPointWithDefense(engine::Vector3 hitPoint) const;
    engine::Vector3 GetWorldPointWithDefense(engine::Vector3 locPoint) const;
    bool IsEmpty() const { return m_shield == nullptr; }
    bool IsReady() const { return m_state == DefenseState::Free; }
    bool IsOpen() const;
    bool IsFullPower() const;
    bool IsLimit() const;
    // Within 0 and 1.
    float LifePercent() const;
    float CoolDownTimer() const { return m_coolDownTimer; }
    float PenetrateDamageReducePercent() const;
    engine::GameObject* ShieldGo() const { return m_shieldGo.get(); }
    DefenseState State() const { return m_state; }
    // The ripple slots: local hit point and strength.
    const std::array<engine::Vector4, 6>& ShaderProps() const { return shaderProps; }

private:
    void PrepareShieldObject();
    void Open();
    void Cancel();
    void DrawRipple(engine::Vector3 hitPoint, float power, float strength);
    void FadeRipples(float dt);

    static constexpr std::int32_t m_interpolators = 6;

    Core* m_core = nullptr; // the owning ship, which owns this controller
    bool m_initialized = false;
    std::shared_ptr<ShieldData> m_shield;
    float m_coolDownTimer = 0.0f;
    float m_recoverTimer = 0.0f;
    float m_costTimer = 0.0f;
    std::int32_t m_curHp = 0;
    DefenseState m_state = DefenseState::Free;
    engine::Ref<engine::GameObject> m_shieldGo;
    engine::Ref<engine::MeshFilter> m_mesh;
    engine::Ref<engine::Renderer> m_rednerer;
    std::array<int, m_interpolators> m_shaderPosID{};
    std::array<int, m_interpolators> m_shaderPowID{};
    std::array<engine::Vector4, m_interpolators> shaderProps{};
    std::int32_t m_curProp = 0;
    float m_curTime = 0.0f;
    float m_decaySpeed = 2.0f;
    float m_reactSpeed = 0.07f;
    engine::Vector3 m_lastHitPoint;
    bool m_hasLastHit = false; // cleared with the last point, so a clearing holds back no hit
    float m_hitTimer = 0.0f;
    float m_hitReCoverSpeed = 0.5f;
    std::int32_t m_hitDistance = 40;
    bool m_destroyedNotified = false; // the 0-hp close request of this opening was made
};

} // namespace vor
