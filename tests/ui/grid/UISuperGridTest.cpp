// The recycling grid and its scroll bar: where items go as the clip region moves, the real
// indexes Lua is given, index bounds, culling, the move-to-point glide and the bar's value.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIWidget.h"
#include "tests/ui/support/GridFixture.h"
#include "ui/grid/UISuperGrid.h"
#include "ui/grid/UISuperScrollBar.h"

namespace vor {
namespace {

using Movement = ui::UIScrollView::Movement;
using Fill = std::tuple<std::string, int, int>; // item name, wrap index, real index

class UISuperGridTest : public test::GridFixture {
protected:
    // Builds the list and hooks the recorder but does not call Init, so a test can still set
    // bounds, culling or item size that the first pass depends on.
    UISuperGrid* MakeGrid(int items, Movement movement = Movement::Vertical, float view = 600.0f) {
        grid = MakeList(items, movement, view)->AddComponent<UISuperGrid>();
        grid->onInitializeItem = [this](engine::GameObject* go, int wrap, int real) {
            fills.emplace_back(go->name(), wrap, real);
        };
        return grid;
    }
    // Positions are listed in child order, not from top to bottom, so entry i belongs to the same
    // item before and after a wrap.
    std::vector<float> Ys() const {
        std::vector<float> ys;
        for (int i = 0; i < list->transform()->childCount(); ++i) {
            ys.push_back(ItemY(i));
        }
        return ys;
    }

    // Replaced by each MakeGrid. After Engine::Reset the old grid is gone, so call MakeGrid again
    // before using this.
    UISuperGrid* grid = nullptr;
    // Fills pile up across calls and across grids; a test clears the list before the step it wants
    // to check.
    std::vector<Fill> fills;
};

TEST_F(UISuperGridTest, ItemsMoreThanHalfAListBehindWrapToTheFront) {
    int finished = 0;
    MakeGrid(6)->onInitFinish = [&finished] { ++finished; };
    grid->Init();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Ys(), (std::vector<float>{0, -100, -200, -300, -400, -500}));
    ASSERT_EQ(fills.size(), 12u); // laid out, then the first pass fills the band again
    // The real index is the position divided by the 100 pitch. A vertical list runs downwards, so
    // item 5 at -500 has the index -5.
    EXPECT_EQ(fills[5], Fill("5", 5, -5));
    EXPECT_EQ(fills[11], Fill("5", 5, -5));
    fills.clear();

