/*
 * Keeps a mesh or particle renderer in step with a clipped panel. LateUpdate copies the sorting
 * order and render queue of the panel's draw call each frame, but passes the clip corners only
 * when updateArea is set. OnEnable sets that flag, and other code has to set it again after the
 * panel moves or changes size. OnRenderCallBack is a second way to set the queue, from a given
 * material.
 */
#include "ui/layout/PanelClip.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIDrawCall.h"

namespace vor {

void PanelClip::Awake() {
    VOR_HOOK(&PanelClip::Awake, this);
    render = GetComponent<engine::MeshRenderer>();
    ps = GetComponent<engine::ParticleSystemRenderer>();
    if (!panel) {
        // The search starts at the parent, so a panel on this very object is not taken. A panel
        // assigned beforehand is kept.
        if (engine::Transform* parent = transform()->parent()) {
            panel = parent->GetComponentInParent<ui::UIPanel>();
        }
    }
}

void PanelClip::OnEnable() {
    VOR_HOOK(&PanelClip::OnEnable, this);
    updateArea = true;
}

void PanelClip::LateUpdate() {
    VOR_HOOK(&PanelClip::LateUpdate, this);
    ui::UIPanel* p = panel.get();
    if (p == nullptr) {
        return;
    }
    engine::Renderer* renderers[2] = {render.get(), ps.get()};
    // Without a draw call the order and queue stay as they were, but the area below is still
    // passed.
    if (const ui::UIDrawCall* dc = p->drawCall()) {
        for (engine::Renderer* r : renderers) {
            if (r == nullptr) {
                continue;
            }
            r->sortingOrder = dc->sortingOrder;
            if (engine::Material* mat = r->material()) {
                // A draw call at queue 3000 with depth 1 gives 3001; a negative depth puts the
                // renderer behind the panel's draw call.
                mat->renderQueue = dc->renderQueue + depth;
            }
        }
    }
    if (updateArea) {
        const auto corners = p->worldCorners();
        for (engine::Renderer* r : renderers) {
            if (r != nullptr) {
                // Corners run clockwise from the bottom left, so 0 is the minimum and 2 the
                // maximum.
                PassArea(*r, corners[0], corners[2]);
            }
        }
        // Cleared only once a panel was there to read; with no panel the early return leaves the
        // request pending.
        updateArea = false;
    }
}

void PanelClip::PassArea(engine::Renderer& renderer, const engine::Vector3& min, const engine::Vector3& max) const {
    VOR_HOOK(&PanelClip::PassArea, this, renderer, min, max);
    static const int minX = engine::Shader::PropertyToID("_MinX");
    static const int minY = engine::Shader::PropertyToID("_MinY");
    static const int maxX = engine::Shader::PropertyToID("_MaxX");
    static const int maxY = engine::Shader::PropertyToID("_MaxY");
    if (block) {
        engine::MaterialPropertyBlock props;
        // Reads the current block first, because setting a block replaces the old one and would
        // drop properties set by others.
        renderer.GetPropertyBlock(props);
        props.SetFloat(minX, min.x);
        props.SetFloat(minY, min.y);
        props.SetFloat(maxX, max.x);
        props.SetFloat(maxY, max.y);
        renderer.SetPropertyBlock(props);
    } else if (engine::Material* mat = renderer.material()) {
        mat->SetFloat("_MinX", min.x);
        mat->SetFloat("_MinY", min.y);
        mat->SetFloat("_MaxX", max.x);
        mat->SetFloat("_MaxY", max.y);
    }
}

void PanelClip::OnRenderCallBack(const engine::Material* material) {
    VOR_HOOK(&PanelClip::OnRenderCallBack, this, material);
    if (material == nullptr) {
        return;
    }
    for (engine::Renderer* r :
         {static_cast<engine::Renderer*>(render.get()), static_cast<engine::Renderer*>(ps.get())}) {
        if (r != nullptr) {
            if (engine::Material* own = r->material()) {
                // Takes the queue as it is, without adding depth. While the panel has a draw call,
                // the next LateUpdate overwrites it.
                own->renderQueue = material->renderQueue;
            }
        }
    }
}

} // namespace vor
