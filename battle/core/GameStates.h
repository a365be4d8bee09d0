/*
 * Gives each phase of the battle its own class, tied to a GameState value by StateID. The
 * GameManager comes in as an argument to every Enter, Execute and Exit, so no state stores a
 * pointer to it. RegisterGameStates adds them to a machine, and choosing the first state is left
 * to its caller.
 */
#pragma once
// The seven states of the battle's state machine. Each calls the scene root's phase
// handlers; Animation keeps the opening's length and its own timer.

#include "battle/core/GameManager.h"

namespace vor {

using GameStateBase = Logic::Fight::FSM::FSMState<GameManager*, GameState>;

class GameInitializeState final : public GameStateBase {
public:
    GameState StateID() const override { return GameState::Initialize; }
    void Enter(GameManager* mgr) override;
    void Execute(GameManager* mgr) override;
};

class GameAnimationState final : public GameStateBase {
public:
    GameState StateID() const override { return GameState::Animation; }
    void Enter(GameManager* mgr) override;
    void Execute(GameManager* mgr) override;

    // Kept as members because the timing has to last from one Execute call to the next; both start
    // at 0.
    float animationTime = 0.0f;
    float timer = 0.0f;
};

class GameDramaState final : public GameStateBase {
public:
    GameState StateID() const override { return GameState::Drama; }
    void Enter(GameManager* mgr) override;
    void Execute(GameManager* mgr) override;
};

class GamePrepareState final : public GameStateBase {
public:
    GameState StateID() const override { return GameState::Prepare; }
    void Enter(GameManager* mgr) override;
    void Execute(GameManager* mgr) override;
    // Prepare, Playing and Retreat override Exit; the other states leave it to the base class.
    void Exit(GameManager* mgr) override;
};

class GamePlayingState final : public GameStateBase {
public:
    GameState StateID() const override { return GameState::Playing; }
    void Enter(GameManager* mgr) override;
    void Execute(GameManager* mgr) override;
    void Exit(GameManager* mgr) override;
};

class GameRetreatState final : public GameStateBase {
public:
    GameState StateID() const override { return GameState::Retreat; }
    void Enter(GameManager* mgr) override;
    void Execute(GameManager* mgr) override;
    void Exit(GameManager* mgr) override;
};

// Overrides Enter alone, so whatever cancelling needs must be done on entry; there is no Execute
// here to finish it later.
class GameCancelState final : public GameStateBase {
public:
    GameState StateID() const override { return GameState::Cancel; }
    void Enter(GameManager* mgr) override;
};

// Registers the seven, in the root's order; none is entered.
void RegisterGameStates(GameManager::StateMachine& machine);

} // namespace vor
