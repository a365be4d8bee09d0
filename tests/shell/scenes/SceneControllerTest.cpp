// The window component: panel depths raised above a running depth and lowered back, the
// enter/leave group with its finished flag, and the groups scripts play by index.
#include "tests/shell/ShellFixture.h"

#include "platform/engine/core/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITweener.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneController.h"
#include "ui/anim/UIAnimationGroup.h"

#include <algorithm>

namespace vor::test {
namespace {

// Builds windows and animation groups in code, drives a SceneController directly and reads back
// panel depths, tween values and the finished flag. The depth tests pass one int by reference
// through SetUIDepth and ResetUIDepth, so several windows can share a running depth. The animation
// tests need Frames, because a group moves towards its finish only while the engine steps. Both
// builders add their component to an inactive object, fill in its fields and then activate it, so
// it wakes with them set.
class SceneControllerTest : public ShellTest {
protected:
    // A window whose root and children carry panels at these base depths (the second child
    // inactive, which still counts).
    SceneController* Window(const std::vector<int>& bases, bool needResetDepth = true) {
        engine::GameObject* root = engine::GameObject::Create("Window");
        for (size_t i = 0; i < bases.size(); ++i) {
            engine::GameObject* child = engine::GameObject::Create("Panel" + std::to_string(i), root->transform());
            // The base depth has to be set before the controller wakes, because the controller
            // records the bases and later adds to the recorded numbers.
            child->AddComponent<ui::UIPanel>()->depth = bases[i];
            child->SetActive(i != 1);
        }
        root->SetActive(false); // fields first, as a template sets them before the component wakes
        auto* ctrl = root->AddComponent<SceneController>();
        ctrl->NeedResetDepth = needResetDepth;
        root->SetActive(true);
        return ctrl;
    }
    // Passing true includes inactive children. Without it the panel of the inactive second child
    // would drop out and each list of two or more panels would be one short.
    static std::vector<int> Depths(SceneController* ctrl) {
        std::vector<int> depths;
        for (ui::UIPanel* p : ctrl->GetComponentsInChildren<ui::UIPanel>(true)) {
            depths.push_back(p->depth);
        }
        return depths;
    }
    // A group of one alpha tween lasting `seconds`, idle until played.
    static UIAnimationGroup* Group(engine::GameObject* parent, const std::string& name, float seconds = 1.0f) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        auto* tween = go->AddComponent<ui::TweenAlpha>();
        tween->duration = seconds;
        tween->from = 0.0f;
        tween->to = 1.0f;
        // The tween is disabled so that it cannot run by itself on the first frames; its value
        // changes only once the group plays it.
        tween->SetEnabled(false);
        go->SetActive(false); // the take is set before the group wakes, as a template does
        auto* group = go->AddComponent<UIAnimationGroup>();
        auto take = std::make_shared<UITweenTake>();
        // The take points at the object that carries both the tween and the group, which is also
        // where TweenOf finds the tween.
        take->go = go;
        take->playType = UITweenTake::ePlayType::Tweens;
        group->tweenTakes.push_back(std::move(take));
        go->SetActive(true);
        return group;
    }
    // Expects a group built by Group: front() on an empty result would be undefined.
    static ui::TweenAlpha* TweenOf(UIAnimationGroup* group) {
        return group->GetComponentsInChildren<ui::TweenAlpha>(true).front();
    }
    // Ten default steps of 0.1 s match the 1 s tween of Group. The tests run 12 to be past the end
    // despite float rounding.
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(dt);
        }
    }
};

