// Scripts driving the interface components: drag calls, the name index, gray mode, the path
// runner's points, an animation group, and what they refuse.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITweener.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/lua/InterfaceBindings.h"
#include "ui/scene/MotionHelpers.h"
#include "ui/scene/SceneHelpers.h"
#include "ui/widgets/GrayWidgets.h"
#include "ui/widgets/LuaUIDragDropItem.h"

namespace vor::test {
namespace {

class ComponentBindingsTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        lua.Bind<engine::Object>("Engine.Object").Property("name", &engine::Object::name);
        lua.Bind<engine::GameObject>("Engine.GameObject").Base<engine::Object>();
        BindInterface(lua);
    }
    void Set(const char* name, const lua::Value& v) { lua.Set(name, v); }
    lua::State lua;
};

TEST_F(ComponentBindingsTest, DragCallsReachScriptFunctionsWithTheItem) {
    auto* item = Make("Card")->AddComponent<LuaUIDragDropItem>();
    Set("item", lua.Wrap(item));
    ASSERT_TRUE(lua.DoString(R"(
        calls = {}
        item.OnDragStartDelegate = function(go) calls[#calls + 1] = "start " .. go.name end
        item.OnDragEndDelegate = function(go) calls[#calls + 1] = "end " .. go.name end
    )"));
    const ui::UIDragDropItem::Touch touch{1, {10, 0}};
    item->OnPress(true, touch);
    item->OnDrag(touch, {10, 0});
    item->OnDragEnd(touch);
    const auto r = lua.DoString("return table.concat(calls, ',')");
    EXPECT_EQ(r[0].AsString(), "start Card,end Card");

    log::Capture capture;
    lua.DoString("item.OnDragEndDelegate = 5");
    EXPECT_TRUE(capture.Contains("LuaUIDragDropItem.OnDragEndDelegate"));
    EXPECT_TRUE(item->OnDragEndDelegate) << "a refused value keeps the function";
    lua.DoString("item.OnDragEndDelegate = nil");
    EXPECT_FALSE(item->OnDragEndDelegate);
}

TEST_F(ComponentBindingsTest, ScriptsSetTheLongPressAndItsThreshold) {
    engine::GameObject* button = Make("Button");
    Set("button", lua.Wrap(button));
    ASSERT_TRUE(lua.DoString(R"(
        long = {}
        local listener = UIEventListener.Get(button)
        listener.onLongClick = function(go) long[#long + 1] = go.name end
        listener.deltaLongClickTime = 2
    )"));
    double now = 10.0;
    engine::Time::SetRealClock([&now] { return now; });
    for (double held : {1.0, 2.5}) {
        now = 10.0;
        ui::UIEventListener::Press(button, true);
        now += held;
        ui::UIEventListener::Press(button, false);
    }
    engine::Time::SetRealClock(nullptr);
    EXPECT_EQ(lua.DoString("return table.concat(long, ',')")[0].AsString(), "Button") << "only the hold past 2 s";
    EXPECT_FLOAT_EQ(ui::UIEventListener::Get(button)->deltaLongClickTime, 2.0f);
}

TEST_F(ComponentBindingsTest, ScriptsReachIndexedObjectsGrayModeAndThePathRunner) {
    engine::GameObject* root = Make("Window", nullptr, false);
    auto* refs = root->AddComponent<UIRef>();
    refs->goList = {Make("Icon", root)};
    root->SetActive(true);
    auto* icon = refs->goList[0]->AddComponent<UISuperTexture>();
    auto* runner = Make("Runner")->AddComponent<RunPlayAmina>();
    engine::Shader::Add(kGrayShaderName);
    Set("refs", lua.Wrap(refs));
    Set("icon", lua.Wrap(icon));
    Set("runner", lua.Wrap(runner));

    const auto r = lua.DoString(R"(
        icon:SetGray()
        runner:SetSartRun()
        runner:addRunPos(1, 2, 3)
        runner:SetMoverTree(3)
        return refs:GetGameObject("Icon").name, refs:GetGameObject("None") == nil
    )");
    ASSERT_TRUE(r);
    EXPECT_EQ(r[0].AsString(), "Icon");
    EXPECT_TRUE(r[1].AsBool());
    EXPECT_EQ(icon->shader(), engine::Shader::Find(kGrayShaderName));
    ASSERT_EQ(runner->poslist.size(), 1u);
    EXPECT_EQ(runner->poslist[0], (engine::Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(runner->moveSpeed, 3.0f);

    log::Capture capture;
    lua.DoString(R"(runner:addRunPos(1, "two", 3))");
    lua.DoString("runner:SetMoverTree(0/0)");
    EXPECT_EQ(runner->poslist.size(), 1u);
    EXPECT_FLOAT_EQ(runner->moveSpeed, 3.0f);
    EXPECT_TRUE(capture.Contains("RunPlayAmina.addRunPos"));
    EXPECT_TRUE(capture.Contains("RunPlayAmina.SetMoverTree"));
}

TEST_F(ComponentBindingsTest, ScriptsPlayAGroupAndHearItFinish) {
    engine::GameObject* piece = Make("Piece");
    auto* tween = piece->AddComponent<ui::TweenAlpha>();
    tween->duration = 0.3f;
    tween->SetEnabled(false);
    auto* group = Make("Window")->AddComponent<UIAnimationGroup>();
    auto take = std::make_shared<UITweenTake>();
    take->go = piece;
    group->AddTweenTake(take);
    Set("group", lua.Wrap(group));

    ASSERT_TRUE(lua.DoString(R"(
        finished = 0
        done = function() finished = finished + 1 end
        group.OnFinishAnimation = done
        group:PlayForward()
    )"));
    EXPECT_TRUE(lua.DoString("return group.isPlaying")[0].AsBool());
    Frames(4);
    const auto r = lua.DoString(R"(
        local seen = {finished, group.isPlaying, group.OnFinishAnimation == done}
        group:PlayReverse()
        seen[#seen + 1] = group.curForward
        group:Pause()
        group:Stop()
        seen[#seen + 1] = group.curForward
        seen[#seen + 1] = group.isPlaying
        return table.unpack(seen)
    )");
    ASSERT_TRUE(r);
    EXPECT_EQ(r[0].AsInteger(), 1);
    EXPECT_FALSE(r[1].AsBool());
    EXPECT_TRUE(r[2].AsBool()) << "the script reads back its own function";
    EXPECT_FALSE(r[3].AsBool());
    EXPECT_TRUE(r[4].AsBool()) << "Stop goes back to forwards";
    EXPECT_FALSE(r[5].AsBool());

    ASSERT_TRUE(lua.DoString("group:Toggle() group:ReInit()"));
    EXPECT_FALSE(group->curForward()) << "toggled from forwards";
    log::Capture capture;
    lua.DoString("group.OnFinishAnimation = 5");
    EXPECT_TRUE(capture.Contains("UIAnimationGroup.OnFinishAnimation"));
    EXPECT_TRUE(group->OnFinishAnimation) << "a refused value keeps the function";
    lua.DoString("group.OnFinishAnimation = nil");
    EXPECT_FALSE(group->OnFinishAnimation);
    EXPECT_TRUE(lua.DoString("return group.OnFinishAnimation == nil")[0].AsBool());
}

} // namespace
} // namespace vor::test
