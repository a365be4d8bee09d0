// End to end with real components: a Lua state's fill function bound to an 8-item grid over
// 10,000 rows (as the panel host binds it), scrolled by injected drags and the momentum that
// follows to the end and back; a long press on an item reaching its Lua handler and a tap the
// script's Event.Brocast.

#include <gtest/gtest.h>

#include <cmath>

#include "net/LuaStateCaller.h"
#include "net/NetworkHost.h"
#include "platform/lua/State.h"
#include "platform/ui/UIEventListener.h"
#include "tests/ui/support/GridFixture.h"
#include "ui/grid/UISuperGrid.h"
#include "ui/install/InstallUI.h"

namespace vor {
namespace {

class GridScriptTest : public test::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        InstallUI();
        lua.AddSearchPath(VOR_SOURCE_DIR "/data/lua");
        ASSERT_TRUE(lua.DoFile("GridSample.lua"));
        caller = std::make_unique<Network::LuaStateCaller>(lua);
        Network::NetworkHost::SetLuaCaller(caller.get());
    }
    void TearDown() override {
        Network::NetworkHost::Reset();
        ui::UIEventListener::clickAnnouncer = nullptr;
        GridFixture::TearDown();
    }
    // Drags the list by `total` in steps no longer than an item, then lets it glide to rest.
    void DragBy(float total) {
        scroll->Press(true);
        const float step = total > 0 ? 90.0f : -90.0f;
        for (float done = 0.0f; std::abs(done) < std::abs(total); done += step) {
            scroll->Drag({0.0f, step});
        }
        scroll->Press(false);
        for (int f = 0; f < 200 && scroll->currentMomentum().sqrMagnitude() > 0.0f; ++f) {
            StepAt(t += 0.016, 0.016f);
        }
    }
    float ScrollY() const { return scrollObject->transform()->localPosition().y; }
    long LuaInt(std::string_view name) { return static_cast<long>(lua.Get(name).AsInteger()); }

    lua::State lua;
    std::unique_ptr<Network::LuaStateCaller> caller;
    double t = 0.0;
};

TEST_F(GridScriptTest, TheScriptFillsEveryRowScrollingToTheEndAndBack) {
    MakeList(8, ui::UIScrollView::Movement::Vertical);
    auto* grid = list->AddComponent<UISuperGrid>();
    grid->minIndex = -9999;
    grid->maxIndex = 0;
    // What the panel host's AddInitializeItem does: the Lua function gets each wrap.
    lua::Function fill = lua.GetFunction("GridSample", "OnInitializeItem");
    long wraps = 0;
    grid->onInitializeItem = [&](engine::GameObject* go, int wrapIndex, int realIndex) {
        ++wraps;
        fill.Call({go->name(), wrapIndex, realIndex, static_cast<double>(go->transform()->localPosition().y)});
    };
    grid->Init();
    while (ScrollY() < 10000.0f * 100.0f - 600.0f) {
        DragBy(20000.0f);
    }
    EXPECT_EQ(LuaInt("GridSample.distinct"), 10000);
    EXPECT_EQ(LuaInt("GridSample.lowest"), -9999);
    EXPECT_TRUE(scroll->restrictWithinPanel); // the list met its last row
    while (ScrollY() > 0.0f) {
        DragBy(-20000.0f);
    }
    EXPECT_EQ(LuaInt("GridSample.highest"), 0);
    EXPECT_EQ(LuaInt("GridSample.bad"), 0); // every real index matched its item's row
    EXPECT_EQ(LuaInt("GridSample.fills"), wraps);
    EXPECT_GE(wraps, 2 * (10000 - 8)); // each row beyond the first eight, down and back up
}

TEST_F(GridScriptTest, ALongPressAndATapOnAnItemReachTheScript) {
    MakeList(8, ui::UIScrollView::Movement::Vertical);
    engine::GameObject* item = Item(2);
    auto* listener = ui::UIEventListener::Get(item);
    lua::Function onLongClick = lua.GetFunction("GridSample", "OnLongClick");
    listener->onLongClick = [onLongClick](engine::GameObject* go) { onLongClick.Call({go->name()}); };
    int clicks = 0;
    listener->onClick = [&](engine::GameObject*) { ++clicks; };

    now = 5.0;
    ui::UIEventListener::Press(item, true);
    now = 6.0;
    ui::UIEventListener::Press(item, false);
    EXPECT_EQ(lua.Get("GridSample.longClicks").AsTable().Get(1).AsString(), "2");
    EXPECT_EQ(clicks, 0);

    now = 7.0;
    ui::UIEventListener::Press(item, true);
    now = 7.2;
    ui::UIEventListener::Press(item, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lua.Get("Event.heard").AsTable().Get(1).AsString(),
              "GobalClickEvent:" + std::to_string(item->GetInstanceID()));
}

} // namespace
} // namespace vor
