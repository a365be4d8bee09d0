#pragma once
// A fresh engine and shell (the shell's fixture), the update's shared state back to a fresh
// install, and helpers: start-up settings, zip archives, frames, waiting on the worker, and an
// update panel attached to the start-up controller.

#include "core/crypto/EncryptTool.h"
#include "core/time/CoroutineManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"
#include "tests/shell/ShellFixture.h"
#include "update/GUManager.h"
#include "update/GUThreadManager.h"
#include "update/GameUpdateCtrl.h"
#include "update/GameUpdatePanel.h"

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <zip.h>

namespace vor::test {

class UpdateTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        GUManager& m = GUManager::Instance();
        m.appVersion = 0;
        m.resVersion = 0;
        m.version = 0;
        m.size = 0;
        m.file_count = 0;
        m.res_url.clear();
        m.cdn_url.clear();
        m.client_pakeage_url.clear();
        m.notice_file_name = "notice.zip";
        m.update_type = GUManager::eClientUpdateType::None;
        m.downOneList.clear();
        m.noDownList.clear();
        m.unOneZipList.clear();
        m.noUnZipList.clear();
        m.WebBasePath = Util::BasePath();
        GameUpdatePanel::quitWhenWaitingForPress = false;
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        if (m_panel) {
            engine::Object::DestroyImmediate(m_panel->gameObject());
        }
        GameUpdateCtrl::Default().OnDestroy();
        GUManager::Instance().OnDestory();
        GUThreadManager::Instance().Destory();
        ShellTest::TearDown();
    }

    // "setup.xml" with the resource update switch and the versions, read again.
    void Setup(bool updateMode, int gameVersion, int64_t resVersion = 0, int activeIndex = 1) {
        const std::string xml = "<Setup><SDK active=\"" + std::to_string(activeIndex) + "\"><sdkSetting" +
                                std::to_string(activeIndex) + " res_version=\"" + std::to_string(resVersion) +
                                "\"/></SDK><Public updateMode=\"" + (updateMode ? "true" : "false") +
                                "\" game_version=\"" + std::to_string(gameVersion) + "\"/></Setup>";
        const auto path = Content() / "setup.xml";
        WriteBytes(path,
                   DataEncrypt::EncryptTool::Encrypt(std::vector<uint8_t>(xml.begin(), xml.end()), path.string()));
        AppConst::InitSetupConfig(true);
    }

    using Entries = std::vector<std::pair<std::string, std::string>>;
    static void MakeZip(const std::filesystem::path& path, const Entries& entries) {
        std::filesystem::create_directories(path.parent_path());
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, data] : entries) {
            if (!name.empty() && name.back() == '/') {
                zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
                continue;
            }
            zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
            ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE), 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // One frame, with the shared routine runner the root scene manager ticks in the game.
    static void Frame(float dt = 1.0f / 30.0f) {
        engine::Engine::Step(dt);
        CoroutineManager::Instance().Update();
    }
    // Frames until `done` (the worker and the transfer threads run meanwhile); false after 10 s.
    static bool FramesUntil(const std::function<bool()>& done, float dt = 1.0f / 30.0f) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            Frame(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The update panel on its own object, attached to the start-up controller.
    GameUpdatePanel* Panel() {
        if (!m_panel) {
            engine::GameObject* go = engine::GameObject::Create("GameUpdate");
            m_panel = go->AddComponent<GameUpdatePanel>();
        }
        return m_panel.get();
    }

    // A panel that shows what a controller of the test asks for and ticks nothing itself.
    GameUpdatePanel* QuietPanel() {
        GameUpdatePanel* panel = Panel();
        panel->SetEnabled(false);
        return panel;
    }
    // A fresh panel on the next Panel().
    void DropPanel() {
        if (m_panel) {
            engine::Object::DestroyImmediate(m_panel->gameObject());
        }
        m_panel.reset();
    }

    std::filesystem::path Base() const { return std::filesystem::path(GUManager::Instance().WebBasePath); }

private:
    engine::Ref<GameUpdatePanel> m_panel;
};

} // namespace vor::test
