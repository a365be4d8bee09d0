#pragma once
// Byte streams for the binary data files: a growable memory stream and a file stream.
// A read that fails counts as the end of the stream.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace vor::IO {

class Stream {
public:
    virtual ~Stream() = default;
    // Up to `count` bytes into `dst`; the number read (0 at the end or on a failure).
    virtual std::size_t Read(uint8_t* dst, std::size_t count) = 0;
    // False when not every byte could be written.
    virtual bool Write(const uint8_t* src, std::size_t count) = 0;
    // Bytes left to read, or -1 when the stream cannot tell.
    virtual int64_t Remaining() const { return -1; }

    // The next byte, or -1 at the end.
    int ReadByte() {
        uint8_t b = 0;
        return Read(&b, 1) == 1 ? b : -1;
    }
};

// Reads and writes at one position over bytes it owns; writing past the end grows it.
class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : m_buffer(std::move(bytes)) {}
    explicit MemoryStream(std::span<const uint8_t> bytes) : m_buffer(bytes.begin(), bytes.end()) {}

    std::size_t Read(uint8_t* dst, std::size_t count) override;
    bool Write(const uint8_t* src, std::size_t count) override;
    int64_t Remaining() const override { return static_cast<int64_t>(m_buffer.size() - m_position); }

    std::size_t Position() const { return m_position; }
    void SetPosition(std::size_t value) { m_position = value < m_buffer.size() ? value : m_buffer.size(); }
    std::size_t Length() const { return m_buffer.size(); }
    const std::vector<uint8_t>& Buffer() const { return m_buffer; }
    std::vector<uint8_t> ToArray() const { return m_buffer; }

private:
    std::vector<uint8_t> m_buffer;
    std::size_t m_position = 0;
};

// A file opened for reading ("rb") or writing ("wb"); IsOpen tells whether it opened.
class FileStream final : public Stream {
public:
    FileStream(const std::string& path, const char* mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    std::size_t Read(uint8_t* dst, std::size_t count) override;
    bool Write(const uint8_t* src, std::size_t count) override;
    int64_t Remaining() const override;
    // Flushes and closes; false when buffered bytes could not be written.
    bool Close();

private:
    std::FILE* m_file = nullptr;
};

} // namespace vor::IO
