/*
 * Exercises two groups of static helpers against engine objects: setting a renderer's colour and
 * reading game time, then adding and removing clip events and asking an animator for frames and
 * times. Each test builds its own objects, calls a helper and reads the result back from the
 * object or the output argument. Failures are checked as well: null or destroyed arguments,
 * unsupported types and indices out of range must give a defined result, in some cases with a
 * logged error.
 */
#include "core/util/AnimationTimeLineHelper.h"
#include "core/util/GUtility.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vor::engine;
using vor::GUtility;
using vor::Utils::AnimationTimeLineHelper;

// The engine state is shared by the process, so it is reset on both sides of each test; objects
// and a changed time scale do not reach the next one.
class RenderAndAnimation : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

// The kind of renderer decides where the colour goes: a trail gets it in its own colour fields and
// gradient, a particle renderer in the particle system beside it, and a plain renderer in its
// property block under the given id.
TEST_F(RenderAndAnimation, SetRenderColorByKindOfRenderer) {
    const int tint = Shader::PropertyToID("_TintColor");
    const int other = Shader::PropertyToID("_Glow");
    const Color red = Color::red();

    auto* trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
    Gradient g;
    g.SetKeys({{Color::blue(), 0.0f}, {Color::green(), 0.4f}, {Color::white(), 1.0f}}, {{0.5f, 0.0f}, {1.0f, 1.0f}});
    trail->SetColorGradient(g);
    // Two points are added so that the count of 0 checked below shows that setting the colour also
    // clears the trail.
    trail->AddPosition({0, 0, 0});
    trail->AddPosition({1, 0, 0});
    GUtility::SetRenderColor(trail, tint, red);
    EXPECT_EQ(trail->startColor, red);
    EXPECT_EQ(trail->endColor, red);
    const Gradient written = trail->colorGradient();
    ASSERT_EQ(written.colorKeys.size(), 3u);
    for (const auto& key : written.colorKeys) {
        EXPECT_EQ(key.color, red);
    }
    EXPECT_FLOAT_EQ(written.colorKeys[1].time, 0.4f); // key times stay
    // The colour keys are replaced but the alpha keys are kept, so the fade along the trail
    // survives.
    EXPECT_FLOAT_EQ(written.alphaKeys[0].alpha, 0.5f);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(trail->HasPropertyBlock());

    GameObject* fx = GameObject::Create("fx");
    auto* particles = fx->AddComponent<ParticleSystem>();
    // It sits on the same object as the particle system, which is where the colour is expected to
    // arrive.
    auto* particleRenderer = fx->AddComponent<ParticleSystemRenderer>();
    GUtility::SetRenderColor(particleRenderer, tint, red);
    EXPECT_EQ(particles->main().startColor, red);
    EXPECT_FALSE(particleRenderer->HasPropertyBlock());

    auto* mesh = GameObject::Create("mesh")->AddComponent<Renderer>();
    MaterialPropertyBlock own;
    // A value set beforehand shows that the helper adds to the existing block and does not replace
    // it.
    own.SetFloat(other, 2.0f);
    mesh->SetPropertyBlock(own);
    GUtility::SetRenderColor(mesh, tint, red);
    MaterialPropertyBlock read;
    mesh->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor(tint), red);
    EXPECT_FLOAT_EQ(read.GetFloat(other), 2.0f); // the renderer's other values are kept
    // The shared block is emptied after each use: nothing leaks into the next renderer.
    auto* second = GameObject::Create("second")->AddComponent<Renderer>();
    // Uses the other id as a colour this time, so a leftover tint or float from the first renderer
    // would show up in the reads below.
    GUtility::SetRenderColor(second, other, Color::blue());
    second->GetPropertyBlock(read);
    EXPECT_FALSE(read.HasColor(tint));
    EXPECT_FALSE(read.HasFloat(other));
    EXPECT_EQ(read.GetColor(other), Color::blue());

    // A null renderer is accepted and ignored; the check is that the call returns.
    GUtility::SetRenderColor(nullptr, tint, red);
}

