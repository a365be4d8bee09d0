#pragma once
// A fresh engine, fresh shell statics and a scratch folder for the packaged content and the
// persistent data, per test. The worker runs inline so a parse finishes inside its frame.

#include <gtest/gtest.h>

#include "core/crypto/CoreSettings.h"
#include "core/framework/Controller.h"
#include "net/NetSettings.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/system/ThreadPool.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "resources/common/ResourceSettings.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/AppConst.h"
#include "shell/host/AppFacade.h"
#include "shell/host/LoginBridge.h"
#include "shell/host/LuaManager.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneManager.h"
#include "shell/startup/LuaBindings.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vor::test {

inline constexpr const char* kTestCipherKey = "shell-test-key16";

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = std::filesystem::path(::testing::TempDir()) /
                 ("shell-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_root);
        engine::Application::SetPaths({(m_root / "Data").string(), (m_root / "Content").string(),
                                       (m_root / "Persistent").string(), (m_root / "Cache").string()});
        engine::ThreadPool::SetInline(true);
        CoreSettings::SetCustomEncryptKey(kTestCipherKey);
        Network::NetSettings::Reset();
        Network::NetworkHost::Reset();
        ResourceSettings::Reset();
        AppConst::Reset();
        AppFacade::ResetInstance();
        Controller::Instance().Clear();
        events::EventBus::Instance().Clear();
        LoginBridge::Reset();
        Util::Reset();
        Manager::SceneManager::ResetPhase();
        LuaFramework::LuaManager::BindScripts = &BindScriptClasses; // as the shell's install step leaves it
    }
    void TearDown() override {
        AppFacade::ResetInstance();
        engine::Engine::Reset();
        engine::ThreadPool::SetInline(false);
        CoreSettings::SetCustomEncryptKey("");
        std::filesystem::remove_all(m_root);
    }

    std::filesystem::path Content() const { return m_root / "Content"; }
    std::filesystem::path Persistent() const { return m_root / "Persistent"; }
    // Where the Lua host reads its scripts from: the writable data folder.
    static std::filesystem::path Writable() { return std::filesystem::path(Util::WritePath()); }

    static void Write(const std::filesystem::path& path, std::string_view text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The resource façade back to a fresh start: no records, the configuration not read.
    static void ResetResources() {
        ResourcesManager& resources = ResourcesManager::Instance();
        resources.Init();
        resources.isInitConfig = false;
        resources.SetMaxLoadCount(5);
        resources.LuaLoadRate = resources.PlayerLoadRate = resources.PrefabLoadRate = 0.0f;
    }

    std::filesystem::path m_root;
};

// Counts the calls of a method while it lives; the method's own body is replaced by `answer`.
template <auto M>
class CallCounter {
public:
    template <class F>
    explicit CallCounter(F answer)
        : m_scope([this, answer](auto&&... args) {
              ++m_count;
              return answer(std::forward<decltype(args)>(args)...);
          }) {}
    int count() const { return m_count; }

private:
    int m_count = 0;
    hook::Scoped<M> m_scope;
};

} // namespace vor::test
