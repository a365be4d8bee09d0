// The notice windows: the self-closing warning, the message boxes and their callbacks, the
// confirmation panel on a recording window stack, and the power pop-up.

#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Time.h"
#include "platform/lua/State.h"
#include "platform/ui/UIEventListener.h"
#include "tests/ui/support/NoticeFixture.h"
#include "ui/windows/GuestMessageController.h"
#include "ui/windows/IUIDepthOwner.h"
#include "ui/windows/WindowManager.h"

namespace vor::test {
namespace {

using engine::Engine;

// Opens the notice windows through the message manager, lets frames pass or clicks their buttons,
// and reads back labels, callbacks and logged lines. Lua callbacks write their tag into a global
// list of the fixture's own Lua state, which LuaCalls joins into one string, so order and
// repetition show up in a plain comparison. The confirmation panel tests add a recording window
// stack: opening only leaves a pending action, and Show plays the shell's part by creating the
// window and running that action on it.
class WindowsTest : public NoticeFixture {
protected:
    // A Lua function that appends `tag` to the global list `calls`.
    lua::Function Recorder(const std::string& tag) {
        // The list is created on first use, so several recorders share it and their tags stand in
        // the order of the calls; two calls tagged a and b read back as "a;b;".
        return lua.DoString("calls = calls or {}; return function() calls[#calls + 1] = '" + tag + "' end")[0]
            .AsFunction();
    }
    std::string LuaCalls() {
        return lua.DoString("local s = '' for _, c in ipairs(calls or {}) do s = s .. c .. ';' end return s")[0]
            .AsString()
            .data();
    }
    static bool Press(const engine::Ref<engine::GameObject>& button) {
        return ui::UIEventListener::Click(button.get());
    }

