#pragma once
// UIPanel: the widget toolkit's panel, which groups and orders widgets by depth. A clipping
// panel shows only what lies inside its clip region (centre and size in local units, moved by
// the clip offset). Each frame it refills its changed widgets and its draw call. When the last
// enabled panel goes away every draw call is released.

#include <array>
#include <functional>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor::ui {

class UIDrawCall;

class UIPanel : public engine::MonoBehaviour {
public:
    enum class Clipping { None = 0, TextureMask = 1, SoftClip = 3, ConstrainButDontClip = 4 };

    UIPanel() = default;
    int depth = 0;
    float alpha = 1.0f;
    int renderQueue = 3000;
    int sortingOrder = 0;
    Clipping clipping = Clipping::None;
    engine::Vector4 baseClipRegion{}; // x, y: centre; z, w: width, height
    engine::Vector2 clipSoftness{};

    using OnClippingMoved = std::function<void(UIPanel* panel)>;
    OnClippingMoved onClipMove;
    std::function<void()> onAnchorUpdated;

    engine::Vector2 clipOffset() const { return m_clipOffset; }
    // Moves the clip region (as a scroll does) and tells onClipMove.
    void SetClipOffset(engine::Vector2 value);
    // The clip region moved by the offset: centre and size.
    engine::Vector4 finalClipRegion() const;
    bool hasClipping() const { return clipping == Clipping::SoftClip || clipping == Clipping::TextureMask; }
    // The visible size: the clip region's, or the screen's without clipping.
    engine::Vector2 GetViewSize() const;
    // The view's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<engine::Vector3, 4> worldCorners() const;
    // The anchors were updated: tells onAnchorUpdated.
    void UpdateAnchors();
    // Refills changed widgets under this panel and its draw call; LateUpdate runs it.
    void Refill();
    UIDrawCall* drawCall() const;

    static int enabledCount();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Vector2 m_clipOffset{};
    engine::Ref<UIDrawCall> m_drawCall;
};

} // namespace vor::ui
