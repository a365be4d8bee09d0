// The touch hint's fades on the tweening clock: taps, presses and resets as timelines of
// alpha and label samples.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/widgets/HintPlane.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIWidget.h"

namespace vor::test {
namespace {

// One step of both clocks, in seconds. The call and sample times in the cases are multiples of it,
// so each falls on a frame boundary.
constexpr float kFrame = 0.05f;

class HintPlaneTest : public ::testing::Test {
protected:
    // Runs once from gtest and again for each case of the table, so it has to rebuild everything
    // from nothing: the engine is reset and the clock put back to 0 before the plane is built. The
    // sprite and its child label exist before HintPlane is added to the object.
    void SetUp() override {
        engine::Engine::Reset();
        m_now = 0.0;
        engine::Time::SetRealClock([this] { return m_now; });
        engine::GameObject* go = engine::GameObject::Create("UI_Tooltip");
        go->AddComponent<ui::UISprite>();
        engine::GameObject::Create("Label", go->transform())->AddComponent<ui::UILabel>();
        hint = go->AddComponent<HintPlane>();
    }
    void TearDown() override {
        // The clock lambda captures this fixture, so it is taken out before the fixture goes away.
        engine::Time::SetRealClock(nullptr);
        engine::Engine::Reset();
    }
    // Frames until `t` seconds since the start.
    void RunTo(float t) {
        // The half-frame margin absorbs the rounding of summed 0.05 steps: for t = 0.3 the sixth
        // frame runs because 0.25 + 0.025 < 0.3, and a seventh does not. A time already reached
        // runs no frame.
        while (m_now + kFrame / 2 < t) {
            m_now += kFrame;
            engine::Engine::Step(kFrame);
        }
    }
    float Alpha() const { return hint->widget()->alpha(); }
    bool LabelShown() const { return hint->label()->gameObject()->activeSelf(); }
    HintPlane* hint = nullptr;
    double m_now = 0.0;
};

// An input to the plane at `t` seconds since the start. A case lists its calls in ascending time,
// because the loop below takes them in order.
struct Call {
    float t;
    enum { Click, Press, Release, Reset, FadeOut } op;
    std::string text;
};
struct Sample {
    float t;
    float alpha; // within 0.02
    std::string text;
    bool labelShown;
};

TEST_F(HintPlaneTest, FadesFollowTheirTimelines) {
    struct Case {
        const char* name;
        std::vector<Call> calls;
        std::vector<Sample> samples;
        int lines; // "HintPlane: ..." lines written
    };
    // The alphas between 0 and 1 lie on a quadratic ease-out, 0.2 s in and 1 s out. A quarter into
    // the fade-in gives 1 - 0.75 * 0.75 = 0.4375, half of the fade-out leaves 0.5 * 0.5 = 0.25,
    // and 0.35 s of it leaves 0.65 * 0.65 = 0.4225.
    const std::vector<Case> cases = {
        // The second tap restarts from 0; fade-out from 1 + 3.2 to 1 + 4.2, then hidden.
        {"two taps 1 s apart",
         {{0.0f, Call::Click, "Boost"}, {1.0f, Call::Click, "Shield"}},
         {{0.5f, 1.0f, "Boost", true},
          {1.05f, 0.4375f, "Shield", true}, // a quarter into the fade-in, from 0
          {4.2f, 1.0f, "Shield", true},
          {4.7f, 0.25f, "Shield", true},
          {5.3f, 0.0f, "", false}},
         2},
        {"a press released at 0.3 s shows nothing",
         {{0.0f, Call::Press, "Drone"}, {0.3f, Call::Release, ""}},
         {{0.35f, 0.0f, "", false}, {1.5f, 0.0f, "", false}},
         0},
        {"the quick release counts from the press, not from the start",
         {{1.0f, Call::Press, "Drone"}, {1.3f, Call::Release, ""}},
         {{1.35f, 0.0f, "", false}, {2.5f, 0.0f, "", false}},
         0},
        // Shown from 0.7 s, stays past the release, fades out 3.9 .. 4.9 s.
        {"a press released at 2 s runs the sequence",
         {{0.0f, Call::Press, "Drone"}, {2.0f, Call::Release, ""}},
         {{0.65f, 0.0f, "Drone", true},
          {1.0f, 1.0f, "Drone", true},
          {2.5f, 1.0f, "Drone", true},
          {4.4f, 0.25f, "Drone", true},
          {5.0f, 0.0f, "", false}},
         1},
        {"a reset mid-fade leaves an empty fading text",
         {{0.0f, Call::Click, "Boost"}, {3.5f, Call::Reset, ""}},
         {{3.55f, 0.4225f, "", true}, {4.3f, 0.0f, "", false}},
         1},
        {"an empty text still fades, the label left as it was",
         {{0.0f, Call::Click, ""}},
         {{0.5f, 1.0f, "", false}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ui::ScreenLog::Capture lines;
        // Each case starts faded out. The empty-text case depends on it, since it expects to find
        // the label still hidden.
        hint->SetFadeOut();
        std::size_t next = 0;
        for (const Sample& s : c.samples) {
            // Calls due by the sample's time go first, each at its own moment. With taps at 0 and
            // 1 s, the 0.5 s sample runs only the first, and the one at 1.05 s runs the second one
            // frame before it is read.
            while (next < c.calls.size() && c.calls[next].t <= s.t) {
                const Call& call = c.calls[next++];
                RunTo(call.t);
                switch (call.op) {
                case Call::Click:
                    hint->SetClickFadeIn(true, call.text);
                    break;
                case Call::Press:
                    hint->SetPressFadeIn(true, call.text);
                    break;
                case Call::Release:
                    hint->SetPressFadeIn(false, call.text);
                    break;
                case Call::Reset:
                    hint->Reset();
                    break;
                case Call::FadeOut:
                    hint->SetFadeOut();
                    break;
                }
            }
            RunTo(s.t);
            EXPECT_NEAR(Alpha(), s.alpha, 0.02f) << "at " << s.t;
            EXPECT_EQ(hint->label()->text(), s.text) << "at " << s.t;
            EXPECT_EQ(LabelShown(), s.labelShown) << "at " << s.t;
        }
        EXPECT_EQ(lines.Lines().size(), static_cast<std::size_t>(c.lines));
        TearDown();
    }
}

} // namespace
} // namespace vor::test
