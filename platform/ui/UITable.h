#pragma once
// UITable: lays its active children out in a row (or in rows of `columns`), in sibling order,
// each child as wide as its widget and `padding` apart. Reposition runs the layout now.

#include <functional>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor::ui {

class UITable : public engine::MonoBehaviour {
public:
    int columns = 0; // 0: one row
    engine::Vector2 padding{};
    bool hideInactive = true;

    void Reposition();
    // Told after every layout.
    std::function<void()> onReposition;
    // Recorded: how many layouts ran.
    int repositionCount() const { return m_count; }

private:
    int m_count = 0;
};

// UIGrid: lays its children out in cells of a fixed size; the layout itself is not needed
// headless, only that it ran (onReposition).
class UIGrid : public engine::MonoBehaviour {
public:
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    void Reposition() {
        m_count += 1;
        if (onReposition) {
            onReposition();
        }
    }
    std::function<void()> onReposition;
    int repositionCount() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace vor::ui
