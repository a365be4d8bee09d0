#pragma once
// Wire frames as a game server writes them, for the loopback peers and the connection tests.

#include <cstdint>
#include <vector>

namespace vor::testnet {

using Bytes = std::vector<uint8_t>;

inline void PutLE32(Bytes& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

// A frame as a server sends it: length, command, server time, checksum, [index,] payload.
inline Bytes ServerFrame(int32_t cmd, int32_t time, int32_t crc, const Bytes& payload, bool withIndex = true,
                         int32_t index = 0) {
    Bytes body;
    PutLE32(body, cmd);
    PutLE32(body, time);
    PutLE32(body, crc);
    if (withIndex) {
        PutLE32(body, index);
    }
    body.insert(body.end(), payload.begin(), payload.end());
    const auto length = static_cast<uint32_t>(body.size());
    Bytes frame;
    frame.reserve(body.size() + 4);
    for (int shift = 24; shift >= 0; shift -= 8) {
        frame.push_back(static_cast<uint8_t>(length >> shift));
    }
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

} // namespace vor::testnet
