#include "messages/Record.h"

namespace vor::wire {

// The thread's scratch buffer; a bigger one than this is not kept past its encode.
struct Writer::Scratch {
    static constexpr std::size_t kKeep = std::size_t{4} << 20;
    uint8_t* data = nullptr;
    std::size_t capacity = 0;
    bool busy = false;
    ~Scratch() { delete[] data; }
};

Writer::Scratch& Writer::ThreadScratch() {
    static thread_local Scratch scratch;
    return scratch;
}

namespace {
// Encodes expected to reach this size are written in place.
constexpr std::size_t kInPlaceFrom = std::size_t{128} << 10;
// Encodes expected to reach this size are written in place when the vector lacks room for them.
// A smaller one costs little to copy from the scratch buffer, and its sixteenth over the expected
// size might not cover the room an encoder asks for at once near the end.
constexpr std::size_t kSizedFrom = std::size_t{16} << 10;
// How far ahead of the cursor an encode in place grows the vector at a time: small enough that
// the filling is still in cache when the encode overwrites it.
constexpr std::size_t kRunAhead = std::size_t{16} << 10;
} // namespace

Writer::Writer(std::vector<uint8_t>& out, std::size_t expected) : m_out(&out), m_scratch(nullptr) {
    // A vector without room for the encode would allocate for it when it is appended: it is sized
    // once here instead, and written in place without the copy from the scratch buffer.
    if (expected >= kInPlaceFrom || (expected >= kSizedFrom && out.capacity() - out.size() < expected)) {
        StartInPlace(expected);
        return;
    }
    m_scratch = &ThreadScratch();
    if (m_scratch->busy) {
        m_scratch = nullptr;
        m_base = m_cur = m_limit = nullptr;
        return;
    }
    m_scratch->busy = true;
    m_base = m_cur = m_scratch->data;
    m_limit = m_base + m_scratch->capacity;
}

void Writer::StartInPlace(std::size_t expected) {
    m_inPlace = true;
    m_start = m_out->size();
    // A little over the last size, so that a slightly longer record does not move it all.
    const std::size_t room = m_start + expected + expected / 16;
    if (room > m_out->capacity()) {
        m_out->reserve(std::max(room, 2 * m_start)); // geometric for what it holds, as an append grows
    }
    // Filled at once below the size of a large encode, else a run ahead at a time.
    const std::size_t fill = expected < kInPlaceFrom ? room : std::min(room, m_start + kRunAhead);
    m_out->resize(fill);
    m_base = m_cur = m_out->data() + m_start;
    m_limit = m_out->data() + fill;
}

Writer::~Writer() {
    Finish();
    if (m_inPlace) {
        return;
    }
    if (!m_scratch) {
        delete[] m_base;
        return;
    }
    if (m_scratch->capacity > Scratch::kKeep) {
        delete[] m_scratch->data;
        m_scratch->data = nullptr;
        m_scratch->capacity = 0;
    }
    m_scratch->busy = false;
}

void Writer::Grow(std::size_t n) {
    if (m_inPlace) {
        GrowInPlace(n);
        return;
    }
    const std::size_t used = static_cast<std::size_t>(m_cur - m_base);
    const std::size_t capacity = std::max({used + n, 2 * static_cast<std::size_t>(m_limit - m_base), std::size_t{256}});
    auto* grown = new uint8_t[capacity]; // not filled: every byte up to the cursor gets written
    if (used) {
        std::memcpy(grown, m_base, used);
    }
    delete[] m_base;
    m_base = grown;
    m_cur = m_base + used;
    m_limit = m_base + capacity;
    if (m_scratch) {
        m_scratch->data = m_base;
        m_scratch->capacity = capacity;
    }
}

void Writer::GrowInPlace(std::size_t n) {
    const std::size_t used = static_cast<std::size_t>(m_cur - m_base);
    const std::size_t need = m_start + used + n;
    std::size_t size = need + std::clamp(used, std::size_t{256}, kRunAhead);
    if (size > m_out->capacity()) {
        if (need <= m_out->capacity()) {
            size = m_out->capacity(); // the run ahead stops at what was reserved rather than move it all
        } else {
            m_out->reserve(std::max(size, 2 * m_out->capacity())); // geometric, as push_back grows
        }
    }
    m_out->resize(size);
    m_base = m_out->data() + m_start;
    m_cur = m_base + used;
    m_limit = m_out->data() + size;
}

void Writer::FinishInPlace() {
    m_out->resize(m_start + (m_failure.reason ? 0 : written()));
    m_start = m_out->size();
    m_base = m_cur = m_limit = m_out->data() + m_start;
}

void Writer::LongLength(std::size_t bodyStart, std::size_t len) {
    uint8_t prefix[10];
    std::size_t k = 0;
    for (std::size_t v = len; v >= 0x80; v >>= 7) {
        prefix[k++] = static_cast<uint8_t>(v | 0x80);
    }
    prefix[k] = static_cast<uint8_t>(len >> (7 * k));
    ++k;
    Need(k - 1);
    uint8_t* body = m_base + bodyStart;
    std::memmove(body + (k - 1), body, len);
    std::memcpy(body - 1, prefix, k);
    m_cur += k - 1;
}

void Writer::Relength(std::size_t bodyStart, std::size_t reserved, std::size_t len) {
    const std::size_t need = VarintSize(len);
    if (need > reserved) {
        Need(need - reserved);
    }
    uint8_t* body = m_base + bodyStart;
    uint8_t* to = body - reserved + need;
    std::memmove(to, body, len);
    PutVarint(body - reserved, len);
    m_cur = to + len;
}

uint8_t* Writer::Missed(uint8_t* p, std::size_t bodyStart, std::size_t reserved, uint8_t h,
                        std::atomic<uint8_t>& hint) {
    const std::size_t len = Offset(p) - bodyStart;
    // A sure width becomes unsure; an unsure one gives way to the width this length took.
    hint.store((h & kHintSure) ? static_cast<uint8_t>(reserved) : static_cast<uint8_t>(VarintSize(len)),
               std::memory_order_relaxed);
    m_cur = p;
    Relength(bodyStart, reserved, len);
    return m_cur;
}

const uint8_t* Reader::FailAt(const uint8_t* p, const char* reason, const char* field) {
    if (!m_ctx->failure.reason) {
        m_ctx->failure = {reason, field, static_cast<std::size_t>(p - m_ctx->begin)};
    }
    return nullptr;
}

// A varint of more than two bytes, or one that may run past the record's end.
const uint8_t* Reader::VarintLong(const uint8_t* p, uint64_t& v) {
    if (m_bodyEnd - p >= 10) [[likely]] {
        // Ten bytes remain in the body: no bounds check per byte; the end of this record is
        // checked once the varint has ended.
        uint64_t r = p[0] & 0x7Fu;
        for (int i = 1; i < 10; ++i) {
            const uint64_t b = p[i];
            r |= (b & 0x7Fu) << (7 * i);
            if (b < 0x80) {
                if (i == 9 && b > 1) {
                    return FailAt(p + i + 1, "varint longer than 64 bits");
                }
                if (p + i + 1 > m_end) [[unlikely]] {
                    return FailAt(m_end, "body ends inside a field");
                }
                v = r;
                return p + i + 1;
            }
        }
        return FailAt(p + 10, "varint longer than ten bytes");
    }
    uint64_t result = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (p >= m_end) {
            return FailAt(p, "body ends inside a field");
        }
        const uint8_t b = *p++;
        if (shift == 63 && b > 1) {
            return FailAt(p, "varint longer than 64 bits");
        }
        result |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (b < 0x80) {
            v = result;
            return p;
        }
    }
    return FailAt(p, "varint longer than ten bytes");
}