// Raising gives each panel base + running + 1 and moves the running depth to the highest result;
// lowering subtracts the largest base and 1. With bases 0, 2, 5 and running 10 the panels go to
// 11, 13, 16, and 16 - 5 - 1 is 10 again. In {5, 0} the largest base comes first, so taking the
// last panel's depth would fail.
TEST_F(SceneControllerTest, RaisingThenLoweringRestoresPanelsAndTheRunningDepth) {
    struct Case {
        std::vector<int> bases;
        int running;
        std::vector<int> raised;
        int afterRaise;
        int afterLower;
    };
    const std::vector<Case> cases = {
        {{0, 2, 5}, 10, {11, 13, 16}, 16, 10}, // the worked example
        {{3}, 0, {4}, 4, 0},
        {{5, 0}, -3, {3, -2}, 3, -3},
        {{}, 10, {}, 1, 1}, // no panels: the raise sets 1 and the lower leaves it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.running);
        SceneController* ctrl = Window(c.bases);
        // A copy, since both calls write the new running depth back through the reference.
        int depth = c.running;
        ctrl->SetUIDepth(depth);
        EXPECT_EQ(Depths(ctrl), c.raised);
        EXPECT_EQ(depth, c.afterRaise);
        ctrl->ResetUIDepth(depth);
        EXPECT_EQ(Depths(ctrl), c.bases);
        EXPECT_EQ(depth, c.afterLower);
    }
}

TEST_F(SceneControllerTest, TwoRaisedWindowsStackAndAnOptedOutWindowStaysPut) {
    SceneController* first = Window({0, 2});
    SceneController* second = Window({0, 1});
    SceneController* fixed = Window({4, 7}, false);
    int depth = 0;
    // The first window takes 0 + 0 + 1 = 1 and 2 + 0 + 1 = 3, leaving 3; the second starts from
    // there and takes 4 and 5. Its lowest panel therefore lies above the highest of the first.
    first->SetUIDepth(depth);
    second->SetUIDepth(depth);
    const auto a = Depths(first);
    const auto b = Depths(second);
    EXPECT_GT(*std::min_element(b.begin(), b.end()), *std::max_element(a.begin(), a.end()));
    EXPECT_EQ(depth, 5);

    fixed->SetUIDepth(depth);
    EXPECT_EQ(Depths(fixed), (std::vector<int>{4, 7}));
    EXPECT_EQ(depth, 5);
    fixed->ResetUIDepth(depth);
    EXPECT_EQ(depth, 5);
    EXPECT_TRUE(fixed->UIPanelDepth.empty()) << "an opted-out window records nothing";

    // Each lowering gives back what its window took: 5 - 1 - 1 = 3, then 3 - 2 - 1 = 0.
    second->ResetUIDepth(depth);
    first->ResetUIDepth(depth);
    EXPECT_EQ(depth, 0);
}

TEST_F(SceneControllerTest, ADestroyedPanelIsSkippedButItsBaseDepthCounts) {
    SceneController* ctrl = Window({0, 5});
    // The panel with base 5 goes after the window woke but before the first raise. The running
    // depth still becomes 10 + 5 + 1 = 16, so the bases are recorded by the time the component has
    // woken.
    engine::Object::DestroyImmediate(ctrl->GetComponentsInChildren<ui::UIPanel>(true).back()->gameObject());
    int depth = 10;
    ctrl->SetUIDepth(depth);
    EXPECT_EQ(Depths(ctrl), std::vector<int>{11});
    EXPECT_EQ(depth, 16);
    ctrl->ResetUIDepth(depth);
    EXPECT_EQ(depth, 10);
    // Panels added after the first read are not recorded.
    engine::GameObject::Create("Late", ctrl->transform())->AddComponent<ui::UIPanel>()->depth = 3;
    // The recorded panel is raised to 0 + 10 + 1 = 11 again, while the late one keeps its own 3.
    ctrl->SetUIDepth(depth);
    EXPECT_EQ(Depths(ctrl), (std::vector<int>{11, 3}));
}

