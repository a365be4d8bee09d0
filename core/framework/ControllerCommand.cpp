/*
 * Both Execute bodies carry no action of their own; derived commands override Execute to do work.
 */
#include "core/framework/ControllerCommand.h"

#include "platform/hook/Hook.h"

namespace vor {

void ControllerCommand::Execute(IMessage& message) {
    VOR_HOOK(&ControllerCommand::Execute, this, message);
}

void StartUpCommand::Execute(IMessage& message) {
    VOR_HOOK(&StartUpCommand::Execute, this, message);
}

} // namespace vor
