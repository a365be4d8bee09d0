// Animation groups: takes on inactive objects, toggling from the current factor, reset on play,
// a take whose object has its own group, play types, take delays, looping members, nested delays,
// the registry by name, Stop, the stagger table, the enable and disable rules and the group played
// on enable.

#include <memory>
#include <vector>

#include "platform/ui/UITweener.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/anim/UIAnimationGroup.h"

namespace vor::test {
namespace {

using eDelay = UIAnimationGroup::eDelay;

// Plays UIAnimationGroup over small sets of TweenAlpha objects and checks which tweens run, in
// which direction, after what delay and when the group reports its finish. Each take names one
// object; the group gathers that object's tweens when it initialises or when the take is added,
// then starts them from the play calls. Frames moves time on by 0.1 s a step, and finish listeners
// count into a field of the fixture. Takes have to be in place before the group's object is
// activated, or go through AddTweenTake, for the group to play them.
class UIAnimationGroupTest : public TweenFixture {
protected:
    // A tween of 1 s in `group` on `go`, stopped at its start.
    static ui::TweenAlpha* Tween(engine::GameObject* go, int group = 0, float seconds = 1.0f) {
        auto* t = go->AddComponent<ui::TweenAlpha>();
        t->tweenGroup = group;
        t->duration = seconds;
        t->from = 0.0f;
        t->to = 1.0f;
        // Left disabled, a tween moves only once a group starts it, so enabled() tells the tests
        // whether the group has played it.
        t->SetEnabled(false);
        return t;
    }
    // The group and the test can share one take: a test may change delays or compare identity
    // through its own pointer after handing the take over.
    static std::shared_ptr<UITweenTake> Take(engine::GameObject* go, float forwardDelay = 0.0f,
                                             float reverseDelay = 0.0f) {
        auto take = std::make_shared<UITweenTake>();
        take->go = go;
        take->forwardDelay = forwardDelay;
        take->reverseDelay = reverseDelay;
        return take;
    }
    // A group on an inactive object with takes for `members`, then activated (so it initialises
    // with its takes in place), counting its finishes.
    UIAnimationGroup* Group(const std::string& name, const std::vector<engine::GameObject*>& members,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* go = Make(name, parent, false);
        auto* group = go->AddComponent<UIAnimationGroup>();
        for (engine::GameObject* m : members) {
            group->tweenTakes.push_back(Take(m));
        }
        // The lambda writes to the fixture, so groups made through this helper in one test add to
        // the same counter.
        group->AddOnFinish(events::Delegate<>::From(group, [this] { ++finishes; }));
        go->SetActive(true);
        return group;
    }

