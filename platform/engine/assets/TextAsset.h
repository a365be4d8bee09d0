#pragma once
// TextAsset: a packaged text or byte file, loaded through Resources by its path or from a
// bundle.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Object.h"

namespace vor::engine {

class TextAsset final : public Object {
public:
    TextAsset(std::string_view name, std::string bytes) : Object(name), m_bytes(std::move(bytes)) {}
    TextAsset(std::string_view name, const std::vector<std::uint8_t>& bytes)
        : Object(name), m_bytes(bytes.begin(), bytes.end()) {}
    const std::string& text() const { return m_bytes; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(m_bytes.data()), m_bytes.size()};
    }

private:
    std::string m_bytes;
};

} // namespace vor::engine
