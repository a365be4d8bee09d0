#include "maps/UI3DModel.h"

#include "platform/engine/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIPanel.h"

namespace vor {

engine::Renderer* UI3DModel::modelRenderer() {
    VOR_HOOK(&UI3DModel::modelRenderer, this);
    if (!mModelRenderer) {
        mModelRenderer = GetComponentInChildren<engine::Renderer>(true);
    }
    return mModelRenderer.get();
}

void UI3DModel::UpdateRenderQueue(int iRenderQueue, bool iForce) {
    VOR_HOOK(&UI3DModel::UpdateRenderQueue, this, iRenderQueue, iForce);
    if (!iForce && iRenderQueue == mCurrentRenderQueue) {
        return;
    }
    mCurrentRenderQueue = iRenderQueue;
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) {
        if (engine::Material* m = r->sharedMaterial()) {
            m->renderQueue = iRenderQueue;
        }
    }
}

void UI3DModel::OnEnable() {
    VOR_HOOK(&UI3DModel::OnEnable, this);
    UIWidget::OnEnable();
    UpdateRenderQueue(mCurrentRenderQueue, true);
}

void UI3DModelSortOrder::OnEnable() {
    VOR_HOOK(&UI3DModelSortOrder::OnEnable, this);
    UI3DModel::OnEnable();
    const ui::UIPanel* panel = GetComponentInParent<ui::UIPanel>();
    if (panel == nullptr) {
        return;
    }
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(false)) {
        if (r->sharedMaterial() != nullptr) {
            r->sortingOrder = panel->sortingOrder + sortOrderOffset;
        }
    }
}

} // namespace vor
