#include "core/input/TouchInput.h"
#include "InputScript.h"
#include "core/input/CustomInput.h"
#include "core/input/TouchSimulator.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/rendering/GUI.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vor::testinput;
using vor::CustomInput;
using vor::engine::Vector2;
constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto S = TouchPhase::Stationary;
constexpr auto E = TouchPhase::Ended;
constexpr auto C = TouchPhase::Canceled;

// What the owner of the input sees in one frame, read in its Update after UpdateInput.
struct Seen {
    std::string flags; // P pressed, S drag started, D dragging, M drag moving, L long pressed
    Vector2 point0, delta0, point1, delta1, start;
    bool down = false, up = false;
    int count = 0;
};

class InputProbe : public vor::engine::MonoBehaviour {
public:
    std::vector<Seen> seen;

protected:
    void Awake() override { m_input = std::make_unique<CustomInput>(this); }
    void Update() override {
        m_input->UpdateInput();
        Seen s;
        if (m_input->IsPressed())
            s.flags += 'P';
        if (m_input->IsDragStarted())
            s.flags += 'S';
        if (m_input->IsDragging())
            s.flags += 'D';
        if (m_input->IsDragMoving())
            s.flags += 'M';
        if (m_input->IsLongPressed())
            s.flags += 'L';
        s.point0 = m_input->GetPoint(0);
        s.delta0 = m_input->GetPointDelta(0);
        s.point1 = m_input->GetPoint(1);
        s.delta1 = m_input->GetPointDelta(1);
        s.start = m_input->DragStartPoint();
        s.down = m_input->GetDown();
        s.up = m_input->GetUp();
        s.count = m_input->PointCount();
        seen.push_back(s);
    }

private:
    std::unique_ptr<CustomInput> m_input;
};

class TouchInputFrames : public InputScript {
protected:
    void SetUp() override {
        InputScript::SetUp();
        m_probe = vor::engine::GameObject::Create("Probe")->AddComponent<InputProbe>();
        Frame(0.1f, {}); // the probe starts
    }
    const Seen& Last() { return m_probe->seen.back(); }
    InputProbe* m_probe = nullptr;
};

struct Step {
    float dt;
    std::vector<Touch> touches;
    const char* flags;
};

struct Script {
    const char* name;
    float dpi;
    std::vector<Step> steps;
};

