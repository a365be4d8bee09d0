// The prize wheel: where the deceleration begins for a destination, spinning on without one,
// which names are called, the start at full speed, the default curve ending, and the checked
// Lua arguments.

#include <cmath>
#include <string>
#include <vector>

#include "net/NetworkHost.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/wheel/DrawRotation.h"

namespace vor::test {
namespace {

// Records a call by name as "module.function" and keeps its first argument as a number. A call
// without arguments adds no value, so values grows with the playing calls, which pass the angle,
// and not with the finishing call.
struct RecordingCaller : Network::ILuaCaller {
    std::vector<std::string> calls;
    std::vector<double> values;
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        calls.push_back(std::string(module) + "." + std::string(function));
        if (!args.empty()) {
            values.push_back(args[0].AsNumber());
        }
    }
};

// With ignoreTimeScale off, the wheel is driven by the time given to Engine::Step, and it reports
// through the recording caller. A full spin is Play, then SetDestination, then steps until started
// turns false. The loops have a step limit, so a wheel that does not end fails a check instead of
// hanging the test.
class DrawRotationTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        Network::NetworkHost::SetLuaCaller(&caller);
        wheel = Make("Wheel")->AddComponent<DrawRotation>();
        wheel->ignoreTimeScale = false;
        wheel->luaCallWhenPlaying = "wheel.onTurn";
        wheel->luaCallWhenFinished = "wheel.onEnd";
    }
    // The caller is a member of the fixture, so the static pointer to it has to be dropped before
    // the fixture goes.
    void TearDown() override {
        Network::NetworkHost::SetLuaCaller(nullptr);
        TweenFixture::TearDown();
    }
    static constexpr float kDt = 1.0f / 60.0f;
    int Finishes() const {
        return static_cast<int>(std::count(caller.calls.begin(), caller.calls.end(), "wheel.onEnd"));
    }

    RecordingCaller caller;
    DrawRotation* wheel = nullptr;
};

TEST_F(DrawRotationTest, DestinationThreeOfFourteenDeceleratesInsideItsPart) {
    wheel->decelerationCurve.keys = {{0.0f, 1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, -1.0f, 0.0f}}; // a falling curve
    wheel->Play();
    wheel->SetDestination(3);
    // Keeps the angle from ahead of the latest step, while frame counts the steps taken, so the
    // moment when slowing began can be checked from both sides.
    float before = 0.0f;
    int frame = 0;
    for (; frame < 2000 && !wheel->startDeceleration; ++frame) {
        before = wheel->Value();
        engine::Engine::Step(kDt);
    }
    ASSERT_TRUE(wheel->startDeceleration);
    // Whole degrees are compared. One part is 360 / 14 = 25.71 degrees, so part 3 runs from 51.43
    // to 77.14. An angle of 411.8 becomes (360 + 411) % 360 = 51, just outside, while 412 gives 52
    // and passes.
    const int e = (360 + static_cast<int>(wheel->Value())) % 360;
    EXPECT_GT(e, 51.43f);
    EXPECT_LT(e, 77.14f);
    EXPECT_GT(frame * kDt, 1.0f); // not before the full-speed time
    // The frame before did not pass the test (or came too early).
    const int eBefore = (360 + static_cast<int>(before)) % 360;
    EXPECT_TRUE(!(eBefore > 51.43f && eBefore < 77.14f) || (frame - 1) * kDt <= 1.0f);
    for (int i = 0; i < 2000 && wheel->started; ++i) {
        engine::Engine::Step(kDt);
    }
    EXPECT_FALSE(wheel->started);
    EXPECT_EQ(Finishes(), 1);
    const float rest = std::fmod(wheel->Value(), 360.0f);
    EXPECT_GT(rest, 2.0f * 360.0f / 14.0f - 2.0f); // within a step of the winning part
    EXPECT_LT(rest, 3.0f * 360.0f / 14.0f + 2.0f);
    const std::size_t turns = caller.values.size();
    engine::Engine::Step(kDt); // nothing after the end
    EXPECT_EQ(caller.values.size(), turns);
}

TEST_F(DrawRotationTest, WithoutDestinationItSpinsOnUntilStopped) {
    wheel->Play();
    // 600 steps of 1/60 s make 10 s, and 10 * 360 = 3600 degrees. The first step alone gives 6.
    for (int i = 0; i < 600; ++i) {
        engine::Engine::Step(kDt);
    }
    EXPECT_TRUE(wheel->started);
    EXPECT_NEAR(wheel->Value(), 3600.0f, 1.0f); // full speed from the first frame
    ASSERT_FALSE(caller.values.empty());
    EXPECT_NEAR(caller.values.front(), 6.0, 1e-4);
    // Stopping by hand is not a finish, so the finishing call is not made.
    wheel->Stop();
    engine::Engine::Step(kDt);
    EXPECT_EQ(Finishes(), 0);
}

