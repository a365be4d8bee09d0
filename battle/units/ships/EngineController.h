#pragma once
// A ship's steering: each frame it turns the waypoint path and the current motion pattern
// into a heading, a speed and a new position, derives the speed limits and turn rate from
// the ship's record and buffs, rolls the hull into turns and drives the nozzle visuals.
// A plain object owned by its ship; the per-frame step allocates nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/rules/ForwardCache.h"
#include "battle/units/ships/EnginePath.h"
#include "battle/units/ships/MotionData.h"
#include "battle/units/ships/ShipStatus.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector.h"

namespace vor::engine {
class Animator;
class Renderer;
class Template;
} // namespace vor::engine

namespace vor {

class Core;
class MotionMachine;
class ShipCore;

class EngineController {
public:
    static constexpr float arriveDistance = 2.0f;
    static int TINT_COLOR_ID();

    explicit EngineController(engine::Transform* trans);
    ~EngineController();
    EngineController(const EngineController&) = delete;
    EngineController& operator=(const EngineController&) = delete;

    void Initialize(Core* core);
    void SetTrail(const engine::Template* trailTemplate, engine::Color color);
    engine::Color GetTrailColor() const { return m_trailColor; }
    void SetDamaged(const engine::Template* damagedTemplate);
    void ActiveDamaged(bool state);
    void Dispose();
    void Launch();
    void ShutDown();
    void Move();

    // Pattern selection. An order that takes a target holds the ship (OnImmobility(false))
    // and stores nothing when the target is gone.
    void OnNone();
    void OnImmobility(bool force);
    void OnImmobilityLook(engine::Vector3 lookDir, bool force);
    void OnMoveTo(engine::Vector3 pos);
    void OnMoveTo(engine::Vector3 pos, float expectSpeed);
    void OnAttackEngine(ShipCore* target, engine::Vector3 meetDir, float keepDistance, float selfRadius);
    void OnAttackTwoWing(ShipCore* target, engine::Vector3 meetDir, float keepDistance, float selfRadius);
    void OnDontMove(ShipCore* target, engine::Vector3 meetDir, float warmDistance, float selfRadius);
    void OnMobility(ShipCore* target, engine::Vector3 meetDir, float aroundDistance, float selfRadius);
    void OnMobilityWithHead(ShipCore* target, std::int32_t aroundDistance, float selfRadius);
    void OnKeepDistance(ShipCore* target, engine::Vector3 meetDir, std::int32_t keepDistance, float selfRadius);
    void OnDive(ShipCore* target, std::int32_t diveDistance, float selfRadius);
    void OnGuard(ShipCore* target, engine::Vector3 meetDir, float distance);
    void OnGuerrilla();

    // Steering primitives, used by the patterns.
    void CalcVelocity(engine::Vector3 lvDir, float speed);
    void CalcToPointSpeed(engine::Vector3 dir, float speed);
    void CalcVelocitySpeedZeroAngular(float speed);
    void CalcToPoint(engine::Vector3 point);
    void CalcToPointSlowDown(engine::Vector3 point, float speed);

    // The pattern change every selection goes through.
    void changeState(MotionPattern mode);

    float acceleration() const { return m_acceleration; }
    float deceleration() const { return m_deceleration; }
    float maxSpeed() const { return m_maxSpeed; }
    float maxRota() const { return m_maxAngularSpeed; }
    float maxRollAngular() const { return m_maxRollAngular; }
    float currSpeed() const { return m_currSpeed; }
    void SetCurrSpeed(float value) { m_currSpeed = value; }
    float avgSpeed() const { return m_avgSpeed; }
    float desiredSpeed() const { return m_desiredSpeed; }
    engine::Vector3 desiredDir() const { return m_desiredDir; }
    engine::Vector3 velocity() const;
    engine::Transform* CacheTransform() const { return m_trans.get(); }
    const std::vector<engine::Ref<engine::Transform>>& Target_Engine() const { return m_engineTrans; }
    // The damaged-engine effects SetDamaged made, one per engine node.
    const std::vector<engine::Ref<engine::GameObject>>& EngineDamageds() const { return m_engineDamageds; }
    MotionData& GetMotionData() { return m_motionData; }
    Core* Owner() const { return m_core; }
    EnginePath& Path() { return m_enginePath; }
    bool Switch() const { return m_switch; }
    MotionMachine* GetMotionMachine() const { return m_motionMachine.get(); }
    MotionPattern motionState() const { return m_motionState; }

private:
    bool TargetGone(ShipCore* target);
    // The patterns that keep a distance from a live target in a given direction.
    void FollowTarget(ShipCore* target, engine::Vector3 meetDir, float keepDistance, MotionPattern pattern);
    void RefreshProperties();
    void UpdatePathPoint();
    void UpdateAnimators();
    void UpdateMovement();
    void UpdateNozzles();
    void Drive(engine::Vector3 dir, float speed);

    float m_acceleration = 0.0f;
    float m_deceleration = 0.0f;
    float m_desiredSpeed = 0.0f;
    engine::Vector3 m_desiredDir;
    float m_maxSpeed = 0.0f;
    float m_maxAngularSpeed = 0.0f;
    float m_maxRollAngular = 20.0f;
    float m_currSpeed = 0.0f;
    engine::Ref<engine::Transform> m_trans;
    MotionData m_motionData;
    EnginePath m_enginePath;
    bool m_isInitialized = false;
    Core* m_core = nullptr; // the owning ship, which owns this controller
    bool m_switch = false;
    engine::Vector3 m_curForward;
    ForwardCache m_forward; // of the transform's rotation
    engine::Quaternion m_desiredQuaternion;
    float m_maxSpeedCache = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> m_engineDamageds;
    engine::Color m_trailColor;
    float m_avgSpeed = 0.0f;
    float m_avgTimer = 0.0f;
    float m_avgCounter = 0.0f;
    float m_avgTotalSpeed = 0.0f;
    std::int32_t m_propulsion = 0;
    engine::Vector3 m_pathPoint;
    float m_anglehh = 0.0f;
    float m_maxD = 0.0f;
    engine::Vector3 m_desireDirection;
    float m_updateAngleY = 0.0f;
    float m_updateAngle = 0.0f;
    float m_updateRollPercent = 0.0f;
    std::int32_t m_updateRollSign = 1;
    float m_updateRollAngle = 0.0f;
    bool m_shutdownEngine = false;
    bool is_refresh_render = false;
    float m_cacheMoveSpeedPercent = 0.0f;
    float m_cachePropulsionRange = 0.0f;
    std::unique_ptr<MotionMachine> m_motionMachine;
    std::vector<engine::Ref<engine::Animator>> m_engineAnimator;
    std::vector<engine::Ref<engine::Transform>> m_engineTrans;
    std::vector<engine::Ref<engine::Renderer>> m_engineRender;
    MotionPattern m_motionState = MotionPattern::None;
};

} // namespace vor
