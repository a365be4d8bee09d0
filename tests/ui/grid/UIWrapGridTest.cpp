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
    // The panel's re-anchoring already has a handler, counted in `otherAnchors`.
    UIWrapGrid* MakeGrid(int items, ui::UIScrollView::Movement movement = ui::UIScrollView::Movement::Vertical,
                         float view = 600.0f) {
        grid = MakeList(items, movement, view)->AddComponent<UIWrapGrid>();
        grid->done = [this] { ++dones; };
        grid->onInitializeItem = [this](engine::GameObject*, int, int real) { reals.push_back(real); };
        panel->onAnchorUpdated = [this] { ++otherAnchors; };
        StepAt(0.0); // start
        return grid;
    }
    UIWrapGrid* grid = nullptr;
    int dones = 0;
    int otherAnchors = 0;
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
    EXPECT_EQ(otherAnchors, 2) << "the panel's other handler stays";
}

TEST_F(UIWrapGridTest, StartFillsTheBandOnceThenWrapsOnEveryScrollStep) {
    MakeGrid(5);
    EXPECT_EQ(reals.size(), 10u); // laid out, then the first pass fills the band again
    reals.clear();
    scroll->MoveRelative({0.0f, 10.0f, 0.0f}); // the centre to -260: the item at 0 is 260 above
    EXPECT_EQ(reals, (std::vector<int>{-5}));
    EXPECT_EQ(ItemY(0), -500.0f);
}

TEST_F(UIWrapGridTest, CullingSetAgainAppliesToHorizontalListsInTheJumpPass) {
    MakeGrid(6, ui::UIScrollView::Movement::Horizontal, 200.0f);
    ASSERT_EQ(ItemX(3), 300.0f);
    EXPECT_TRUE(Item(3)->activeSelf()) << "no culling after start";
    grid->cullContent = true;
    grid->ResetToLatestPos();
    EXPECT_FALSE(Item(3)->activeSelf()); // past the band's end
    EXPECT_TRUE(Item(2)->activeSelf());
}

} // namespace
} // namespace vor