    lua::State lua;
};

TEST_F(WindowsTest, WarningClosesByItself) {
    struct Case {
        float secondTextAt; // < 0: none
        float closesAt;
    } cases[] = {{-1.0f, 1.5f}, {1.0f, 1.5f}};
    for (const Case& c : cases) {
        // Hidden by hand first, so the second round starts from a closed warning too.
        mm->warningMessage->gameObject()->SetActive(false);
        const float start = engine::Time::time();
        mm->ShowWarning("first");
        float closedAt = -1.0f;
        for (int frame = 0; frame < 200 && closedAt < 0.0f; ++frame) {
            Engine::Step(0.02f);
            const float since = engine::Time::time() - start;
            // Frames are 0.02 s apart, so a margin of 0.01 s picks the one frame nearest to the
            // wanted time and the second text is sent once.
            if (c.secondTextAt >= 0.0f && std::abs(since - c.secondTextAt) < 0.01f) {
                mm->ShowWarning("second");
            }
            if (!mm->warningMessage->gameObject()->activeSelf()) {
                closedAt = since;
            }
        }
        // The margin is one frame of 0.02 s plus rounding. In the second row a new text arrives at
        // 1.0 s and the window still closes at 1.5 s, so a later text does not extend the stay.
        EXPECT_NEAR(closedAt, c.closesAt, 0.021f);
    }
}

TEST_F(WindowsTest, InformationCallbackRunsOnceOnTheSelfCloseOnly) {
    mm->ShowInfo("closes itself", Recorder("info"));
    Run(2.0f);
    EXPECT_EQ(LuaCalls(), "info;");
    mm->ShowInfo("closed by hand", Recorder("hand"));
    mm->informationMessage->CloseWindow();
    // Runs past the moment at which the window would have closed itself, so a callback left behind
    // by the closing by hand would show up here.
    Run(2.0f);
    EXPECT_EQ(LuaCalls(), "info;");
}

TEST_F(WindowsTest, SecondBoxIgnoredUntilAnswered) {
    int first = 0;
    int second = 0;
    mm->ShowMessageBox(
        "one", "", [&] { ++first; }, "", [] {});
    // The first box is still unanswered, so this call changes neither the text nor the callbacks,
    // and it logs no line either.
    mm->ShowMessageBox(
        "two", "", [&] { ++second; }, "", [] {});
    EXPECT_EQ(mm->boxMessage->labelMessgge->text(), "one");
    EXPECT_TRUE(Press(mm->boxMessage->btnOkGo));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(mm->boxMessage->isOpen);
    EXPECT_EQ(mm->boxMessage->labelMessgge->text(), "");
    EXPECT_EQ(LinesWith("boxMessage").size(), 1u);
}

TEST_F(WindowsTest, ForcedOneButtonFormKeepsFadeAndOtherCallbacks) {
    int ok = 0;
    int cancel = 0;
    mm->ShowRealNameSystem(
        "identity", "", [&] { ++ok; }, "Title");
    Run(0.1f);
    // Taken part way through the fade, so a restart to 0 by the calls below would be visible.
    const float fade = mm->realNameSystem->tween->tweenFactor();
    EXPECT_GT(fade, 0.0f);
    mm->ShowRealNameSystem(
        "ignored", "", [] {}, "Other"); // ignored while open
    // Unlike the call before it, this one gets through to the open box. It swaps the texts and the
    // cancel callback and leaves just the cancel button, while the fade and the OK callback of the
    // first call stay.
    mm->ShowAntiAddictionMsg(
        "play time", "Later", [&] { ++cancel; }, "Notice", false);
    auto& box = *mm->realNameSystem;
    EXPECT_FLOAT_EQ(box.tween->tweenFactor(), fade);
    EXPECT_EQ(box.labelMessgge->text(), "play time");
    EXPECT_EQ(box.labelTitle->text(), "Notice");
    EXPECT_EQ(box.labelCancel->text(), "Later");
    EXPECT_FALSE(box.btnOkGo->activeSelf());
    EXPECT_TRUE(box.btnCancelGo->activeSelf());
    EXPECT_TRUE(static_cast<bool>(box.okAction)); // not replaced
    EXPECT_TRUE(Press(box.btnCancelGo));
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(ok, 0);
    // Two lines for three calls, since the ignored one leaves none. The first shows the default
    // that stands in for an empty OK text.
    EXPECT_EQ(LinesWith("realNameSystem"),
              (std::vector<std::string>{"MessageManager: realNameSystem Title|identity|确定",
                                        "MessageManager: realNameSystem Notice|play time|Later"}));
}

TEST_F(WindowsTest, OkClosesThenNativeThenLua) {
    auto& box = *mm->boxMessage;
    std::string order;
    mm->ShowMessageBox("order", "", Recorder("lua"), "", lua::Function());
    // Set on the box itself, because the call above fills the Lua side; with both present, one
    // click shows their order. The lambda notes whether the box is already closed and whether Lua
    // has run yet.
    box.okAction = [&] {
        order += box.isOpen ? "open;" : "closed;";
        order += LuaCalls().empty() ? "native-first;" : "lua-first;";
    };
    EXPECT_TRUE(Press(box.btnOkGo));
    EXPECT_EQ(order, "closed;native-first;");
    EXPECT_EQ(LuaCalls(), "lua;");
    EXPECT_FALSE(static_cast<bool>(box.okAction));
    EXPECT_FALSE(box.okLuaAction);
}

TEST_F(WindowsTest, BoxOpenedFromOkKeepsItsCallbacks) {
    int followUp = 0;
    // The callback opens the same box again from inside the click. The box must therefore let go
    // of its old callbacks before it runs them; clearing them afterwards would wipe the
    // follow-up's, and the second click would do nothing.
    mm->ShowMessageBox("first", "", [&] { mm->ShowMessageBox("follow-up", "", [&] { ++followUp; }); });
    EXPECT_TRUE(Press(mm->boxMessage->btnOkGo));
    ASSERT_TRUE(mm->boxMessage->isOpen);
    EXPECT_EQ(mm->boxMessage->labelMessgge->text(), "follow-up");
    EXPECT_TRUE(Press(mm->boxMessage->btnOkGo));
    EXPECT_EQ(followUp, 1);
}

TEST_F(WindowsTest, DefaultButtonTexts) {
    ui::Localization::AddTable("EN", {{"确定", "OK"}, {"取消", "Cancel"}});
    ASSERT_TRUE(ui::Localization::LoadDictionary("EN"));
    // Empty button texts take the defaults looked up in the EN table, so OK and Cancel are logged;
    // the second box shows that given texts are used as they are.
    mm->ShowMessageBox(
        "two buttons", "", [] {}, "", [] {});
    mm->ShowMessageBox2(
        "given", "Yes", [] {}, "No", [] {});
    mm->ShowMessageBox("", "", lua::Function(), "", lua::Function()); // ignored: open
    mm->ShowAntiAddictionMsg(
        "literal", "", [] {}, "", true);
    // The prefix matches boxMessage and boxMessage2 but not realNameSystem, so the last call adds
    // no line here.
    EXPECT_EQ(LinesWith("MessageManager: box"),
              (std::vector<std::string>{"MessageManager: boxMessage |two buttons|OK|Cancel",
                                        "MessageManager: boxMessage2 |given|Yes|No"}));
    EXPECT_EQ(mm->realNameSystem->labelOk->text(), "确定"); // the one-button form's literal default
}

TEST_F(WindowsTest, MissingButtonIsUnbound) {
    engine::GameObject* go = engine::GameObject::Create("bare box");
    engine::GameObject* ok = engine::GameObject::Create("ok", go->transform());
    // Switched off before the component is added, so its wake-up waits until the OK button has
    // been assigned; otherwise there would be no button to bind yet.
    go->SetActive(false);
    auto* box = go->AddComponent<BoxMessageController>();
    box->btnOkGo = ok;
    go->SetActive(true); // wakes: binds what exists
    int pressed = 0;
    box->SetBoxMessage(
        "no cancel here", "", [&] { ++pressed; }, "", [&] { pressed += 10; }, "");
    EXPECT_TRUE(box->isOpen);
    EXPECT_TRUE(ui::UIEventListener::Click(ok));
    // The OK callback adds 1 and the cancel callback 10, so exactly 1 means that OK ran once and
    // cancel did not.
    EXPECT_EQ(pressed, 1);
}

TEST_F(WindowsTest, ClosingEmptiesTheBoxAndRestoresItsDepth) {
    BoxMessageController& box = *mm->boxMessage;
    box.labelMessgge->SetText("before");
    mm->ShowMessageBox(
        "", "Go", [] {}, "Back", [] {});
    EXPECT_EQ(box.labelMessgge->text(), "before") << "an empty message leaves the label";
    ASSERT_TRUE(box.panel);
    const int origin = box.originPanelDepth;
    EXPECT_EQ(origin, 50) << "the layout's depth";
    EXPECT_TRUE(box.btnOkGo->activeSelf());
    EXPECT_TRUE(box.btnCancelGo->activeSelf());
    // Raises the open box from 50 to 100. Closing has to bring the panel back to the remembered
    // 50, or the next opening would start from the raised depth.
    mm->SetMessageBoxPanelDepth(origin + 50);
    EXPECT_EQ(box.panel->depth, origin + 50);
    EXPECT_TRUE(box.isOpen);
    mm->CloseMessageBox();
    EXPECT_FALSE(box.isOpen);
    EXPECT_FALSE(box.gameObject()->activeSelf());
    EXPECT_FALSE(box.btnOkGo->activeSelf());
    EXPECT_FALSE(box.btnCancelGo->activeSelf());
    EXPECT_EQ(box.labelMessgge->text(), "");
    EXPECT_EQ(box.labelTitle->text(), "");
    EXPECT_EQ(box.panel->depth, origin);

    // Disabled by other means, the box counts as closed and opens again.
    mm->ShowMessageBox(
        "one", "", [] {}, "", [] {});
    // The object is hidden without closeWin, yet isOpen has to drop as well; if it stayed true,
    // the next ShowMessageBox would be ignored as a second box.
    box.gameObject()->SetActive(false);
    EXPECT_FALSE(box.isOpen);
    mm->ShowMessageBox(
        "two", "", [] {}, "", [] {});
    EXPECT_EQ(box.labelMessgge->text(), "two");

    // The script form with a title has its OK button only.
    BoxMessageController& notice = *mm->realNameSystem;
    mm->ShowOMRANotice("rest", "", lua::Function(), "Time");
    EXPECT_EQ(notice.labelTitle->text(), "Time");
    EXPECT_TRUE(notice.btnOkGo->activeSelf());
    EXPECT_FALSE(notice.btnCancelGo->activeSelf());
    // The one-button cancel form shows cancel only, with its literal default.
    notice.closeWin();
    mm->ShowAntiAddictionMsg(
        "late", "", [] {}, "Rest", false);
    EXPECT_FALSE(notice.btnOkGo->activeSelf());
    EXPECT_TRUE(notice.btnCancelGo->activeSelf());
    EXPECT_EQ(notice.labelCancel->text(), "取消");
    EXPECT_EQ(notice.labelTitle->text(), "Rest");
}

TEST_F(WindowsTest, EachOpeningRestartsItsFadeAndLaysOutItsButtons) {
    WarningMessageController& warning = *mm->warningMessage;
    mm->ShowWarning("one");
    Run(0.1f);
    ASSERT_GT(warning.tween->tweenFactor(), 0.0f);
    mm->ShowWarning("two");
    EXPECT_EQ(warning.tween->tweenFactor(), 0.0f) << "the fade starts again";
    EXPECT_TRUE(warning.aniGroup->isPlaying()) << "and the pop-up group plays";

    BoxMessageController& box = *mm->boxMessage;
    box.labelTitle->SetText("old title");
    // A count taken beforehand, because the table may have been laid out earlier; the test asks
    // for more than this, not for a fixed number.
    const int laidOut = box.btnTable->repositionCount();
    mm->ShowMessageBox(
        "m", "", [] {}, "", [] {});
    EXPECT_EQ(box.labelTitle->text(), "") << "the native form's title is empty";
    EXPECT_EQ(box.tween->tweenFactor(), 0.0f);
    EXPECT_TRUE(box.tween->enabled());
    EXPECT_GT(box.btnTable->repositionCount(), laidOut);
    // A forced update over the open box keeps its fade where it is.
    Run(0.1f);
    const float fade = box.tween->tweenFactor();
    ASSERT_GT(fade, 0.0f);
    // The last argument forces the update, so the open box takes the new text instead of ignoring
    // the call, and its fade must not jump back to 0.
    box.SetBoxMessage(
        "forced", "Fine", [] {}, "", true, true);
    EXPECT_EQ(box.tween->tweenFactor(), fade);
    EXPECT_EQ(box.labelMessgge->text(), "forced");
}

// The window stack as the shell's scene manager would be: Push records, the test shows the
// window and runs the one-shot action.
class RecordingDepth : public engine::MonoBehaviour, public IUIDepthOwner {
public:
    std::vector<std::string>* journal = nullptr;
    // The depth comes by reference and is changed in place, by 10 up here and 10 down in
    // ResetUIDepth, so a missing or doubled call shows in the final number. The journal must be
    // set before either runs.
    void SetUIDepth(int& depth) override {
        journal->push_back("raise " + std::to_string(depth));
        depth += 10;
    }
    void ResetUIDepth(int& depth) override {
        journal->push_back("lower " + std::to_string(depth));
        depth -= 10;
    }
};

class SureContinuePanelTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        auto& host = Network::NetworkHost::Host();
        // Holds one action, so a second opening before Show replaces the first one's action.
        host.SetCallBack = [this](std::function<void(engine::GameObject*)> action) { pending = std::move(action); };
        host.Push = [this](const std::string& name, bool animate) {
            journal.push_back("push " + name + (animate ? " animated" : ""));
        };
        host.Pop = [this](const std::string& name, bool animate) {
            // The name is put in quotes because the panel pops with an empty one, which would
            // otherwise be invisible in the journal.
            journal.push_back("pop '" + name + "'" + (animate ? " animated" : ""));
        };
        // Hands out the address of the test's own depth, so what the window adds or takes away can
        // be read directly from the fixture.
        host.CurrentDepth = [this] { return &depth; };
    }
    // Shows the pushed window and runs the pending action once.
    GuestMessageController* Show(bool withController = true) {
        // Copied by value, so dropping a component below changes this test's layout and not the
        // loaded template.
        engine::Template layout = *engine::Resources::LoadTemplate(layouts::kSureContinuePanel);
        if (!withController) {
            // Relies on the controller being the last component of the layout's root.
            layout.root().components.pop_back();
        }
        engine::GameObject* window = engine::Object::Instantiate(layout, root->transform());
        window->AddComponent<RecordingDepth>()->journal = &journal;
        window->SetActive(true);
        // Taken out and emptied in one step, so the action runs at most once, as on the real
        // stack.
        auto action = std::exchange(pending, nullptr);
        EXPECT_TRUE(static_cast<bool>(action));
        if (action) {
            action(window);
        }
        return window->GetComponent<GuestMessageController>();
    }

