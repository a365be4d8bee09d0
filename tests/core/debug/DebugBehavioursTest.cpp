/*
 * Drives the debug components through real engine steps: attaching a component wakes it at once,
 * while its start work waits for the next Step. Engine, scenes and localization tables are
 * process-wide, so the fixture resets them around the tests to stop one test's objects or tables
 * from reaching the next.
 */
#include "core/debug/CubeTest.h"
#include "core/debug/TestLogoBegin.h"
#include "core/debug/TestTAVLO.h"
#include "core/debug/testLoadRes.h"
#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"

#include <gtest/gtest.h>

namespace {

using namespace vor::engine;

class DebugBehaviours : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        Engine::Reset();
        vor::ui::Localization::Reset();
    }
};

TEST_F(DebugBehaviours, LocalizationAndLogoComponents) {
    vor::ui::Localization::AddTable("Chinese", {{"探索", "Explore"}});
    GameObject* go = GameObject::Create("Tests");
    auto* loader = go->AddComponent<vor::testLoadRes>(); // wakes here: the table loads
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(vor::ui::Localization::language(), "Chinese");
    // Read after the wake, so lookups + 1 measures the start alone; the second Step shows that it
    // does not repeat.
    const int lookups = vor::ui::Localization::lookupCount();
    Engine::Step(0.1f); // starts: one lookup, result dropped
    EXPECT_EQ(vor::ui::Localization::lookupCount(), lookups + 1);
    Engine::Step(0.1f);
    EXPECT_EQ(vor::ui::Localization::lookupCount(), lookups + 1);

    EXPECT_NE(go->AddComponent<vor::CubeTest>(), nullptr);
    EXPECT_NE(go->AddComponent<vor::TestTAVLO>(), nullptr);

    bool logoBuilt = false;
    SceneManager::RegisterScene("Logo", [&](Scene) {
        logoBuilt = true;
        GameObject::Create("LogoRoot");
    });
    go->AddComponent<vor::TestLogoBegin>();
    // Ten steps cap the wait, so a scene that never gets built fails the test instead of hanging
    // it.
    for (int i = 0; i < 10 && !logoBuilt; ++i) {
        Engine::Step(0.1f);
    }
    EXPECT_TRUE(logoBuilt);
    // Building and activation are awaited separately, because the builder may run before the
    // active scene's name changes.
    for (int i = 0; i < 10 && SceneManager::GetActiveScene().name() != "Logo"; ++i) {
        Engine::Step(0.1f);
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Logo");
    EXPECT_NE(GameObject::Find("LogoRoot"), nullptr);
}

TEST_F(DebugBehaviours, TestLoadResWithoutATableForItsLanguageLogsAndKeepsGoing) {
    vor::log::Capture capture;
    GameObject::Create("Tests")->AddComponent<vor::testLoadRes>();
    EXPECT_TRUE(capture.Contains("Localization.LoadDictionary : no table for language \"Chinese\""));
    // Passes simply by returning: starting after the failed load must not bring the test down.
    Engine::Step(0.1f);
}

} // namespace