    scroll->MoveRelative({0.0f, 350.0f, 0.0f}); // the view's centre to -600
    // Six items of 100 make a list of 600, so the limit is 300 from the centre at -600. Items 0, 1
    // and 2 are 600, 500 and 400 away and move down by 600; item 3 is exactly 300 away and stays.
    EXPECT_EQ(Ys(), (std::vector<float>{-600, -700, -800, -300, -400, -500}));
    // A scroll pass reports the items that wrapped and leaves out the three that stayed.
    EXPECT_EQ(fills, (std::vector<Fill>{{"0", 0, -6}, {"1", 1, -7}, {"2", 2, -8}}));
    EXPECT_EQ(finished, 2) << "every pass ends with the finish callback";
}

TEST_F(UISuperGridTest, RealIndexesRoundHalvesToEvenAlongTheScrollAxis) {
    struct Case {
        Movement movement;
        engine::Vector3 at;
        int real;
    };
    // -2.5 gives -2 and -3.5 gives -4, where rounding away from zero would give -3 for the first.
    // -2.6 and 3.49 go to the nearest, -3 and 3. The offsets of 40 and -70 lie across the scroll
    // axis and must not count.
    const std::vector<Case> cases = {
        {Movement::Vertical, {0.0f, -250.0f, 0.0f}, -2}, {Movement::Vertical, {40.0f, -350.0f, 0.0f}, -4},
        {Movement::Vertical, {0.0f, -260.0f, 0.0f}, -3}, {Movement::Horizontal, {250.0f, -70.0f, 0.0f}, 2},
        {Movement::Horizontal, {349.0f, 0.0f, 0.0f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        engine::Engine::Reset();
        fills.clear();
        MakeGrid(3, c.movement)->Init();
        // The item is moved directly, without scrolling, so no wrap pass puts it back before
        // RefreshItem reads its position.
        list->transform()->GetChild(1)->SetLocalPosition(c.at);
        fills.clear();
        grid->RefreshItem(); // each item with its place in the list
        ASSERT_EQ(fills.size(), 3u);
        EXPECT_EQ(fills[1], Fill("1", 1, c.real));
        EXPECT_EQ(std::get<1>(fills[2]), 2);
    }
}

TEST_F(UISuperGridTest, CollectingItemsSkipsChildrenInactiveThemselves) {
    MakeGrid(4);
    // Switching the list off leaves each child's own flag set, so all four are still collected.
    list->SetActive(false); // children still active themselves
    EXPECT_EQ(grid->RefreshChildList().size(), 4u);
    list->SetActive(true);
    Item(1)->SetActive(false);
    EXPECT_EQ(grid->RefreshChildList().size(), 3u);
    grid->hideInactive = false;
    EXPECT_EQ(grid->RefreshChildList().size(), 4u);

    // ResetPosition takes in a child added since, in child order.
    engine::GameObject::Create("a", list->transform());
    // The inactive item 1 keeps its slot because hideInactive is now off, so the new child comes
    // fifth, at -400. Without item 1 it would come fourth, at -300.
    grid->ResetPosition();
    EXPECT_EQ(ItemY(4), -400.0f);
}

TEST_F(UISuperGridTest, WithoutAHorizontalOrVerticalScrollViewTheSortDoesNothing) {
    MakeGrid(3, Movement::Unrestricted);
    // 70 is no multiple of the pitch, so any layout would visibly move the item.
    list->transform()->GetChild(0)->SetLocalPosition({0.0f, 70.0f, 0.0f});
    grid->SortAlphabetically();
    EXPECT_EQ(ItemY(0), 70.0f);
    EXPECT_TRUE(fills.empty());
}

TEST_F(UISuperGridTest, IndexBoundsStopItemsAndTurnOnTheSpringBack) {
    struct Case {
        const char* name;
        int minIndex, maxIndex;
        std::vector<float> moves; // relative moves of the scroll view, in order
        std::vector<float> expect;
        bool restrict;
    };
    // In the first case the second move puts the centre at -900. Items 3 and 4 wrap to -900 and
    // -1000, but item 5 would need index -11, below the minimum, so it stays at -500 and the
    // spring back is turned on. In the fourth case the last move is far longer than the list, yet
    // the items shift by one list length of 600: a pass moves an item at most once.
    const std::vector<Case> cases = {
        {"bounded -10..0, down past the end", -10, 0, {350, 300}, {-600, -700, -800, -900, -1000, -500}, true},
        {"bounded -10..0, within", -10, 0, {350}, {-600, -700, -800, -300, -400, -500}, false},
        {"bounded -10..0, back to 0", -10, 0, {350, -350}, {0, -100, -200, -300, -400, -500}, false},
        {"unbounded, down and back up", 0, 0, {350, 300, -1250}, {0, -100, -200, -300, -400, -500}, false},
        {"unbounded, up past the start", 0, 0, {-350}, {0, -100, -200, 300, 200, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        MakeGrid(6);
        // The bounds go in before Init because its first pass already wraps items.
        grid->minIndex = c.minIndex;
        grid->maxIndex = c.maxIndex;
        grid->Init();
        for (float m : c.moves) {
            scroll->MoveRelative({0.0f, m, 0.0f});
        }
        EXPECT_EQ(Ys(), c.expect);
        EXPECT_EQ(scroll->restrictWithinPanel, c.restrict);
    }
}

TEST_F(UISuperGridTest, CullingSkipsHorizontalListsAndPressedItems) {
    MakeGrid(6, Movement::Horizontal)->Init();
    // The centre goes from 250 to 600, so items 0, 1 and 2 wrap to 600, 700 and 800. Horizontal
    // indexes count upwards, which makes the last fill index 8.
    scroll->MoveRelative({-350.0f, 0.0f, 0.0f});
    EXPECT_EQ(ItemX(0), 600.0f);
    EXPECT_EQ(fills.back(), Fill("2", 2, 8));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Item(i)->activeSelf()) << i;
    }
    // ... even with items past the band's ends, as a 200-wide view has.
    engine::Engine::Reset();
    MakeGrid(6, Movement::Horizontal, 200.0f)->Init();
    ASSERT_EQ(ItemX(3), 300.0f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Item(i)->activeSelf()) << "200 wide " << i;
    }

    // A 200-high view over six items: the last two wrap to 200 and 100, and 200 (like -300)
    // lies outside the band.
    engine::Engine::Reset();
    MakeGrid(6, Movement::Vertical, 200.0f);
    // The press is set before Init because the first pass already culls. Item 4 wraps to 200,
    // outside the band, and would be switched off if it were not pressed.
    ui::UICamera::SetPressed(Item(4));
    grid->Init();
    EXPECT_EQ(ItemY(4), 200.0f);
    // The view spans 50 to -150 and the band reaches one pitch further, 150 to -250. Item 5 at 100
    // is inside, item 3 at -300 is outside, and item 4 is kept by the press.
    const std::vector<bool> expect = {true, true, true, false, true, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Item(i)->activeSelf(), expect[static_cast<std::size_t>(i)]) << i; // 4 is pressed
    }
    // Forgets the pressed item before the next reset removes it from the scene.
    ui::UICamera::Reset();

    // Without cullContent nothing is switched off.
    engine::Engine::Reset();
    // Same view as above, where item 3 at -300 was switched off, so the flag is the one
    // difference.
    MakeGrid(6, Movement::Vertical, 200.0f)->cullContent = false;
    grid->Init();
    EXPECT_TRUE(Item(3)->activeSelf());

    // A 250-high view: the band ends one pitch below the view, at -300, itself outside.
    engine::Engine::Reset();
    MakeGrid(6, Movement::Vertical, 250.0f)->Init();
    EXPECT_EQ(ItemY(3), -300.0f);
    EXPECT_FALSE(Item(3)->activeSelf());
    EXPECT_TRUE(Item(2)->activeSelf());

    // The band follows the scroll: after a move every item in view stays on.
    engine::Engine::Reset();
    MakeGrid(6)->Init();
    // The centre is now -600 and the band runs from -200 to -1000, which holds all the items from
    // -300 to -800. A band left where it was would end at -650 and hide the two at -700 and -800.
    scroll->MoveRelative({0.0f, 350.0f, 0.0f});
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Item(i)->activeSelf()) << "after the move " << i;
    }
}

