/*
 * Exposes three view components to Lua and checks the numbers and material lists that scripts hand
 * over. BindBattleViewLua registers the script names, and the converters above it either pass a
 * fitting value on to the component or log one error line and leave the component as it was. Lua
 * numbers arrive as doubles, so they are range checked or clamped before narrowing, since
 * converting one that does not fit is undefined.
 */
#include "battle/view/ViewLuaBinding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/view/ChangeSkybox.h"
#include "battle/view/ShaderPropertyCom.h"
#include "battle/view/ShakeCamera.h"
#include "platform/engine/core/GameObject.h"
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
        // The first nil ends the arguments, and count then holds how many came before it.
        if (v->IsNil()) {
            break;
        }
        if (!v->IsNumber()) {
            log::ErrorAt(where, "argument " + std::to_string(count + 1) + " is not a number");
            return;
        }
        const double d = v->AsNumber();
        // NaN fails the first test because it differs from itself; infinity equals its own
        // truncation and is caught by the range tests. So 3.0 is taken and 2.5 refused.
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            log::ErrorAt(where, "argument " + std::to_string(count + 1) + " is not an integer");
            return;
        }
        values[static_cast<std::size_t>(count++)] = static_cast<int>(d);
    }
    // Looks for a value behind a gap: (500, nil, 10) stops with count 1, and the 10 is then
    // reported as argument 3.
    for (std::size_t i = static_cast<std::size_t>(count); i < args.size(); ++i) {
        if (!args[i]->IsNil()) {
            log::ErrorAt(where, "argument " + std::to_string(i + 1) + " follows a nil");
            return;
        }
    }
    // The overload is picked by count so that the defaults stay in ShakeCamera: a lone 500 runs
    // with its rate of 30 and delta of 10.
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
    // Reached with count 0, when all three arguments are nil.
    default:
        log::ErrorAt(where, "needs 1 to 3 integers");
        break;
    }
}

void ChangeByIndexFromLua(ChangeSkybox& self, const lua::Value& index) {
    constexpr std::string_view where = "ChangeSkybox.ChangeByIndex";
    if (!index.IsNumber()) {
        log::ErrorAt(where, std::string("index is ") + index.TypeName() + ", not a number");
        return;
    }
    const double d = index.AsNumber();
    // The finite test is needed as well, because an infinity equals its own truncation.
    if (!std::isfinite(d) || std::trunc(d) != d) {
        log::ErrorAt(where, "index is not an integer");
        return;
    }
    // Anything beyond the list changes nothing: clamp before narrowing.
    constexpr double kFar = 9.0e15;
    // Negative indices stay negative, -7 becoming -1, and 1e300 becomes 9.0e15, which a 64-bit
    // integer holds.
    self.ChangeByIndex(static_cast<std::int64_t>(std::clamp(d, -1.0, kFar)));
}

lua::Value MaterialsToLua(lua::State& lua, const ChangeSkybox& self) {
    // An unset list gives a default Value, while one that is set but empty still goes through
    // ToTable.
    if (!self.m_materials) {
        return {};
    }
    lua::Values items;
    items.reserve(self.m_materials->size());
    for (const auto& m : *self.m_materials) {
        items.push_back(lua.Wrap(m.get()));
    }
    return lua.ToTable(items);
}

// Nil clears the list; a list is taken only when every entry is a material.
void MaterialsFromLua(ChangeSkybox& self, const lua::Value& list) {
    constexpr std::string_view where = "ChangeSkybox.m_materials";
    if (list.IsNil()) {
        self.m_materials.reset();
        return;
    }
    if (list.GetType() != lua::Type::Table) {
        log::ErrorAt(where, std::string("a ") + list.TypeName() + " is not a list of materials");
        return;
    }
    const lua::Table table = list.AsTable();
    const std::int64_t n = table.Length();
    // Filled aside and moved in only after the last entry has passed, so a bad entry leaves the
    // component's old list whole.
    std::vector<engine::Ref<engine::Material>> taken;
    taken.reserve(static_cast<std::size_t>(n));
    // Lua lists count from 1, so the entry number in the error line is the script's own index.
    for (std::int64_t i = 1; i <= n; ++i) {
        const lua::Value item = table.Get(lua::Value(i));
        // An entry that is not userdata becomes null without AsUserdata being called, and shares
        // the refusal below.
        engine::Material* m =
            item.GetType() == lua::Type::Userdata ? item.AsUserdata().As<engine::Material>() : nullptr;
        if (m == nullptr) {
            log::ErrorAt(where, "entry " + std::to_string(i) + " is not a material");
            return;
        }
        taken.emplace_back(m);
    }
    self.m_materials = std::move(taken);
}

void ValueChangeFromLua(ShaderPropertyCom& self, const lua::Value& value) {
    if (!value.IsNumber()) {
        log::ErrorAt("ShaderPropertyCom.ValueChange", std::string("value is ") + value.TypeName() + ", not a number");
        return;
    }
    // The bounds -1 and 2 lie outside the valid progress, so ValueChange still does the real
    // limiting: 1e300 becomes 2 here and 1 there. NaN is replaced separately because clamp would
    // hand it back unchanged.
    const double d = value.AsNumber();
    // The progress is clamped to [0, 1] anyway; narrowing a huge double is not defined.
    self.ValueChange(std::isnan(d) ? 0.0f : static_cast<float>(std::clamp(d, -1.0, 2.0)));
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
    // The m_materials getter captures lua by reference, so the State has to outlive this binding.
    lua.Bind<ChangeSkybox>("ChangeSkybox")
        .Method("ChangeByIndex", &ChangeByIndexFromLua)
        .Property(
            "m_materials", [&lua](const ChangeSkybox& self) { return MaterialsToLua(lua, self); }, &MaterialsFromLua);
    lua.Bind<ShaderPropertyCom>("ShaderPropertyCom").Method("ValueChange", &ValueChangeFromLua);
}

} // namespace vor
