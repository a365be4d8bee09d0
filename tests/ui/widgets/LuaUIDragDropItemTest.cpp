// The Lua drag-drop item: which drags may start, the start and end calls, the item kept still.

#include <string>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/ui/UITable.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/widgets/LuaUIDragDropItem.h"

namespace vor::test {
namespace {

using Restriction = ui::UIDragDropItem::Restriction;
using Touch = ui::UIDragDropItem::Touch;

// Feeds press, drag and release calls by hand to one LuaUIDragDropItem that sits in a table, and
// checks which of them begin a drag. The touch id given to OnPress is the one that may drag later;
// Drag plays that usual pair with touch 1. The table's reposition callback counts into relays, so
// a test can see whether a drag disturbed the layout.
class LuaUIDragDropItemTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        table = Make("Table")->AddComponent<ui::UITable>();
        table->onReposition = [this] { ++relays; };
        item = Make("Item", table->gameObject())->AddComponent<LuaUIDragDropItem>();
    }
    // Presses with touch 1, moves it by `total`, and answers whether a drag began.
    bool Drag(engine::Vector2 total) {
        const Touch t{1, total};
        item->OnPress(true, t);
        item->OnDrag(t, total);
        return item->isDragging();
    }

    ui::UITable* table = nullptr;
    LuaUIDragDropItem* item = nullptr;
    int relays = 0;
};

TEST_F(LuaUIDragDropItemTest, WhichMovesStartADrag) {
    struct Case {
        Restriction restriction;
        engine::Vector2 total;
        bool starts;
    };
    // The Horizontal rows close in on the allowed angles from both sides: 45 and about 150 degrees
    // start a drag, about 63 and 90 do not. The Vertical rows mirror that with a flat and a steep
    // move, PressAndHold refuses a plain move, and None takes even one unit.
    const Case cases[] = {
        {Restriction::Horizontal, {10, 10}, true},     // 45 degrees
        {Restriction::Horizontal, {0, 10}, false},     // straight up
        {Restriction::Horizontal, {-10, 5.77f}, true}, // about 150 degrees
        {Restriction::Horizontal, {5, 10}, false},     // about 63 degrees
        {Restriction::Vertical, {10, 3}, false},       {Restriction::Vertical, {3, 10}, true},
        {Restriction::PressAndHold, {10, 0}, false},   {Restriction::None, {0, 1}, true},
    };
    for (const Case& c : cases) {
        // A new item for each row, so a drag begun by the row before cannot be mistaken for this
        // row's answer.
        engine::Object::DestroyImmediate(item->gameObject());
        item = Make("Item", table->gameObject())->AddComponent<LuaUIDragDropItem>();
        item->restriction = c.restriction;
        EXPECT_EQ(Drag(c.total), c.starts)
            << static_cast<int>(c.restriction) << " (" << c.total.x << ", " << c.total.y << ")";
    }
}

TEST_F(LuaUIDragDropItemTest, StartAndEndReachLuaAndTheItemStaysPut) {
    std::vector<std::string> calls;
    item->OnDragStartDelegate = [&](engine::GameObject* go) { calls.push_back("start " + go->name()); };
    item->OnDragEndDelegate = [&](engine::GameObject* go) { calls.push_back("end " + go->name()); };
    item->transform()->SetLocalPosition({5, 6, 0});
    ASSERT_TRUE(Drag({20, 0}));
    // The drag goes on with the pressing touch and then with a foreign one; the position check
    // after them covers both moves.
    item->OnDrag(Touch{1, {40, 0}}, {20, 0});
    item->OnDrag(Touch{2, {40, 0}}, {20, 0}); // another finger
    EXPECT_EQ(item->transform()->localPosition(), (engine::Vector3{5, 6, 0})) << "the item does not follow the finger";
    item->OnDragEnd(Touch{1, {40, 0}});
    EXPECT_FALSE(item->isDragging());
    EXPECT_EQ(calls, (std::vector<std::string>{"start Item", "end Item"}));
    EXPECT_EQ(relays, 0) << "neither the start nor the drop re-lays the table";
    EXPECT_FALSE(item->isRePosition);
}

TEST_F(LuaUIDragDropItemTest, OnlyTheTouchThatPressedAnInteractableItemDrags) {
    item->OnPress(true, Touch{1, {}});
    item->OnDrag(Touch{2, {10, 0}}, {10, 0});
    EXPECT_FALSE(item->isDragging()) << "another finger";
    // Ends the press of touch 1, so the next part starts from an item that nobody holds.
    item->OnPress(false, Touch{1, {}});

    item->interactable = false;
    EXPECT_FALSE(Drag({10, 0}));
    item->interactable = true;
    ASSERT_TRUE(Drag({10, 0})) << "without functions the drag runs silently";
    item->OnDragEnd(Touch{1, {10, 0}});
}

TEST_F(LuaUIDragDropItemTest, AnItemTurnedOffAfterThePressDoesNotDrag) {
    // The item is usable at the press and turned off before the first move, so the check has to
    // happen when the drag would start, not just at the press.
    for (const bool byInteractable : {true, false}) {
        item->OnPress(true, Touch{1, {}});
        if (byInteractable) {
            item->interactable = false;
        } else {
            item->SetEnabled(false);
        }
        item->OnDrag(Touch{1, {10, 0}}, {10, 0});
        EXPECT_FALSE(item->isDragging()) << (byInteractable ? "not interactable" : "disabled");
        item->OnPress(false, Touch{1, {}});
        // Both switches are turned back on, whichever one this round used, so the second round
        // differs by one switch alone.
        item->interactable = true;
        item->SetEnabled(true);
    }
}

} // namespace
} // namespace vor::test
