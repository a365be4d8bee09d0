#pragma once
// The one list of what scripts can reach, run by LuaManager.InitManager in a fixed order:
// the engine's faces and scene objects, the battle's records and builder, the notice centre and
// the interface's lists and labels,
// the network manager's sends, and the shell's own script-facing classes. Each class appears
// under its dotted name as nested tables ("Util", "LuaFramework.LuaBehaviour"); only the
// members marked for scripts are bound. A later class adds its own step here.

#include <functional>

namespace vor::lua {
class State;
class Value;
} // namespace vor::lua
namespace vor::engine {
class GameObject;
}

namespace vor {

void BindScriptClasses(lua::State& lua);

// The steps of the shell's framework services (videos, tweens, helpers, byte holder, worker,
// timers, pools, settings, maze files, hot-fix, the launch step) and of the scene helpers
// (WidgetLuaTools, CameraType, ray hits); run by BindScriptClasses.
void BindShellServices(lua::State& lua);
void BindWidgetTools(lua::State& lua);
// The loading screen, its picture library and the interface's sound cues; run by BindShellServices.
void BindLoadingAndSound(lua::State& lua);
// A scene object given by a script as itself or as its transform; nullptr for anything else.
engine::GameObject* ScriptObject(const lua::Value& v);

// A binding step of a layer above the shell (the login layer's façade), run after the shell's
// own steps, in the order added. The layer's install step adds it.
void AddScriptBinder(std::function<void(lua::State&)> binder);

// Gives the Lua host its bindings (BindScriptClasses), registers the shell's script-driven
// component types by name, fills the lower layers' seams with the script toolbox (Util) and
// gives the resources facade the way loaded objects reach scripts (the running Lua game's
// state). Part of the shell's install step.
void InstallLuaHost();

} // namespace vor