// dpi 100: a drag starts beyond 10 px from the press point.
TEST_F(TouchInputFrames, SingleFingerGesturesFrameByFrame) {
    const Script scripts[] = {
        {"still finger: long press strictly after 0.75 s",
         100,
         {{0.25f, {T(0, 50, 50, B)}, "P"},
          {0.25f, {T(0, 50, 50, S)}, "P"},
          {0.25f, {T(0, 50, 50, S)}, "P"},
          {0.25f, {T(0, 50, 50, S)}, "P"}, // exactly 0.75 s
          {0.25f, {T(0, 50, 50, S)}, "PL"},
          {0.25f, {T(0, 50, 50, S)}, "PL"},
          {0.25f, {T(0, 50, 50, E)}, ""},
          {0.25f, {}, ""}}},
        {"drag: started once, then dragging with moving following the phase",
         100,
         {{0.1f, {T(0, 0, 0, B)}, "P"},
          {0.1f, {T(0, 5, 0, M)}, "P"},
          {0.1f, {T(0, 10, 0, M)}, "P"}, // exactly the threshold
          {0.1f, {T(0, 10.5f, 0, M)}, "PS"},
          {0.1f, {T(0, 20, 0, M)}, "PDM"},
          {0.1f, {T(0, 20, 0, S)}, "PD"},
          {1.0f, {T(0, 20, 0, S)}, "PD"}, // a drag never turns into a long press
          {0.1f, {T(0, 25, 0, M)}, "PDM"},
          {0.1f, {T(0, 25, 0, E)}, ""}}},
        {"first update never starts a drag", 100, {{0.1f, {T(0, 300, 300, B)}, "P"}, {0.1f, {T(0, 300, 300, S)}, "P"}}},
        {"long press then movement: no drag until the finger lifts",
         100,
         {{0.5f, {T(0, 0, 0, B)}, "P"},
          {0.5f, {T(0, 0, 0, S)}, "P"},
          {0.5f, {T(0, 0, 0, S)}, "PL"},
          {0.1f, {T(0, 50, 0, M)}, "PL"},
          {0.1f, {T(0, 90, 0, M)}, "PL"},
          {0.1f, {T(0, 90, 0, C)}, ""},
          {0.1f, {}, ""},
          {0.1f, {T(1, 90, 0, B)}, "P"},
          {0.1f, {T(1, 120, 0, M)}, "PS"}}},
        {"second finger cancels single-finger gestures; the remaining one starts afresh",
         100,
         {{0.1f, {T(0, 0, 0, B)}, "P"},
          {0.1f, {T(0, 20, 0, M)}, "PS"},
          {0.1f, {T(0, 30, 0, M), T(1, 100, 0, B)}, ""},
          {0.5f, {T(0, 40, 0, M), T(1, 100, 0, S)}, ""},
          {0.1f, {T(0, 45, 0, M), T(1, 100, 0, E)}, ""},
          {0.1f, {T(0, 50, 0, M)}, "P"}, // fresh press at (50, 0)
          {0.5f, {T(0, 55, 0, M)}, "P"},
          {0.1f, {T(0, 55, 0, S)}, "P"},
          {0.2f, {T(0, 55, 0, S)}, "PL"}}}, // 0.8 s after the fresh press
        {"dpi 0 counts as 96: threshold 9.6 px",
         0,
         {{0.1f, {T(0, 0, 0, B)}, "P"}, {0.1f, {T(0, 9.5f, 0, M)}, "P"}, {0.1f, {T(0, 9.7f, 0, M)}, "PS"}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        vor::engine::Screen::SetDpi(script.dpi);
        auto* probe = vor::engine::GameObject::Create("Probe")->AddComponent<InputProbe>();
        m_now = 0.0; // whole quarters of a second stay exact
        Frame(0.25f, {});
        probe->seen.clear();
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            const Step& s = script.steps[i];
            Frame(s.dt, s.touches);
            ASSERT_EQ(probe->seen.size(), i + 1);
            EXPECT_EQ(probe->seen.back().flags, s.flags) << "frame " << i;
        }
        vor::engine::Object::Destroy(probe->gameObject());
        Frame(0.1f, {});
    }
}

TEST_F(TouchInputFrames, DownAndUpReadThisFramesTouch) {
    Frame(0.1f, {T(0, 5, 5, B)});
    EXPECT_TRUE(Last().down);
    EXPECT_FALSE(Last().up);
    EXPECT_EQ(Last().count, 1);
    Frame(0.1f, {T(0, 5, 5, S)});
    EXPECT_FALSE(Last().down);
    Frame(0.1f, {T(0, 5, 5, E)});
    EXPECT_TRUE(Last().up);
    EXPECT_EQ(Last().flags, "");
    Frame(0.1f, {T(0, 5, 5, C)});
    EXPECT_TRUE(Last().up);
    Frame(0.1f, {});
    EXPECT_FALSE(Last().up);
    EXPECT_FALSE(Last().down);
    EXPECT_EQ(Last().count, 0);
}

TEST_F(TouchInputFrames, PointsAndDeltasFollowTheFirstTwoTouches) {
    Frame(0.1f, {T(0, 10, 10, B)});
    EXPECT_EQ(Last().point0, Vector2(10, 10));
    EXPECT_EQ(Last().delta0, Vector2(0, 0));
    Frame(0.1f, {T(0, 15, 10, M)});
    EXPECT_EQ(Last().delta0, Vector2(5, 0));
    EXPECT_EQ(Last().start, Vector2(10, 10));
    Frame(0.1f, {T(0, 15, 10, S), T(1, 100, 100, B)});
    EXPECT_EQ(Last().delta0, Vector2(0, 0));
    EXPECT_EQ(Last().point1, Vector2(100, 100));
    EXPECT_EQ(Last().delta1, Vector2(0, 0));
    Frame(0.1f, {T(0, 12, 14, M), T(1, 90, 100, M)});
    EXPECT_EQ(Last().delta0, Vector2(-3, 4));
    EXPECT_EQ(Last().point1, Vector2(90, 100));
    EXPECT_EQ(Last().delta1, Vector2(-10, 0));
    EXPECT_EQ(Last().flags, "");
    // The second lifts: the press point moves to the remaining finger.
    Frame(0.1f, {T(0, 12, 14, S), T(1, 90, 100, E)});
    Frame(0.1f, {T(0, 20, 14, M)});
    EXPECT_EQ(Last().start, Vector2(20, 14));
    EXPECT_EQ(Last().flags, "P");
    // Tracked points stay when the touches are gone.
    Frame(0.1f, {});
    EXPECT_EQ(Last().point0, Vector2(20, 14));
    EXPECT_EQ(Last().point1, Vector2(90, 100));
}

TEST_F(TouchInputFrames, FingerIdChangeOnFirstTouchResetsItsDelta) {
    Frame(0.1f, {T(0, 0, 0, B)});
    Frame(0.1f, {T(0, 5, 0, M)});
    EXPECT_EQ(Last().delta0, Vector2(5, 0));
    // One finger lifted and another landed between two frames.
    Frame(0.1f, {T(7, 200, 200, M)});
    EXPECT_EQ(Last().point0, Vector2(200, 200));
    EXPECT_EQ(Last().delta0, Vector2(0, 0));
    Frame(0.1f, {T(7, 204, 200, M)});
    EXPECT_EQ(Last().delta0, Vector2(4, 0));
}

TEST_F(TouchInputFrames, HigherIndexesReadTheEngineTouchDirectly) {
    vor::TouchInput input;
    Frame(0.1f, {T(0, 1, 1, B), T(1, 2, 2, B), T(2, 30, 40, M, 3, 4)});
    input.UpdateInput();
    EXPECT_EQ(input.GetPoint(2), Vector2(30, 40));
    EXPECT_EQ(input.GetPointDelta(2), Vector2(3, 4));
    EXPECT_EQ(input.PointCount(), 3);
    EXPECT_TRUE(input.GetPress());
}

} // namespace

