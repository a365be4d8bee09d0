// The wrap grid: the jump-capable pass after a long programmatic move, index bounds, and the
// re-layouts on request and on re-anchoring, each reported through `done`.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/ui/support/GridFixture.h"
#include "ui/grid/UIWrapGrid.h"

namespace vor {
namespace {

class UIWrapGridTest : public test::GridFixture {
protected:
    UIWrapGrid* MakeGrid(int items) {
        grid = MakeList(items, ui::UIScrollView::Movement::Vertical)->AddComponent<UIWrapGrid>();
        grid->done = [this] { ++dones; };
        grid->onInitializeItem = [this](engine::GameObject*, int, int real) { reals.push_back(real); };
        StepAt(0.0); // start
        return grid;
    }
    UIWrapGrid* grid = nullptr;
    int dones = 0;
    std::vector<int> reals;
};

TEST_F(UIWrapGridTest, OnePassJumpsAnyDistance) {
    struct Case {
        const char* name;
        int minIndex, maxIndex;
        float firstY;
        int lastReal;
        bool restrict;
    };
    const std::vector<Case> cases = {
        {"unbounded", 0, 0, -2500.0f, -25, false},
        {"bounded -20..0", -20, 0, 0.0f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        MakeGrid(5);
        grid->minIndex = c.minIndex;
        grid->maxIndex = c.maxIndex;
        panel->onClipMove = nullptr;
        scroll->MoveRelative({0.0f, 2050.0f, 0.0f}); // the centre to list-local -2300
        reals.clear();
        grid->ResetChildView();
        EXPECT_EQ(ItemY(0), c.firstY);
        EXPECT_EQ(scroll->restrictWithinPanel, c.restrict);
        if (!c.restrict) {
            for (int i = 0; i < 5; ++i) {
                EXPECT_LE(std::abs(ItemY(i) + 2300.0f), 250.0f) << i;
            }
            EXPECT_EQ(reals.front(), c.lastReal);
        }
    }
}

TEST_F(UIWrapGridTest, RelayoutsOnRequestAndOnReanchoringEachReported) {
    MakeGrid(5);
    EXPECT_EQ(dones, 1); // the re-sort at start
    EXPECT_FALSE(grid->cullContent);

    grid->SetrepositionNow(false);
    StepAt(0.1);
    EXPECT_EQ(dones, 1);
    grid->SetrepositionNow(true);
    grid->SetrepositionNow(true);
    StepAt(0.2);
    StepAt(0.3);
    EXPECT_EQ(dones, 2); // once for both

    list->transform()->GetChild(0)->SetLocalPosition({0.0f, 40.0f, 0.0f});
    grid->AnchorUpdated = false;
    panel->UpdateAnchors();
    EXPECT_EQ(dones, 2);
    EXPECT_EQ(ItemY(0), 40.0f); // left where it was
    grid->AnchorUpdated = true;
    panel->UpdateAnchors();
    EXPECT_EQ(dones, 3);
    EXPECT_EQ(ItemY(0), 0.0f);
}

} // namespace
} // namespace vor
