#include "platform/engine/Renderer.h"


namespace vor::engine {

Color MaterialPropertyBlock::GetColor(int nameId) const {
    auto it = m_colors.find(nameId);
    return it == m_colors.end() ? Color() : it->second;
}

float MaterialPropertyBlock::GetFloat(int nameId) const {
    auto it = m_floats.find(nameId);
    return it == m_floats.end() ? 0.0f : it->second;
}

} // namespace vor::engine
