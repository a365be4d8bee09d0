// The login panel on its window template: the account check, the login group by mode and
// consent, the consent flows, the server blocks and labels, the version label and the
// progress titles.
#include "LoginFlowFixture.h"

#include "login/SavedPassword.h"
#include "login/ServerAreaInfo.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIWidget.h"
#include "shell/host/Util.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/StartVideoController.h"

namespace vor::test {
namespace {

using Login::GameLoginPanel;

class GameLoginPanelTest : public LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        AppConst::SetIsiOSCheckState(1);
        panel = MakePanel();
        ASSERT_NE(panel, nullptr);
    }
    engine::GameObject* At(std::string_view path) const {
        engine::Transform* t = panel->gameObject()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    bool Active(std::string_view path) const {
        engine::GameObject* go = At(path);
        return go && go->activeSelf();
    }
    static MArea Area(int id, int status, int tag = 0) {
        MArea a;
        a.id = id;
        a.name = "S" + std::to_string(id);
        a.status = status;
        a.tag = tag;
        return a;
    }
    GameLoginPanel* panel = nullptr;
};

TEST_F(GameLoginPanelTest, TheAccountCheckTakesSixToTheLimitAndEightForThePassword) {
    const int limit = panel->GetNameLengthLimit();
    ASSERT_EQ(limit, Login::kNameCharacterLimit);
    const std::string hint = "warning 请输入账号（6~" + std::to_string(limit) + "字，英文字母或数字）";
    struct Case {
        std::string name;
        std::string pwd;
        const char* warning; // nullptr: passes; "=hint": the hint with both bounds
    };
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
        shown.clear();
        EXPECT_EQ(panel->checkLoginCondition(c.name, c.pwd), c.warning == nullptr);
        if (c.warning == nullptr) {
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_EQ(shown, (std::vector<std::string>{std::string(c.warning) == "=hint" ? hint : c.warning}));
        }
    }
}

TEST_F(GameLoginPanelTest, TheLoginGroupFollowsTheModeAndTheConsent) {
    ZtPlayerPrefs::SetString("VorthaneName", "pilot7", false);
    ZtPlayerPrefs::SetString("VorthanePwd", Login::SavedPassword::Protect("secret88"), false);
    struct Case {
        bool sdk;
        const char* state;
        bool setState;
        bool sdkGroup, agreement, accountGroup;
    };
    const Case cases[] = {
        {true, "true", true, true, false, false},  {true, "false", false, true, true, false},
        {true, "false", true, false, true, false}, {false, "false", true, false, true, false},
        {false, "true", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sdk << " " << c.state << " " << c.setState);
        UseSetup(c.sdk);
        for (const char* group : {"UI_LoginSDK", "UI_UserAgreement", "UI_Login"}) {
            At(group)->SetActive(false);
        }
        engine::PlayerPrefs::SetString("State", c.state);
        panel->SetState = c.setState;
        panel->SetLogin();
        EXPECT_EQ(Active("UI_LoginSDK"), c.sdkGroup);
        EXPECT_EQ(Active("UI_UserAgreement"), c.agreement);
        EXPECT_EQ(Active("UI_Login"), c.accountGroup);
        if (c.accountGroup) {
            EXPECT_EQ(At("UI_Login/UI_UserName/Btn_Enter")->GetComponent<ui::UIInput>()->value(), "pilot7");
            EXPECT_EQ(At("UI_Login/UI_PassWord/Btn_Enter")->GetComponent<ui::UIInput>()->value(), "secret88");
        }
    }
}