TEST_F(UISuperGridTest, InitNeedsAnActiveGridAndRefillsEachTime) {
    MakeGrid(6);
    // "c" sorts after the digits, so the first child has to end up last and the sort becomes
    // visible in the fills.
    Item(0)->SetName("c");
    list->SetActive(false);
    grid->Init();
    EXPECT_TRUE(fills.empty());
    list->SetActive(true);
    grid->Init();
    ASSERT_EQ(fills.size(), 12u);
    fills.clear();
    grid->Init(); // sorted and laid out again; the band is not filled a second time
    // Wrap indexes follow the sorted order, not the names: item "1" now has wrap index 0. Six
    // entries, not twelve, show that just the layout reported.
    const std::vector<Fill> sorted = {{"1", 0, 0},  {"2", 1, -1}, {"3", 2, -2},
                                      {"4", 3, -3}, {"5", 4, -4}, {"c", 5, -5}};
    EXPECT_EQ(fills, sorted);
    grid->Close();
    fills.clear();
    grid->Init();
    EXPECT_EQ(fills.size(), 12u) << "after Close the band is filled again";
    grid->canMove = false;
    fills.clear();
    // The same move wraps three items when canMove is on.
    scroll->MoveRelative({0.0f, 350.0f, 0.0f});
    EXPECT_TRUE(fills.empty());
}

