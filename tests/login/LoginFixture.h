/*
 * Runs each test on reset engine state and login singletons, with a scratch folder of its own.
 * SetUp resets the process-wide state, then puts in a recording native host and two SDK
 * operations; TearDown takes these out and resets again. Tests write an enciphered settings file
 * through UseSetup, move time by hand with Frames, and read what left the game from the fixture's
 * vectors. Recorders is a separate object that a test creates when it also wants the waiting block
 * and Lua calls captured.
 */
#pragma once
// A fresh engine and fresh login statics per test, a scratch content folder, a scripted native
// layer, and recorders for what leaves the game: the requests handed to the in-process SDK
// layer, the waiting block, and the Lua calls.

#include <gtest/gtest.h>

#include "core/crypto/CoreSettings.h"
#include "core/crypto/EncryptTool.h"
#include "core/time/CoroutineManager.h"
#include "core/time/TimeManager.h"
#include "login/InstallLogin.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/HostSDKBase.h"
#include "login/sdk/RVAdaptNotchScreen.h"
#include "login/sdk/RVToolPlatform.h"
#include "login/sdk/RavikTAVLO.h"
#include "login/sdk/SDKBase.h"
#include "login/sdk/SDKCallRegistry.h"
#include "login/sdk/SDKManager.h"
#include "login/sdk/SDKTools.h"
#include "login/sdk/ZtSDK.h"
#include "login/settings/LoginSettings.h"
#include "login/settings/UpdateVersionQuery.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/native/NativeBridge.h"
#include "platform/tavlo/TavloEvent.h"
#include "shell/host/AppConst.h"
#include "shell/host/GStatus.h"
#include "shell/host/Util.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vor::test {

// A scripted native layer: records every call, answers from its table (an unknown method is a
// failed call), and hands callback adapters to the test.
class ScriptedNative : public native::INativeHost {
public:
    // Keyed by class name, then method; looked up at call time, so a test must fill it before the
    // call it wants answered.
    std::map<std::pair<std::string, std::string>, native::NativeValue> answers;
    std::vector<native::NativeCall> calls;
    // Shared ownership keeps a callback alive after its call returns, so a test can fire it later.
    std::vector<std::shared_ptr<native::NativeCallbackProxy>> adapters;

    native::NativeValue CallStatic(const native::NativeCall& call,
                                   std::shared_ptr<native::NativeCallbackProxy> callback, bool& known) override {
        // Recorded before the lookup, so a call without an answer shows up too.
        calls.push_back(call);
        if (callback) {
            adapters.push_back(std::move(callback));
        }
        auto it = answers.find({call.className, call.method});
        known = it != answers.end();
        // An unknown method yields a default value, which looks like a scripted default; `known`
        // is what tells them apart.
        return known ? it->second : native::NativeValue{};
    }
};

