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
//   - lists are std::vector members that always exist (lists of records, strings and byte
//     strings are wire::List, a std::vector that keeps the storage of dropped elements for the
//     next decode);
//   - strings and byte strings are wire::OptString / wire::OptBytes: absent and present-empty
//     are distinct. Optional strings start present with their default text, required strings
//     and every byte string start absent;
//   - nested records are wire::Opt<T> (inline, absent until set; wire::Box<T> on a cycle);
//   - fields with undeclared tags land in the extension store (GetExtensionObject), each with
//     its key in canonical form and its value as read.
//
// Encoding: defaults are not written (by value), required members whenever they hold a value,
// absent strings/bytes/records never, present records and byte strings even when empty, lists
// never packed, fields in ascending tag order and then the extension store. Enumeration values
// are checked both ways. Required members are not enforced on decode. A float or double member
// whose default is 0 and that holds -0.0 equals its default and is not written: it reads back
// as +0.0.
//
//   vor::C2SSingleSyncState state;
//   state.timestamp = 3000;
//   std::vector<uint8_t> body;
//   vor::WireResult r = vor::Serialize(body, state);     // appends; false on a bad enum value
//   auto back = vor::Deserialize<vor::C2SSingleSyncState>(body);     // std::optional
//   vor::Deserialize(body, state);                        // into a reused record, no allocation
//                                                         // once its capacities suffice
// A reused record keeps the storage of list elements a shorter body drops, and its extension
// store, so bodies of changing shape stay allocation-free within the capacity reached.
// Decoding is bounded: a body may make a decode allocate at most kMemoryPerBodyByte times its
// size plus kMemorySlack in all (every block counted, freed ones too), else it is refused.
// Any thread may encode or decode: each thread encodes into a buffer of its own, and the only
// shared state is the encoders' atomic hints of how long nested lengths mostly are.

#include <algorithm>
#include <atomic>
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

// Base of every generated record: owns the extension store. A reset empties the store but
// keeps it and its capacity; an empty store reads as none.
class RecordBase {
public:
    RecordBase() = default;
    RecordBase(const RecordBase& other) : m_extension(Copy(other)) {}
    RecordBase(RecordBase&&) noexcept = default;
    RecordBase& operator=(const RecordBase& other) {
        if (this != &other) {
            if (other.GetExtensionObject()) {
                Store().bytes = other.m_extension->bytes;
            } else {
                ClearExtensions();
            }
        }
        return *this;
    }
    RecordBase& operator=(RecordBase&&) noexcept = default;
    ~RecordBase() = default;

    // The store of undeclared fields; null while it holds nothing, unless asked to create it.
    ExtensionStore* GetExtensionObject(bool createIfMissing) {
        if (createIfMissing) {
            return &Store();
        }
        return m_extension && !m_extension->bytes.empty() ? m_extension.get() : nullptr;
    }
    const ExtensionStore* GetExtensionObject() const {
        return m_extension && !m_extension->bytes.empty() ? m_extension.get() : nullptr;
    }
    void DropExtensionObject() { m_extension.reset(); }
    // Empties the store, keeping its storage.
    void ClearExtensions() {
        if (m_extension) {
            m_extension->bytes.clear();
        }
    }

    friend bool operator==(const RecordBase& a, const RecordBase& b) {
        const std::size_t na = a.m_extension ? a.m_extension->bytes.size() : 0;
        const std::size_t nb = b.m_extension ? b.m_extension->bytes.size() : 0;
        return na == nb && (na == 0 || a.m_extension->bytes == b.m_extension->bytes);
    }

private:
    static std::unique_ptr<ExtensionStore> Copy(const RecordBase& other) {
        const ExtensionStore* s = other.GetExtensionObject();
        return s ? std::make_unique<ExtensionStore>(*s) : nullptr;
    }
    ExtensionStore& Store() {
        if (!m_extension) {
            m_extension = std::make_unique<ExtensionStore>();
        }
        return *m_extension;
    }

