// The boot in one process with the real pieces: the install step, "LoginScene", a stand-in
// update panel that launches the managers and finishes, the resource façade's load queue, the
// event bus, the worker parse of the sample "uiConfig.txt", the default panels up to the login
// panel, and then, in the pre-load step's place, the Lua game with the sample scripts.
#include "ShellFixture.h"
#include "platform/engine/Time.h"

#include "core/files/ZtPlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/GameManager.h"
#include "shell/InstallShell.h"
#include "shell/LuaManager.h"
#include "shell/ManagerName.h"
#include "shell/SceneManager.h"

#include <chrono>
#include <thread>

namespace vor::test {
namespace {

// Stands in for the update panel's controller: launches the managers and reports the update done.
class StandInUpdatePanel : public engine::MonoBehaviour {
protected:
    void Start() override {
        LuaFramework::GameManager::Instance().ActionGame();
        events::EventBus::Instance().Broadcast("GAME_UPDATE_FINISH");
    }
};

class BootTest : public ShellTest {};

TEST_F(BootTest, FromLoginSceneToTheLoginPanelAndTheLuaGame) {
    engine::ThreadPool::SetInline(false);
    ResetResources();
    const std::filesystem::path source(VOR_SOURCE_DIR);
    const std::filesystem::path writable(Util::WritePath());
    std::filesystem::create_directories(writable);
    std::filesystem::copy_file(source / "data" / "uiConfig.txt", writable / "uiConfig.txt");
    std::filesystem::copy(source / "data" / "lua", writable / "lua", std::filesystem::copy_options::recursive);
    engine::TemplateNode update{.name = "GameUpdate"};
    update.components.push_back(engine::MakeComponent<StandInUpdatePanel>());
    engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(update));

    ASSERT_TRUE(InstallShell());
    ZtPlayerPrefs::SetInt(AppConst::VedioFlag, 1, false);
    engine::SceneManager::LoadScene("LoginScene");
    Manager::SceneManager* root = nullptr;
    for (int i = 0; i < 400 && (root == nullptr || root->windowStack().empty()); ++i) {
        engine::Engine::Step(0.1f);
        root = Manager::SceneManager::Instance();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->windowStack().size(), 1u) << "the login panel is on top of the stack";
    EXPECT_EQ(root->windowStack().back()->gameObject()->name(), "GameLoginPanel");
    EXPECT_EQ(Manager::SceneManager::CurrentPhase(), "login and pre-loading");
    EXPECT_EQ(ResourcesManager::Instance().MaxLoadCount(), 5) << "NormalEnd";
    EXPECT_TRUE(ResourcesManager::Instance().isInitConfig);
    EXPECT_EQ(root->lastBGMusic(), "Audio/BGM/bgm_login");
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
    lua->lua()->SetPrintSink([&](std::string_view line) { printed.emplace_back(line); });
    facade.StartLuaGame();
    engine::Engine::Step(0.1f);
    EXPECT_EQ(printed, (std::vector<std::string>{
                           "Vorthane client core: Lua game up (Lua 5.4)", "GlobalGameManager.LoadLuaFile()",
                           "LoadLuaFile sets the Lua load rate to 1"}))
        << "the client's frames run on without the bare host's quit";
}

} // namespace
} // namespace vor::test
