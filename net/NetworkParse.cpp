/*
 * Frames one outgoing message in a writer that is reused from call to call, leaving room for the
 * length first and filling it in once the total is known.
 */
#include "net/NetworkParse.h"

#include "net/NetSettings.h"
#include "platform/hook/Hook.h"

namespace vor::Network {

std::span<const uint8_t> NetworkParse::OnEntry(std::string_view ip, int32_t port, std::span<const uint8_t> data,
                                               uint32_t cmdCode, int32_t crcCode, int32_t cmdIndex, int32_t& Length) {
    VOR_HOOK(&NetworkParse::OnEntry, ip, port, data, cmdCode, crcCode, cmdIndex, Length);
    if (s_writer) {
        s_writer->Clear();
    } else {
        s_writer = std::make_unique<BufferWriter>(1024);
    }
    BufferWriter& w = *s_writer;
    w.Write(uint32_t{0}); // length, patched below
    w.Write(cmdCode).Write(crcCode);
    if (NetSettings::IsPlatformServer(ip, port)) {
        // The cast keeps the low 16 bits, so index 65537 goes out as 1.
        w.Write(static_cast<int16_t>(cmdIndex));
    } else {
        w.Write(cmdIndex);
    }
    w.Write(static_cast<int16_t>(NetSettings::LocalSecond() % 100));
    if (!data.empty()) {
        w.stream().Write(data);
    }
    MemoryStream& s = w.stream();
    const auto total = static_cast<uint32_t>(s.Length());
    const uint32_t rest = total - 4;
    // Taken after the last write, since a write may move the storage. With 5 payload bytes to the
    // platform server the total is 21, so the length field holds 17, in hex 00 00 00 11.
    uint8_t* p = s.Data();
    p[0] = static_cast<uint8_t>(rest >> 24);
    p[1] = static_cast<uint8_t>(rest >> 16);
    p[2] = static_cast<uint8_t>(rest >> 8);
    p[3] = static_cast<uint8_t>(rest);
    Length = static_cast<int32_t>(total);
    return {s.Data(), total};
}

} // namespace vor::Network
