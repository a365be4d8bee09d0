#pragma once
// A real Lua host on the "GameManager" object, registered with the facade, with its folders
// under this test's own data root. The gate opens only when a test starts the Lua game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/crypto/CoreSettings.h"
#include "core/framework/Facade.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"
#include "shell/host/AppConst.h"
#include "shell/host/AppFacade.h"
#include "shell/host/LuaManager.h"
#include "shell/host/Util.h"
#include "shell/startup/LuaBindings.h"

namespace vor::test {

class LuaHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("vor_shell_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Application::SetRoot(folder.string());
        Util::Reset();
        AppConst::SetEncry(false);
        AppConst::SetUpdateMode(false);
        CoreSettings::SetCustomEncryptKey("shell-test-key16"); // a key for the tests only
        Facade::ClearManagers();
        Network::NetworkHost::Reset();
        InstallLuaHost();
        engine::GameObject::Create("GameManager");
        host = AppFacade::Instance().AddManager<LuaFramework::LuaManager>("LuaScriptMgr");
        ASSERT_NE(host, nullptr);
        host->InitManager();
        ASSERT_NE(host->lua(), nullptr);
        host->lua()->SetPrintSink([this](std::string_view line) { printed.emplace_back(line); });
    }
    void TearDown() override {
        Util::Reset();
        AppConst::SetEncry(false);
        CoreSettings::SetCustomEncryptKey("");
        Facade::ClearManagers();
        Network::NetworkHost::Reset();
        engine::Engine::Reset();
        std::filesystem::remove_all(folder);
    }

    // Writes a script under the writable data folder, in "lua" unless told otherwise.
    std::filesystem::path Script(const std::string& name, const std::string& text, const std::string& dir = "lua") {
        const std::filesystem::path path = std::filesystem::path(Util::WritePath()) / dir / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Starts the Lua game as the facade does: the state runs Main, then the gate opens.
    void StartGame(const std::string& main = "function Main() end") {
        Script("Main.lua", main);
        host->InitStart();
        Util::isLuaInit = true;
    }
    lua::State& L() { return *host->lua(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(1.0f / 30.0f);
        }
    }

    std::filesystem::path folder;
    LuaFramework::LuaManager* host = nullptr;
    std::vector<std::string> printed;
};

} // namespace vor::test
