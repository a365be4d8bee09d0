#include "battle/view/ViewLuaBinding.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "battle/view/ShakeCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"

namespace vor {

namespace {

// The script's ShowShake: 1, 2 or 3 integers; anything else is refused with one line.
void ShowShakeFromLua(ShakeCamera& self, const lua::Value& a, const lua::Value& b, const lua::Value& c) {
    constexpr std::string_view where = "ShakeCamera.ShowShake";
    const std::array<const lua::Value*, 3> args{&a, &b, &c};
    std::array<int, 3> values{};
    int count = 0;
    for (const lua::Value* v : args) {
        if (v->IsNil()) {
            break;
        }
        if (!v->IsNumber()) {
            log::ErrorAt(where, "argument " + std::to_string(count + 1) + " is not a number");
            return;
        }
        const double d = v->AsNumber();
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            log::ErrorAt(where, "argument " + std::to_string(count + 1) + " is not an integer");
            return;
        }
        values[static_cast<std::size_t>(count++)] = static_cast<int>(d);
    }
    for (std::size_t i = static_cast<std::size_t>(count); i < args.size(); ++i) {
        if (!args[i]->IsNil()) {
            log::ErrorAt(where, "argument " + std::to_string(i + 1) + " follows a nil");
            return;
        }
    }
    switch (count) {
    case 1:
        self.ShowShake(values[0]);
        break;
    case 2:
        self.ShowShake(values[0], values[1]);
        break;
    case 3:
        self.ShowShake(values[0], values[1], values[2]);
        break;
    default:
        log::ErrorAt(where, "needs 1 to 3 integers");
        break;
    }
}

} // namespace

void BindBattleViewLua(lua::State& lua) {
    lua.Bind<ShakeCamera>("ShakeCamera")
        .Method("ShowShake", &ShowShakeFromLua)
        .Method("StopShake", [](ShakeCamera& self) { self.StopShake(); })
        .Method("SetCamera", [](ShakeCamera& self, engine::GameObject* obj) { self.SetCamera(obj); })
        .Property(
            "shakeObj", [](const ShakeCamera& self) { return self.shakeObj.get(); },
            [](ShakeCamera& self, engine::GameObject* obj) { self.shakeObj = obj; });
}

} // namespace vor
