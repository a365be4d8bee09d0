#include "platform/engine/Renderer.h"

#include <mutex>

namespace vor::engine {

int Shader::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, int, std::less<>> ids;
    std::lock_guard lock(mutex);
    auto it = ids.find(name);
    if (it != ids.end()) {
        return it->second;
    }
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

Color MaterialPropertyBlock::GetColor(int nameId) const {
    auto it = m_colors.find(nameId);
    return it == m_colors.end() ? Color() : it->second;
}

Vector4 MaterialPropertyBlock::GetVector(int nameId) const {
    auto it = m_vectors.find(nameId);
    return it != m_vectors.end() ? it->second : Vector4{};
}

float MaterialPropertyBlock::GetFloat(int nameId) const {
    auto it = m_floats.find(nameId);
    return it == m_floats.end() ? 0.0f : it->second;
}

} // namespace vor::engine