    std::function<void(engine::GameObject*)> pending;
    std::vector<std::string> journal;
    int depth = 100;
};

TEST_F(SureContinuePanelTest, YesPopsFirstAndDepthsGoBack) {
    // Opened twice before any window is shown: both pushes are recorded, but the first action is
    // overwritten, so "stale" must never appear in the journal.
    WindowManager::OpenSureContinuePanel(
        "first", "", [this] { journal.push_back("stale"); }, "", [] {});
    WindowManager::OpenSureContinuePanel(
        "Continue as guest?", "Go", [this] { journal.push_back("yes"); }, "", [this] { journal.push_back("no"); });
    GuestMessageController* panel = Show();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isOpen);
    EXPECT_EQ(depth, 110);
    EXPECT_EQ(screen.Lines().back(), "WindowManager: SureContinuePanel Continue as guest?|Go|取消");
    EXPECT_TRUE(ui::UIEventListener::Click(panel->btnYes.get()));
    // The order matters to callbacks: the window is popped before the answer runs, so a callback
    // can open another one, and the depth goes from 110 back to 100 only after that.
    EXPECT_EQ(journal, (std::vector<std::string>{"push SureContinuePanel animated", "push SureContinuePanel animated",
                                                 "raise 100", "pop ''", "yes", "lower 110"}));
    EXPECT_EQ(depth, 100);
    EXPECT_FALSE(panel->isOpen);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// The layout comes without its controller here, so the pending action has to add one and find its
