// The login panel on its window template: the account check, the login group by mode and
// consent, the consent flows, the server blocks and labels, the version label and the
// progress titles.
#include "LoginFlowFixture.h"

#include "login/SavedPassword.h"
#include "login/ServerAreaInfo.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIWidget.h"
#include "shell/host/Util.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/StartVideoController.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/windows/WindowManager.h"

namespace vor::test {
namespace {

using Login::GameLoginPanel;

// Fixture on top of LoginFlowTest, whose "shown" list the tests read for messages. An entry starts
// with its kind, as in "warning ...", "hint ..." or "realname ...".
class GameLoginPanelTest : public LoginFlowTest {
protected:
    // The base set-up runs first, then the check state is set to 1, then the panel is made. Tests
    // that need the other branch set the state to 0 themselves. A null panel is a fatal failure
    // here, and gtest then skips the test body.
    void SetUp() override {
        LoginFlowTest::SetUp();
        AppConst::SetIsiOSCheckState(1);
        panel = MakePanel();
        ASSERT_NE(panel, nullptr);
    }
    // The path is relative to the panel's root, with "/" between levels. Most callers use the
    // result without a null check, so a renamed node in the window template has to be renamed here
    // too.
    engine::GameObject* At(std::string_view path) const {
        engine::Transform* t = panel->gameObject()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Reads the object's own flag, so a child of a hidden group still counts as active. A path
    // that is not found reads as hidden, the same as an inactive object.
    bool Active(std::string_view path) const {
        engine::GameObject* go = At(path);
        return go && go->activeSelf();
    }
    // The name comes from the id, so Area(7, 2) is "S7" with status 2 and tag 0. The label tests
    // count on that form.
    static MArea Area(int id, int status, int tag = 0) {
        MArea a;
        a.id = id;
        a.name = "S" + std::to_string(id);
        a.status = status;
        a.tag = tag;
        return a;
    }
    // Not owned: the component lives with its game object. Once a test destroys that object, this
    // pointer must not be used again.
    GameLoginPanel* panel = nullptr;
};

TEST_F(GameLoginPanelTest, TheAccountCheckTakesSixToTheLimitAndEightForThePassword) {
    const int limit = panel->GetNameLengthLimit();
    ASSERT_EQ(limit, Login::kNameCharacterLimit);
    // Built from the limit, so the expected text follows when the limit changes. The first 8
    // bytes, "warning ", are the kind put in front of the message; the last case cuts them off
    // again.
    const std::string hint = "warning 请输入账号（6~" + std::to_string(limit) + "字，英文字母或数字）";
    struct Case {
        std::string name;
        std::string pwd;
        const char* warning; // nullptr: passes; "=hint": the hint with both bounds
    };
    // "飞船" three times is 6 characters but 18 bytes in UTF-8, and it passes. Empty fields get
    // their own messages instead of the length hint. In the last case the name is the hint text
    // itself, which counts as no name and gives the same warning as an empty one.
    const Case cases[] = {
        {"abcdef", "12345678", nullptr},
        {std::string(limit, 'a'), "12345678", nullptr},
        {"飞船飞船飞船", "12345678", nullptr}, // characters, not bytes
        {"abcde", "12345678", "=hint"},
        {std::string(limit + 1, 'a'), "12345678", "=hint"},
        {"abcdef", "1234567", "warning 密码必须为8位数字或字母！"},
        {"abcdef", "123456789", "warning 密码必须为8位数字或字母！"},
        {"", "12345678", "warning 请输入账号"},
        {"abcdef", "", "warning 密码不能为空"},
        {hint.substr(8), "12345678", "warning 请输入账号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.pwd);
        // Without this the messages of earlier cases would still be in the list, and the exact
        // comparison below would fail.
        shown.clear();
        EXPECT_EQ(panel->checkLoginCondition(c.name, c.pwd), c.warning == nullptr);
        if (c.warning == nullptr) {
            EXPECT_TRUE(shown.empty());
        } else {
            // One message per refused case. The "=hint" marker is swapped for the real text here,
            // because the table holds plain C strings and the hint is put together at run time.
            EXPECT_EQ(shown, (std::vector<std::string>{std::string(c.warning) == "=hint" ? hint : c.warning}));
        }
    }
}

TEST_F(GameLoginPanelTest, TheLoginGroupFollowsTheModeAndTheConsent) {
    ZtPlayerPrefs::SetString("VorthaneName", "pilot7", false);
    // Stored in its protected form, while the input field is expected to hold the plain "secret88"
    // further down. SetLogin therefore has to undo what Protect did.
    ZtPlayerPrefs::SetString("VorthanePwd", Login::SavedPassword::Protect("secret88"), false);
    struct Case {
        bool sdk;
        const char* state;
        bool setState;
        bool sdkGroup, agreement, accountGroup;
        bool setAfter; // the SDK mode's agreement marks the state set
    };
    // With the SDK and consent "false", the agreement shows either way, and SetState decides
    // whether the SDK group shows too: it does when SetState was false and does not when it was
    // true. In account mode the form and the agreement exclude each other.
    const Case cases[] = {
        {true, "true", true, true, false, false, true},  {true, "false", false, true, true, false, true},
        {true, "false", true, false, true, false, true}, {false, "false", false, false, true, false, false},
        {false, "true", true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sdk << " " << c.state << " " << c.setState);
        UseSetup(c.sdk);
        // One panel serves the whole table, so a group left on by an earlier case would be taken
        // for the result of this one.
        for (const char* group : {"UI_LoginSDK", "UI_UserAgreement", "UI_Login"}) {
            At(group)->SetActive(false);
        }
        engine::PlayerPrefs::SetString("State", c.state);
        // Set directly, because SetLogin both reads this flag and may change it: in the second
        // case it goes in false and comes out true, in the fourth it stays false.
        panel->SetState = c.setState;
        panel->SetLogin();
        EXPECT_EQ(Active("UI_LoginSDK"), c.sdkGroup);
        EXPECT_EQ(Active("UI_UserAgreement"), c.agreement);
        EXPECT_EQ(Active("UI_Login"), c.accountGroup);
        EXPECT_EQ(panel->SetState, c.setAfter);
        // The saved name and password are checked where the account form is shown; the other cases
        // do not open it.
        if (c.accountGroup) {
            EXPECT_EQ(At("UI_Login/UI_UserName/Btn_Enter")->GetComponent<ui::UIInput>()->value(), "pilot7");
            EXPECT_EQ(At("UI_Login/UI_PassWord/Btn_Enter")->GetComponent<ui::UIInput>()->value(), "secret88");
        }
    }
}

TEST_F(GameLoginPanelTest, AcceptingTheWindowLastsForThisRunTickingTheToggleIsKept) {
    UseSetup(false);
    // With no stored consent at all, SetLogin treats the player as not having agreed and opens the
    // window.
    engine::PlayerPrefs::DeleteKey("State");
    panel->SetLogin();
    ASSERT_TRUE(Active("UI_UserAgreement"));
    // Accepting closes the window and goes straight on to the account form, with no second
    // SetLogin call from outside.
    ui::UIEventListener::Click(At("UI_UserAgreement/Window1/Btn_Accept"));
    EXPECT_FALSE(Active("UI_UserAgreement"));
    EXPECT_TRUE(Active("UI_Login"));
    EXPECT_FALSE(panel->CheckState);
    EXPECT_EQ(engine::PlayerPrefs::GetString("State"), "false") << "the account form resets it";
    // Put back to "true" by hand, so that the reset made by the next call can be seen.
    engine::PlayerPrefs::SetString("State", "true");
    panel->SetPreSelectServerArea();
    EXPECT_EQ(engine::PlayerPrefs::GetString("State"), "false") << "and so does the server view";
    auto* toggle = At("UI_Service/UI_Agreement/Btn_Agree")->GetComponent<ui::UIToggle>();
    EXPECT_FALSE(toggle->value());
    shown.clear();
    // The toggle is still off, so the login button stops at the warning and asks for the tick.
    panel->btnServerLoginOnClick();
    EXPECT_EQ(shown, (std::vector<std::string>{"warning 请勾选同意下方的服务协议，即可进入游戏"}));
    // A tick changes the toggle and the stored consent together. This is the path that leaves
    // "true" in the prefs, unlike the accept button above.
    ui::UIEventListener::Click(At("UI_Service/UI_Agreement/Btn_Agree"));
    EXPECT_TRUE(toggle->value());
    EXPECT_EQ(engine::PlayerPrefs::GetString("State"), "true");
    int logouts = 0;
    // Put in place after the first click, so the count starts with the untick. Taking the tick
    // away must both store "false" and log out once.
    hook::Scoped<&Login::GameLoginCtrl::WindowLogout> windowLogout([&](Login::GameLoginCtrl*) { ++logouts; });
    ui::UIEventListener::Click(At("UI_Service/UI_Agreement/Btn_Agree"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("State"), "false");
    EXPECT_EQ(logouts, 1);
    // Refusing asks first; "no" goes back to the window.
    At("UI_UserAgreement")->SetActive(true);
    ui::UIEventListener::Click(At("UI_UserAgreement/Window1/Btn_Refuse"));
    EXPECT_TRUE(Active("UI_ProtocolTips"));
    ui::UIEventListener::Click(At("UI_ProtocolTips/UI_Btn/Btn_No"));
    EXPECT_TRUE(Active("UI_UserAgreement"));
    EXPECT_FALSE(Active("UI_ProtocolTips"));
}

TEST_F(GameLoginPanelTest, TheRecommendedServerAndTheBlocks) {
    struct Case {
        std::vector<MArea> list;
        int recommended; // 0: none
    };
    // In the first list server 7 has a higher id than 5 but lacks tag 1, and server 9 has the tag
    // but status 5, which is maintenance. That leaves 3 and 5, and 5 wins. In the second list no
    // server has tag 1, so 7 drops out by its status and 4 beats 3.
    const Case cases[] = {
        {{Area(3, 3, 1), Area(7, 3, 0), Area(5, 2, 1), Area(9, 5, 1)}, 5}, // tag 1 not in maintenance, highest id
        {{Area(3, 3, 2), Area(7, 5, 0), Area(4, 4, 0)}, 4},                // then any not in maintenance
        {{Area(3, 5, 0), Area(8, 5, 1)}, 8},                               // then the whole list
        {{Area(3, 3, 9), Area(4, 4, 0)}, 4},                               // tag 9 is new, not recommended
        {{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recommended);
        // A null history stands for a player without an earlier login, which makes the panel
        // choose a server by itself.
        panel->SetServerArea(nullptr, c.list);
        // The choice fills one row of the history block. An empty server list gives nothing to
        // recommend and so no row.
        ASSERT_EQ(panel->histroyItems().size(), c.recommended ? 1u : 0u);
        if (c.recommended) {
            EXPECT_EQ(panel->histroyItems()[0]->area().id, c.recommended);
            EXPECT_EQ(At("UI_Service/UI_Server/Scroll View/Table/UI_Histroy/Label_Server")
                          ->GetComponent<ui::UILabel>()
                          ->text(),
                      "推荐服务器");
        }
        // The all-servers block by descending id, "UI_Select" on even rows, the object named by id.
        ASSERT_EQ(panel->currentItems().size(), c.list.size());
        // Larger than the ids in the table, so the first row passes the "less than the one before"
        // check.
        int previous = 1 << 30;
        for (std::size_t i = 0; i < panel->currentItems().size(); ++i) {
            const auto& item = panel->currentItems()[i];
            EXPECT_LT(item->area().id, previous);
            previous = item->area().id;
            EXPECT_EQ(item->selected(), i % 2 == 0);
            EXPECT_EQ(item->rootObject()->name(), std::to_string(item->area().id));
        }
    }
    // Server 4 would be the recommended one by its id, yet the history row holds 3: an earlier
    // login goes before the recommendation, and the block's title changes with it.
    const MArea history = Area(3, 3);
    panel->SetServerArea(&history, {Area(3, 3), Area(4, 4)});
    EXPECT_EQ(panel->histroyItems()[0]->area().id, 3);
    EXPECT_EQ(At("UI_Service/UI_Server/Scroll View/Table/UI_Histroy/Label_Server")->GetComponent<ui::UILabel>()->text(),
              "最近登入");
    // A click on an item picks that server and closes the list.
    panel->btnServerOnClick();
    EXPECT_TRUE(panel->isOpenServerList);
    // Rows run by descending id, so row 0 is server 4. The click has to reach the driver's current
    // server as well as the panel.
    ui::UIEventListener::Click(panel->currentItems()[0]->rootObject());
    EXPECT_FALSE(panel->isOpenServerList);
    ASSERT_TRUE(Ctrl().curServerArea());
    EXPECT_EQ(Ctrl().curServerArea()->id, 4);
}

TEST_F(GameLoginPanelTest, ServerLabelsByStatusAndTag) {
    struct Case {
        MArea area;
        std::string state;
        std::string label;
        int errors;
    };
    // "[rrggbb]" opens a colour and "[-]" closes it. ShowServerInfo gives the coloured word, and
    // the label puts that word in brackets after the name. Maintenance goes before the tag: status
    // 5 with tag 8 reads 维护, while status 3 with tag 8 reads 新服 in the colour of 流畅. Statuses 0
    // and 7 have no word, which leaves the bare name.
    const Case cases[] = {
        {Area(1, 3), "[1fde6c]流畅[-]", "[99FEFFFF]S1[-] [1fde6c][流畅][-]", 0},
        {Area(2, 5, 8), "[909295]维护[-]", "[99FEFFFF]S2[-] [909295][维护][-]", 0},
        {Area(3, 3, 8), "[1fde6c]新服[-]", "[99FEFFFF]S3[-] [1fde6c][新服][-]", 0},
        {Area(4, 1), "[f5ae15]爆满[-]", "[99FEFFFF]S4[-] [f5ae15][爆满][-]", 0},
        {Area(5, 0), "", "[99FEFFFF]S5[-]", 1},
        {Area(6, 7), "", "[99FEFFFF]S6[-]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area.id);
        int errors = 0;
        // Counts across both calls below. A status without a word gives 1 and not 2, because the
        // selection logs it and ShowServerInfo does not.
        hook::Scoped<&Util::LogErrorForce> force([&](std::string_view) { ++errors; });
        EXPECT_EQ(GameLoginPanel::ShowServerInfo(c.area), c.state);
        panel->SetCurrentSelectServerArea(&c.area);
        EXPECT_EQ(panel->CurrentServerLabel(), c.label);
        EXPECT_EQ(errors, c.errors);
    }
    // An empty list also empties the history block. A null selection would otherwise fall back to
    // the history row, and the closing text would not appear.
    panel->SetServerArea(nullptr, {});
    LoginSettings::Current().playerChatGroup = "123456";
    panel->SetCurrentSelectServerArea(nullptr);
    EXPECT_EQ(panel->CurrentServerLabel(), "本轮测试已结束,更多内容请加Orrin群:123456");
    EXPECT_FALSE(Ctrl().curServerArea()) << "the driver gets no server";
}

TEST_F(GameLoginPanelTest, TheVersionLabelAndTheReviewModeTitles) {
    // The version shown as GameVer comes from the show_version attribute, so the setup has to be
    // written before it is loaded.
    WriteSetup("<Setup><Public useSDKLogin=\"false\" show_version=\"1.4.2\"/></Setup>");
    AppConst::InitSetupConfig(true);
    // Replaces the query with a fixed 37, which makes the last line of the label predictable.
    UpdateVersionQuery::resVersion = [] { return int64_t{37}; };
    EXPECT_EQ(GameLoginPanel::MakeVersionText(), "BuildVer:0\nGameVer:1.4.2\nResVer:37");
    // Until this asset exists the build number is 0 followed by a line break. The asset's text
    // goes in as it stands, so "812", which has no line end of its own, is followed directly by
    // "GameVer".
    engine::Resources::AddAsset("build_number", std::make_unique<engine::TextAsset>("build_number", "812"));
    EXPECT_EQ(GameLoginPanel::MakeVersionText(), "BuildVer:812GameVer:1.4.2\nResVer:37");

    ui::UILabel* title = At("UI_Warning/Label_Update")->GetComponent<ui::UILabel>();
    panel->SetProgressTitile("正在检查版本……");
    EXPECT_EQ(title->text(), "正在检查版本……");
    // In this state the title gets a download size at its end. Nothing has been loaded here, so it
    // reads 0 KB. The same call in state 1 leaves the text as given.
    AppConst::SetIsiOSCheckState(0);
    panel->SetProgressTitile("正在检查版本……");
    EXPECT_EQ(title->text(), "正在检查版本……(0 KB)");
}

TEST_F(GameLoginPanelTest, TheStartButtonNeedsTheTermsThenTheCheck) {
    int logins = 0;
    // Takes the place of the real login, so the test can count how often the button gets through.
    hook::Scoped<&Login::GameLoginCtrl::OnLogin> login(
        [&](Login::GameLoginCtrl*, const std::string&, const std::string&) { ++logins; });
    At("UI_Login")->SetActive(true);
    // Name and password both satisfy the account check, 6 and 8 characters, so the missing consent
    // is the one thing that can stop the first click.
    At("UI_Login/UI_UserName/Btn_Enter")->GetComponent<ui::UIInput>()->Type("pilot7");
    At("UI_Login/UI_PassWord/Btn_Enter")->GetComponent<ui::UIInput>()->Type("secret88");
    ui::UIEventListener::Click(At("UI_Login/Btn_Start"));
    // A refusal over the terms comes as a "hint", not a "warning", and comes alone: the account
    // check adds no message.
    EXPECT_EQ(shown, (std::vector<std::string>{"hint 请先同意阅读条款"}));
    EXPECT_EQ(logins, 0);
    ui::UIEventListener::Click(At("UI_Login/UI_Agree/Btn_Select"));
    ui::UIEventListener::Click(At("UI_Login/Btn_Start"));
    EXPECT_EQ(logins, 1);
}

// The replay button replays the opening video, and the panel's end destroys it with the music
// and effects given back: a replayed video must not outlive the login panel.
TEST_F(GameLoginPanelTest, TheReplayedVideoEndsWithThePanel) {
    // The video is loaded from the project's own data folder. The root is a static setting shared
    // by everything that loads resources, which is why the test changes it again at its end.
    engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
    // The names matter: the replayed video is looked up below as "CameraRoot/UI
    // Root/StartVideoPanel".
    engine::GameObject* cameraRoot = engine::GameObject::Create("CameraRoot");
    engine::GameObject::Create("UI Root", cameraRoot->transform());
    auto* sound = engine::GameObject::Create("UI")->AddComponent<SoundManager>();
    // Not 1.0, so that a plain reset to full volume at the end could not pass for giving the old
    // value back.
    sound->SetBGMVolumeScale(0.8f);
    engine::GameObject* replay = At("Panel_Btn/Btn_Replay");
    ASSERT_NE(replay, nullptr);
    // The handler is called directly, so the button, which starts hidden, does not have to be
    // shown first.
    ui::UIEventListener::Get(replay)->onClick(replay);
    ASSERT_NE(StartVideoController::Current(), nullptr);
    // The music is turned down to 0 while the video is there. The volume has to be remembered
    // somewhere, since 0.8 is expected back afterwards.
    EXPECT_EQ(sound->bgmVolumeScale(), 0.0f);
    engine::Object::Destroy(panel->gameObject());
    // The checks wait a frame, so that the destruction of the panel and what hangs on it has run.
    Frames(1);
    EXPECT_EQ(StartVideoController::Current(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("CameraRoot/UI Root/StartVideoPanel"), nullptr);
    EXPECT_FLOAT_EQ(sound->bgmVolumeScale(), 0.8f);
    EXPECT_FLOAT_EQ(sound->seVolumeScale(), 1.0f);
    engine::Resources::SetRoot("");
}

TEST_F(GameLoginPanelTest, AServerRowSitsInItsGridAndShowsItsServer) {
    panel->SetServerArea(nullptr, {Area(7, 2), Area(3, 3)});
    ASSERT_EQ(panel->currentItems().size(), 2u);
    Login::ServerAreaInfo& row = *panel->currentItems()[0];
    engine::GameObject* go = row.rootObject();
    ASSERT_NE(go, nullptr);
    // A clone put under a new parent can carry over an offset or a scale. Zero and one show that
    // the row was reset after it was placed in the grid.
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(row.serverText(), "S7");
    EXPECT_EQ(row.stateText(), GameLoginPanel::ShowServerInfo(Area(7, 2)));
    // Guards the comparison above, which two empty texts would also satisfy.
    EXPECT_FALSE(row.stateText().empty());
    EXPECT_TRUE(go->activeSelf());
    row.Disable();
    EXPECT_FALSE(go->activeSelf());
    // Fetched before Destroy, because the row's object can no longer be asked for its parent
    // afterwards. The child count is then expected to drop at once, with no frame in between.
    engine::Transform* grid = go->transform()->parent();
    const int children = grid->childCount();
    row.Destroy();
    EXPECT_EQ(grid->childCount(), children - 1);
}

TEST_F(GameLoginPanelTest, ARowWithoutAClonableTemplateIsNotMade) {
    Login::ServerAreaInfo row;
    engine::GameObject* plain = engine::GameObject::Create("Row");
    // The plain object has nothing a row could be built from. InitPanel answers null and leaves
    // the row without a root object, not half made.
    EXPECT_EQ(row.InitPanel(plain, nullptr), nullptr);
    EXPECT_EQ(row.rootObject(), nullptr);
}

TEST_F(GameLoginPanelTest, ThePanelShowsTheGameBackgroundWhileShown) {
    std::vector<std::string> calls;
    // The hooks write into one list, so the test sees the order of the calls as well as their
    // number. They have to be in place before the second panel is made.
    hook::Scoped<&Manager::SceneManager::ShowGameBg> show([&](Manager::SceneManager*) { calls.push_back("bg on"); });
    hook::Scoped<&Manager::SceneManager::DeleteGameBg> remove(
        [&](Manager::SceneManager*) { calls.push_back("bg off"); });
    hook::Scoped<&Login::GameLoginCtrl::ActiveStateMachine> active(
        [&](Login::GameLoginCtrl*) { calls.push_back("back in the flow"); });
    // The background belongs to the scene manager, so it must exist before the panel asks for it.
    // The panel from SetUp was made earlier, hence a second one.
    auto* root = engine::GameObject::Create("SceneRoot")->AddComponent<Manager::SceneManager>();
    ASSERT_EQ(Manager::SceneManager::Instance(), root);
    GameLoginPanel* second = MakePanel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"bg on", "bg on", "back in the flow"})) << "made, then shown";
    calls.clear();
    // Hooked after the panel is made, so its call during hiding is what gets recorded: the groups
    // are switched off first, then the background is removed.
    hook::Scoped<&GameLoginPanel::DisablePanelState> disable([&](GameLoginPanel*) { calls.push_back("groups off"); });
    second->gameObject()->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"groups off", "bg off"}));
    calls.clear();
    // Showing again gives "bg on" once, where making the panel gave it twice, because the creation
    // step does not run again.
    second->gameObject()->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"bg on", "back in the flow"}));
}

