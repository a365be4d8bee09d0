#pragma once
// The AR tests' fixture: a fresh engine with the scripted session and the AR rig's template.

#include <gtest/gtest.h>

#include "ar/InstallAR.h"
#include "ar/RVARCameraBlend.h"
#include "ar/RVARGlobalData.h"
#include "ar/RVARKitAnchorManager.h"
#include "ar/RVARKitHitTest.h"
#include "ar/RVARkitManager.h"
#include "ar/RVFocusSquare.h"
#include "battle/core/InstallBattle.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Screen.h"
#include "platform/log/Log.h"
#include "tests/support/ScriptedARSession.h"

namespace vor::test {

class ARTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        InstallBattle(); // the layers below first, as the application installs them
        InstallAR();
        ResetStatics();
        session = &ScriptedARSession::Install();
        engine::Screen::SetResolution(800, 600);
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        // Each test keeps its files apart: CTest runs the tests side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        engine::Application::Paths paths{};
        paths.persistentDataPath = engine::Application::DefaultPaths().persistentDataPath + "/ar/" +
                                   info->test_suite_name() + "." + info->name();
        engine::Application::SetPaths(paths);
    }
    void TearDown() override {
        ResetStatics();
        engine::Engine::Reset();
    }
    // The engine's reset clears the events and scan switches (InstallAR); these are the values
    // tests change besides.
    static void ResetStatics() {
        RVARGlobalData::IsOpenTrhoughDoor = false;
        RVARGlobalData::movecoefficient = 1.0f;
        RVARGlobalData::DistanceLimit = 3.2f;
        RVARkitManager::debugmodel = false;
    }
    // The rig from its template, started (one frame).
    RVARkitManager* Rig() {
        const engine::Template* t = engine::Resources::LoadTemplate("Prefabs/ARPref/RVARkit");
        EXPECT_NE(t, nullptr);
        engine::GameObject* go = engine::Object::Instantiate(*t);
        go->SetName("RVARkit");
        engine::Engine::Step(0.016f);
        return go->GetComponent<RVARkitManager>();
    }
    static void Step(int frames = 1, float dt = 0.016f) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(dt);
        }
    }
    ScriptedARSession* session = nullptr;
};

} // namespace vor::test
