#pragma once
// A small state machine over a target: states registered by key, shared by every manager
// of the same key and target types. Main thread only.

#include <map>
#include <memory>

#include "core/events/IState.h"
#include "platform/hook/Hook.h"

namespace vor::Utils {

template <class U, class V> class StateMgr {
public:
    using State = IState<U, V>;

    explicit StateMgr(V* target) : mTarget(target) {}
    virtual ~StateMgr() = default;

    // Registers `state` under `id` for every manager of these types, replacing any other.
    static void Register(U id, std::shared_ptr<State> state) {
        VOR_HOOK(&StateMgr::Register, id, state);
        mStateMap[id] = std::move(state);
    }

    static bool FindState(U id, std::shared_ptr<State>& target) {
        VOR_HOOK(&StateMgr::FindState, id, target);
        auto it = mStateMap.find(id);
        if (it == mStateMap.end() || !it->second) {
            target = nullptr;
            return false;
        }
        target = it->second;
        return true;
    }

    U CurrStateKey() const { return mCurrState; }

    State* CurrState() const {
        VOR_HOOK(&StateMgr::CurrState, this);
        auto it = mStateMap.find(mCurrState);
        return it == mStateMap.end() ? nullptr : it->second.get();
    }

    // Runs the current state's Process with the given argument.
    virtual void Process(V* target) {
        VOR_HOOK(&StateMgr::Process, this, target);
        std::shared_ptr<State> current;
        if (FindState(mCurrState, current)) {
            current->Process(target);
        }
    }

    virtual bool ChangeState(U id) {
        VOR_HOOK(&StateMgr::ChangeState, this, id);
        if (mTarget == nullptr) {
            return false;
        }
        // Held for the whole change, so a state re-registered meanwhile stays alive.
        std::shared_ptr<State> old;
        bool hasOld = FindState(mCurrState, old);
        if (hasOld && !old->CanExit(mTarget)) {
            return false;
        }
        std::shared_ptr<State> next;
        if (!FindState(id, next)) {
            return false;
        }
        if (!next->CanEnter(mTarget)) {
            return false;
        }
        if (hasOld) {
            old->Exit(mTarget);
        }
        next->Enter(mTarget);
        mCurrState = id;
        return true;
    }

protected:
    V* mTarget = nullptr;
    U mCurrState{};

private:
    static inline std::map<U, std::shared_ptr<State>> mStateMap;
};

} // namespace vor::Utils