TEST_F(GameLoginPanelTest, EachDisplayOperationShowsAndHidesItsGroups) {
    // Changed objects are collected in this order, so the expected lists in the table must keep it
    // too.
    const char* paths[] = {"UI_Announce",
                           "UI_Login",
                           "UI_LoginSDK",
                           "UI_Service",
                           "UI_Warning",
                           "UI_Tip",
                           "Btn_Logout",
                           "Panel_Btn/Btn_Replay",
                           "Btn_KeFu",
                           "Panel_Logo",
                           "UI_LoginSDK/Btn_Start",
                           "UI_LoginSDK/UI_Morvane",
                           "UI_LoginSDK/UI_Morvane/Btn_Visitor",
                           "UI_LoginSDK/UI_Morvane/Btn_Vessin",
                           "UI_LoginSDK/UI_Morvane/Btn_IOS"};
    struct Case {
        const char* name;
        bool sdk;
        bool startOn; // every group shown before, or every group hidden
        std::function<void()> op;
        std::vector<std::string> flipped;
    };
    // Starting from hidden reveals what an operation shows, and starting from shown reveals what
    // it hides, so several operations appear twice. SetSDKLogin, for example, turns on 4 objects
    // and turns off 6. An object in neither list, such as UI_Announce, keeps its state.
    const Case cases[] = {
        {"disable",
         false,
         true,
         [&] { panel->DisablePanelState(); },
         {"UI_Announce", "UI_Login", "UI_LoginSDK", "UI_Service"}},
        {"progress", false, false, [&] { panel->SetProgress(true); }, {"UI_Warning"}},
        {"tip over groups",
         false,
         true,
         [&] { panel->ShowTip("t"); },
         {"UI_Announce", "UI_Login", "UI_LoginSDK", "UI_Service"}},
        {"tip", false, false, [&] { panel->ShowTip("t"); }, {"UI_Tip"}},
        {"logo", false, false, [&] { panel->ShowLogo(); }, {"Panel_Logo"}},
        {"logo again", false, false, [&] { panel->ReShowLogo(); }, {"Panel_Logo"}},
        {"logo again, shown", false, true, [&] { panel->ReShowLogo(); }, {}},
        {"sdk view, shown",
         false,
         false,
         [&] { panel->SetSDKLogin(); },
         {"UI_LoginSDK", "Panel_Btn/Btn_Replay", "Btn_KeFu", "UI_LoginSDK/UI_Morvane"}},
        {"sdk view, hidden",
         false,
         true,
         [&] { panel->SetSDKLogin(); },
         {"UI_Login", "UI_Service", "Btn_Logout", "UI_LoginSDK/Btn_Start", "UI_LoginSDK/UI_Morvane/Btn_Visitor",
          "UI_LoginSDK/UI_Morvane/Btn_IOS"}},
        {"again, hidden",
         false,
         true,
         [&] { panel->LoginAgain(); },
         {"UI_Login", "UI_Warning", "UI_LoginSDK/Btn_Start", "UI_LoginSDK/UI_Morvane"}},
        {"again, shown", false, false, [&] { panel->LoginAgain(); }, {"Panel_Btn/Btn_Replay", "Btn_KeFu"}},
        {"logined", false, false, [&] { panel->LoginedServer(true); }, {"UI_LoginSDK/UI_Morvane"}},
        {"logout button, sdk", true, false, [&] { panel->SetLoginOut(true); }, {"Btn_Logout"}},
        {"logout button, account", false, false, [&] { panel->SetLoginOut(true); }, {}},
        {"vs button, sdk", true, false, [&] { panel->SetVSBtn(true); }, {"UI_LoginSDK/UI_Morvane/Btn_Vessin"}},
        {"vs button, account", false, false, [&] { panel->SetVSBtn(true); }, {}},
        {"server view, sdk", true, false, [&] { panel->SetPreSelectServerArea(); }, {"UI_Service", "Btn_Logout"}},
        {"server view, account", false, false, [&] { panel->SetPreSelectServerArea(); }, {"UI_Service"}},
        {"server view hides", false, true, [&] { panel->SetPreSelectServerArea(); }, {"UI_Login", "UI_LoginSDK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode comes before the operation, because some depend on it: SetLoginOut(true) shows
        // the logout button with the SDK and changes nothing in account mode.
        UseSetup(c.sdk);
        // Brings the whole set to one state, whatever the case before left behind. Children are
        // set as well as their groups, since Active reads an object's own flag.
        for (const char* path : paths) {
            At(path)->SetActive(c.startOn);
        }
        c.op();
        std::vector<std::string> flipped;
        for (const char* path : paths) {
            if (Active(path) != c.startOn) {
                flipped.push_back(path);
            }
        }
        EXPECT_EQ(flipped, c.flipped);
    }
}

TEST_F(GameLoginPanelTest, ThePanelStartsWithItsExtraButtonsHiddenAndTheTipLineLaidOut) {
    EXPECT_FALSE(Active("Btn_Logout"));
    EXPECT_FALSE(Active("Panel_Btn/Btn_Replay"));
    EXPECT_FALSE(Active("Btn_KeFu"));
    // The hidden buttons are checked right after creation, the tip line's position and size after
    // one frame.
    Frames(1);
    auto* tip = At("Label_Tip")->GetComponent<ui::UILabel>();
    EXPECT_EQ(tip->gameObject()->transform()->localPosition().y, -320.0f);
    EXPECT_EQ(tip->spacingY, 3);
    EXPECT_EQ(tip->height(), 40);
}

TEST_F(GameLoginPanelTest, TheAnnouncementProgressTipAndLogoShowWhatTheyAreGiven) {
    panel->SetAnnounce(true, "Maintenance", "Back at six");
    EXPECT_EQ(At("UI_Announce/Label_Title")->GetComponent<ui::UILabel>()->text(), "Maintenance");
    EXPECT_EQ(At("UI_Announce/ScrollView/Label_Content")->GetComponent<ui::UILabel>()->text(), "Back at six");
    // The value reaches the slider unscaled: 0.4 in, 0.4 out.
    panel->SetProgressValue(0.4f);
    EXPECT_FLOAT_EQ(At("UI_Warning/UI_Slider")->GetComponent<ui::UISlider>()->value(), 0.4f);
    panel->ShowTip("No network");
    EXPECT_EQ(At("UI_Tip/Label_Tip")->GetComponent<ui::UILabel>()->text(), "No network");
    panel->ShowLogo();
    // Showing the logo must also start its animation, not just switch the object on.
    EXPECT_EQ(At("Panel_Logo/Logo_Effect")->GetComponent<engine::Animator>()->playedState(), "Effect");
}

TEST_F(GameLoginPanelTest, EachButtonReachesTheDriverOrTheSdk) {
    std::vector<std::string> calls;
    // The hooks below stand in for the driver and the SDK and note a short word for each call.
    // Nothing is really opened or logged in.
    hook::Scoped<&Login::GameLoginCtrl::MorvaneLogin> morvane(
        [&](Login::GameLoginCtrl*, int type) { calls.push_back("platform " + std::to_string(type)); });
    hook::Scoped<&Login::GameLoginCtrl::ChangeStateMachine> change(
        [&](Login::GameLoginCtrl*) { calls.push_back("end step"); });
    hook::Scoped<&Login::GameLoginCtrl::ActiveStateMachine> active(
        [&](Login::GameLoginCtrl*) { calls.push_back("back in the flow"); });
    hook::Scoped<&Login::GameLoginCtrl::btnLogoutOnClick> logout(
        [&](Login::GameLoginCtrl*, engine::GameObject*) { calls.push_back("logout"); });
    hook::Scoped<&CrossPlatformManager::LinkToCustomerServices> kefu(
        [&](CrossPlatformManager*) { calls.push_back("customer service"); });
    hook::Scoped<&CrossPlatformManager::OpenBrowser> browser(
        [&](CrossPlatformManager*, int, const std::string& url) { calls.push_back("page " + url); });
    // Plain words in place of addresses, so that "page privacy" tells which setting a link used.
    LoginSettings::Current().serviceContractUrl = "contract";
    LoginSettings::Current().privacyGuideUrl = "privacy";
    LoginSettings::Current().childPrivacyGuideUrl = "child";
    struct Case {
        const char* path;
        std::vector<std::string> calls;
    };
    // The login buttons differ by the number they pass on: 1, 2, 4 and 5 here, while 3 belongs to
    // the guest button and has its own test. The three document links appear both in the server
    // view and in the agreement window and must lead to the same pages.
    const Case cases[] = {
        {"UI_Announce/Btn_Confirm", {"end step"}},
        {"UI_LoginSDK/Btn_Start", {"back in the flow"}},
        {"UI_LoginSDK/UI_Morvane/Btn_Orrin", {"platform 1"}},
        {"UI_LoginSDK/UI_Morvane/Btn_Vessin", {"platform 2"}},
        {"UI_LoginSDK/UI_Morvane/Btn_QRCode", {"platform 4"}},
        {"UI_LoginSDK/UI_Morvane/Btn_IOS", {"platform 5"}},
        {"Btn_Logout", {"logout"}},
        {"Btn_KeFu", {"customer service"}},
        {"UI_Service/UI_Agreement/Lab_linkMorvane", {"page contract"}},
        {"UI_Service/UI_Agreement/Lab_Privacy", {"page privacy"}},
        {"UI_Service/UI_Agreement/Lab_Child", {"page child"}},
        {"UI_UserAgreement/Window1/UI_Agreement/Lab_linkMorvane", {"page contract"}},
        {"UI_UserAgreement/Window1/UI_Agreement/Lab_Privacy", {"page privacy"}},
        {"UI_UserAgreement/Window1/UI_Agreement/Lab_Child", {"page child"}},
    };
    for (const char* group :
         {"UI_Announce", "UI_LoginSDK", "UI_Service", "UI_UserAgreement", "Btn_Logout", "Btn_KeFu"}) {
        At(group)->SetActive(true);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        calls.clear();
        // Stops with the path in the trace when the template has no such button, instead of
        // clicking on null.
        ASSERT_NE(At(c.path), nullptr);
        ui::UIEventListener::Click(At(c.path));
        EXPECT_EQ(calls, c.calls);
    }
    EXPECT_FALSE(Active("UI_Announce")) << "its confirm hides the announcement";
}

TEST_F(GameLoginPanelTest, TheGuestButtonAsksInReviewAndIsFullOtherwise) {
    std::vector<int> logins;
    hook::Scoped<&Login::GameLoginCtrl::MorvaneLogin> morvane(
        [&](Login::GameLoginCtrl*, int type) { logins.push_back(type); });
    std::function<void()> ok;
    // OpenSureContinuePanel is overloaded, so the cast is needed to name the one version to hook.
    hook::Scoped<static_cast<void (*)(std::string_view, std::string_view, std::function<void()>, std::string_view,
                                      std::function<void()>)>(&WindowManager::OpenSureContinuePanel)>
        sure([&](std::string_view, std::string_view okText, std::function<void()> cb, std::string_view,
                 std::function<void()>) {
            EXPECT_EQ(okText, "继续登录");
            // Kept and not run, so the test itself decides when the player confirms.
            ok = std::move(cb);
        });
    // The check state is still 1 from SetUp: the player gets the "full" message, and no question
    // is asked.
    panel->btnSdkVisitorOnClick();
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "realname 游客服人数已满，无法进入，使用其他登录方式可以立刻进入游戏哦！|确 定|提示"}));
    EXPECT_FALSE(ok);
    AppConst::SetIsiOSCheckState(0);
    panel->btnSdkVisitorOnClick();
    ASSERT_TRUE(ok);
    // The login is sent from the confirm callback. One entry of type 3 in total also shows that
    // the first click, with its "full" message, sent none.
    ok();
    EXPECT_EQ(logins, (std::vector<int>{3}));
}