TEST_F(DrawRotationTest, AccelerationFollowsItsCurve) {
    wheel->accelerationTime = 1.0f;
    wheel->Play();
    // The speed reached at the end of a step is applied to the whole step: 0.5 * 360 for 0.5 s
    // gives 90. The next step ends at 1.1 s, past the acceleration time, so all of its 0.6 s run
    // at full speed and add 216.
    engine::Engine::Step(0.5f);
    // The default curve is the straight line from 0 to 1: half speed at half time.
    EXPECT_NEAR(wheel->Value(), 0.5f * 0.5f * 360.0f, 0.5f);
    engine::Engine::Step(0.6f);
    EXPECT_NEAR(wheel->Value(), 90.0f + 0.6f * 360.0f, 0.5f);
}

TEST_F(DrawRotationTest, OnlyModuleDotFunctionNamesAreCalledButReferencesAlways) {
    lua::State lua;
    lua.DoString("turns, ends = 0, 0");
    const lua::Function onTurn = lua.DoString("return function(v) turns = turns + 1 end")[0].AsFunction();
    const lua::Function onEnd = lua.DoString("return function() ends = ends + 1 end")[0].AsFunction();
    // None of these names has the module.function form, so the recorder stays empty. The function
    // references still run in each of the three rounds, which is why ends reaches 3.
    for (const char* name : {"nodot", "a.b.c", ""}) {
        SCOPED_TRACE(name);
        caller.calls.clear();
        wheel->luaCallWhenPlaying = name;
        wheel->luaCallWhenFinished = name;
        wheel->SetCallBackFunc(onTurn, onEnd);
        wheel->Play();
        wheel->SetDestination(1);
        for (int i = 0; i < 2000 && wheel->started; ++i) {
            engine::Engine::Step(kDt);
        }
        EXPECT_FALSE(wheel->started);
        EXPECT_TRUE(caller.calls.empty());
    }
    EXPECT_GT(lua.DoString("return turns")[0].AsNumber(), 0.0);
    EXPECT_EQ(lua.DoString("return ends")[0].AsNumber(), 3.0);
}

TEST_F(DrawRotationTest, DefaultCurveStillEnds) {
    wheel->Play();
    wheel->SetDestination(5);
    // The deceleration curve is left at its default here, unlike the falling curve of other tests.
    // 3600 steps give the wheel a minute to come to rest.
    for (int i = 0; i < 60 * 60 && wheel->started; ++i) {
        engine::Engine::Step(kDt);
    }
    EXPECT_FALSE(wheel->started);
    EXPECT_EQ(Finishes(), 1);
}

// Play refuses a wheel without parts or with an infinite speed, and SetDestination refuses one
// without parts or a destination outside 1 to partNum. Each refusal logs one error, so no parts
// gives 2. With an infinite speed only Play refuses, and the destination is accepted on a wheel
// that is not turning.
TEST_F(DrawRotationTest, BadArgumentsAreRefusedWithOneLine) {
    struct Case {
        const char* name;
        int parts;
        int destination;
        float speed;
        std::size_t errors;
        bool plays;
        bool permitted;
    } cases[] = {
        {"no parts: neither call is taken", 0, 1, 360.0f, 2, false, false},
        {"destination past the last part", 14, 15, 360.0f, 1, true, false},
        {"destination 0", 14, 0, 360.0f, 1, true, false},
        {"speed not finite", 14, 1, INFINITY, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one wheel, so the state left by the previous case is cleared before the
        // calls under test.
        wheel->Stop();
        wheel->decelerationPermited = false;
        wheel->partNum = c.parts;
        wheel->maxVelocity = c.speed;
        log::Capture capture;
        wheel->Play();
        wheel->SetDestination(c.destination);
        EXPECT_EQ(capture.Count(log::Level::Error), c.errors);
        EXPECT_EQ(wheel->started, c.plays);
        EXPECT_EQ(wheel->decelerationPermited, c.permitted);
    }
}

TEST_F(DrawRotationTest, CurveEvaluatesBetweenItsKeys) {
    engine::AnimationCurve curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.0f);
    curve.keys = {{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 0.0f, 0.0f}};
    struct Case {
        float t;
        float v;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 2.0f}, {0.5f, 0.625f}, {2.0f, 4.0f}, {3.0f, 4.0f}};
    // Times outside the keys take the nearest key's value. Inside, t = 0.5 is a quarter of the way
    // from 0 to 2: 3 * 0.0625 - 2 * 0.015625 = 0.15625, and times 4 that gives 0.625.
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.t), c.v, 1e-5f) << c.t; // flat tangents: smooth step
    }
    EXPECT_NEAR(DrawRotation::DefaultCurve().Evaluate(0.3f), 0.3f, 1e-5f);
}

