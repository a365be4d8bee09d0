#pragma once
// View: a component that receives the façade's messages it registered for.

#include "core/framework/Controller.h"
#include "shell/host/Base.h"

namespace vor {

class View : public Base, public IView {
public:
    void OnMessage(IMessage& message) override { (void)message; }
};

} // namespace vor
