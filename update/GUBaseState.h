#pragma once
// The states of the resource update and their common base.

#include <cstdint>

namespace vor {

enum class GUState : int32_t { ClientRes = 0, Notice = 1, RequestList = 2, NewAppDown = 3, ResUpdate = 4 };

class GUBaseState {
public:
    virtual ~GUBaseState() = default;
    virtual void Enter() {}
    // True once the state has finished.
    virtual bool Excute() { return true; }
    virtual void Exit() {}
    virtual void ForceFinish() {}
    virtual void HandlerMessage() {}
    virtual void HandlerMessage(bool) {}
};

} // namespace vor
