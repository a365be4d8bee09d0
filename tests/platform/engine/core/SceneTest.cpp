/*
 * Checks how scenes are loaded, unloaded and made active, and what that does to the objects in
 * them. The fixture registers builder functions by name; loading a scene runs its builder, and
 * Recorder components write their lifecycle calls into a shared journal that tests compare as a
 * whole. Loads asked for outside a frame take effect within the call, while those asked for during
 * an update or from a builder wait for the end of a frame. Refused requests are seen through the
 * log and the unchanged scene state.
 */
#include "tests/platform/engine/EngineTestSupport.h"

#include "platform/log/Log.h"

namespace vor::engine::test {
namespace {

class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // "Menu" holds one object; "Battle" one object whose Awake counts the objects it sees.
        SceneManager::RegisterScene(
            "Menu", [this](Scene) { GameObject::Create("MenuRoot")->AddComponent<Recorder>(m_journal, "menu"); });
        SceneManager::RegisterScene("Battle", [this](Scene) {
            GameObject* root = GameObject::Create("BattleRoot");
            // The hook is attached after AddComponent has returned, so it can run only because
            // Awake is held back until the builder is done. Were Awake called inside AddComponent,
            // the flag would stay false.
            root->AddComponent<Recorder>(m_journal, "battle")->onAwake = [this](Recorder&) {
                m_sawChildAtAwake = GameObject::Find("BattleRoot/Ship") != nullptr;
            };
            GameObject::Create("Ship", root->transform());
        });
        SceneManager::RegisterScene("Hud", [](Scene) { GameObject::Create("HudRoot"); });
    }

    Journal m_journal;
    bool m_sawChildAtAwake = false;
};

TEST_F(Scenes, SingleLoadReplacesEverythingButObjectsMarkedToSurvive) {
    Ref<GameObject> plain = GameObject::Create("Plain");
    Ref<GameObject> keeper = GameObject::Create("Keeper");
    Ref<GameObject> keeperChild = GameObject::Create("KeeperChild", keeper->transform());
    Ref<Recorder> kept = keeper->AddComponent<Recorder>(m_journal, "keeper");
    // Marking a component marks its whole GameObject, and the child goes along with it.
    Object::DontDestroyOnLoad(kept.get()); // through a component, like a singleton does

    SceneManager::LoadScene("Menu");
    EXPECT_FALSE(plain);
    EXPECT_TRUE(keeper && keeperChild && kept);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    Ref<GameObject> menuRoot = GameObject::Find("MenuRoot");
    ASSERT_TRUE(menuRoot);

    SceneManager::LoadScene("Battle");
    EXPECT_FALSE(menuRoot);
    EXPECT_TRUE(keeper);
    // The scene that holds surviving objects is not counted: keeper lives in "DontDestroyOnLoad",
    // yet the count is 1 for Battle alone.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    // keeper has no OnDisable or OnDestroy entry, since both loads left it alone. Menu is fully
    // torn down before the first Awake of Battle.
    EXPECT_EQ(m_journal, (Journal{"keeper.Awake", "keeper.OnEnable", "menu.Awake", "menu.OnEnable", "menu.OnDisable",
                                  "menu.OnDestroy", "battle.Awake", "battle.OnEnable"}));
}

TEST_F(Scenes, ObjectsOfALoadedSceneWakeAfterTheWholeSceneIsBuilt) {
    SceneManager::LoadScene("Battle");
    EXPECT_TRUE(m_sawChildAtAwake);
}

