#pragma once
// The encoding of the system's own binary data files (the bundle dependency table, the
// patcher's update records), the folder of downloaded bundles, and the hash folding of the
// resource layer's map keys.
//
// Little-endian, no padding: int32, int16, int64 (low then high 32 bits), bool (one byte,
// any non-zero reads true), byte runs and UTF-8 strings (an int32 byte count, then the
// bytes; 0 alone for empty), IEEE single and double. A byte read past the end counts as
// 0xFF (-1), so an int read there is -1 and a count there gives an empty result; reads
// never allocate more than the bytes that remain.
//
// Strings and floats are read through a buffer of this thread: 256 bytes at first,
// replaced by exactly the count when a string needs more, never shrunk.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

#include "core/lifecycle/Singleton.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"
#include "resources/files/Stream.h"

namespace vor::Utils {

// The declared types a typed value may have.
enum class ValueKind {
    Int,
    UInt,
    Long,
    ULong,
    Short,
    UShort,
    Float,
    Double,
    String,
    Byte,
    Bool,
    Vector3,
    Enum,
    Other, // no encoding: reading and writing it is an error
};

// A declared type: its kind and its name (for messages).
struct ValueType {
    ValueKind kind = ValueKind::Other;
    std::string_view name;
};

// A typed value. Unsigned types read back as the signed value of their width, and an
// enumeration as its int32 value.
using Value = std::variant<std::monostate, int32_t, uint32_t, int64_t, uint64_t, int16_t, uint16_t, float, double,
                           std::string, uint8_t, bool, engine::Vector3>;

// A property of an object of class C, with its declared type.
template <class C> struct Property {
    std::string_view name;
    ValueType type;
    std::function<void(C&, Value)> set;
};

class FilePathMgr : public Singleton<FilePathMgr> {
public:
    static constexpr int32_t _cHash = 5381;
    static constexpr std::size_t kInitialTempStrBuf = 256;

    // The folder of downloaded asset bundles (Util.ABPath).
    std::string WritePath() const;
    // The prefix of asset template paths before they become bundle asset names.
    static constexpr std::string_view PreChildPath() { return "ArtResources/"; }

    // Writers answer false for a null stream (nothing written) or a failed write.
    bool WriteInt(IO::Stream* stream, int32_t value);
    bool WriteShort(IO::Stream* stream, int16_t value);
    bool WriteLong(IO::Stream* stream, int64_t value);
    bool WriteBool(IO::Stream* stream, bool value);
    bool WriteBytes(IO::Stream* stream, std::span<const uint8_t> bytes);
    bool WriteString(IO::Stream* stream, std::string_view str);
    bool WriteSingle(IO::Stream* stream, float value);
    bool WriteDouble(IO::Stream* stream, double value);

    int32_t ReadInt(IO::Stream* stream);
    int16_t ReadShort(IO::Stream* stream);
    int64_t ReadLong(IO::Stream* stream);
    bool ReadBool(IO::Stream* stream);
    // Empty (none) for a count below 1; otherwise the bytes that arrived, at most the count.
    std::optional<std::vector<uint8_t>> ReadBytes(IO::Stream* stream);
    std::string ReadString(IO::Stream* stream);
    float ReadSingle(IO::Stream* stream);
    double ReadDouble(IO::Stream* stream);

    // A value by its declared type; a null type, or one without encoding, writes nothing
    // (false) and reads none. A none value writes the zero of its type.
    bool WriteObject(IO::Stream* stream, const Value& value, const ValueType* valueType);
    Value ReadObject(IO::Stream* stream, const ValueType* type);
    template <class C> bool WriteProperty(IO::Stream* stream, const Property<C>* prop, const Value& value) {
        if (stream == nullptr || prop == nullptr) {
            return false;
        }
        return WriteObject(stream, value, &prop->type);
    }
    template <class C> bool ReadProperty(IO::Stream* stream, const Property<C>* prop, C* parent) {
        if (stream == nullptr || prop == nullptr || parent == nullptr) {
            return false;
        }
        Value value = ReadObject(stream, &prop->type);
        if (std::holds_alternative<std::monostate>(value)) {
            return false;
        }
        if (prop->set) {
            prop->set(*parent, std::move(value));
        }
        return true;
    }

    // Size of this thread's string buffer.
    static std::size_t TempStrBufSize();

    // Key hashing: h = h * 33 + b over 32-bit unsigned arithmetic, from InitHashValue().
    static int32_t InitHashValue() { return _cHash; }
    static void HashCode(int32_t& h, uint8_t b) { h = static_cast<int32_t>(static_cast<uint32_t>(h) * 33u + b); }
    // The four bytes of v, least significant first.
    static void HashCode(int32_t& h, int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        HashCode(h, static_cast<uint8_t>(u));
        HashCode(h, static_cast<uint8_t>(u >> 8));
        HashCode(h, static_cast<uint8_t>(u >> 16));
        HashCode(h, static_cast<uint8_t>(u >> 24));
    }
    // A string and a type fold their per-run hash; a null type leaves h unchanged.
    static void HashCode(int32_t& h, std::string_view s) {
        HashCode(h, static_cast<int32_t>(std::hash<std::string_view>{}(s)));
    }
    // A type by the identity of its type_info: one object per type in this statically linked
    // program, and far cheaper than hashing the type's name.
    static void HashCode(int32_t& h, const std::type_info* type) {
        if (type != nullptr) {
            const auto bits = reinterpret_cast<std::uintptr_t>(type);
            HashCode(h, static_cast<int32_t>(static_cast<uint32_t>(bits ^ (bits >> 32))));
        }
    }
    // An engine object by its instance id, when it is alive.
    template <class T> static void HashCode(int32_t& h, const engine::Ref<T>& o) {
        if (const T* obj = o.get()) {
            HashCode(h, static_cast<const engine::Object*>(obj)->GetInstanceID());
        }
    }
};

} // namespace vor::Utils
