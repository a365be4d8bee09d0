#pragma once
// A state of StateMgr: it may refuse to be entered or left, and acts on the target.

namespace vor::Utils {

template <class U, class V> class IState {
public:
    virtual ~IState() = default;

    virtual bool CanEnter(V* target) = 0;
    virtual bool CanExit(V* target) = 0;
    virtual void Enter(V* target) = 0;
    virtual void Exit(V* target) = 0;
    virtual void Process(V* target) = 0;
    virtual U Id() const = 0;
    virtual void SetId(U value) = 0;
};

} // namespace vor::Utils
