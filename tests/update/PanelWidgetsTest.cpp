// The update panel built from its template: each box's group shows with its text and its button
// closes it (one press line), and the version notice's pages, dots and arrows as the pages turn.
#include "platform/engine/core/Template.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "tests/update/UpdateFixture.h"
#include "ui/notice/Notice.h"
#include "update/InstallUpdate.h"

#include <algorithm>
#include <functional>

namespace vor::test {
namespace {

// Drives the update panel's widget tree as a user would: a test opens a group through the panel's
// own methods, finds widgets by their path from the root and presses buttons through
// UIEventListener::Click. The fixture's panel is disabled, so passing frames do not start or tick
// the controller; a test that needs a live panel makes its own. Calls to the controller are
// recorded by scoped hooks, which end with their block. Two clocks matter: the click guard runs on
// real time, so tests sleep for it, while the page tween advances with the steps given to Frame.
class PanelWidgetsTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        go = engine::Object::Instantiate(engine::Template(GameUpdatePanelTemplate()));
        panel = go->GetComponent<GameUpdatePanel>();
        // Must come before any frame passes: an enabled panel starts the controller at its second
        // end of frame, as the Start test below shows.
        panel->SetEnabled(false); // shows what the test asks for; ticks no controller
    }
    void TearDown() override {
        engine::Object::DestroyImmediate(go);
        UpdateTest::TearDown();
    }
    // Paths are relative to the panel's root. An unknown path gives nullptr, so a caller that
    // dereferences the result relies on the widget being in the template.
    engine::GameObject* At(const std::string& path) const {
        engine::Transform* t = go->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    // Looks at the whole chain of parents: a button left active inside a hidden group is not
    // shown. A path that finds nothing also counts as not shown, so it is the true checks that
    // prove a path exists.
    bool Shown(const std::string& path) const {
        engine::GameObject* w = At(path);
        return w != nullptr && w->activeInHierarchy();
    }
    // Gives a marker instead of null both for a missing widget and for one without a label, so a
    // failed comparison prints what went wrong and the test goes on.
    std::string Text(const std::string& path) const {
        engine::GameObject* w = At(path);
        ui::UILabel* label = w != nullptr ? w->GetComponent<ui::UILabel>() : nullptr;
        return label != nullptr ? label->text() : "<no label>";
    }
    // Sleeps 10 ms past the panel's half-second click guard. The wait is a real one because
    // stepping frames does not move the guard's clock.
    static void AfterGuard() { std::this_thread::sleep_for(std::chrono::milliseconds(510)); }

    // Owned by the fixture and destroyed in TearDown; panel points to a component of this object
    // and ends with it.
    engine::GameObject* go = nullptr;
    GameUpdatePanel* panel = nullptr;
};

TEST_F(PanelWidgetsTest, EachBoxShowsItsTextAndItsButtonClosesIt) {
    struct Case {
        const char* name;
        std::function<void(GameUpdatePanel&)> open;
        const char* group;
        const char* label;
        const char* text;
        const char* button;
        // The exact log line for the press. It need not name the button itself: Btn_No is logged
        // as its parent, UI_Sure/UI_Btn.
        const char* press;
    };
    const Case cases[] = {
        {"tip", [](GameUpdatePanel& p) { p.ShowTip("执行下载失败"); }, "UI_Tip", "UI_Tip/Label_Tip_1", "执行下载失败",
         "UI_Tip/Btn_Exit", "GameUpdatePanel: press UI_Tip/Btn_Exit"},
        {"question", [](GameUpdatePanel& p) { p.SetResourceUpdate(2.5f); }, "UI_Update", "UI_Update/Label_Tip_1",
         "需要下载2.5M", "UI_Update/Btn_Update", "GameUpdatePanel: press UI_Update/Btn_Update"},
        {"announce", [](GameUpdatePanel& p) { p.SetAnnounce(true, "Maintenance", "at noon"); }, "UI_Announce",
         "UI_Announce/ScrollView/Label_Content", "at noon", "UI_Announce/Btn_Confirm",
         "GameUpdatePanel: press UI_Announce/Btn_Confirm"},
        {"message, OK", [](GameUpdatePanel& p) { p.onNetworkConnectBreak(); }, "UI_Sure", "UI_Sure/Label_Msg",
         "网络异常，请重新登录。", "UI_Sure/Btn_Ok", "GameUpdatePanel: press UI_Sure/Btn_Ok"},
        {"message, yes or no", [](GameUpdatePanel& p) { p.onNetworkConnectAbort(); }, "UI_Sure", "UI_Sure/Label_Msg",
         "网络异常，是否重新连接网络。", "UI_Sure/UI_Btn/Btn_No", "GameUpdatePanel: press UI_Sure/UI_Btn"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the count below sees the press of this box and none from
        // earlier rows.
        ui::ScreenLog::Capture screen;
        // The group has to start hidden, otherwise the check after opening would prove nothing.
        // Two rows use UI_Sure, so this also confirms that the row before closed it.
        EXPECT_FALSE(Shown(c.group)) << c.name;
        c.open(*panel);
        EXPECT_TRUE(Shown(c.group)) << c.name;
        EXPECT_EQ(Text(c.label), c.text) << c.name;
        EXPECT_TRUE(Shown(c.button)) << c.name;
        // The rows share one panel and so one guard. Without this wait the press would fall within
        // half a second of the previous row's and be ignored.
        AfterGuard();
        // Click is also true for a press that the guard ignores, so the proof that the press was
        // accepted is the group closing on the next line.
        EXPECT_TRUE(ui::UIEventListener::Click(At(c.button))) << c.name;
        EXPECT_FALSE(Shown(c.group)) << c.name;
        EXPECT_EQ(std::count(screen.Lines().begin(), screen.Lines().end(), c.press), 1) << c.name;
    }
    // The message box shows either its OK button or its yes/no pair.
    panel->onNetworkConnectAbort();
    EXPECT_FALSE(Shown("UI_Sure/Btn_Ok"));
    EXPECT_TRUE(Shown("UI_Sure/UI_Btn/Btn_Yes"));
    // A restored connection closes the box with no button pressed.
    panel->onNetworkConnectSucess();
    EXPECT_FALSE(Shown("UI_Sure"));
    // The progress group carries its title and value; the version label its text.
    panel->SetProgressTitile("正在检测版本");
    panel->SetProgress(true);
    EXPECT_TRUE(Shown("UI_Warning"));
    EXPECT_EQ(Text("UI_Warning/Label_Update"), "正在检测版本");
    // Compared with the view's own text and not with a literal: what matters here is that the
    // label follows the view.
    EXPECT_EQ(Text("Version_Tip"), panel->view().versionText);
}

TEST_F(PanelWidgetsTest, PagesDotsAndArrowsFollowThePageShown) {
    Notice notice;
    notice.Content = "new ships";
    // One text page and one page for each link make three pages: index 0 is the text, 1 and 2 are
    // the pictures.
    notice.Link = {PicLink{"a.png"}, PicLink{"b.png"}};
    log::Capture capture; // the pictures are not there: empty textures
    // The order is open, reset, fill: SetNewVersion shows the group, InitNewVersion puts it in its
    // waiting state without arrows, and SetNewVersionPage brings the pages and ends the wait.
    panel->SetNewVersion(true, false, "");
    panel->InitNewVersion();
    EXPECT_TRUE(Shown("UI_NewVersion/UI_Wait"));
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Turn"));
    panel->SetNewVersionPage(notice);

    engine::Transform* pageGrid = At("UI_NewVersion/ScrollView_H/Grid")->transform();
    // An assertion that stops the test, since the lines below index the pages directly.
    ASSERT_EQ(panel->Pages().size(), 3u);
    for (const VersionPage& page : panel->Pages()) {
        ASSERT_TRUE(page.root);
        EXPECT_EQ(page.root->transform()->parent(), pageGrid);
        EXPECT_TRUE(page.root->activeSelf());
    }
    EXPECT_TRUE(panel->Pages()[0].isContent);
    // The panel puts a line break before the notice's content, so the label does not equal
    // Content.
    EXPECT_EQ(panel->Pages()[0].labContent->text(), "\r\nnew ships");
    EXPECT_TRUE(panel->Pages()[0].pageNode->activeSelf()) << "a text page shows its text";
    EXPECT_FALSE(panel->Pages()[0].texNode->gameObject()->activeSelf()) << "and no picture";
    EXPECT_FALSE(panel->Pages()[1].isContent);
    EXPECT_TRUE(panel->Pages()[1].texNode->gameObject()->activeSelf());
    EXPECT_FALSE(panel->Pages()[1].pageNode->activeSelf());
    EXPECT_GE(At("UI_NewVersion/ScrollView_H/Grid")->GetComponent<ui::UIGrid>()->repositionCount(), 1);

    // Turns the dots into a string, one character each: 'o' for white, '.' for the unselected
    // colour and '?' for any other. With three pages and the first one shown it gives "o..", so
    // one comparison checks the number, the order and the colours.
    auto selected = [&] {
        std::string dots;
        for (const VersionPagePoint& point : panel->Points()) {
            const engine::Color c = point.sprPoint->color;
            dots += c == engine::Color::white() ? 'o'
                    : c == engine::Color(VersionPagePoint::kUnselected[0], VersionPagePoint::kUnselected[1],
                                         VersionPagePoint::kUnselected[2], 1.0f)
                        ? '.'
                        : '?';
        }
        return dots;
    };
    EXPECT_EQ(selected(), "o..");
    EXPECT_FALSE(Shown("UI_NewVersion/UI_Wait"));
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Turn"));
    // Page 0 has nothing to its left, so only the right arrow shows.
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Turn/Btn_Left"));
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Turn/Btn_Right"));

    // A right press slides the grid in 0.2 s; the dots follow once it is there.
    ASSERT_TRUE(ui::UIEventListener::Click(At("UI_NewVersion/Btn_Turn/Btn_Right")));
    // The dots wait for the tween's end, unlike the page index and the arrows, which change with
    // the press itself.
    EXPECT_EQ(selected(), "o..") << "not before the tween ends";
    // Half of the 0.2 s slide, so the grid has to be short of its target.
    Frame(0.1f);
    EXPECT_NE(pageGrid->localPosition(), GameUpdatePanel::PagePosition(1)) << "half way";
    // With the frame above this makes 0.4 s, twice the length of the slide, so the end does not
    // hang on the exact frame in which the tween finishes.
    for (int i = 0; i < 3; ++i) {
        Frame(0.1f);
    }
    // Page n rests at x = 4 - 630n: page 1 at -626 and page 2 at -1256. The grid moves left as the
    // page index grows.
    EXPECT_EQ(pageGrid->localPosition(), (engine::Vector3{4.0f - 630.0f, 22.0f, 0.0f}));
    EXPECT_EQ(selected(), ".o.");
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Turn/Btn_Left"));
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Turn/Btn_Right"));

    // The press that reaches the last page hides the right arrow; a left press shows it again.
    ASSERT_TRUE(ui::UIEventListener::Click(At("UI_NewVersion/Btn_Turn/Btn_Right")));
    // Checked before any frame runs: the index is already 2 while the grid still stands at page 1.
    EXPECT_EQ(panel->view().curUpdatePageIndex, 2);
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Turn/Btn_Right"));
    for (int i = 0; i < 3; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(pageGrid->localPosition(), (engine::Vector3{4.0f - 2 * 630.0f, 22.0f, 0.0f}));
    EXPECT_EQ(selected(), "..o");
    ASSERT_TRUE(ui::UIEventListener::Click(At("UI_NewVersion/Btn_Turn/Btn_Left")));
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Turn/Btn_Right"));
    EXPECT_EQ(panel->view().curUpdatePageIndex, 1);
    // No frame runs between the two left presses, yet both count: the index goes from 2 to 1 to 0
    // without waiting for a slide to finish.
    ASSERT_TRUE(ui::UIEventListener::Click(At("UI_NewVersion/Btn_Turn/Btn_Left")));
    EXPECT_EQ(panel->view().curUpdatePageIndex, 0);
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Turn/Btn_Left")) << "the first page has no left arrow";

    // Shown again: the old pages and dots go, the new ones come.
    Notice single;
    // Content without links makes a single page, which is first and last at once, so neither arrow
    // may show.
    single.Content = "only text";
    panel->InitNewVersion();
    panel->SetNewVersionPage(single);
    // Lets a frame pass before the children are counted, so that removals put off until the end of
    // the frame have happened.
    Frame();
    EXPECT_EQ(panel->Pages().size(), 1u);
    EXPECT_TRUE(panel->Points().empty()) << "one page has no dots";
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Turn/Btn_Right"));
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Turn/Btn_Left"));
    // Counts the pages in the scene itself and not in Pages(): a page dropped from the list but
    // left under the grid would show up here as a second clone.
    int clones = 0;
    for (int i = 0; i < pageGrid->childCount(); ++i) {
        clones += pageGrid->GetChild(i)->gameObject()->name() == "UI_Comment(Clone)";
    }
    EXPECT_EQ(clones, 1);
}

TEST_F(PanelWidgetsTest, AnUnreadablePictureLeavesTheTextureEmpty) {
    // Starts at 4 x 3 so that the zeros below can only come from SetTexture. A failed read has to
    // clear the old picture, or the page would go on showing it.
    engine::Texture2D tex(4, 3, engine::TextureFormat::RGBA32); // what the page showed before
    log::Capture capture;
    panel->SetTexture("missing.png", tex);
    EXPECT_EQ(tex.width, 0);
    EXPECT_EQ(tex.height, 0);
    EXPECT_TRUE(tex.pixels.empty());
    EXPECT_TRUE(capture.Contains("version page error "));
}

TEST_F(PanelWidgetsTest, LateHidesTheNoticeAndSaysSo) {
    ui::ScreenLog::Capture screen;
    int goesOn = 0; // the controller's current step is finished
    // Counts the calls that move the update on. Postponing the version must make exactly one, or
    // the update would stay at the notice.
    hook::Scoped<&GameUpdateCtrl::ChangeStateMachine> finish([&](GameUpdateCtrl*) { ++goesOn; });
    panel->SetNewVersion(true, false, "");
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Late"));
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Exit"));
    ASSERT_TRUE(ui::UIEventListener::Click(At("UI_NewVersion/Btn_Late")));
    EXPECT_FALSE(Shown("UI_NewVersion"));
    EXPECT_EQ(goesOn, 1) << "the update goes on";
    EXPECT_EQ(std::count(screen.Lines().begin(), screen.Lines().end(), "GameUpdatePanel: press UI_NewVersion/Btn_Late"),
              1);
    // The second argument is what forces the update: false offers Btn_Late, true offers Btn_Exit
    // in its place.
    panel->SetNewVersion(true, true, "");
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Late")) << "forced: no later";
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Exit"));
}

} // namespace
} // namespace vor::test

namespace vor::test {
namespace {

// Covers which groups may be open together. The tip is tested apart from the other four because
// opening it hides them, so the five cannot all be open at once.
TEST_F(PanelWidgetsTest, GroupsHideAsEachOperationSays) {
    // Hiding the groups closes each of the five.
    panel->SetNewVersion(true, false, "");
    panel->SetProgress(true);
    panel->SetResourceUpdate(1.0f);
    panel->onNetworkConnectFail();
    panel->DisablePanelState();
    for (const char* group : {"UI_NewVersion", "UI_Warning", "UI_Update", "UI_Sure"}) {
        EXPECT_FALSE(Shown(group)) << group;
    }
    panel->ShowTip("t");
    panel->DisablePanelState();
    EXPECT_FALSE(Shown("UI_Tip"));

    // A tip first hides the others; a message box hides only the tip.
    panel->SetResourceUpdate(1.0f);
    panel->ShowTip("t");
    EXPECT_FALSE(Shown("UI_Update"));
    // The tip has just hidden the progress and the question, so both are opened again before the
    // message box comes up over them.
    panel->SetProgress(true);
    panel->SetResourceUpdate(1.0f);
    panel->onNetworkKick();
    EXPECT_FALSE(Shown("UI_Tip"));
    EXPECT_TRUE(Shown("UI_Warning"));
    EXPECT_TRUE(Shown("UI_Update")) << "the question stays under the box";

    // The bar's value reaches the slider; the announcement shows and hides with its texts.
    panel->SetProgressValue(0.4f);
    EXPECT_FLOAT_EQ(At("UI_Warning/UI_Slider")->GetComponent<ui::UISlider>()->value(), 0.4f);
    panel->SetAnnounce(true, "Maintenance", "at noon");
    EXPECT_EQ(Text("UI_Announce/Label_Title"), "Maintenance");
    // The first argument alone decides that the group closes; the texts are empty here.
    panel->SetAnnounce(false, "", "");
    EXPECT_FALSE(Shown("UI_Announce"));
}

TEST_F(PanelWidgetsTest, EachMessageBoxHasItsTextAndButtons) {
    struct Case {
        const char* name;
        std::function<void(GameUpdatePanel&)> open;
        const char* text;
        bool yesNo;
    };
    const Case cases[] = {
        {"connect fail", [](GameUpdatePanel& p) { p.onNetworkConnectFail(); }, "请求超时，请再次尝试。", false},
        {"time-out", [](GameUpdatePanel& p) { p.onNetworkConnectTimeout(); }, "请求超时，请再次尝试。", false},
        {"break", [](GameUpdatePanel& p) { p.onNetworkConnectBreak(); }, "网络异常，请重新登录。", false},
        {"kick", [](GameUpdatePanel& p) { p.onNetworkKick(); }, "账号在其他地方登录，被迫下线。", false},
        {"no server", [](GameUpdatePanel& p) { p.onNetworkNoServer(); }, "服务器尚未开启。请耐心等待。", false},
        {"abort", [](GameUpdatePanel& p) { p.onNetworkConnectAbort(); }, "网络异常，是否重新连接网络。", true},
        {"kick with text", [](GameUpdatePanel& p) { p.onNetworkKickWithInfo("moved"); }, "moved", false},
    };
    for (const Case& c : cases) {
        // Closes the previous row's box first, so that UI_Sure being shown proves this row's call
        // opened it.
        panel->onNetworkConnectSucess();
        c.open(*panel);
        EXPECT_TRUE(Shown("UI_Sure")) << c.name;
        EXPECT_EQ(Text("UI_Sure/Label_Msg"), c.text) << c.name;
        // The OK button and the yes/no pair are exact opposites, so both are checked in each row;
        // showing both or neither fails.
        EXPECT_EQ(Shown("UI_Sure/Btn_Ok"), !c.yesNo) << c.name;
        EXPECT_EQ(Shown("UI_Sure/UI_Btn"), c.yesNo) << c.name;
    }
    panel->onNetworkConnectSucess();
    EXPECT_FALSE(Shown("UI_Sure"));
    // The view's own flag has to agree with the widgets once the box is closed.
    EXPECT_FALSE(panel->view().box);
}

// Presses each button three ways in time: at once, again inside the guard's half second, and, for
// the tip, after the guard has run out. Every row has its own panel because the guard belongs to a
// panel; with a shared one the first press would block the next row's.
TEST_F(PanelWidgetsTest, EachButtonTellsTheControllerAndQuickRepeatsAreIgnored) {
    std::vector<std::string> calls;
    hook::Scoped<&GameUpdateCtrl::InitStateMachine> restart([&](GameUpdateCtrl*) { calls.push_back("restart"); });
    hook::Scoped<&GameUpdateCtrl::OnUpdateResource> go([&](GameUpdateCtrl*) { calls.push_back("download"); });
    hook::Scoped<&GameUpdateCtrl::ChangeStateMachine> finish([&](GameUpdateCtrl*) { calls.push_back("finish"); });
    struct Case {
        const char* button;
        std::function<void(GameUpdatePanel&)> open;
        const char* group;
        const char* call;
        // Whether a second press within half a second is ignored. Only the announcement's confirm
        // button takes both.
        bool guarded;
    };
    const Case cases[] = {
        {"UI_Sure/Btn_Ok", [](GameUpdatePanel& p) { p.onNetworkConnectFail(); }, "UI_Sure", "restart", true},
        {"UI_Sure/UI_Btn/Btn_Yes", [](GameUpdatePanel& p) { p.onNetworkConnectAbort(); }, "UI_Sure", "restart", true},
        {"UI_Sure/UI_Btn/Btn_No", [](GameUpdatePanel& p) { p.onNetworkConnectAbort(); }, "UI_Sure", "restart", true},
        {"UI_Tip/Btn_Exit", [](GameUpdatePanel& p) { p.ShowTip("t"); }, "UI_Tip", "restart", true},
        {"UI_Update/Btn_Update", [](GameUpdatePanel& p) { p.SetResourceUpdate(1.0f); }, "UI_Update", "download", true},
        {"UI_Announce/Btn_Confirm", [](GameUpdatePanel& p) { p.SetAnnounce(true, "a", "b"); }, "UI_Announce", "finish",
         false},
    };
    std::vector<engine::GameObject*> panels;
    for (const Case& c : cases) {
        // A panel each: its guard has taken no click yet.
        engine::GameObject* one = engine::Object::Instantiate(engine::Template(GameUpdatePanelTemplate()));
        one->GetComponent<GameUpdatePanel>()->SetEnabled(false);
        panels.push_back(one);
        // Cleared before the box is opened, so the comparison below also shows that opening it
        // calls none of the hooked methods.
        calls.clear();
        c.open(*one->GetComponent<GameUpdatePanel>());
        ASSERT_TRUE(ui::UIEventListener::Click(one->transform()->Find(c.button)->gameObject())) << c.button;
        EXPECT_FALSE(one->transform()->Find(c.group)->gameObject()->activeSelf()) << c.button;
        EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.button;
    }
    // Again after 0.3 s of real time, within the guard's half second: ignored where guarded.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Each panel was pressed at least 300 ms ago. The pass relies on the repeat still coming less
    // than 500 ms after the first press.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        calls.clear();
        // Opens the group again, so that it tells the outcome: still active means the press was
        // ignored, hidden means it was accepted.
        c.open(*panels[i]->GetComponent<GameUpdatePanel>());
        ASSERT_TRUE(ui::UIEventListener::Click(panels[i]->transform()->Find(c.button)->gameObject())) << c.button;
        EXPECT_EQ(panels[i]->transform()->Find(c.group)->gameObject()->activeSelf(), c.guarded) << c.button;
        EXPECT_EQ(calls.size(), c.guarded ? 0u : 1u) << c.button;
    }
    // The ignored presses did not renew the guard: 0.5 s after the accepted one a press counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // About 550 ms have passed since the accepted press but only some 250 since the ignored one.
    // Had the ignored press renewed the guard, this one would be dropped too.
    calls.clear();
    // Index 3 is the tip's row, so it depends on the table's order. The tip is still open because
    // the press before was ignored.
    ASSERT_TRUE(ui::UIEventListener::Click(panels[3]->transform()->Find("UI_Tip/Btn_Exit")->gameObject()));
    EXPECT_EQ(calls, std::vector<std::string>{"restart"});
    for (engine::GameObject* one : panels) {
        engine::Object::DestroyImmediate(one);
    }
    // The exit buttons of the question and of the version notice end the application.
    {
        // Lives in a block of its own, so that the last press of the test reaches the real
        // OnClickExit and ends the application with code 0.
        hook::Scoped<&GameUpdatePanel::OnClickExit> exits([&](GameUpdatePanel*) { calls.push_back("exit"); });
        panel->SetResourceUpdate(1.0f);
        panel->SetNewVersion(true, true, "");
        for (const char* button : {"UI_Update/Btn_Exit", "UI_NewVersion/Btn_Exit"}) {
            calls.clear();
            ASSERT_TRUE(ui::UIEventListener::Click(At(button))) << button;
            EXPECT_EQ(calls, std::vector<std::string>{"exit"}) << button;
        }
    }
    panel->SetResourceUpdate(1.0f);
    ASSERT_TRUE(ui::UIEventListener::Click(At("UI_Update/Btn_Exit")));
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(engine::Application::exitCode(), 0);
}

TEST_F(PanelWidgetsTest, StartShowsThePlainTipAndStartsTheControllerAfterTwoFrames) {
    int starts = 0;
    int updates = 0;
    hook::Scoped<&GameUpdateCtrl::Start> start([&](GameUpdateCtrl*) { ++starts; });
    hook::Scoped<&GameUpdateCtrl::Update> update([&](GameUpdateCtrl*) { ++updates; });
    // Left enabled, unlike the fixture's panel, and made after the hooks, so that none of its
    // controller calls goes uncounted.
    engine::GameObject* fresh = engine::Object::Instantiate(engine::Template(GameUpdatePanelTemplate()));
    auto shown = [&](const char* path) { return fresh->transform()->Find(path)->gameObject()->activeSelf(); };
    Frame(); // Start runs
    EXPECT_TRUE(shown("Label_Tip"));
    EXPECT_FALSE(shown("Label_Tip_IphoneX")) << "no notched screen here";
    EXPECT_EQ(starts, 0);
    Frame();
    EXPECT_EQ(starts, 1) << "at the second end of frame";
    Frame();
    Frame();
    // Two frames after the start give two updates, so the frame that started the controller did
    // not also tick it.
    EXPECT_EQ(updates, 2) << "then ticked each frame";
    EXPECT_EQ(starts, 1);
    int destroyed = 0;
    hook::Scoped<&GameUpdateCtrl::OnDestroy> destroy([&](GameUpdateCtrl*) { ++destroyed; });
    // Destroys at once, so the hook's count can be read without another frame.
    engine::Object::DestroyImmediate(fresh);
    EXPECT_EQ(destroyed, 1) << "the panel's end tears the controller down";
}

TEST_F(PanelWidgetsTest, ThePanelShowsTheSharedBackgroundWhenMade) {
    int shown = 0;
    hook::Scoped<&Manager::SceneManager::ShowGameBg> bg([&](Manager::SceneManager*) { ++shown; });
    // The scene manager has to exist before the panel is made: the background is asked for during
    // Instantiate, and no frame runs before the check.
    engine::GameObject::Create("SceneRoot")->AddComponent<Manager::SceneManager>();
    engine::GameObject* fresh = engine::Object::Instantiate(engine::Template(GameUpdatePanelTemplate()));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(fresh->GetComponent<GameUpdatePanel>()->view().versionText.empty()) << "and the version label";
    engine::Object::DestroyImmediate(fresh);
}

} // namespace
} // namespace vor::test
