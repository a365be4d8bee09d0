#pragma once
// UI3DModel: a widget that draws nothing itself (one invisible vertex, so the toolkit gives it
// a draw call) and hands its draw call's render queue to the renderers of the 3D model below
// it, so the model is drawn between the panels around it. UI3DModelSortOrder also puts those
// renderers into its panel's sorting order.

#include "platform/engine/core/Object.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {
class UIDrawCall;
class UIPanel;
} // namespace vor::ui

namespace vor {

class UI3DModel : public ui::UIWidget {
public:
    int mCurrentRenderQueue = 3000;

    // The first renderer below the widget, looked up once.
    engine::Renderer* modelRenderer();
    // The model's own material, so the toolkit gives the widget a draw call of its own.
    engine::Material* material();
    engine::Shader* shader();
    // The draw call the widget's panel draws it in; none outside a panel.
    ui::UIDrawCall* drawCall();
    // Gives every shared material below the widget the queue `iRenderQueue` (unless it is the
    // current one and not forced).
    void UpdateRenderQueue(int iRenderQueue, bool iForce);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnFill(ui::UIGeometry& geometry) override;
    // The frame's refresh: the draw call's queue, and again with force when the children changed.
    void Refresh();

private:
    engine::Ref<engine::Renderer> mModelRenderer;
    engine::Ref<ui::UIPanel> m_panel;
    int m_childCount = -1;
};

class UI3DModelSortOrder : public UI3DModel {
public:
    int sortOrderOffset = 0;

    UI3DModelSortOrder() { mCurrentRenderQueue = 3000; }

protected:
    void OnEnable() override;
};

} // namespace vor
