#include "messages/Record.h"

namespace vor::wire {

void Writer::Grow(std::size_t n) {
    const std::size_t used = static_cast<std::size_t>(m_cur - m_base);
    m_out->resize(std::max(used + n, used + (used >> 1) + 64));
    m_base = m_out->data();
    m_cur = m_base + used;
    m_limit = m_base + m_out->size();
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

bool Reader::VarintSlow(uint64_t& v) {
    uint64_t result = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (m_p >= m_end) {
            return Fail("body ends inside a field");
        }
        const uint8_t b = *m_p++;
        if (shift == 63 && b > 1) {
            return Fail("varint longer than 64 bits");
        }
        result |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (b < 0x80) {
            v = result;
            return true;
        }
    }
    return Fail("varint longer than ten bytes");
}

bool Reader::TagSlow(uint32_t& tag) {
    uint64_t v;
    if (!VarintSlow(v)) {
        return false;
    }
    if (v > 0xFFFFFFFFu || (v >> 3) == 0) {
        return Fail(v >> 3 == 0 ? "field number 0" : "field number out of range");
    }
    tag = static_cast<uint32_t>(v);
    return true;
}

// Skips the value of a field whose key has been read; groups are walked to their end key.
bool Reader::SkipField(uint32_t tag, int depth) {
    switch (tag & 7) {
    case 0: {
        uint64_t v;
        return Varint(v);
    }
    case 1: {
        uint64_t v;
        return Fixed64(v);
    }
    case 2: {
        const uint8_t* data;
        std::size_t n;
        return Span(data, n);
    }
    case 3: {
        if (depth + 1 > kMaxDepth) {
            return Fail("records nested too deeply");
        }
        for (;;) {
            if (m_p >= m_end) {
                return Fail("group without its end");
            }
            uint32_t inner;
            if (!Tag(inner)) {
                return false;
            }
            if ((inner & 7) == 4) {
                return (inner >> 3) == (tag >> 3) || Fail("group ends under another field number");
            }
            if (!SkipField(inner, depth + 1)) {
                return false;
            }
        }
    }
    case 4:
        return Fail("group end without its start");
    case 5: {
        uint32_t v;
        return Fixed32(v);
    }
    default:
        return Fail("unknown wire type");
    }
}

bool Reader::Unknown(uint32_t tag, const uint8_t* fieldStart, RecordBase& rec) {
    if (!SkipField(tag, m_depth)) {
        return false;
    }
    auto& bytes = rec.GetExtensionObject(true)->bytes;
    bytes.insert(bytes.end(), fieldStart, m_p);
    return true;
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