// One second at scale 1 plus one second at scale 0.5 makes 1.5 s, reported as 1500 ms.
TEST_F(RenderAndAnimation, CurrentTimeMillisFollowsScaledGameTime) {
    Engine::Step(1.0f);
    Time::SetTimeScale(0.5f);
    Engine::Step(1.0f);
    EXPECT_EQ(GUtility::CurrentTimeMillis(), 1500);
}

// The type of the last argument selects the event field: integers and booleans go to intParameter,
// with true as 1 and false as 0, and floats, strings and objects to their own fields. 65535 checks
// that a 16-bit value is widened without turning negative.
TEST_F(RenderAndAnimation, AddEventCarriesTheParameterByItsType) {
    AnimationClip clip("Fire");
    GameObject* target = GameObject::Create("target");
    AnimationTimeLineHelper::AddEvent(&clip, "OnPlain", 0.5f);
    EXPECT_TRUE(AnimationTimeLineHelper::AddEvent(&clip, "OnInt", 1.0f, 42));
    EXPECT_TRUE(AnimationTimeLineHelper::AddEvent(&clip, "OnU16", 1.0f, static_cast<uint16_t>(65535)));
    EXPECT_TRUE(AnimationTimeLineHelper::AddEvent(&clip, "OnU32", 1.0f, static_cast<uint32_t>(7)));
    EXPECT_TRUE(AnimationTimeLineHelper::AddEvent(&clip, "OnTrue", 1.0f, true));
    EXPECT_TRUE(AnimationTimeLineHelper::AddEvent(&clip, "OnFalse", 1.0f, false));
    EXPECT_TRUE(AnimationTimeLineHelper::AddEvent(&clip, "OnFloat", 1.0f, 2.5f));
    EXPECT_TRUE(AnimationTimeLineHelper::AddEvent(&clip, "OnText", 1.0f, std::string("boom")));
    EXPECT_TRUE(AnimationTimeLineHelper::AddEvent(&clip, "OnObject", 1.0f, target));
    const auto events = clip.events();
    // The indices below need all nine events, so a wrong count ends the test here.
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].functionName, "OnPlain");
    EXPECT_FLOAT_EQ(events[0].time, 0.5f);
    EXPECT_EQ(events[0].messageOptions, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(events[1].intParameter, 42);
    EXPECT_EQ(events[2].intParameter, 65535);
    EXPECT_EQ(events[3].intParameter, 7);
    EXPECT_EQ(events[4].intParameter, 1);
    EXPECT_EQ(events[5].intParameter, 0);
    EXPECT_FLOAT_EQ(events[6].floatParameter, 2.5f);
    EXPECT_EQ(events[7].stringParameter, "boom");
    EXPECT_EQ(events[8].objectReferenceParameter.get(), target);

    vor::log::Capture capture;
    // The match is by exact type: 2.5 without the suffix is a double and is refused although a
    // float is accepted, and the same goes for a 64-bit integer.
    EXPECT_FALSE(AnimationTimeLineHelper::AddEvent(&clip, "OnDouble", 1.0f, 2.5));
    EXPECT_FALSE(AnimationTimeLineHelper::AddEvent(&clip, "OnLong", 1.0f, int64_t{3}));
    EXPECT_FALSE(AnimationTimeLineHelper::AddEvent(&clip, "OnNone", 1.0f, static_cast<GameObject*>(nullptr)));
    // The reference outlives its object; a destroyed object is refused in the same way as a null
    // one.
    Ref<GameObject> gone(GameObject::Create("gone"));
    Object::DestroyImmediate(gone.get());
    EXPECT_FALSE(AnimationTimeLineHelper::AddEvent(&clip, "OnGone", 1.0f, gone));
    EXPECT_EQ(capture.Count(vor::log::Level::Error), 4u);
    EXPECT_TRUE(capture.Contains("[AnimationTimeLineHelper] AddEvent: not support!"));
    // An empty function name or a null clip counts as success but adds nothing and logs no error,
    // so the clip still has nine events at the end.
    EXPECT_TRUE(AnimationTimeLineHelper::AddEvent(&clip, "", 1.0f, 5));
    EXPECT_TRUE(AnimationTimeLineHelper::AddEvent(nullptr, "OnInt", 1.0f, 5));
    AnimationTimeLineHelper::AddEvent(nullptr, "OnPlain", 1.0f);
    EXPECT_EQ(clip.events().size(), 9u);
}

