#pragma once
// PanelClipForCustom: a widget over an effect (particles, meshes) inside a clipped panel. On
// request it hands the panel's clip rectangle, in world units relative to the interface root,
// to the shared materials below it as "_Area", and draws them at the panel's queue plus its
// own depth. Shared materials: effects that share one get the area of the last clip.

#include <string_view>

#include "platform/engine/core/Object.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class PanelClipForCustom : public ui::UIWidget {
public:
    static constexpr std::string_view clipAreaPropertyId = "_Area";

    engine::Ref<ui::UIPanel> clipPanel;
    float temp = 0.0f;
    engine::Vector4 clipArea{};
    engine::Ref<ui::UIRoot> uiRoot;

    void InitUIRoot();
    void Clip();
    void ClipWithoutRenderQueue();
    // The clip region of `panel` in world units from the root: min x, min y, max x, max y.
    engine::Vector4 ClipAreaOf(const ui::UIPanel& panel) const;
    static engine::Vector4 CalcUnionArea(engine::Vector4 a, engine::Vector4 b);
    static engine::Vector4 CalcOverlapArea(engine::Vector4 a, engine::Vector4 b);

protected:
    void Awake() override;

private:
    void ClipRenderers(bool withRenderQueue);
};

} // namespace vor