TEST_F(GameLoginPanelTest, TheRefusalAndTheTipExitQuit) {
    // Starts from given consent, so the "false" below is the button's doing. Refusing for good
    // takes the consent back, closes the question and then quits.
    engine::PlayerPrefs::SetString("State", "true");
    At("UI_ProtocolTips")->SetActive(true);
    ui::UIEventListener::Click(At("UI_ProtocolTips/UI_Btn/Btn_Yes"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("State"), "false");
    EXPECT_FALSE(Active("UI_ProtocolTips"));
    EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(GameLoginPanelTest, TheTipExitClearsTheListsAndQuits) {
    // One server fills both lists: a row among all servers, and the recommended row in the history
    // block.
    panel->SetServerArea(nullptr, {Area(1, 3)});
    ASSERT_FALSE(panel->currentItems().empty());
    At("UI_Tip")->SetActive(true);
    ui::UIEventListener::Click(At("UI_Tip/Btn_Exit"));
    EXPECT_TRUE(panel->currentItems().empty());
    EXPECT_TRUE(panel->histroyItems().empty());
    EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(GameLoginPanelTest, TheServerListOpensAndClosesWithItsAnimation) {
    std::vector<std::string> plays;
    hook::Scoped<&UIAnimationGroup::Play> play([&](UIAnimationGroup* g, bool forward) {
        // Other animation groups may play as well; the server list is the one that counts here.
        if (g->gameObject()->name() == "UI_Server") {
            plays.push_back(forward ? "forward" : "reverse");
        }
    });
    ui::UIEventListener::Click(At("Panel_Logo/Logo_Bg"));
    EXPECT_TRUE(plays.empty()) << "the background closes only an open list";
    // The same button opens and closes the list. Two more presses open it again, and the
    // background click closes it, which gives the two pairs of forward and reverse below.
    panel->btnServerOnClick();
    EXPECT_TRUE(Active("UI_Service"));
    panel->btnServerOnClick();
    panel->btnServerOnClick();
    ui::UIEventListener::Click(At("Panel_Logo/Logo_Bg"));
    EXPECT_EQ(plays, (std::vector<std::string>{"forward", "reverse", "forward", "reverse"}));
    EXPECT_FALSE(panel->isOpenServerList);
}

TEST_F(GameLoginPanelTest, RowsAreReusedRefreshedAndPickedFromTheHistory) {
    // The rows stand as 3, 2, 1, so index 1 is server 2. In the next list it moves to index 0 and
    // must bring its object along: a row is kept by its server, not by its position.
    panel->SetServerArea(nullptr, {Area(1, 3), Area(2, 3), Area(3, 3)});
    engine::GameObject* kept = panel->currentItems()[1]->rootObject();
    engine::Transform* grid = kept->transform()->parent();
    panel->SetServerArea(nullptr, {Area(1, 3), Area(2, 3)});
    ASSERT_EQ(panel->currentItems().size(), 2u);
    EXPECT_EQ(panel->currentItems()[0]->rootObject(), kept) << "the row of server 2 is kept";
    // The dropped row leaves the grid by the next frame, so the children are counted after it.
    Frames(1);
    EXPECT_EQ(grid->childCount(), 2) << "the row of server 3 is gone";
    // A refresh refills the row; a picked server's label follows.
    panel->SetCurrentSelectServerArea(nullptr);
    EXPECT_EQ(panel->CurrentServerLabel(), "[99FEFFFF]S2[-] [1fde6c][流畅][-]") << "the history row is picked";
    // The second argument is the row's index in the descending list: 0 is server 2, 1 is server 1.
    // Server 2 is the picked one, so its new status shows in the label too.
    panel->RefreshServerArea(Area(2, 5), 0, true);
    EXPECT_EQ(panel->currentItems()[0]->area().status, 5);
    EXPECT_EQ(panel->CurrentServerLabel(), "[99FEFFFF]S2[-] [909295][维护][-]");
    // Server 1 is not the picked one: its row gets the new word while the label stays with server
    // 2.
    panel->RefreshServerArea(Area(1, 4), 1, false);
    EXPECT_EQ(panel->currentItems()[1]->stateText(), "[1fde6c]空闲[-]");
    EXPECT_EQ(panel->CurrentServerLabel(), "[99FEFFFF]S2[-] [909295][维护][-]");
    EXPECT_EQ(GameLoginPanel::ShowServerInfo(Area(9, 2)), "[f11827]火爆[-]");
    int errors = 0;
    hook::Scoped<&Util::LogErrorForce> force([&](std::string_view) { ++errors; });
    // Status 0 has no word, so the label falls back to the bare name.
    panel->RefreshServerArea(Area(2, 0), 0, true);
    EXPECT_EQ(panel->CurrentServerLabel(), "[99FEFFFF]S2[-]");
    EXPECT_EQ(errors, 0) << "only a selection logs a server without a state";
}

} // namespace
} // namespace vor::test