TEST_F(UISuperGridTest, MoveToPointStepsAHundredAFrameTowardsItsTarget) {
    struct Case {
        float target;
        // Full steps of 100 are taken until less than that is left, then the rest: 450 takes four
        // full steps and one of 50. A target of 100 is reached within the call itself.
        std::vector<float> frames; // the scroll view's local y after each frame
    };
    for (const Case& c :
         {Case{450.0f, {100, 200, 300, 400, 450}}, Case{-250.0f, {-100, -200, -250}}, Case{100.0f, {100}}}) {
        SCOPED_TRACE(c.target);
        engine::Engine::Reset();
        MakeGrid(6)->Init();
        panel->alpha = 0.0f;
        grid->MoveToPoint(c.target); // the first step runs at once
        std::vector<float> seen{scrollObject->transform()->localPosition().y};
        for (std::size_t f = 1; f < c.frames.size(); ++f) {
            EXPECT_TRUE(grid->isMoveToBottom());
            // Frames are a whole second apart, yet each moves the view by at most 100: the glide
            // counts frames, not time.
            StepAt(static_cast<double>(f));
            seen.push_back(scrollObject->transform()->localPosition().y);
        }
        EXPECT_EQ(seen, c.frames);
        EXPECT_FALSE(grid->isMoveToBottom()) << "done on the frame that lands";
        StepAt(10.0);
        // The panel was made invisible before the glide, so an alpha of 1 shows that finishing the
        // move brings it back.
        EXPECT_EQ(panel->alpha, 1.0f);
        // The clip region moves opposite to the scroll object, so the same part of the screen
        // stays in view.
        EXPECT_EQ(panel->clipOffset().y, -c.target);
    }
}

TEST_F(UISuperGridTest, ANonPositiveItemSizeIsReportedOnceAndWrapsNothing) {
    MakeGrid(6);
    grid->itemSize = 0;
    // The capture has to exist before Init, since Init makes the first pass and raises the error.
    log::Capture errors;
    grid->Init();
    scroll->MoveRelative({0.0f, 350.0f, 0.0f});
    // Both Init and the scroll run into the bad size; a single error shows that the report is not
    // repeated on each pass.
    EXPECT_EQ(errors.Count(log::Level::Error), 1u);
    EXPECT_TRUE(errors.Contains("UISuperGrid.WrapContent"));
}

class UISuperScrollBarTest : public UISuperGridTest {
protected:
    // With `withWidgets` the bar has a background and a thumb, whose listeners it hooks at start.
    UISuperScrollBar* MakeBar(int itemNum, int rowNum, bool withWidgets = false,
                              Movement movement = Movement::Vertical, float startY = 0.0f) {
        MakeGrid(8, movement)->Init();
        // The list is moved before the bar starts, because the bar measures its travel from where
        // the list is at that moment.
        scroll->MoveRelative({0.0f, startY, 0.0f});
        // Set before the bar starts, so the bar finds a handler already in place and has to keep
        // calling it next to its own.
        scroll->onMomentumMove = [this] { ++earlierMomentum; };
        auto* bar = scrollObject->AddComponent<UISuperScrollBar>();
        bar->mScrollView = scroll;
        bar->mSuperGrid = grid;
        bar->mUIPanel = panel;
        bar->mScrollBar = engine::GameObject::Create("Bar")->AddComponent<ui::UIScrollBar>();
        if (withWidgets) {
            bar->mScrollBar->backgroundWidget = engine::GameObject::Create("Background")->AddComponent<ui::UISprite>();
            bar->mScrollBar->foregroundWidget = engine::GameObject::Create("Thumb")->AddComponent<ui::UISprite>();
        }
        bar->ItemNum = itemNum;
        bar->RowNum = rowNum;
        // Everything the bar reads at start has to be set by now: the links, the widgets and the
        // two counts.
        StepAt(0.1); // Start
        return bar;
    }

