// The application lifecycle on the real root, Lua host and sound managers, with recording fakes
// for the notice centre and the SDK: the back key, pause and quit, logout, the new-version
// notice, and the reload with its tear-down.
#include "tests/shell/ShellFixture.h"

#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/crypto/EncryptTool.h"
#include "core/files/ZtPlayerPrefs.h"
#include "core/framework/GlobleDefines.h"
#include "net/NetworkProxy.h"
#include "net/http/HttpManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/system/ApplicationFocus.h"
#include "platform/ui/UIDrawCall.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "resources/pools/PoolManager.h"
#include "shell/host/LuaManager.h"
#include "shell/loading/LoadingController.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SettingManager.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/UISoundManager.h"
#include "shell/startup/InstallShell.h"
#include "shell/startup/LuaBindings.h"
#include "ui/notice/MessageManager.h"

#include <sstream>

namespace vor::test {
namespace {

using Manager::SceneManager;
using Lines = std::vector<std::string>;

// Drives the application root through the back key, pause, quit, logout, the new-version notice
// and a reload, and checks what reaches the scripts, the SDK and the managers, and in which order.
// The GlobalGameManager functions in this script print their own name and arguments, and a print
// sink turns those lines into entries of `lua`, while fakes on LoginBridge write to `sdk`. Tests
// hook further methods to record or silence them, then send a key, an event or a direct call. Time
// moves only by Frame, which advances the clock and the engine together.
constexpr std::string_view kScripts = R"(
local function say(...) local t = {...} for i = 1, #t do t[i] = tostring(t[i]) end print(table.concat(t, " ")) end
GlobalGameManager = {
    OnApplicationPause = function(p) say("OnApplicationPause", p) end,
    OnApplicationFocus = function(f) say("OnApplicationFocus", f) end,
    OnApplicationQuit = function() say("OnApplicationQuit") end,
    CleanUIState = function() say("CleanUIState") end,
    CleanPlayerAllData = function() say("CleanPlayerAllData") end,
    ShowVersionNew = function() say("ShowVersionNew") end,
    ClearAll = function() say("ClearAll") end,
    NormalSceneActive = function(s) say("NormalSceneActive", s) end,
    FightSceneActive = function() say("FightSceneActive") end,
}
CtrlManager = { AutoSleep = function() end, AutoAwake = function() end }
function Main() end
)";

using MsgBox5 = void (MessageManager::*)(std::string_view, std::string_view, MessageManager::Action, std::string_view,
                                         MessageManager::Action);

// The engine and the facade own the objects behind root, sound and host; the fixture only borrows
// them. Hooks are locals of a test, so they are gone again before TearDown runs.
class LifecycleTest : public ShellTest {
protected:
    // The order counts: templates and the window list come before the scene, the scene before the
    // objects hung on its root, and Main.lua is on disk before the host is started.
    void SetUp() override {
        ShellTest::SetUp();
        ResetResources();
        SceneManager::ResetUIList();
        // These flags are static and outlive a test, so they are put to a known state here as well
        // as in TearDown.
        SceneManager::isAllowUpdate = false;
        Util::hasNewVersion = false;
        SetGStatusNone();
        engine::Time::SetRealClock([this] { return m_now; });
        InstallLuaHost();
        engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(engine::TemplateNode{.name = "GameUpdate"}));
        engine::Resources::AddTemplate("Prefabs/UI/GameLoginPanel",
                                       engine::Template(engine::TemplateNode{
                                           .name = "GameLoginPanel",
                                           .components = {engine::MakeComponent<SceneController>()}}));
        for (const char* page : {"PageA", "PageB"}) {
            engine::Resources::AddTemplate(std::string("Prefabs/UI/") + page,
                                           engine::Template(engine::TemplateNode{
                                               .name = page, .components = {engine::MakeComponent<SceneController>()}}));
        }
        AddNewVersionPanel();
        // Lists the same three windows that were just added as templates, and has to be written
        // before LoadUIConfig reads it.
        Write(Writable() / "uiConfig.txt", R"({"list":[{"uiname":"GameLoginPanel"},{"uiname":"PageA"},{"uiname":"PageB"}]})");
        ASSERT_TRUE(SceneManager::LoadUIConfig(SceneManager::GetUIConfigPath()));

