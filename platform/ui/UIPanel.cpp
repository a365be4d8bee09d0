#include "platform/ui/UIPanel.h"

#include "platform/engine/Screen.h"

namespace vor::ui {

engine::Vector2 UIPanel::GetViewSize() const {
    if (clipping != Clipping::None) {
        return {baseClipRegion.z, baseClipRegion.w};
    }
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

} // namespace vor::ui
