/*
 * Pins the order of a behaviour's first calls: the wake-up pair lands inside AddComponent, and
 * Start comes once, in the first Step, ahead of that frame's Update.
 */
#include "EngineTestSupport.h"

namespace vor::engine::test {
namespace {

using Lifecycle = EngineTest;

TEST_F(Lifecycle, AwakeAndOnEnableRunInsideAddComponentThenStartBeforeFirstUpdate) {
    Journal j;
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

} // namespace
} // namespace vor::engine::test
