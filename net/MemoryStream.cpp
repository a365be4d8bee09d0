/*
 * Keeps a byte buffer with a separate content length and position, so that storage is reused when
 * the content shrinks. The methods together keep position <= length <= buffer size, and the
 * unchecked subtractions and copies rely on that order.
 */
#include "net/MemoryStream.h"

#include "platform/hook/Hook.h"

#include <algorithm>
#include <cstring>

namespace vor {

void MemoryStream::Write(std::span<const uint8_t> bytes) {
    VOR_HOOK(&MemoryStream::Write, this, bytes);
    if (bytes.empty()) {
        return;
    }
    std::size_t end = m_position + bytes.size();
    if (end > m_buffer.size()) {
        if (end > m_buffer.capacity()) {
            // Doubling keeps a run of small writes from reallocating each time: with capacity 64,
            // position 60 and 10 bytes, end is 70 and 128 bytes are reserved.
            m_buffer.reserve(std::max(end, m_buffer.capacity() * 2));
        }
        m_buffer.resize(end);
    }
    std::memcpy(m_buffer.data() + m_position, bytes.data(), bytes.size());
    m_position = end;
    // Overwriting in the middle must not shorten the content: length 10, position 2 and 3 bytes
    // give end 5, and the length stays 10.
    m_length = std::max(m_length, end);
}

std::size_t MemoryStream::Read(std::span<uint8_t> dst) {
    VOR_HOOK(&MemoryStream::Read, this, dst);
    std::size_t n = std::min(dst.size(), m_length - m_position);
    if (n > 0) {
        std::memcpy(dst.data(), m_buffer.data() + m_position, n);
        m_position += n;
    }
    return n;
}

int MemoryStream::ReadByte() {
    VOR_HOOK(&MemoryStream::ReadByte, this);
    if (m_position >= m_length) {
        return -1;
    }
    return m_buffer[m_position++];
}

void MemoryStream::SetPosition(int64_t position) {
    VOR_HOOK_AS(void(MemoryStream::*)(int64_t), &MemoryStream::SetPosition, this, position);
    m_position = static_cast<std::size_t>(std::clamp<int64_t>(position, 0, static_cast<int64_t>(m_length)));
}

void MemoryStream::SetLength(int64_t length) {
    VOR_HOOK(&MemoryStream::SetLength, this, length);
    std::size_t n = static_cast<std::size_t>(std::max<int64_t>(length, 0));
    if (n > m_length) {
        // bytes past the old length may hold stale content from before a truncation
        std::size_t stale = std::min(n, m_buffer.size());
        // With length 3, buffer size 8 and a new length of 10, this clears bytes 3 to 7, and the
        // resize below adds 8 and 9 as zeros.
        std::fill(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_length),
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(stale), uint8_t{0});
        if (n > m_buffer.size()) {
            m_buffer.resize(n);
        }
    }
    m_length = n;
    m_position = std::min(m_position, m_length);
}

void MemoryStream::Adopt(std::vector<uint8_t>&& bytes) {
    VOR_HOOK(&MemoryStream::Adopt, this, std::move(bytes));
    m_buffer.swap(bytes);
    bytes.clear();
    m_length = m_buffer.size();
    m_position = 0;
}

void MemoryStream::Release() {
    VOR_HOOK(&MemoryStream::Release, this);
    // Swapping with an empty temporary gives the storage back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(m_buffer);
    m_length = 0;
    m_position = 0;
}

} // namespace vor