// Without isAll just the last matching event goes, so of the two Hit events the one at 0.4 is
// removed and the one at 0.1 stays. The order of the remaining events does not change.
TEST_F(RenderAndAnimation, RemoveFunctionFromTheLastEvent) {
    const struct {
        const char* name;
        bool isAll;
        std::vector<float> remainingTimes; // of the events left
        int writes;
    } cases[] = {
        {"Hit", false, {0.1f, 0.2f, 0.3f}, 1}, // only the later Hit
        {"Hit", true, {0.2f, 0.3f}, 1},
        {"Miss", true, {0.1f, 0.2f, 0.3f, 0.4f}, 0}, // nothing removed: not rewritten
        {"", true, {0.1f, 0.2f, 0.3f, 0.4f}, 0},
    };
    for (const auto& c : cases) {
        AnimationClip clip;
        AnimationTimeLineHelper::AddEvent(&clip, "Hit", 0.1f);
        AnimationTimeLineHelper::AddEvent(&clip, "Step", 0.2f);
        AnimationTimeLineHelper::AddEvent(&clip, "Step", 0.3f);
        AnimationTimeLineHelper::AddEvent(&clip, "Hit", 0.4f);
        AnimationTimeLineHelper::RemoveFunction(&clip, c.name, c.isAll);
        std::vector<float> times;
        for (const auto& e : clip.events()) {
            times.push_back(e.time);
        }
        EXPECT_EQ(times, c.remainingTimes) << c.name << " " << c.isAll;
        // The four AddEvent calls do not count as writes, as the 0 expected for Miss shows.
        // Removing two events in one call is still a single write.
        EXPECT_EQ(clip.eventWrites(), c.writes) << c.name << " " << c.isAll;
    }
    AnimationClip empty;
    AnimationTimeLineHelper::RemoveFunction(&empty, "Hit", true);
    AnimationTimeLineHelper::RemoveFunction(nullptr, "Hit", true);
    EXPECT_EQ(empty.eventWrites(), 0);
}

