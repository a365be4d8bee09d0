#pragma once
// PanelClip: on one mesh or particle renderer inside a clipped panel, hands the panel's world
// corners to the renderer's material ("_MinX", "_MinY", "_MaxX", "_MaxY"), or to its property
// block, and draws it right after the panel's first draw call plus `depth`.

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/ui/UIPanel.h"

namespace vor {

class PanelClip : public engine::MonoBehaviour {
public:
    engine::Ref<ui::UIPanel> panel;
    int depth = 0;
    bool updateArea = false;
    bool block = false;
    engine::Ref<engine::MeshRenderer> render;
    engine::Ref<engine::ParticleSystemRenderer> ps;

    // Both renderers' materials take that material's render queue.
    void OnRenderCallBack(const engine::Material* material);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void PassArea(engine::Renderer& renderer, const engine::Vector3& min, const engine::Vector3& max) const;
};

} // namespace vor