TEST_F(SceneControllerTest, WithoutAGroupEveryEnterAndLeaveIsFinishedAtOnce) {
    SceneController* ctrl = Window({});
    ctrl->playExitAnimation();
    EXPECT_TRUE(ctrl->isFinish());
    // The leave has just set the flag, so it is cleared here; otherwise the next check would hold
    // even if entering did nothing.
    ctrl->SetisFinish(false);
    ctrl->playEnterAnimation();
    EXPECT_TRUE(ctrl->isFinish());
    int calls = 0;
    ctrl->PlayEnterAnimation([&] { ++calls; });
    ctrl->PlayExitAnimation([&] { ++calls; });
    EXPECT_EQ(calls, 2);

    // The test pumps the routine itself: MoveNext is true while it is suspended at a yield and
    // false once it has ended.
    Routine enter = ctrl->OnEnterAnimation();
    EXPECT_FALSE(enter.MoveNext()) << "ends at once";
    EXPECT_FALSE(ctrl->isFinish()) << "and leaves the flag clear";
    Routine exit = ctrl->OnExitAnimation();
    EXPECT_TRUE(exit.MoveNext()) << "yields once";
    EXPECT_FALSE(exit.MoveNext());
}

TEST_F(SceneControllerTest, TheEnterAndLeaveGroupClearsAndSetsTheFlag) {
    engine::GameObject* root = engine::GameObject::Create("Window");
    UIAnimationGroup* group = Group(root, "Enter");
    root->SetActive(false);
    auto* ctrl = root->AddComponent<SceneController>();
    ctrl->OnEnterOrExitAnimationGroup = group;
    root->SetActive(true);

    ctrl->playEnterAnimation();
    EXPECT_FALSE(ctrl->isFinish());
    // Half a second of a 1 s tween, so the flag must still be clear; the seven frames that follow
    // bring the total to 1.2 s.
    Frames(5);
    EXPECT_FALSE(ctrl->isFinish());
    Frames(7);
    EXPECT_TRUE(ctrl->isFinish());
    EXPECT_FLOAT_EQ(TweenOf(group)->value(), 1.0f);

    int calls = 0;
    ctrl->PlayExitAnimation([&] { ++calls; });
    Frames(12);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(TweenOf(group)->value(), 0.0f) << "leaving plays backwards";
    // Finishes the group a second time. The count staying at 1 shows that the earlier leave
    // callback was dropped after its run.
    ctrl->playEnterAnimation();
    Frames(12);
    EXPECT_EQ(calls, 1) << "the callback runs once";

    // Destroyed, the component leaves the group's finish event.
    engine::Object::DestroyImmediate(ctrl);
    EXPECT_TRUE(group->onFinish.empty());
}

TEST_F(SceneControllerTest, IndexedGroupsToggleOrRestartAndIgnoreBadIndices) {
    SceneController* ctrl = Window({});
    ctrl->AniList.emplace_back(Group(ctrl->gameObject(), "Indexed"));
    ui::TweenAlpha* tween = TweenOf(ctrl->AniList[0].get());

    ctrl->PlayeAnimationIndex(0, true);
    // About halfway through the tween. The checks use loose bounds rather than 0.5, so they do not
    // depend on the exact frame at which the tween starts counting.
    Frames(5);
    ASSERT_TRUE(ctrl->IsPlayingAnimationIndex(0));
    const float half = tween->value();
    EXPECT_GT(half, 0.3f);
    ctrl->PlayeAnimationIndex(0, true); // playing: reverses instead of restarting
    EXPECT_FALSE(ctrl->AnimationForward(0));
    // One step back from about 0.5 gives about 0.4. A restart would show about 0.1 forwards or 0.9
    // backwards, both outside the two bounds.
    Frames(1);
    EXPECT_LT(tween->value(), half);
    EXPECT_GT(tween->value(), 0.2f) << "from where it was";

    // The group is already running backwards here, yet the value jumps to 1, the starting end of a
    // backward run.
    ctrl->ToEnforcePlayAnimationIndex(0, false); // restarts its direction even while playing
    EXPECT_FALSE(ctrl->AnimationForward(0));
    EXPECT_FLOAT_EQ(tween->value(), 1.0f);
    Frames(12);
    EXPECT_FALSE(ctrl->IsPlayingAnimationIndex(0));
    EXPECT_FLOAT_EQ(tween->value(), 0.0f);

    // With one group in the list, 1 is the first index past the end. Playing a bad index does
    // nothing, and both queries answer false.
    for (int bad : {-1, 1, 99}) {
        ctrl->PlayeAnimationIndex(bad, true);
        ctrl->ToEnforcePlayAnimationIndex(bad, false);
        EXPECT_FALSE(ctrl->AnimationForward(bad));
        EXPECT_FALSE(ctrl->IsPlayingAnimationIndex(bad));
    }
    EXPECT_FLOAT_EQ(tween->value(), 0.0f);
}

