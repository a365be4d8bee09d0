#pragma once
// Protocol records and their wire codec.
//
// Every record of the game-server protocol is declared once in messages/proto/<topic>.proto
// (proto2). Our protoc plugin (messages/gen) turns each file into messages/<topic>.rec.h and
// .rec.cpp in the build tree: one plain struct per record in namespace vor, named as in the
// .proto file (nested types flattened to Outer_Inner, with an alias Outer::Inner). Include the
// topic header you need, or "messages/AllRecords.h" for every record.
//
// Shape of a record:
//   - scalars hold their defaults (MReward::type starts at -1, MBattleShip::status at LIFE);
//   - lists are std::vector members that always exist;
//   - strings and byte strings are wire::OptString / wire::OptBytes: absent and present-empty
//     are distinct. Optional strings start present with their default text, required strings
//     and every byte string start absent;
//   - nested records are wire::Opt<T> (inline, absent until set; wire::Box<T> on a cycle);
//   - fields with undeclared tags land, raw, in the extension store (GetExtensionObject).
//
// Encoding: defaults are not written (by value), required members whenever they hold a value,
// absent strings/bytes/records never, present records and byte strings even when empty, lists
// never packed, fields in ascending tag order and then the extension store. Enumeration values
// are checked both ways. Required members are not enforced on decode.
//
//   vor::C2SSingleSyncState state;
//   state.timestamp = 3000;
//   std::vector<uint8_t> body;
//   vor::WireResult r = vor::Serialize(body, state);     // appends; false on a bad enum value
//   auto back = vor::Deserialize<vor::C2SSingleSyncState>(body);     // std::optional
//   vor::Deserialize(body, state);                        // into a reused record, no allocation
//                                                         // once its capacities suffice
// Everything is reentrant: no shared mutable state, so any thread may encode or decode.

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vor::wire {

static_assert(std::endian::native == std::endian::little, "the codec copies fixed-width fields as they lie");

class Writer;
class Reader;

// Encoded fields whose tags the record does not declare, key and value, in arrival order.
struct ExtensionStore {
    std::vector<uint8_t> bytes;
};

// Base of every generated record: owns the extension store.
class RecordBase {
public:
    RecordBase() = default;
    RecordBase(const RecordBase& other)
        : m_extension(other.m_extension ? std::make_unique<ExtensionStore>(*other.m_extension) : nullptr) {}
    RecordBase(RecordBase&&) noexcept = default;
    RecordBase& operator=(const RecordBase& other) {
        if (this != &other) {
            m_extension = other.m_extension ? std::make_unique<ExtensionStore>(*other.m_extension) : nullptr;
        }
        return *this;
    }
    RecordBase& operator=(RecordBase&&) noexcept = default;
    ~RecordBase() = default;

    // The store of undeclared fields; created only when asked to.
    ExtensionStore* GetExtensionObject(bool createIfMissing) {
        if (!m_extension && createIfMissing) {
            m_extension = std::make_unique<ExtensionStore>();
        }
        return m_extension.get();
    }
    const ExtensionStore* GetExtensionObject() const { return m_extension.get(); }
    void DropExtensionObject() { m_extension.reset(); }

    friend bool operator==(const RecordBase& a, const RecordBase& b) {
        const std::size_t na = a.m_extension ? a.m_extension->bytes.size() : 0;
        const std::size_t nb = b.m_extension ? b.m_extension->bytes.size() : 0;
        return na == nb && (na == 0 || a.m_extension->bytes == b.m_extension->bytes);
    }

private:
    std::unique_ptr<ExtensionStore> m_extension;
};

template <class T>
concept GeneratedRecord = std::is_base_of_v<RecordBase, T> && requires(T& t, const T& c, Writer& w, Reader& r) {
    T::VorReset(t);
    { T::VorWrite(w, c) } -> std::same_as<bool>;
    { T::VorRead(r, t, true) } -> std::same_as<bool>;
};

// Empties a value while keeping its capacity.
template <class T> void ClearValue(T& v) {
    if constexpr (std::is_base_of_v<RecordBase, T>) {
        T::VorReset(v);
    } else {
        v.clear();
    }
}

// A value with presence, stored inline: strings, byte strings and nested records. While
// absent, value() reads as an empty value; the storage keeps its capacity for the next use.
template <class T> class Opt {
public:
    Opt() = default;
    template <class U>
    requires std::is_constructible_v<T, U&&>
    static Opt Present(U&& v) {
        Opt o;
        o.m_value = T(std::forward<U>(v));
        o.m_has = true;
        return o;
    }

    bool has() const { return m_has; }
    explicit operator bool() const { return m_has; }
    const T& value() const { return m_has ? m_value : Empty(); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }

    // Present from now on; keeps the current value when it already was present.
    T& mut() {
        if (!m_has) {
            ClearValue(m_value);
            m_has = true;
        }
        return m_value;
    }
    // Present and emptied (a record at its defaults).
    T& emplace() {
        ClearValue(m_value);
        m_has = true;
        return m_value;
    }
    template <class U>
    requires std::is_assignable_v<T&, U&&> Opt& operator=(U&& v) {
        m_value = std::forward<U>(v);
        m_has = true;
        return *this;
    }
    void assign(const void* data, std::size_t size) requires(!std::is_base_of_v<RecordBase, T>) {
        const auto* b = static_cast<const typename T::value_type*>(data);
        m_value.assign(b, b + size);
        m_has = true;
    }
    void reset() { m_has = false; }

    // For the decoder: present, without emptying; `wasPresent` tells whether to merge.
    T& ForRead(bool& wasPresent) {
        wasPresent = m_has;
        m_has = true;
        return m_value;
    }

    friend bool operator==(const Opt& a, const Opt& b) {
        return a.m_has == b.m_has && (!a.m_has || a.m_value == b.m_value);
    }
    friend bool operator==(const Opt& a, const T& b) { return a.m_has && a.m_value == b; }

private:
    static const T& Empty() {
        static const T empty{};
        return empty;
    }
    T m_value{};
    bool m_has = false;
};

// Like Opt, but on the heap: for a record that contains itself, directly or through others.
template <class T> class Box {
public:
    Box() = default;
    Box(const Box& o) : m_ptr(o.m_has ? std::make_unique<T>(*o.m_ptr) : nullptr), m_has(o.m_has) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& o) {
        if (this != &o) {
            m_ptr = o.m_has ? std::make_unique<T>(*o.m_ptr) : nullptr;
            m_has = o.m_has;
        }
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    ~Box() = default;

    bool has() const { return m_has; }
    explicit operator bool() const { return m_has; }
    const T& value() const { return m_has ? *m_ptr : Empty(); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    T& mut() {
        if (!m_has) {
            return emplace();
        }
        return *m_ptr;
    }
    T& emplace() {
        if (m_ptr) {
            ClearValue(*m_ptr);
        } else {
            m_ptr = std::make_unique<T>();
        }
        m_has = true;
        return *m_ptr;
    }
    Box& operator=(const T& v) {
        mut() = v;
        return *this;
    }
    void reset() { m_has = false; }
    T& ForRead(bool& wasPresent) {
        wasPresent = m_has;
        if (!m_ptr) {
            m_ptr = std::make_unique<T>();
        }
        m_has = true;
        return *m_ptr;
    }
    friend bool operator==(const Box& a, const Box& b) {
        return a.m_has == b.m_has && (!a.m_has || *a.m_ptr == *b.m_ptr);
    }

private:
    static const T& Empty() {
        static const T empty{};
        return empty;
    }
    std::unique_ptr<T> m_ptr;
    bool m_has = false;
};

using OptString = Opt<std::string>;
using OptBytes = Opt<std::vector<uint8_t>>;

// Why a decode or an encode failed. `offset` counts bytes from the start of the body.
struct Failure {
    const char* reason = nullptr;
    const char* field = nullptr; // "Record.member" where one is to blame
    std::size_t offset = 0;
};

inline constexpr int kMaxDepth = 64;
// A decode may take this many times its body's size, plus kMemorySlack, for list elements.
inline constexpr std::size_t kMemoryPerBodyByte = 64;
inline constexpr std::size_t kMemorySlack = std::size_t{1} << 20;

// Appends an encoding to a byte vector. Writes go through a raw cursor; the vector grows
// geometrically and is cut to the written size by Finish().
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : m_out(&out), m_start(out.size()) {
        m_base = out.data();
        m_cur = m_base + out.size();
        m_limit = m_cur;
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { Finish(); }

    // Cuts the vector to what was written; after a failure, back to what it held before.
    void Finish() {
        if (m_out) {
            const std::size_t used = m_failure.reason ? m_start : static_cast<std::size_t>(m_cur - m_base);
            m_out->resize(used);
            m_base = m_out->data();
            m_cur = m_base + used;
            m_limit = m_cur;
        }
    }

    void Need(std::size_t n) {
        if (static_cast<std::size_t>(m_limit - m_cur) < n) [[unlikely]] {
            Grow(n);
        }
    }
    void Raw1(uint8_t a) { *m_cur++ = a; }
    void Raw2(uint8_t a, uint8_t b) {
        m_cur[0] = a;
        m_cur[1] = b;
        m_cur += 2;
    }
    void Raw(const uint8_t* tag, std::size_t n) {
        std::memcpy(m_cur, tag, n);
        m_cur += n;
    }
    void Varint(uint64_t v) {
        while (v >= 0x80) {
            *m_cur++ = static_cast<uint8_t>(v | 0x80);
            v >>= 7;
        }
        *m_cur++ = static_cast<uint8_t>(v);
    }
    void Varint32(uint32_t v) {
        while (v >= 0x80) {
            *m_cur++ = static_cast<uint8_t>(v | 0x80);
            v >>= 7;
        }
        *m_cur++ = static_cast<uint8_t>(v);
    }
    void Int32(int32_t v) { Varint(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Int64(int64_t v) { Varint(static_cast<uint64_t>(v)); }
    void Fixed32(uint32_t v) {
        std::memcpy(m_cur, &v, 4);
        m_cur += 4;
    }
    void Fixed64(uint64_t v) {
        std::memcpy(m_cur, &v, 8);
        m_cur += 8;
    }
    void Float(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        Fixed32(v);
    }
    void Double(double d) {
        uint64_t v;
        std::memcpy(&v, &d, 8);
        Fixed64(v);
    }
    // Length and bytes; the caller has made room for the tag only.
    void Bytes(const void* data, std::size_t n) {
        Need(10 + n);
        Varint(n);
        if (n) {
            std::memcpy(m_cur, data, n);
            m_cur += n;
        }
    }

    // A nested record: reserve one length byte, write, then fix the length (moving the
    // body when the length needs more than one byte).
    std::size_t BeginNested() {
        Need(1);
        *m_cur++ = 0;
        return static_cast<std::size_t>(m_cur - m_base);
    }
    void EndNested(std::size_t bodyStart) {
        const std::size_t len = static_cast<std::size_t>(m_cur - m_base) - bodyStart;
        if (len < 0x80) [[likely]] {
            m_base[bodyStart - 1] = static_cast<uint8_t>(len);
            return;
        }
        LongLength(bodyStart, len);
    }

    // Local-cursor interface of the generated encoders: they keep the cursor in a register
    // (a byte store through the member would force reloads) and hand it back at the end.
    uint8_t* Cursor() const { return m_cur; }
    void SetCursor(uint8_t* p) { m_cur = p; }
    std::size_t Offset(const uint8_t* p) const { return static_cast<std::size_t>(p - m_base); }
    uint8_t* Ensure(uint8_t* p, std::size_t n) {
        if (static_cast<std::size_t>(m_limit - p) < n) [[unlikely]] {
            m_cur = p;
            Grow(n);
            return m_cur;
        }
        return p;
    }
    uint8_t* PutBytes(uint8_t* p, const void* data, std::size_t n) {
        p = Ensure(p, 10 + n);
        p = PutVarint(p, n);
        if (n) {
            std::memcpy(p, data, n);
        }
        return p + n;
    }
    uint8_t* EndNested(uint8_t* p, std::size_t bodyStart) {
        const std::size_t len = Offset(p) - bodyStart;
        if (len < 0x80) [[likely]] {
            m_base[bodyStart - 1] = static_cast<uint8_t>(len);
            return p;
        }
        m_cur = p;
        LongLength(bodyStart, len);
        return m_cur;
    }
    bool Fail(uint8_t* p, const char* field, const char* reason) {
        m_cur = p;
        return Fail(field, reason);
    }

    static uint8_t* PutVarint(uint8_t* p, uint64_t v) {
        while (v >= 0x80) {
            *p++ = static_cast<uint8_t>(v | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<uint8_t>(v);
        return p;
    }
    static uint8_t* PutVarint32(uint8_t* p, uint32_t v) {
        while (v >= 0x80) {
            *p++ = static_cast<uint8_t>(v | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<uint8_t>(v);
        return p;
    }
    static uint8_t* PutInt32(uint8_t* p, int32_t v) {
        return v >= 0 ? PutVarint32(p, static_cast<uint32_t>(v))
                      : PutVarint(p, static_cast<uint64_t>(static_cast<int64_t>(v)));
    }
    static uint8_t* PutInt64(uint8_t* p, int64_t v) { return PutVarint(p, static_cast<uint64_t>(v)); }
    static uint8_t* PutFixed32(uint8_t* p, uint32_t v) {
        std::memcpy(p, &v, 4);
        return p + 4;
    }
    static uint8_t* PutFixed64(uint8_t* p, uint64_t v) {
        std::memcpy(p, &v, 8);
        return p + 8;
    }
    static uint8_t* PutFloat(uint8_t* p, float f) {
        std::memcpy(p, &f, 4);
        return p + 4;
    }
    static uint8_t* PutDouble(uint8_t* p, double d) {
        std::memcpy(p, &d, 8);
        return p + 8;
    }

    bool Fail(const char* field, const char* reason) {
        if (!m_failure.reason) {
            m_failure = {reason, field, static_cast<std::size_t>(m_cur - m_base) - m_start};
        }
        return false;
    }
    const Failure& failure() const { return m_failure; }
    std::size_t written() const { return static_cast<std::size_t>(m_cur - m_base) - m_start; }

private:
    void Grow(std::size_t n);
    void LongLength(std::size_t bodyStart, std::size_t len);

    std::vector<uint8_t>* m_out;
    std::size_t m_start;
    uint8_t* m_base;
    uint8_t* m_cur;
    uint8_t* m_limit;
    Failure m_failure;
};

// Reads one record's fields from [p, end). Sub-readers share the failure and the body start.
class Reader {
public:
    struct Context {
        const uint8_t* begin;
        Failure failure;
        // Memory that list elements and heap-held records may still take. A list element costs
        // at least two body bytes but may be a large struct, so a hostile body of empty elements
        // could otherwise cost far more than its own size.
        std::size_t budget = SIZE_MAX;
    };

    Reader(Context& ctx, const uint8_t* p, const uint8_t* end, int depth)
        : m_p(p), m_end(end), m_bodyEnd(end), m_depth(depth), m_ctx(&ctx) {}

    bool AtEnd() const { return m_p >= m_end; }
    const uint8_t* pos() const { return m_p; }

    bool Tag(uint32_t& tag) {
        if (m_p < m_end && *m_p < 0x80) [[likely]] {
            tag = *m_p++;
            return tag >= 8 || Fail("field number 0");
        }
        if (m_end - m_p >= 2 && m_p[1] < 0x80 && m_p[1] != 0) { // field numbers 16 to 2047
            tag = static_cast<uint32_t>(m_p[0] & 0x7F) | (static_cast<uint32_t>(m_p[1]) << 7);
            m_p += 2;
            return true;
        }
        return TagSlow(tag);
    }
    bool Varint(uint64_t& v) {
        if (m_p < m_end && *m_p < 0x80) [[likely]] {
            v = *m_p++;
            return true;
        }
        if (m_bodyEnd - m_p >= 10) [[likely]] {
            // Ten bytes remain in the body: no bounds check per byte; the end of this record is
            // checked once the varint has ended.
            const uint8_t* p = m_p;
            uint64_t r = p[0] & 0x7Fu;
            for (int i = 1; i < 10; ++i) {
                const uint64_t b = p[i];
                r |= (b & 0x7Fu) << (7 * i);
                if (b < 0x80) {
                    if (i == 9 && b > 1) {
                        return Fail("varint longer than 64 bits");
                    }
                    if (p + i + 1 > m_end) [[unlikely]] {
                        return Fail("body ends inside a field");
                    }
                    m_p = p + i + 1;
                    v = r;
                    return true;
                }
            }
            return Fail("varint longer than ten bytes");
        }
        return VarintSlow(v);
    }
    bool Int32(int32_t& v) {
        uint64_t x;
        if (!Varint(x)) {
            return false;
        }
        v = static_cast<int32_t>(static_cast<uint32_t>(x));
        return true;
    }
    bool Int64(int64_t& v) {
        uint64_t x;
        if (!Varint(x)) {
            return false;
        }
        v = static_cast<int64_t>(x);
        return true;
    }
    bool Bool(bool& v) {
        uint64_t x;
        if (!Varint(x)) {
            return false;
        }
        v = x != 0;
        return true;
    }
    bool Fixed32(uint32_t& v) {
        if (m_end - m_p < 4) [[unlikely]] {
            return Fail("body ends inside a field");
        }
        std::memcpy(&v, m_p, 4);
        m_p += 4;
        return true;
    }
    bool Fixed64(uint64_t& v) {
        if (m_end - m_p < 8) [[unlikely]] {
            return Fail("body ends inside a field");
        }
        std::memcpy(&v, m_p, 8);
        m_p += 8;
        return true;
    }
    bool Float(float& f) {
        uint32_t v;
        if (!Fixed32(v)) {
            return false;
        }
        std::memcpy(&f, &v, 4);
        return true;
    }
    bool Double(double& d) {
        uint64_t v;
        if (!Fixed64(v)) {
            return false;
        }
        std::memcpy(&d, &v, 8);
        return true;
    }
    // A length-delimited span that must lie inside what remains.
    bool Span(const uint8_t*& data, std::size_t& n) {
        uint64_t len;
        if (!Varint(len)) {
            return false;
        }
        if (len > static_cast<uint64_t>(m_end - m_p)) [[unlikely]] {
            return Fail("length runs past the end of its record");
        }
        data = m_p;
        n = static_cast<std::size_t>(len);
        m_p += n;
        return true;
    }
    template <class S> bool Into(S& s) {
        const uint8_t* data;
        std::size_t n;
        if (!Span(data, n)) {
            return false;
        }
        s.assign(reinterpret_cast<const typename S::value_type*>(data),
                 reinterpret_cast<const typename S::value_type*>(data) + n);
        return true;
    }
    // Opens the nested record that follows; the parent continues after it.
    bool Nested(Reader& sub) {
        const uint8_t* data;
        std::size_t n;
        if (!Span(data, n)) {
            return false;
        }
        if (m_depth + 1 > kMaxDepth) [[unlikely]] {
            return Fail("records nested too deeply");
        }
        sub = Reader(*m_ctx, data, data + n, m_depth + 1);
        sub.m_bodyEnd = m_bodyEnd;
        return true;
    }

    // Takes the memory of one more list element or heap-held record from the budget.
    bool Charge(std::size_t bytes) {
        if (bytes > m_ctx->budget) [[unlikely]] {
            return Fail("body would take too much memory");
        }
        m_ctx->budget -= bytes;
        return true;
    }

    // An undeclared field (its key starts at `fieldStart`): skipped and kept, raw, in `store`.
    // A declared field number with the wrong wire type is a failure instead (see generated code).
    bool Unknown(uint32_t tag, const uint8_t* fieldStart, RecordBase& rec);
    bool WrongWireType(const char* field) { return FailField(field, "wire type does not match the member"); }
    bool BadEnum(const char* field) { return FailField(field, "value is not a member of its enumeration"); }

    bool Fail(const char* reason) { return FailField(nullptr, reason); }
    bool FailField(const char* field, const char* reason) {
        if (!m_ctx->failure.reason) {
            m_ctx->failure = {reason, field, static_cast<std::size_t>(m_p - m_ctx->begin)};
        }
        return false;
    }

private:
    bool TagSlow(uint32_t& tag);
    bool VarintSlow(uint64_t& v);
    bool SkipField(uint32_t tag, int depth);

    const uint8_t* m_p;
    const uint8_t* m_end;     // end of this record
    const uint8_t* m_bodyEnd; // end of the whole body: readable, though maybe not this record's
    int m_depth;
    Context* m_ctx;
};

} // namespace vor::wire

namespace vor {

// Outcome of Serialize or Deserialize: true on success, else why not.
struct WireResult {
    wire::Failure failure;
    const char* record = "";

    bool ok() const { return failure.reason == nullptr; }
    explicit operator bool() const { return ok(); }
    // "MShipLoc: length runs past the end of its record (MShipLoc.loc) at byte 12"
    std::string Message() const;
};

// Appends the encoding of `rec` to `out`. On failure `out` keeps what it held before.
template <wire::GeneratedRecord T> WireResult Serialize(std::vector<uint8_t>& out, const T& rec) {
    wire::Writer w(out);
    T::VorWrite(w, rec);
    WireResult result{w.failure(), T::kRecordName};
    w.Finish();
    return result;
}

// Writes into a writer that the caller owns (several records into one buffer).
template <wire::GeneratedRecord T> bool Serialize(wire::Writer& w, const T& rec) {
    return T::VorWrite(w, rec);
}

// Decodes all of `body` as one record into `into`, reusing its storage. An empty body gives
// every member its initial value. On failure `into` is reset to its initial values.
template <wire::GeneratedRecord T> WireResult Deserialize(std::span<const uint8_t> body, T& into) {
    wire::Reader::Context ctx{body.data(), {}, body.size() * wire::kMemoryPerBodyByte + wire::kMemorySlack};
    wire::Reader r(ctx, body.data(), body.data() + body.size(), 0);
    if (!T::VorRead(r, into, false)) {
        T::VorReset(into);
        if (!ctx.failure.reason) {
            ctx.failure.reason = "malformed body";
        }
    }
    return WireResult{ctx.failure, T::kRecordName};
}

// Decodes all of `body` as a new record; nothing on failure (why, in `result`, when given).
template <wire::GeneratedRecord T>
std::optional<T> Deserialize(std::span<const uint8_t> body, WireResult* result = nullptr) {
    std::optional<T> rec(std::in_place);
    WireResult r = Deserialize(body, *rec);
    if (result) {
        *result = r;
    }
    if (!r) {
        rec.reset();
    }
    return rec;
}

// Resets a record to its initial values (keeping capacities).
template <wire::GeneratedRecord T> void Clear(T& rec) {
    T::VorReset(rec);
}

} // namespace vor
