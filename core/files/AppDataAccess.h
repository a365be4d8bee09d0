#pragma once
// Writes an object graph as an MS-NRBF binary stream into a file. Supported roots: a
// string, and a single-dimension array (std::vector or std::span) of a primitive type.
// The file is replaced atomically: written to a temporary file beside it, then renamed.

#include "core/files/Nrbf.h"
#include "platform/hook/Hook.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vor {

namespace nrbf {

template <class T>
constexpr bool IsPrimitive =
    std::is_same_v<T, bool> || std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t> || std::is_same_v<T, int16_t> ||
    std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
    std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>;

template <class T> constexpr PrimitiveType TypeOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return PrimitiveType::Boolean;
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        return PrimitiveType::Byte;
    } else if constexpr (std::is_same_v<T, int8_t>) {
        return PrimitiveType::SByte;
    } else if constexpr (std::is_same_v<T, int16_t>) {
        return PrimitiveType::Int16;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return PrimitiveType::UInt16;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return PrimitiveType::Int32;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return PrimitiveType::UInt32;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return PrimitiveType::Int64;
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        return PrimitiveType::UInt64;
    } else if constexpr (std::is_same_v<T, float>) {
        return PrimitiveType::Single;
    } else {
        return PrimitiveType::Double;
    }
}

// The stream of one root: header, the root's record, message end. Empty (with an error
// line) when the root is too large for the format.
std::vector<uint8_t> EncodeString(std::string_view value);
std::vector<uint8_t> EncodePrimitiveArray(PrimitiveType type, std::span<const uint8_t> littleEndianValues,
                                          std::size_t count);

template <class T> std::vector<uint8_t> Encode(std::span<const T> values) {
    static_assert(IsPrimitive<T>, "not a primitive type of the format");
    std::vector<uint8_t> raw;
    raw.reserve(values.size() * (std::is_same_v<T, bool> ? 1 : sizeof(T)));
    for (const T& v : values) {
        if constexpr (std::is_same_v<T, bool>) {
            raw.push_back(v ? 1 : 0);
        } else {
            using U =
                std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                        std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>, T>>;
            U bits;
            static_assert(sizeof(U) == sizeof(T));
            std::memcpy(&bits, &v, sizeof(T));
            for (std::size_t i = 0; i < sizeof(T); ++i) {
                raw.push_back(static_cast<uint8_t>(bits >> (8 * i)));
            }
        }
    }
    return EncodePrimitiveArray(TypeOf<T>(), raw, values.size());
}

} // namespace nrbf

class AppDataAccess {
public:
    // False (with an error line) when the stream cannot be built or the file not written;
    // the previous file then stays as it was.
    template <class T> static bool Serialize(const T& obj, const std::string& filePath) {
        VOR_HOOK(&AppDataAccess::Serialize<T>, obj, filePath);
        return WriteFile(Stream(obj), filePath);
    }

    // Replaces the file with the bytes; an empty stream is a failure.
    static bool WriteFile(const std::vector<uint8_t>& stream, const std::string& filePath);

    // The scripts' maze-area files: persistent data folder + "/" + name + ".bin", each one
    // byte-buffer record (class "LuaInterface.LuaByteBuffer", member "buffer"). A name must be
    // one plain path component. Save failures are silent (an error line only).
    static void SaveMazeAreaData(const std::vector<uint8_t>* mazeData, std::string_view name);
    // With a file: isHasData true and its buffer (none when it cannot be read). Without one:
    // isHasData false and an empty buffer.
    static std::optional<std::vector<uint8_t>> LoadMazeAreaData(std::string_view name, bool& isHasData);
    static std::size_t GetBufferLength(const std::vector<uint8_t>& buffer) { return buffer.size(); }
    // The largest maze file read.
    static inline std::size_t maxMazeFileBytes = 1u << 20;
    static std::vector<uint8_t> MazeStream(std::span<const uint8_t> buffer);
    static std::optional<std::vector<uint8_t>> MazeBuffer(std::span<const uint8_t> stream, std::string& error);

private:
    static std::vector<uint8_t> Stream(std::string_view s) { return nrbf::EncodeString(s); }
    static std::vector<uint8_t> Stream(const std::string& s) { return nrbf::EncodeString(s); }
    template <class E> static std::vector<uint8_t> Stream(const std::vector<E>& v) {
        if constexpr (std::is_same_v<E, bool>) {
            // std::vector<bool> packs its bits; the format wants one byte per value.
            std::vector<uint8_t> bytes(v.begin(), v.end());
            return nrbf::EncodePrimitiveArray(nrbf::PrimitiveType::Boolean, bytes, bytes.size());
        } else {
            return nrbf::Encode<E>(std::span<const E>(v));
        }
    }
    template <class E, std::size_t N> static std::vector<uint8_t> Stream(std::span<E, N> v) {
        return nrbf::Encode<std::remove_const_t<E>>(std::span<const std::remove_const_t<E>>(v.data(), v.size()));
    }
};

} // namespace vor