        ZtPlayerPrefs::SetInt(AppConst::VedioFlag, 1, false);
        BuildLoginScene();
        root = SceneManager::Instance();
        ASSERT_NE(root, nullptr);
        // A bare object with only the controller, without the template's child widgets. It is
        // handed to the root directly and then switched off.
        engine::GameObject* loading = engine::GameObject::Create("ui1020p_Loading", root->UITransform());
        root->loadingController = loading->AddComponent<LoadingController>();
        loading->SetActive(false);
        sound = SoundManager::Instance(); // on the scene's "UI" object
        ASSERT_NE(sound, nullptr);
        engine::GameObject::Create("Notices")->AddComponent<MessageManager>();

        Write(Writable() / "lua" / "Main.lua", kScripts);
        engine::Object::DontDestroyOnLoad(engine::GameObject::Create("GameManager"));
        host = AppFacade::Instance().AddManager<LuaFramework::LuaManager>("LuaScriptMgr");
        ASSERT_NE(host, nullptr);
        host->InitManager();
        // The sink goes in between InitManager and InitStart, so output of the start would be
        // recorded too. Tests that compare `lua` without clearing it rely on the start printing
        // nothing.
        host->lua()->SetPrintSink([this](std::string_view line) { lua.emplace_back(line); });
        host->InitStart();
        // Raised by hand once the host has started. OnClearGame is expected to lower it; TearDown
        // does so for the tests that do not get that far.
        Util::isLuaInit = true;

        // Enum values are written as numbers, so the expected lines read like "Login 1".
        LoginBridge::Login = [this](eTAVLOType t) { sdk.push_back("Login " + std::to_string(static_cast<int>(t))); };
        LoginBridge::SwitchCount = [this](int32_t account, Account::TAVLOModel pf) {
            sdk.push_back("SwitchCount " + std::to_string(account) + " " + std::to_string(static_cast<int>(pf)));
        };
        // The reason comes as a pointer. Null gets its own text, so that a call without a reason
        // cannot be mistaken for one with an empty reason.
        LoginBridge::ExitGame = [this](const std::string* reason) {
            sdk.push_back(reason == nullptr ? "ExitGame null" : "ExitGame " + *reason);
        };
    }
    void TearDown() override {
        Util::isLuaInit = false;
        SceneManager::isAllowUpdate = false;
        Util::hasNewVersion = false;
        SceneManager::ResetUIList();
        ShellTest::TearDown();
        // The clock reads m_now of this fixture, so it must be taken off before the fixture is
        // destroyed. It goes last, so the base tear-down does not lose the clock halfway.
        engine::Time::SetRealClock(nullptr);
    }
    static void SetGStatusNone() { SceneManager::SetGStatus(GStatus::None); }
    // Holds the parts the tests look up by name, so the names, including the spelling of
    // Btn_Comfirm, have to match those lookups.
    static void AddNewVersionPanel() {
        engine::TemplateNode title{.name = "Label_Title", .components = {engine::MakeComponent<ui::UILabel>()}};
        engine::TemplateNode button{.name = "Btn_Comfirm"};
        // Saved hidden: the notice shows itself.
        engine::TemplateNode node{
            .name = "NewVersionPanel", .active = false, .components = {engine::MakeComponent<ui::UIPanel>()}};
        node.children = {title, button};
        engine::Resources::AddTemplate("Prefabs/NewVersionPanel", engine::Template(node));
    }
    // The clock moves before the engine steps, so code that runs in the step already sees the new
    // time.
    void Frame(float dt = 0.05f) {
        m_now += dt;
        engine::Engine::Step(dt);
    }
    // Frames(0.2f) makes about four steps of 0.05 s. Since t is a sum of floats, rounding may add
    // one more, so a wait should keep at least a step away from the limit it tests.
    void Frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Frame();
        }
    }
    // The second frame, with the key up, ends the press. Without it a following PressBack would
    // look like one key held down.
    void PressBack() {
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        Frame();
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        Frame();
    }
    // Searches the engine's objects instead of asking the root, so a duplicate or a leftover that
    // the root no longer points to is counted too.
    static int Count(std::string_view name) {
        int n = 0;
        for (auto* go : engine::Object::FindObjectsOfType<engine::GameObject>(true)) {
            n += go->name() == name ? 1 : 0;
        }
        return n;
    }

    double m_now = 100.0;
    SceneManager* root = nullptr;
    SoundManager* sound = nullptr;
    // OnClearGame removes this manager from the facade, so the pointer must not be used after that
    // call.
    LuaFramework::LuaManager* host = nullptr;
    Lines lua;
    Lines sdk;
};

