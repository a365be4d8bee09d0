#pragma once
// UIEffectDepth: a widget that draws the meshes and particles below it at its own depth in
// its panel, by giving their shared materials the panel's render queue plus that depth.

#include "platform/engine/core/Object.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class UIEffectDepth : public ui::UIWidget {
public:
    void UpdateRenderQueue();

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Ref<ui::UIPanel> m_panel;
};

} // namespace vor
