// The boot in one process with the real pieces: the install step, "LoginScene", a stand-in
// update panel that launches the managers and finishes, the resource façade's load queue, the
// event bus, the worker parse of the sample "uiConfig.txt", the default panels up to the login
// panel, and then, in the pre-load step's place, the Lua game with the sample scripts.
#include "platform/engine/core/Time.h"
#include "tests/shell/ShellFixture.h"

#include "core/files/ZtPlayerPrefs.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Transform.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/LuaManager.h"
#include "shell/host/ManagerName.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SoundManager.h"
#include "shell/startup/GameManager.h"
#include "shell/startup/InstallShell.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace vor::test {
namespace {

// Stands in for the update panel's controller: launches the managers (again after a reload,
// with a new Lua host) and reports the update done.
class StandInUpdatePanel : public engine::MonoBehaviour {
protected:
    void Start() override {
        Manager::SceneManager* root = Manager::SceneManager::Instance();
        // Read before ActionGame, so the choice below rests on the state in which the panel
        // started. A missing root counts as a first boot.
        const bool reloading = root != nullptr && root->IsReloadGame();
        LuaFramework::GameManager::Instance().ActionGame();
        // A reload drops the old Lua host, so the façade has to build its managers anew; on a
        // first boot this step is left out.
        if (reloading) {
            AppFacade::Instance().InitManager();
        }
        // Broadcast last, so that whatever reacts to it finds the managers already launched.
        events::EventBus::Instance().Broadcast("GAME_UPDATE_FINISH");
    }
};

class BootTest : public ShellTest {
protected:
    // The sample window table and scripts in the writable folder, the stand-in update panel,
    // the install step and "LoginScene", run until the login panel is on the stack.
    Manager::SceneManager* Boot(std::string_view extraWindow = {}) {
        // Pool work runs on real threads here, so the boot needs wall-clock time as well as
        // frames; Step sleeps for that reason.
        engine::ThreadPool::SetInline(false);
        ResetResources();
        const std::filesystem::path source(VOR_SOURCE_DIR);
        const std::filesystem::path writable(Util::WritePath());
        std::filesystem::create_directories(writable);
        std::filesystem::copy_file(source / "data" / "uiConfig.txt", writable / "uiConfig.txt");
        if (!extraWindow.empty()) {
            std::ifstream in(source / "data" / "uiConfig.txt");
            std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The nine characters replaced are exactly "list": [ with its quotes, and they are
            // written back with one more entry. For MainPage the list then starts with {"uiname":
            // "MainPage"}, followed by the sample's own entries. The trailing comma needs at least
            // one entry after it, and the sample has to keep this spelling, because replace throws
            // when find has no match.
            table.replace(table.find("\"list\": ["), 9,
                          "\"list\": [{\"uiname\": \"" + std::string(extraWindow) + "\"},");
            Write(writable / "uiConfig.txt", table);
        }
        std::filesystem::copy(source / "data" / "lua", writable / "lua", std::filesystem::copy_options::recursive);
        engine::TemplateNode update{.name = "GameUpdate"};
        update.components.push_back(engine::MakeComponent<StandInUpdatePanel>());
        engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(update));

        EXPECT_TRUE(InstallShell());
        ZtPlayerPrefs::SetInt(AppConst::VedioFlag, 1, false);
        engine::SceneManager::LoadScene("LoginScene");
        Manager::SceneManager* root = nullptr;
        // At most 400 steps, which is 40 s of engine time but only about 0.4 s of sleeping. The
        // root is fetched again on each pass because it is null until the scene has built it. When
        // the limit runs out, the result may be null or have an empty stack, so callers check
        // both.
        for (int i = 0; i < 400 && (root == nullptr || root->windowStack().empty()); ++i) {
            Step();
            root = Manager::SceneManager::Instance();
        }
        return root;
    }
    static void Step() {
        // Each step advances the engine by 0.1 s, while the short sleep gives the worker threads a
        // chance to finish between frames.
        engine::Engine::Step(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks the façade on each call instead of keeping a pointer, since a reload replaces the host.
    static LuaFramework::LuaManager* Host() {
        return AppFacade::Instance().GetManager<LuaFramework::LuaManager>(std::string(LuaFramework::ManagerName::Lua));
    }
};

TEST_F(BootTest, FromLoginSceneToTheLoginPanelAndTheLuaGame) {
    Manager::SceneManager* root = Boot();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->windowStack().size(), 1u) << "the login panel is on top of the stack";
    EXPECT_EQ(root->windowStack().back()->gameObject()->name(), "GameLoginPanel");
    EXPECT_EQ(Manager::SceneManager::CurrentPhase(), "login and pre-loading");
    EXPECT_EQ(ResourcesManager::Instance().MaxLoadCount(), 5) << "NormalEnd";
    EXPECT_TRUE(ResourcesManager::Instance().isInitConfig);
    EXPECT_EQ(root->lastBGMusic(), "Audio/BGM/bgm_login");
    // The child list below is compared exactly, so the update panel has to be gone from it first.
    engine::Engine::Step(0.1f); // the update panel's destruction
    std::vector<std::string> children;
    engine::Transform* ui = root->UITransform();
    for (int i = 0; i < ui->childCount(); ++i) {
        children.push_back(ui->GetChild(i)->gameObject()->name());
    }
    EXPECT_EQ(children, (std::vector<std::string>{"Camera", "ClearCamera", "Guild", "Panel", "ReconnectPanel",
                                                  "WindowPanel", "TaskGuidePanel", "GameLoginPanel"}));
    EXPECT_NE(engine::GameObject::Find("GameManager"), nullptr);

    auto& facade = AppFacade::Instance();
    auto* lua = facade.GetManager<LuaFramework::LuaManager>(std::string(LuaFramework::ManagerName::Lua));
    ASSERT_NE(lua, nullptr);
    std::vector<std::string> printed;
    // Set before the game starts, or the first lines would be missed. The sink writes into the
    // local vector by reference.
    lua->lua()->SetPrintSink([&](std::string_view line) { printed.emplace_back(line); });
    facade.StartLuaGame();
    engine::Engine::Step(0.1f);
    // The whole list is compared, so an additional line printed during the start or the one frame
    // after it fails the test too.
    EXPECT_EQ(printed, (std::vector<std::string>{
                           "Vorthane client core: Lua game up (Lua 5.4)", "GlobalGameManager.LoadLuaFile()",
                           "LoadLuaFile sets the Lua load rate to 1"}))
        << "the client's frames run on without the bare host's quit";
}

TEST_F(BootTest, AReloadFromTheMainPageRecreatesTheLuaStateBehindTheUpdatePanel) {
    // The page needs both halves: this template to build it from, and the entry that Boot adds to
    // the window table under the same name.
    engine::Resources::AddTemplate("Prefabs/UI/MainPage",
                                   engine::Template(engine::TemplateNode{
                                       .name = "MainPage", .components = {engine::MakeComponent<SceneController>()}}));
    Manager::SceneManager* root = Boot("MainPage");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->windowStack().size(), 1u);
    AppFacade::Instance().StartLuaGame();
    LuaFramework::LuaManager* oldHost = Host();
    ASSERT_NE(oldHost, nullptr);
    // Unlike the raw pointer, the Ref turns false once the component is destroyed, so it can still
    // be tested after the reload.
    const engine::Ref<LuaFramework::LuaManager> oldRef(oldHost);
    Manager::SceneManager::Push("MainPage", false);
    // Push does not show the page at once; it appears under the UI root some frames later, and 50
    // steps bound the wait.
    for (int i = 0; i < 50 && engine::GameObject::Find("CameraRoot/UI Root/MainPage") == nullptr; ++i) {
        Step();
    }
    ASSERT_NE(engine::GameObject::Find("CameraRoot/UI Root/MainPage"), nullptr);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);

