#pragma once
// The engine's pattern machine and its thirteen motion patterns. Each frame the current
// pattern turns the engine's MotionData into the engine's path or a direct drive command.
// Every working value is a field of the pattern, so a frame allocates nothing.

#include <array>
#include <cstdint>

#include "battle/rules/CoreList.h"
#include "battle/units/ships/FSMStateMachine.h"
#include "battle/units/ships/ShipStatus.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class Core;
class EngineController;

using MotionState = Logic::Fight::FSM::FSMState<EngineController*, MotionPattern>;

class MotionMachine : public Logic::Fight::FSM::FSMStateMachine<EngineController*, MotionPattern> {
public:
    explicit MotionMachine(EngineController* owner) : FSMStateMachine(owner) {}
    bool IsInState(MotionPattern stateID) const override;
};

class NonePattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::None; }
    void Enter(EngineController* engine) override;
};

class ImmobilityPattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::Immobility; }
    void Execute(EngineController* engine) override;
};

class ImmobilityLookPattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::ImmobilityLook; }
    void Execute(EngineController* engine) override;
};

class MoveToPointPattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::MoveToPoint; }
    void Enter(EngineController* engine) override;
    void Execute(EngineController* engine) override;
};

// The update steps of the next four patterns are empty: the ship keeps the path the
// previous pattern left it.
class MoveToWingPattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::MoveToWing; }
};

class MoveToRearPattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::MoveToRear; }
    engine::Vector3 refPoint;
};

class MobilityWithHeadPattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::MobilityWithHead; }
    engine::Vector3 refPoint;
};

enum class DiveState : std::int32_t { Prepare = 0, Dive = 1, DiveFinished = 2, Regain = 3 };

class DivePattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::Dive; }
    void Enter(EngineController* engine) override;
    DiveState diveState = DiveState::Prepare;
    engine::Vector3 startDivePoint;
    engine::Vector3 refPoint;
};

// Circles the target on the side the meet direction gives, 45 degrees ahead of the ship's
// bearing.
class MobilityPattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::Mobility; }
    void Execute(EngineController* engine) override;

    engine::Vector3 refPoint;
    engine::Vector3 m_point;
    engine::Vector3 m_vector;
    float m_distance = 0.0f;
    engine::Vector3 m_direction;
    engine::Vector3 m_cross;
    float m_meetSign = 1.0f;
    engine::Vector3 m_crossRight;
    engine::Vector3 m_targetRota;
};

// Closes to the keep distance, then holds facing the meet direction.
class DontMovePattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::DontMove; }
    void Execute(EngineController* engine) override;

    engine::Vector3 m_refPoint;
    engine::Vector3 m_point;
    engine::Vector3 m_vector;
    float m_distance = 0.0f;
};

// Holds the ship in a ring around its target: no farther than the keep distance, no nearer
// than half of it (fixed on entry).
class KeepDistancePattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::KeepDistance; }
    void Enter(EngineController* engine) override;
    void Execute(EngineController* engine) override;

    engine::Vector3 m_refPoint;
    float m_keepDistance = 0.0f;
    engine::Vector3 m_point;
    engine::Vector3 m_vector;
    float m_distance = 0.0f;
    engine::Vector3 m_direction;
    engine::Vector3 m_cross;
    engine::Vector3 m_nextDirection;
};

// Faces a target that comes within the guard distance; otherwise leaves the ship alone.
class GuardPattern : public MotionState {
public:
    MotionPattern StateID() const override { return MotionPattern::Guard; }
    void Execute(EngineController* engine) override;

    engine::Vector3 m_point;
    engine::Vector3 m_vector;
    float m_distance = 0.0f;
};

// Roams the battlefield's quarters toward the one with the fewest enemies, deciding every
// two seconds of battle time.
class GuerrillaPattern : public MotionState {
public:
    static constexpr float time = 2.0f;

    MotionPattern StateID() const override { return MotionPattern::Guerrilla; }
    void Enter(EngineController* engine) override;
    void Execute(EngineController* engine) override;

    float m_guerrillaTimer = 0.0f;
    engine::Vector2 m_lastPoint;
    engine::Vector3 m_point;
    engine::Vector2 m_curPoint;

private:
    std::array<std::int32_t, 4> m_counts{}; // right-top, right-bottom, left-top, left-bottom
};

// Orders ships by their distance to a transform (nearest first, farthest with invert).
class DistanceComparer {
public:
    DistanceComparer(const engine::Transform* t, bool invert)
        : m_trans(const_cast<engine::Transform*>(t)), m_invert(invert) {}
    // 0 when the transform or either ship is empty or destroyed; a distance that is not a
    // number orders first.
    int Compare(const Core* x, const Core* y) const;
    bool operator()(const Core* x, const Core* y) const { return Compare(x, y) < 0; }

    // Leaves absent and destroyed ships out, then sorts the rest stably.
    static void Sort(CoreList& ships, const engine::Transform* t, bool invert);

private:
    engine::Ref<engine::Transform> m_trans;
    bool m_invert;
};

} // namespace vor
