#pragma once
// Byte streams for the binary data files: a growable memory stream and a file stream.
// A read that fails counts as the end of the stream. Streams over bytes in memory expose
// them as a window, so the small reads of the binary primitives cost no virtual call.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace vor::IO {

class Stream {
public:
    virtual ~Stream() = default;

    // Up to `count` bytes into `dst`; the number read (0 at the end or on a failure).
    std::size_t Read(uint8_t* dst, std::size_t count) {
        if (!m_windowed) {
            return ReadSome(dst, count);
        }
        const std::size_t n = std::min(count, static_cast<std::size_t>(m_end - m_cur));
        if (n != 0) {
            std::memcpy(dst, m_cur, n);
            m_cur += n;
        }
        return n;
    }
    // The next byte, or -1 at the end.
    int ReadByte() {
        uint8_t b = 0;
        return Read(&b, 1) == 1 ? b : -1;
    }
    // Bytes left to read, or -1 when the stream cannot tell.
    int64_t Remaining() const { return m_windowed ? static_cast<int64_t>(m_end - m_cur) : RemainingSome(); }
    // False when not every byte could be written.
    virtual bool Write(const uint8_t* src, std::size_t count) = 0;

protected:
    // Streams without a window read through these.
    virtual std::size_t ReadSome(uint8_t* /*dst*/, std::size_t /*count*/) { return 0; }
    virtual int64_t RemainingSome() const { return -1; }
    // Bytes [cur, end) are the rest of the stream.
    void SetWindow(const uint8_t* cur, const uint8_t* end) {
        m_windowed = true;
        m_cur = cur;
        m_end = end;
    }
    const uint8_t* WindowCursor() const { return m_cur; }

private:
    bool m_windowed = false;
    const uint8_t* m_cur = nullptr;
    const uint8_t* m_end = nullptr;
};

// Reads and writes at one position over bytes it owns; writing past the end grows it.
class MemoryStream final : public Stream {
public:
    MemoryStream() { SetPosition(0); }
    explicit MemoryStream(std::vector<uint8_t> bytes) : m_buffer(std::move(bytes)) { SetPosition(0); }
    explicit MemoryStream(std::span<const uint8_t> bytes) : m_buffer(bytes.begin(), bytes.end()) { SetPosition(0); }
    MemoryStream(MemoryStream&& other) noexcept;
    MemoryStream& operator=(MemoryStream&& other) noexcept;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    bool Write(const uint8_t* src, std::size_t count) override;

    std::size_t Position() const { return static_cast<std::size_t>(WindowCursor() - m_buffer.data()); }
    void SetPosition(std::size_t value) {
        const std::size_t pos = std::min(value, m_buffer.size());
        SetWindow(m_buffer.data() + pos, m_buffer.data() + m_buffer.size());
    }
    std::size_t Length() const { return m_buffer.size(); }
    const std::vector<uint8_t>& Buffer() const { return m_buffer; }
    std::vector<uint8_t> ToArray() const { return m_buffer; }

private:
    std::vector<uint8_t> m_buffer;
};

// A file opened for reading ("rb") or writing ("wb"); IsOpen tells whether it opened.
class FileStream final : public Stream {
public:
    FileStream(const std::string& path, const char* mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    bool Write(const uint8_t* src, std::size_t count) override;
    // Flushes and closes; false when buffered bytes could not be written.
    bool Close();

protected:
    std::size_t ReadSome(uint8_t* dst, std::size_t count) override;
    int64_t RemainingSome() const override;

private:
    std::FILE* m_file = nullptr;
};

} // namespace vor::IO