    int earlierMomentum = 0;
};

TEST_F(UISuperScrollBarTest, TheBarFollowsEachGlidingStepATenthOfTheWay) {
    // 60 rows of 100 make 6000, and a view of 600 shows a tenth of that, which is the bar's size.
    UISuperScrollBar* bar = MakeBar(60, 1, false, Movement::Vertical, 200.0f); // measured from y 200
    EXPECT_EQ(bar->scrollLength(), 6000.0f);
    EXPECT_FLOAT_EQ(bar->mScrollBar->barSize, 0.1f);
    // The list can travel 6000 - 600 = 5400, and 2700 is half of it, counted from the start at
    // 200. The bar covers a tenth of the gap to 0.5 each step: 0.05, 0.095, 0.1355.
    scroll->MoveRelative({0.0f, 2700.0f, 0.0f});
    float expect = 0.0f;
    for (int step = 0; step < 3; ++step) {
        scroll->onMomentumMove();
        expect += (0.5f - expect) * 0.1f;
        EXPECT_FLOAT_EQ(bar->mScrollBar->value, expect);
    }
    EXPECT_EQ(earlierMomentum, 3) << "the bar keeps the earlier handler";
    // Past the end the bar stops at 1 (the ratio is clamped).
    scroll->MoveRelative({0.0f, 100000.0f, 0.0f});
    // Each step leaves nine tenths of the gap, so the bar nears its end without jumping to it.
    // After 200 steps hardly anything is left, which is why the checks use a small margin.
    for (int step = 0; step < 200; ++step) {
        scroll->onMomentumMove();
    }
    EXPECT_LE(bar->mScrollBar->value, 1.0f);
    EXPECT_GT(bar->mScrollBar->value, 0.99f);
    // Before the start it stops at 0.
    scroll->MoveRelative({0.0f, -200000.0f, 0.0f});
    for (int step = 0; step < 300; ++step) {
        scroll->onMomentumMove();
    }
    EXPECT_GE(bar->mScrollBar->value, 0.0f);
    EXPECT_LT(bar->mScrollBar->value, 0.01f);
}

