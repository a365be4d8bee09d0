#pragma once
// A ship's status machine and its eight states: waiting, warping in and out, fighting under
// AI, following a drawn path, locked while a tactic fires, running away, and the dead state
// that watches over all of them (global).

#include "battle/units/ships/FSMStateMachine.h"
#include "battle/units/ships/ShipStatus.h"
#include "platform/engine/core/Object.h"

namespace vor::engine {
class Animator;
}

namespace vor {

class Core;

using SpaceshipState = Logic::Fight::FSM::FSMState<Core*, ShipStatus>;

class SpaceshipStateMachine : public Logic::Fight::FSM::FSMStateMachine<Core*, ShipStatus> {
public:
    explicit SpaceshipStateMachine(Core* owner) : FSMStateMachine(owner) {}
    bool IsInState(ShipStatus status) const override;
};

class Idle : public SpaceshipState {
public:
    ShipStatus StateID() const override { return ShipStatus::Idle; }
    void Enter(Core* ship) override;
    void Exit(Core* ship) override;
};

class JumpIn : public SpaceshipState {
public:
    ShipStatus StateID() const override { return ShipStatus::JumpIn; }
    void Enter(Core* ship) override;
    void Execute(Core* ship) override;
    void Exit(Core* ship) override;

    engine::Ref<engine::Animator> m_resAnimator;
    float m_timer = 0.0f;
    float m_totalTime = 0.0f;
    bool m_state = false;
};

class JumpOut : public SpaceshipState {
public:
    ShipStatus StateID() const override { return ShipStatus::JumpOut; }
    void Enter(Core* ship) override;
    void Execute(Core* ship) override;
    void Exit(Core* ship) override;

    engine::Ref<engine::Animator> resAnimator;
    float m_timer = 0.0f;
    float m_totalTime = 0.0f;
    bool m_state = false;
};

class RunAway : public SpaceshipState {
public:
    ShipStatus StateID() const override { return ShipStatus::RunAway; }
    void Enter(Core* ship) override;
    void Execute(Core* ship) override;
};

class LockPattern : public SpaceshipState {
public:
    ShipStatus StateID() const override { return ShipStatus::Lock; }
    void Enter(Core* ship) override;
    void Execute(Core* ship) override;
    void Exit(Core* ship) override;
};

class AIPattern : public SpaceshipState {
public:
    ShipStatus StateID() const override { return ShipStatus::AI; }
    void Enter(Core* ship) override;
    void Execute(Core* ship) override;
    void Exit(Core* ship) override;
};

class CustomPattern : public SpaceshipState {
public:
    ShipStatus StateID() const override { return ShipStatus::Custom; }
    void Enter(Core* ship) override;
    void Execute(Core* ship) override;
};

// Global: winds a dead ship down on every update, whatever its status.
class Death : public SpaceshipState {
public:
    ShipStatus StateID() const override { return ShipStatus::Death; }
    void Execute(Core* ship) override;
};

} // namespace vor
