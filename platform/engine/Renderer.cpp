/*
 * Passes visibility changes and the call before rendering on to listeners on the same object, and
 * hands out materials and property values. Listeners are found by casting each component, so a
 * component takes part by implementing IRenderListener. Calling material() first makes a private
 * copy of the shared material and returns that copy while it remains set.
 */
#include "platform/engine/Renderer.h"

#include "platform/engine/GameObject.h"

namespace vor::engine {

void Renderer::SetVisible(bool value) {
    // Setting the current value again notifies nobody; without an object the flag is stored all
    // the same.
    if (m_visible == value || gameObject() == nullptr) {
        m_visible = value;
        return;
    }
    // Set before the calls, so a listener that sets the same value again returns early instead of
    // recursing.
    m_visible = value;
    for (Component* c : gameObject()->GetComponents<Component>()) {
        if (auto* listener = dynamic_cast<IRenderListener*>(c)) {
            value ? listener->OnBecameVisible() : listener->OnBecameInvisible();
        }
    }
}

void Renderer::WillRender() {
    if (!enabled || !m_visible || gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        return;
    }
    for (Component* c : gameObject()->GetComponents<Component>()) {
        auto* listener = dynamic_cast<IRenderListener*>(c);
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        // A listener that is not a Behaviour has no enabled flag to check, so it is called
        // regardless.
        if (listener != nullptr && (behaviour == nullptr || behaviour->enabled())) {
            listener->OnWillRenderObject();
        }
    }
}

Material* Renderer::material() {
    if (Material* own = m_material.get()) {
        return own;
    }
    Material* shared = m_sharedMaterial.get();
    if (shared == nullptr) {
        return nullptr;
    }
    m_copies.push_back(std::make_unique<Material>(*shared));
    // m_copies owns the copy and m_material only refers to it, so the entry must stay in the list
    // while the copy is in use.
    m_material = m_copies.back().get();
    return m_material.get();
}

std::vector<Material*> Renderer::Resolve(const std::vector<Ref<Material>>& refs) {
    std::vector<Material*> out;
    out.reserve(refs.size());
    for (const auto& r : refs) {
        out.push_back(r.get());
    }
    return out;
}

std::vector<Ref<Material>> Renderer::Refs(const std::vector<Material*>& materials) {
    return {materials.begin(), materials.end()};
}

Color MaterialPropertyBlock::GetColor(int nameId) const {
    // An id that was not set reads as a default colour, not as an error.
    auto it = m_colors.find(nameId);
    return it == m_colors.end() ? Color() : it->second;
}

Vector4 MaterialPropertyBlock::GetVector(int nameId) const {
    auto it = m_vectors.find(nameId);
    return it != m_vectors.end() ? it->second : Vector4{};
}

Texture* MaterialPropertyBlock::GetTexture(int nameId) const {
    auto it = m_textures.find(nameId);
    return it == m_textures.end() ? nullptr : it->second.get();
}

float MaterialPropertyBlock::GetFloat(int nameId) const {
    auto it = m_floats.find(nameId);
    return it == m_floats.end() ? 0.0f : it->second;
}

} // namespace vor::engine