    std::unique_ptr<ExtensionStore> m_extension;
};

// A list of records, strings or byte strings: a std::vector that keeps the elements a decode or
// a reset drops, with their own storage, and hands them back to the next decode. Copies,
// comparisons and everything of std::vector see the live elements only.
template <class T> class List : public std::vector<T> {
    using Base = std::vector<T>;

public:
    using Base::Base;
    List() = default;
    List(const List& o) : Base(o) {}
    List(List&&) noexcept = default;
    List(const Base& v) : Base(v) {}
    List(Base&& v) noexcept : Base(std::move(v)) {}
    List& operator=(const List& o) {
        Base::operator=(o);
        return *this;
    }
    List& operator=(List&&) noexcept = default;
    List& operator=(const Base& v) {
        Base::operator=(v);
        return *this;
    }
    List& operator=(Base&& v) noexcept {
        Base::operator=(std::move(v));
        return *this;
    }
    List& operator=(std::initializer_list<T> l) {
        Base::operator=(l);
        return *this;
    }
    ~List() = default;

    // For the decoder: one more element at the end, a kept one where there is one (its values
    // are stale and get overwritten); `fresh` tells whether it is a new one, at its initial
    // values.
    T& Reuse(bool& fresh) {
        fresh = m_spare.empty();
        if (fresh) {
            return this->emplace_back();
        }
        T& e = this->emplace_back(std::move(m_spare.back()));
        m_spare.pop_back();
        return e;
    }
    // Drops the elements from `keep` on, keeping them for Reuse. The keep grows to the list's
    // capacity at once, so that it allocates once in the list's life, not on every new shape.
    [[gnu::always_inline]] void Shrink(std::size_t keep) {
        if (this->size() > keep) [[unlikely]] {
            Drop(keep);
        }
    }

private:
    [[gnu::noinline]] void Drop(std::size_t keep) {
        if (m_spare.size() + this->size() - keep > m_spare.capacity()) {
            m_spare.reserve(std::max(m_spare.size() + this->size() - keep, this->capacity()));
        }
        while (this->size() > keep) {
            m_spare.push_back(std::move(this->back()));
            this->pop_back();
        }
    }

    std::vector<T> m_spare;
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
    bool HasStorage() const { return m_ptr != nullptr; }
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
// What a decode may allocate in all: this many times its body's size, plus kMemorySlack.
inline constexpr std::size_t kMemoryPerBodyByte = 64;
inline constexpr std::size_t kMemorySlack = std::size_t{1} << 20;

// Appends an encoding to a byte vector. Writes go through a raw cursor into a scratch buffer
// (the thread's own, kept between encodes; a buffer of its own while another writer holds it),
// which grows without being filled; Finish() appends what was written to the vector at once.
// An encode expected to be large is written in place instead, behind what the vector holds:
// copying it would cost as much memory traffic again. So is one of some size into a vector
// without room for it, which would allocate for the copy anyway: the vector is reserved once for
// the expected size, as a sizing pass would do. A large encode fills the vector a short run
// ahead of the cursor, so that the filling is still in cache when the encode overwrites it.
class Writer {
public:
    // `expected`: the size the encode is likely to reach (0: unknown).
    explicit Writer(std::vector<uint8_t>& out, std::size_t expected = 0);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer();

    // Appends what was written to the vector, unless the encode failed (it then keeps what it
    // held before).
    void Finish() {
        if (m_inPlace) {
            FinishInPlace();
            return;
        }
        if (!m_failure.reason && m_cur != m_base) {
            m_out->insert(m_out->end(), m_base, m_cur);
        }
        m_cur = m_base;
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
        uint32_t v = 0;
        std::memcpy(&v, &f, 4);
        Fixed32(v);
    }
    void Double(double d) {
        uint64_t v = 0;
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
        CopyShort(p, static_cast<const uint8_t*>(data), n);
        return p + n;
    }
    // memcpy, with the short runs that most strings and byte fields are copied inline, as two
    // overlapping blocks, instead of through a library call.
    [[gnu::always_inline]] static void CopyShort(uint8_t* to, const uint8_t* from, std::size_t n) {
        if (n > 64) [[unlikely]] {
            std::memcpy(to, from, n);
        } else if (n > 32) {
            Overlapping<32>(to, from, n);
        } else if (n > 16) {
            Overlapping<16>(to, from, n);
        } else if (n > 8) {
            Overlapping<8>(to, from, n);
        } else if (n >= 4) {
            Overlapping<4>(to, from, n);
        } else if (n != 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
    // n in [B, 2B]: the first and the last B bytes.
    template <std::size_t B>
    [[gnu::always_inline]] static void Overlapping(uint8_t* to, const uint8_t* from, std::size_t n) {
        uint8_t head[B], tail[B];
        std::memcpy(head, from, B);
        std::memcpy(tail, from + n - B, B);
        std::memcpy(to, head, B);
        std::memcpy(to + n - B, tail, B);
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
    // The same, for a length that was given `reserved` bytes before the body. The generated
    // encoders reserve the width a member's length mostly took (`hint`, last read as `h`): the
    // hint keeps the width in its low bits and turns to another width only after two misses in
    // a row, so that a member whose lengths straddle a width moves the fewer bodies.
    static constexpr uint8_t kHintWidth = 0x0F;
    static constexpr uint8_t kHintSure = 0x10;
    [[gnu::always_inline]] uint8_t* EndNested(uint8_t* p, std::size_t bodyStart, std::size_t reserved, uint8_t h,
                                              std::atomic<uint8_t>& hint) {
        const std::size_t len = Offset(p) - bodyStart;
        if (reserved == 1 ? len < 0x80 : VarintSize(len) == reserved) [[likely]] {
            PutVarint(m_base + bodyStart - reserved, len);
            if (!(h & kHintSure)) [[unlikely]] {
                hint.store(static_cast<uint8_t>(reserved | kHintSure), std::memory_order_relaxed);
            }
            return p;
        }
        return Missed(p, bodyStart, reserved, h, hint);
    }
    static constexpr std::size_t VarintSize(uint64_t v) {
        return 1 + static_cast<std::size_t>(std::bit_width(v | 1) - 1) / 7;
    }
    bool Fail(uint8_t* p, const char* field, const char* reason) {
        m_cur = p;
        return Fail(field, reason);
    }

    [[gnu::always_inline]] static uint8_t* PutVarint(uint8_t* p, uint64_t v) {
        while (v >= 0x80) {
            *p++ = static_cast<uint8_t>(v | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<uint8_t>(v);
        return p;
    }
    [[gnu::always_inline]] static uint8_t* PutVarint32(uint8_t* p, uint32_t v) {
        while (v >= 0x80) {
            *p++ = static_cast<uint8_t>(v | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<uint8_t>(v);
        return p;
    }
    // The varint value of a member, where room for ten bytes has been made. Its bytes are formed
    // in a register and stored at once; the width is chosen by a branch, not computed: a
    // member's widths mostly repeat, so the branch is predicted and the cursor runs ahead
    // without waiting for the value.
    [[gnu::always_inline]] static uint8_t* PutValue32(uint8_t* p, uint32_t v) {
        if (v < (1u << 7)) [[likely]] {
            *p = static_cast<uint8_t>(v);
            return p + 1;
        }
        if (v < (1u << 14)) {
            const uint16_t x = static_cast<uint16_t>((v & 0x7Fu) | ((v << 1) & 0x7F00u) | 0x80u);
            std::memcpy(p, &x, 2);
            return p + 2;
        }
        uint32_t x = (v & 0x3FFFu) | ((v & 0x0FFFC000u) << 2); // 14-bit halves in 16-bit lanes
        x = (x & 0x007F007Fu) | ((x & 0x3F803F80u) << 1);      // 7-bit groups in bytes
        if (v < (1u << 21)) {
            x |= 0x8080u;
            std::memcpy(p, &x, 4);
            return p + 3;
        }
        if (v < (1u << 28)) {
            x |= 0x808080u;
            std::memcpy(p, &x, 4);
            return p + 4;
        }
        x |= 0x80808080u;
        std::memcpy(p, &x, 4);
        p[4] = static_cast<uint8_t>(v >> 28);
        return p + 5;
    }
    [[gnu::always_inline]] static uint8_t* PutValue(uint8_t* p, uint64_t v) {
        if (v < (uint64_t{1} << 28)) {
            return PutValue32(p, static_cast<uint32_t>(v));
        }
        if (v >> 56) [[unlikely]] {
            return PutVarint(p, v);
        }
        uint64_t x = (v & 0x000000000FFFFFFFull) | ((v & 0x00FFFFFFF0000000ull) << 4);
        x = (x & 0x00003FFF00003FFFull) | ((x & 0x0FFFC0000FFFC000ull) << 2);
        x = (x & 0x007F007F007F007Full) | ((x & 0x3F803F803F803F80ull) << 1);
        std::size_t n = 8;
        uint64_t more = 0x0080808080808080ull;
        if (v < (uint64_t{1} << 35)) {
            n = 5;
            more = 0x80808080ull;
        } else if (v < (uint64_t{1} << 42)) {
            n = 6;
            more = 0x8080808080ull;
        } else if (v < (uint64_t{1} << 49)) {
            n = 7;
            more = 0x808080808080ull;
        }
        x |= more;
        std::memcpy(p, &x, 8);
        return p + n;
    }
    [[gnu::always_inline]] static uint8_t* PutInt32(uint8_t* p, int32_t v) {
        return v >= 0 ? PutValue32(p, static_cast<uint32_t>(v))
                      : PutVarint(p, static_cast<uint64_t>(static_cast<int64_t>(v)));
    }
    [[gnu::always_inline]] static uint8_t* PutInt64(uint8_t* p, int64_t v) {
        return PutValue(p, static_cast<uint64_t>(v));
    }
    [[gnu::always_inline]] static uint8_t* PutFixed32(uint8_t* p, uint32_t v) {
        std::memcpy(p, &v, 4);
        return p + 4;
    }
    [[gnu::always_inline]] static uint8_t* PutFixed64(uint8_t* p, uint64_t v) {
        std::memcpy(p, &v, 8);
        return p + 8;
    }
    [[gnu::always_inline]] static uint8_t* PutFloat(uint8_t* p, float f) {
        std::memcpy(p, &f, 4);
        return p + 4;
    }
    [[gnu::always_inline]] static uint8_t* PutDouble(uint8_t* p, double d) {
        std::memcpy(p, &d, 8);
        return p + 8;
    }

    bool Fail(const char* field, const char* reason) {
        if (!m_failure.reason) {
            m_failure = {reason, field, static_cast<std::size_t>(m_cur - m_base)};
        }
        return false;
    }
    const Failure& failure() const { return m_failure; }
    std::size_t written() const { return static_cast<std::size_t>(m_cur - m_base); }

private:
    struct Scratch;
    static Scratch& ThreadScratch();
    void Grow(std::size_t n);
    void StartInPlace(std::size_t expected);
    void GrowInPlace(std::size_t n);
    void FinishInPlace();
    void LongLength(std::size_t bodyStart, std::size_t len);
    void Relength(std::size_t bodyStart, std::size_t reserved, std::size_t len);
    uint8_t* Missed(uint8_t* p, std::size_t bodyStart, std::size_t reserved, uint8_t h, std::atomic<uint8_t>& hint);

    std::vector<uint8_t>* m_out;
    Scratch* m_scratch; // the thread's, or null for a buffer of our own or in place
    bool m_inPlace = false;
    std::size_t m_start = 0; // in place: the vector's size before the encode
    uint8_t* m_base;
    uint8_t* m_cur;
    uint8_t* m_limit;
    Failure m_failure;
};

// Reads one record's fields from [pos(), end()). The generated decoders keep their cursor in a
// local and pass it through these helpers, which return the cursor past what they read, or
// null after recording why not. Sub-readers share the failure, the budget and the body start.
class Reader {
public:
    struct Context {
        const uint8_t* begin;
        Failure failure;
        // Memory the decode may still allocate. Every block it allocates is charged in full
        // (freed ones are not given back), so the sum bounds the peak: a list element costs at
        // least two body bytes but may be a large struct.
        std::size_t budget = SIZE_MAX;
    };

    Reader(Context& ctx, const uint8_t* p, const uint8_t* end, int depth)
        : m_p(p), m_end(end), m_bodyEnd(end), m_depth(depth), m_ctx(&ctx) {}

    const uint8_t* pos() const { return m_p; }
    const uint8_t* end() const { return m_end; }

    // The two bytes at p as they lie, for comparing a two-byte key at once.
    [[gnu::always_inline]] static uint16_t Two(const uint8_t* p) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }

    // A field key; p < end(). Keys take at most five bytes.
    [[gnu::always_inline]] const uint8_t* Key(const uint8_t* p, uint32_t& tag) {
        const uint32_t b0 = p[0];
        if (b0 < 0x80) [[likely]] {
            tag = b0;
            return b0 >= 8 ? p + 1 : FailAt(p, "field number 0");
        }
        if (m_end - p >= 2 && p[1] < 0x80 && p[1] != 0) { // field numbers 16 to 2047
            tag = (b0 & 0x7F) | (static_cast<uint32_t>(p[1]) << 7);
            return p + 2;
        }
        return KeySlow(p, tag);
    }

    [[gnu::always_inline]] const uint8_t* Varint(const uint8_t* p, uint64_t& v) {
        if (p < m_end) [[likely]] {
            const uint64_t b0 = p[0];
            if (b0 < 0x80) [[likely]] {
                v = b0;
                return p + 1;
            }
            if (m_end - p >= 2 && p[1] < 0x80) {
                v = (b0 & 0x7F) | (static_cast<uint64_t>(p[1]) << 7);
                return p + 2;
            }
            if (m_bodyEnd - p >= 8) [[likely]] {
                return VarintWide(p, v);
            }
        }
        return VarintLong(p, v);
    }
    // A varint of three bytes or more with eight bytes of the body at p: the bytes are loaded at
    // once and the width found by a branch per byte, not computed, so that the cursor runs
    // ahead on the predicted width without waiting for the bytes (a member's widths mostly
    // repeat); the groups are then gathered in a register.
    [[gnu::always_inline]] const uint8_t* VarintWide(const uint8_t* p, uint64_t& v) {
        uint64_t x;
        std::memcpy(&x, p, 8);
        std::size_t n;
        uint64_t keep;
        if (!(x & 0x800000u)) {
            n = 3;
            keep = 0x7F7F7Fu;
        } else if (!(x & 0x80000000u)) {
            n = 4;
            keep = 0x7F7F7F7Fu;
        } else if (!(x & 0x8000000000ull)) {
            n = 5;
            keep = 0x7F7F7F7F7Full;
        } else if (!(x & 0x800000000000ull)) {
            n = 6;
            keep = 0x7F7F7F7F7F7Full;
        } else if (!(x & 0x80000000000000ull)) {
            n = 7;
            keep = 0x7F7F7F7F7F7F7Full;
        } else if (!(x & 0x8000000000000000ull)) {
            n = 8;
            keep = 0x7F7F7F7F7F7F7F7Full;
        } else {
            return VarintLong(p, v);
        }
        if (static_cast<std::size_t>(m_end - p) < n) [[unlikely]] {
            return VarintLong(p, v);
        }
        x &= keep;
        x = (x & 0x007F007F007F007Full) | ((x & 0x7F007F007F007F00ull) >> 1);
        x = (x & 0x00003FFF00003FFFull) | ((x & 0x3FFF00003FFF0000ull) >> 2);
        x = (x & 0x000000000FFFFFFFull) | ((x & 0x0FFFFFFF00000000ull) >> 4);
        v = x;
        return p + n;
    }
    [[gnu::always_inline]] const uint8_t* I32(const uint8_t* p, int32_t& v) {
        uint64_t x = 0;
        p = Varint(p, x);
        v = static_cast<int32_t>(static_cast<uint32_t>(x));
        return p;
    }
    [[gnu::always_inline]] const uint8_t* I64(const uint8_t* p, int64_t& v) {
        uint64_t x = 0;
        p = Varint(p, x);
        v = static_cast<int64_t>(x);
        return p;
    }
    [[gnu::always_inline]] const uint8_t* U32(const uint8_t* p, uint32_t& v) {
        uint64_t x = 0;
        p = Varint(p, x);
        v = static_cast<uint32_t>(x);
        return p;
    }
    [[gnu::always_inline]] const uint8_t* U64(const uint8_t* p, uint64_t& v) { return Varint(p, v); }
    [[gnu::always_inline]] const uint8_t* S32(const uint8_t* p, int32_t& v) {
        uint64_t x = 0;
        p = Varint(p, x);
        const uint32_t u = static_cast<uint32_t>(x);
        v = static_cast<int32_t>((u >> 1) ^ (0u - (u & 1u)));
        return p;
    }
    [[gnu::always_inline]] const uint8_t* S64(const uint8_t* p, int64_t& v) {
        uint64_t u = 0;
        p = Varint(p, u);
        v = static_cast<int64_t>((u >> 1) ^ (0ull - (u & 1ull)));
        return p;
    }
    [[gnu::always_inline]] const uint8_t* Bool(const uint8_t* p, bool& v) {
        uint64_t x = 0;
        p = Varint(p, x);
        v = x != 0;
        return p;
    }
    template <class V> [[gnu::always_inline]] const uint8_t* Fixed(const uint8_t* p, V& v) {
        static_assert(sizeof(V) == 4 || sizeof(V) == 8);
        if (m_end - p < static_cast<std::ptrdiff_t>(sizeof(V))) [[unlikely]] {
            return FailAt(m_end, "body ends inside a field");
        }
        std::memcpy(&v, p, sizeof(V));
        return p + sizeof(V);
    }
    // An enumeration member: its value must be one of the enumeration's.
    template <class E>
    [[gnu::always_inline]] const uint8_t* Enum(const uint8_t* p, E& v, bool (*valid)(E), const char* field) {
        int32_t x = 0;
        if (!(p = I32(p, x))) {
            return nullptr;
        }
        if (!valid(static_cast<E>(x))) [[unlikely]] {
            return FailAt(p, "value is not a member of its enumeration", field);
        }
        v = static_cast<E>(x);
        return p;
    }
    // One more element of a list of numbers.
    template <class V, class Read> const uint8_t* Add(const uint8_t* p, std::vector<V>& list, Read read) {
        V v{};
        if (!(p = read(p, v))) {
            return nullptr;
        }
        if (list.size() == list.capacity() && !Charge(p, Growth(list.capacity(), sizeof(V)))) {
            return nullptr;
        }
        list.push_back(v);
        return p;
    }

    // A length-delimited span that must lie inside this record.
    [[gnu::always_inline]] const uint8_t* Span(const uint8_t* p, const uint8_t*& data, std::size_t& n) {
        uint64_t len = 0;
        if (!(p = Varint(p, len))) {
            return nullptr;
        }
        if (len > static_cast<uint64_t>(m_end - p)) [[unlikely]] {
            return FailAt(p, "length runs past the end of its record");
        }
        data = p;
        n = static_cast<std::size_t>(len);
        return p + n;
    }
    // A string or byte string member.
    template <class S> const uint8_t* Text(const uint8_t* p, Opt<S>& into) {
        bool was;
        return Assign(p, into.ForRead(was));
    }
    // The next element of a list of strings or byte strings with key `tag`; `n` counts the
    // elements read so far.
    template <class S> const uint8_t* Text(const uint8_t* p, List<S>& list, std::size_t& n, uint32_t tag) {
        if (n < list.size()) {
            return Assign(p, list[n++]);
        }
        if (!Room(p, list, tag)) {
            return nullptr;
        }
        ++n;
        bool fresh;
        return Assign(p, list.Reuse(fresh));
    }
    // A nested record member: read into its storage, merging when it was present already.
    template <class T> const uint8_t* Sub(const uint8_t* p, Opt<T>& into) {
        const uint8_t* data = nullptr;
        std::size_t n = 0;
        if (!(p = Span(p, data, n))) {
            return nullptr;
        }
        bool was;
        T& e = into.ForRead(was);
        return Into(data, n, e, was) ? p : nullptr;
    }
    template <class T> const uint8_t* Sub(const uint8_t* p, Box<T>& into) {
        const uint8_t* data = nullptr;
        std::size_t n = 0;
        if (!(p = Span(p, data, n))) {
            return nullptr;
        }
        if (!into.HasStorage() && !Charge(p, sizeof(T) + kBlockOverhead)) {
            return nullptr;
        }
        bool was;
        T& e = into.ForRead(was);
        return Into(data, n, e, was) ? p : nullptr;
    }
    // The next element of a list of records with key `tag`; `n` counts the elements read so far.
    template <class T> const uint8_t* Sub(const uint8_t* p, List<T>& list, std::size_t& n, uint32_t tag) {
        T* e;
        bool fresh = false;
        if (n < list.size()) {
            e = &list[n];
        } else {
            if (!Room(p, list, tag)) {
                return nullptr;
            }
            e = &list.Reuse(fresh);
        }
        ++n;
        const uint8_t* data = nullptr;
        std::size_t len = 0;
        if (!(p = Span(p, data, len))) {
            return nullptr;
        }
        // A new element already holds its initial values: reading it as a merge skips the reset.
        return Into(data, len, *e, fresh) ? p : nullptr;
    }

    // An undeclared field whose key (`tag`) ends at `p`: skipped and kept, with its key in
    // canonical form, in the record's extension store. A declared field number with the wrong
    // wire type is a failure instead (see the generated code).
    const uint8_t* Unknown(const uint8_t* p, uint32_t tag, RecordBase& rec);
    const uint8_t* WrongWireType(const uint8_t* p, const char* field) {
        return FailAt(p, "wire type does not match the member", field);
    }
    // Charges `bytes` of memory the decode is about to allocate.
    bool Charge(const uint8_t* p, std::size_t bytes) {
        if (bytes > m_ctx->budget) [[unlikely]] {
            FailAt(p, "body would take too much memory");
            return false;
        }
        m_ctx->budget -= bytes;
        return true;
    }
    // Room for one more element in `list`, charged. An empty list is sized at once for the run
    // of fields with its key that starts at `p` (the value of the first), as encoders write a
    // list: a new record's list is allocated once, not once per doubling.
    template <class L> bool Room(const uint8_t* p, L& list, uint32_t tag) {
        if (list.size() < list.capacity()) {
            return true;
        }
        const std::size_t want = list.empty() ? Run(p, tag) : 2 * list.capacity();
        if (!Charge(p, want * sizeof(typename L::value_type) + kBlockOverhead)) {
            return false;
        }
        list.reserve(want);
        return true;
    }
    // How many length-delimited fields with key `tag` follow one another from `p`, the value of
    // the first; a look ahead that records no failure (the decode finds those itself).
    std::size_t Run(const uint8_t* p, uint32_t tag) const {
        uint8_t key[5];
        const std::size_t k = static_cast<std::size_t>(Writer::PutVarint32(key, tag) - key);
        std::size_t n = 1;
        for (;;) {
            uint64_t len = 0;
            for (int shift = 0;; shift += 7) {
                if (p >= m_end || shift > 63) {
                    return n;
                }
                const uint8_t b = *p++;
                len |= static_cast<uint64_t>(b & 0x7F) << shift;
                if (b < 0x80) {
                    break;
                }
            }
            if (len >= static_cast<uint64_t>(m_end - p) || static_cast<std::size_t>(m_end - p) - len < k) {
                return n;
            }
            p += len;
            for (std::size_t i = 0; i < k; ++i) {
                if (p[i] != key[i]) {
                    return n;
                }
            }
            p += k;
            ++n;
        }
    }
    // What a heap block costs beyond its bytes (the allocator's header and rounding).
    static constexpr std::size_t kBlockOverhead = 16;
    // The block a full std::vector of `capacity` elements of `size` bytes takes when it grows.
    static std::size_t Growth(std::size_t capacity, std::size_t size) {
        return (capacity ? 2 * capacity : 1) * size + kBlockOverhead;
    }

    [[gnu::cold]] const uint8_t* FailAt(const uint8_t* p, const char* reason, const char* field = nullptr);

private:
    Reader(Context& ctx, const uint8_t* p, const uint8_t* end, const uint8_t* bodyEnd, int depth)
        : m_p(p), m_end(end), m_bodyEnd(bodyEnd), m_depth(depth), m_ctx(&ctx) {}

    template <class S> const uint8_t* Assign(const uint8_t* p, S& s) {
        const uint8_t* data = nullptr;
        std::size_t n = 0;
        if (!(p = Span(p, data, n))) {
            return nullptr;
        }
        if (n > s.capacity()) {
            // std::string at least doubles its capacity and adds the terminator.
            constexpr bool text = std::is_same_v<S, std::string>;
            const std::size_t block = text ? std::max(n, 2 * s.capacity()) + 1 : n;
            if (!Charge(p, block + kBlockOverhead)) {
                return nullptr;
            }
        }
        using C = typename S::value_type;
        s.assign(reinterpret_cast<const C*>(data), reinterpret_cast<const C*>(data) + n);
        return p;
    }
    template <class T> bool Into(const uint8_t* data, std::size_t n, T& e, bool merge) {
        if (m_depth + 1 > kMaxDepth) [[unlikely]] {
            FailAt(data, "records nested too deeply");
            return false;
        }
        Reader sub(*m_ctx, data, data + n, m_bodyEnd, m_depth + 1);
        return T::VorRead(sub, e, merge);
    }

    const uint8_t* KeySlow(const uint8_t* p, uint32_t& tag);
    const uint8_t* VarintLong(const uint8_t* p, uint64_t& v);
    const uint8_t* Skip(const uint8_t* p, uint32_t tag, int depth, std::vector<uint8_t>* out = nullptr);

    const uint8_t* m_p;       // start of this record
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
    // The last size of this record type foretells the next.
    static std::atomic<std::size_t> lastSize{0};
    wire::Writer w(out, lastSize.load(std::memory_order_relaxed));
    T::VorWrite(w, rec);
    WireResult result{w.failure(), T::kRecordName};
    if (result.ok()) {
        lastSize.store(w.written(), std::memory_order_relaxed);
    }
    w.Finish();
    return result;
}

// Writes into a writer that the caller owns (several records into one buffer).
template <wire::GeneratedRecord T> bool Serialize(wire::Writer& w, const T& rec) {
    return T::VorWrite(w, rec);
}

// Decodes all of `body` as one record into `into`, reusing its storage. An empty body gives
// every member its initial value. On failure `into` is reset to its initial values, without its
// storage.
template <wire::GeneratedRecord T> WireResult Deserialize(std::span<const uint8_t> body, T& into) {
    wire::Reader::Context ctx{body.data(), {}, body.size() * wire::kMemoryPerBodyByte + wire::kMemorySlack};
    wire::Reader r(ctx, body.data(), body.data() + body.size(), 0);
    if (!T::VorRead(r, into, false)) {
        // Storage goes too: what a hostile body made the record take is not kept, and a reset
        // would have to allocate to keep the dropped list elements.
        into = T{};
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