TEST_F(GameLoginPanelTest, AcceptingTheWindowLastsForThisRunTickingTheToggleIsKept) {
    UseSetup(false);
    engine::PlayerPrefs::DeleteKey("State");
    panel->SetLogin();
    ASSERT_TRUE(Active("UI_UserAgreement"));
    ui::UIEventListener::Click(At("UI_UserAgreement/Window1/Btn_Accept"));
    EXPECT_FALSE(Active("UI_UserAgreement"));
    EXPECT_TRUE(Active("UI_Login"));
    EXPECT_FALSE(panel->CheckState);
    EXPECT_EQ(engine::PlayerPrefs::GetString("State"), "false") << "the account form resets it";
    panel->SetPreSelectServerArea();
    EXPECT_EQ(engine::PlayerPrefs::GetString("State"), "false");
    auto* toggle = At("UI_Service/UI_Agreement/Btn_Agree")->GetComponent<ui::UIToggle>();
    EXPECT_FALSE(toggle->value());
    shown.clear();
    panel->btnServerLoginOnClick();
    EXPECT_EQ(shown, (std::vector<std::string>{"warning 请勾选同意下方的服务协议，即可进入游戏"}));
    ui::UIEventListener::Click(At("UI_Service/UI_Agreement/Btn_Agree"));
    EXPECT_TRUE(toggle->value());
    EXPECT_EQ(engine::PlayerPrefs::GetString("State"), "true");
    int logouts = 0;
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
    const Case cases[] = {
        {{Area(3, 3, 1), Area(7, 3, 0), Area(5, 2, 1), Area(9, 5, 1)}, 5}, // tag 1 not in maintenance, highest id
        {{Area(3, 3, 2), Area(7, 5, 0), Area(4, 4, 0)}, 4},                // then any not in maintenance
        {{Area(3, 5, 0), Area(8, 5, 1)}, 8},                               // then the whole list
        {{Area(3, 3, 9), Area(4, 4, 0)}, 4},                               // tag 9 is new, not recommended
        {{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recommended);
        panel->SetServerArea(nullptr, c.list);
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
        int previous = 1 << 30;
        for (std::size_t i = 0; i < panel->currentItems().size(); ++i) {
            const auto& item = panel->currentItems()[i];
            EXPECT_LT(item->area().id, previous);
            previous = item->area().id;
            EXPECT_EQ(item->selected(), i % 2 == 0);
            EXPECT_EQ(item->rootObject()->name(), std::to_string(item->area().id));
        }
    }
    const MArea history = Area(3, 3);
    panel->SetServerArea(&history, {Area(3, 3), Area(4, 4)});
    EXPECT_EQ(panel->histroyItems()[0]->area().id, 3);
    EXPECT_EQ(At("UI_Service/UI_Server/Scroll View/Table/UI_Histroy/Label_Server")->GetComponent<ui::UILabel>()->text(),
              "最近登入");
    // A click on an item picks that server and closes the list.
    panel->btnServerOnClick();
    EXPECT_TRUE(panel->isOpenServerList);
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
        hook::Scoped<&Util::LogErrorForce> force([&](std::string_view) { ++errors; });
        EXPECT_EQ(GameLoginPanel::ShowServerInfo(c.area), c.state);
        panel->SetCurrentSelectServerArea(&c.area);
        EXPECT_EQ(panel->CurrentServerLabel(), c.label);
        EXPECT_EQ(errors, c.errors);
    }
    panel->SetServerArea(nullptr, {});
    LoginSettings::Current().playerChatGroup = "123456";
    panel->SetCurrentSelectServerArea(nullptr);
    EXPECT_EQ(panel->CurrentServerLabel(), "本轮测试已结束,更多内容请加Orrin群:123456");
    EXPECT_FALSE(Ctrl().curServerArea()) << "the driver gets no server";
}

TEST_F(GameLoginPanelTest, TheVersionLabelAndTheReviewModeTitles) {
    WriteSetup("<Setup><Public useSDKLogin=\"false\" show_version=\"1.4.2\"/></Setup>");
    AppConst::InitSetupConfig(true);
    UpdateVersionQuery::resVersion = [] { return int64_t{37}; };
    EXPECT_EQ(GameLoginPanel::MakeVersionText(), "BuildVer:0\nGameVer:1.4.2\nResVer:37");
    engine::Resources::AddAsset("build_number", std::make_unique<engine::TextAsset>("build_number", "812"));
    EXPECT_EQ(GameLoginPanel::MakeVersionText(), "BuildVer:812GameVer:1.4.2\nResVer:37");

    ui::UILabel* title = At("UI_Warning/Label_Update")->GetComponent<ui::UILabel>();
    panel->SetProgressTitile("正在检查版本……");
    EXPECT_EQ(title->text(), "正在检查版本……");
    AppConst::SetIsiOSCheckState(0);
    panel->SetProgressTitile("正在检查版本……");
    EXPECT_EQ(title->text(), "正在检查版本……(0 KB)");
}

