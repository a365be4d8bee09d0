#pragma once
// Little-endian binary writer over a growable memory stream; the frame builder writes
// every outgoing frame through one of these.

#include "net/MemoryStream.h"

#include <cstdint>
#include <span>

namespace vor {

class BufferWriter {
public:
    BufferWriter();
    explicit BufferWriter(int capacity);

    MemoryStream& stream() { return m_stream; }
    const MemoryStream& stream() const { return m_stream; }

    BufferWriter& Write(int8_t value);
    BufferWriter& Write(uint8_t value);
    BufferWriter& Write(int16_t value);
    BufferWriter& Write(uint16_t value);
    BufferWriter& Write(int32_t value);
    BufferWriter& Write(uint32_t value);
    BufferWriter& Write(int64_t value);
    BufferWriter& Write(uint64_t value);
    BufferWriter& Write(float value);
    BufferWriter& Write(double value);
    // The length as an unsigned 16-bit value (truncated), then the bytes.
    BufferWriter& Write(std::span<const uint8_t> value);

    // Position and length back to 0; the capacity stays.
    void Clear();

private:
    template <class T> BufferWriter& Put(T value);

    MemoryStream m_stream; // the little-endian writer works on it directly
};

} // namespace vor