// Keys of up to five bytes, whose value fits 32 bits; as libprotobuf, longer ones are refused.
const uint8_t* Reader::KeySlow(const uint8_t* key, uint32_t& tag) {
    const uint8_t* p = key;
    uint64_t v = 0;
    for (int i = 0;; ++i) {
        if (p >= m_end) {
            return FailAt(p, "body ends inside a field");
        }
        if (i == 5) {
            return FailAt(key, "overlong key");
        }
        const uint8_t b = *p++;
        v |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
        if (b < 0x80) {
            break;
        }
    }
    if (v > 0xFFFFFFFFu || (v >> 3) == 0) {
        return FailAt(p, v >> 3 == 0 ? "field number 0" : "field number out of range");
    }
    tag = static_cast<uint32_t>(v);
    return p;
}

namespace {
void PutKey(std::vector<uint8_t>& out, uint32_t tag) {
    uint8_t key[5];
    out.insert(out.end(), key, Writer::PutVarint32(key, tag));
}
} // namespace

// Skips the value of a field whose key has been read; groups are walked to their end key.
// With `out`, a group's fields are appended to it with their keys in canonical form.
const uint8_t* Reader::Skip(const uint8_t* p, uint32_t tag, int depth, std::vector<uint8_t>* out) {
    switch (tag & 7) {
    case 0: {
        uint64_t v = 0;
        return Varint(p, v);
    }
    case 1: {
        uint64_t v = 0;
        return Fixed(p, v);
    }
    case 2: {
        const uint8_t* data = nullptr;
        std::size_t n = 0;
        return Span(p, data, n);
    }
    case 3: {
        if (depth + 1 > kMaxDepth) {
            return FailAt(p, "records nested too deeply");
        }
        for (;;) {
            if (p >= m_end) {
                return FailAt(p, "group without its end");
            }
            uint32_t inner = 0;
            if (!(p = Key(p, inner))) {
                return nullptr;
            }
            if (out) {
                PutKey(*out, inner);
            }
            if ((inner & 7) == 4) {
                return (inner >> 3) == (tag >> 3) ? p : FailAt(p, "group ends under another field number");
            }
            const uint8_t* value = p;
            if (!(p = Skip(p, inner, depth + 1, out))) {
                return nullptr;
            }
            if (out && (inner & 7) != 3) {
                out->insert(out->end(), value, p);
            }
        }
    }
    case 4:
        return FailAt(p, "group end without its start");
    case 5: {
        uint32_t v = 0;
        return Fixed(p, v);
    }
    default:
        return FailAt(p, "unknown wire type");
    }
}

