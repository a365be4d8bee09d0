#pragma once
// The application façade's command that hands one server message to Lua's Network.OnSocket,
// as the supervisor does for messages the router did not consume. Its body is the pair
// (command id, payload bytes); a message without that body does nothing.

#include "core/framework/ControllerCommand.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vor {

class SocketCommand : public ControllerCommand {
public:
    using Body = std::pair<int32_t, std::vector<uint8_t>>;
    void Execute(IMessage& message) override;
};

} // namespace vor
