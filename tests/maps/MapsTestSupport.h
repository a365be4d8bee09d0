#pragma once
// Shared by the map tests: a Lua host that records its calls, frame stepping and touch taps.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "net/NetworkHost.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"

namespace vor::test {

// Records every call as "Module.Function(arg, ...)" (numbers with two decimals).
class RecordingLua final : public Network::ILuaCaller {
public:
    RecordingLua() { Network::NetworkHost::SetLuaCaller(this); }
    ~RecordingLua() override { Network::NetworkHost::SetLuaCaller(nullptr); }
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        std::string line = std::string(module) + "." + std::string(function) + "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            line += i > 0 ? ", " : "";
            if (args[i].IsString()) {
                line += args[i].AsString();
            } else if (args[i].IsNumber()) {
                char text[32];
                std::snprintf(text, sizeof text, "%.2f", args[i].AsNumber());
                line += text;
            } else {
                line += args[i].TypeName();
            }
        }
        calls.push_back(line + ")");
    }
    // Answers of CallObjectMethod (recorded like CallMethod); none when unset.
    std::function<std::vector<lua::Value>(std::string_view module, std::string_view function)> answer;
    std::vector<lua::Value> CallObjectMethod(std::string_view module, std::string_view function,
                                             std::span<const lua::Value> args) override {
        CallMethod(module, function, args);
        return answer ? answer(module, function) : std::vector<lua::Value>{};
    }
    // The calls other than those named `skip`.
    std::vector<std::string> Without(std::string_view skip) const {
        std::vector<std::string> out;
        for (const std::string& c : calls) {
            if (c.find(skip) == std::string::npos) {
                out.push_back(c);
            }
        }
        return out;
    }
    int Count(std::string_view call) const {
        int n = 0;
        for (const std::string& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> calls;
};

inline void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) {
        engine::Engine::Step(dt);
    }
}

// One frame with the first touch in `phase` at `at`.
inline void TouchFrame(engine::Vector2 at, engine::TouchPhase phase, float dt = 0.02f) {
    engine::Touch t;
    t.position = at;
    t.phase = phase;
    engine::Input::SetTouches({t});
    engine::Engine::Step(dt);
    engine::Input::SetTouches({});
}

} // namespace vor::test
