// What scripts reach of the shell's framework services and of the scene helpers. Managers
// travel as engine references, so a script holding one the facade removed sees it as absent.
#include "shell/startup/LuaBindings.h"

#include "battle/rules/BattleHost.h"
#include "core/files/AppDataAccess.h"
#include "core/time/TimeManager.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/physics/Physics.h"
#include "platform/lua/State.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/HotFixManager.h"
#include "shell/host/LuaHelper.h"
#include "shell/host/TweenManager.h"
#include "shell/host/WidgetLuaTools.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SettingManager.h"
#include "shell/scenes/StartVideoController.h"
#include "shell/scenes/VideoPlayers.h"
#include "shell/services/ObjectPoolManager.h"
#include "shell/services/ThreadManager.h"
#include "shell/services/TimerManager.h"
#include "shell/startup/GameManager.h"

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace vor {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using lua::Value;

// Binds the shell's managers, settings, videos, hot-fix entry and scene tools for scripts.
// BindShellServices runs the service steps in a fixed order and ends with the loading and sound
// step, while BindWidgetTools is a separate entry point that uses ScriptObject to turn script
// arguments into scene objects. The empty Face structs are tags: Bind needs a type, and these four
// tables hold static functions only. Values cross to the hot-fix side through ToAny and return
// through FromAny, and Lua callbacks meant for plain C++ actions are wrapped by LuaHelper::Action,
// with an unset one becoming an empty std::function.
struct LuaHelperFace {};
struct AppDataAccessFace {};
struct WidgetLuaToolsFace {};
struct GameManagerFace {};

// Turns a hot-fix result into a Lua value by trying the supported types in turn. any_cast matches
// the exact stored type and does no numeric conversion, which is why int and int64_t, and float
// and double, have tests of their own. A result of another type, say an unsigned 7, matches none
// of them.
Value FromAny(const std::any& a) {
    // A Value comes back unchanged, so a table or function that ToAny passed through whole can
    // return to the script as it was.
    if (const auto* v = std::any_cast<Value>(&a)) {
        return *v;
    }
    if (const auto* b = std::any_cast<bool>(&a)) {
        return *b;
    }
    if (const auto* i = std::any_cast<int>(&a)) {
        return *i;
    }
    if (const auto* l = std::any_cast<int64_t>(&a)) {
        return *l;
    }
    if (const auto* f = std::any_cast<float>(&a)) {
        return *f;
    }
    if (const auto* d = std::any_cast<double>(&a)) {
        return *d;
    }
    if (const auto* s = std::any_cast<std::string>(&a)) {
        return *s;
    }
    // An empty any and an unsupported type both end here as an empty Value. A hot-fix function
    // that returns nothing therefore looks the same to the script as one that returns a type not
    // listed above.
    return {};
}

// Unpacks simple Lua values to plain C++ types, so the receiver can any_cast to bool, a number or
// std::string without knowing Lua. A receiver must ask for the exact type: a Lua integer and a Lua
// float arrive as different types.
std::any ToAny(const Value& v) {
    switch (v.GetType()) {
    case lua::Type::Boolean:
        return v.AsBool();
    case lua::Type::Integer:
        return v.AsInteger();
    case lua::Type::Number:
        return v.AsNumber();
    case lua::Type::String:
        // Made a std::string explicitly, so the any holds its own copy of the text in the very
        // type that FromAny tests for.
        return std::string(v.AsString());
    case lua::Type::Nil:
        // Nil becomes an any without a value, so an argument list keeps its positions: the
        // receiver sees an empty slot and the later arguments do not move up.
        return {};
    default:
        // Tables, functions and the remaining types stay wrapped as a Value, and only a receiver
        // that knows lua::Value can open them.
        return v;
    }
}

void BindTweens(lua::State& lua) {
    using LuaFramework::TweenManager;
    // Init takes optionals, so a script may leave out any of the three settings and the manager
    // can tell an omitted one from false or 0. Callbacks are moved into the manager's calls.
    lua.Bind<TweenManager>("LuaFramework.TweenManager")
        .Base<engine::Component>()
        .Method("Init",
                [](TweenManager& m, std::optional<bool> recycle, std::optional<bool> safe, std::optional<int> log) {
                    m.Init(recycle, safe, log);
                })
        .Method("MoveTo", [](TweenManager& m, Transform* t, Vector3 end, float d, lua::Function f,
                             bool snap) { m.MoveTo(t, end, d, std::move(f), snap); })
        // (target, end, duration, luafunc, snapping) or (target, end, duration, delay, luafunc, snapping).
        .Method("LookAtMonveTo",
                [](TweenManager& m, Transform* t, Vector3 end, float d, Value a, Value b, Value c) {
                    // The type of the fourth argument picks the form. With (t, goal, 0.5, 2, f,
                    // true), a is the number 2, so it is the delay, b is the callback and c the
                    // snapping flag. With (t, goal, 0.5, f, true), a is the callback, b the flag,
                    // and c is not read.
                    if (a.IsNumber()) {
                        m.LookAtMonveTo(t, end, d, static_cast<float>(a.AsNumber()), b.AsFunction(), c.AsBool());
                    } else {
                        // A nil callback also lands here, because nil is not a number. A script
                        // that wants a delay must therefore give it as a number in fourth place,
                        // even when it is 0.
                        m.LookAtMonveTo(t, end, d, a.AsFunction(), b.AsBool());
                    }
                })
        .Method("DelayMoveTo", [](TweenManager& m, bool isWord, Transform* t, Vector3 end, float d, float delay,
                                  lua::Function f, bool snap) { m.DelayMoveTo(isWord, t, end, d, delay, std::move(f), snap); })
        .Method("LocalMoveTo", [](TweenManager& m, Transform* t, Vector3 end, float d,
                                  lua::Function f) { m.LocalMoveTo(t, end, d, std::move(f)); })
        .Method("LocalSize", [](TweenManager& m, Transform* t, float end, float d, lua::Function f) {
            m.LocalSize(t, end, d, std::move(f));
        });
}

void BindHelpers(lua::State& lua) {
    using LuaFramework::ByteBuffer;
    using LuaFramework::LuaHelper;
    // The getters differ in what LuaHelper returns: the resources and time managers come as
    // references, so their address is taken, while the scene manager comes in a handle that get()
    // opens.
    lua.Bind<LuaHelperFace>("LuaFramework.LuaHelper")
        .Static("GetType",
                [](std::string_view name) -> std::optional<std::string> {
                    // The component type itself has no Lua face, so the script gets its registered
                    // name as text, or nil when the lookup finds nothing. It works as a test for
                    // whether a name is known.
                    const auto* kind = LuaHelper::GetType(name);
                    return kind != nullptr ? std::optional<std::string>(kind->name) : std::nullopt;
                })
        .Static("GetNetManager", [] { return LuaHelper::GetNetManager(); })
        .Static("GetPanelManager", [] { return LuaHelper::GetPanelManager(); })
        .Static("GetTweenManager", [] { return LuaHelper::GetTweenManager(); })
        .Static("GetResManager", [] { return &LuaHelper::GetResManager(); })
        .Static("GetTimeManager", [] { return &LuaHelper::GetTimeManager(); })
        .Static("GetSceneManager", [] { return LuaHelper::GetSceneManager().get(); })
        .Static("SetSceneManager", [](Manager::SceneManager* m) { LuaHelper::SetSceneManager(m); })
        .Static("IsExitInAreaList", [](int32_t id) { return LuaHelper::IsExitInAreaList(id); })
        // A Lua function already is what the delegate adapters would wrap.
        .Static("Action", [](lua::Function f) { return f; })
        .Static("VoidDelegate", [](lua::Function f) { return f; })
        .Static("OnCallLuaFunc", [](lua::Bytes data, lua::Function f) { LuaHelper::OnCallLuaFunc(data, f); })
        .Static("OnJsonCallFunc", [](std::string data, lua::Function f) { LuaHelper::OnJsonCallFunc(data, f); });
    // New without data makes an empty buffer that WriteBuffer can fill later. The buffer is
    // returned by value and not as a shared pointer, unlike TimerInfo below.
    lua.Bind<ByteBuffer>("LuaFramework.ByteBuffer")
        .Static("New", [](std::optional<lua::Bytes> data) { return ByteBuffer(data.value_or(lua::Bytes{})); })
        .Method("WriteBuffer", [](ByteBuffer& b, lua::Bytes data) { b.WriteBuffer(std::move(data)); })
        .Method("ReadBytes", [](const ByteBuffer& b) { return b.ReadBytes(); })
        .Method("ReadBuffer", [](const ByteBuffer& b) { return b.ReadBuffer(); });
}

// Entries from scripts are made shared by TimerInfo.New; one made otherwise cannot be listed.
std::shared_ptr<LuaFramework::TimerInfo> Shared(LuaFramework::TimerInfo& info, const char* operation) {
    // The operation name is added to the prefix so the script's error names the call that failed,
    // for example LuaFramework.TimerManager.StopTimerEvent.
    return lua::SharedOrRaise(info, std::string("LuaFramework.TimerManager.") + operation, "the entry is not shared");
}

void BindWorkerTimersPools(lua::State& lua) {
    using LuaFramework::GameObjectPool;
    using LuaFramework::TimerInfo;
    using LuaFramework::ObjectPoolManager;
    using LuaFramework::ThreadManager;
    using LuaFramework::TimerManager;
    lua.Bind<ThreadEvent>("ThreadEvent")
        .Static("New",
                [](std::string key, std::optional<lua::Table> params) {
                    // The event starts with its key and an empty parameter list; without a params
                    // table it is returned like that.
                    ThreadEvent ev{std::move(key), {}};
                    if (params) {
                        // Lua lists run from 1 to n, so the loop does too. The length is read
                        // once, and {"a", "b"} gives two parameters in that order.
                        for (int64_t i = 1, n = params->Length(); i <= n; ++i) {
                            // Parameters are stored as std::string, so the event carries its own
                            // text and no reference to a Lua value.
                            ev.evParams.emplace_back(std::string(params->Get(Value(i)).AsString()));
                        }
                    }
                    return ev;
                })
        .Field("Key", &ThreadEvent::Key);
    // The function gets the report's name and value on the main thread.
    lua.Bind<ThreadManager>("LuaFramework.ThreadManager")
        .Base<engine::Component>()
        .Method("AddEvent",
                [](ThreadManager& m, const ThreadEvent& ev, lua::Function f) { m.AddEvent(ev, std::move(f)); });
    // The four entry methods pass through Shared, so a script error is raised before the manager
    // sees an entry that has no shared owner.
    lua.Bind<TimerManager>("LuaFramework.TimerManager")
        .Base<engine::Component>()
        .Property(
            "Interval", [](const TimerManager& m) { return m.Interval(); },
            [](TimerManager& m, float v) { m.SetInterval(v); })
        .Method("StartTimer", [](TimerManager& m, float v) { m.StartTimer(v); })
        .Method("StopTimer", [](TimerManager& m) { m.StopTimer(); })
        .Method("AddTimerEvent", [](TimerManager& m, TimerInfo& i) { m.AddTimerEvent(Shared(i, "AddTimerEvent")); })
        .Method("RemoveTimerEvent",
                [](TimerManager& m, TimerInfo& i) { m.RemoveTimerEvent(Shared(i, "RemoveTimerEvent")); })
        .Method("StopTimerEvent", [](TimerManager& m, TimerInfo& i) { m.StopTimerEvent(Shared(i, "StopTimerEvent")); })
        .Method("ResumeTimerEvent",
                [](TimerManager& m, TimerInfo& i) { m.ResumeTimerEvent(Shared(i, "ResumeTimerEvent")); });
    // An entry's target must be a behaviour with TimerUpdate: anything else would never be called.
    lua.Bind<TimerInfo>("LuaFramework.TimerInfo")
        .Static("New",
                [](std::string className, engine::Component* target) {
                    // The target is checked in two steps because the entry needs both sides of it:
                    // the MonoBehaviour it is built with and the ITimerBehaviour interface that
                    // has the update call. A nil target needs no check of its own, since
                    // dynamic_cast of a null pointer gives null and leads to the same error.
                    auto* behaviour = dynamic_cast<engine::MonoBehaviour*>(target);
                    if (behaviour == nullptr || dynamic_cast<LuaFramework::ITimerBehaviour*>(behaviour) == nullptr) {
                        throw std::runtime_error("LuaFramework.TimerInfo.New : the target has no TimerUpdate");
                    }
                    // The shared owner made here is the one Shared finds again when the script
                    // adds, stops, resumes or removes the entry. Returning the entry by value
                    // would make those four calls raise.
                    return std::make_shared<TimerInfo>(std::move(className), behaviour);
                })
        .Field("tick", &TimerInfo::tick)
        .Field("stop", &TimerInfo::stop)
        .Field("delete", &TimerInfo::delete_)
        .Field("className", &TimerInfo::className);
    // No New is bound for a pool: scripts get one from CreatePool or GetPool of the manager below.
    lua.Bind<GameObjectPool>("LuaFramework.GameObjectPool")
        .Method("NextAvailableObject", [](GameObjectPool& p) { return p.NextAvailableObject(); })
        .Method("ReturnObjectToPool",
                [](GameObjectPool& p, const std::string& pool, GameObject* go) { p.ReturnObjectToPool(pool, go); });
    // CreatePool takes a Template as its prefab, not a live scene object. Get and Release work by
    // pool name, so a script can use a pool without holding the pool object.
    lua.Bind<ObjectPoolManager>("LuaFramework.ObjectPoolManager")
        .Base<engine::Component>()
        .Method("CreatePool", [](ObjectPoolManager& m, const std::string& name, int init, int max,
                                 const engine::Template* prefab) { return m.CreatePool(name, init, max, prefab); })
        .Method("GetPool", [](ObjectPoolManager& m, const std::string& name) { return m.GetPool(name); })
        .Method("Get", [](ObjectPoolManager& m, const std::string& name) { return m.Get(name); })
        .Method("Release",
                [](ObjectPoolManager& m, const std::string& name, GameObject* go) { m.Release(name, go); });
}

// Binds a setting straight from its getter and setter member pointers, which saves two lambdas per
// switch. Both must belong to the class behind cls.
template <class C, class G, class S> void Flag(C& cls, std::string_view key, G get, S set) {
    cls.Property(key, get, set);
}

void BindSettings(lua::State& lua) {
    using Manager::SettingManager;
    using S = SettingManager;
    // The class binder is kept in a variable so that the Flag calls after the chain can add to the
    // same table.
    auto cls = lua.Bind<S>("Manager.SettingManager");
    // Instance and instance are two keys for the same object, so scripts may use either spelling.
    // The version and area values are bound with a getter alone; a script can read them but has no
    // setter here.
    cls.StaticProperty("Instance", [] { return &S::Instance(); })
        .StaticProperty("instance", [] { return &S::Instance(); })
        .StaticProperty("AreaListStartId", [] { return S::AreaListStartId; })
        .StaticProperty("AreaListEndId", [] { return S::AreaListEndId; })
        .StaticProperty("Encry", [] { return S::Encry; })
        .StaticProperty("PackageVersion", [] { return S::PackageVersion; })
        .StaticProperty("ResVersion", [] { return S::ResVersion; })
        .StaticProperty("IsCheckUpdate", [] { return S::IsCheckUpdate; })
        .Static("ChangeShaderLevel", [](int level) { S::ChangeShaderLevel(level); })
        .Method("Init", [](S& s) { s.Init(); })
        .Method("Save", [](S& s) { s.Save(); })
        .Method("DefaultModelRanderer", [](S& s) { s.DefaultModelRanderer(); })
        .Method("ChangeRendererMode", [](S& s) { s.ChangeRendererMode(); })
        .Method("SetRendererLevel", [](S& s) { s.SetRendererLevel(); })
        .Property("ModelRanderer", [](S& s) { return s.ModelRanderer(); }, [](S& s, int32_t v) { s.SetModelRanderer(v); })
        .Property("SoundVolume", [](const S& s) { return s.SoundVolume(); }, [](S& s, float v) { s.SetSoundVolume(v); })
        .Property("EffectVolume", [](const S& s) { return s.EffectVolume(); },
                  [](S& s, float v) { s.SetEffectVolume(v); })
        .Property("CurrentLanguage", [](const S& s) { return s.CurrentLanguage(); },
                  [](S& s, int32_t v) { s.SetCurrentLanguage(v); })
        .Field("lastData", &S::lastData);
    // The switches below go through the setters of SettingManager and not to raw fields. The key
    // text is what scripts write, so a spelling such as VedioPlay has to stay as it is on both
    // sides.
    Flag(cls, "SoundOpened", &S::SoundOpened, &S::SetSoundOpened);
    Flag(cls, "EffectOpened", &S::EffectOpened, &S::SetEffectOpened);
    Flag(cls, "VedioPlay", &S::VedioPlay, &S::SetVedioPlay);
    Flag(cls, "StartLense", &S::StartLense, &S::SetStartLense);
    Flag(cls, "Enjoy", &S::Enjoy, &S::SetEnjoy);
    Flag(cls, "CameraRotate", &S::CameraRotate, &S::SetCameraRotate);
    Flag(cls, "LineUp", &S::LineUp, &S::SetLineUp);
    Flag(cls, "Joystick", &S::Joystick, &S::SetJoystick);
    Flag(cls, "Supply", &S::Supply, &S::SetSupply);
    Flag(cls, "Arena", &S::Arena, &S::SetArena);
    Flag(cls, "CorpsWar", &S::CorpsWar, &S::SetCorpsWar);
    Flag(cls, "SeniorCommand", &S::SeniorCommand, &S::SetSeniorCommand);

    // Save passes the address of its own argument, which lives until the call returns.
    lua.Bind<AppDataAccessFace>("AppDataAccess")
        .Static("SaveMazeAreaData",
                [](lua::Bytes data, std::string_view name) { AppDataAccess::SaveMazeAreaData(&data, name); })
        // The buffer (nil when the file cannot be read) and whether the file was there.
        .Static("LoadMazeAreaData",
                [](std::string_view name) {
                    // LoadMazeAreaData reports through this reference whether the file was there,
                    // so it must exist before the call and starts as false.
                    bool isHasData = false;
                    std::optional<std::vector<uint8_t>> data = AppDataAccess::LoadMazeAreaData(name, isHasData);
                    // The tuple reaches Lua as two results. They let a script tell a missing file
                    // (nil, false) from one that was there but could not be read (nil, true).
                    return std::tuple<std::optional<lua::Bytes>, bool>(std::move(data), isHasData);
                })
        .Static("GetBufferLength", [](lua::Bytes data) { return static_cast<int64_t>(data.size()); });
}

void BindHotFix(lua::State& lua) {
    // The hot-fix manager's own lifecycle calls are bound next to the call bridge, so a script can
    // start it, update it and shut it down through the same instance.
    lua.Bind<HotFixManager>("HotFixManager")
        .StaticProperty("Instance", [] { return &HotFixManager::Instance(); })
        .Field("isOpenHotFix", &HotFixManager::isOpenHotFix)
        .Method("InitOrReLoad", [](HotFixManager& h) { h.InitOrReLoad(); })
        .Method("Update", [](HotFixManager& h) { h.Update(); })
        .Method("OnDestroy", [](HotFixManager& h) { h.OnDestroy(); })
        // The arguments as one list (keys 1 to n).
        .Method("OnGameToHotFix", [](HotFixManager& h, const std::string& func, std::optional<lua::Table> args) {
            std::vector<std::any> in;
            // A missing argument table counts as length 0, so the function is called with an empty
            // list. With {5, "a", true} the list holds an integer, a std::string and a bool, in
            // that order.
            for (int64_t i = 1, n = args ? args->Length() : 0; i <= n; ++i) {
                in.push_back(ToAny(args->Get(Value(i))));
            }
            // The list is moved into the call, and its single result is turned back into a Lua
            // value.
            return FromAny(h.OnGameToHotFix(func, std::move(in)));
        });
}

// The game's launch step.
void BindLifecycle(lua::State& lua) {
    // The instance is looked up when the script calls ActionGame, so binding the table does not
    // touch the game manager.
    lua.Bind<GameManagerFace>("LuaFramework.GameManager")
        .Static("ActionGame", [] { LuaFramework::GameManager::Instance().ActionGame(); });
}

// A stored std::function cannot be handed back as the Lua function it came from, so a script can
// only learn whether one is set. The answer is true or nil and not false, which lets a script
// compare it with nil as it would a function.
std::optional<bool> IsSet(const std::function<void()>& action) {
    return action ? std::optional<bool>(true) : std::nullopt;
}

// The test comes before the wrapping, so assigning nil gives an empty action: it clears the
// callback, and IsSet then reads it as nil.
std::function<void()> ActionOf(lua::Function f) {
    return f ? LuaFramework::LuaHelper::Action(std::move(f)) : std::function<void()>();
}

void BindVideos(lua::State& lua) {
    // The two volumes and the three scene parts have getters only, so scripts can look at them but
    // not replace them. The parts are kept in handles, and get() gives the plain pointer that the
    // binding passes on.
    lua.Bind<StartVideoController>("StartVideoController")
        .Base<engine::Component>()
        .Static("Create",
                [](lua::Function callback, std::optional<std::string> url) {
                    // A script may leave out the callback, the address or both: an unset callback
                    // becomes an empty action and a missing url becomes an empty text.
                    return StartVideoController::Create(
                        callback ? LuaFramework::LuaHelper::Action(std::move(callback)) : std::function<void()>(),
                        url.value_or(""));
                })
        .Static("Pass", [] { StartVideoController::Pass(); })
        .Static("Crush", [] { StartVideoController::Crush(); })
        .Static("SetIsDoubleClickPass", [](bool v) { StartVideoController::SetIsDoubleClickPass(v); })
        .StaticProperty("IsPlaying", [] { return StartVideoController::IsPlaying(); })
        .Method("Play", [](StartVideoController& c) { c.Play(); })
        .Method("OnEnd", [](StartVideoController& c) { c.OnEnd(); })
        .Property("m_BeforeBGMVolume", [](const StartVideoController& c) { return c.m_BeforeBGMVolume; })
        .Property("m_BeforeSEVolume", [](const StartVideoController& c) { return c.m_BeforeSEVolume; })
        .Property("m_PassMovieButton", [](const StartVideoController& c) { return c.m_PassMovieButton.get(); })
        // Scripts see the movie player and the skip label as components.
        .Property("m_MovieCtrl",
                  [](const StartVideoController& c) { return static_cast<engine::Component*>(c.m_MovieCtrl.get()); })
        .Property("m_PassLabel",
                  [](const StartVideoController& c) { return static_cast<engine::Component*>(c.m_PassLabel.get()); })
        // An action reads as true when one is set (nil otherwise); a script sets a function or nil.
        .Property(
            "OnEndCallback", [](const StartVideoController& c) { return IsSet(c.OnEndCallback); },
            [](StartVideoController& c, lua::Function f) { c.OnEndCallback = ActionOf(std::move(f)); })
        .Property(
            "onPlayEnd", [](const StartVideoController& c) { return IsSet(c.onPlayEnd); },
            [](StartVideoController& c, lua::Function f) { c.onPlayEnd = ActionOf(std::move(f)); });
    lua.Bind<FerroVideoCtrl>("FerroVideoCtrl")
        .Base<engine::Component>()
        .Property("CurrentVideoIndex", [](const FerroVideoCtrl& f) { return f.CurrentVideoIndex(); })
        .Method("Play",
                [](FerroVideoCtrl& f, Value what) {
                    // One Lua name covers three C++ overloads, chosen by argument type: Play(2)
                    // goes to the index form, Play("intro") to the text form, and Play() or any
                    // other type to the form without arguments.
                    if (what.IsNumber()) {
                        f.Play(static_cast<int>(what.AsInteger()));
                    } else if (what.IsString()) {
                        f.Play(what.AsString());
                    } else {
                        f.Play();
                    }
                })
        .Method("AddListener", [](FerroVideoCtrl& f, lua::Function ready,
                                  lua::Function finish) { f.AddListener(std::move(ready), std::move(finish)); })
        .Method("RemoveListener", [](FerroVideoCtrl& f) { f.RemoveListener(); })
        .Method("OnVideoEvent",
                [](FerroVideoCtrl& f, const Value&, int type, std::optional<int> errorCode) {
                    // The player a script passes first is ignored, and the controller's own
                    // m_mediaPlayer is used in its place. The event type comes as a plain number
                    // and is cast to the enum; a missing error code counts as 0.
                    f.OnVideoEvent(f.m_mediaPlayer.get(), static_cast<engine::MediaPlayer::EventType>(type),
                                   errorCode.value_or(0));
                });
    // Both callbacks are handed over as Lua functions, load before finish. They are not wrapped as
    // plain actions, unlike the callbacks of StartVideoController.
    lua.Bind<VideoPlayerCtrl>("VideoPlayerCtrl")
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return VideoPlayerCtrl::Instance(); })
        .StaticProperty("DataPath", [] { return VideoPlayerCtrl::DataPath(); })
        .Method("Play", [](VideoPlayerCtrl& v, std::string_view name, lua::Function load,
                           lua::Function finish) { v.Play(name, std::move(load), std::move(finish)); })
        .Method("CreatFile", [](VideoPlayerCtrl& v, lua::Bytes bytes) { return v.CreatFile(bytes); });
}

} // namespace