    // Starts at 0 for each test; a test that loops over cases with several groups would see their
    // sum.
    int finishes = 0;
};

// Tweens on an inactive object would not tick, so waiting for them would hang the group. It counts
// such a take as done and finishes inside PlayForward, before a frame has run.
TEST_F(UIAnimationGroupTest, TakesOnInactiveObjectsFinishAtOnce) {
    engine::GameObject* a = Make("A", nullptr, false);
    Tween(a);
    UIAnimationGroup* group = Group("Window", {a});
    int callbacks = 0;
    int listenersBefore = -1;
    // Recording the listener count inside the callback fixes the order: 1 means the listeners had
    // already run, and -1 would mean the callback was not called.
    group->OnFinishAnimation = [&] {
        ++callbacks;
        listenersBefore = finishes;
    };
    group->PlayForward();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(listenersBefore, 1); // the listeners hear of it before the Lua function
    EXPECT_FALSE(group->isPlaying());
}

// The group waits for its slowest member. At 0.7 s the 0.5 s tween is done but the 1 s tween is
// not, so there is no finish yet; at 1.2 s both are done and exactly one is reported.
TEST_F(UIAnimationGroupTest, FinishesOnceWhenEveryMemberHasFinished) {
    engine::GameObject* a = Make("A");
    engine::GameObject* b = Make("B");
    Tween(a, 0, 0.5f);
    Tween(b, 0, 1.0f);
    UIAnimationGroup* group = Group("Window", {a, b});
    group->PlayForward();
    EXPECT_TRUE(group->isPlaying());
    Frames(7);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(group->isPlaying());
    Frames(5);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(group->isPlaying());
    // Initialising again does not add a second finish entry per tween.
    group->ReInit();
    group->PlayForward();
    Frames(12);
    EXPECT_EQ(finishes, 2);
}

// Without a reverse set the same tween is turned round where it stands. From 0.4 two frames lead
// to 0.2, and three more pass the start. The interrupted forward run reports no finish, so the
// count is 1.
TEST_F(UIAnimationGroupTest, ReversingMidWayTogglesFromTheCurrentFactor) {
    engine::GameObject* a = Make("A");
    ui::TweenAlpha* tween = Tween(a);
    UIAnimationGroup* group = Group("Window", {a});
    group->PlayForward();
    Frames(4); // factor 0.4
    group->PlayReverse();
    EXPECT_NEAR(tween->tweenFactor(), 0.4f, 1e-4f);
    EXPECT_EQ(tween->direction(), ui::UITweener::Direction::Reverse);
    Frames(2);
    EXPECT_NEAR(tween->tweenFactor(), 0.2f, 1e-4f);
    Frames(3);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(group->curForward());
}

// Playing the same direction again half way restarts from 0 when resetOnPlay is set and carries on
// from 0.5 when it is cleared.
TEST_F(UIAnimationGroupTest, PlayingForwardsAgainRestartsUnlessResetIsCleared) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        engine::GameObject* a = Make("A");
        ui::TweenAlpha* tween = Tween(a);
        UIAnimationGroup* group = Group("Window", {a});
        group->resetOnPlay = reset;
        group->PlayForward();
        Frames(5);
        group->PlayForward();
        EXPECT_NEAR(tween->tweenFactor(), reset ? 0.0f : 0.5f, 1e-4f);
    }
}

// Tweens numbered 0 form the forward set and those numbered 1 the reverse set. Where a reverse set
// exists, going back plays that set in its own forward direction and leaves the forward set
// disabled; other numbers are left alone.
TEST_F(UIAnimationGroupTest, ReverseSetPlaysForwardsWhenGoingBack) {
    engine::GameObject* a = Make("A");
    ui::TweenAlpha* in = Tween(a, 0);
    ui::TweenAlpha* out = Tween(a, 1);
    ui::TweenAlpha* other = Tween(a, 7); // another group number: never played
    UIAnimationGroup* group = Group("Window", {a});
    group->PlayForward();
    EXPECT_FALSE(other->enabled());
    // Eleven frames give a 1 s tween one frame more than it needs, so the step that ends it does
    // not hang on float rounding.
    Frames(11);
    group->PlayReverse();
    EXPECT_TRUE(out->enabled());
    EXPECT_EQ(out->direction(), ui::UITweener::Direction::Forward);
    EXPECT_FALSE(in->enabled());
    EXPECT_FALSE(other->enabled());
    Frames(11);
    EXPECT_EQ(finishes, 2);
    // Forwards again restarts the forward set: only a take without a reverse set toggles.
    group->PlayForward();
    EXPECT_FLOAT_EQ(in->tweenFactor(), 0.0f);
    Frames(3);
    // Stop resets the forward set to its beginning, not the reverse set.
    group->Stop();
    EXPECT_FLOAT_EQ(in->tweenFactor(), 0.0f);
    // The reverse set still stands at 1 from its finished run, which shows that Stop did not touch
    // it.
    EXPECT_FLOAT_EQ(out->tweenFactor(), 1.0f);
    EXPECT_FALSE(group->isPlaying());
    EXPECT_TRUE(group->curForward());
}

