// The scroll helpers: an item clicked half outside the view glides into it; a list moves to
// its end after its layout, once per enabling, and comes back when disabled.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/physics/Physics.h"
#include "platform/log/Log.h"
#include "platform/ui/UIWidget.h"
#include "tests/ui/support/GridFixture.h"
#include "ui/scroll/ScrollViewOffSetToEnd.h"
#include "ui/scroll/ScrollviewItemFit.h"

namespace vor {
namespace {

using Movement = ui::UIScrollView::Movement;

class ScrollviewItemFitTest : public test::GridFixture {
protected:
    // Under a root scaled 1/360 (interface units to world): a view 4 (world) long along its
    // movement, from -2 to 2, and 400 / 360 across, holding one 0.8-square item (plus `delta`)
    // centred at world (`x`, `y`). A drag-start handler is there before the item starts.
    ScrollviewItemFit* MakeItem(float x, float y = 0.0f, Movement movement = Movement::Horizontal,
                                float delta = 0.0f) {
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->transform()->SetLocalScale({1.0f / 360.0f, 1.0f / 360.0f, 1.0f / 360.0f});
        MakeList(0, movement, 1440.0f);
        scrollObject->transform()->SetParent(root->transform(), false);
        list->transform()->SetLocalPosition({});
        scroll->onDragStarted = [this] { ++dragStarts; };
        item = engine::GameObject::Create("item", list->transform());
        item->transform()->SetLocalPosition({x * 360.0f, y * 360.0f, 0.0f});
        item->AddComponent<engine::BoxCollider>()->size = {288.0f, 288.0f, 0.0f};
        auto* fit = item->AddComponent<ScrollviewItemFit>();
        fit->leftSpace = 0.1f;
        fit->rightSpace = 0.05f;
        fit->delta = delta;
        StepAt(0.0); // start
        return fit;
    }
    void Glide(int frames) {
        for (int f = 1; f <= frames; ++f) {
            StepAt(f * 0.1, 0.1f);
        }
    }
    engine::GameObject* item = nullptr;
    int dragStarts = 0;
};

TEST_F(ScrollviewItemFitTest, AnItemHalfOutsideGlidesIntoView) {
    ScrollviewItemFit* fit = MakeItem(-1.9f);
    EXPECT_FLOAT_EQ(fit->leftX, -1.6f);
    fit->OnClick();
    EXPECT_FLOAT_EQ(fit->offsetX, 0.4f);
    EXPECT_FLOAT_EQ(fit->tartgetOffset.x, -144.0f);
    Glide(10);
    EXPECT_NEAR(scrollObject->transform()->position().x, 0.4f, 0.1f);
    EXPECT_EQ(fit->offsetX, 0.0f); // at rest
    EXPECT_NEAR(panel->clipOffset().x, -144.0f, 36.0f);
    EXPECT_EQ(scrollObject->transform()->localPosition().x, -panel->clipOffset().x);
}

TEST_F(ScrollviewItemFitTest, AVisibleItemOrADragLeavesTheListAlone) {
    ScrollviewItemFit* fit = MakeItem(0.5f);
    fit->OnClick();
    Glide(3);
    EXPECT_EQ(scrollObject->transform()->position().x, 0.0f);

    engine::Engine::Reset();
    fit = MakeItem(-1.9f);
    fit->OnClick();
    Glide(1);
    const float stopped = scrollObject->transform()->position().x;
    EXPECT_GT(stopped, 0.0f);
    scroll->Press(true);
    scroll->Drag({0.0f, 0.0f}); // a drag starts: the glide stops where it is
    Glide(3);
    EXPECT_EQ(scrollObject->transform()->position().x, stopped);
}

TEST_F(ScrollviewItemFitTest, AGlideTimeOfZeroJumpsANegativeOneNeverMoves) {
    struct Case {
        const char* name;
        float moveTime;
        float frame;
        float x; // the panel's world x after one frame
    };
    const std::vector<Case> cases = {
        {"zero: at once", 0.0f, 0.1f, 0.4f},
        {"zero, in a frame of no length", 0.0f, 0.0f, 0.4f},
        {"negative: never", -0.5f, 0.1f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        ScrollviewItemFit* fit = MakeItem(-1.9f);
        fit->mMoveTime = c.moveTime;
        log::Capture errors;
        fit->OnClick();
        StepAt(0.1, c.frame);
        EXPECT_FLOAT_EQ(scrollObject->transform()->position().x, c.x);
        EXPECT_EQ(errors.Count(log::Level::Error), 0u);
    }
}

TEST_F(ScrollviewItemFitTest, AClickFitsTheItemAgainstTheEdgeItPassesAndOnlyAlongItsMovement) {
    struct Case {
        const char* name;
        Movement movement;
        float x, y, delta;
        engine::Vector2 offset;     // offsetX, offsetY
        engine::Vector2 clipTarget; // the clip offset glided to
    };
    const std::vector<Case> cases = {
        {"left, the item grown by delta", Movement::Horizontal, -1.9f, 0.0f, 0.2f, {0.5f, 0.0f}, {-180.0f, 0.0f}},
        {"right, less the right margin", Movement::Horizontal, 1.9f, 0.0f, 0.0f, {-0.35f, 0.0f}, {126.0f, 0.0f}},
        {"bottom, the item grown by delta", Movement::Vertical, 0.0f, -1.9f, 0.2f, {0.0f, 0.4f}, {0.0f, -144.0f}},
        {"top", Movement::Vertical, 0.0f, 1.9f, 0.0f, {0.0f, -0.3f}, {0.0f, 108.0f}},
        // Inside along x, the fit stops there: no vertical fit either.
        {"both ways, inside along x", Movement::Unrestricted, 0.0f, 0.5f, 0.0f, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        dragStarts = 0;
        ScrollviewItemFit* fit = MakeItem(c.x, c.y, c.movement, c.delta);
        EXPECT_TRUE(fit->OnMessage("OnClick"));
        EXPECT_EQ(dragStarts, 1); // the other drag-start handler is kept and told first
        EXPECT_NEAR(fit->offsetX, c.offset.x, 1e-5f);
        EXPECT_NEAR(fit->offsetY, c.offset.y, 1e-5f);
        if (c.offset.x != 0.0f || c.offset.y != 0.0f) {
            EXPECT_NEAR(fit->targetPos.x, c.offset.x, 1e-5f);
            EXPECT_NEAR(fit->targetPos.y, c.offset.y, 1e-5f);
            EXPECT_NEAR(fit->tartgetOffset.x, c.clipTarget.x, 1e-3f);
            EXPECT_NEAR(fit->tartgetOffset.y, c.clipTarget.y, 1e-3f);
        }
    }

    // An item centred exactly on a limit is inside.
    for (Movement movement : {Movement::Horizontal, Movement::Vertical}) {
        for (int side = 0; side < 2; ++side) {
            engine::Engine::Reset();
            ScrollviewItemFit* fit = MakeItem(0.0f, 0.0f, movement);
            const bool h = movement == Movement::Horizontal;
            const float limit = h ? (side == 0 ? fit->leftX : fit->rightX) : (side == 0 ? fit->bottomY : fit->topY);
            item->transform()->SetPosition(h ? engine::Vector3{limit, 0.0f, 0.0f} : engine::Vector3{0.0f, limit, 0.0f});
            ASSERT_EQ(h ? item->transform()->position().x : item->transform()->position().y, limit);
            fit->OnClick();
            EXPECT_EQ(fit->offsetX, 0.0f) << h << side;
            EXPECT_EQ(fit->offsetY, 0.0f) << h << side;
        }
    }

    // Another message is no click.
    engine::Engine::Reset();
    ScrollviewItemFit* fit = MakeItem(-1.9f);
    EXPECT_FALSE(fit->OnMessage("OnPress"));
    EXPECT_EQ(fit->offsetX, 0.0f);
}

TEST_F(ScrollviewItemFitTest, TheGlideSlowsTowardsItsTargetAndRestsWithinATenth) {
    // Half a second: each 0.1 s frame adds 0.2 to the share of the way still left.
    ScrollviewItemFit* fit = MakeItem(-1.9f);
    fit->OnClick();
    const std::vector<float> xs = {0.08f, 0.208f, 0.3232f, 0.3232f, 0.3232f}; // rests 0.0768 short
    for (std::size_t f = 0; f < xs.size(); ++f) {
        StepAt(0.1 * static_cast<double>(f + 1), 0.1f);
        EXPECT_NEAR(scrollObject->transform()->position().x, xs[f], 1e-4f) << f;
        EXPECT_EQ(fit->offsetX == 0.0f, f >= 2) << f;
    }

    // Vertically the panel's world y glides and its local y is kept; x follows the clip offset.
    engine::Engine::Reset();
    fit = MakeItem(0.0f, -1.9f, Movement::Vertical);
    fit->OnClick();
    StepAt(0.1, 0.1f);
    EXPECT_NEAR(scrollObject->transform()->position().y, 0.06f, 1e-4f);
    EXPECT_NEAR(scrollObject->transform()->localPosition().y, 21.6f, 1e-2f);
    EXPECT_NEAR(panel->clipOffset().y, -21.6f, 1e-2f);
    EXPECT_EQ(scrollObject->transform()->localPosition().x, -panel->clipOffset().x);
    StepAt(0.2, 0.1f);
    StepAt(0.3, 0.1f);
    EXPECT_EQ(fit->offsetY, 0.0f); // at rest
}

class ScrollViewOffSetToEndTest : public test::GridFixture {
protected:
    // Rows of 80 along the scroll axis in a 400 view; with `withGrid` a grid is given too.
    ScrollViewOffSetToEnd* MakeEnd(ScrollViewOffSetToEnd::OffSetToEnd type, int rows, float delay = 0.0f,
                                   float offset = 0.0f, Movement movement = Movement::Vertical,
                                   bool withGrid = false) {
        MakeList(0, movement, 400.0f);
        table = list->AddComponent<ui::UITable>();
        table->columns = 1;
        const bool vertical = movement == Movement::Vertical;
        for (int i = 0; i < rows; ++i) {
            auto* w = engine::GameObject::Create("row", list->transform())->AddComponent<ui::UISprite>();
            w->SetHeight(80);
            w->SetWidth(80);
            const float at = 80.0f * static_cast<float>(i);
            w->transform()->SetLocalPosition(vertical ? engine::Vector3{0.0f, -at, 0.0f} : engine::Vector3{at, 0.0f, 0.0f});
        }
        end = scrollObject->AddComponent<ScrollViewOffSetToEnd>();
        end->OpeType = type;
        end->table = table;
        end->WidthOrHeight = 80.0f;
        end->delay = delay;
        end->offset = offset;
        if (withGrid) {
            grid = list->AddComponent<ui::UIGrid>();
            end->grid = grid;
        }
        StepAt(0.0);
        return end;
    }
    float Y() const { return scrollObject->transform()->localPosition().y; }
    float X() const { return scrollObject->transform()->localPosition().x; }

    ui::UIGrid* grid = nullptr;
    ui::UITable* table = nullptr;
    ScrollViewOffSetToEnd* end = nullptr;
};

TEST_F(ScrollViewOffSetToEndTest, ByDataMovesByRowsOncePendingUntilTheyOverflow) {
    MakeEnd(ScrollViewOffSetToEnd::OffSetToEnd::ByData, 4); // 320 in a 400 view
    table->onReposition();
    EXPECT_EQ(Y(), 0.0f);
    EXPECT_FALSE(end->isReposition); // a later layout tries again
    for (int i = 4; i < 10; ++i) {
        engine::GameObject::Create("row", list->transform())->AddComponent<ui::UISprite>();
    }
    table->onReposition();
    EXPECT_EQ(Y(), -484.0f); // 6 × 80 + 4
    EXPECT_EQ(panel->clipOffset().y, 484.0f);
    table->onReposition();
    EXPECT_EQ(Y(), -484.0f); // once per enabling

    scrollObject->SetActive(false);
    EXPECT_EQ(Y(), 0.0f);
    EXPECT_EQ(panel->clipOffset().y, 0.0f);
    scrollObject->SetActive(true);
    table->onReposition();
    EXPECT_EQ(Y(), -484.0f);
}

TEST_F(ScrollViewOffSetToEndTest, AutoMovesByTheContentAfterItsDelay) {
    MakeEnd(ScrollViewOffSetToEnd::OffSetToEnd::Auto, 10, 0.5f, 10.0f); // 800 high
    table->Reposition(); // the table's layout puts the rows one under the other
    EXPECT_TRUE(end->isReposition);
    StepAt(0.25, 0.25f);
    EXPECT_EQ(Y(), 0.0f);
    StepAt(0.5, 0.25f);
    StepAt(0.75, 0.25f);
    EXPECT_EQ(Y(), -(800.0f - 400.0f + 10.0f));
    table->Reposition(); // once per enabling
    for (double t = 1.0; t < 2.5; t += 0.25) {
        StepAt(t, 0.25f);
    }
    EXPECT_EQ(Y(), -(800.0f - 400.0f + 10.0f));
}

TEST_F(ScrollViewOffSetToEndTest, ByDataAlongEitherAxisWithRowsFillingTheViewExactlyPending) {
    using Type = ScrollViewOffSetToEnd::OffSetToEnd;
    struct Case {
        const char* name;
        Movement movement;
        int rows;
        float moved; // along the axis
    };
    const std::vector<Case> cases = {
        {"vertical, exactly the view", Movement::Vertical, 5, 0.0f},
        {"horizontal, exactly the view", Movement::Horizontal, 5, 0.0f},
        {"horizontal, 10 rows", Movement::Horizontal, 10, -480.0f}, // 6 × 80, no count added
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        MakeEnd(Type::ByData, c.rows, 0.0f, 0.0f, c.movement);
        table->onReposition();
        const bool vertical = c.movement == Movement::Vertical;
        EXPECT_EQ(vertical ? Y() : X(), c.moved);
        EXPECT_EQ(vertical ? panel->clipOffset().y : panel->clipOffset().x, -c.moved);
        EXPECT_EQ(end->isReposition, c.moved != 0.0f);
    }
}

TEST_F(ScrollViewOffSetToEndTest, AutoAlongEitherAxisFollowsTheGridFirst) {
    using Type = ScrollViewOffSetToEnd::OffSetToEnd;
    // 800 wide; the grid's layout here leaves the rows where they are
    MakeEnd(Type::Auto, 10, 0.0f, 10.0f, Movement::Horizontal, true);
    grid->Reposition();
    StepAt(0.1);
    EXPECT_EQ(X(), -(800.0f - 400.0f + 10.0f));
    EXPECT_EQ(Y(), 0.0f);

    engine::Engine::Reset();
    MakeEnd(Type::Auto, 5, 0.0f, 10.0f); // content exactly the view: no move
    table->Reposition();
    StepAt(0.1);
    EXPECT_EQ(Y(), 0.0f);

    // With a grid it is the grid's layout that moves the view; by data a grid hooks nothing.
    engine::Engine::Reset();
    MakeEnd(Type::Auto, 10, 0.0f, 0.0f, Movement::Vertical, true);
    EXPECT_FALSE(table->onReposition);
    ASSERT_TRUE(grid->onReposition);
    grid->Reposition();
    StepAt(0.1);
    EXPECT_EQ(Y(), -400.0f);
    engine::Engine::Reset();
    MakeEnd(Type::ByData, 10, 0.0f, 0.0f, Movement::Vertical, true);
    EXPECT_FALSE(table->onReposition);
    EXPECT_FALSE(grid->onReposition);
}

} // namespace
} // namespace vor