TEST_F(LifecycleTest, TheBackKeyOpensOneExitBox) {
    struct Box {
        std::string content, ok, cancel;
        MessageManager::Action onOk, onCancel;
    };
    std::vector<Box> boxes;
    std::vector<int> depths;
    // The cast picks the five-argument overload. The texts are copied because a string_view need
    // not outlive the call, and both callbacks are kept so that the test can press the buttons
    // itself.
    hook::Scoped<static_cast<MsgBox5>(&MessageManager::ShowMessageBox)> shown(
        [&](MessageManager*, std::string_view c, std::string_view ok, MessageManager::Action okCb, std::string_view cn,
            MessageManager::Action cancelCb) {
            boxes.push_back({std::string(c), std::string(ok), std::string(cn), okCb, cancelCb});
        });
    hook::Scoped<&MessageManager::SetMessageBoxPanelDepth> depth([&](MessageManager*, int d) { depths.push_back(d); });
    PressBack();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].content, "真的要退出游戏吗？");
    EXPECT_EQ(boxes[0].ok, "确定");
    EXPECT_EQ(boxes[0].cancel, "取消");
    EXPECT_EQ(depths, std::vector<int>{10000});
    // The hooked method shows no box, so what holds the second key back is the root's own state,
    // which isShowExit reflects, and not a window on the screen.
    PressBack();
    EXPECT_EQ(boxes.size(), 1u) << "a second back key while the box is open does nothing";

    boxes[0].onCancel();
    EXPECT_FALSE(root->isShowExit);
    PressBack();
    ASSERT_EQ(boxes.size(), 2u) << "after cancel the key opens it again";
    // Checked before the OK callback, so that the quit seen afterwards is known to come from it
    // and not from the cancel.
    EXPECT_FALSE(engine::Application::isQuitting());
    boxes[1].onOk();
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_FALSE(root->isShowExit);
}

TEST_F(LifecycleTest, WithTheSdkExitTheBackKeyOnlyCallsIt) {
    const std::string xml = R"(<?xml version="1.0"?><Setup><Public override_exit="true"/></Setup>)";
    const auto path = Content() / "setup.xml";
    // Encrypt is given the path as well as the bytes, so the file is written to the same path it
    // was encrypted with.
    WriteBytes(path, DataEncrypt::EncryptTool::Encrypt(std::vector<uint8_t>(xml.begin(), xml.end()), path.string()));
    AppConst::InitSetupConfig(true);
    // Makes sure the written setting was really read; otherwise a wrong file would show up as a
    // fault of the back key.
    ASSERT_TRUE(AppConst::IsOverrideExit());
    int boxes = 0;
    hook::Scoped<static_cast<MsgBox5>(&MessageManager::ShowMessageBox)> shown(
        [&](MessageManager*, std::string_view, std::string_view, MessageManager::Action, std::string_view,
            MessageManager::Action) { ++boxes; });
    PressBack();
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(sdk, Lines{"ExitGame null"});
}