TEST_F(Scenes, AdditiveLoadKeepsTheOthersAndUnloadRemovesOnlyItsOwn) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    Ref<GameObject> menuRoot = GameObject::Find("MenuRoot");
    Ref<GameObject> hudRoot = GameObject::Find("HudRoot");
    ASSERT_TRUE(menuRoot && hudRoot);
    EXPECT_EQ(hudRoot->scene().name(), "Hud");

    // The handle is taken before the unload. Afterwards it must still give its name while
    // reporting that the scene is no longer loaded.
    Scene hud = SceneManager::GetSceneByName("Hud");
    EXPECT_TRUE(SceneManager::UnloadScene("Hud"));
    EXPECT_FALSE(hudRoot);
    EXPECT_TRUE(menuRoot);
    EXPECT_FALSE(hud.isLoaded());
    EXPECT_EQ(hud.name(), "Hud");
}

// Menu is the one scene loaded, so unloading it would leave none and is refused. Unknown names are
// refused by each call in its own way: false, no change, or a null operation.
TEST_F(Scenes, RefusedRequestsLogAndChangeNothing) {
    log::Capture capture;
    SceneManager::LoadScene("Menu");
    EXPECT_FALSE(SceneManager::UnloadScene("Menu")) << "the last loaded scene";
    EXPECT_FALSE(SceneManager::UnloadScene("Nowhere"));
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(GameObject::Find("MenuRoot"));
    EXPECT_TRUE(capture.Contains("SceneManager.UnloadScene : the last loaded scene cannot be unloaded"));
    EXPECT_TRUE(capture.Contains("SceneManager.LoadScene : scene 'Nowhere' is not registered"));
    EXPECT_TRUE(capture.Contains("SceneManager.LoadSceneAsync : scene 'Nowhere' is not registered"));
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("Menu");
    SceneManager::SetAsyncLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Battle");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    int completed = 0;
    op->AddCompleted([&](AsyncOperation&) { ++completed; });

    // Loading fills the first 0.9 in equal parts over the frames set above: 0.9 / 3 = 0.3 per
    // step. The last two entries show it holding there while activation is not allowed.
    const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
    for (float progress : expected) {
        Engine::Step(0.1f);
        EXPECT_FLOAT_EQ(op->progress(), progress);
        EXPECT_FALSE(op->isDone());
        EXPECT_TRUE(GameObject::Find("MenuRoot")) << "the old scene stays until activation";
    }
    // Allowing activation does not switch scenes by itself; the next step does, and it runs the
    // completion callback exactly once.
    op->SetAllowSceneActivation(true);
    Engine::Step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(GameObject::Find("MenuRoot"));
    EXPECT_TRUE(GameObject::Find("BattleRoot"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Battle");
}

TEST_F(Scenes, HeldAsyncLoadKeepsLaterLoadsWaiting) {
    SceneManager::SetAsyncLoadFrames(1);
    auto first = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    first->SetAllowSceneActivation(false);
    // Free to activate, and after one frame at 0.9 too, but queued behind first. Operations finish
    // in the order they were asked for, so releasing first lets both complete in a single step.
    auto second = SceneManager::LoadSceneAsync("Hud", LoadSceneMode::Additive);
    for (int i = 0; i < 3; ++i) {
        Engine::Step(0.1f);
    }
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(second->isDone());
    EXPECT_FLOAT_EQ(second->progress(), 0.9f);
    first->SetAllowSceneActivation(true);
    Engine::Step(0.1f);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    // The starting scene stays loaded under additive loads, so it counts beside Menu and Hud.
    EXPECT_EQ(SceneManager::sceneCount(), 3);
}

TEST_F(Scenes, LoadAskedForDuringUpdateHappensAtTheEndOfTheFrame) {
    SceneManager::LoadScene("Menu");
    Recorder* menu = GameObject::Find("MenuRoot")->GetComponent<Recorder>();
    menu->onUpdate = [](Recorder&) { SceneManager::LoadScene("Battle"); };
    // Drops the Awake and OnEnable entries of the load above, leaving just the frame under test.
    // In it the old scene still gets its LateUpdate before it is torn down, and Battle wakes
    // without starting yet.
    m_journal.clear();
    Engine::Step(0.1f);
    EXPECT_EQ(m_journal, (Journal{"menu.Start", "menu.Update", "menu.LateUpdate", "menu.OnDisable", "menu.OnDestroy",
                                  "battle.Awake", "battle.OnEnable"}));
}

TEST_F(Scenes, NotificationsArriveInOrder) {
    Journal events;
    SceneManager::AddSceneUnloaded([&](Scene s) { events.push_back("unloaded " + s.name()); });
    SceneManager::AddActiveSceneChanged(
        [&](Scene from, Scene to) { events.push_back("active " + from.name() + " -> " + to.name()); });
    int loaded = SceneManager::AddSceneLoaded([&](Scene s, LoadSceneMode mode) {
        events.push_back("loaded " + s.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
    // With this callback removed, the load of Battle adds no "loaded" entry, while the other two
    // callbacks still report.
    EXPECT_TRUE(SceneManager::RemoveCallback(loaded));
    SceneManager::LoadScene("Battle");
    // A single load reports the unloads first, then the change of active scene, then the load. The
    // additive load of Hud leaves Menu active and so adds one entry only.
    EXPECT_EQ(events, (Journal{"unloaded Untitled", "active Untitled -> Menu", "loaded Menu single",
                               "loaded Hud additive", "unloaded Menu", "unloaded Hud", "active Menu -> Battle"}));
}

TEST_F(Scenes, ObjectMarkedToSurviveInsideABuilderStillWakes) {
    SceneManager::RegisterScene("Boot", [this](Scene) {
        GameObject* manager = GameObject::Create("Manager");
        manager->AddComponent<Recorder>(m_journal, "manager");
        // Takes the object out of the scene still being built, before it has been woken. It must
        // nevertheless get Awake and OnEnable once, and see no teardown when Menu replaces Boot.
        Object::DontDestroyOnLoad(manager);
    });
    SceneManager::LoadScene("Boot");
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(m_journal, (Journal{"manager.Awake", "manager.OnEnable", "menu.Awake", "menu.OnEnable"}));
    EXPECT_TRUE(GameObject::Find("Manager"));
}

TEST_F(Scenes, NewObjectsGoToTheActiveScene) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Hud")));
    GameObject* go = GameObject::Create("Later");
    EXPECT_EQ(go->scene().name(), "Hud");
    SceneManager::MoveGameObjectToScene(go, SceneManager::GetSceneByName("Menu"));
    EXPECT_EQ(go->scene().name(), "Menu");
    // MenuRoot from the builder and the moved Later make two roots.
    EXPECT_EQ(SceneManager::GetSceneByName("Menu").rootCount(), 2);
}

TEST_F(Scenes, LoadAskedForWhileAnotherLoadRunsWaitsForTheEndOfTheFrame) {
    SceneManager::RegisterScene("Chain", [](Scene) {
        GameObject::Create("ChainRoot");
        SceneManager::LoadScene("Menu"); // must not tear down the scene being built
    });
    // Builds Chain within the call, but the request for Menu made by its builder is kept for
    // later, so Chain is whole and active until the next step.
    SceneManager::LoadScene("Chain");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Chain");
    EXPECT_TRUE(GameObject::Find("ChainRoot"));
    Engine::Step(0.1f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_FALSE(GameObject::Find("ChainRoot"));
}

TEST_F(Scenes, OnlyRootObjectsCanBeMarkedToSurvive) {
    log::Capture capture;
    GameObject* parent = GameObject::Create("Parent");
    Ref<GameObject> child = GameObject::Create("Child", parent->transform());
    // Refused with a warning because the object has a parent; it keeps its place under Parent and
    // goes when Menu replaces the scene.
    Object::DontDestroyOnLoad(child.get());
    EXPECT_TRUE(capture.Contains("Object.DontDestroyOnLoad : only works for root objects", log::Level::Warning));
    SceneManager::LoadScene("Menu");
    EXPECT_FALSE(child);
}

} // namespace
} // namespace vor::engine::test
