/*
 * Encodes a single root object, a string or an array of primitives, as a complete binary stream in
 * memory and puts such streams on disk. Both encoders write the same frame: a header naming the
 * root's id, one record carrying that id, and an end byte. They report a root that is too large by
 * logging it and returning an empty vector, which WriteFile turns into false before it touches the
 * disk. The replacement of the file itself is left to ReplaceFileAtomically.
 */
#include "core/files/AppDataAccess.h"

#include "core/files/AtomicFile.h"

#include "platform/log/Log.h"

#include <limits>

namespace vor {

namespace nrbf {
namespace {

// Record type codes of the format.
constexpr uint8_t SerializedStreamHeader = 0;
constexpr uint8_t BinaryObjectString = 6;
constexpr uint8_t MessageEnd = 11;
constexpr uint8_t ArraySinglePrimitive = 15;

constexpr int32_t RootObjectId = 1;

// Writes the least significant byte first whatever the host's byte order: 258 becomes 02 01 00 00,
// and -1 becomes four FF bytes.
void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
}

void PutHeader(std::vector<uint8_t>& out) {
    out.push_back(SerializedStreamHeader);
    // The root's record must carry this same id, or a reader cannot find the root.
    PutInt32(out, RootObjectId);
    PutInt32(out, -1); // no header objects
    PutInt32(out, 1);  // major version
    PutInt32(out, 0);  // minor version
}

} // namespace

std::vector<uint8_t> EncodeString(std::string_view value) {
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        log::ErrorAt("AppDataAccess.Serialize", "string is too long for the format");
        return {};
    }
    std::vector<uint8_t> out;
    // The fixed parts fit in the extra 32 bytes: 17 of header, 5 of record code and id, at most 5
    // of length and 1 end byte.
    out.reserve(value.size() + 32);
    PutHeader(out);
    out.push_back(BinaryObjectString);
    PutInt32(out, RootObjectId);
    // Length prefix: 7 bits per byte, least significant group first, high bit = more.
    auto length = static_cast<uint32_t>(value.size());
    // The body runs at least once, so an empty string still gets its length byte 0. A length of
    // 300 gives AC 02: the low seven bits 0x2C with the high bit set, then 2.
    do {
        uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) {
            group |= 0x80;
        }
        out.push_back(group);
    } while (length != 0);
    out.insert(out.end(), value.begin(), value.end());
    out.push_back(MessageEnd);
    return out;
}

std::vector<uint8_t> EncodePrimitiveArray(PrimitiveType type, std::span<const uint8_t> littleEndianValues,
                                          std::size_t count) {
    // The count is in elements, not bytes, and is written as given, so the span must hold exactly
    // that many values of `type`.
    if (count > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        log::ErrorAt("AppDataAccess.Serialize", "array is too long for the format");
        return {};
    }
    std::vector<uint8_t> out;
    out.reserve(littleEndianValues.size() + 32);
    PutHeader(out);
    out.push_back(ArraySinglePrimitive);
    PutInt32(out, RootObjectId);
    PutInt32(out, static_cast<int32_t>(count));
    out.push_back(static_cast<uint8_t>(type));
    out.insert(out.end(), littleEndianValues.begin(), littleEndianValues.end());
    out.push_back(MessageEnd);
    return out;
}

} // namespace nrbf

bool AppDataAccess::WriteFile(const std::vector<uint8_t>& stream, const std::string& filePath) {
    VOR_HOOK(&AppDataAccess::WriteFile, stream, filePath);
    VOR_FAIL_COND_V(stream.empty(), false, "nothing to write to " + filePath);
    VOR_FAIL_COND_V(filePath.empty(), false, "file path is empty");
    std::string error;
    VOR_FAIL_COND_V(!detail::ReplaceFileAtomically(filePath, stream, error), false, error);
    return true;
}

} // namespace vor
