#pragma once
// A drone's flight: a straight launch leg away from its owner, then circling its target (or
// its owner) on a plane that tilts at random every few seconds, and flying straight home when
// its life is over. It steers by turning towards a point 45 degrees ahead on the circle and
// always moves along its nose. Every draw comes from the engine's random source.

#include "platform/engine/math/Vector.h"

namespace vor {

namespace engine {
class Transform;
}

class UAVCore;

class UAVEngine {
public:
    void Init(UAVCore* core);
    // At launch: up to 0.75 owner radii off the owner's centre.
    void InitPosition(float radius);
    // Once per frame while the owner is present, also while the drone is dead.
    void Refresh();

    bool FirstCompleted() const { return m_firstCompleted; }
    engine::Vector3 PlaneNormal() const { return m_pNormal; }
    engine::Vector3 TargetPoint() const { return m_targetPoint; }
    float MoveSpeed() const { return m_moveSpeed; }
    float MoveArround() const { return m_moveArround; }

private:
    void onGuard(engine::Vector3 point, float radius, float speed);
    float onCalculateMoveSpeed() const;
    float onCalculateAroundDistance() const;
    void MoveForward(float distance);

    UAVCore* m_core = nullptr;          // the drone, which owns this part
    engine::Transform* m_trans = nullptr; // the drone's transform
    engine::Vector3 m_pNormal;
    float m_randomPNTimer = 0.0f;
    bool m_firstCompleted = false;
    float m_moveSpeed = 0.0f;
    float m_moveArround = 0.0f;
    engine::Vector3 m_targetPoint;
    engine::Vector3 m_vector;
    engine::Vector3 m_refPoint;
};

} // namespace vor
