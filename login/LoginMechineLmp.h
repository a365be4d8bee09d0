#pragma once
// Login.LoginMechineLmp: the step base of the login driver and of the start-up controller.
// Message values travel as MechineArg: the flows send a bool, a text, or an int.

#include <cstdint>
#include <string>
#include <variant>

namespace vor::Login {

using MechineArg = std::variant<bool, int32_t, std::string>;

// The value as text: a text as is, an int in decimal, a bool as "True"/"False".
std::string ArgText(const MechineArg& value);

class LoginMechineLmp {
public:
    virtual ~LoginMechineLmp() = default;
    // Once per frame while current; true when the step has finished.
    virtual bool Excute() { return true; }
    virtual void Enter() {}
    virtual void ForceFinish() {}
    virtual void Exit() {}
    virtual void HandlerMessage() {}
    virtual void HandlerMessage(const MechineArg&) {}
    virtual void HandlerMessage(const MechineArg&, const MechineArg&) {}
    virtual void HandlerMessage(const MechineArg&, const MechineArg&, const MechineArg&) {}
};

} // namespace vor::Login
