#pragma once
// LuaUIDragDropItem: the toolkit's drag-and-drop item for screens written in Lua. It reports
// the start and end of a drag with the item's object, stays in place while the finger moves
// (the screen draws its own feedback), never re-lays its table, and lets a horizontal item
// start within 60 degrees of horizontal either way.

#include <functional>

#include "platform/engine/core/GameObject.h"
#include "platform/ui/UIDragDropItem.h"

namespace vor {

using DragStartDelegate = std::function<void(engine::GameObject* go)>;
using DragEndDelegate = std::function<void(engine::GameObject* go)>;

class LuaUIDragDropItem : public ui::UIDragDropItem {
public:
    DragStartDelegate OnDragStartDelegate;
    DragEndDelegate OnDragEndDelegate;

    void OnDragDropStart() override;

protected:
    void OnDragStart() override;
    void OnDragDropMove(engine::Vector2 delta) override;
    void OnDragDropEnd() override;
};

} // namespace vor