// A take on an object that has a group normally runs that group, as the nested case below shows.
// When that group lists its own object, the outer take plays the object's tweens directly and the
// inner group stays idle.
TEST_F(UIAnimationGroupTest, ObjectWithItsOwnGroupListingItselfPlaysItsTweens) {
    engine::GameObject* inner = Make("Inner", nullptr, false);
    ui::TweenAlpha* tween = Tween(inner);
    auto* innerGroup = inner->AddComponent<UIAnimationGroup>();
    innerGroup->tweenTakes.push_back(Take(inner));
    inner->SetActive(true);
    UIAnimationGroup* outer = Group("Outer", {inner});
    outer->PlayForward();
    EXPECT_TRUE(tween->enabled());
    EXPECT_FALSE(innerGroup->isPlaying()); // its tweens were played, not the group
    Frames(11);
    EXPECT_EQ(finishes, 1);
}

// Initialising an outer group adds its take's delays to those of the nested group's takes.
// Forwards 0 + 0.5 = 0.5 and 0.2 + 0.5 = 0.7; backwards 0.1 + 0.3 = 0.4.
TEST_F(UIAnimationGroupTest, NestedGroupTakesTheTakesDelaysAtEachInitialisation) {
    engine::GameObject* x = Make("X");
    engine::GameObject* y = Make("Y");
    Tween(x, 0, 0.2f);
    Tween(y, 0, 0.2f);
    engine::GameObject* nestedGo = Make("Nested", nullptr, false);
    auto* nested = nestedGo->AddComponent<UIAnimationGroup>();
    nested->tweenTakes = {Take(x, 0.0f, 0.1f), Take(y, 0.2f, 0.0f)};
    nestedGo->SetActive(true);
    engine::GameObject* outerGo = Make("Outer", nullptr, false);
    auto* outer = outerGo->AddComponent<UIAnimationGroup>();
    outer->tweenTakes = {Take(nestedGo, 0.5f, 0.3f)};
    outer->AddOnFinish(events::Delegate<>::From(outer, [this] { ++finishes; }));
    // The nested group was activated first with its own takes in place, so its delays exist when
    // the outer group initialises and shifts them.
    outerGo->SetActive(true);
    EXPECT_FLOAT_EQ(nested->tweenTakes[0]->forwardDelay, 0.5f);
    EXPECT_FLOAT_EQ(nested->tweenTakes[1]->forwardDelay, 0.7f);
    EXPECT_FLOAT_EQ(nested->tweenTakes[0]->reverseDelay, 0.4f);
    // ReInit is not neutral for nested groups: each call moves the stored delays by the outer
    // delay once more, here from 0.5 to 1.0 and from 0.7 to 1.2.
    outer->ReInit(); // the delays are added again
    EXPECT_FLOAT_EQ(nested->tweenTakes[0]->forwardDelay, 1.0f);
    EXPECT_FLOAT_EQ(nested->tweenTakes[1]->forwardDelay, 1.2f);
    // Played through the outer group: the nested one runs with those delays and finishes both.
    outer->PlayForward();
    EXPECT_TRUE(nested->isPlaying());
    // The later tween starts at 1.2 s and lasts 0.2 s, so it ends at 1.4 s: not yet after 13
    // frames, done after 16. The outer 0.5 s is already part of the 1.2 s and is not waited for
    // again.
    Frames(13);
    EXPECT_EQ(finishes, 0);
    Frames(3);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(nested->isPlaying());
}

