// The variable-height wrap table: where entries are stacked, which data indexes are shown,
// restarting at the end, following new data, the glide to the bottom and drag tracking.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/UIWidget.h"
#include "tests/ui/support/GridFixture.h"
#include "ui/grid/UIWrapTable.h"

namespace vor {
namespace {

// Drives a vertical table in a 600-high view by scroll moves, drags and frame steps, then reads
// back its index range, its shown and cached entries and the scroll position. In table coordinates
// the view spans 0 to -600 at rest, and MoveRelative by n shifts that window to -n to -600-n, so
// six default entries fill it exactly. Fills go through a callback that logs each index in
// `filled` and takes the height from `heights`, so a test sets `heights` before the call that
// places entries. Tests that build several tables reset the engine first, while the fixture's maps
// and vectors carry over.
class UIWrapTableTest : public test::GridFixture {
protected:
    // A table (on layer 5) whose view (600 high) has its top edge at the table's y = 0; entries
    // are top-pivoted sprites 100 high unless `heights` says otherwise, from a template on layer
    // 0 at scale 2. Without `start` the table's first frame has not run yet.
    UIWrapTable* MakeTable(int count, bool start = true) {
        MakeList(0, ui::UIScrollView::Movement::Vertical);
        list->transform()->SetLocalPosition({0.0f, 300.0f, 0.0f});
        list->SetLayer(5);
        engine::TemplateNode node;
        node.name = "entry";
        node.localScale = {2.0f, 2.0f, 2.0f};
        // With the pivot at the top edge, an entry's y is its top and its height extends
        // downwards, so a new height set by the fill leaves the top where it was placed.
        node.components.push_back(engine::MakeComponent<ui::UISprite>([](ui::UISprite& s) {
            s.pivotOffset = {0.5f, 1.0f};
            s.SetHeight(100);
        }));
        entry = engine::Template(node);
        table = list->AddComponent<UIWrapTable>();
        // The table holds a pointer to the fixture's `entry`, so the template has to stay a member
        // and outlive the table.
        table->prefab = &entry;
        // The count is written straight into the field before the first frame, so that frame's
        // start already fills the view from it.
        table->m_Count = count;
        table->onInitializeItem = [this](engine::GameObject* go, int index) {
            filled.push_back(index);
            // Heights are looked up at every fill, so a test can change them between two restarts;
            // an index that is not in the map gets 100 again, which also undoes a height left on a
            // recycled entry.
            const auto it = heights.find(index);
            go->GetComponent<ui::UISprite>()->SetHeight(it == heights.end() ? 100 : it->second);
        };
        if (start) {
            StepAt(0.0);
        }
        return table;
    }
    std::vector<float> ShownY() const {
        std::vector<float> ys;
        for (const vor::Item& item : table->m_ShowItems) {
            ys.push_back(item.posY());
        }
        return ys;
    }
    float ScrollY() const { return scrollObject->transform()->localPosition().y; }
    // Looks an entry up by its object name, which is the data index in decimal and changes when
    // the object is reused. Returns nullptr when that index is not on show.
    const vor::Item* Shown(const std::string& name) const {
        for (const vor::Item& item : table->m_ShowItems) {
            if (item.gameObject()->name() == name) {
                return &item;
            }
        }
        return nullptr;
    }

