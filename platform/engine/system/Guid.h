#pragma once
// Guid: 128-bit identifiers from the engine's GUID source (random by default, replaceable by
// tests so runs that print one are reproducible).

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vor::engine {

class Guid {
public:
    using Bytes = std::array<uint8_t, 16>;

    static Guid NewGuid();
    // The "N" form: 32 lower-case hexadecimal digits, no hyphens.
    std::string ToStringN() const;
    const Bytes& bytes() const { return m_bytes; }

    // Tests: a scripted source; an empty function goes back to the random one.
    static void SetSource(std::function<Bytes()> source);

private:
    Bytes m_bytes{};
};

} // namespace vor::engine