// The last call reaches the bindings for the loading screen and sound cues. BindWidgetTools is not
// part of this chain, so whoever wants the scene tools has to run it as well.
void BindShellServices(lua::State& lua) {
    BindVideos(lua);
    BindTweens(lua);
    BindHelpers(lua);
    BindWorkerTimersPools(lua);
    BindSettings(lua);
    BindHotFix(lua);
    BindLifecycle(lua);
    BindLoadingAndSound(lua);
}

// First gives small faces to the engine and interface types that the tools take or return, then
// builds the CameraType table, and last binds the tools themselves. A tool that starts to hand out
// a new type needs a face for it here or in another step.
void BindWidgetTools(lua::State& lua) {
    using W = WidgetLuaTools;
    // The camera's values have getters only; changes go through tools such as SetCameraProperty.
    lua.Bind<engine::Camera>("Camera").Base<engine::Component>()
        .Property("depth", [](const engine::Camera& c) { return c.depth; })
        .Property("orthographic", [](const engine::Camera& c) { return c.orthographic; })
        .Property("cullingMask", [](const engine::Camera& c) { return c.cullingMask; });
    lua.Bind<engine::Material>("Material").Property("name", [](const engine::Material& m) { return m.name(); });
    lua.Bind<ui::UIToggle>("UIToggle").Base<engine::Component>()
        .Property("value", [](const ui::UIToggle& t) { return t.value(); });
    // Texture is bound ahead of Texture2D, which names it as its base and so shares width and
    // height. UITexture below reads and writes its mainTexture as the base type, so a script may
    // assign either kind.
    lua.Bind<engine::Texture>("Texture")
        .Base<engine::Object>()
        .Property("width", [](const engine::Texture& t) { return t.width; })
        .Property("height", [](const engine::Texture& t) { return t.height; });
    lua.Bind<engine::Texture2D>("Texture2D").Base<engine::Texture>();
    lua.Bind<ui::UITexture>("UITexture")
        .Base<engine::Component>()
        .Property(
            "mainTexture", [](const ui::UITexture& t) { return t.mainTexture(); },
            [](ui::UITexture& t, engine::Texture* value) { t.SetMainTexture(value); });
    lua.Bind<ui::TypewriterEffect>("TypewriterEffect").Base<engine::Component>()
        .Property("isActive", [](const ui::TypewriterEffect& e) { return e.isActive(); });
    // A hit is a plain value with read-only properties. Its transform is asked for on each read
    // through a call, unlike the three stored fields.
    lua.Bind<engine::RaycastHit>("RaycastHit")
        .Property("point", [](const engine::RaycastHit& h) { return h.point; })
        .Property("normal", [](const engine::RaycastHit& h) { return h.normal; })
        .Property("distance", [](const engine::RaycastHit& h) { return h.distance; })
        .Property("transform", [](const engine::RaycastHit& h) { return h.transform(); });
    // An enum has no class to bind, so its names are put into an ordinary table that scripts read
    // as CameraType.CT_MainCamera.
    lua::Table cameraType = lua.NewTable();
    // The first entry spells out std::pair because that is what fixes the element type of the
    // list; the braced entries after it have no type of their own and are converted to it.
    for (auto [name, value] : {std::pair{"CT_None", CameraType::CT_None}, {"CT_MainCamera", CameraType::CT_MainCamera},
                               {"CT_UiCamera", CameraType::CT_UiCamera}, {"CT_BgCamera", CameraType::CT_BgCamera},
                               {"CT_GuideCamera", CameraType::CT_GuideCamera},
                               {"CT_UI3DCamera", CameraType::CT_UI3DCamera}}) {
        // These are the numbers a script passes to WidgetLuaTools.GetCamera, which casts them back
        // to the enum. A value added to the enum must be added to this list before scripts can
        // name it.
        cameraType.Set(Value(name), Value(value));
    }
    lua.Set("CameraType", cameraType);

    // Lets a script pass an object or its transform where the tool wants a transform. ScriptObject
    // gives nullptr for anything else, and the test keeps that null from being dereferenced and
    // passes it on to the tool.
    auto transformArg = [](const Value& v) {
        GameObject* go = ScriptObject(v);
        return go != nullptr ? go->transform() : nullptr;
    };
    // Scripts give coordinates as separate numbers, and this packs three of them in x, y, z order.
    auto v3 = [](float x, float y, float z) { return Vector3{x, y, z}; };
    // Many tools take their first argument as a raw Value so that ScriptObject can accept either
    // form of a scene object. Those that declare a Transform or a component take exactly that
    // type.
    lua.Bind<WidgetLuaToolsFace>("WidgetLuaTools")
        .Static("GetChildComponent",
                [](Value o, std::string_view path, std::string typeName) {
                    // typeName is a std::string here and not a view because c_str() needs text
                    // that ends in a zero, which a string_view does not promise.
                    return W::GetChildComponent(ScriptObject(o), path, typeName.c_str());
                })
        .Static("AddComponent",
                [](Value o, std::string typeName) { return W::AddComponent(ScriptObject(o), typeName.c_str()); })
        .Static("RemoveComponent", [](engine::Component* c) { W::RemoveComponent(c); })
        .Static("SetComponentEnable", [](Value o, std::string_view typeName,
                                         bool flag) { W::SetComponentEnable(ScriptObject(o), typeName, flag); })
        .Static("FindChildGameObject",
                [](Value o, std::string_view path) { return W::FindChildGameObject(ScriptObject(o), path); })
        .Static("FindChildTransform",
                [](Value o, std::string_view path) { return W::FindChildTransform(ScriptObject(o), path); })
        .Static("SetActive", [](Value o, bool flag) { W::SetActive(ScriptObject(o), flag); })
        .Static("CreateObject", [](std::string_view name) { return W::CreateObject(name); })
        .Static("DestroyObject", [](Value o) { W::DestroyObject(ScriptObject(o)); })
        .Static("SetGameObjectLayer",
                [transformArg](Value o, int layer, bool recursive) {
                    // The layer tool works on transforms, so the argument goes through
                    // transformArg, while SetActive and DestroyObject above take the object
                    // itself.
                    W::SetGameObjectLayer(transformArg(o), layer, recursive);
                })
        .Static("RaycastAll", [](float x, float y, float z, float dx, float dy, float dz,
                                 lua::Function f) { W::RaycastAll(x, y, z, dx, dy, dz, f); })
        .Static("RaycastAllReturn",
                [&lua](float x, float y, float z, float dx, float dy, float dz) {
                    // The lambda keeps a reference to the Lua state, which must therefore outlive
                    // the bound function.
                    lua::Values items;
                    // The hits are bound by non-const reference so that each can be moved into its
                    // Lua wrapper. The returned container lives until the loop ends.
                    for (engine::RaycastHit& hit : W::RaycastAllReturn(x, y, z, dx, dy, dz)) {
                        items.push_back(lua.Wrap(std::move(hit)));
                    }
                    // The wrapped hits become one list with the order of the ray cast kept. With
                    // no hits there is nothing to wrap and the list is empty, so a script can loop
                    // over the result directly.
                    return lua.ToTable(items);
                })
        .Static("IsOverUI", [] { return W::IsOverUI(); })
        .Static("IsOverUIByRay", [](float x, float y) { return W::IsOverUIByRay(x, y); })
        .Static("GetCamera", [](int type) { return W::GetCamera(static_cast<CameraType>(type)); })
        .Static("SetSkyBox", [](engine::Material* m) { W::SetSkyBox(m); })
        .Static("SetCamera", [](engine::Camera* to, engine::Camera* from) { W::SetCamera(to, from); })
        .Static("SetCameraProperty",
                [](std::string_view name, engine::Camera* camera, lua::Function action) {
                    // The callback is tested before it is moved from. A nil one reaches the tool
                    // as an empty std::function, which the tool can test, and not as a wrapper
                    // around nothing.
                    W::SetCameraProperty(name, camera, action ? LuaFramework::LuaHelper::Action(std::move(action))
                                                              : std::function<void()>());
                })
        .Static("Postion3DTo2D", [](float x, float y, float z, engine::Camera* world,
                                    engine::Camera* view) { return W::Postion3DTo2D(x, y, z, world, view); })
        .Static("ScreenToParentPixels", [](float x, float y, Transform* t) { return W::ScreenToParentPixels(x, y, t); })
        .Static("SetUITextureShader",
                [](ui::UITexture* t, std::string_view shader) { W::SetUITextureShader(t, shader); })
        .Static("GetTypewriterEffectFinish", [](Value o) { return W::GetTypewriterEffectFinish(ScriptObject(o)); })
        .Static("AddTypewriterEffectFinishEvent",
                [](ui::TypewriterEffect* e, lua::Function f) { W::AddTypewriterEffectFinishEvent(e, std::move(f)); })
        .Static("SetBillBoard", [](Value o, std::string_view name) { W::SetBillBoard(ScriptObject(o), name); })
        .Static("PlayParticleSystem", [](Value o, float scale) { W::PlayParticleSystem(ScriptObject(o), scale); })
        .Static("SetOnToggle",
                [](ui::UIToggle* t, lua::Function action, int mode) {
                    // Same handling of a missing callback as in SetCameraProperty; the mode is
                    // passed through as the plain number the script gave.
                    W::SetOnToggle(t, action ? LuaFramework::LuaHelper::Action(std::move(action)) : std::function<void()>(),
                                   mode);
                })
        .Static("SarvelPosition",
                [transformArg, v3](Value o, float x, float y, float z, float tx, float ty, float tz, float d) {
                    // The six coordinates are split into two vectors: (o, 0, 0, 0, 1, 2, 3, 0.5)
                    // calls the tool with {0, 0, 0}, {1, 2, 3} and 0.5. Both helper lambdas are
                    // captured by value because the bound function outlives this step.
                    W::SarvelPosition(transformArg(o), v3(x, y, z), v3(tx, ty, tz), d);
                })
        .Static("SarvelLocalPosition",
                [transformArg, v3](Value o, float x, float y, float z, float tx, float ty, float tz, float d) {
                    // The local form splits its numbers the same way and also accepts an object or
                    // a transform. SarvelLocalScale after it declares a Transform, so an object is
                    // not converted for it.
                    W::SarvelLocalPosition(transformArg(o), v3(x, y, z), v3(tx, ty, tz), d);
                })
        .Static("SarvelLocalScale", [v3](Transform* t, float x, float y, float z, float tx, float ty, float tz,
                                         float d) { W::SarvelLocalScale(t, v3(x, y, z), v3(tx, ty, tz), d); })
        .Static("SetMazeBorderSize", [](Value o, float w, float h) { W::SetMazeBorderSize(ScriptObject(o), w, h); })
        .Static("SetMazeVisitorSize", [](Transform* t, float size) { W::SetMazeVisitorSize(t, size); })
        .Static("SaveFile",
                [](std::string_view path, const LuaFramework::ByteBuffer* buffer) { W::SaveFile(path, buffer); })
        .Static("ReadFile", [](std::string_view path) { return W::ReadFile(path); })
        // A folder that is not there is an error the script sees.
        .Static("ClearOtherPlayerData",
                [](std::string_view path, std::string_view id) {
                    // The tool reports failure with a bool that a script could easily ignore, so
                    // false is turned into an exception here and a successful call returns
                    // nothing.
                    if (!W::ClearOtherPlayerData(path, id)) {
                        // The path is copied into a std::string because a string_view cannot be
                        // joined to text with the plus operator.
                        throw std::runtime_error("no folder '" + std::string(path) + "' to clear");
                    }
                })
        .Static("GetAllLuaDataFile", [] { return W::GetAllLuaDataFile(); })
        .Static("GetAllLuaDataFileName", [] { return W::GetAllLuaDataFileName(); });
}

} // namespace vor
