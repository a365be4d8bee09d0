/*
 * Gives each gesture test a clean engine and a clock it steps by hand. A test passes touches to
 * Frame, which stores them as the input of the coming step, moves the real clock and runs one
 * engine step. The engine and the input are global, so they are reset both before and after each
 * test.
 */
#pragma once
// A fresh engine per test with a controllable real clock, a 1280 x 720 screen of 100 dpi,
// the battle clock at rest and the view's components registered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/rules/BattleHost.h"
#include "battle/rules/FightTime.h"
#include "battle/view/InstallBattleView.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/ui/ScreenLog.h"

namespace vor::testview {

using engine::Touch;
using engine::TouchPhase;

inline Touch T(int fingerId, float x, float y, TouchPhase phase = TouchPhase::Moved) {
    Touch t;
    t.fingerId = fingerId;
    t.position = {x, y};
    t.phase = phase;
    return t;
}

// std::to_string writes six decimals, so trailing zeros go first, then a bare point: 1.5 gives
// "1.500000" and then "1.5", while 2 gives "2." and then "2". A tiny negative value ends as "-0"
// and is returned as "0".
inline std::string Text(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        m_now = 0.0;
        engine::Time::SetRealClock([this] { return m_now; });
        engine::Screen::SetResolution(1280, 720, true);
        engine::Screen::SetDpi(100.0f);
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        FightTime::timeScale = 1.0f;
        FightTime::timeMultiple = 1.0f;
        BattleHost::Instance().modelRanderer = -1;
        InstallBattleView();
    }
    void TearDown() override {
        engine::Input::Reset();
        // The clock function captures this fixture, so it must be removed before the fixture dies.
        engine::Time::SetRealClock(nullptr);
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
    }
    // One frame of `dt` seconds (game and real time) that sees `touches`.
    void Frame(float dt, std::vector<Touch> touches) {
        engine::Input::SetTouches(std::move(touches));
        Frame(dt);
    }
    void Frame(float dt) {
        // The clock moves first, so code run by the step already reads the new time.
        m_now += dt;
        engine::Engine::Step(dt);
    }

    double m_now = 0.0;
    ui::ScreenLog::Capture screen;
};

} // namespace vor::testview
