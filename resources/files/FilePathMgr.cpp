/*
 * Encodes and decodes the values of the binary data files over an IO::Stream. Fixed-width numbers
 * pass through WriteRaw and ReadRaw, longs are built from two ints, and byte runs and strings from
 * an int count followed by the bytes. WriteObject and ReadObject choose among these methods by a
 * declared kind. Nothing in the data marks a value's type, so a reader must make the same calls in
 * the same order as the writer did.
 */
#include "resources/files/FilePathMgr.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/common/ResourceSettings.h"

namespace vor::Utils {

namespace {

// ReadRaw and WriteRaw copy a value's bytes as they lie in memory and swap nothing: the int32 258
// must go out as 02 01 00 00.
static_assert(std::endian::native == std::endian::little, "the byte layouts assume a little-endian host");

// One per thread, so readers on different threads never share bytes.
std::vector<uint8_t>& TempStrBuf() {
    // Created on a thread's first use and overwritten from its start by each ReadString, so no
    // pointer into it may be kept across calls.
    thread_local std::vector<uint8_t> buffer(FilePathMgr::kInitialTempStrBuf);
    return buffer;
}

// Largest piece read at once from a stream that cannot tell its length.
constexpr std::size_t kUnknownLengthChunk = 64 * 1024;

// Missing bytes read as 0xFF, so a value past the end reads with all those bits set.
template <class T> T ReadRaw(IO::Stream* stream) {
    uint8_t bytes[sizeof(T)];
    const std::size_t got = stream->Read(bytes, sizeof(T));
    if (got < sizeof(T)) {
        // Only the absent tail is filled. An int32 that finds just the bytes 05 00 becomes
        // 0xFFFF0005, which is -65531 and not -1.
        std::memset(bytes + got, 0xFF, sizeof(T) - got);
    }
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <class T> bool WriteRaw(IO::Stream* stream, T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    return stream->Write(bytes, sizeof(T));
}

// Up to `count` bytes into `out` (left holding exactly what arrived). Allocation follows the
// bytes the stream has, or grows by pieces when it cannot tell, so a false count never
// forces a large allocation.
void ReadRun(IO::Stream* stream, std::size_t count, std::vector<uint8_t>& out) {
    const int64_t remaining = stream->Remaining();
    std::size_t got = 0;
    if (remaining >= 0) {
        // A count of 1000000 with 12 bytes left sizes the vector to 12.
        out.resize(std::min<std::size_t>(count, static_cast<std::size_t>(remaining)));
        got = out.empty() ? 0 : stream->Read(out.data(), out.size());
    } else {
        while (got < count) {
            const std::size_t piece = std::min(count - got, kUnknownLengthChunk);
            out.resize(got + piece);
            const std::size_t n = stream->Read(out.data() + got, piece);
            got += n;
            // A short piece is taken as the end of the stream; without this exit a stream that
            // keeps returning 0 would loop forever.
            if (n < piece) {
                break;
            }
        }
    }
    // Drops the zero bytes that resize added but no read filled. For a count of 100000 on a stream
    // that ends after 70000, the second piece stops short and the vector shrinks from 100000 to
    // 70000.
    out.resize(got);
}

} // namespace

std::string FilePathMgr::WritePath() const {
    VOR_HOOK(&FilePathMgr::WritePath, this);
    return ResourceSettings::ABPath();
}

std::size_t FilePathMgr::TempStrBufSize() {
    VOR_HOOK(&FilePathMgr::TempStrBufSize);
    return TempStrBuf().size();
}

bool FilePathMgr::WriteInt(IO::Stream* stream, int32_t value) {
    VOR_HOOK(&FilePathMgr::WriteInt, this, stream, value);
    return stream != nullptr && WriteRaw(stream, value);
}

bool FilePathMgr::WriteShort(IO::Stream* stream, int16_t value) {
    VOR_HOOK(&FilePathMgr::WriteShort, this, stream, value);
    return stream != nullptr && WriteRaw(stream, value);
}

bool FilePathMgr::WriteLong(IO::Stream* stream, int64_t value) {
    VOR_HOOK(&FilePathMgr::WriteLong, this, stream, value);
    const auto u = static_cast<uint64_t>(value);
    // The low half goes first, as ReadLong expects: 0x0000000100000002 is written as the int 2 and
    // then the int 1. If the second write fails, the low four bytes are already in the stream.
    if (!WriteInt(stream, static_cast<int32_t>(static_cast<uint32_t>(u)))) {
        return false;
    }
    return WriteInt(stream, static_cast<int32_t>(static_cast<uint32_t>(u >> 32)));
}

bool FilePathMgr::WriteBool(IO::Stream* stream, bool value) {
    VOR_HOOK(&FilePathMgr::WriteBool, this, stream, value);
    const uint8_t b = value ? 1 : 0;
    return stream != nullptr && stream->Write(&b, 1);
}

bool FilePathMgr::WriteBytes(IO::Stream* stream, std::span<const uint8_t> bytes) {
    VOR_HOOK(&FilePathMgr::WriteBytes, this, stream, bytes);
    if (bytes.empty()) {
        return WriteInt(stream, 0);
    }
    // WriteInt answers false for a null stream, so the && also guards the stream->Write call.
    // Three bytes of data take seven in the stream.
    return WriteInt(stream, static_cast<int32_t>(bytes.size())) && stream->Write(bytes.data(), bytes.size());
}

bool FilePathMgr::WriteString(IO::Stream* stream, std::string_view str) {
    VOR_HOOK(&FilePathMgr::WriteString, this, stream, str);
    if (str.empty()) {
        return WriteInt(stream, 0);
    }
    // The count is in bytes, not characters, and no terminator is written.
    return WriteBytes(stream, std::span(reinterpret_cast<const uint8_t*>(str.data()), str.size()));
}

bool FilePathMgr::WriteSingle(IO::Stream* stream, float value) {
    VOR_HOOK(&FilePathMgr::WriteSingle, this, stream, value);
    return stream != nullptr && WriteRaw(stream, value);
}

bool FilePathMgr::WriteDouble(IO::Stream* stream, double value) {
    VOR_HOOK(&FilePathMgr::WriteDouble, this, stream, value);
    return stream != nullptr && WriteRaw(stream, value);
}

int32_t FilePathMgr::ReadInt(IO::Stream* stream) {
    VOR_HOOK(&FilePathMgr::ReadInt, this, stream);
    VOR_FAIL_NULL_V(stream, 0);
    return ReadRaw<int32_t>(stream);
}

int16_t FilePathMgr::ReadShort(IO::Stream* stream) {
    VOR_HOOK(&FilePathMgr::ReadShort, this, stream);
    VOR_FAIL_NULL_V(stream, 0);
    return ReadRaw<int16_t>(stream);
}

int64_t FilePathMgr::ReadLong(IO::Stream* stream) {
    VOR_HOOK(&FilePathMgr::ReadLong, this, stream);
    VOR_FAIL_NULL_V(stream, 0);
    // Two statements fix the order of the reads; inside one expression the calls could run in
    // either order and swap the halves. The unsigned casts stop a low half with its top bit set
    // from spreading into the high one: low -1 with high 0 gives 4294967295.
    const auto low = static_cast<uint32_t>(ReadInt(stream));
    const auto high = static_cast<uint32_t>(ReadInt(stream));
    return static_cast<int64_t>(static_cast<uint64_t>(low) | (static_cast<uint64_t>(high) << 32));
}

bool FilePathMgr::ReadBool(IO::Stream* stream) {
    VOR_HOOK(&FilePathMgr::ReadBool, this, stream);
    VOR_FAIL_NULL_V(stream, false);
    // ReadByte gives -1 at the end of the stream, which is non-zero, so a missing bool reads as
    // true.
    return stream->ReadByte() != 0;
}

std::optional<std::vector<uint8_t>> FilePathMgr::ReadBytes(IO::Stream* stream) {
    VOR_HOOK(&FilePathMgr::ReadBytes, this, stream);
    VOR_FAIL_NULL_V(stream, std::nullopt);
    const int32_t count = ReadInt(stream);
    if (count < 1) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // A positive count with nothing behind it gives a present but empty vector, which callers can
    // tell from the nullopt of a count below 1.
    ReadRun(stream, static_cast<std::size_t>(count), bytes);
    return bytes;
}

std::string FilePathMgr::ReadString(IO::Stream* stream) {
    VOR_HOOK(&FilePathMgr::ReadString, this, stream);
    VOR_FAIL_NULL_V(stream, std::string());
    const int32_t count = ReadInt(stream);
    if (count < 1) {
        return {};
    }
    // The buffer's size is only its capacity; `got` is the length of the string. After a longer
    // string, old bytes remain beyond `got`.
    std::vector<uint8_t>& buffer = TempStrBuf();
    const int64_t remaining = stream->Remaining();
    std::size_t got = 0;
    if (remaining >= 0) {
        const std::size_t want =
            std::min<std::size_t>(static_cast<std::size_t>(count), static_cast<std::size_t>(remaining));
        if (buffer.size() < want) {
            // A fresh vector, not a resize, because the old content is about to be overwritten and
            // need not be copied. A want of 300 replaces the first 256 bytes by exactly 300.
            buffer = std::vector<uint8_t>(want);
        }
        got = want == 0 ? 0 : stream->Read(buffer.data(), want);
    } else {
        // Unknown length: grow by pieces, so a false count cannot force a large allocation.
        const auto total = static_cast<std::size_t>(count);
        while (got < total) {
            const std::size_t piece = std::min(total - got, kUnknownLengthChunk);
            if (buffer.size() < got + piece) {
                std::vector<uint8_t> larger(got + piece == total ? total : got + piece);
                // Unlike the branch above, earlier pieces are already in the buffer and must be
                // carried over. A string of 100000 bytes takes a new thread's buffer from 256 to
                // 65536 and then to 100000.
                std::memcpy(larger.data(), buffer.data(), got);
                buffer = std::move(larger);
            }
            const std::size_t n = stream->Read(buffer.data() + got, piece);
            got += n;
            if (n < piece) {
                break;
            }
        }
    }
    // The result owns a copy, so the next call may reuse the buffer. Passing the length keeps zero
    // bytes inside the string.
    return std::string(reinterpret_cast<const char*>(buffer.data()), got);
}

float FilePathMgr::ReadSingle(IO::Stream* stream) {
    VOR_HOOK(&FilePathMgr::ReadSingle, this, stream);
    return stream != nullptr ? ReadRaw<float>(stream) : 0.0f;
}

double FilePathMgr::ReadDouble(IO::Stream* stream) {
    VOR_HOOK(&FilePathMgr::ReadDouble, this, stream);
    return stream != nullptr ? ReadRaw<double>(stream) : 0.0;
}

namespace {

// The value as T, or T's zero when it holds none or another alternative.
template <class T> T As(const Value& value) {
    // get_if matches the exact alternative and converts nothing: an int32_t 5 given for
    // ValueKind::Long is written as a zero long.
    if (const T* v = std::get_if<T>(&value)) {
        return *v;
    }
    return T{};
}

} // namespace

bool FilePathMgr::WriteObject(IO::Stream* stream, const Value& value, const ValueType* valueType) {
    VOR_HOOK(&FilePathMgr::WriteObject, this, stream, value, valueType);
    if (stream == nullptr || valueType == nullptr) {
        return false;
    }
    switch (valueType->kind) {
    case ValueKind::Int:
    case ValueKind::Enum:
        return WriteInt(stream, As<int32_t>(value));
    case ValueKind::UInt:
        // The cast keeps the bit pattern: 4000000000 goes out as the int -294967296, which has the
        // same four bytes.
        return WriteInt(stream, static_cast<int32_t>(As<uint32_t>(value)));
    case ValueKind::Long:
        return WriteLong(stream, As<int64_t>(value));
    case ValueKind::ULong:
        return WriteLong(stream, static_cast<int64_t>(As<uint64_t>(value)));
    case ValueKind::Short:
        return WriteShort(stream, As<int16_t>(value));
    case ValueKind::UShort:
        return WriteShort(stream, static_cast<int16_t>(As<uint16_t>(value)));
    case ValueKind::Float:
        return WriteSingle(stream, As<float>(value));
    case ValueKind::Double:
        return WriteDouble(stream, As<double>(value));
    case ValueKind::String:
        return WriteString(stream, As<std::string>(value));
    case ValueKind::Byte: {
        const uint8_t b = As<uint8_t>(value);
        return stream->Write(&b, 1);
    }
    case ValueKind::Bool:
        return WriteBool(stream, As<bool>(value));
    case ValueKind::Vector3: {
        const engine::Vector3 v = As<engine::Vector3>(value);
        // Each component is widened to a double, so a vector takes 24 bytes. A failed component
        // stops the chain and leaves the earlier ones in the stream.
        return WriteDouble(stream, v.x) && WriteDouble(stream, v.y) && WriteDouble(stream, v.z);
    }
    case ValueKind::Other:
        break;
    }
    VOR_ERROR("not support convert: " + std::string(valueType->name));
    return false;
}

Value FilePathMgr::ReadObject(IO::Stream* stream, const ValueType* type) {
    VOR_HOOK(&FilePathMgr::ReadObject, this, stream, type);
    if (type == nullptr) {
        return {};
    }
    VOR_FAIL_NULL_V(stream, Value{});
    switch (type->kind) {
    case ValueKind::Int:
    case ValueKind::UInt:
    case ValueKind::Enum:
        // All three kinds return the int32_t alternative, so a property setter must ask for
        // int32_t even when the declared type is unsigned.
        return ReadInt(stream);
    case ValueKind::Long:
    case ValueKind::ULong:
        return ReadLong(stream);
    case ValueKind::Short:
    case ValueKind::UShort:
        return ReadShort(stream);
    case ValueKind::Float:
        return ReadSingle(stream);
    case ValueKind::Double:
        return ReadDouble(stream);
    case ValueKind::String:
        return ReadString(stream);
    case ValueKind::Byte:
        // The -1 of an ended stream becomes 255 here and cannot be told from a stored 255.
        return static_cast<uint8_t>(stream->ReadByte());
    case ValueKind::Bool:
        return ReadBool(stream);
    case ValueKind::Vector3: {
        // Named locals keep the reads in x, y, z order. Narrowing is exact for what WriteObject
        // wrote, since those doubles came from floats; past the end all bits are set and each
        // component is a NaN.
        const double x = ReadDouble(stream);
        const double y = ReadDouble(stream);
        const double z = ReadDouble(stream);
        return engine::Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    case ValueKind::Other:
        break;
    }
    // No bytes have been consumed at this point. The none value returned below is what makes
    // ReadProperty answer false without calling the setter.
    VOR_ERROR("not support convert: " + std::string(type->name));
    return {};
}

} // namespace vor::Utils