TEST_F(RenderAndAnimation, AnimatorTimingQueries) {
    AnimationClip clip("Run");
    clip.frameRate = 30.0f;
    auto* animator = GameObject::Create("ship")->AddComponent<Animator>();
    // 2.25 loops into a 2 s state: 0.5 s into the third loop.
    animator->SetCurrentState(0, {.normalizedTime = 2.25f, .length = 2.0f}, {{&clip, 1.0f}});

    int frame = 0;
    // The frame counts within the current loop: 30 frames per second x 2 s x 0.25 = 15. The
    // maximum below is for the whole state, 30 x 2 = 60.
    EXPECT_TRUE(AnimationTimeLineHelper::GetAnimatorCurrClipFrame(animator, frame, 0, 0));
    EXPECT_EQ(frame, 15);
    int maxFrame = 0;
    EXPECT_TRUE(AnimationTimeLineHelper::GetAnimatorCurrClipMaxFrame(animator, maxFrame, 0, 0));
    EXPECT_EQ(maxFrame, 60);
    float t = 0;
    EXPECT_TRUE(AnimationTimeLineHelper::GetAnimatorCurrNormalTime(animator, false, t, 0));
    EXPECT_FLOAT_EQ(t, 2.25f);
    // The flag drops the finished loops, which turns 2.25 into 0.25; without it the raw value
    // comes back.
    EXPECT_TRUE(AnimationTimeLineHelper::GetAnimatorCurrNormalTime(animator, true, t, 0));
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_TRUE(AnimationTimeLineHelper::GetAnimatorCurrTime(animator, t, 0));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_TRUE(AnimationTimeLineHelper::GetAnimatorCurrTimeLength(animator, t, 0));
    EXPECT_FLOAT_EQ(t, 2.0f);

    // Ties round to even: 30 x 1 x 0.25 = 7.5 -> 8, 30 x 1 x 0.75 = 22.5 -> 22.
    animator->SetCurrentState(0, {.normalizedTime = 0.25f, .length = 1.0f}, {{&clip, 1.0f}});
    AnimationTimeLineHelper::GetAnimatorCurrClipFrame(animator, frame, 0, 0);
    EXPECT_EQ(frame, 8);
    animator->SetCurrentState(0, {.normalizedTime = 0.75f, .length = 1.0f}, {{&clip, 1.0f}});
    AnimationTimeLineHelper::GetAnimatorCurrClipFrame(animator, frame, 0, 0);
    EXPECT_EQ(frame, 22);

    vor::log::Capture capture; // the animator's own error for a layer it lacks
    const struct {
        Animator* animator;
        int layer, clipIndex;
    } failing[] = {
        {animator, 0, 1}, // clip index equal to the number of current clips
        {nullptr, 0, 0},  {animator, -1, 0}, {animator, 0, -1}, {animator, 3, 0},
    };
    for (const auto& f : failing) {
        // Both outputs start at a value no failure gives, which proves that they are written even
        // then: -1 for the frame and 0 for the maximum.
        frame = 99;
        maxFrame = 99;
        EXPECT_FALSE(AnimationTimeLineHelper::GetAnimatorCurrClipFrame(f.animator, frame, f.layer, f.clipIndex));
        EXPECT_EQ(frame, -1);
        EXPECT_FALSE(AnimationTimeLineHelper::GetAnimatorCurrClipMaxFrame(f.animator, maxFrame, f.layer, f.clipIndex));
        EXPECT_EQ(maxFrame, 0);
    }
    animator->SetCurrentState(1, {.normalizedTime = 0.5f, .length = 1.0f}, {}); // a layer without clips
    EXPECT_FALSE(AnimationTimeLineHelper::GetAnimatorCurrClipFrame(animator, frame, 1, 0));
    {
        // The clip dies at the end of this block while the animator's state still names it, so the
        // query has to notice that and fail.
        AnimationClip doomed;
        animator->SetCurrentState(2, {.normalizedTime = 0.5f, .length = 1.0f}, {{&doomed, 1.0f}});
    }
    EXPECT_FALSE(AnimationTimeLineHelper::GetAnimatorCurrClipFrame(animator, frame, 2, 0)); // clip is gone
    t = 5;
    EXPECT_FALSE(AnimationTimeLineHelper::GetAnimatorCurrTime(nullptr, t, 0));
    EXPECT_EQ(t, 0.0f);
    EXPECT_FALSE(AnimationTimeLineHelper::GetAnimatorCurrTimeLength(animator, t, -1));

    vor::Utils::AniVec3Frames pos, scale;
    vor::Utils::AniQuatFrames rot;
    // A leftover key shows that the call empties its outputs even when it returns false. They come
    // back with one curve per component: three for a position, four for a rotation.
    pos.curves[0].keys.push_back({});
    EXPECT_FALSE(AnimationTimeLineHelper::GetAnimationClipCurves(&clip, pos, rot, scale, {"Bone"}));
    EXPECT_EQ(pos.curves.size(), 3u);
    EXPECT_TRUE(pos.curves[0].keys.empty());
    EXPECT_EQ(rot.curves.size(), 4u);
}

} // namespace