    // The three checks that follow run before any frame: the windows and the sound react within
    // the call, while the update panel comes about three steps of 0.1 s later.
    Manager::SceneManager::ReLoadGame();
    EXPECT_TRUE(root->windowStack().empty()) << "every window deleted";
    EXPECT_TRUE(sound->isBreakOff());
    EXPECT_FALSE(root->theUpdatePanel) << "the panel waits 0.3 s";
    // Both conditions are needed: the stack is already empty when the loop begins, and the reload
    // counts as finished only when its flag is cleared and a window is back.
    for (int i = 0; i < 400 && (root->IsReloadGame() || root->windowStack().empty()); ++i) {
        Step();
    }
    EXPECT_FALSE(root->IsReloadGame()) << "the login panel's return ends the reload";
    EXPECT_FALSE(sound->isBreakOff());
    EXPECT_EQ(engine::GameObject::Find("CameraRoot/UI Root/MainPage"), nullptr);
    ASSERT_EQ(root->windowStack().size(), 1u);
    EXPECT_EQ(root->windowStack().back()->gameObject()->name(), "GameLoginPanel");
    EXPECT_FALSE(oldRef) << "the old Lua host is gone";
    LuaFramework::LuaManager* host = Host();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->lua(), nullptr);
    // The new state has not run any scripts yet, which is what allows StartLuaGame to load them a
    // second time.
    EXPECT_FALSE(AppFacade::Instance().hasLoadLua());

    std::vector<std::string> printed;
    // The new host has its own Lua state, so a sink has to be set on that one.
    host->lua()->SetPrintSink([&](std::string_view line) { printed.emplace_back(line); });
    AppFacade::Instance().StartLuaGame();
    Step();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), "Vorthane client core: Lua game up (Lua 5.4)") << "the scripts start again";
}

} // namespace
} // namespace vor::test
