// The application façade: its managers on "GameManager", the Lua game's single start, the
// reload tear-down, and the routing of named messages.
#include "tests/shell/ShellFixture.h"

#include "core/framework/ControllerCommand.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIWidget.h"
#include "shell/host/AppView.h"
#include "shell/host/LuaManager.h"
#include "shell/host/ManagerName.h"
#include "shell/host/NotiConst.h"
#include "shell/host/TweenManager.h"
#include "shell/startup/GameManager.h"

namespace vor::test {
namespace {

using LuaFramework::LuaManager;
using LuaFramework::ManagerName;

// Gives each test the "GameManager" object that the managers are attached to, and a way to see
// what the Lua host prints. Tests that need scripts or printed lines call the helpers themselves.
class AppFacadeTest : public ShellTest {
protected:
    void SetUp() override {
        // The base reset runs first. An object created before it would belong to the engine state
        // that the reset discards.
        ShellTest::SetUp();
        engine::GameObject::Create(ManagerName::Game);
    }
    // Scripts that print what runs, under the writable folder's "lua".
    void WriteScripts() {
        const auto lua = Writable() / "lua";
        Write(lua / "Main.lua", "function Main() print('Main') end\n");
        // One line prints when the file is loaded and another when LoadLuaFile is called. The
        // printed list can thus tell loading from calling, and prove their order.
        Write(lua / "Logic" / "GlobalGameManager.lua",
              "GlobalGameManager = {}\nprint('GlobalGameManager loaded')\n"
              "function GlobalGameManager.LoadLuaFile() print('LoadLuaFile') end\n");
    }
    std::vector<std::string> printed;
    // Needs a Lua host with an open state, so it comes after StartUp or InitManager, and again
    // after each new host because the sink belongs to that host's state.
    void CapturePrints() {
        auto* lua = AppFacade::Instance().GetManager<LuaManager>(std::string(ManagerName::Lua));
        ASSERT_NE(lua, nullptr);
        ASSERT_NE(lua->lua(), nullptr);
        lua->lua()->SetPrintSink([this](std::string_view line) { printed.emplace_back(line); });
    }
};

TEST_F(AppFacadeTest, StartUpAddsTheThreeManagersInOrder) {
    // Any value other than -1 would do. It makes the -1 checked below the work of StartUp and not
    // a leftover.
    engine::Screen::SetSleepTimeout(-2);
    AppFacade::Instance().StartUp();
    engine::GameObject* go = engine::GameObject::Find(ManagerName::Game);
    ASSERT_EQ(go->componentCount(), 4); // its transform, then the managers
    EXPECT_NE(dynamic_cast<LuaFramework::NetworkManager*>(go->GetComponentAtIndex(1)), nullptr);
    EXPECT_NE(dynamic_cast<LuaManager*>(go->GetComponentAtIndex(2)), nullptr);
    EXPECT_NE(dynamic_cast<LuaFramework::TweenManager*>(go->GetComponentAtIndex(3)), nullptr);
    auto& facade = AppFacade::Instance();
    EXPECT_EQ(facade.myNetworkManager.get(), go->GetComponentAtIndex(1));
    EXPECT_EQ(facade.myLuaManager.get(), go->GetComponentAtIndex(2));
    EXPECT_EQ(facade.myTweenManager.get(), go->GetComponentAtIndex(3));
    EXPECT_NE(facade.myLuaManager->lua(), nullptr) << "the Lua host is initialised";
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    EXPECT_EQ(ui::UIWidget::adaptNotchScreenCount(), 1);
    EXPECT_TRUE(facade.HasCommand(std::string(NotiConst::START_UP)));
}

// The managers are found under their names, also by the views' accessors; the Lua host is
// initialised before the network supervisor (as the hot-fix layer, hooked on both, sees it).
TEST_F(AppFacadeTest, TheManagersHaveTheirNamesAndTheLuaHostStartsFirst) {
    std::vector<std::string> initialised;
    // The hooks replace both method bodies, so nothing is really initialised; only the order of
    // the calls is recorded. That order is the reverse of the component order, where the network
    // manager sits at index 1 and the Lua host at index 2.
    hook::Scoped<&LuaManager::InitManager> lua([&](LuaManager*) { initialised.emplace_back("LuaScriptMgr"); });
    hook::Scoped<&LuaFramework::NetworkManager::InitManager> net(
        [&](LuaFramework::NetworkManager*) { initialised.emplace_back("NetworkManager"); });
    auto& facade = AppFacade::Instance();
    facade.StartUp();
    EXPECT_EQ(initialised, (std::vector<std::string>{"LuaScriptMgr", "NetworkManager"}));
    engine::GameObject* go = engine::GameObject::Find(ManagerName::Game);
    EXPECT_EQ(facade.GetManager<LuaFramework::NetworkManager>("NetworkManager"), go->GetComponentAtIndex(1));
    EXPECT_EQ(facade.GetManager<LuaManager>("LuaScriptMgr"), go->GetComponentAtIndex(2));
    EXPECT_EQ(facade.GetManager<LuaFramework::TweenManager>("TweenManager"), go->GetComponentAtIndex(3));
    auto* view = engine::GameObject::Create("view")->AddComponent<AppView>();
    EXPECT_EQ(view->NetManager(), go->GetComponentAtIndex(1));
    EXPECT_EQ(view->LuaManager(), go->GetComponentAtIndex(2));
    EXPECT_EQ(view->TimerManager(), nullptr) << "nothing registers the timer, thread and pool managers";
    // A component without behaviour is enough, since only its identity matters. Three separate
    // instances make a mixed-up name show as the wrong pointer.
    struct Plain : engine::MonoBehaviour {};
    auto* timer = go->AddComponent<Plain>();
    auto* thread = go->AddComponent<Plain>();
    auto* pool = go->AddComponent<Plain>();
    facade.AddManager("TimeManager", timer);
    facade.AddManager("ThreadManager", thread);
    facade.AddManager("ObjectPoolManager", pool);
    // A second view is used because the first has already asked for the timer manager and got
    // null. The result then does not depend on what that view may have kept.
    auto* other = engine::GameObject::Create("other view")->AddComponent<AppView>();
    EXPECT_EQ(other->TimerManager(), timer);
    EXPECT_EQ(other->ThreadManager(), thread);
    EXPECT_EQ(other->ObjPoolManager(), pool);
}

TEST_F(AppFacadeTest, TheLuaGameStartsOncePerRunUntilReset) {
    WriteScripts();
    auto& facade = AppFacade::Instance();
    facade.StartUp();
    CapturePrints();
    EXPECT_FALSE(Util::isLuaInit);
    facade.StartLuaGame();
    // The second call must add nothing: the list below holds three lines and not six, and the
    // tween manager is initialised once.
    facade.StartLuaGame();
    EXPECT_TRUE(Util::isLuaInit);
    EXPECT_EQ(printed, (std::vector<std::string>{"Main", "GlobalGameManager loaded", "LoadLuaFile"}));
    auto* tween = facade.GetManager<LuaFramework::TweenManager>(std::string(ManagerName::GameTween));
    EXPECT_EQ(tween->initCount(), 1);

    // The reload cycle: tear down, forget the start, a new host, start again.
    const engine::Ref<LuaManager> old(facade.GetManager<LuaManager>(std::string(ManagerName::Lua)));
    // The steps have an order. ResetManager closes the Lua state and unregisters the host,
    // ResetLoadLuaState forgets that the game was started, and InitManager registers a new host.
    // Without the middle step the last StartLuaGame would count as a repeat and print nothing.
    facade.ResetManager();
    EXPECT_FALSE(Util::isLuaInit);
    ASSERT_TRUE(old) << "its destruction waits for the end of the frame";
    EXPECT_EQ(old->lua(), nullptr) << "the Lua state is closed at once";
    EXPECT_EQ(facade.GetManager<LuaManager>(std::string(ManagerName::Lua)), nullptr);
    facade.ResetLoadLuaState();
    facade.InitManager();
    ASSERT_NE(facade.GetManager<LuaManager>(std::string(ManagerName::Lua)), nullptr);
    // Drops the lines of the first run, so the comparison below covers the new host alone.
    printed.clear();
    CapturePrints();
    facade.StartLuaGame();
    EXPECT_EQ(printed, (std::vector<std::string>{"Main", "GlobalGameManager loaded", "LoadLuaFile"}));
}

TEST_F(AppFacadeTest, ActionGameCreatesTheManagersOnce) {
    // Removes the object made in SetUp, so ActionGame has to create its own. The immediate form
    // matters: a deferred destruction would leave the old object to be found.
    engine::Object::DestroyImmediate(engine::GameObject::Find(ManagerName::Game));
    LuaFramework::GameManager::Instance().ActionGame();
    LuaFramework::GameManager::Instance().ActionGame();
    engine::GameObject* go = engine::GameObject::Find(ManagerName::Game);
    ASSERT_NE(go, nullptr);
    // One transform and three managers. A second round of managers on the same object would make
    // it 7.
    EXPECT_EQ(go->componentCount(), 4);
}

// Commands are registered by type, so the test never holds the instance that runs. The count is
// therefore static, and a test has to set it to zero before use.
struct CountingCommand : ICommand {
    static inline int executed = 0;
    void Execute(IMessage&) override { ++executed; }
};

class CountingView : public AppView {
public:
    int received = 0;
    // Counts first and then passes the message on, so the real AppView handling still decides the
    // text.
    void OnMessage(IMessage& message) override {
        ++received;
        AppView::OnMessage(message);
    }
};

TEST_F(AppFacadeTest, AMessageWithACommandReachesOnlyTheCommand) {
    auto* view = engine::GameObject::Create("view")->AddComponent<CountingView>();
    auto& facade = AppFacade::Instance();
    CountingCommand::executed = 0;
    facade.RegisterCommand("UpdateMessage", CommandType::Of<CountingCommand>());
    facade.SendMessageCommand("UpdateMessage", std::string("ignored"));
    EXPECT_EQ(CountingCommand::executed, 1);
    EXPECT_EQ(view->received, 0);
    // The empty text confirms from the other side that the message never reached the view.
    EXPECT_EQ(view->Message(), "");
}

TEST_F(AppFacadeTest, AppViewTakesItsMessages) {
    auto* view = engine::GameObject::Create("view")->AddComponent<CountingView>();
    auto& facade = AppFacade::Instance();
    struct Case {
        const char* name;
        std::any body;
        const char* message;
    };
    // The rows run in order on one view, and the later ones rely on the text left by
    // "LoadTempleteFinish". "CheckVersion" is received but does not change the text, while the
    // last two are not received at all.
    const Case cases[] = {
        {"CheckFinish", {}, "检查完成"},
        {"UpdateMessage", std::string("step 1"), "step 1"},
        {"UpdateExtract", std::string("step 2"), "step 2"},
        {"UpdateDownload", std::string("step 3"), "step 3"},
        {"UpdateProgress", std::string("step 4"), "step 4"},
        {"LoadTempleteFinish", {}, "数据已经加载完成！！！！"},
        {"CheckVersion", std::string("unchanged"), "数据已经加载完成！！！！"},
        {"StartUp", {}, "数据已经加载完成！！！！"},    // the start-up command, not the view
        {"CheckFaild", {}, "数据已经加载完成！！！！"}, // the failed check is named "CheckFinish" too
    };
    int expected = 0;
    for (const auto& c : cases) {
        facade.SendMessageCommand(c.name, c.body);
        const std::string_view name = c.name;
        // The count rises to 7 over the nine rows. A view registered twice for "CheckFinish" would
        // already show 2 after the first row.
        expected += name == "StartUp" || name == "CheckFaild" ? 0 : 1; // once each, "CheckFinish" listed twice
        EXPECT_EQ(view->received, expected) << c.name;
        EXPECT_EQ(view->Message(), c.message) << c.name;
    }
    // What the view shows is its text looked up in the localisation table.
    ui::Localization::AddTable("Test", {{"检查完成", "check done"}});
    // Message() keeps the raw text that serves as the key, and GetMessage() returns its
    // translation, so the message is sent again once the table is in place.
    ASSERT_TRUE(ui::Localization::LoadDictionary("Test"));
    facade.SendMessageCommand("CheckFinish");
    EXPECT_EQ(view->GetMessage(), "check done");
    // The dictionary is static and ShellTest::SetUp does not reset it by name, so the test puts it
    // back itself.
    ui::Localization::Reset();
    engine::Object::DestroyImmediate(view->gameObject());
    // If the destroyed view were still registered, this would call into a dead object. Getting
    // past the line is the whole check.
    facade.SendMessageCommand("CheckFinish");
    SUCCEED() << "a destroyed view has left the controller";
}

} // namespace
} // namespace vor::test
