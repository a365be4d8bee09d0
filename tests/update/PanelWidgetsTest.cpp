// The update panel built from its template: each box's group shows with its text and its button
// closes it (one press line), and the version notice's pages, dots and arrows as the pages turn.
#include "platform/engine/core/Template.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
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

class PanelWidgetsTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        go = engine::Object::Instantiate(engine::Template(GameUpdatePanelTemplate()));
        panel = go->GetComponent<GameUpdatePanel>();
        panel->SetEnabled(false); // shows what the test asks for; ticks no controller
    }
    void TearDown() override {
        engine::Object::DestroyImmediate(go);
        UpdateTest::TearDown();
    }
    engine::GameObject* At(const std::string& path) const {
        engine::Transform* t = go->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* w = At(path);
        return w != nullptr && w->activeInHierarchy();
    }
    std::string Text(const std::string& path) const {
        engine::GameObject* w = At(path);
        ui::UILabel* label = w != nullptr ? w->GetComponent<ui::UILabel>() : nullptr;
        return label != nullptr ? label->text() : "<no label>";
    }
    static void AfterGuard() { std::this_thread::sleep_for(std::chrono::milliseconds(510)); }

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
        ui::ScreenLog::Capture screen;
        EXPECT_FALSE(Shown(c.group)) << c.name;
        c.open(*panel);
        EXPECT_TRUE(Shown(c.group)) << c.name;
        EXPECT_EQ(Text(c.label), c.text) << c.name;
        EXPECT_TRUE(Shown(c.button)) << c.name;
        AfterGuard();
        EXPECT_TRUE(ui::UIEventListener::Click(At(c.button))) << c.name;
        EXPECT_FALSE(Shown(c.group)) << c.name;
        EXPECT_EQ(std::count(screen.Lines().begin(), screen.Lines().end(), c.press), 1) << c.name;
    }
    // The message box shows either its OK button or its yes/no pair.
    panel->onNetworkConnectAbort();
    EXPECT_FALSE(Shown("UI_Sure/Btn_Ok"));
    EXPECT_TRUE(Shown("UI_Sure/UI_Btn/Btn_Yes"));
    panel->onNetworkConnectSucess();
    EXPECT_FALSE(Shown("UI_Sure"));
    // The progress group carries its title and value; the version label its text.
    panel->SetProgressTitile("正在检测版本");
    panel->SetProgress(true);
    EXPECT_TRUE(Shown("UI_Warning"));
    EXPECT_EQ(Text("UI_Warning/Label_Update"), "正在检测版本");
    EXPECT_EQ(Text("Version_Tip"), panel->view().versionText);
}

TEST_F(PanelWidgetsTest, PagesDotsAndArrowsFollowThePageShown) {
    Notice notice;
    notice.Content = "new ships";
    notice.Link = {PicLink{"a.png"}, PicLink{"b.png"}};
    log::Capture capture; // the pictures are not there: empty textures
    panel->SetNewVersion(true, false, "");
    panel->InitNewVersion();
    EXPECT_TRUE(Shown("UI_NewVersion/UI_Wait"));
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Turn"));
    panel->SetNewVersionPage(notice);

    engine::Transform* pageGrid = At("UI_NewVersion/ScrollView_H/Grid")->transform();
    ASSERT_EQ(panel->Pages().size(), 3u);
    for (const VersionPage& page : panel->Pages()) {
        ASSERT_TRUE(page.root);
        EXPECT_EQ(page.root->transform()->parent(), pageGrid);
        EXPECT_TRUE(page.root->activeSelf());
    }
    EXPECT_TRUE(panel->Pages()[0].isContent);
    EXPECT_EQ(panel->Pages()[0].labContent->text(), "\r\nnew ships");
    EXPECT_FALSE(panel->Pages()[1].isContent);
    EXPECT_TRUE(panel->Pages()[1].texNode->gameObject()->activeSelf());
    EXPECT_FALSE(panel->Pages()[1].pageNode->activeSelf());
    EXPECT_GE(At("UI_NewVersion/ScrollView_H/Grid")->GetComponent<ui::UIGrid>()->repositionCount(), 1);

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
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Turn/Btn_Left"));
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Turn/Btn_Right"));

    // A right press slides the grid in 0.2 s; the dots follow once it is there.
    ASSERT_TRUE(ui::UIEventListener::Click(At("UI_NewVersion/Btn_Turn/Btn_Right")));
    EXPECT_EQ(selected(), "o..") << "not before the tween ends";
    Frame(0.1f);
    EXPECT_NE(pageGrid->localPosition(), GameUpdatePanel::PagePosition(1)) << "half way";
    for (int i = 0; i < 3; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(pageGrid->localPosition(), (engine::Vector3{4.0f - 630.0f, 22.0f, 0.0f}));
    EXPECT_EQ(selected(), ".o.");
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Turn/Btn_Left"));
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Turn/Btn_Right"));

    // The press that reaches the last page hides the right arrow; a left press shows it again.
    ASSERT_TRUE(ui::UIEventListener::Click(At("UI_NewVersion/Btn_Turn/Btn_Right")));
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

    // Shown again: the old pages and dots go, the new ones come.
    Notice single;
    single.Content = "only text";
    panel->InitNewVersion();
    panel->SetNewVersionPage(single);
    Frame();
    EXPECT_EQ(panel->Pages().size(), 1u);
    EXPECT_TRUE(panel->Points().empty()) << "one page has no dots";
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Turn/Btn_Right"));
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Turn/Btn_Left"));
    int clones = 0;
    for (int i = 0; i < pageGrid->childCount(); ++i) {
        clones += pageGrid->GetChild(i)->gameObject()->name() == "UI_Comment(Clone)";
    }
    EXPECT_EQ(clones, 1);
}

TEST_F(PanelWidgetsTest, LateHidesTheNoticeAndSaysSo) {
    ui::ScreenLog::Capture screen;
    panel->SetNewVersion(true, false, "");
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Late"));
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Exit"));
    ASSERT_TRUE(ui::UIEventListener::Click(At("UI_NewVersion/Btn_Late")));
    EXPECT_FALSE(Shown("UI_NewVersion"));
    EXPECT_EQ(std::count(screen.Lines().begin(), screen.Lines().end(), "GameUpdatePanel: press UI_NewVersion/Btn_Late"),
              1);
    panel->SetNewVersion(true, true, "");
    EXPECT_FALSE(Shown("UI_NewVersion/Btn_Late")) << "forced: no later";
    EXPECT_TRUE(Shown("UI_NewVersion/Btn_Exit"));
}

} // namespace
} // namespace vor::test
