/*
 * Turns a tween factor into a rotation, a width or a colour and writes it to the tween's own
 * object, ignoring the finished flag.
 */
#include "platform/ui/ToolkitTweens.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/ui/UIWidget.h"

#include <cmath>

namespace vor::ui {

void TweenRotation::OnUpdate(float factor, bool) {
    transform()->SetLocalRotation(engine::Quaternion::Slerp(engine::Quaternion::Euler(from.x, from.y, from.z),
                                                            engine::Quaternion::Euler(to.x, to.y, to.z), factor));
}

void TweenWidth::OnUpdate(float factor, bool) {
    if (auto* widget = gameObject()->GetComponent<UIWidget>()) {
        // Blended as floats, then rounded to the nearest pixel: 100 to 103 at factor 0.5 is 101.5,
        // which gives 102.
        widget->SetWidth(static_cast<int>(std::lround(static_cast<float>(from) * (1.0f - factor) +
                                                      static_cast<float>(to) * factor)));
    }
}

void TweenColor::OnUpdate(float factor, bool) {
    if (auto* widget = gameObject()->GetComponent<UIWidget>()) {
        widget->color = engine::Color::Lerp(from, to, factor);
    }
}

} // namespace vor::ui
