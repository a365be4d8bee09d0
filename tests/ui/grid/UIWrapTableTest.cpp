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

class UIWrapTableTest : public test::GridFixture {
protected:
    // A table whose view (600 high) has its top edge at the table's y = 0; entries are
    // top-pivoted sprites 100 high unless `heights` says otherwise.
    UIWrapTable* MakeTable(int count) {
        MakeList(0, ui::UIScrollView::Movement::Vertical);
        list->transform()->SetLocalPosition({0.0f, 300.0f, 0.0f});
        engine::TemplateNode node;
        node.name = "entry";
        node.components.push_back(engine::MakeComponent<ui::UISprite>([](ui::UISprite& s) {
            s.pivotOffset = {0.5f, 1.0f};
            s.SetHeight(100);
        }));
        entry = engine::Template(node);
        table = list->AddComponent<UIWrapTable>();
        table->prefab = &entry;
        table->m_Count = count;
        table->onInitializeItem = [this](engine::GameObject* go, int index) {
            filled.push_back(index);
            const auto it = heights.find(index);
            go->GetComponent<ui::UISprite>()->SetHeight(it == heights.end() ? 100 : it->second);
        };
        StepAt(0.0); // start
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

    engine::Template entry;
    UIWrapTable* table = nullptr;
    std::map<int, int> heights;
    std::vector<int> filled;
};

TEST_F(UIWrapTableTest, RestartingAtTheEndOpensOnTheLastSevenEntries) {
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

TEST_F(UIWrapTableTest, EntriesStackByTheHeightTheirFillGives) {
    heights = {{0, 80}, {1, 120}, {2, 40}}; // the template says 100; the fill decides
    MakeTable(3);
    EXPECT_EQ(ShownY(), (std::vector<float>{0, -80, -200}));
    EXPECT_EQ(table->GetLastIndex(), 2);
}

TEST_F(UIWrapTableTest, TheGlideStepsByTheDistanceLeftBelowTheView) {
    struct Case {
        const char* name;
        int count;
        std::map<int, int> heights;
        std::vector<float> firstMoves;
    };
    const std::vector<Case> cases = {
        {"more pending, 400 below", 10, {{8, 500}}, {400}},
        {"more pending, 60 below", 10, {{8, 160}}, {100}},
        {"all shown, 37 below", 6, {{5, 137}}, {10, 10, 10, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        heights = c.heights;
        MakeTable(0);
        panel->alpha = 0.0f;
        std::vector<float> moves;
        float last = ScrollY();
        table->ResetPosition(c.count); // glides: its first step runs now
        for (int f = 1; moves.size() < c.firstMoves.size(); ++f) {
            moves.push_back(ScrollY() - last);
            last = ScrollY();
            StepAt(f * 0.016);
        }
        EXPECT_EQ(moves, c.firstMoves);
    }
    // The last case ends on the bottom edge exactly, showing the panel.
    EXPECT_FALSE(table->isMoveToBottom);
    EXPECT_EQ(panel->alpha, 1.0f);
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
    for (int f = 1; f < 120 && table->isMoving; ++f) {
        StepAt(f * 0.016);
    }
    table->Add(7, false, true);
    EXPECT_EQ(table->GetCount(), 7);
    EXPECT_TRUE(table->isMoveToBottom); // taller than the view: the glide runs
    table->Add(8, false, true);
    EXPECT_EQ(table->GetCount(), 7); // dropped while gliding

    engine::Engine::Reset();
    MakeTable(19);
    table->needMoveBottom = false;
    table->ResetPosition();
    ASSERT_EQ(table->GetFirstIndex(), 12);
    table->Add(19, true, false); // the oldest entry was dropped: the shown ones move up a place
    EXPECT_EQ(table->GetFirstIndex(), 11);
}

TEST_F(UIWrapTableTest, ADragStoppingExactlyOnTheBottomTurnsFollowingBackOn) {
    for (auto [lastHeight, follows] : {std::pair{100, true}, std::pair{99, false}}) {
        SCOPED_TRACE(lastHeight);
        engine::Engine::Reset();
        heights = {{5, lastHeight}};
        MakeTable(6);
        scroll->Press(true);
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