TEST_F(LifecycleTest, PauseFocusAndQuitReachTheScriptsAndTheUpload) {
    std::vector<bool> broadcast;
    // Events are matched by this text, so its spelling has to stay equal to the sender's.
    events::EventBus::Instance().AddListener("GMAE_APPLICATION_PAUSE",
                                             events::Delegate<bool>([&](const bool& p) { broadcast.push_back(p); }));
    std::vector<bool> uploads;
    hook::Scoped<&Network::HttpManager::UploadAllData> upload(
        [&](Network::HttpManager*, bool pause) { uploads.push_back(pause); });
    // Two pause changes and one loss of focus: the bus and the upload see only the first two,
    // while the scripts hear of all three.
    engine::ApplicationFocus::Pause(true);
    engine::ApplicationFocus::Pause(false);
    engine::ApplicationFocus::Focus(false);
    EXPECT_EQ(broadcast, (std::vector<bool>{true, false}));
    EXPECT_EQ(uploads, (std::vector<bool>{true, false}));
    EXPECT_EQ(lua, (Lines{"OnApplicationPause true", "OnApplicationPause false", "OnApplicationFocus false"}));

    // The quit steps in order.
    Lines steps;
    hook::Scoped<&SoundManager::Clear> s([&](SoundManager*) { steps.push_back("SoundManager.Clear"); });
    hook::Scoped<&UISoundManager::Clear> u([&](UISoundManager*) { steps.push_back("UISoundManager.Clear"); });
    hook::Scoped<&Network::HttpManager::Abort> a([&](Network::HttpManager*) { steps.push_back("Abort"); });
    uploads.clear();
    // A second hook on the same method while the first is still in scope. From here on the calls
    // are recorded in `steps`, because what matters now is their place among the others.
    hook::Scoped<&Network::HttpManager::UploadAllData> up2(
        [&](Network::HttpManager*, bool p) { steps.push_back(std::string("UploadAllData ") + (p ? "true" : "false")); });
    hook::Scoped<&ResourcesManager::OnAppExit> e([&](ResourcesManager*, bool) { steps.push_back("OnAppExit"); });
    hook::Scoped<&Util::ClearMemory> m([&] { steps.push_back("ClearMemory"); });
    lua.clear();
    // Script output goes into the same list as the hooked calls, which shows where
    // OnApplicationQuit falls between the upload and OnAppExit.
    host->lua()->SetPrintSink([&](std::string_view line) { steps.emplace_back(line); });
    // The whole sequence is expected within this call, as no frame is stepped before the
    // comparison. The upload gets true, the same value as for a pause.
    engine::Application::Quit();
    EXPECT_EQ(steps, (Lines{"SoundManager.Clear", "UISoundManager.Clear", "Abort", "UploadAllData true",
                            "OnApplicationQuit", "OnAppExit", "ClearMemory"}));
}

