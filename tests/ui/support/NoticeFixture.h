/*
 * Gives each notice test a known starting state: the shared engine, network, localization and
 * message settings are reset, the UI is installed, and a notice centre is instantiated below a
 * root object. A test then advances game time with Run and reads what was shown through the
 * captured screen log. The same reset runs again afterwards, so nothing set by one test reaches
 * the next.
 */
#pragma once
// A fresh engine with the packaged notice centre under "UI Root", the screen log captured,
// and frames stepped on injected time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/NetSettings.h"
#include "net/NetworkHost.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/system/Ping.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIRoot.h"
#include "ui/install/InstallUI.h"
#include "ui/install/UILayouts.h"
#include "ui/localize/LocalizationSimple.h"
#include "ui/notice/MessageManager.h"

namespace vor::test {

// What is reset here is static state that outlives a single test, which is why SetUp and TearDown
// both call it.
inline void ResetWorld() {
    engine::Engine::Reset();
    engine::Resources::Reset();
    engine::Ping::Reset();
    Network::NetworkHost::Reset();
    Network::NetSettings::Reset();
    ui::Localization::Reset();
    LocalizationSimple::Reset();
    MessageManager::SetmaxSynQueue(MessageManager::kDefaultMaxSynQueue);
    MessageManager::SetpingDomainLabel("");
    engine::Application::SetIsPlaying(true);
}

class NoticeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        InstallUI();
        root = engine::GameObject::Create("UI Root");
        root->AddComponent<ui::UIRoot>();
        // MakeCentre parents the copy to `root`, so the root must exist by now. `mm` is null when
        // no object was made or it carries no MessageManager.
        mm = MakeCentre();
    }
    void TearDown() override { ResetWorld(); }

    MessageManager* MakeCentre() {
        engine::GameObject* go =
            engine::Object::Instantiate(*engine::Resources::LoadTemplate(layouts::kNoticeCentre), root->transform());
        return go ? go->GetComponent<MessageManager>() : nullptr;
    }

    // Steps frames of `dt` until `seconds` of game time have passed.
    static void Run(float seconds, float dt = 0.02f) {
        // The tolerance keeps rounding in the summed `t` from adding a frame: Run(0.1f) steps five
        // frames of 0.02 s, not six.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            engine::Engine::Step(dt);
        }
    }

    std::vector<std::string> LinesWith(std::string_view fragment) const {
        std::vector<std::string> out;
        for (const auto& line : screen.Lines()) {
            if (line.find(fragment) != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }

    ui::ScreenLog::Capture screen;
    engine::GameObject* root = nullptr;
    MessageManager* mm = nullptr;
};

} // namespace vor::test