    engine::Template entry;
    UIWrapTable* table = nullptr;
    std::map<int, int> heights;
    std::vector<int> filled;
};

TEST_F(UIWrapTableTest, RestartingAtTheEndOpensOnTheLastSevenEntries) {
    // The start index is the count less seven, but not below zero: 30 gives 23, and 5 gives 0.
    for (auto [count, first] : {std::pair{5, 0}, std::pair{30, 23}}) {
        SCOPED_TRACE(count);
        engine::Engine::Reset();
        MakeTable(0);
        table->m_Count = count;
        table->ResetPosition();
        EXPECT_EQ(table->GetFirstIndex(), first);
        EXPECT_EQ(table->m_ShowItems.front().gameObject()->name(), std::to_string(first));
    }
}

TEST_F(UIWrapTableTest, RestartingSwitchesRecycledEntriesOffAndTheViewBackToItsStart) {
    MakeTable(30);
    scroll->MoveRelative({0.0f, 250.0f, 0.0f});
    // Two entries need fewer objects than the view held before, so some must remain in the cache
    // and the loop over it below has something to check.
    table->m_Count = 2;
    table->ResetPosition();
    EXPECT_EQ(ScrollY(), 0.0f);
    EXPECT_EQ(ShownY(), (std::vector<float>{0, -100}));
    for (const vor::Item& item : table->m_ShowItems) {
        EXPECT_TRUE(item.gameObject()->activeSelf()) << "reused entries are on again";
    }
    ASSERT_FALSE(table->m_CacheItems.empty());
    for (const vor::Item& item : table->m_CacheItems) {
        EXPECT_FALSE(item.gameObject()->activeSelf());
    }

    engine::Engine::Reset();
    // The table's first frame has not run here, so the restart must return without placing
    // anything or moving the first index.
    MakeTable(30, false)->ResetPosition(); // not started: nothing
    EXPECT_EQ(table->GetFirstIndex(), 0);
}

TEST_F(UIWrapTableTest, EntriesComeFromTheCacheFrontOnTheTablesLayerAtUnitScale) {
    MakeTable(100);
    // Six entries of 100 end at -600. A seventh would have its top exactly there, and touching the
    // edge does not count as being in view.
    ASSERT_EQ(table->m_ShowItems.size(), 6u) << "an entry starting on the view's bottom edge is not made";
    const int first = table->m_ShowItems[0].gameObject()->GetInstanceID();
    const int second = table->m_ShowItems[1].gameObject()->GetInstanceID();
    for (const vor::Item& item : table->m_ShowItems) {
        EXPECT_EQ(item.gameObject()->layer(), 5);
        // The template has scale 2 and layer 0, so these values can only come from the table
        // setting them on the entries it makes.
        EXPECT_EQ(item.transform()->localScale().x, 1.0f);
    }
    // 0 and 1 leave the view at the top, in that order, and are the next two entries made.
    scroll->MoveRelative({0.0f, 250.0f, 0.0f});
    ASSERT_NE(Shown("6"), nullptr);
    EXPECT_EQ(Shown("6")->gameObject()->GetInstanceID(), first);
    EXPECT_EQ(Shown("7")->gameObject()->GetInstanceID(), second);
}

TEST_F(UIWrapTableTest, WrapPassesRecycleWhatLeavesTheViewAndFillWhatEntersIt) {
    struct Case {
        const char* name;
        int count;
        std::vector<float> moves;
        int first, last;
        float firstY;
    };
    // The moves add up: {250, -150} leaves the view at -100 to -700. Entry 0 ends at -100 and
    // entry 7 starts at -700, both only touching an edge, so 1 to 6 are shown and the first top is
    // at -100.
    const std::vector<Case> cases = {
        {"an entry whose bottom is on the view's top goes", 100, {200}, 2, 7, -200},
        {"nothing above goes while every entry is shown", 6, {200}, 0, 5, 0},
        {"an entry whose top is on the view's bottom goes", 100, {250, -50}, 2, 7, -200},
        {"nothing below goes at the first entry", 100, {-100}, 0, 5, 0},
        {"up again, entries are placed above until the view's top", 100, {250, -150}, 1, 6, -100},
        {"up to the first entry", 100, {250, -250}, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        MakeTable(c.count);
        for (float m : c.moves) {
            scroll->MoveRelative({0.0f, m, 0.0f});
        }
        EXPECT_EQ(table->GetFirstIndex(), c.first);
        EXPECT_EQ(table->GetLastIndex(), c.last);
        ASSERT_FALSE(table->m_ShowItems.empty());
        EXPECT_EQ(table->m_ShowItems.front().posY(), c.firstY);
        EXPECT_EQ(table->m_ShowItems.front().gameObject()->name(), std::to_string(c.first));
    }
}

TEST_F(UIWrapTableTest, EntriesStackByTheHeightTheirFillGives) {
    heights = {{0, 80}, {1, 120}, {2, 40}}; // the template says 100; the fill decides
    MakeTable(3);
    // Each top is the previous top less the previous height: 0, then 0 - 80 = -80, then -80 - 120
    // = -200.
    EXPECT_EQ(ShownY(), (std::vector<float>{0, -80, -200}));
    EXPECT_EQ(table->GetLastIndex(), 2);
}

TEST_F(UIWrapTableTest, TheGlideStepsByTheDistanceLeftBelowTheView) {
    struct Case {
        const char* name;
        int count;
        std::map<int, int> heights;
        std::vector<float> firstMoves;
        bool ends; // the glide is over after these moves
    };
    // With 10 entries the restart opens at index 3, so entry 8 has its top at -500. At height 500
    // it ends at -1000, 400 below the view, and the step is 400; with only 60 left the step is
    // still 100. Once all are shown the steps are at most 10, so 37 takes 10, 10, 10 and 7.
    const std::vector<Case> cases = {
        {"more pending, 400 below", 10, {{8, 500}}, {400}, false},
        {"more pending, 150 below", 10, {{8, 250}}, {150}, false},
        {"more pending, 60 below", 10, {{8, 160}}, {100}, false},
        {"all shown, 10 below", 6, {{5, 110}}, {10}, true},
        {"all shown, 37 below", 6, {{5, 137}}, {10, 10, 10, 7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        heights = c.heights;
        MakeTable(0);
        // The panel starts hidden so that the alpha check after the loop proves the glide made it
        // visible.
        panel->alpha = 0.0f;
        std::vector<float> moves;
        float last = ScrollY();
        table->ResetPosition(c.count); // glides: its first step runs now
        moves.push_back(ScrollY() - last);
        // Frames count from 1 because the first step was already taken inside ResetPosition.
        for (int f = 1; moves.size() < c.firstMoves.size(); ++f) {
            last = ScrollY();
            StepAt(f * 0.016);
            moves.push_back(ScrollY() - last);
        }
        EXPECT_EQ(moves, c.firstMoves);
        if (c.ends) {
            EXPECT_FALSE(table->isMoveToBottom);
        }
    }
    // The last case ends on the bottom edge exactly, showing the panel.
    EXPECT_FALSE(table->isMoveToBottom);
    EXPECT_EQ(panel->alpha, 1.0f);
    // The view's bottom in table coordinates is -600 less the scroll: after 37 it is -637, which
    // is where entry 5 ends (-500 - 137).
    EXPECT_EQ(table->m_ShowItems.back().bottomPos(), -600.0f - ScrollY());
}

TEST_F(UIWrapTableTest, NewDataFollowsTheEndUnlessThePlayerIsScrolling) {
    heights = {{5, 150}}; // the content reaches below the view
    MakeTable(6);
    scroll->Press(true);
    scroll->Drag({0.0f, 5.0f});
    table->Add(7, false, true);
    EXPECT_EQ(table->GetCount(), 6); // dropped while dragging
    scroll->Press(false);
    // The release may leave the view moving, and new data is refused until isMoving clears. The
    // frame limit keeps the loop from running forever if it does not.
    for (int f = 1; f < 120 && table->isMoving; ++f) {
        StepAt(f * 0.016);
    }
    table->Add(7, false, true);
    EXPECT_EQ(table->GetCount(), 7);
    EXPECT_TRUE(table->isMoveToBottom); // taller than the view: the glide runs
    table->Add(8, false, true);
    EXPECT_EQ(table->GetCount(), 7); // dropped while gliding

    engine::Engine::Reset();
    // 19 entries open at 19 - 7 = 12. The count then stays 19 while the data shifts by one, so
    // what was index 12 is now 11. Following is off so that no glide interferes.
    MakeTable(19);
    table->needMoveBottom = false;
    table->ResetPosition();
    ASSERT_EQ(table->GetFirstIndex(), 12);
    table->Add(19, true, false); // the oldest entry was dropped: the shown ones move up a place
    EXPECT_EQ(table->GetFirstIndex(), 11);
}

TEST_F(UIWrapTableTest, NewDataGlidesWhenFollowingOrOwnAndOnlyWhenTheListMustScroll) {
    struct Case {
        const char* name;
        bool tall; // the content reaches below the view
        bool follow, selfMsg;
        bool glides;
    };
    const std::vector<Case> cases = {
        {"following", true, true, false, true},
        {"own message", true, false, true, true},
        {"neither", true, false, false, false},
        {"own message, everything fits", false, true, true, false},
    };
    EXPECT_TRUE(MakeTable(1)->needMoveBottom) << "a new table follows the end";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        // Six entries with the last one 150 high end at -650, 50 below the view; two default
        // entries end at -200 and leave room for the third.
        heights = c.tall ? std::map<int, int>{{5, 150}} : std::map<int, int>{};
        MakeTable(c.tall ? 6 : 2);
        table->needMoveBottom = c.follow;
        table->Add(table->GetCount() + 1, false, c.selfMsg);
        EXPECT_EQ(table->isMoveToBottom, c.glides);
        if (!c.tall) {
            EXPECT_EQ(ShownY(), (std::vector<float>{0, -100, -200})) << "wrapped in at once";
        }
    }
}

TEST_F(UIWrapTableTest, TheContentsSizeIsMeasuredAgainAfterEntriesAreAdded) {
    heights = {{1, 700}};
    MakeTable(1);
    // Before this call the content is 100 high, so entry 1 is placed without a glide. It runs from
    // -100 to -800, and the next Add has to measure that new size to know that it must glide; a
    // size kept from before would still say everything fits.
    table->Add(2, false, true); // fits: wrapped in, and it now reaches below the view
    ASSERT_FALSE(table->isMoveToBottom);
    table->Add(3, false, true);
    EXPECT_TRUE(table->isMoveToBottom);
}

TEST_F(UIWrapTableTest, NewDataIsDroppedWhileDraggingOrStillMoving) {
    for (bool dragging : {true, false}) {
        SCOPED_TRACE(dragging);
        engine::Engine::Reset();
        MakeTable(6);
        if (dragging) {
            scroll->Press(true);
            scroll->Drag({0.0f, 5.0f});
            // The drag also sets isMoving, so it is cleared here to leave the drag itself as the
            // only reason to refuse the data. The other round sets the flag without any drag.
            table->isMoving = false;
        } else {
            table->isMoving = true;
        }
        table->Add(7, false, false);
        EXPECT_EQ(table->GetCount(), 6);
    }
}

TEST_F(UIWrapTableTest, AFullListAtItsStartIsRebuiltFromTheTop) {
    MakeTable(6);
    table->needMoveBottom = false;
    scroll->MoveRelative({0.0f, 50.0f, 0.0f});
    filled.clear();
    // The count does not change, so a comparison of counts alone would see nothing to do. The data
    // has shifted, so every entry must be filled again, once each and in order.
    table->Add(6, true, false);
    EXPECT_EQ(ScrollY(), 0.0f);
    EXPECT_EQ(ShownY(), (std::vector<float>{0, -100, -200, -300, -400, -500}));
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(UIWrapTableTest, ARestartWithACountStopsTheRunningGlide) {
    heights = {{8, 500}};
    MakeTable(0);
    // Entry 8 ends at -1000 and entry 9 is still pending, so the glide cannot finish in its first
    // step and is running when the second restart comes.
    table->ResetPosition(10);
    ASSERT_TRUE(table->isMoveToBottom);
    heights.clear();
    panel->alpha = 0.0f;
    table->ResetPosition(2); // fits: no glide, the panel shows
    EXPECT_FALSE(table->isMoveToBottom);
    EXPECT_EQ(panel->alpha, 1.0f);
    // Two more frames show that nothing of the stopped glide still moves the view.
    StepAt(0.1);
    StepAt(0.2);
    EXPECT_EQ(ScrollY(), 0.0f);
    panel->alpha = 1.0f;
    table->HideContent();
    EXPECT_EQ(panel->alpha, 0.0f);
}

TEST_F(UIWrapTableTest, StartTakesOverTheScrollViewsDragHandlers) {
    MakeTable(6, false);
    int earlier = 0;
    // This handler is set before the table's first frame, so the table's start has to replace it;
    // if the start added to it instead, `earlier` would count the release.
    scroll->onDragFinished = [&earlier] { ++earlier; };
    StepAt(0.0);
    scroll->Press(true);
    scroll->Drag({0.0f, 0.0f});
    scroll->Press(false);
    EXPECT_EQ(earlier, 0);

    // A stop puts the panel where its clip offset says.
    panel->SetClipOffset({0.0f, -40.0f});
    scroll->onStoppedMoving();
    EXPECT_EQ(ScrollY(), 40.0f);
}

TEST_F(UIWrapTableTest, ADragStoppingExactlyOnTheBottomTurnsFollowingBackOn) {
    // The last entry starts at -500, so height 100 ends exactly on the view's bottom at -600,
    // while 99 ends at -599 and does not count as being at the bottom.
    for (auto [lastHeight, follows] : {std::pair{100, true}, std::pair{99, false}}) {
        SCOPED_TRACE(lastHeight);
        engine::Engine::Reset();
        heights = {{5, lastHeight}};
        MakeTable(6);
        scroll->Press(true);
        // A drag by zero still starts a drag, which turns following off and sets isMoving, but
        // leaves the entries in place so the release judges the positions as laid out.
        scroll->Drag({0.0f, 0.0f});
        EXPECT_FALSE(table->needMoveBottom);
        EXPECT_TRUE(table->isMoving);
        scroll->Press(false);
        EXPECT_EQ(table->needMoveBottom, follows);
        EXPECT_FALSE(table->isMoving);
    }
}

TEST_F(UIWrapTableTest, ClearShowItemsLeavesTheCacheAndTheNextPassMakesFreshObjects) {
    MakeTable(100);
    scroll->MoveRelative({0.0f, 250.0f, 0.0f}); // two entries go to the cache
    const std::size_t cached = table->m_CacheItems.size();
    std::set<int> before;
    for (const vor::Item& item : table->m_ShowItems) {
        before.insert(item.gameObject()->GetInstanceID());
    }
    table->ClearShowItems();
    EXPECT_TRUE(table->m_ShowItems.empty());
    EXPECT_EQ(table->m_CacheItems.size(), cached);
    StepAt(1.0); // the cleared objects are gone at the end of the frame
    EXPECT_EQ(list->transform()->childCount(), static_cast<int>(cached));
    // With the cache emptied the next pass cannot reuse anything and has to instantiate. The
    // comparison with `before` then shows that no cleared object comes back.
    table->m_CacheItems.clear();
    table->WrapContent();
    ASSERT_FALSE(table->m_ShowItems.empty());
    for (const vor::Item& item : table->m_ShowItems) {
        EXPECT_EQ(before.count(item.gameObject()->GetInstanceID()), 0u);
    }
}

TEST_F(UIWrapTableTest, AJumpLongerThanTheViewRebuildsItOnce) {
    MakeTable(100);
    filled.clear();
    scroll->MoveRelative({0.0f, 2000.0f, 0.0f});
    // Indexes carry on after the last one shown (5) rather than following the distance: 2000 / 100
    // would suggest 20, but the first is 6. It is placed at the view's new top, -2000.
    EXPECT_EQ(table->GetFirstIndex(), 6);
    EXPECT_EQ(filled, (std::vector<int>{6, 7, 8, 9, 10, 11})); // each index placed once
    EXPECT_EQ(ShownY(), (std::vector<float>{-2000, -2100, -2200, -2300, -2400, -2500}));
}

TEST_F(UIWrapTableTest, AnEmptyTableIgnoresStopsAndGlides) {
    MakeTable(0);
    // Something else in the view makes the content scroll.
    auto* tall = engine::GameObject::Create("tall", scrollObject->transform())->AddComponent<ui::UISprite>();
    tall->SetHeight(2000);
    scroll->onStoppedMoving();
    table->ResetPosition(0);
    StepAt(0.1);
    EXPECT_FALSE(table->isMoveToBottom);
    EXPECT_EQ(panel->alpha, 1.0f);

    scroll->Press(true);
    scroll->Drag({0.0f, 0.0f});
    scroll->Press(false);
    EXPECT_FALSE(table->isMoving) << "a drag over no entries still ends";
    // Shrinking the other sprite makes the content fit again, so Add wraps the entry in at once
    // instead of gliding. It would still be refused if isMoving had stayed set after the drag.
    tall->SetHeight(10);
    table->Add(1, false, false);
    EXPECT_EQ(table->GetCount(), 1);
    EXPECT_EQ(ShownY(), (std::vector<float>{0})) << "so the next entry shows";
}

TEST_F(UIWrapTableTest, NegativeCountsAreZeroWithALine) {
    MakeTable(4);
    log::Capture errors;
    table->Refresh(-3);
    EXPECT_EQ(table->GetCount(), 0);
    table->Add(-1, false, false);
    EXPECT_EQ(table->GetCount(), 0);
    EXPECT_TRUE(errors.Contains("UIWrapTable.Refresh"));
    EXPECT_TRUE(errors.Contains("UIWrapTable.Add"));
}

TEST_F(UIWrapTableTest, WithoutATemplateNoEntryIsPlacedAndOneLineSaysWhy) {
    MakeTable(0);
    table->prefab = nullptr;
    log::Capture errors;
    // Two counts, each with a refresh and a pass, ask for entries repeatedly, yet the error is
    // expected only once for the table.
    for (int count : {3, 4}) {
        table->Refresh(count);
        table->WrapContent();
    }
    EXPECT_TRUE(table->m_ShowItems.empty());
    EXPECT_EQ(errors.Count(log::Level::Error), 1u);
    EXPECT_TRUE(errors.Contains("UIWrapTable.GetItem"));
}

} // namespace
} // namespace vor