// Groups register under groupName while they initialise. A second group with a name already taken
// does not replace the first, yet destroying it clears the entry by name, so the first can no
// longer be looked up although it still exists.
TEST_F(UIAnimationGroupTest, RegistryKeepsTheFirstNameAndForgetsItOnDestroy) {
    auto named = [&](const std::string& object) {
        engine::GameObject* go = Make(object, nullptr, false);
        auto* g = go->AddComponent<UIAnimationGroup>();
        // Flag and name have to be set while the object is inactive, because activating it is what
        // registers the group.
        g->isRegist = true;
        g->groupName = "Logo";
        go->SetActive(true);
        return g;
    };
    UIAnimationManager& registry = UIAnimationManager::Instance();
    UIAnimationGroup* first = named("First");
    UIAnimationGroup* second = named("Second");
    EXPECT_EQ(registry.GetUIAnimationGroup("Logo"), first);
    EXPECT_EQ(registry.GetUIAnimationGroup(""), nullptr);
    EXPECT_EQ(registry.GetUIAnimationGroup("Other"), nullptr);
    registry.AddUIAnimationGroup(nullptr);
    // The second group's destruction removes the entry under the shared name.
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(registry.GetUIAnimationGroup("Logo"), nullptr);
    // The first group is alive and could have played, so its staying idle shows that playing by
    // name goes through the registry entry alone.
    registry.PlayAnimationGroup("Logo", true); // nothing registered: nothing happens
    EXPECT_FALSE(first->isPlaying());
}

// Fixed kinds compute the delays from a gap, free kinds keep what was set by hand, and a direction
// the kind does not cover is set to 0. Forwards the first take leads: 0, 0.1, 0.2. Backwards the
// order turns round and the last take leads: 0.4, 0.2, 0.
TEST_F(UIAnimationGroupTest, DelayTypesStaggerOrZeroTheDelays) {
    struct Case {
        eDelay type;
        std::vector<float> forward;
        std::vector<float> reverse;
    } cases[] = {
        {eDelay::None, {0, 0, 0}, {0, 0, 0}},
        {eDelay::FixForward, {0, 0.1f, 0.2f}, {0, 0, 0}},
        {eDelay::FixReverse, {0, 0, 0}, {0.4f, 0.2f, 0}},
        {eDelay::Fix, {0, 0.1f, 0.2f}, {0.4f, 0.2f, 0}},
        {eDelay::FreeForward, {5, 6, 7}, {0, 0, 0}},
        {eDelay::FreeReverse, {0, 0, 0}, {8, 9, 10}},
        {eDelay::Free, {5, 6, 7}, {8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::GameObject* go = Make("Window");
        auto* group = go->AddComponent<UIAnimationGroup>();
        // The second take has no object. It is passed over without using up a step, so B gets 0.1
        // and not 0.2, and the loops below look at the three real takes.
        group->tweenTakes = {Take(Make("A")), std::make_shared<UITweenTake>(), Take(Make("B")), Take(Make("C"))};
        group->SetFixForwardDelay(0.1f);
        group->SetFixReverseDelay(0.2f);
        // Hand-set delays, which the free kinds keep.
        const float own[3][2] = {{5, 8}, {6, 9}, {7, 10}};
        std::vector<UITweenTake*> real = {group->tweenTakes[0].get(), group->tweenTakes[2].get(),
                                          group->tweenTakes[3].get()};
        // The hand-set values go in after the gaps and right before SetDelayType, so what is read
        // afterwards is the work of that call.
        for (int i = 0; i < 3; ++i) {
            real[i]->forwardDelay = own[i][0];
            real[i]->reverseDelay = own[i][1];
        }
        group->SetDelayType(c.type);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(real[i]->forwardDelay, c.forward[i], 1e-5f) << i;
            EXPECT_NEAR(real[i]->reverseDelay, c.reverse[i], 1e-5f) << i;
        }
    }
    // None loses the stored gap: a later FixForward staggers by 0.
    auto* group = Make("Window")->AddComponent<UIAnimationGroup>();
    group->tweenTakes = {Take(Make("A")), Take(Make("B"))};
    group->SetFixForwardDelay(0.3f);
    group->SetDelayType(eDelay::None);
    group->SetDelayType(eDelay::FixForward);
    // None sets the gap itself to 0 as well as the delays, so the 0.3 is gone and has to be set
    // again before a fixed kind can stagger.
    EXPECT_FLOAT_EQ(group->tweenTakes[1]->forwardDelay, 0.0f);
    EXPECT_FLOAT_EQ(group->fixForwardDelay(), 0.0f);
}

// Each rule hides the tweened object only after a run in its own direction; after a run the other
// way, or with DoNotDisable, the object stays shown.
TEST_F(UIAnimationGroupTest, DisableRulesHideTheLastPlayedSet) {
    struct Case {
        ui::DisableCondition rule;
        bool forward;
        bool hidden;
    } cases[] = {
        {ui::DisableCondition::DisableAfterForward, true, true},
        {ui::DisableCondition::DisableAfterForward, false, false},
        {ui::DisableCondition::DisableAfterReverse, false, true},
        {ui::DisableCondition::DisableAfterReverse, true, false},
        {ui::DisableCondition::DoNotDisable, true, false},
        {ui::DisableCondition::DoNotDisable, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule) * 10 + c.forward);
        engine::GameObject* holder = Make("Holder");
        // The tween sits on a child so that hiding it can be told apart from hiding the group's
        // own object.
        engine::GameObject* piece = Make("Piece", holder);
        Tween(piece, 0, 0.2f);
        auto* group = holder->AddComponent<UIAnimationGroup>();
        group->AddTweenTake(Take(piece));
        group->disableWhenFinished = c.rule;
        group->Play(c.forward);
        // Three frames, 0.3 s, take the 0.2 s tween past its end, which is when the rule is
        // applied.
        Frames(3);
        EXPECT_EQ(!piece->activeSelf(), c.hidden);
    }
}