TEST_F(GameLoginPanelTest, TheStartButtonNeedsTheTermsThenTheCheck) {
    int logins = 0;
    hook::Scoped<&Login::GameLoginCtrl::OnLogin> login(
        [&](Login::GameLoginCtrl*, const std::string&, const std::string&) { ++logins; });
    At("UI_Login")->SetActive(true);
    At("UI_Login/UI_UserName/Btn_Enter")->GetComponent<ui::UIInput>()->Type("pilot7");
    At("UI_Login/UI_PassWord/Btn_Enter")->GetComponent<ui::UIInput>()->Type("secret88");
    ui::UIEventListener::Click(At("UI_Login/Btn_Start"));
    EXPECT_EQ(shown, (std::vector<std::string>{"hint 请先同意阅读条款"}));
    EXPECT_EQ(logins, 0);
    ui::UIEventListener::Click(At("UI_Login/UI_Agree/Btn_Select"));
    ui::UIEventListener::Click(At("UI_Login/Btn_Start"));
    EXPECT_EQ(logins, 1);
}

// The replay button replays the opening video, and the panel's end destroys it with the music
// and effects given back: a replayed video must not outlive the login panel.
TEST_F(GameLoginPanelTest, TheReplayedVideoEndsWithThePanel) {
    engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
    engine::GameObject* cameraRoot = engine::GameObject::Create("CameraRoot");
    engine::GameObject::Create("UI Root", cameraRoot->transform());
    auto* sound = engine::GameObject::Create("UI")->AddComponent<SoundManager>();
    sound->SetBGMVolumeScale(0.8f);
    engine::GameObject* replay = At("Panel_Btn/Btn_Replay");
    ASSERT_NE(replay, nullptr);
    ui::UIEventListener::Get(replay)->onClick(replay);
    ASSERT_NE(StartVideoController::Current(), nullptr);
    EXPECT_EQ(sound->bgmVolumeScale(), 0.0f);
    engine::Object::Destroy(panel->gameObject());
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
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(row.serverText(), "S7");
    EXPECT_EQ(row.stateText(), GameLoginPanel::ShowServerInfo(Area(7, 2)));
    EXPECT_FALSE(row.stateText().empty());
    EXPECT_TRUE(go->activeSelf());
    row.Disable();
    EXPECT_FALSE(go->activeSelf());
    engine::Transform* grid = go->transform()->parent();
    const int children = grid->childCount();
    row.Destroy();
    EXPECT_EQ(grid->childCount(), children - 1);
}

TEST_F(GameLoginPanelTest, ARowWithoutAClonableTemplateIsNotMade) {
    Login::ServerAreaInfo row;
    engine::GameObject* plain = engine::GameObject::Create("Row");
    EXPECT_EQ(row.InitPanel(plain, nullptr), nullptr);
    EXPECT_EQ(row.rootObject(), nullptr);
}


TEST_F(GameLoginPanelTest, ThePanelShowsTheGameBackgroundWhileShown) {
    std::vector<std::string> calls;
    hook::Scoped<&Manager::SceneManager::ShowGameBg> show([&](Manager::SceneManager*) { calls.push_back("bg on"); });
    hook::Scoped<&Manager::SceneManager::DeleteGameBg> remove([&](Manager::SceneManager*) { calls.push_back("bg off"); });
    hook::Scoped<&Login::GameLoginCtrl::ActiveStateMachine> active(
        [&](Login::GameLoginCtrl*) { calls.push_back("back in the flow"); });
    auto* root = engine::GameObject::Create("SceneRoot")->AddComponent<Manager::SceneManager>();
    ASSERT_EQ(Manager::SceneManager::Instance(), root);
    GameLoginPanel* second = MakePanel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"bg on", "bg on", "back in the flow"})) << "made, then shown";
    calls.clear();
    hook::Scoped<&GameLoginPanel::DisablePanelState> disable([&](GameLoginPanel*) { calls.push_back("groups off"); });
    second->gameObject()->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"groups off", "bg off"}));
    calls.clear();
    second->gameObject()->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"bg on", "back in the flow"}));
}

} // namespace
} // namespace vor::test
