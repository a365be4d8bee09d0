#pragma once
// UITable: lays its active children out in a row (or in rows of `columns`), in sibling order,
// each child as wide as its widget and `padding` apart. Reposition runs the layout now.

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace vor::ui {

class UITable : public engine::MonoBehaviour {
public:
    int columns = 0; // 0: one row
    engine::Vector2 padding{};
    bool hideInactive = true;

    void Reposition();
    // Recorded: how many layouts ran.
    int repositionCount() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace vor::ui