TEST_F(LifecycleTest, LogoutReturnsToTheLoginPanelThenFollowsTheRecord) {
    // An empty model is broadcast as a null pointer, which stands for a logout without a record.
    struct Case {
        std::optional<LogoutModel> model;
        Lines sdk;
    };
    auto model = [](int32_t callBackType, Account::TAVLOModel pf) {
        LogoutModel m;
        m.callBackType = callBackType;
        m.pf = static_cast<int32_t>(pf);
        m.accountType = 9;
        return m;
    };
    // Callback type 2 logs in again, with a login type that depends on pf: 1 for Orrin, 2 for
    // None. Type 1 switches the account, passing the account type 9 and pf. Type 0 and a null
    // record lead to no SDK call.
    const Case cases[] = {
        {model(2, Account::TAVLOModel::Orrin), {"Login 1"}},
        {model(2, Account::TAVLOModel::None), {"Login 2"}},
        {model(1, Account::TAVLOModel::Vessin), {"SwitchCount 9 1"}},
        {model(0, Account::TAVLOModel::Vessin), {}},
        {std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model ? c.model->callBackType : -1);
        sdk.clear();
        lua.clear();
        // Raised for each case, so that finding it false afterwards is the work of this logout and
        // not left over from the case before.
        SceneManager::isAllowUpdate = true;
        Lines order;
        hook::Scoped<static_cast<void (*)(const std::string&, bool)>(&SceneManager::Replace)> replace(
            [&](const std::string& name, bool) { order.push_back("Replace " + name); });
        // Replaces the fixture's fake so that the login lands in the same list as Replace, which
        // is what makes their order visible. The account switch still goes to `sdk`, which is why
        // the checks at the end of the loop differ by type.
        LoginBridge::Login = [&](eTAVLOType t) { order.push_back("Login " + std::to_string(static_cast<int>(t))); };
        int disconnects = 0;
        int blocksClosed = 0;
        hook::Scoped<static_cast<void (Network::NetworkProxy::*)()>(&Network::NetworkProxy::DisConnect)> cut(
            [&](Network::NetworkProxy*) { ++disconnects; });
        hook::Scoped<&MessageManager::CloseNetworkBlock> block([&](MessageManager*) { ++blocksClosed; });
        const LogoutModel* sent = c.model ? &*c.model : nullptr;
        // The template argument is spelled out so that the case's own record and a null pointer go
        // out under one type. The checks follow at once, since the listeners run within the
        // broadcast.
        events::EventBus::Instance().Broadcast<const LogoutModel*>(Common::GlobleDefines::SDK_LOGOUT_EVENT, sent);
        EXPECT_FALSE(SceneManager::isAllowUpdate);
        EXPECT_EQ(disconnects, 1);
        EXPECT_EQ(blocksClosed, 1);
        EXPECT_EQ(lua, (Lines{"CleanUIState", "CleanPlayerAllData"}));
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order[0], "Replace GameLoginPanel") << "the panel goes on top before any SDK call";
        if (c.model && c.model->callBackType == 2) {
            ASSERT_EQ(order.size(), 2u);
            EXPECT_EQ(order[1], c.sdk[0]);
        } else {
            EXPECT_EQ(sdk, c.sdk);
        }
        EXPECT_EQ(SceneManager::GetGStatus(), GStatus::Login);
    }
}

TEST_F(LifecycleTest, TheNewVersionNoticeShowsOnlyInsideTheGame) {
    int disconnects = 0;
    int waitsClosed = 0;
    hook::Scoped<static_cast<void (Network::NetworkProxy::*)()>(&Network::NetworkProxy::DisConnect)> cut(
        [&](Network::NetworkProxy*) { ++disconnects; });
    hook::Scoped<&Util::onCloseWaiting> waiting([&] { ++waitsClosed; });
    // The notice needs both the announced version and isAllowUpdate, which EnterHome raises. The
    // first call lacks the version and the second lacks the flag, so only the third one may show
    // it.
    SceneManager::EnterHome();
    root->ShowNewVersion();
    EXPECT_EQ(Count("NewVersionPanel"), 0) << "no new version announced";
    // EnterHome has already raised this flag, so it is lowered by hand to get back to the state
    // before entering.
    SceneManager::isAllowUpdate = false;
    Util::hasNewVersion = true;
    root->ShowNewVersion();
    EXPECT_EQ(Count("NewVersionPanel"), 0) << "before EnterHome";
    EXPECT_EQ(disconnects, 0);
    SceneManager::EnterHome();
    root->ShowNewVersion();
    EXPECT_EQ(disconnects, 1) << "the notice disconnects";
    EXPECT_EQ(waitsClosed, 1) << "and hides the waiting block";
    root->ShowNewVersion();
    EXPECT_EQ(Count("NewVersionPanel"), 1) << "a second notice reuses the instance";
    engine::GameObject* panel = root->theNewVersionPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->GetComponent<ui::UIPanel>()->depth, 900);
    EXPECT_EQ(Util::Get<ui::UILabel>(panel, "Label_Title")->text(),
              "尊敬的指挥官您好，目前游戏已发布新版本，请重新登录更新版本。");
    // One line for each of the two calls that showed the notice; the two refused calls did not
    // reach the scripts.
    EXPECT_EQ(std::count(lua.begin(), lua.end(), "ShowVersionNew"), 2);

    // Confirmed with the flag gone: the notice goes away.
    Util::hasNewVersion = false;
    // The button's handler is called directly with a null sender, so it must not depend on which
    // object was clicked. The frame after it gives the engine time to remove the panel.
    ui::UIEventListener::Get(panel->transform()->Find("Btn_Comfirm")->gameObject())->onClick(nullptr);
    Frame();
    EXPECT_EQ(Count("NewVersionPanel"), 0);

    // Confirmed with the flag set: a reload.
    Util::hasNewVersion = true;
    SceneManager::EnterHome();
    root->ShowNewVersion();
    // With the flag set, the same button starts a reload. The reload mark goes up and both flags
    // go down within the click, while the panel itself is gone only some frames later.
    ui::UIEventListener::Get(root->theNewVersionPanel->transform()->Find("Btn_Comfirm")->gameObject())->onClick(nullptr);
    EXPECT_TRUE(root->IsReloadGame());
    EXPECT_FALSE(Util::hasNewVersion);
    EXPECT_FALSE(SceneManager::isAllowUpdate);
    Frames(0.5f);
    EXPECT_FALSE(root->theNewVersionPanel) << "the reload takes the notice down";
    EXPECT_EQ(Count("NewVersionPanel"), 0);

    // After logout nothing shows.
    root->SetIsReloadGame(false);
    SceneManager::EnterHome();
    Util::hasNewVersion = true;
    events::EventBus::Instance().Broadcast<const LogoutModel*>(Common::GlobleDefines::SDK_LOGOUT_EVENT, nullptr);
    Frames(0.5f);
    // Compared with the count just before the call, so the check is about this call alone.
    const int before = Count("NewVersionPanel");
    root->ShowNewVersion();
    EXPECT_EQ(Count("NewVersionPanel"), before);
}