// Including children reaches down to active descendants and skips inactive ones. Without it only
// tweens on the named object count, and the holder has none, so nothing starts.
TEST_F(UIAnimationGroupTest, IncludeChildReachesTheTweensOfActiveDescendants) {
    for (bool include : {true, false}) {
        SCOPED_TRACE(include);
        engine::GameObject* holder = Make("Holder");
        ui::TweenAlpha* shown = Tween(Make("Shown", holder));
        ui::TweenAlpha* hidden = Tween(Make("Hidden", holder, false));
        auto* group = Make("Window")->AddComponent<UIAnimationGroup>();
        auto take = Take(holder);
        // Must be set before AddTweenTake, since the tweens are gathered when the take is added.
        take->isIncludeChild = include;
        group->AddTweenTake(take);
        group->PlayForward();
        EXPECT_EQ(shown->enabled(), include);
        EXPECT_FALSE(hidden->enabled());
    }
}

// A group holds one take per object. Adding the same take twice leaves one entry, and another take
// for the same object replaces the earlier one.
TEST_F(UIAnimationGroupTest, AddTweenTakeReplacesTheTakeOfTheSameObject) {
    engine::GameObject* a = Make("A");
    auto* group = Make("Window")->AddComponent<UIAnimationGroup>();
    auto first = Take(a, 0.1f);
    auto second = Take(a, 0.2f);
    group->AddTweenTake(first);
    group->AddTweenTake(first);
    group->AddTweenTake(second);
    ASSERT_EQ(group->tweenTakes.size(), 1u);
    EXPECT_EQ(group->tweenTakes[0], second);
    // A take whose object is gone is dropped by re-initialisation.
    group->AddTweenTake(Take(Make("B")));
    engine::Object::DestroyImmediate(a);
    group->ReInit();
    // Two takes went in, for A and B; the one for the destroyed A is removed and B's remains.
    EXPECT_EQ(group->tweenTakes.size(), 1u);
}