namespace {

using vor::TouchSimulator;
using vor::engine::Input;
using vor::engine::KeyCode;

class TouchSimulatorFrames : public InputScript {
protected:
    void SetUp() override {
        InputScript::SetUp();
        vor::engine::Resources::AddAsset(TouchSimulator::MarkerTexturePath,
                                         std::make_unique<vor::engine::Texture2D>("marker", 64, 64));
        m_sim = vor::engine::GameObject::Create("Sim")->AddComponent<TouchSimulator>();
        Frame(0.25f, {});
    }
    void TearDown() override {
        vor::engine::Resources::Reset();
        vor::engine::GUI::Clear();
        InputScript::TearDown();
    }
    // One frame with the mouse at (x, y), the left button and the modifiers as given.
    void Mouse(float dt, float x, float y, bool left, bool shift = false, bool control = false) {
        Input::SetMousePosition({x, y, 0});
        Input::SetMouseButton(0, left);
        Input::SetKey(KeyCode::LeftShift, shift);
        Input::SetKey(KeyCode::LeftControl, control);
        Frame(dt);
        m_sim->UpdateInput();
    }
    std::string Flags() {
        std::string f;
        if (m_sim->IsPressed())
            f += 'P';
        if (m_sim->IsDragStarted())
            f += 'S';
        if (m_sim->IsDragging())
            f += 'D';
        if (m_sim->IsDragMoving())
            f += 'M';
        if (m_sim->IsLongPressed())
            f += 'L';
        return f;
    }
    TouchSimulator* m_sim = nullptr;
};

TEST_F(TouchSimulatorFrames, LeftButtonIsOneFinger) {
    ASSERT_TRUE(m_sim->vTexture); // the marker was loaded on start
    const struct {
        float dt, x, y;
        bool left;
        const char* flags;
        int count;
    } steps[] = {
        {0.25f, 0, 0, true, "P", 1},      {0.25f, 5, 0, true, "P", 1},
        {0.25f, 10, 0, true, "P", 1}, // exactly the threshold (dpi 100)
        {0.25f, 10.5f, 0, true, "PS", 1}, {0.25f, 20, 0, true, "PDM", 1},
        {0.25f, 20, 0, true, "PD", 1},    {0.25f, 20, 0, false, "", 0},
        {0.25f, 50, 50, true, "P", 1},    {0.5f, 50, 50, true, "P", 1},
        {0.25f, 50, 50, true, "P", 1},                                    // exactly 0.75 s
        {0.25f, 50, 50, true, "PL", 1},   {0.25f, 90, 50, true, "PL", 1}, // long press: no drag
        {0.25f, 90, 50, false, "", 0},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& s = steps[i];
        Mouse(s.dt, s.x, s.y, s.left);
        EXPECT_EQ(Flags(), s.flags) << "frame " << i;
        EXPECT_EQ(m_sim->PointCount(), s.count) << "frame " << i;
    }
    EXPECT_EQ(m_sim->DragStartPoint(), Vector2(50, 50));
    EXPECT_EQ(m_sim->GetPoint(0), Vector2(90, 50));
}

TEST_F(TouchSimulatorFrames, ModifiersAddAVirtualSecondFinger) {
    // Shift: the first click places the virtual finger; the next press drags B and A mirrors it.
    Mouse(0.1f, 100, 100, true, true);
    EXPECT_TRUE(m_sim->hasVPoint);
    EXPECT_EQ(m_sim->vPoint, Vector2(100, 100));
    Mouse(0.1f, 100, 100, false, true);
    EXPECT_EQ(m_sim->PointCount(), 0);
    Mouse(0.1f, 150, 100, true, true); // press: B jumps to the mouse
    EXPECT_EQ(m_sim->PointCount(), 2);
    EXPECT_EQ(m_sim->GetPoint(1), Vector2(150, 100));
    EXPECT_EQ(m_sim->GetPoint(0), Vector2(100, 100));
    Mouse(0.1f, 160, 100, true, true);
    EXPECT_EQ(m_sim->GetPointDelta(1), Vector2(10, 0));
    EXPECT_EQ(m_sim->GetPoint(0), Vector2(90, 100)); // mirrored
    EXPECT_EQ(m_sim->GetPointDelta(0), Vector2(-10, 0));
    EXPECT_EQ(Flags(), ""); // gesture flags untouched
    // Control alone: A stays put (a twist about A).
    Mouse(0.1f, 160, 120, true, false, true);
    EXPECT_EQ(m_sim->GetPoint(0), Vector2(90, 100));
    EXPECT_EQ(m_sim->GetPointDelta(0), Vector2(0, 0));
    EXPECT_EQ(m_sim->GetPointDelta(1), Vector2(0, 20));
    // Button up: A goes back to the virtual finger.
    Mouse(0.1f, 160, 120, false, false, true);
    EXPECT_EQ(m_sim->GetPoint(0), Vector2(100, 100));
    EXPECT_EQ(m_sim->PointCount(), 0);
    // No modifier: the virtual finger is gone.
    Mouse(0.1f, 160, 120, false);
    EXPECT_FALSE(m_sim->hasVPoint);

    vor::log::Capture capture;
    EXPECT_EQ(m_sim->GetPoint(2), Vector2(0, 0));
    EXPECT_EQ(m_sim->GetPointDelta(-1), Vector2(0, 0));
    EXPECT_EQ(capture.Count(vor::log::Level::Error), 2u);
}

TEST_F(TouchSimulatorFrames, ButtonQueriesAndMarkerDrawing) {
    m_sim->mouseButton = 1;
    Input::SetMouseButton(1, true);
    Frame(0.1f);
    EXPECT_TRUE(m_sim->GetDown());
    EXPECT_TRUE(m_sim->GetPress());
    Input::SetMouseButton(1, false);
    Frame(0.1f);
    EXPECT_TRUE(m_sim->GetUp());
    EXPECT_FALSE(m_sim->GetPress());

    vor::engine::Screen::SetResolution(800, 600);
    m_sim->DrawVirtualPoint({100, 100});
    ASSERT_EQ(vor::engine::GUI::draws().size(), 1u);
    const auto& draw = vor::engine::GUI::draws()[0];
    EXPECT_EQ(draw.position, vor::engine::Rect(68, 468, 64, 64)); // top-left origin
    EXPECT_EQ(draw.texture.get(), m_sim->vTexture.get());
}

} // namespace
