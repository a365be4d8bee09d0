/*
 * Keeps a 3D model's materials in step with the render queue that the interface toolkit gives the
 * widget's draw call. Enabling and every frame's update both run Refresh, which reads the draw
 * call from the parent panel and passes its queue to UpdateRenderQueue. The last queue handed out
 * is remembered, so a frame without a change writes no material. UI3DModelSortOrder adds one more
 * step when it is enabled: it copies the panel's sorting order, plus an offset, to the active
 * renderers below.
 */
#include "maps/UI3DModel.h"

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIDrawCall.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIPanel.h"

namespace vor {

engine::Renderer* UI3DModel::modelRenderer() {
    VOR_HOOK(&UI3DModel::modelRenderer, this);
    // A search that finds nothing leaves the reference empty, so the next call searches again; a
    // widget whose model arrives later still gets its renderer.
    if (!mModelRenderer) {
        mModelRenderer = GetComponentInChildren<engine::Renderer>(true);
    }
    return mModelRenderer.get();
}

// Null while there is no renderer below the widget; shader() builds on this and passes the null
// on.
engine::Material* UI3DModel::material() {
    VOR_HOOK(&UI3DModel::material, this);
    const engine::Renderer* r = modelRenderer();
    return r != nullptr ? r->sharedMaterial() : nullptr;
}

engine::Shader* UI3DModel::shader() {
    VOR_HOOK(&UI3DModel::shader, this);
    const engine::Material* m = material();
    return m != nullptr ? m->shader() : nullptr;
}

ui::UIDrawCall* UI3DModel::drawCall() {
    VOR_HOOK(&UI3DModel::drawCall, this);
    // The panel is looked up through the parents and then kept. Outside a panel the reference
    // stays empty and each call repeats the search.
    if (!m_panel) {
        m_panel = GetComponentInParent<ui::UIPanel>();
    }
    const ui::UIPanel* panel = m_panel.get();
    return panel != nullptr ? panel->drawCall() : nullptr;
}

// Without force, a queue equal to the remembered one ends the call before the hierarchy is
// searched, which keeps the per-frame call from Refresh cheap.
void UI3DModel::UpdateRenderQueue(int iRenderQueue, bool iForce) {
    VOR_HOOK(&UI3DModel::UpdateRenderQueue, this, iRenderQueue, iForce);
    if (!iForce && iRenderQueue == mCurrentRenderQueue) {
        return;
    }
    // Stored even when there is no renderer below yet: the forced pass in Refresh later gives this
    // number to a model that arrives.
    mCurrentRenderQueue = iRenderQueue;
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) {
        // A renderer without a material is passed over; the others still get the queue.
        if (engine::Material* m = r->sharedMaterial()) {
            m->renderQueue = iRenderQueue;
        }
    }
}

void UI3DModel::Awake() {
    VOR_HOOK(&UI3DModel::Awake, this);
    MarkAsChanged();
}

void UI3DModel::OnFill(ui::UIGeometry& geometry) {
    VOR_HOOK(&UI3DModel::OnFill, this, geometry);
    // One vertex at the origin: a draw call, nothing visible.
    geometry.verts->Add(engine::Vector3::zero());
    // Vertices, texture coordinates and colours each get exactly one entry, so the three buffers
    // grow by the same length.
    geometry.uvs->Add(engine::Vector2::zero());
    geometry.cols->Add(engine::Color32(engine::Color::white()));
}

void UI3DModel::Refresh() {
    VOR_HOOK(&UI3DModel::Refresh, this);
    const int children = transform()->childCount();
    // m_childCount starts at -1 and a child count is never negative, so the first refresh takes
    // this branch even with no children.
    if (children != m_childCount) {
        // A model came or went: bring everything below to the current queue at once.
        m_childCount = children;
        // Force is needed here: the queue itself has not changed, so an unforced call would return
        // early and leave the new model's materials as they were.
        UpdateRenderQueue(mCurrentRenderQueue, true);
    }
    if (const ui::UIDrawCall* dc = drawCall()) {
        // With 3000 remembered and a draw call at 3004, this writes 3004 once; the following
        // frames compare equal and return. Without a draw call the model keeps the queue it has.
        UpdateRenderQueue(dc->renderQueue, false);
    }
}

void UI3DModel::OnEnable() {
    VOR_HOOK(&UI3DModel::OnEnable, this);
    UIWidget::OnEnable();
    // Refreshing here brings the model to its queue on enabling instead of at the next Update.
    Refresh();
}

void UI3DModel::Update() {
    VOR_HOOK(&UI3DModel::Update, this);
    Refresh();
}

// The base class runs first, so the queue is settled before the sorting order is written. Refresh
// never touches the sorting order, so a renderer added later gets it only when the widget is
// enabled again.
void UI3DModelSortOrder::OnEnable() {
    VOR_HOOK(&UI3DModelSortOrder::OnEnable, this);
    UI3DModel::OnEnable();
    // Forced, because the base refresh may already have stored this same queue and an unforced
    // call would then do nothing.
    UpdateRenderQueue(mCurrentRenderQueue, true);
    const ui::UIPanel* panel = GetComponentInParent<ui::UIPanel>();
    if (panel == nullptr) {
        return;
    }
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(false)) {
        if (r->sharedMaterial() != nullptr) {
            // The offset is relative to the panel: panel order 5 with offset 2 gives 7. It is read
            // once here, so a later change of the panel's order is not followed until the next
            // enable.
            r->sortingOrder = panel->sortingOrder + sortOrderOffset;
        }
    }
}

} // namespace vor