// Quarter turns a step on a wheel of four: the rest angle (deceleration distance added) must
// lie strictly inside the winning part, and only a destination given through SetDestination
// lets the wheel slow down.
TEST_F(DrawRotationTest, TheSlowDownBeginsOnlyStrictlyInsideTheWinningPart) {
    struct Case {
        const char* name;
        int distance;
        bool setDestination;
        bool slows;
    } cases[] = {
        {"rest angles on the part's edges only", 0, true, false},
        {"the distance moves the rest angle inside", 45, true, true},
        {"a destination not set through SetDestination", 45, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wheel->accelerationTime = 0.0f;
        wheel->constantVelocityTime = 0.0f;
        // The wheel then stops only at multiples of 90 between steps. With distance 0 the rest
        // angle meets 90 and 180 but nothing between them; with 45, 90 + 45 = 135 lies inside part
        // 2.
        wheel->maxVelocity = 360.0f; // 90 degrees a 0.25 s step
        wheel->partNum = 4;
        wheel->decelerationDistance = c.distance;
        wheel->Play();
        if (c.setDestination) {
            wheel->SetDestination(2); // 90 to 180 degrees
        } else {
            // Writing the field directly leaves out the permission that SetDestination gives, so
            // the wheel keeps its full speed.
            wheel->destination = 2;
        }
        for (int i = 0; i < 12 && !wheel->startDeceleration; ++i) {
            engine::Engine::Step(0.25f);
        }
        EXPECT_EQ(wheel->startDeceleration, c.slows);
        wheel->Stop();
        wheel->startDeceleration = false;
    }
}

TEST_F(DrawRotationTest, StopOrDisablingFreezesTheAngle) {
    for (const bool byDisable : {false, true}) {
        wheel->Play();
        for (int i = 0; i < 10; ++i) {
            engine::Engine::Step(kDt);
        }
        // Ten more steps run after this reading, and the exact comparison allows no movement at
        // all.
        const float v = wheel->Value();
        if (byDisable) {
            wheel->SetEnabled(false);
            wheel->SetEnabled(true); // enabled again, it stays stopped
        } else {
            wheel->Stop();
        }
        for (int i = 0; i < 10; ++i) {
            engine::Engine::Step(kDt);
        }
        EXPECT_EQ(wheel->Value(), v) << (byDisable ? "disabled" : "stopped");
    }
}

TEST_F(DrawRotationTest, IgnoringTheTimeScaleSpinsOnRealTime) {
    double realNow = 5.0;
    engine::Time::SetRealClock([&] { return realNow; });
    // Scaled time would cover half a second and 180 degrees, so reaching 360 shows that the real
    // clock was used.
    engine::Time::SetTimeScale(0.5f);
    wheel->ignoreTimeScale = true;
    wheel->Play();
    for (int i = 0; i < 60; ++i) {
        // The clock moves ahead of the step, so the step sees the new time.
        realNow += kDt;
        engine::Engine::Step(kDt);
    }
    EXPECT_NEAR(wheel->Value(), 360.0f, 1.0f) << "a real second at full speed";
    // Scale and clock are global, and the clock's lambda refers to the local realNow, so both are
    // put back before the test returns.
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetRealClock(nullptr);
}

TEST_F(DrawRotationTest, EachPlayStartsAfreshAndTheSlowDownFollowsItsCurve) {
    lua::State lua;
    lua.DoString("last = -1");
    wheel->SetCallBackFunc(lua.DoString("return function(v) last = v end")[0].AsFunction(), std::nullopt);
    wheel->decelerationCurve.keys = {{0.0f, 1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, -1.0f, 0.0f}}; // a falling curve
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        wheel->Play();
        // Given after Play on each round, because a new Play does not keep the destination of the
        // one before.
        wheel->SetDestination(3);
        int slowing = 0;
        for (int i = 0; i < 4000 && wheel->started; ++i) {
            const std::size_t calls = caller.values.size();
            engine::Engine::Step(kDt);
            slowing += wheel->startDeceleration ? 1 : 0;
            if (!wheel->started) {
                EXPECT_EQ(caller.values.size(), calls) << "no playing call in the finishing frame";
            }
        }
        EXPECT_FALSE(wheel->started);
        EXPECT_GT(slowing * kDt, 1.5f) << "slower than full speed over the distance";
    }
    wheel->Play(); // no destination this time
    // 120 steps are 2 s, which makes 720 degrees only when the angle starts again from 0.
    for (int i = 0; i < 120; ++i) {
        engine::Engine::Step(kDt);
    }
    EXPECT_TRUE(wheel->started) << "the last play's destination does not carry over";
    EXPECT_NEAR(wheel->Value(), 720.0f, 1.0f) << "counted from 0";
    EXPECT_NEAR(lua.DoString("return last")[0].AsNumber(), wheel->Value(), 1e-3) << "the callback gets the angle";
}

} // namespace
} // namespace vor::test
