/*
 * Reads numbers and byte runs from a received payload held in m_stream. Load, Reuse or Prepare
 * puts the payload in, then chained Read calls take values from the current position on. Numbers
 * wider than a byte go through Get, which checks the space left, sets m_failed when it is short
 * and handles byte order. Later reads do not clear that flag, so one IsFailed() test after a chain
 * covers all its wider reads.
 */
#include "net/BufferReader.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <bit>
#include <cstring>

namespace vor {

BufferReader::BufferReader(int32_t cmdId) : cmd_id(cmdId) {}

// Unlike Reuse and Prepare, no Load overload clears m_failed.
void BufferReader::Load(std::span<const uint8_t> data) {
    VOR_HOOK_AS(void(BufferReader::*)(std::span<const uint8_t>), &BufferReader::Load, this, data);
    m_stream.Write(data);
    m_stream.SetPosition(0);
}

void BufferReader::Load(std::span<const uint8_t> data, int index, int size) {
    VOR_HOOK_AS(void(BufferReader::*)(std::span<const uint8_t>, int, int), &BufferReader::Load, this, data, index,
                size);
    // The sign tests come before the casts, which would make -1 huge, and index is checked before
    // the subtraction, which could wrap. With 10 bytes and index 4, size 6 is in range and 7 is
    // not.
    VOR_FAIL_COND(index < 0 || size < 0 || static_cast<std::size_t>(index) > data.size() ||
                      static_cast<std::size_t>(size) > data.size() - static_cast<std::size_t>(index),
                  "range outside the data");
    m_stream.Write(data.subspan(static_cast<std::size_t>(index), static_cast<std::size_t>(size)));
    m_stream.SetPosition(0);
}

void BufferReader::Load(std::vector<uint8_t>&& data) {
    VOR_HOOK_AS(void(BufferReader::*)(std::vector<uint8_t> &&), &BufferReader::Load, this, std::move(data));
    if (m_stream.Length() == 0) {
        m_stream.Adopt(std::move(data));
        return;
    }
    m_stream.Write(data);
    m_stream.SetPosition(0);
}

template <class T> bool BufferReader::Get(T& value) {
    VOR_HOOK(&BufferReader::Get<T>, this, value);
    uint8_t bytes[sizeof(T)];
    // Checked before reading, so a failure consumes nothing: with 3 bytes left an int32_t fails,
    // yet a following int16_t still has its 2.
    if (m_stream.Remaining().size() < sizeof(T)) {
        value = T{};
        m_failed = true;
        return false;
    }
    m_stream.Read(bytes);
    // The bytes 01 02 stand for 513; a big-endian machine must reverse them before the copy.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) {
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        }
    }
    std::memcpy(&value, bytes, sizeof(T));
    return true;
}

BufferReader& BufferReader::Read(int8_t& value) {
    VOR_HOOK_AS(BufferReader & (BufferReader::*)(int8_t&), &BufferReader::Read, this, value);
    // A real FF byte also gives -1, so only position() against Length() tells the end of the data.
    value = static_cast<int8_t>(m_stream.ReadByte());
    return *this;
}

BufferReader& BufferReader::Read(uint8_t& value) {
    VOR_HOOK_AS(BufferReader & (BufferReader::*)(uint8_t&), &BufferReader::Read, this, value);
    value = static_cast<uint8_t>(m_stream.ReadByte());
    return *this;
}

// Returns *this after a failure too, so the chain goes on and each further failure writes its own
// line.
#define VOR_READER_BODY(T)                                                                                             \
    VOR_HOOK_AS(BufferReader& (BufferReader::*)(T&), &BufferReader::Read, this, value);                                \
    if (!Get(value)) {                                                                                                 \
        VOR_ERROR("end of data");                                                                                      \
    }                                                                                                                  \
    return *this

BufferReader& BufferReader::Read(int16_t& value) {
    VOR_READER_BODY(int16_t);
}
BufferReader& BufferReader::Read(uint16_t& value) {
    VOR_READER_BODY(uint16_t);
}
BufferReader& BufferReader::Read(int32_t& value) {
    VOR_READER_BODY(int32_t);
}
BufferReader& BufferReader::Read(uint32_t& value) {
    VOR_READER_BODY(uint32_t);
}
BufferReader& BufferReader::Read(int64_t& value) {
    VOR_READER_BODY(int64_t);
}
BufferReader& BufferReader::Read(uint64_t& value) {
    VOR_READER_BODY(uint64_t);
}
BufferReader& BufferReader::Read(float& value) {
    VOR_READER_BODY(float);
}
BufferReader& BufferReader::Read(double& value) {
    VOR_READER_BODY(double);
}

#undef VOR_READER_BODY

BufferReader& BufferReader::Read(std::vector<uint8_t>& value) {
    VOR_HOOK_AS(BufferReader & (BufferReader::*)(std::vector<uint8_t>&), &BufferReader::Read, this, value);
    auto rest = m_stream.Remaining();
    value.assign(rest.begin(), rest.end());
    // Remaining() leaves the position alone, so it is moved to the end here. At the end already,
    // the result is an empty vector and no failure.
    m_stream.SetPosition(m_stream.Length());
    return *this;
}

std::unique_ptr<BufferReader> BufferReader::DeepClone() const {
    VOR_HOOK(&BufferReader::DeepClone, this);
    // The copy starts with m_failed false, even when this reader has failed.
    auto copy = std::make_unique<BufferReader>(cmd_id);
    copy->Load(m_stream.Content());
    return copy;
}

void BufferReader::Dispose() {
    VOR_HOOK(&BufferReader::Dispose, this);
    m_stream.Release();
}

} // namespace vor
