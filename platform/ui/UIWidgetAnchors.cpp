/*
 * Sizes a widget from the widget that both sides of an axis target, and marks it changed only when
 * a size really differs; its position is left alone.
 */
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {

void UIWidget::SetAnchor(engine::Transform* t) {
    leftAnchor.target = t;
    rightAnchor.target = t;
    bottomAnchor.target = t;
    topAnchor.target = t;
}

void UIWidget::ResetAndUpdateAnchors() {
    ++m_anchorUpdates;
    const int oldWidth = width();
    const int oldHeight = height();
    auto widgetOf = [](const AnchorPoint& a) -> const UIWidget* {
        engine::Transform* t = a.target.get();
        return t != nullptr ? t->GetComponent<UIWidget>() : nullptr;
    };
    // An axis whose sides target different widgets, or none, keeps its size.
    if (const UIWidget* w = widgetOf(leftAnchor); w != nullptr && w == widgetOf(rightAnchor)) {
        const float span = static_cast<float>(w->width()) * (rightAnchor.relative - leftAnchor.relative);
        // A target 200 wide with relatives 0 and 1 and absolutes 10 and -10 gives 200 - 10 - 10 =
        // 180.
        SetWidth(static_cast<int>(span) + rightAnchor.absolute - leftAnchor.absolute);
    }
    if (const UIWidget* w = widgetOf(bottomAnchor); w != nullptr && w == widgetOf(topAnchor)) {
        const float span = static_cast<float>(w->height()) * (topAnchor.relative - bottomAnchor.relative);
        SetHeight(static_cast<int>(span) + topAnchor.absolute - bottomAnchor.absolute);
    }
    if (width() != oldWidth || height() != oldHeight) {
        MarkAsChanged();
    }
}

} // namespace vor::ui