// The SDK operations and the clock capture `this`, so a derived fixture that overrides SetUp or
// TearDown has to call these too.
class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id plus test name keeps test processes running side by side out of each other's
        // folders.
        m_root = std::filesystem::path(::testing::TempDir()) /
                 ("login-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // A run that died before TearDown can leave a folder of the same name behind.
        std::filesystem::remove_all(m_root);
        engine::Application::SetPaths({(m_root / "Data").string(), (m_root / "Content").string(),
                                       (m_root / "Persistent").string(), (m_root / "Cache").string()});
        CoreSettings::SetCustomEncryptKey("login-test-key16");
        m_real = 0.0;
        // The lambda reads m_real on each call, so adding to m_real moves real time without any
        // waiting.
        engine::Time::SetRealClock([this] { return m_real; });
        AppConst::Reset();
        Network::NetworkHost::Reset();
        events::EventBus::Instance().Clear();
        TimeManager::Instance().Clear();
        ResetLogin();
        auto scripted = std::make_unique<ScriptedNative>();
        // Taken before ownership moves to the bridge; the pointer is good until TearDown sets the
        // host to null.
        native = scripted.get();
        native::NativeBridge::SetHost(std::move(scripted));
        // A message without arguments is stored as an empty string, so it still counts as one
        // entry.
        SDKCallRegistry::AddOperation("Kessum.HostSDKBase.SendMsgToSDK",
                                      [this](auto args) { sent.emplace_back(args.empty() ? "" : args[0]); });
        SDKCallRegistry::AddOperation("Kessum.HostSDKBase.AddListener", [this](auto args) {
            listeners.emplace_back(std::string(args[0]) + "|" + std::string(args[1]));
        });
    }
    void TearDown() override {
        SDKCallRegistry::RemoveOperation("Kessum.HostSDKBase.SendMsgToSDK");
        SDKCallRegistry::RemoveOperation("Kessum.HostSDKBase.AddListener");
        ResetLogin();
        TimeManager::Instance().Clear();
        native::NativeBridge::SetHost(nullptr);
        engine::Engine::Reset();
        CoreSettings::SetCustomEncryptKey("");
        std::filesystem::remove_all(m_root);
    }

    // Used by both SetUp and TearDown. A new login static needs a line here, or its value carries
    // over into the next test.
    static void ResetLogin() {
        SDKBase::ResetStatics();
        CrossPlatformManager::ResetInstance();
        Account::SDKManager::ResetInstance();
        ZtSDK::Reset();
        SDKTools::Instance().Reset();
        com::ravik508::RVTool::RVToolPlatform::Reset();
        RVAdaptNotchScreen::Reset();
        // Assigning a default object also undoes limits a test has lowered, such as
        // maxServerListEntries.
        LoginSettings::Current() = LoginSettings{};
        UpdateVersionQuery::resVersion = nullptr;
        Manager::CurrentGStatus() = GStatus::None;
        Manager::IsFromHomeOut() = false;
        Kessum::HostSDKBase::ResetStatics();
        RavikTAVLO::ResetStatics();
        Tavlo::TavloEvent::Reset();
        FillLoginRequests(); // the login layer is there, as when installed
    }

    // The start-up settings file, enciphered as the packaged one is.
    void WriteSetup(std::string_view xml) {
        const auto path = m_root / "Content" / "setup.xml";
        std::filesystem::create_directories(path.parent_path());
        const auto bytes =
            DataEncrypt::EncryptTool::Encrypt(std::vector<uint8_t>(xml.begin(), xml.end()), path.string());
        // Binary mode keeps the cipher bytes unaltered, and the temporary stream closes at the end
        // of the statement, so the file is complete before anything reads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Can be called again within a test to switch modes. logUrl goes into the XML unescaped, so it
    // must hold no quotes or ampersands.
    void UseSetup(bool sdkLogin, const std::string& logUrl = "") {
        WriteSetup("<Setup><SDK channel=\"12\" chidChannel=\"sub7\" active=\"1\"><sdkSetting1 serverIP=\"10.0.0.1\" "
                   "res_version=\"5\" gameId=\"3\"/></SDK><Log url=\"" +
                   logUrl + "\"/><Public useSDKLogin=\"" + (sdkLogin ? "true" : "false") +
                   "\" game_version=\"104\" fight_version=\"7\"/></Setup>");
        AppConst::InitSetupConfig(true);
    }

    static CrossPlatformManager& Facade() { return CrossPlatformManager::Instance(); }
    static Account::SDKManager& Account() { return Account::SDKManager::Instance(); }
    // Frames of `dt` seconds, the real clock keeping pace; the timer service runs in each.
    void Frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) {
            // Moved before the step, so code run by the step already sees the new time. Thirty
            // frames at the default dt make one second.
            m_real += dt;
            engine::Engine::Step(dt);
            TimeManager::Instance().Update();
            CoroutineManager::Instance().Update();
        }
    }

    ScriptedNative* native = nullptr;
    std::vector<std::string> sent;
    std::vector<std::string> listeners;
    std::filesystem::path m_root;
    double m_real = 0.0;
};

// Counts the waiting block's opens and closes and records the Lua calls while it lives.
struct Recorders {
    int opened = 0;
    int closed = 0;
    std::vector<std::string> lua; // "Module.Function(arg)"
    // The hooks are declared after the counters and the vector, so they are destroyed first and
    // cannot write into dead members.
    hook::Scoped<&Util::onDisplayWaiting> display{[this] { ++opened; }};
    hook::Scoped<&Util::onCloseWaiting> close{[this] { ++closed; }};
    hook::Scoped<&Util::CallMethod> calls{
        [this](std::string_view module, std::string_view func, std::span<const lua::Value> args) {
            std::string line = std::string(module) + "." + std::string(func) + "(";
            for (const auto& a : args) {
                // Arguments are joined without a separator and a non-string becomes "?", so "a"
                // and 5 give "a?".
                line += a.IsString() ? std::string(a.AsString()) : std::string("?");
            }
            lua.push_back(line + ")");
            lua::Results answered;
            answered.ok = true;
            return answered;
        }};
};

} // namespace vor::test