TEST_F(LifecycleTest, AReloadDeletesTheWindowsAndShowsTheUpdatePanelAfterADelay) {
    // Leaves one window on the stack and one in the cache, so that the reload has both kinds to
    // delete. A second of frames after each change lets it finish.
    SceneManager::Push("PageB", false);
    Frames(1.0f);
    SceneManager::Replace("PageA", false); // PageB into the cache
    Frames(1.0f);
    ASSERT_EQ(root->UIStack.size(), 1u);
    ASSERT_EQ(root->listDeActiveWin.size(), 1u);
    // The scene may already have an update panel. It is removed so that a panel seen later must
    // come from the reload.
    if (root->theUpdatePanel) {
        engine::Object::Destroy(root->theUpdatePanel.get());
        root->theUpdatePanel.reset();
    }
    Frame();
    SceneManager::isAllowUpdate = true;
    // Set to the opposite of what the reload should leave, just like isAllowUpdate before it;
    // otherwise the checks at the end would prove nothing.
    SceneManager::SetIsFromHomeOut(false);
    // The stack is emptied, the mark raised and the sound broken off within the call. The windows
    // are destroyed in the frames that follow, and the update panel comes only after the delay.
    SceneManager::ReLoadGame();
    EXPECT_TRUE(root->UIStack.empty());
    EXPECT_TRUE(root->IsReloadGame());
    EXPECT_TRUE(sound->isBreakOff()) << "the reload breaks off music and sound";
    // About 0.2 s lies before the 0.3 s limit even with a step added by rounding, and the further
    // 0.3 s takes the total well past it.
    Frames(0.2f);
    EXPECT_FALSE(root->theUpdatePanel) << "not before 0.3 s";
    EXPECT_EQ(Count("PageA"), 0);
    EXPECT_EQ(Count("PageB"), 0) << "the cached windows go too";
    Frames(0.3f);
    EXPECT_TRUE(root->theUpdatePanel);
    EXPECT_TRUE(SceneManager::GetIsFromHomeOut());
    EXPECT_FALSE(SceneManager::isAllowUpdate);

    // The tear-down, in order; then the login panel's arrival ends the reload.
    Lines steps;
    host->lua()->SetPrintSink([&](std::string_view line) { steps.emplace_back(line); });
    hook::Scoped<&SoundManager::Clear> s([&](SoundManager*) { steps.push_back("SoundManager.Clear"); });
    hook::Scoped<&UISoundManager::Clear> u([&](UISoundManager*) { steps.push_back("UISoundManager.Clear"); });
    // The battle root and the pool manager are checked first, because their steps are expected in
    // the list below and need an instance to act on.
    ASSERT_NE(FightRoot::Instance(), nullptr) << "a battle root kept from an earlier battle";
    hook::Scoped<&FightRoot::Clear> f([&](FightRoot*) { steps.push_back("FightRoot.Clear"); });
    hook::Scoped<&ResourcesManager::AutoUpdateClear> r([&](ResourcesManager*) { steps.push_back("AutoUpdateClear"); });
    ASSERT_NE(PoolManager::Instance(), nullptr);
    hook::Scoped<&PoolManager::ClearPool> pools([&](PoolManager*) { steps.push_back("ClearPool"); });
    // A shader the toolkit's table still holds after the engine forgot it.
    engine::Shader::Add("Test/Probe");
    // This lookup puts the shader into the toolkit's table while the engine still knows it. After
    // Remove only the table has it, so a null result after the tear-down shows that the table was
    // emptied.
    ASSERT_NE(ui::UIDrawCall::FindShader("Test/Probe"), nullptr);
    engine::Shader::Remove("Test/Probe");
    // One window in each list, so that finding the lists empty afterwards has a meaning.
    root->AddHideWindow(engine::GameObject::Create("Hidden"));
    root->listDelWin.emplace_back(engine::GameObject::Create("Doomed"));
    SceneManager::OnClearGame();
    EXPECT_TRUE(root->listDeActiveWin.empty());
    EXPECT_TRUE(root->listDelWin.empty());
    EXPECT_EQ(ui::UIDrawCall::FindShader("Test/Probe"), nullptr) << "the toolkit's shader table is forgotten";
    // ClearAll comes first, while the scripts can still run. The resources are cleared last, after
    // the battle root and the pools.
    EXPECT_EQ(steps, (Lines{"ClearAll", "SoundManager.Clear", "UISoundManager.Clear", "FightRoot.Clear", "ClearPool",
                            "AutoUpdateClear"}));
    EXPECT_FALSE(Util::isLuaInit);
    EXPECT_EQ(AppFacade::Instance().GetManager<LuaFramework::LuaManager>("LuaScriptMgr"), nullptr)
        << "the Lua host is gone";
    EXPECT_FALSE(AppFacade::Instance().hasLoadLua());
    // Sent when the Lua host is already gone, so the handling of this event must get by without
    // the scripts.
    events::EventBus::Instance().Broadcast("GAME_UPDATE_ACTION", SceneManager::eGameUpdateState::NormalEnd);
    EXPECT_FALSE(root->IsReloadGame());
}

