/*
 * Moves bytes for the memory and file streams. MemoryStream stores no separate position: the base
 * class window into m_buffer is the position, so a change to the buffer must be followed by
 * SetPosition. FileStream has no window and reads through its stdio handle.
 */
#include "resources/files/Stream.h"

#include "platform/hook/Hook.h"

#include <algorithm>
#include <cstring>

namespace vor::IO {

MemoryStream::MemoryStream(MemoryStream&& other) noexcept {
    *this = std::move(other);
}

MemoryStream& MemoryStream::operator=(MemoryStream&& other) noexcept {
    // Taken before the move, because it is measured from the start of the other's buffer.
    const std::size_t pos = other.Position();
    m_buffer = std::move(other.m_buffer);
    SetPosition(pos);
    other.m_buffer.clear();
    other.SetPosition(0);
    return *this;
}

bool MemoryStream::Write(const uint8_t* src, std::size_t count) {
    VOR_HOOK(&MemoryStream::Write, this, src, count);
    if (count == 0) {
        return true;
    }
    const std::size_t pos = Position();
    if (pos + count > m_buffer.size()) {
        // May reallocate and leave the window dangling until SetPosition below rebuilds it.
        // Writing 4 bytes at position 2 of 3 grows the buffer to 6.
        m_buffer.resize(pos + count);
    }
    std::memcpy(m_buffer.data() + pos, src, count);
    SetPosition(pos + count);
    return true;
}

FileStream::FileStream(const std::string& path, const char* mode) : m_file(std::fopen(path.c_str(), mode)) {}

FileStream::~FileStream() {
    Close();
}

std::size_t FileStream::ReadSome(uint8_t* dst, std::size_t count) {
    VOR_HOOK(&FileStream::ReadSome, this, dst, count);
    return m_file != nullptr ? std::fread(dst, 1, count, m_file) : 0;
}

bool FileStream::Write(const uint8_t* src, std::size_t count) {
    VOR_HOOK(&FileStream::Write, this, src, count);
    return m_file != nullptr && std::fwrite(src, 1, count, m_file) == count;
}

int64_t FileStream::RemainingSome() const {
    VOR_HOOK(&FileStream::RemainingSome, this);
    if (m_file == nullptr) {
        return 0;
    }
    const long here = std::ftell(m_file);
    if (here < 0 || std::fseek(m_file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long end = std::ftell(m_file);
    // Returns to the saved offset, so asking for the length does not disturb the next read.
    std::fseek(m_file, here, SEEK_SET);
    return end < here ? 0 : static_cast<int64_t>(end - here);
}

bool FileStream::Close() {
    VOR_HOOK(&FileStream::Close, this);
    if (m_file == nullptr) {
        return true;
    }
    const bool ok = std::fclose(m_file) == 0;
    // Keeps the destructor from closing the handle a second time.
    m_file = nullptr;
    return ok;
}

} // namespace vor::IO