// Without a check box each Toggle flips the last direction, and since a new group counts as
// forwards, the first one goes backwards. With a UIToggle on the group's own object the box
// decides, so two calls with the box on both play forwards.
TEST_F(UIAnimationGroupTest, ToggleFollowsTheCheckBoxOrTheLastDirection) {
    engine::GameObject* a = Make("A");
    Tween(a);
    UIAnimationGroup* group = Group("Window", {a});
    group->Toggle(); // no check box: opposite of the last direction (forwards at first)
    EXPECT_FALSE(group->curForward());
    group->Toggle();
    EXPECT_TRUE(group->curForward());
    auto* toggle = Make("Box")->AddComponent<ui::UIToggle>();
    engine::GameObject* b = Make("B");
    Tween(b);
    engine::GameObject* boxed = Make("Boxed", nullptr, false);
    auto* withBox = boxed->AddComponent<UIAnimationGroup>();
    // The box has to be on the same object as the group and already on when the group initialises.
    boxed->AddComponent<ui::UIToggle>()->SetValue(true);
    withBox->tweenTakes = {Take(b)};
    boxed->SetActive(true);
    (void)toggle;
    withBox->Toggle();
    EXPECT_TRUE(withBox->curForward());
    withBox->Toggle();
    EXPECT_TRUE(withBox->curForward()); // still on
}

TEST_F(UIAnimationGroupTest, PlayGroupOnEnablePlaysForwards) {
    engine::GameObject* a = Make("A");
    ui::TweenAlpha* tween = Tween(a);
    UIAnimationGroup* group = Group("Window", {a});
    // Switched off first, so that adding the component does not start anything yet; the next
    // activation is the one that must trigger the play. The group itself was initialised by the
    // helper's earlier activation.
    group->gameObject()->SetActive(false);
    group->gameObject()->AddComponent<PlayUIAnimationGroup>();
    EXPECT_FALSE(tween->enabled());
    group->gameObject()->SetActive(true);
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(tween->direction(), ui::UITweener::Direction::Forward);
    EXPECT_TRUE(group->isPlaying());
    EXPECT_TRUE(group->curForward());
}

// An object can carry both tweens and a group. AnimGroup runs the group, and so the member's
// tween, while Tweens runs the object's own tweens and leaves its group idle.
TEST_F(UIAnimationGroupTest, TakePlaysItsObjectsTweensOrItsObjectsGroupByPlayType) {
    using ePlayType = UITweenTake::ePlayType;
    for (ePlayType type : {ePlayType::AnimGroup, ePlayType::Tweens}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The object carries tweens of its own and a group over another object.
        engine::GameObject* member = Make("Member");
        ui::TweenAlpha* memberTween = Tween(member);
        engine::GameObject* panel = Make("Panel", nullptr, false);
        ui::TweenAlpha* ownTween = Tween(panel);
        auto* panelGroup = panel->AddComponent<UIAnimationGroup>();
        panelGroup->tweenTakes = {Take(member)};
        panel->SetActive(true);
        auto* outer = Make("Window")->AddComponent<UIAnimationGroup>();
        auto take = Take(panel);
        // Chosen before the take is added, so that the group sees the final play type when it
        // takes the entry in.
        take->playType = type;
        outer->AddTweenTake(take);
        outer->PlayForward();
        const bool tweens = type == ePlayType::Tweens;
        EXPECT_EQ(ownTween->enabled(), tweens);
        EXPECT_EQ(memberTween->enabled(), !tweens);
        EXPECT_EQ(panelGroup->isPlaying(), !tweens);
    }
}

// The tween's own delay of 0.2 is kept apart as the base for each play: 0.2 + 0.3 = 0.5 forwards
// and 0.2 + 0.6 = 0.8 backwards. The third step gives 0.5 again, where adding to the moved delay
// would give 1.1.
TEST_F(UIAnimationGroupTest, TakeDelayAddsToEachTweensOwnDelayByDirection) {
    engine::GameObject* a = Make("A");
    ui::TweenAlpha* tween = Tween(a);
    tween->delay = 0.2f;
    auto* group = Make("Window")->AddComponent<UIAnimationGroup>();
    group->AddTweenTake(Take(a, 0.3f, 0.6f));
    struct Step {
        bool forward;
        float delay;
    } steps[] = {{true, 0.5f}, {false, 0.8f}, {true, 0.5f}}; // never added to a delay already moved
    for (const Step& s : steps) {
        SCOPED_TRACE(s.forward);
        group->Play(s.forward);
        EXPECT_NEAR(tween->delay, s.delay, 1e-5f);
    }
}

