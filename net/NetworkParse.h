#pragma once
// Builder of outgoing game-server frames.
//
// Layout: u32 big-endian length of the rest, then little-endian u32 command, i32
// checksum, the command index (i16 to the platform server, else i32), i16 seconds tag,
// and the payload.

#include "net/BufferWriter.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace vor::Network {

class NetworkParse {
public:
    // Builds one frame in the shared writer and returns its bytes (`Length` of them).
    // The bytes are overwritten by the next call, so callers build and send under the
    // service's send lock. `data` is the payload as sent (already enciphered), possibly empty.
    static std::span<const uint8_t> OnEntry(std::string_view ip, int32_t port, std::span<const uint8_t> data,
                                            uint32_t cmdCode, int32_t crcCode, int32_t cmdIndex, int32_t& Length);

    // Fixed part of an outgoing frame, length field included.
    static constexpr int32_t kPlatformHeaderSize = 16;
    static constexpr int32_t kGameHeaderSize = 18;

private:
    static inline std::unique_ptr<BufferWriter> s_writer; // one per process, created on first use
};

} // namespace vor::Network
