// Value tweens: the bool tween's styles, binding by name (the "active" rule, properties before
// fields, an unknown member), Begin without a duration, int truncation, the enable switch, and
// the tweens that scrub animation.

#include <vector>

#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/ui/UIWidget.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/anim/TweenAnimation.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/anim/ValueTweens.h"
#include "ui/install/InterfaceKinds.h"

namespace vor::test {
namespace {

using Style = ui::UITweener::Style;

// A kind with a property and a field of the same name, and a field of its own.
class Gauge : public engine::MonoBehaviour {
public:
    float level = 0.0f; // the field "level"
    float shown = 0.0f; // what the property "level" writes
    float speed = 0.0f; // the field "speed"
    int count = 0;
};

// The name "level" is registered as a field and as a property with different storage behind them,
// so a test can tell from `level` or `shown` which of the two a tween found. Register before a
// tween binds, since the tween finds its member by this name.
void RegisterGauge() {
    engine::ComponentRegistry::Register<Gauge>("Test.Gauge")
        .Field("level", &Gauge::level)
        .Field("speed", &Gauge::speed)
        .Field("count", &Gauge::count)
        .Property<float>(
            "level", [](const Gauge& g) { return g.shown; }, [](Gauge& g, float v) { g.shown = v; });
}

class ValueTweensTest : public TweenFixture {
protected:
    // A tween of type T on an inactive holder whose parameter names `field` of `target`; the
    // holder is then activated, so the tween binds with the parameter in place.
    template <class T> T* Bound(engine::Object* target, const std::string& field) {
        // The holder has no parent and is not the target, so a tween that switches its target off
        // does not switch itself off as well.
        engine::GameObject* holder = Make("Tween", nullptr, false);
        T* tween = holder->AddComponent<T>();
        tween->parameter->obj = target;
        tween->parameter->field = field;
        // Frames do not advance a disabled tween, so the values a test sees come from its own
        // Sample calls. Activating the holder still binds the tween, although the component is
        // disabled.
        tween->SetEnabled(false);
        holder->SetActive(true);
        return tween;
    }
};

// A write can depend on the sample before it: Loop compares the new factor with the last one to
// spot a wrap. Each case therefore gets a fresh tween, so no factor carries over from the case
// before.
TEST_F(ValueTweensTest, BoolWritesByStyle) {
    struct Step {
        float factor;
        bool forward;
    };
    struct Case {
        const char* name;
        Style style;
        // A step whose `forward` differs from the tween's direction at that moment is a turn; a
        // step in the same direction is a plain sample.
        std::vector<Step> steps;
        std::vector<bool> writes; // from = false, to = true
    } cases[] = {
        // Once: only the exact ends write; a curve stopping short of 1 never writes `to`.
        {"once", Style::Once, {{0.0f, true}, {0.5f, true}, {0.999f, true}}, {false}},
        {"once end", Style::Once, {{0.3f, true}, {1.0f, true}}, {true}},
        // Loop: the start and every wrap write `from`; `to` never.
        {"loop", Style::Loop, {{0.0f, true}, {0.5f, true}, {0.95f, true}, {0.05f, true}, {1.0f, true}}, {false, false}},
        {"loop no wrap", Style::Loop, {{0.5f, true}, {0.05f, true}}, {}},
        {"loop wraps only from above 0.9", Style::Loop, {{0.9f, true}, {0.05f, true}}, {}},
        // Ping-pong: a turn to reverse writes `from` at once, mid-way; a turn forwards `to`.
        {"ping-pong",
         Style::PingPong,
         {{0.5f, true}, {1.0f, true}, {0.6f, false}, {0.4f, false}, {0.3f, true}},
         {true, false, true}},
    };
    // Traced for "ping-pong": 0.5 writes nothing, 1.0 writes true, the turn at 0.6 writes false,
    // 0.4 on the way back writes nothing, and the turn at 0.3 writes true. For "loop", 0.0 writes
    // false and so does 0.05 coming after 0.95, while 1.0 writes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Make("Switch");
        auto* tween = go->AddComponent<TweenBool>();
        tween->SetEnabled(false);
        tween->style = c.style;
        tween->from = false;
        tween->to = true;
        std::vector<bool> writes;
        // The recorder takes the place of a bound setter and logs calls, not the final state, so
        // writing the same value twice shows up as two entries, as "loop" expects.
        tween->setValue = [&](bool v) { writes.push_back(v); };
        for (const Step& s : c.steps) {
            if (tween->direction() !=
                (s.forward ? ui::UITweener::Direction::Forward : ui::UITweener::Direction::Reverse)) {
                // Turning round: Play samples at the tween's own factor in the new direction.
                tween->SetTweenFactor(s.factor);
                tween->Play(s.forward);
                tween->SetEnabled(false);
                // Play has already taken this step's sample. A second one at the same factor would
                // no longer test the turn alone.
                continue;
            }
            tween->Sample(s.factor, false);
        }
        EXPECT_EQ(writes, c.writes);
    }
}

TEST_F(ValueTweensTest, BoolOnActiveShowsAndHidesTheObject) {
    engine::GameObject* target = Make("Target");
    // The tween is given the transform, not the object, yet "active" acts on the GameObject that
    // owns it. Reading value() after each write shows that the getter follows the same rule as the
    // setter.
    auto* tween = Bound<TweenBool>(target->transform(), "active");
    tween->from = false;
    tween->to = true;
    tween->Sample(0.0f, false);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_FALSE(tween->value());
    tween->Sample(1.0f, false);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(tween->value());
}

TEST_F(ValueTweensTest, BindsPropertyBeforeFieldAndKeepsUnknownMembersInternal) {
    RegisterGauge();
    struct Case {
        const char* field;
        // A pointer to member lets one loop check a different field per case: "level" must land in
        // `shown`, which is where the property writes.
        float Gauge::*written; // nullptr: nothing on the target
    } cases[] = {{"level", &Gauge::shown}, {"speed", &Gauge::speed}, {"missing", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto* gauge = Make("Gauge")->AddComponent<Gauge>();
        auto* tween = Bound<TweenFloat>(gauge, c.field);
        tween->from = 0.0f;
        tween->to = 4.0f;
        // A quarter of the way from 0 to 4 gives 1.0, the value expected below whether it lands on
        // the gauge or stays in the tween.
        tween->Sample(0.25f, false);
        if (c.written != nullptr) {
            EXPECT_FLOAT_EQ(gauge->*c.written, 1.0f);
            // Changing the gauge behind the tween's back separates a live read from a remembered
            // one: a tween returning its last written value would still give 1.0.
            gauge->*c.written = 3.0f;
            EXPECT_FLOAT_EQ(tween->value(), 3.0f); // read back from the target
        } else {
            // All three floats start at 0 and the tween writes 1.0, so a stray write to any of
            // them would make the sum differ from 0.
            EXPECT_FLOAT_EQ(gauge->level + gauge->shown + gauge->speed, 0.0f);
            EXPECT_FLOAT_EQ(tween->value(), 1.0f);
        }
    }
    // A member of another value type is not a match.
    auto* gauge = Make("Gauge")->AddComponent<Gauge>();
    // "level" exists but holds a float, so for an int tween the name finds nothing and the setter
    // stays empty.
    auto* wrongType = Bound<TweenInt>(gauge, "level");
    EXPECT_FALSE(wrongType->setValue);
    auto* rightType = Bound<TweenInt>(gauge, "count");
    rightType->to = 3;
    // 3 * 0.99 is 2.97, which rounding would turn into 3. `from` is left at its default, and the
    // result relies on that being 0.
    rightType->Sample(0.99f, false);
    EXPECT_EQ(gauge->count, 2); // truncated, not rounded
}

TEST_F(ValueTweensTest, InterfaceKindsAreFoundByNameAndBindThroughTheirBase) {
    RegisterInterfaceKinds();
    engine::GameObject* go = Make("Window");
    // Adding by name returns a general component, so the cast proves that the name leads to the
    // right class.
    EXPECT_NE(dynamic_cast<UIAnimationGroup*>(engine::ComponentRegistry::Add(*go, "UIAnimationGroup")), nullptr);
    std::vector<engine::Component*> found;
    // The group sits on the object the search starts from, so finding one shows that the search
    // covers the starting object as well as its children.
    EXPECT_TRUE(engine::ComponentRegistry::FindInChildren(*go, "UIAnimationGroup", true, found));
    EXPECT_EQ(found.size(), 1u);
    // A sprite is a widget: "alpha" is the widget's property.
    auto* sprite = Make("Icon")->AddComponent<ui::UISprite>();
    auto* tween = Bound<TweenFloat>(sprite, "alpha");
    tween->from = 1.0f;
    tween->to = 0.0f;
    // Going from 1 to 0, a factor of 0.75 leaves 1 - 0.75 = 0.25. The name is looked up on a
    // sprite, so it has to be found through the widget base.
    tween->Sample(0.75f, false);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.25f);
    auto* depth = Bound<TweenInt>(sprite, "depth");
    depth->to = 10;
    depth->Sample(0.5f, false);
    EXPECT_EQ(sprite->depth, 5);
}

TEST_F(ValueTweensTest, FloatExtrapolatesAndIntClamps) {
    engine::GameObject* go = Make("Values");
    auto* f = go->AddComponent<TweenFloat>();
    auto* i = go->AddComponent<TweenInt>();
    f->SetEnabled(false);
    i->SetEnabled(false);
    f->from = 1.0f;
    f->to = 3.0f;
    i->from = 0;
    i->to = 3;
    // The float runs from 1 to 3, so 0.99 gives 1 + 2 * 0.99 = 2.98. The int runs from 0 to 3, and
    // its 2.97 and 1.5 are cut to 2 and 1; it reaches 3 at factor 1.
    struct Case {
        float factor;
        float f;
        int i;
    } cases[] = {{0.99f, 2.98f, 2}, {0.5f, 2.0f, 1}, {1.0f, 3.0f, 3}};
    for (const Case& c : cases) {
        // Clears the float left by the previous case, so a Sample that wrote nothing would be
        // noticed.
        f->SetValue(0.0f);
        // The tweener clamps its own sampling; the lerp itself does not.
        static_cast<ui::UITweener*>(f)->Sample(c.factor, false);
        i->Sample(c.factor, false);
        EXPECT_NEAR(f->value(), c.f, 1e-5f);
        EXPECT_EQ(i->value(), c.i);
    }
}

TEST_F(ValueTweensTest, BeginWithoutDurationEndsAtOnce) {
    engine::GameObject* go = Make("Begin");
    // With a zero duration there is no run to wait for: the end value is in place when Begin
    // returns, and the tween is already disabled.
    auto* tween = TweenFloat::Begin(go, 0.0f, 5.0f);
    ASSERT_NE(tween, nullptr);
    EXPECT_FLOAT_EQ(tween->value(), 5.0f);
    EXPECT_FALSE(tween->enabled());
    // With a duration: from the current value, running.
    auto* again = TweenFloat::Begin(go, 1.0f, 9.0f);
    // Begin reuses the tween already on the object instead of adding a second one, which would
    // compete for the same value.
    EXPECT_EQ(again, tween);
    EXPECT_FLOAT_EQ(again->from, 5.0f);
    EXPECT_TRUE(again->enabled());
    // Five frames of 0.1 s are half of the 1 s run, so the value is 5 + (9 - 5) * 0.5 = 7. The
    // tolerance covers the rounding of the summed frame times.
    Frames(5, 0.1f);
    EXPECT_NEAR(again->value(), 7.0f, 1e-4f);
    // Six more frames bring the total to 1.1 s, past the end, so the value must stop exactly on 9
    // and the tween must disable itself.
    Frames(6, 0.1f);
    EXPECT_FLOAT_EQ(again->value(), 9.0f);
    EXPECT_FALSE(again->enabled());
}

TEST_F(ValueTweensTest, EnableWritesFromForwardsAndToBackwards) {
    engine::GameObject* go = Make("Enable");
    auto* tween = go->AddComponent<TweenEnable>();
    EXPECT_FLOAT_EQ(tween->duration, 0.0f);
    tween->from = true;
    tween->to = false;
    std::vector<bool> writes;
    tween->setValue = [&](bool v) { writes.push_back(v); };
    // The delay is set before the tween is reset and played. The first frame falls inside it; the
    // next two carry the tween past it.
    tween->delay = 0.15f;
    tween->ResetToBeginning();
    tween->PlayForward();
    Frames(1);
    EXPECT_TRUE(writes.empty()); // the delay first
    Frames(2);
    EXPECT_EQ(writes, std::vector<bool>{true});
    // With no duration the tween ends on its first write, so exactly one entry is expected
    // although more than one frame ran.
    EXPECT_FALSE(tween->enabled());
    writes.clear();
    tween->delay = 0.0f;
    // Without a delay one frame is enough. Played backwards, the switch writes `to`, here false;
    // the list was cleared, so this write is checked alone.
    tween->PlayReverse();
    Frames(1);
    EXPECT_EQ(writes, std::vector<bool>{false});
}

TEST_F(ValueTweensTest, UpdateEventFollowsEveryUpdate) {
    engine::GameObject* go = Make("Events");
    auto* tween = go->AddComponent<TweenFloat>();
    tween->SetEnabled(false);
    std::vector<std::pair<float, bool>> seen;
    // The handler is kept in a variable because the same delegate must be passed to the removal
    // for it to be matched.
    const events::Delegate<float, bool> handler = [&](float f, bool done) { seen.emplace_back(f, done); };
    tween->AddOnUpdateEvent(handler);
    tween->Sample(0.5f, false);
    tween->Sample(1.0f, true);
    tween->RemoveOnUpdateEvent(handler);
    // This sample comes after the removal, so a third entry in `seen` would mean that the handler
    // is still attached.
    tween->Sample(0.2f, false);
    EXPECT_EQ(seen, (std::vector<std::pair<float, bool>>{{0.5f, false}, {1.0f, true}}));
}

TEST_F(ValueTweensTest, AnimationTweenScrubsItsClip) {
    engine::GameObject* go = Make("Clip");
    auto* anim = go->AddComponent<engine::Animation>();
    anim->AddClip("Fire", 2.0f);
    anim->AddClip("Idle", 4.0f);
    // Starting disabled shows that a sample switches the animation on by itself.
    anim->SetEnabled(false);
    auto* tween = go->AddComponent<TweenAnimation>();
    tween->SetEnabled(false);
    tween->Sample(0.5f, false); // no component bound: nothing
    EXPECT_FALSE(anim->isPlaying());
    tween->anim = anim;
    tween->clipName = "Fire";
    // A factor is a share of the named clip's length: 0.25 of 2 s puts "Fire" at 0.5 s. "Idle" has
    // another length and must stay at 0.
    tween->Sample(0.25f, false);
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->GetState("Fire")->time, 0.5f);
    EXPECT_FLOAT_EQ(anim->GetState("Idle")->time, 0.0f);
    tween->Sample(0.75f, true); // finished: stops
    EXPECT_FALSE(anim->isPlaying());
    // A count of one shows that neither the unbound sample nor the one at 0.25 stopped the
    // animation.
    EXPECT_EQ(anim->stopCount(), 1);
}

