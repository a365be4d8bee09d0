#pragma once
// Limits of the network layer used by the frame splitter and the connection.

#include <cstdint>

namespace vor::Network {

struct NetworkDefine {
    // Initial receive buffer of a connection; it grows for a larger frame up to the
    // configured maximum frame length (NetSettings::maxFrameLength).
    static constexpr int32_t MAX_BUFFER_SIZE = 1048576;
    // Width of a frame's big-endian length field.
    static constexpr int32_t PACK_HEAD_SIZE = 4;
};

} // namespace vor::Network