// buttons and labels before it can fill in the texts.
TEST_F(SureContinuePanelTest, WindowWithoutControllerGetsOneAndLuaForm) {
    WindowManager::OpenSureContinuePanel("lua", "", Recorder("yes"), "Back", Recorder("no"));
    GuestMessageController* panel = Show(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->labNo->text(), "Back");
    EXPECT_TRUE(ui::UIEventListener::Click(panel->btnNo.get()));
    EXPECT_EQ(LuaCalls(), "no;");
    EXPECT_EQ(journal.back(), "lower 110");
}

TEST_F(SureContinuePanelTest, ButtonLabelsAndADisabledPanel) {
    WindowManager::OpenSureContinuePanel(
        "", "Go", [] {}, "", [] {});
    GuestMessageController* panel = Show();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->labYes->text(), "Go");
    EXPECT_EQ(panel->labNo->text(), "取消");
    EXPECT_TRUE(panel->btnNo->activeSelf());
    panel->gameObject()->SetActive(false);
    EXPECT_FALSE(panel->isOpen) << "disabled: closed";
    // Text set between closing and reopening, so that the empty message below has something
    // recognisable to leave alone.
    panel->labDesc->SetText("kept");
    panel->SetBoxMessage(
        "", "", [] {});
    EXPECT_TRUE(panel->isOpen);
    EXPECT_EQ(panel->labDesc->text(), "kept") << "an empty message leaves the label";
    EXPECT_EQ(panel->labYes->text(), "确定");
    EXPECT_FALSE(panel->btnNo->activeSelf()) << "the one-button form";
}