TEST_F(LifecycleTest, AReloadFromBattleReturnsToTheLoginSceneBehindTheUpdatePanel) {
    hook::Scoped<&SceneManager::IsInFighting> fighting([] { return true; });
    std::vector<std::pair<bool, std::string>> changes;
    // No scene is loaded. The callback runs at once, as if loading had ended, and the check just
    // before it shows that the panel is created from the callback or later.
    hook::Scoped<&SceneManager::ChangeScene> change(
        [&](SceneManager*, bool need, std::string scene, std::function<void()> callback) {
            changes.emplace_back(need, scene);
            EXPECT_FALSE(root->theUpdatePanel) << "the panel comes once the scene is there";
            callback();
        });
    if (root->theUpdatePanel) {
        // Destroyed at once, without a frame. The root's handle is not reset by hand, as it reads
        // as empty once its object is destroyed.
        engine::Object::DestroyImmediate(root->theUpdatePanel.get());
    }
    // Given a name so that finding it empty afterwards shows that the reload cleared it.
    LuaFighterCreator::Instance().BatttleSceneName = "Battle_01";
    SceneManager::ReLoadGame();
    // Long enough to pass the delay of 0.3 s before the reload goes on.
    Frames(0.4f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (std::pair<bool, std::string>{true, "LoginScene"}));
    EXPECT_TRUE(root->theUpdatePanel);
    EXPECT_TRUE(LuaFighterCreator::Instance().BatttleSceneName.empty());
}

