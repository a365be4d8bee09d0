#pragma once
// UI3DModel: a widget that draws nothing itself and hands its draw call's render queue to the
// renderers of the 3D model below it, so the model is drawn between the panels around it.
// UI3DModelSortOrder also puts those renderers into its panel's sorting order.

#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class UI3DModel : public ui::UIWidget {
public:
    int mCurrentRenderQueue = 3000;

    // The first renderer below the widget, looked up once.
    engine::Renderer* modelRenderer();
    // Gives every shared material below the widget the queue `iRenderQueue` (unless it is the
    // current one and not forced).
    void UpdateRenderQueue(int iRenderQueue, bool iForce);

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Renderer> mModelRenderer;
};

class UI3DModelSortOrder : public UI3DModel {
public:
    int sortOrderOffset = 0;

    UI3DModelSortOrder() { mCurrentRenderQueue = 3000; }

protected:
    void OnEnable() override;
};

} // namespace vor
