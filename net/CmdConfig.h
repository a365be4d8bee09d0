#pragma once
// Which commands stay outside the delivery numbering.

#include <cstdint>

namespace vor::Network {

class CmdConfig {
public:
    // Client commands that never carry a command index and are never cached.
    static bool IsUncacheClientCmd(int32_t cmd);
    // Server commands that arrive without an index.
    static bool IsUncacheServerCmd(int32_t cmd);
};

} // namespace vor::Network
