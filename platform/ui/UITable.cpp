/*
 * Walks the children once, moving a cursor right by each padded widget width and down by the
 * tallest child of a finished row, then runs the callback.
 */
#include "platform/ui/UITable.h"

#include <algorithm>

#include "platform/engine/core/Transform.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {

void UITable::Reposition() {
    ++m_count;
    engine::Transform* t = transform();
    float x = 0.0f;
    float y = 0.0f;
    float rowHeight = 0.0f;
    int inRow = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (hideInactive && !child->gameObject()->activeSelf()) {
            continue;
        }
        const auto* widget = child->gameObject()->GetComponent<UIWidget>();
        const float w = widget ? static_cast<float>(widget->width()) : 0.0f;
        const float h = widget ? static_cast<float>(widget->height()) : 0.0f;
        // Padding applies on both sides: with 100 wide children and padding 5, the first sits at x
        // 5 and the second at 115.
        child->SetLocalPosition({x + padding.x, y - padding.y, 0.0f});
        x += w + 2.0f * padding.x;
        rowHeight = std::max(rowHeight, h + 2.0f * padding.y);
        if (columns > 0 && ++inRow >= columns) {
            inRow = 0;
            x = 0.0f;
            // Rows go down, towards negative y.
            y -= rowHeight;
            rowHeight = 0.0f;
        }
    }
    if (onReposition) {
        onReposition();
    }
}

} // namespace vor::ui
