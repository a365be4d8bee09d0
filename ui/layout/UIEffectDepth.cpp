/*
 * Pushes one render queue value into the mesh and particle materials below the widget, on start
 * and again on each enable. The panel that supplies the base value is looked up among the parents
 * once and then kept.
 */
#include "ui/layout/UIEffectDepth.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"

namespace vor {

void UIEffectDepth::Start() {
    VOR_HOOK(&UIEffectDepth::Start, this);
    UpdateRenderQueue();
}

void UIEffectDepth::OnEnable() {
    VOR_HOOK(&UIEffectDepth::OnEnable, this);
    UIWidget::OnEnable();
    UpdateRenderQueue();
}

void UIEffectDepth::UpdateRenderQueue() {
    VOR_HOOK(&UIEffectDepth::UpdateRenderQueue, this);
    if (!m_panel) {
        m_panel = GetComponentInParent<ui::UIPanel>();
    }
    const ui::UIPanel* panel = m_panel.get();
    // Without a panel there is no base value, so the materials keep their queue until a later
    // call.
    if (panel == nullptr) {
        return;
    }
    // A panel queue of 3000 and a depth of 5 give 3005.
    const int queue = panel->renderQueue + depth;
    // Shared materials: every user of a material moves with it.
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (engine::Material* m = r->sharedMaterial()) {
            m->renderQueue = queue;
        }
    }
    for (engine::ParticleSystemRenderer* r : GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
        if (engine::Material* m = r->sharedMaterial()) {
            m->renderQueue = queue;
        }
    }
    MarkAsChanged();
}

} // namespace vor
