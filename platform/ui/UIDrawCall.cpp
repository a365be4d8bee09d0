/*
 * Keeps draw calls in two static lists, active and inactive. Create takes a retired call or builds
 * a new object, and UpdateGeometry then sizes its vertex lists and makes its material when needed.
 * Destroy retires the call while playing and destroys it otherwise. Vertex lists and materials
 * come from the current UIAllocator and go back to it, and ReleaseAll empties both lists before
 * the allocator's material pool.
 */
#include "platform/ui/UIDrawCall.h"

#include <algorithm>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/UIAllocator.h"
#include "platform/ui/UIPanel.h"

namespace vor::ui {
namespace {

// By reference: an engine reset destroys draw calls without telling them.
std::vector<engine::Ref<UIDrawCall>> g_active;
std::vector<engine::Ref<UIDrawCall>> g_inactive;
std::vector<int> g_indices;
std::map<std::string, const engine::Shader*, std::less<>> g_shaders;

constexpr const char* kToolkitShaders[] = {"Unlit/Transparent Colored", "Unlit/Transparent Colored 1",
                                           "Unlit/Transparent Colored 2", "Unlit/Transparent Colored 3"};

void Erase(std::vector<engine::Ref<UIDrawCall>>& list, const UIDrawCall* dc) {
    // References whose object is gone are dropped as well, so a null dc means a plain purge.
    std::erase_if(list, [dc](const engine::Ref<UIDrawCall>& r) { return !r || r.get() == dc; });
}

std::vector<UIDrawCall*> Live(std::vector<engine::Ref<UIDrawCall>>& list) {
    Erase(list, nullptr);
    std::vector<UIDrawCall*> out;
    out.reserve(list.size());
    for (const auto& r : list) {
        out.push_back(r.get());
    }
    return out;
}

} // namespace

UIDrawCall* UIDrawCall::Create(UIPanel* panel, const engine::Material* mat, const engine::Texture* tex,
                               const engine::Shader* sh) {
    UIDrawCall* dc = nullptr;
    // Purged first, so that back() gives a live draw call.
    Erase(g_inactive, nullptr);
    if (!g_inactive.empty()) {
        dc = g_inactive.back().get();
        g_inactive.pop_back();
        dc->gameObject()->SetActive(true);
    } else {
        engine::GameObject* go = engine::GameObject::Create("_UIDrawCall");
        dc = go->AddComponent<UIDrawCall>();
    }
    g_active.emplace_back(dc);
    // renderQueue and sortingOrder are not set here: a reused call still has its earlier values.
    dc->m_panel = engine::Ref<UIPanel>(panel);
    dc->baseMaterial = mat;
    dc->mainTexture = tex;
    dc->shader = sh;
    // A reused call must not draw with a material made for its former settings.
    dc->m_rebuildMat = true;
    return dc;
}

void UIDrawCall::Destroy(UIDrawCall* dc) {
    if (dc == nullptr) {
        return;
    }
    Erase(g_active, dc);
    if (engine::Application::isPlaying()) {
        dc->gameObject()->SetActive(false);
        UIAllocator& a = UIAllocator::Current();
        a.Push(dc->verts);
        // Pulling for 0 vertices right after the push keeps the list non-null while the call
        // waits.
        a.Pull(0, dc->verts);
        a.Push(dc->uvs);
        a.Pull(0, dc->uvs);
        a.Push(dc->cols);
        a.Pull(0, dc->cols);
        g_inactive.emplace_back(dc);
    } else {
        engine::Object::DestroyImmediate(dc->gameObject());
    }
}

void UIDrawCall::UpdateGeometry(int vertexCount) {
    UIAllocator& a = UIAllocator::Current();
    a.Pull(vertexCount, verts);
    a.Pull(vertexCount, uvs);
    a.Pull(vertexCount, cols);
    // A later change to shader or baseMaterial alone does not trigger this; the caller then uses
    // RebuildMaterial.
    if (m_rebuildMat || !m_dynamicMat) {
        RebuildMaterial();
        m_rebuildMat = false;
    }
    // The pointer is borrowed from m_dynamicMat, so it has to be renewed after a rebuild.
    m_rendererMaterials.assign(1, m_dynamicMat.get());
}

void UIDrawCall::RebuildMaterial() {
    CollectMaterial();
    // The draw call's own shader comes first, then the base material's, then the first toolkit
    // shader.
    const engine::Shader* chosen = shader;
    if (chosen == nullptr && baseMaterial != nullptr) {
        chosen = baseMaterial->shader();
    }
    if (chosen == nullptr) {
        chosen = FindShader(kToolkitShaders[0]);
    }
    m_dynamicMat = UIAllocator::Current().RequireMaterial(chosen);
    if (m_dynamicMat) {
        if (baseMaterial != nullptr) {
            m_dynamicMat->CopyPropertiesFromMaterial(*baseMaterial);
        }
        // Set after the copy, so the draw call's own queue and texture win over the base
        // material's.
        m_dynamicMat->renderQueue = renderQueue;
        m_dynamicMat->SetMainTexture(mainTexture);
    }
}

void UIDrawCall::CollectMaterial() {
    if (m_dynamicMat) {
        UIAllocator::Current().CollectMaterial(m_dynamicMat);
        m_dynamicMat.reset();
    }
}

UIPanel* UIDrawCall::manager() const {
    return m_panel.get();
}

std::vector<UIDrawCall*> UIDrawCall::activeList() {
    return Live(g_active);
}
std::vector<UIDrawCall*> UIDrawCall::inactiveList() {
    return Live(g_inactive);
}

void UIDrawCall::ClearAll() {
    const std::vector<UIDrawCall*> all = Live(g_active);
    // OnDestroy erases from the global lists, so the loop runs over a copy.
    g_active.clear();
    for (UIDrawCall* dc : all) {
        engine::Object::DestroyImmediate(dc->gameObject());
    }
}

void UIDrawCall::ReleaseInactive() {
    const std::vector<UIDrawCall*> all = Live(g_inactive);
    g_inactive.clear();
    for (UIDrawCall* dc : all) {
        engine::Object::DestroyImmediate(dc->gameObject());
    }
}

void UIDrawCall::ReleaseAll() {
    ClearAll();
    ReleaseInactive();
    // Comes last, because the destroyed draw calls give their materials back to the allocator.
    UIAllocator::Current().DestroyAllPoolMaterial();
}

const std::vector<int>& UIDrawCall::GenerateCachedIndexBuffer(int vertexCount, int indexCount) {
    // Six indices serve four vertices, and both counts must describe the same quads. With 12
    // indices cached, a call for 16 vertices and 24 indices starts at v = 12 / 6 * 4 = 8 and adds
    // two quads. The list does not shrink, so it may be longer than asked.
    if (static_cast<int>(g_indices.size()) < indexCount) {
        g_indices.reserve(static_cast<std::size_t>(indexCount));
        for (int v = static_cast<int>(g_indices.size()) / 6 * 4; v < vertexCount; v += 4) {
            g_indices.insert(g_indices.end(), {v, v + 1, v + 2, v + 2, v + 3, v});
        }
    }
    return g_indices;
}

void UIDrawCall::InitShader() {
    for (const char* name : kToolkitShaders) {
        g_shaders[name] = engine::Shader::Find(name);
    }
}

void UIDrawCall::UninitShader() {
    g_shaders.clear();
}

const engine::Shader* UIDrawCall::FindShader(std::string_view name) {
    // A null entry counts as a miss, so a shader not found earlier is looked up again.
    if (const auto it = g_shaders.find(name); it != g_shaders.end() && it->second != nullptr) {
        return it->second;
    }
    const engine::Shader* found = engine::Shader::Find(name);
    g_shaders[std::string(name)] = found;
    return found;
}

void UIDrawCall::OnEnable() {
    m_rebuildMat = true;
    UIAllocator& a = UIAllocator::Current();
    a.Pull(0, verts);
    a.Pull(0, uvs);
    a.Pull(0, cols);
}

void UIDrawCall::OnDisable() {
    // Start above end marks an empty depth range.
    depthStart = INT_MAX;
    depthEnd = INT_MIN;
    m_panel = {};
    baseMaterial = nullptr;
    mainTexture = nullptr;
    shader = nullptr;
    clipTexture = nullptr;
    // The borrowed pointers go before the material they point to is given back.
    m_rendererMaterials.clear();
    CollectMaterial();
    UIAllocator& a = UIAllocator::Current();
    a.Push(verts);
    a.Push(uvs);
    a.Push(cols);
}

void UIDrawCall::OnDestroy() {
    // The call may be in either list, or in neither after ClearAll or ReleaseInactive; Erase
    // accepts both cases.
    Erase(g_active, this);
    Erase(g_inactive, this);
    CollectMaterial();
}

} // namespace vor::ui
