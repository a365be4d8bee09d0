#pragma once
// UIPanel: the widget toolkit's panel, which groups and orders widgets by depth. A clipping
// panel shows only what lies inside its clip region (centre and size in local units).

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace vor::ui {

class UIPanel : public engine::MonoBehaviour {
public:
    enum class Clipping { None = 0, SoftClip = 3 };

    UIPanel() = default;
    int depth = 0;
    float alpha = 1.0f;
    Clipping clipping = Clipping::None;
    engine::Vector4 baseClipRegion{}; // x, y: centre; z, w: width, height
    engine::Vector2 clipSoftness{};

    // The visible size: the clip region's, or the screen's without clipping.
    engine::Vector2 GetViewSize() const;
};

} // namespace vor::ui
