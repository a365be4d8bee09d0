#pragma once
// FaceItem: one face slot of the emoji panel: the emoji shown last, the slot's widget (its
// alpha is the slot's visibility), the sprite of the emoji's first frame and its animation.

#include <string>

#include "platform/engine/core/Object.h"

namespace vor::ui {
class UISprite;
class UISpriteAnimation;
class UIWidget;
} // namespace vor::ui

namespace vor::Logic::Fight {

struct FaceItem {
    std::string face;
    engine::Ref<ui::UIWidget> faceRoot;
    engine::Ref<ui::UISprite> faceSprite;
    engine::Ref<ui::UISpriteAnimation> faceSpriteAnimation;
};

} // namespace vor::Logic::Fight