TEST_F(ValueTweensTest, AnimatorTweenPlaysTargetThenDefault) {
    engine::GameObject* go = Make("Animator");
    auto* animator = go->AddComponent<engine::Animator>();
    auto* tween = go->AddComponent<TweenAnimator>();
    tween->SetEnabled(false);
    tween->anim = animator;
    // The state the animator is in decides what is played: any other state leads to "target",
    // "target" still under way is left alone, and "target" at a normalized time of 1 leads to
    // "default".
    struct Case {
        const char* current;
        float normalizedTime;
        const char* played; // "" when nothing is played
    } cases[] = {{"idle", 0.3f, "target"}, {"target", 0.5f, ""}, {"target", 1.0f, "default"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        animator->SetCurrentState(
            0, {.normalizedTime = c.normalizedTime, .shortNameHash = engine::Animator::StringToHash(c.current)}, {});
        // The cases share one animator, so its play count keeps growing and each case compares
        // against the count just before its own sample.
        const int before = animator->playCount();
        tween->Sample(0.5f, false);
        if (*c.played == '\0') {
            EXPECT_EQ(animator->playCount(), before);
        } else {
            EXPECT_EQ(animator->playCount(), before + 1);
            EXPECT_EQ(animator->playedState(), c.played);
        }
    }
    // Factor 0 stops the playback. The total of one also shows that the three samples at 0.5 did
    // not stop it.
    tween->Sample(0.0f, false);
    EXPECT_EQ(animator->stopPlaybackCount(), 1);
}

TEST_F(ValueTweensTest, EventDestroysItsObjectFromAFinishList) {
    engine::GameObject* go = Make("Flash");
    auto* destroyer = go->AddComponent<TweenEvent>();
    auto* tween = go->AddComponent<TweenFloat>();
    tween->duration = 0.1f;
    // The finish callback destroys the object that owns both the finishing tween and the
    // callback's target, so the list of callbacks must survive losing its owner.
    tween->AddOnFinished(ui::EventDelegate(destroyer, "TweenDestroy"));
    // The reference turns false once the object is destroyed; the raw pointer `go` could not be
    // tested after that.
    const engine::Ref<engine::GameObject> ref(go);
    Frames(3);
    EXPECT_FALSE(ref);
}

TEST_F(ValueTweensTest, StartAndEndTakeTheCurrentValue) {
    auto* f = Make("Values")->AddComponent<TweenFloat>();
    f->SetEnabled(false);
    f->from = 0.0f;
    f->to = 10.0f;
    static_cast<ui::UITweener*>(f)->Sample(0.5f, false);
    // Halfway from 0 to 10 the value is 5, and that becomes the new start. Later the value is set
    // to 7 by hand, and that becomes the new end.
    f->SetStartToCurrentValue();
    EXPECT_FLOAT_EQ(f->from, 5.0f);
    f->SetValue(7.0f);
    f->SetEndToCurrentValue();
    EXPECT_FLOAT_EQ(f->to, 7.0f);
}

TEST_F(ValueTweensTest, AnimationTweenStopsAtFactorZero) {
    engine::GameObject* go = Make("Clip");
    auto* anim = go->AddComponent<engine::Animation>();
    anim->AddClip("Fire", 2.0f);
    auto* tween = go->AddComponent<TweenAnimation>();
    tween->SetEnabled(false);
    tween->anim = anim;
    tween->clipName = "Fire";
    tween->Sample(0.5f, false);
    // The clip must be playing first, or the last check would pass without anything having been
    // stopped.
    ASSERT_TRUE(anim->isPlaying());
    // Factor 0 stops the clip even though the finished flag is false.
    tween->Sample(0.0f, false);
    EXPECT_FALSE(anim->isPlaying());
}

} // namespace
} // namespace vor::test