// A window behaves as a Lua window too: its creation takes "(Clone)" off the name and its
// destruction tells the scripts' game manager; Remove destroys the window; NeedResetDepth is on
// unless the template switches it off.
TEST_F(SceneControllerTest, TheWindowIsALuaWindowThatRemovesItself) {
    engine::GameObject* root = engine::GameObject::Create("Shop(Clone)");
    auto* ctrl = root->AddComponent<SceneController>();
    EXPECT_EQ(root->name(), "Shop");
    EXPECT_TRUE(ctrl->NeedResetDepth);
    std::vector<std::string> told;
    // Takes each script call and joins module, function and first argument into one string, such
    // as "GlobalGameManager.OnDestroy Shop". The first argument is read as a string.
    CallCounter<&Util::CallMethod> calls(
        [&](std::string_view module, std::string_view func, std::span<const lua::Value> args) {
            told.push_back(std::string(module) + "." + std::string(func) +
                           (args.empty() ? "" : " " + std::string(args[0].AsString())));
            return lua::Results{};
        });
    ctrl->Remove();
    // The step lets the removal take effect before the name is looked up.
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Shop"), nullptr);
    EXPECT_NE(std::find(told.begin(), told.end(), "GlobalGameManager.OnDestroy Shop"), told.end());
}

// With a group: the enter callback runs when the group finishes, the leave clears the flag until
// then, and the routines wait for the finish.
TEST_F(SceneControllerTest, WithAGroupTheCallbacksAndRoutinesWaitForTheFinish) {
    engine::GameObject* root = engine::GameObject::Create("Window");
    UIAnimationGroup* group = Group(root, "Enter");
    root->SetActive(false);
    auto* ctrl = root->AddComponent<SceneController>();
    ctrl->OnEnterOrExitAnimationGroup = group;
    root->SetActive(true);

    int entered = 0;
    ctrl->PlayEnterAnimation([&] { ++entered; });
    EXPECT_EQ(entered, 0);
    Frames(12);
    EXPECT_EQ(entered, 1);
    EXPECT_FLOAT_EQ(TweenOf(group)->value(), 1.0f) << "entering plays forward";

    // The flag is forced on before each play so that finding it off proves the play itself cleared
    // it.
    ctrl->SetisFinish(true);
    ctrl->playEnterAnimation();
    EXPECT_FALSE(ctrl->isFinish()) << "entering clears the flag";
    Frames(12);
    ctrl->SetisFinish(true);
    ctrl->playExitAnimation();
    EXPECT_FALSE(ctrl->isFinish());
    Frames(12);
    EXPECT_TRUE(ctrl->isFinish());
    EXPECT_FLOAT_EQ(TweenOf(group)->value(), 0.0f);

    Routine enter = ctrl->OnEnterAnimation();
    EXPECT_TRUE(enter.MoveNext()) << "waits while the group plays";
    EXPECT_FALSE(ctrl->isFinish());
    // Frames move the group but not the routine, which continues only at the next MoveNext and
    // then sees the finish.
    Frames(12);
    EXPECT_TRUE(ctrl->isFinish());
    EXPECT_FALSE(enter.MoveNext());
    Routine exit = ctrl->OnExitAnimation();
    EXPECT_TRUE(exit.MoveNext());
    EXPECT_TRUE(exit.MoveNext()) << "still playing";
    Frames(12);
    // The leave routine yields once more after the group has ended, the same single yield it makes
    // without a group.
    EXPECT_TRUE(exit.MoveNext()) << "one more yield after the finish";
    EXPECT_FALSE(exit.MoveNext());
}

} // namespace
} // namespace vor::test
