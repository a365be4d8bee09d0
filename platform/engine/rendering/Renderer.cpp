/*
 * Tells the listeners on a renderer's object about visibility changes and draws, and makes a
 * private material or mesh on first request. The renderer or filter owns what it makes, and a Ref
 * beside it marks the one in use.
 */
#include "platform/engine/rendering/Renderer.h"

#include "platform/engine/core/GameObject.h"

namespace vor::engine {

void Renderer::SetVisible(bool value) {
    if (m_visible == value || gameObject() == nullptr) {
        m_visible = value;
        return;
    }
    // Stored before the calls, so a listener asking isVisible gets the new value.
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
        // A listener that is not a Behaviour has no such switch to check, so it is called.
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
    // The copy stays in m_copies after SetSharedMaterial resets m_material, so a pointer handed
    // out earlier does not dangle while the renderer lives.
    m_copies.push_back(std::make_unique<Material>(*shared));
    m_material = m_copies.back().get();
    return m_material.get();
}

Mesh* MeshFilter::mesh() {
    if (Mesh* shared = m_shared.get()) {
        return shared;
    }
    // Once made, the own mesh is also the shared one; if that is later set to null, this same mesh
    // is returned again.
    if (!m_own) {
        m_own = std::make_unique<Mesh>(gameObject() != nullptr ? gameObject()->name() + " Instance" : "Mesh");
        m_shared = m_own.get();
    }
    return m_own.get();
}

std::vector<Material*> Renderer::Resolve(const std::vector<Ref<Material>>& refs) {
    std::vector<Material*> out;
    out.reserve(refs.size());
    for (const auto& r : refs) {
        // A destroyed material gives nullptr but keeps its slot, so the positions still match.
        out.push_back(r.get());
    }
    return out;
}

std::vector<Ref<Material>> Renderer::Refs(const std::vector<Material*>& materials) {
    return {materials.begin(), materials.end()};
}

} // namespace vor::engine
