#pragma once
// UIDrawCall: one batch a panel draws. Headless it keeps what would be drawn: render queue,
// sorting order, base material, texture, shader, clip texture, its dynamic material and its
// vertex lists (from the UIAllocator). Retired draw calls wait, deactivated, for reuse; all of
// them are released when the last panel is disabled. Main thread only.

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Material.h"
#include "platform/ui/ElementList.h"

namespace vor::ui {

class UIPanel;

class UIDrawCall : public engine::MonoBehaviour {
public:
    int renderQueue = 3000;
    int sortingOrder = 0;
    int depthStart = INT_MAX;
    int depthEnd = INT_MIN;
    const engine::Material* baseMaterial = nullptr; // not owned
    const engine::Texture* mainTexture = nullptr;   // not owned
    const engine::Shader* shader = nullptr;
    const engine::Texture* clipTexture = nullptr;

    ElementListPtr<engine::Vector3> verts;
    ElementListPtr<engine::Vector2> uvs;
    ElementListPtr<engine::Color32> cols;

    UIPanel* manager() const;
    engine::Material* dynamicMaterial() const { return m_dynamicMat.get(); }
    // What the renderer was last given to draw with (empty once disabled).
    const std::vector<const engine::Material*>& rendererMaterials() const { return m_rendererMaterials; }

    // A draw call for `panel`: a retired one when there is one, else a new object.
    static UIDrawCall* Create(UIPanel* panel, const engine::Material* mat, const engine::Texture* tex,
                              const engine::Shader* shader);
    // Retires a draw call (deactivated, kept for reuse) while playing; destroys it otherwise.
    static void Destroy(UIDrawCall* dc);
    // The panel's fill: the lists made to hold `vertexCount` vertices.
    void UpdateGeometry(int vertexCount);
    // Returns the dynamic material and makes a new one from the chosen shader, with the draw
    // call's render queue and texture.
    void RebuildMaterial();
    // Gives the dynamic material back to the allocator.
    void CollectMaterial();

    // The live draw calls in use and retired (an engine reset leaves none).
    static std::vector<UIDrawCall*> activeList();
    static std::vector<UIDrawCall*> inactiveList();
    static void ClearAll();        // destroys the active draw calls
    static void ReleaseInactive(); // destroys the retired ones
    // ClearAll, ReleaseInactive, then the allocator's pooled materials.
    static void ReleaseAll();
    // The shared index list: two triangles (v, v+1, v+2, v+2, v+3, v) per quad, covering at
    // least `vertexCount` vertices once it holds `indexCount` indices.
    static const std::vector<int>& GenerateCachedIndexBuffer(int vertexCount, int indexCount);

    // The shader tables by name: InitShader looks up the toolkit's shaders once, UninitShader
    // forgets them; FindShader answers from the table (and fills it on a miss).
    static void InitShader();
    static void UninitShader();
    static const engine::Shader* FindShader(std::string_view name);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<UIPanel> m_panel;
    std::unique_ptr<engine::Material> m_dynamicMat;
    std::vector<const engine::Material*> m_rendererMaterials;
    bool m_rebuildMat = true;
};

} // namespace vor::ui
