#pragma once
// Scripted input for the input tests: a fresh engine per test with a controllable real
// clock, and short ways to write touches.

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace vor::testinput {

using engine::Touch;
using engine::TouchPhase;

inline Touch T(int fingerId, float x, float y, TouchPhase phase = TouchPhase::Moved, float dx = 0, float dy = 0) {
    Touch t;
    t.fingerId = fingerId;
    t.position = {x, y};
    t.deltaPosition = {dx, dy};
    t.phase = phase;
    return t;
}

class InputScript : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        m_now = 0.0;
        engine::Time::SetRealClock([this] { return m_now; });
        engine::Screen::SetDpi(100.0f);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Time::SetRealClock(nullptr);
        engine::Engine::Reset();
    }
    // One frame of `dt` seconds (game and real time) that sees `touches`.
    void Frame(float dt, std::vector<Touch> touches) {
        engine::Input::SetTouches(std::move(touches));
        m_now += dt;
        engine::Engine::Step(dt);
    }
    void Frame(float dt) {
        m_now += dt;
        engine::Engine::Step(dt);
    }

    double m_now = 0.0;
};

} // namespace vor::testinput
