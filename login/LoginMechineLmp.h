#pragma once
// Login.LoginMechineLmp: the step base of the login driver and of the start-up controller.
// The message forms are generic: values travel as std::any.

#include <any>

namespace vor::Login {

class LoginMechineLmp {
public:
    virtual ~LoginMechineLmp() = default;
    // Once per frame while current; true when the step has finished.
    virtual bool Excute() { return true; }
    virtual void Enter() {}
    virtual void ForceFinish() {}
    virtual void Exit() {}
    virtual void HandlerMessage() {}
    virtual void HandlerMessage(const std::any&) {}
    virtual void HandlerMessage(const std::any&, const std::any&) {}
    virtual void HandlerMessage(const std::any&, const std::any&, const std::any&) {}
};

} // namespace vor::Login
