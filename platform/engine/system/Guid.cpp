#include "platform/engine/system/Guid.h"

#include <mutex>
#include <random>

namespace vor::engine {

namespace {
std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}
std::function<Guid::Bytes()>& Source() {
    static std::function<Guid::Bytes()> source;
    return source;
}

Guid::Bytes RandomBytes() {
    static std::mt19937_64 engine{std::random_device{}()};
    Guid::Bytes b{};
    for (std::size_t i = 0; i < b.size(); i += 8) {
        const uint64_t v = engine();
        for (std::size_t k = 0; k < 8; ++k) {
            b[i + k] = static_cast<uint8_t>(v >> (8 * k));
        }
    }
    // Version 4, variant 1, as the system's own GUIDs are.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    return b;
}
} // namespace

Guid Guid::NewGuid() {
    std::lock_guard lock(SourceLock());
    Guid g;
    g.m_bytes = Source() ? Source()() : RandomBytes();
    return g;
}

std::string Guid::ToStringN() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(32, '0');
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        text[2 * i] = kHex[m_bytes[i] >> 4];
        text[2 * i + 1] = kHex[m_bytes[i] & 0x0F];
    }
    return text;
}

void Guid::SetSource(std::function<Bytes()> source) {
    std::lock_guard lock(SourceLock());
    Source() = std::move(source);
}

} // namespace vor::engine
