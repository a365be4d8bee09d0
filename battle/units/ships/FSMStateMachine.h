#pragma once
// The battle's one finite-state machine, over an owner type T and a state-id type U. A plain
// object owned by its owner: no timers, nothing happens between calls. States are owned by
// the machine's table (RegisterState takes them); the global state may be any state that
// outlives its use.

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace vor::Logic::Fight::FSM {

template <class T, class U> class FSMState {
public:
    virtual ~FSMState() = default;
    virtual U StateID() const = 0;
    virtual void Enter(T /*entity*/) {}
    virtual void Execute(T /*entity*/) {}
    virtual void Exit(T /*entity*/) {}
};

template <class T, class U> class FSMStateMachine {
public:
    using State = FSMState<T, U>;

    explicit FSMStateMachine(T owner) : m_Owner(owner) {}
    virtual ~FSMStateMachine() = default;
    FSMStateMachine(const FSMStateMachine&) = delete;
    FSMStateMachine& operator=(const FSMStateMachine&) = delete;

    // Takes the state under its StateID and returns it. A second state under a registered id
    // is refused: an error line, the state dropped, the table keeping the first, and nullptr
    // for the caller.
    [[nodiscard]] State* RegisterState(std::unique_ptr<State> state) {
        if (state == nullptr) {
            log::ErrorAt("FSMStateMachine.RegisterState", "state is null");
            return nullptr;
        }
        auto [it, added] = m_stateRef.try_emplace(state->StateID(), nullptr);
        if (!added) {
            log::ErrorAt("FSMStateMachine.RegisterState", "state id already registered");
            return nullptr;
        }
        it->second = std::move(state);
        return it->second.get();
    }
    // Current, previous and global state are untouched even when removed here; a removed
    // state stays alive until the machine goes, since they may still point at it.
    void UnRegisterState(U stateID) {
        auto it = m_stateRef.find(stateID);
        if (it != m_stateRef.end()) {
            m_retired.push_back(std::move(it->second));
            m_stateRef.erase(it);
        }
    }
    void ClearAllState() {
        for (auto& [id, state] : m_stateRef) {
            m_retired.push_back(std::move(state));
        }
        m_stateRef.clear();
    }
    // The old global state gets no Exit.
    void SetGlobalState(State* globalState) {
        m_GlobalState = globalState;
        if (m_GlobalState != nullptr) {
            m_GlobalState->Enter(m_Owner);
        }
    }
    // An id that is not registered changes nothing.
    void ChangeState(U stateID) {
        auto it = m_stateRef.find(stateID);
        if (it != m_stateRef.end()) {
            Change(it->second.get());
        }
    }
    void RevertToPreviousState() {
        if (m_PreviousState != nullptr) {
            Change(m_PreviousState);
        }
    }
    State* GetCurrentState() const { return m_CurrentState; }
    State* GetPreviousState() const { return m_PreviousState; }
    State* GetGlobalState() const { return m_GlobalState; }
    virtual bool IsInState(U stateID) const {
        return m_CurrentState != nullptr && m_CurrentState->StateID() == stateID;
    }
    void Update() {
        if (m_GlobalState != nullptr) {
            m_GlobalState->Execute(m_Owner);
        }
        if (m_CurrentState != nullptr) {
            m_CurrentState->Execute(m_Owner);
        }
    }

private:
    // No comparison with the current state: changing to it runs its Exit, then its Enter.
    void Change(State* next) {
        m_PreviousState = m_CurrentState;
        if (m_CurrentState != nullptr) {
            m_CurrentState->Exit(m_Owner);
        }
        m_CurrentState = next;
        if (m_CurrentState != nullptr) {
            m_CurrentState->Enter(m_Owner);
        }
    }

    T m_Owner;
    State* m_CurrentState = nullptr;
    State* m_PreviousState = nullptr;
    State* m_GlobalState = nullptr;
    std::unordered_map<U, std::unique_ptr<State>> m_stateRef;
    std::vector<std::unique_ptr<State>> m_retired;
};

} // namespace vor::Logic::Fight::FSM