const uint8_t* Reader::Unknown(const uint8_t* p, uint32_t tag, RecordBase& rec) {
    const uint8_t* value = p;
    if (!(p = Skip(p, tag, m_depth))) {
        return nullptr;
    }
    // Canonical keys are never longer than the ones read: this is all the store takes.
    const std::size_t n = 5 + static_cast<std::size_t>(p - value);
    if (!rec.GetExtensionObject() && !Charge(p, sizeof(ExtensionStore) + kBlockOverhead)) {
        return nullptr;
    }
    auto& bytes = rec.GetExtensionObject(true)->bytes;
    if (bytes.capacity() - bytes.size() < n) {
        const std::size_t capacity = bytes.size() + std::max(bytes.size(), n);
        if (!Charge(p, capacity + kBlockOverhead)) {
            return nullptr;
        }
        bytes.reserve(capacity);
    }
    PutKey(bytes, tag);
    if ((tag & 7) == 3) {
        Skip(value, tag, m_depth, &bytes); // walked once already: cannot fail
    } else {
        bytes.insert(bytes.end(), value, p);
    }
    return p;
}

} // namespace vor::wire

namespace vor {

std::string WireResult::Message() const {
    if (ok()) {
        return {};
    }
    std::string text = std::string(record) + ": " + failure.reason;
    if (failure.field) {
        text += " (";
        text += failure.field;
        text += ")";
    }
    text += " at byte " + std::to_string(failure.offset);
    return text;
}

} // namespace vor
