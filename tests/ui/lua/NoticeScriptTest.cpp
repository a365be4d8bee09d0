// End to end with real components: a Lua state runs the sample script through the notice
// centre's bindings, and the screen log shows what became visible, in order.

#include "platform/lua/State.h"
#include "platform/ui/UIEventListener.h"
#include "tests/ui/support/NoticeFixture.h"
#include "ui/lua/NoticeBindings.h"

namespace vor::test {
namespace {

using NoticeScriptTest = NoticeFixture;

TEST_F(NoticeScriptTest, SampleScriptThroughTheBindings) {
    lua::State lua;
    BindNoticeCentre(lua);
    lua.AddSearchPath(VOR_SOURCE_DIR "/data/lua");
    ASSERT_TRUE(lua.DoFile("NoticeSample.lua"));
    engine::Engine::Step(0.02f);
    log::Capture capture;
    ASSERT_TRUE(lua.Call("NoticeSample", "Run"));
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
    EXPECT_TRUE(capture.Contains("MessageManager.ShowWarning : expected a string for str, got table"));
    EXPECT_EQ(mm->maxCommonHintCount, 2);

    NoticeFixture::Run(0.6f);
    EXPECT_TRUE(ui::UIEventListener::Click(mm->boxMessage->btnOkGo.get()));
    EXPECT_EQ(lua.Get("NoticeSample.answer").AsString(), "ok");
    engine::Engine::Step(0.02f);
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{
                                  "MessageManager: boxMessage |开始战斗？|确定|取消",
                                  "MessageManager: specailHint 特别提示",
                                  "MessageManager: tip 欢迎回来",
                                  "MessageManager: warningMessage 42",
                                  "MessageManager: horseLampMessage 系统公告：今晚维护",
                                  "MessageManager: commonHint 出发！",
                              }));
}

TEST_F(NoticeScriptTest, WindowReferencesReadAndWrite) {
    lua::State lua;
    BindNoticeCentre(lua);
    const auto r = lua.DoString(R"(
        local mm = MessageManager.Instance()
        local box = mm.boxMessage
        mm.boxMessage = mm.realNameSystem      -- scripts may rewire a reference
        mm:ShowMessageBox("rewired", "", nil, "", nil)
        local open = mm.realNameSystem.isOpen
        mm.realNameSystem:closeWin()
        mm.boxMessage = box
        mm.warningMessage.durationTime = 3
        return open, mm.realNameSystem.isOpen, mm.horseLampMessage:IsFinishRunAllHorse()
    )");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r[0].AsBool());
    EXPECT_FALSE(r[1].AsBool());
    EXPECT_TRUE(r[2].AsBool());
    EXPECT_EQ(mm->boxMessage->gameObject()->name(), "boxMessage");
    EXPECT_FLOAT_EQ(mm->warningMessage->durationTime, 3.0f);
}

TEST_F(NoticeScriptTest, WrongTypesShowNothing) {
    lua::State lua;
    BindNoticeCentre(lua);
    log::Capture capture;
    lua.DoString(R"(
        local mm = MessageManager.Instance()
        mm:showTip("t", "red", 3)
        mm:ShowFlyText("t", {r = 1}, 7)
        mm:CommonHint(false)
        mm:SpecailHint("s", "soon")
        mm:ShowInfo("i", 5)
        mm:ShowMessageBox("m", "", "not a function", "", nil)
        mm:SetHorseShowState("yes")
        WindowManager.OpenSureContinuePanel("d", "", 1, "", nil)
    )");
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(screen.Lines().empty());
    EXPECT_EQ(capture.Count(log::Level::Error), 8u);
    EXPECT_TRUE(capture.Contains("MessageManager.showTip : expected a colour table for color, got string"));
    EXPECT_TRUE(capture.Contains("MessageManager.ShowFlyText : expected a position table for pos, got integer"));
    EXPECT_TRUE(capture.Contains("WindowManager.OpenSureContinuePanel : expected a function for okCallback"));
}

} // namespace
} // namespace vor::test
