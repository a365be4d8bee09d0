#pragma once
// The router seen by the supervisor.

#include "net/CNetRecvMsg.h"

#include <cstdint>
#include <functional>

namespace vor {

// One table entry: a handler of one received message.
using OnHandleOneMessage = std::function<void(CNetRecvMsg& msg)>;

class ILogicHandleMessage {
public:
    virtual ~ILogicHandleMessage() = default;
    // Handles one message; true when it was consumed (it then does not reach Lua).
    virtual bool ClientHandleMessage(CNetRecvMsg& msg) = 0;
    // Adds or replaces the handler of `code` in the handler map.
    virtual void AddHandle(int32_t code, std::function<void(CNetRecvMsg&)> action) = 0;
};

} // namespace vor