// The shared background: one instance under the UI root at the origin with scale one, its sound
// at the sound-effect volume, playing; deleting it destroys it.
TEST_F(LifecycleTest, TheSharedBackgroundIsOneInstanceWithItsSound) {
    // The template differs from the expected result in name, active state, position and scale, so
    // each of these has to be set by ShowGameBg and cannot come from the template.
    engine::TemplateNode bg{.name = "Art", .active = false, .localPosition = {3.0f, 4.0f, 0.0f},
                            .localScale = {2.0f, 2.0f, 2.0f}};
    bg.components.push_back(engine::MakeComponent<engine::AudioSource>());
    engine::Resources::AddTemplate("Prefabs/GameBg", engine::Template(bg));
    // Set before the background is shown, because the volume is expected on the source as soon as
    // ShowGameBg returns.
    Manager::SettingManager::Instance().SetSoundVolume(0.25f);
    root->ShowGameBg();
    root->ShowGameBg();
    EXPECT_EQ(Count("GameBg"), 1);
    engine::GameObject* shown = root->theGameBg.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "GameBg");
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(shown->transform()->parent(), root->UITransform());
    EXPECT_EQ(shown->transform()->localPosition(), engine::Vector3());
    EXPECT_EQ(shown->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    auto* source = shown->GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(source->volume, Manager::SettingManager::Instance().SoundVolume());
    EXPECT_TRUE(source->isPlaying());
    // Hiding the object does not make the root let go of it: the next ShowGameBg must activate
    // this instance and not create another.
    shown->SetActive(false);
    root->ShowGameBg();
    EXPECT_TRUE(shown->activeSelf()) << "the same one shown again";
    root->DeleteGameBg();
    Frame();
    EXPECT_EQ(Count("GameBg"), 0);
    EXPECT_FALSE(root->theGameBg);
}

// The main page's telemetry steps under the node tag MainScene (7), and the SDK's floating window
// only with the SDK login.
TEST_F(LifecycleTest, TheMainPageReportsItsStepsAndTheFloatingWindowNeedsTheSdkLogin) {
    Lines events;
    // The seven values are written in parameter order with bools as 1 or 0. "7 0 1 '' 0 1 0" is
    // tag 7, sub 0, state true, no message, authorize false, finish true and code 0.
    LoginBridge::SetEvent = [&](int32_t tag, int32_t sub, bool state, const std::string& msg, bool authorize,
                                bool finish, int32_t code) {
        std::ostringstream line;
        line << tag << " " << sub << " " << state << " '" << msg << "' " << authorize << " " << finish << " " << code;
        events.push_back(line.str());
    };
    // Each of the three calls sends one event. The first and the last differ only in finish, which
    // is true for EnterHome.
    SceneManager::EnterHome();
    EXPECT_TRUE(SceneManager::isAllowUpdate);
    SceneManager::PreLoadFinish();
    SceneManager::ZtSDKBeginSend201();
    EXPECT_EQ(events, (Lines{"7 0 1 '' 0 1 0", "7 3 1 '' 0 0 0", "7 0 1 '' 0 0 0"}));

    std::vector<bool> floats;
    LoginBridge::ShowFloatWin = [&](bool show) { floats.push_back(show); };
    // Called before the setup file allows the SDK login, so the request must end in the root and
    // not reach the bridge.
    root->ShowFloatWin(true);
    EXPECT_TRUE(floats.empty()) << "no SDK login";
    const std::string xml = R"(<?xml version="1.0"?><Setup><Public useSDKLogin="true"/></Setup>)";
    const auto path = Content() / "setup.xml";
    WriteBytes(path, DataEncrypt::EncryptTool::Encrypt(std::vector<uint8_t>(xml.begin(), xml.end()), path.string()));
    // The setup is read again while the same root lives on. The two calls after it get through, so
    // the setting is looked up at the call and not kept from the start.
    AppConst::InitSetupConfig(true);
    ASSERT_TRUE(AppConst::IsUserSDKLogin());
    root->ShowFloatWin(false);
    root->ShowFloatWin(true);
    EXPECT_EQ(floats, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace vor::test
