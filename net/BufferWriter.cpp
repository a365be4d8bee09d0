/*
 * Turns numbers and byte spans into little-endian bytes in one memory stream. Each numeric
 * overload passes its own hook and then goes through Put, which settles the byte order; the span
 * overload uses Put for its length prefix only. They return the writer, so calls can be chained.
 */
#include "net/BufferWriter.h"

#include "platform/hook/Hook.h"

#include <bit>
#include <cstring>

namespace vor {

BufferWriter::BufferWriter() = default;

// A negative capacity becomes 0 here instead of wrapping to a huge std::size_t.
BufferWriter::BufferWriter(int capacity) : m_stream(capacity > 0 ? static_cast<std::size_t>(capacity) : 0) {}

template <class T> BufferWriter& BufferWriter::Put(T value) {
    VOR_HOOK(&BufferWriter::Put<T>, this, value);
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // Only a big-endian host swaps, so the stream gets the same bytes on either kind: uint16_t
    // 0x0102 goes out as 02 01.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) {
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        }
    }
    m_stream.Write(bytes);
    return *this;
}

// The full member pointer type is spelled out because &BufferWriter::Write alone is ambiguous
// among the overloads.
#define VOR_WRITER_HOOK(T) VOR_HOOK_AS(BufferWriter& (BufferWriter::*)(T), &BufferWriter::Write, this, value)

BufferWriter& BufferWriter::Write(int8_t value) {
    VOR_WRITER_HOOK(int8_t);
    return Put(value);
}
BufferWriter& BufferWriter::Write(uint8_t value) {
    VOR_WRITER_HOOK(uint8_t);
    return Put(value);
}
BufferWriter& BufferWriter::Write(int16_t value) {
    VOR_WRITER_HOOK(int16_t);
    return Put(value);
}
BufferWriter& BufferWriter::Write(uint16_t value) {
    VOR_WRITER_HOOK(uint16_t);
    return Put(value);
}
BufferWriter& BufferWriter::Write(int32_t value) {
    VOR_WRITER_HOOK(int32_t);
    return Put(value);
}
BufferWriter& BufferWriter::Write(uint32_t value) {
    VOR_WRITER_HOOK(uint32_t);
    return Put(value);
}
BufferWriter& BufferWriter::Write(int64_t value) {
    VOR_WRITER_HOOK(int64_t);
    return Put(value);
}
BufferWriter& BufferWriter::Write(uint64_t value) {
    VOR_WRITER_HOOK(uint64_t);
    return Put(value);
}
BufferWriter& BufferWriter::Write(float value) {
    VOR_WRITER_HOOK(float);
    return Put(value);
}
BufferWriter& BufferWriter::Write(double value) {
    VOR_WRITER_HOOK(double);
    return Put(value);
}

BufferWriter& BufferWriter::Write(std::span<const uint8_t> value) {
    VOR_WRITER_HOOK(std::span<const uint8_t>);
    // The cast selects the two-byte Put: a 3-byte span goes out as 03 00 and then its bytes, an
    // empty one as just 00 00.
    Put(static_cast<uint16_t>(value.size()));
    m_stream.Write(value);
    return *this;
}

#undef VOR_WRITER_HOOK

void BufferWriter::Clear() {
    VOR_HOOK(&BufferWriter::Clear, this);
    m_stream.SetPosition(0);
    m_stream.SetLength(0);
}

} // namespace vor