TEST_F(SureContinuePanelTest, AnOpenPanelIgnoresTheNextFilling) {
    WindowManager::OpenSureContinuePanel(
        "first", "", [] {}, "", [] {});
    GuestMessageController* panel = Show();
    ASSERT_NE(panel, nullptr);
    panel->SetBoxMessage(
        "second", "", [] {}, "", [] {});
    EXPECT_EQ(panel->labDesc->text(), "first");
    // A second raise would move the depth on to 120, while a single closing takes back 10.
    EXPECT_EQ(journal, (std::vector<std::string>{"push SureContinuePanel animated", "raise 100"}))
        << "raised once";
}

TEST_F(SureContinuePanelTest, NoWindowStack) {
    // Takes away the stack functions installed by SetUp, so opening has nowhere to push and must
    // say so in the log.
    Network::NetworkHost::Reset();
    log::Capture capture;
    WindowManager::OpenSureContinuePanel(
        "x", "", [] {}, "", [] {});
    EXPECT_TRUE(capture.Contains("WindowManager.OpenSureContinuePanel : there is no window stack"));
}

// Timing of the restart: the second value comes at 0.5 s. One second later the first play's 1.2 s
// are long over, yet the pop-up must still be there; another 0.3 s makes 1.3 s since the second
// play, and it is gone.
TEST_F(WindowsTest, PowerPopupRestartsWithTheNewValue) {
    mm->ShowFightPower("100");
    Run(0.5f);
    mm->ShowFightPower("200");
    auto& tips = *mm->powerShow;
    EXPECT_TRUE(tips.gameObject()->activeSelf());
    EXPECT_TRUE(tips.effextGo->activeSelf());
    EXPECT_EQ(tips.labelPower->text(), "200");
    EXPECT_EQ(tips.effectAni->playCount(), 2);
    EXPECT_EQ(tips.effectAni->playedState(), "UI_zhali_effect");
    Run(1.0f);
    EXPECT_TRUE(tips.gameObject()->activeSelf()); // restarted: 1.2 s from the second play
    Run(0.3f);
    EXPECT_FALSE(tips.gameObject()->activeSelf());
    EXPECT_EQ(tips.labelPower->text(), "");
    EXPECT_EQ(LinesWith("powerShow"),
              (std::vector<std::string>{"MessageManager: powerShow 100", "MessageManager: powerShow 200"}));
}

} // namespace
} // namespace vor::test
