#pragma once
// A growable in-memory byte stream with a position and a length, under the frame writer
// and the payload reader.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace vor {

class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::size_t capacity) { m_buffer.reserve(capacity); }

    // Writes at the position, growing the length when writing past it.
    void Write(std::span<const uint8_t> bytes);
    // Copies up to dst.size() bytes from the position; returns how many were copied.
    std::size_t Read(std::span<uint8_t> dst);
    // The byte at the position, or -1 at the end.
    int ReadByte();

    int64_t Length() const { return static_cast<int64_t>(m_length); }
    int64_t Position() const { return static_cast<int64_t>(m_position); }
    // Clamped to [0, Length].
    void SetPosition(int64_t position);
    // Replaces the whole content by `bytes`, positioned at 0; the storage is reused.
    void Assign(std::span<const uint8_t> bytes) {
        if (bytes.size() > m_buffer.size()) {
            m_buffer.resize(bytes.size());
        }
        if (!bytes.empty()) {
            std::memcpy(m_buffer.data(), bytes.data(), bytes.size());
        }
        m_length = bytes.size();
        m_position = 0;
    }
    // Makes the content `size` bytes at position 0 for the caller to write, all of them, and
    // returns where they go; the storage is reused.
    uint8_t* Prepare(std::size_t size) {
        if (size > m_buffer.size()) {
            m_buffer.resize(size);
        }
        m_length = size;
        m_position = 0;
        return m_buffer.data();
    }
    // Truncates or zero-extends; the position is clamped.
    void SetLength(int64_t length);
    std::size_t Capacity() const { return m_buffer.capacity(); }

    // The internal buffer; its first Length() bytes are the content.
    uint8_t* Data() { return m_buffer.data(); }
    const uint8_t* Data() const { return m_buffer.data(); }
    std::span<const uint8_t> Content() const { return {m_buffer.data(), m_length}; }
    std::span<const uint8_t> Remaining() const { return {m_buffer.data() + m_position, m_length - m_position}; }

    // Takes over `bytes` as the whole content, positioned at 0; `bytes` is left empty,
    // holding the stream's former storage for reuse.
    void Adopt(std::vector<uint8_t>&& bytes);
    // Releases the memory.
    void Release();

private:
    std::vector<uint8_t> m_buffer; // size() is the high-water mark, never less than m_length
    std::size_t m_length = 0;
    std::size_t m_position = 0;
};

} // namespace vor
