#pragma once
// The base of the façade's commands, and the command registered for "StartUp". Neither does
// anything by itself; commands that act derive from ControllerCommand.

#include "core/framework/Controller.h"

namespace vor {

class ControllerCommand : public ICommand {
public:
    void Execute(IMessage& message) override;
};

class StartUpCommand : public ControllerCommand {
public:
    void Execute(IMessage& message) override;
};

} // namespace vor