TEST_F(UISuperScrollBarTest, MovingTheThumbSpringsTheListThere) {
    struct Case {
        const char* name;
        Movement movement;
        float value;
        bool releaseBackground; // else a drag step of the thumb
    };
    const std::vector<Case> cases = {
        {"background released", Movement::Vertical, 0.5f, true},
        {"thumb dragged", Movement::Vertical, 0.25f, false},
        {"horizontal, thumb dragged", Movement::Horizontal, 0.75f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        // 30 rows: 3000 long, 600 in view
        UISuperScrollBar* bar = MakeBar(60, 2, true, c.movement);
        engine::GameObject* background = bar->mScrollBar->backgroundWidget->gameObject();
        engine::GameObject* thumb = bar->mScrollBar->foregroundWidget->gameObject();
        const bool vertical = c.movement == Movement::Vertical;
        const auto along = [&] {
            const engine::Vector3 p = scrollObject->transform()->localPosition();
            return vertical ? p.y : p.x;
        };
        // The thumb's value is a share of the travel, not of the whole length: 0.5 leads to 1200,
        // 0.25 to 600 and 0.75 to 1800.
        const float target = c.value * (3000.0f - 600.0f);
        // The value is set before the event because the handlers read it to find the target; the
        // drag distance passed below does not enter into it.
        bar->mScrollBar->value = c.value;
        double now = 1.0;
        ui::UIEventListener::Press(background, true); // a press does nothing
        StepAt(now += 0.5);
        EXPECT_EQ(along(), 0.0f);
        if (c.releaseBackground) {
            ui::UIEventListener::Press(background, false);
        } else {
            ui::UIEventListener::Drag(thumb, {0.0f, 1.0f});
        }
        // The spring may need a frame or two to start. Stopping at the first movement lets the
        // check below measure a single step, about 12 percent of the way for 0.016 s.
        for (int f = 0; f < 3 && along() == 0.0f; ++f) {
            StepAt(now += 0.016);
        }
        // The spring's strength: the first step covers 1 - e^(-8 dt) of the way.
        EXPECT_NEAR(along() / target, 1.0f - std::exp(-8.0f * 0.016f), 1e-3f);
        // 200 frames are 3.2 s, long enough at this strength for the gap to vanish.
        for (int f = 0; f < 200; ++f) {
            StepAt(now += 0.016);
        }
        EXPECT_FLOAT_EQ(along(), target);
    }
}

TEST_F(UISuperScrollBarTest, PastTheEndTheListSpringsBackOnceThereNotAtOnce) {
    UISuperScrollBar* bar = MakeBar(60, 2, true); // 3000 long, 600 in view
    // Content from the view's top edge down 3000.
    engine::GameObject* content = engine::GameObject::Create("Content", scrollObject->transform());
    auto* sprite = content->AddComponent<ui::UISprite>();
    sprite->SetWidth(400);
    sprite->SetHeight(3000);
    // The centre at -1200 puts the top at 300 and the bottom at -2700. The view's lower edge is at
    // -300, so the list fits as long as it moves up by no more than 2400.
    content->transform()->SetLocalPosition({0.0f, -1200.0f, 0.0f});
    // The content was added after the scroll view was set up, so its bounds have to be measured
    // again.
    scroll->InvalidateBounds();
    // 1.5 times the travel of 2400 asks for 3600, which is 1200 past the end.
    bar->mScrollBar->value = 1.5f;
    ui::UIEventListener::Drag(bar->mScrollBar->foregroundWidget->gameObject(), {0.0f, 1.0f});
    bool reached = false;
    double now = 1.0;
    for (int f = 0; f < 400; ++f) {
        StepAt(now += 0.016);
        // The flag is latched because the list rests at 3600 for a short time before the return to
        // 2400 begins.
        reached = reached || scrollObject->transform()->localPosition().y == 3600.0f;
    }
    EXPECT_TRUE(reached) << "the list gets to where the thumb sent it first";
    EXPECT_NEAR(scrollObject->transform()->localPosition().y, 2400.0f, 0.5f);
}

TEST_F(UISuperScrollBarTest, WithoutABackgroundTheThumbDrivesNothing) {
    UISuperScrollBar* bar = MakeBar(60, 2);
    engine::GameObject* thumb = engine::GameObject::Create("Thumb");
    // The thumb is attached after MakeBar has run the start, which is when the bar hooks its
    // listeners.
    bar->mScrollBar->foregroundWidget = thumb->AddComponent<ui::UISprite>();
    bar->mScrollBar->value = 0.5f;
    EXPECT_FALSE(ui::UIEventListener::Drag(thumb, {0.0f, 1.0f})) << "no listener was added";
    // A spring on the scroll object would mean that the thumb had moved the list after all.
    EXPECT_EQ(scrollObject->GetComponent<ui::SpringPanel>(), nullptr);
}

TEST_F(UISuperScrollBarTest, APartRowCountsAsAWholeRowOfTheLength) {
    // 61 items in rows of two fill 30 rows and start another, so the length is 31 * 100 = 3100.
    EXPECT_EQ(MakeBar(61, 2)->scrollLength(), 3100.0f);
}

TEST_F(UISuperScrollBarTest, ANonPositiveRowCountGivesOneLineAndNoBar) {
    // MakeBar runs the bar's start, so the capture must come first. With zero per row no row count
    // can be worked out, so the length stays 0.
    log::Capture errors;
    UISuperScrollBar* bar = MakeBar(60, 0);
    EXPECT_TRUE(errors.Contains("UISuperScrollBar.Start"));
    EXPECT_EQ(bar->scrollLength(), 0.0f);
    scroll->MoveRelative({0.0f, 300.0f, 0.0f});
    EXPECT_EQ(bar->mScrollBar->value, 0.0f);
}

} // namespace
} // namespace vor
