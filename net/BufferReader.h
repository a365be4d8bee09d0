#pragma once
// One received payload with the command id it arrived with, read in little-endian order.

#include "net/MemoryStream.h"
#include "platform/hook/Hook.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vor {

class BufferReader {
public:
    explicit BufferReader(int32_t cmdId);

    int32_t CmdID() const { return cmd_id; }
    int64_t Length() const { return m_stream.Length(); }
    int64_t position() const { return m_stream.Position(); }
    MemoryStream& stream() { return m_stream; }
    const MemoryStream& stream() const { return m_stream; }

    // Writes the bytes at the current position, then rewinds to 0.
    void Load(std::span<const uint8_t> data);
    void Load(std::span<const uint8_t> data, int index, int size);
    // Same, taking over the bytes when the reader is still empty.
    void Load(std::vector<uint8_t>&& data);

    // One byte; at the end of the data 255 (-1 for int8_t) instead of a failure.
    BufferReader& Read(int8_t& value);
    BufferReader& Read(uint8_t& value);
    // Past the end these fail: the value is 0, an error line is written and IsFailed() holds.
    BufferReader& Read(int16_t& value);
    BufferReader& Read(uint16_t& value);
    BufferReader& Read(int32_t& value);
    BufferReader& Read(uint32_t& value);
    BufferReader& Read(int64_t& value);
    BufferReader& Read(uint64_t& value);
    BufferReader& Read(float& value);
    BufferReader& Read(double& value);
    // Every byte from the position to the end; no length prefix.
    BufferReader& Read(std::vector<uint8_t>& value);

    // Makes the reader hold `data` as a new payload of `cmdId`, at position 0, reusing its
    // storage. Inline: the receive path calls it for every frame.
    void Reuse(int32_t cmdId, std::span<const uint8_t> data) {
        VOR_HOOK(&BufferReader::Reuse, this, cmdId, data);
        cmd_id = cmdId;
        m_failed = false;
        m_stream.Assign(data);
    }
    // Makes the reader hold a new payload of `cmdId`, `size` bytes at position 0, reusing its
    // storage, and returns where the caller writes all of them.
    uint8_t* Prepare(int32_t cmdId, std::size_t size) {
        VOR_HOOK(&BufferReader::Prepare, this, cmdId, size);
        cmd_id = cmdId;
        m_failed = false;
        return m_stream.Prepare(size);
    }

    // True once a read ran past the end of the data.
    bool IsFailed() const { return m_failed; }

    // A copy of the whole content (whatever the position) with the same id, at position 0.
    std::unique_ptr<BufferReader> DeepClone() const;
    void Dispose();

private:
    template <class T> bool Get(T& value);

    MemoryStream m_stream; // the little-endian reader works on it directly
    int32_t cmd_id;
    bool m_failed = false;
};

} // namespace vor