// A looping tween has no end of its own, so the group stops it when it is played backwards after
// having been played forwards. Going from backwards to forwards keeps it running.
TEST_F(UIAnimationGroupTest, LoopingMemberStopsOnlyWhenTheGroupTurnsBack) {
    engine::GameObject* a = Make("A");
    ui::TweenAlpha* tween = Tween(a);
    tween->style = ui::UITweener::Style::Loop;
    UIAnimationGroup* group = Group("Window", {a});
    // The first play never counts as turning back, even backwards.
    group->PlayReverse();
    Frames(2);
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(tween->direction(), ui::UITweener::Direction::Reverse);
    group->PlayForward();
    Frames(2);
    EXPECT_TRUE(tween->enabled());
    // Turning back disables the looping tween at once instead of running it in reverse.
    group->PlayReverse();
    EXPECT_FALSE(tween->enabled());
    // Stop resets the direction but the group stays played: backwards next is a turn back.
    group->PlayForward();
    group->Stop();
    group->PlayReverse();
    EXPECT_FALSE(tween->enabled());
}

// Pausing disables the tweens without resetting them: the factor reached after three frames, 0.3,
// is unchanged three frames later.
TEST_F(UIAnimationGroupTest, PauseHoldsTheMembersWhereTheyAre) {
    engine::GameObject* a = Make("A");
    ui::TweenAlpha* tween = Tween(a);
    UIAnimationGroup* group = Group("Window", {a});
    group->PlayForward();
    Frames(3);
    group->Pause();
    EXPECT_FALSE(tween->enabled());
    Frames(3);
    EXPECT_NEAR(tween->tweenFactor(), 0.3f, 1e-4f);
}

// The held object is active itself but its parent is not, so its tween is enabled and yet does not
// advance. The group must look at the whole parent chain and not wait for it; the finish comes
// with the 0.2 s tween of the other member.
TEST_F(UIAnimationGroupTest, MemberHeldInactiveByItsParentDoesNotHoldTheFinish) {
    engine::GameObject* hiddenParent = Make("HiddenParent", nullptr, false);
    engine::GameObject* held = Make("Held", hiddenParent); // active itself, never ticks
    engine::GameObject* shown = Make("Shown");
    ui::TweenAlpha* heldTween = Tween(held);
    Tween(shown, 0, 0.2f);
    UIAnimationGroup* group = Group("Window", {held, shown});
    group->PlayForward();
    EXPECT_TRUE(heldTween->enabled());
    Frames(3);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(group->isPlaying());
}

// Only EnableThenPlay activates a hidden member before playing it; the other two rules leave it
// hidden.
TEST_F(UIAnimationGroupTest, EnableThenPlayShowsAHiddenMemberAgain) {
    struct Case {
        ui::EnableCondition rule;
        bool shown;
    } cases[] = {
        {ui::EnableCondition::DoNothing, false},
        {ui::EnableCondition::EnableThenPlay, true},
        {ui::EnableCondition::IgnoreDisabledState, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        engine::GameObject* holder = Make("Holder");
        engine::GameObject* piece = Make("Piece", holder);
        Tween(piece);
        auto* group = Make("Window")->AddComponent<UIAnimationGroup>();
        auto take = Take(holder);
        take->isIncludeChild = true;
        group->AddTweenTake(take);
        group->ifDisabledOnPlay = c.rule;
        // The order is needed: a piece already inactive when the take is added would be skipped
        // while gathering, and no rule could bring it back through this take.
        piece->SetActive(false); // hidden after the take found its tweens
        group->PlayForward();
        EXPECT_EQ(piece->activeSelf(), c.shown);
    }
}

} // namespace
} // namespace vor::test
