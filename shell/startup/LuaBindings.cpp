/*
 * Makes the engine, network, timer, resource, utility, behaviour and window classes callable from
 * Lua. InstallLuaHost runs once at install time and binds nothing itself: it stores
 * BindScriptClasses for the Lua host, registers component names and sets the wrapper for loaded
 * objects. BindScriptClasses later receives a state and runs the binders on it in a fixed order,
 * those added through AddScriptBinder last. Many bindings just forward to the native class; the
 * others sort out loosely typed arguments, fill in omitted flags or turn a failed read into a
 * script error.
 */
#include "shell/startup/LuaBindings.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "core/time/CoroutineManager.h"
#include "core/time/TimeManager.h"
#include "core/util/HelpTools.h"
#include "net/NetworkManager.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Time.h"
#include "platform/lua/ClassBinders.h"
#include "platform/lua/State.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITextureWidgets.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/LuaBehaviour.h"
#include "shell/host/LuaManager.h"
#include "shell/host/LuaSpaceshipController.h"
#include "shell/host/Util.h"
#include "shell/loading/LoadingController.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/StartVideoController.h"
#include "shell/scenes/VideoPlayers.h"
#include "ui/grid/UISuperGrid.h"
#include "ui/lua/InterfaceBindings.h"
#include "ui/lua/NoticeBindings.h"

namespace vor {

namespace {

// The largest texture side the scripts may ask for.
constexpr int kMaxTextureSide = 16384;

using engine::GameObject;
using engine::Transform;
using lua::Value;

// Names for the static faces in the binding.
struct ApplicationFace {};
// An empty tag like its neighbours: Bind wants a C++ type for each class, and these three are
// reached through statics alone, so no object of them is created.
struct TimeFace {};
struct UtilFace {};

// For bindings that take a raw Value because a script may pass either a GameObject or its
// Transform. Child, Peer, ClearChild and ShareTo use it; a binding with a typed GameObject*
// parameter does not get this choice.
GameObject* ObjectArg(const Value& v) {
    return ScriptObject(v);
}

// The value a reader gives, or its reason raised as the calling script's error.
template <class Read, class Arg> auto OrRaise(Read read, const Arg& arg) {
    // The reader gets `error` by reference and must fill it before it returns an empty result,
    // because the text is used in that case alone.
    std::string error;
    auto value = read(arg, error);
    if (!value) {
        throw std::runtime_error(error);
    }
    // Moves the content out of the local result, so the caller gets the plain value: Util.Int
    // yields a number, not an optional around one.
    return *std::move(value);
}

// Binds the base classes that the later binders build on, which is why BindScriptClasses calls it
// first.
void BindEngine(lua::State& lua) {
    using engine::Application;
    using engine::Time;
    // The exit code is optional: Application.Quit() ends with 0 and Application.Quit(3) with 3.
    // isPlaying is given a getter only, while targetFrameRate can also be set.
    lua.Bind<ApplicationFace>("Application")
        .Static("Quit", [](std::optional<int> code) { Application::Quit(code.value_or(0)); })
        .StaticProperty("isPlaying", [] { return Application::isPlaying(); })
        .StaticProperty(
            "targetFrameRate", [] { return Application::targetFrameRate(); },
            [](int32_t v) { Application::SetTargetFrameRate(v); });
    // Scripts can set captureFramerate; the clock values and the frame count are bound with
    // getters only.
    lua.Bind<TimeFace>("Time")
        .StaticProperty("deltaTime", [] { return Time::deltaTime(); })
        .StaticProperty("time", [] { return Time::time(); })
        .StaticProperty("frameCount", [] { return Time::frameCount(); })
        .StaticProperty(
            "captureFramerate", [] { return Time::captureFramerate(); },
            [](int32_t v) { Time::SetCaptureFramerate(v); });
    // Declares gameObject and name once for the classes that name Component as their base:
    // Transform here, LuaBehaviour and SceneManager further down, and SceneController by way of
    // LuaBehaviour.
    lua.Bind<engine::Component>("Component")
        .Property("gameObject", [](const engine::Component& c) { return c.gameObject(); })
        .Property("name", [](const engine::Component& c) { return c.name(); });
    // GetChild passes the index on unchanged, so scripts count children in the engine's numbering;
    // nothing here shifts it to suit Lua tables, which by custom start at 1.
    lua.Bind<Transform>("Transform")
        .Base<engine::Component>()
        .Property("parent", [](const Transform& t) { return t.parent(); })
        .Property("childCount", [](const Transform& t) { return t.childCount(); })
        .Method("GetChild", [](const Transform& t, int i) { return t.GetChild(i); })
        .Method("Find", [](const Transform& t, std::string_view path) { return t.Find(path); });
    // Only name has a setter. A script changes the active state through SetActive, since
    // activeSelf is bound for reading, and the layer through Util.ChangeLayer.
    lua.Bind<GameObject>("GameObject")
        .Property(
            "name", [](const GameObject& go) { return go.name(); },
            [](GameObject& go, std::string_view name) { go.SetName(name); })
        .Property("transform", [](const GameObject& go) { return go.transform(); })
        .Property("layer", [](const GameObject& go) { return go.layer(); })
        .Property("activeSelf", [](const GameObject& go) { return go.activeSelf(); })
        .Method("SetActive", [](GameObject& go, bool value) { go.SetActive(value); })
        .Static("Find", [](std::string_view name) { return GameObject::Find(name); });
    // A script can read a template's name; beyond that the value serves as an argument, as in
    // Util.InstantiateGameObject, which takes a Template rather than a GameObject.
    lua.Bind<engine::Template>("Template").Property("name", [](const engine::Template& t) { return t.name(); });
    // The widest class, used by WrapLoaded for an object that is none of the narrower kinds, so
    // that even such an object has a readable name.
    lua.Bind<engine::Object>("Engine.Object").Property("name", [](const engine::Object& o) { return o.name(); });
}

// A loaded object as the most specific class scripts know it by; nil without a Lua game.
Value WrapLoaded(engine::Object* o) {
    // The state is looked up at each call because InstallLuaHost registers this function before a
    // Lua host need exist. A missing host, a host without a state and a null object all give the
    // same empty Value.
    LuaFramework::LuaManager* host = LuaFramework::LuaManager::Registered();
    lua::State* lua = host != nullptr ? host->lua() : nullptr;
    if (lua == nullptr || o == nullptr) {
        return {};
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        return lua->Wrap(go);
    }
    // Has to come before the Component test. A Transform is a Component too, so with the two
    // swapped it would be handed to Wrap as a Component pointer, and scripts would lose Find,
    // GetChild and childCount.
    if (auto* t = dynamic_cast<Transform*>(o)) {
        return lua->Wrap(t);
    }
    if (auto* c = dynamic_cast<engine::Component*>(o)) {
        return lua->Wrap(c);
    }
    if (auto* t = dynamic_cast<engine::Template*>(o)) {
        return lua->Wrap(t);
    }
    return lua->Wrap(o);
}

void BindNetwork(lua::State& lua) {
    using LuaFramework::NetworkManager;
    // The message body arrives as lua::Bytes and is moved on, so binary content is not treated as
    // text. No Instance is bound here, so a script has to be given the manager object by some
    // other binding.
    lua.Bind<NetworkManager>("LuaFramework.NetworkManager")
        .Method("SendLuaMessage", [](NetworkManager& n, int32_t code, lua::Bytes buffer,
                                     bool isWaiting) { n.SendLuaMessage(code, std::move(buffer), isWaiting); })
        .Method("SendEmptyMessage",
                [](NetworkManager& n, int32_t code, bool isWaiting) { n.SendEmptyMessage(code, isWaiting); });
}

void BindTimers(lua::State& lua) {
    // Instance returns an address, so scripts work on the singleton itself and not on a copy. The
    // number that Add returns is what Delete takes.
    lua.Bind<TimeManager>("TimeManager")
        .Static("Instance", [] { return &TimeManager::Instance(); })
        .Method("Add",
                [](TimeManager& t, lua::Function luacb, float delayTime, int updateCount) {
                    // Without a function no timer is created, and the script receives 0 where it
                    // would otherwise get the id from TimeManager.
                    if (!luacb) {
                        return 0;
                    }
                    // The native closure takes ownership of the Lua function, so the function
                    // stays referenced for as long as the timer keeps its callback, even if the
                    // script drops its own reference.
                    return t.Add(nullptr, LuaFunction([f = std::move(luacb)] {
                                     if (f) {
                                         f.Call();
                                     }
                                 }),
                                 delayTime, updateCount);
                })
        .Method("Delete", [](TimeManager& t, int id) { t.Delete(id); });
}

// The start-up rates the pre-loading waits for; the scripts set them as their parts get ready.
void BindResources(lua::State& lua) {
    // LoadModelAsy returns nothing, so a script learns of the model only through the function it
    // passed. The object it receives there goes back through DestroyModel together with the same
    // fileName.
    lua.Bind<ResourcesManager>("ResourcesManager")
        .Static("Instance", [] { return &ResourcesManager::Instance(); })
        .Method("LoadLuaRate", [](ResourcesManager& r, float rate) { r.LoadLuaRate(rate); })
        .Method("LoadPlayerInfo", [](ResourcesManager& r, float rate) { r.LoadPlayerInfo(rate); })
        .Method("LoadPrefabRate", [](ResourcesManager& r, float rate) { r.LoadPrefabRate(rate); })
        // A model copy from its spawn pool, handed to the function once loaded; given back by path.
        .Method("LoadModelAsy", [](ResourcesManager& r, std::string_view fileName,
                                   lua::Function f) { r.LoadModelAsy(fileName, std::move(f)); })
        .Method("DestroyModel", [](ResourcesManager& r, std::string_view fileName,
                                   GameObject* go) { r.DestroyModel(fileName, go); });
}

void BindUtil(lua::State& lua) {
    // Parameters typed Value are sorted out inside the lambda by their Lua type. The bindings with
    // empty bodies, such as Log, LogError, WriteLog and CalculateTimeSpanEnd, let script calls
    // succeed while their arguments are discarded; of the log functions, LogErrorForce is the one
    // that reaches Util.
    lua.Bind<UtilFace>("Util")
        .StaticProperty(
            "hasNewVersion", [] { return Util::hasNewVersion; }, [](bool value) { Util::hasNewVersion = value; })
        .StaticProperty(
            "WritePath", [] { return Util::WritePath(); },
            [](std::string value) { Util::SetWritePath(std::move(value)); })
        .StaticProperty(
            "ABPath", [] { return Util::ABPath(); }, [](std::string value) { Util::SetABPath(std::move(value)); })
        .StaticProperty("DownloadPath", [] { return Util::DownloadPath(); })
        .StaticProperty("LuaDataPath", [] { return Util::LuaDataPath(); })
        .StaticProperty("CurrentTimeMillis", [] { return Util::CurrentTimeMillis(); })
        .Static("GetPath", [](std::string_view name) { return Util::GetPath(name); })
        .Static("GetPathResources", [](std::string_view name) { return Util::GetPathResources(name); })
        .Static("AppContentPath", [] { return Util::AppContentPath(); })
        .Static("DeleteFile", [](std::string_view path) { Util::DeleteFile(path); })
        .Static("CreateDirectory", [](std::string_view path) { Util::CreateDirectory(path); })
        .Static("DeleteDirectory", [](std::string_view path) { Util::DeleteDirectory(path); })
        .Static("SaveFileEncrypt", [](std::string_view path) { Util::SaveFileEncrypt(path); })
        .Static("md5", [](std::string_view text) { return Util::md5(text); })
        // A file that cannot be read and a value that is not a number are errors the script sees.
        .Static("md5file", [](std::string_view path) { return OrRaise(Util::ReadMd5File, path); })
        .Static("Int", [](Value o) { return OrRaise(Util::ReadInt, o); })
        .Static("Long", [](Value o) { return OrRaise(Util::ReadLong, o); })
        .Static("Float", [](Value o) { return OrRaise(Util::ReadFloat, o); })
        .Static("Random",
                [](Value min, Value max) -> Value {
                    // The Lua number type picks the overload: Random(1, 10) calls the int version,
                    // while Random(1, 2.5) calls the float one, since one argument that is not an
                    // integer is enough to leave this branch.
                    if (min.GetType() == lua::Type::Integer && max.GetType() == lua::Type::Integer) {
                        return Util::Random(static_cast<int>(min.AsInteger()), static_cast<int>(max.AsInteger()));
                    }
                    return Util::Random(static_cast<float>(min.AsNumber()), static_cast<float>(max.AsNumber()));
                })
        .Static("Uid", [](std::string_view uid) { return Util::Uid(uid); })
        .Static("GetTime", [] { return Util::GetTime(); })
        .Static("FormatLongToTimeStr", [](int64_t ms) { return Util::FormatLongToTimeStr(ms); })
        .Static("Log", [](Value) {})
        .Static("LogRed", [](Value) {})
        .Static("FightLog", [](Value) {})
        .Static("LogWarning", [](Value) {})
        .Static("LogError", [](Value) {})
        .Static("LogErrorForce", [](std::string_view text) { Util::LogErrorForce(text); })
        .Static("WriteLog", [](Value) {})
        .Static("SaveLog", [](Value) {})
        .Static("CalculateTimeSpanBegin", [] {})
        .Static("CalculateTimeSpanEnd", [](Value) {})
        .Static("onDisplayWaiting", [] { Util::onDisplayWaiting(); })
        .Static("onCloseWaiting", [] { Util::onCloseWaiting(); })
        .Static("ClearMemory", [] { Util::ClearMemory(); })
        .Static("ClearLuaMemory", [] { Util::ClearLuaMemory(); })
        .Static("Child", [](Value go, std::string_view path) { return Util::Child(ObjectArg(go), path); })
        .Static("Peer", [](Value go, std::string_view path) { return Util::Peer(ObjectArg(go), path); })
        .Static("ClearChild",
                [](Value go) {
                    GameObject* o = ObjectArg(go);
                    // A value that is neither a GameObject nor a Transform gives a null object,
                    // whose transform must not be read. Util::ClearChild is still called then,
                    // with null.
                    Util::ClearChild(o != nullptr ? o->transform() : nullptr);
                })
        .Static("AddComponent", [](GameObject* go, std::string_view assembly,
                                   std::string_view classname) { return Util::AddComponent(go, assembly, classname); })
        .Static("GetComponentsInChildren",
                [&lua](GameObject* go, std::string_view typeName) -> Value {
                    auto found = Util::GetComponentsInChildren(go, typeName);
                    // No result at all becomes nil, while a search that matched nothing becomes an
                    // empty table. A script therefore has to test for nil before it loops over the
                    // answer.
                    if (!found) {
                        return {};
                    }
                    lua::Values items;
                    for (engine::Component* c : *found) {
                        // The lambda holds the state by reference, so the lua::State object must
                        // stay in place for as long as scripts can call this binding. Each item
                        // goes to Wrap as a Component pointer, whatever type name was asked for.
                        items.push_back(lua.Wrap(c));
                    }
                    return lua.ToTable(items);
                })
        .Static("LoadAsset",
                [](engine::AssetBundle* bundle, std::string_view name) { return Util::LoadAsset(bundle, name); })
        .Static("LoadPrefab", [](std::string_view path) { return Util::LoadPrefab(path); })
        .Static("InstantiateGameObject",
                [](const engine::Template* prefab) { return Util::InstantiateGameObject(prefab); })
        .Static("SetIdentityPosition", [](GameObject* go) { Util::SetIdentityPosition(go); })
        .Static("ChangeLayer",
                [](GameObject* go, Value layer) {
                    // A number is taken as the layer's index and anything else as its name:
                    // ChangeLayer(go, 5) goes through the first branch and ChangeLayer(go, "UI")
                    // through the second.
                    if (layer.IsNumber()) {
                        Util::ChangeLayer(go, static_cast<int>(layer.AsInteger()));
                    } else {
                        Util::ChangeLayer(go, layer.AsString());
                    }
                })
        .Static("GetUIFullPath", [](GameObject* go) { return Util::GetUIFullPath(go); })
        .Static("AddClick", [](GameObject* go, lua::Function f) { Util::AddClick(go, std::move(f)); })
        .Static("CheckEnvironment", [] { return Util::CheckEnvironment(); })
        // Platform and SDK services.
        .Static("LoginOut", [] { Util::LoginOut(); })
        .Static("GetTavloTypeDesc", [](int32_t type) { return Util::GetTavloTypeDesc(type); })
        .Static("Plaform2TAVLOType",
                [](int32_t pf) { return Util::Plaform2TAVLOType(static_cast<Account::TAVLOModel>(pf)); })
        .Static("GetTavloTypeByPf",
                [](int32_t pf) { return Util::GetTavloTypeByPf(static_cast<Account::TAVLOModel>(pf)); })
        .Static("HandleSDKError", [](int32_t state) { Util::HandleSDKError(state); })
        .Static("CustomDataRep", [](std::string_view eventName, std::string_view data,
                                    bool flag) { Util::CustomDataRep(eventName, data, flag); })
        .Static("GetLocationInfoLua", [](lua::Function f) { Util::GetLocationInfoLua(std::move(f)); })
        .Static("ClearLocationInfoLua", [] { Util::ClearLocationInfoLua(); })
        .Static("CalculateLocationInfo",
                [](std::string_view a, std::string_view b) { return Util::CalculateLocationInfo(a, b); })
        .Static("IsConnected", [] { return Util::IsConnected(); })
        .Static("IsMobilePlatform", [] { return Util::IsMobilePlatform(); })
        .Static("IsUseSDK", [] { return Util::IsUseSDK(); })
        .Static("RunPlaform", [] { return Util::RunPlaform(); })
        .Static("IsiOSPlatform", [] { return Util::IsiOSPlatform(); })
        .Static("GetiOSVersion", [] { return Util::GetiOSVersion(); })
        .Static("IsOpeningLive", [] { return Util::IsOpeningLive(); })
        .Static("GetDevicePower", [] { return Util::GetDevicePower(); })
        .Static("GetNetWorkState", [] { return Util::GetNetWorkState(); })
        .Static("openThirdBox", [] { Util::openThirdBox(); })
        .Static("checkNotifyAuth", [] { return Util::checkNotifyAuth(); })
        .Static("OpenRecordingWindow", [] { Util::OpenRecordingWindow(); })
        .Static("CloseRecordingWindow", [] { Util::CloseRecordingWindow(); })
        .Static("IsCheatPackage", [] { return Util::IsCheatPackage(); })
        .Static("IsiOSCheck", [] { return Util::IsiOSCheck(); })
        .Static("CheakIsSupportAR", [] { return Util::CheakIsSupportAR(); })
        .Static("CheckIsSupportAR2", [] { return Util::CheckIsSupportAR2(); })
        .Static("ShareTo",
                [](Value go, int type, std::string_view extra) { Util::ShareTo(ObjectArg(go), type, extra); })
        // Sizes outside what a texture can have would only exhaust memory.
        .Static("ScaleTexture",
                [](const engine::Texture& texture, int width, int height) {
                    // A pointer cast, so that the wrong kind of texture shows up as null and the
                    // script gets the message below; a failed reference cast would throw
                    // std::bad_cast, which says nothing about the texture.
                    const auto* source = dynamic_cast<const engine::Texture2D*>(&texture);
                    if (source == nullptr) {
                        throw std::runtime_error("Util.ScaleTexture : the texture is no readable 2D texture");
                    }
                    // Each side is tested by itself, before Util::ScaleTexture runs: 16384 x 1
                    // passes, while 0 x 64 and 16385 x 16 raise an error that repeats the
                    // requested size.
                    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
                        throw std::runtime_error("Util.ScaleTexture : a target of " + std::to_string(width) + " x " +
                                                 std::to_string(height) + " is outside 1 to " +
                                                 std::to_string(kMaxTextureSide));
                    }
                    return Util::ScaleTexture(*source, width, height);
                })
        // The capture runs as a routine; the function gets the file's path and its PNG bytes.
        .Static("GetCapture", [](int index, float scale, lua::Function f) {
            // The Lua function moves into the completion callback that the routine carries, so it
            // outlives this call. No handle is returned; the function is the script's only notice
            // that the capture is done.
            CoroutineManager::Instance().StartCoroutine(
                Util::GetCapture(index, scale, [f = std::move(f)](std::string path, std::vector<uint8_t> png) {
                    // A script may leave the function out: the capture still runs, and only the
                    // report is skipped.
                    if (f) {
                        // Path and picture were taken by value, so both can be moved into the Lua
                        // values without copying the image. The picture travels as lua::Bytes
                        // because PNG data is binary.
                        f.Call({Value(std::move(path)), Value(lua::Bytes(std::move(png)))});
                    }
                }));
        });
}

void BindBehaviours(lua::State& lua) {
    using LuaFramework::LuaBehaviour;
    using LuaFramework::LuaSpaceshipController;
    // Each Add call moves the Lua function into the behaviour. RemoveClick and
    // RemoveInitializeItem name only the object or grid, so a script need not keep the function it
    // registered. `data` is bound as a field, which gives scripts the native member itself with no
    // setter in between.
    lua.Bind<LuaBehaviour>("LuaFramework.LuaBehaviour")
        .Base<engine::Component>()
        .Field("data", &LuaBehaviour::data)
        .Property("callbackState", [](const LuaBehaviour& b) { return b.callbackState(); })
        .Method("OnClick", [](LuaBehaviour& b) { b.OnClick(); })
        .Method("OnClickEvent", [](LuaBehaviour& b, GameObject* go) { b.OnClickEvent(go); })
        .Method("Close", [](LuaBehaviour& b) { b.Close(); })
        .Method("CloseWindows", [](LuaBehaviour& b) { b.CloseWindows(); })
        .Method("AddClick", [](LuaBehaviour& b, GameObject* go, lua::Function f) { b.AddClick(go, std::move(f)); })
        .Method("AddDoubleClick",
                [](LuaBehaviour& b, GameObject* go, lua::Function f) { b.AddDoubleClick(go, std::move(f)); })
        .Method("AddPress", [](LuaBehaviour& b, GameObject* go, lua::Function f) { b.AddPress(go, std::move(f)); })
        .Method("AddDragStart",
                [](LuaBehaviour& b, GameObject* go, lua::Function f) { b.AddDragStart(go, std::move(f)); })
        .Method("AdditionEvent",
                [](LuaBehaviour& b, GameObject* go, lua::Function f) { b.AdditionEvent(go, std::move(f)); })
        .Method("RemoveClick", [](LuaBehaviour& b, GameObject* go) { b.RemoveClick(go); })
        .Method("ClearClick", [](LuaBehaviour& b) { b.ClearClick(); })
        .Method("Find", [](LuaBehaviour& b, std::string_view name) { return b.Find(name); })
        .Method("PlayEffect", [](LuaBehaviour& b, GameObject* go) { b.PlayEffect(go); })
        .Method("AddInitializeItem",
                [](LuaBehaviour& b, UISuperGrid* grid, lua::Function f) { b.AddInitializeItem(grid, std::move(f)); })
        .Method("AddInitFinish",
                [](LuaBehaviour& b, UISuperGrid* grid, lua::Function f) { b.AddInitFinish(grid, std::move(f)); })
        .Method("RemoveInitializeItem", [](LuaBehaviour& b, UISuperGrid* grid) { b.RemoveInitializeItem(grid); });
    // Binds no members of its own; scripts use such an object through what LuaBehaviour, bound
    // just above, and Component offer.
    lua.Bind<LuaSpaceshipController>("LuaFramework.LuaSpaceshipController").Base<LuaBehaviour>();
}

// The navigator's statics and the window component. A show's second flag is optional: one flag
// then stands for both animations.
void BindWindows(lua::State& lua) {
    using Manager::SceneManager;
    // Tests for a boolean, not for truth, so an explicit false counts: Push("Shop", true) gives
    // true for both animations and Push("Shop", true, false) gives true and false. A nil or a
    // number in the last place falls back to the first flag.
    auto second = [](bool first, const Value& v) { return v.GetType() == lua::Type::Boolean ? v.AsBool() : first; };
    // Functions bound with Static are called on the class. Those bound with Method, such as
    // ShowGameBg, need the object from Instance, which is null while there is no root scene
    // manager. Add treats a missing flag as true, and GStatus is assigned as a number.
    lua.Bind<SceneManager>("Manager.SceneManager")
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return SceneManager::Instance(); })
        .Property("CurrentDepth", [](const SceneManager& m) { return m.CurrentDepth; })
        .Static("Push",
                [second](const std::string& v, bool in, Value out) { SceneManager::Push(v, in, second(in, out)); })
        .Static("Replace",
                [second](const std::string& v, bool in, Value out) { SceneManager::Replace(v, in, second(in, out)); })
        .Static("Pop",
                [second](const std::string& v, bool in, Value out) { SceneManager::Pop(v, in, second(in, out)); })
        .Static("Add", [](const std::string& v,
                          Value in) { SceneManager::Add(v, in.GetType() == lua::Type::Boolean ? in.AsBool() : true); })
        .Static("Close",
                [](const std::string& v, bool a, bool b, Value c) {
                    // An omitted last flag is left to the native Close and not turned into false
                    // here, so Close(v, a, b) and Close(v, a, b, false) take different branches.
                    if (c.GetType() == lua::Type::Boolean) {
                        SceneManager::Close(v, a, b, c.AsBool());
                    } else {
                        SceneManager::Close(v, a, b);
                    }
                })
        .Static("CloseViewWithMid",
                [](const std::string& pre, const std::string& end) { SceneManager::CloseViewWithMid(pre, end); })
        .Static("DeleteUI", [](const std::string& name, bool isNow) { SceneManager::DeleteUI(name, isNow); })
        .Static("IsShowAtTop", [](std::string_view v) { return SceneManager::IsShowAtTop(v); })
        .Static("IsOpen", [](std::string_view v) { return SceneManager::IsOpen(v); })
        .Static("IsInUI", [](std::string_view v, int type) { return SceneManager::IsInUI(v, type); })
        .Static("GetUiIndex", [](std::string_view v) { return SceneManager::GetUiIndex(v); })
        .Static("IsLoading", [] { return SceneManager::IsLoading(); })
        .Static("CurrentPhase", [] { return SceneManager::CurrentPhase(); })
        .Static("LoadSceneSysc", [](std::string_view name) { SceneManager::LoadSceneSysc(name); })
        .Static("EnterHome", [] { SceneManager::EnterHome(); })
        .Static("Reset", [] { SceneManager::Reset(); })
        .Static("SetAutoLoadMaxPercent", [](float v) { SceneManager::SetAutoLoadMaxPercent(v); })
        .Static("setPercent", [](float v) { SceneManager::setPercent(v); })
        .Static("AddBlockToScene", [] { SceneManager::AddBlockToScene(); })
        .Static("RemoveBlockToScene", [] { SceneManager::RemoveBlockToScene(); })
        .Static("PlayBGMusic", [](const std::string& name, float fade, bool loop, float volume) {
            SceneManager::PlayBGMusic(name, fade, loop, volume);
        })
        // The lifecycle's members.
        .StaticProperty(
            "isAllowUpdate", [] { return SceneManager::isAllowUpdate; },
            [](bool v) { SceneManager::isAllowUpdate = v; })
        .StaticProperty(
            "GStatus", [] { return SceneManager::GetGStatus(); },
            [](int32_t v) { SceneManager::SetGStatus(static_cast<GStatus>(v)); })
        .Static("ReLoadGame", [] { SceneManager::ReLoadGame(); })
        .Static("OnClearGame", [] { SceneManager::OnClearGame(); })
        .Static("PreLoadFinish", [] { SceneManager::PreLoadFinish(); })
        .Static("ZtSDKBeginSend201", [] { SceneManager::ZtSDKBeginSend201(); })
        .Method("ShowNewVersion", [](SceneManager& m) { m.ShowNewVersion(); })
        .Method("ShowGameBg", [](SceneManager& m) { m.ShowGameBg(); })
        .Method("DeleteGameBg", [](SceneManager& m) { m.DeleteGameBg(); })
        .Method("ShowFloatWin", [](SceneManager& m, bool show) { m.ShowFloatWin(show); });
    // Inherits the LuaBehaviour binding, so a window script has the click and grid functions on
    // the same object. UIType, UIIgnorePop and NeedResetDepth are written straight into the
    // members, while assigning isFinish or Statues goes through the native setters and whatever
    // they do.
    lua.Bind<SceneController>("SceneController")
        .Base<LuaFramework::LuaBehaviour>()
        .Field("UIType", &SceneController::UIType)
        .Field("UIIgnorePop", &SceneController::UIIgnorePop)
        .Field("NeedResetDepth", &SceneController::NeedResetDepth)
        .Property(
            "isFinish", [](const SceneController& c) { return c.isFinish(); },
            [](SceneController& c, bool v) { c.SetisFinish(v); })
        .Property(
            "Statues", [](const SceneController& c) { return c.Statues(); },
            [](SceneController& c, std::string v) { c.SetStatues(std::move(v)); })
        .Method("PlayeAnimationIndex", [](SceneController& c, int i, bool f) { c.PlayeAnimationIndex(i, f); })
        .Method("ToEnforcePlayAnimationIndex",
                [](SceneController& c, int i, bool f) { c.ToEnforcePlayAnimationIndex(i, f); })
        .Method("AnimationForward", [](SceneController& c, int i) { return c.AnimationForward(i); })
        .Method("IsPlayingAnimationIndex", [](SceneController& c, int i) { return c.IsPlayingAnimationIndex(i); })
        .Method("Remove", [](SceneController& c) { c.Remove(); });
}

} // namespace

GameObject* ScriptObject(const Value& v) {
    // Nil, numbers, strings and tables all end here as null, so a caller has one result to test
    // and need not look at the Lua type itself.
    if (v.GetType() != lua::Type::Userdata) {
        return nullptr;
    }
    const lua::Userdata u = v.AsUserdata();
    if (GameObject* go = u.As<GameObject>()) {
        return go;
    }
    // Second try, for scripts that pass the transform. Userdata that is neither a GameObject nor a
    // Transform gives null, so for another component a script has to pass its gameObject.
    Transform* t = u.As<Transform>();
    return t != nullptr ? t->gameObject() : nullptr;
}

// The list is a local static, built on first use. AddScriptBinder can therefore be called while
// other globals are still being initialised, when a global vector of this unit might not exist
// yet.
static std::vector<std::function<void(lua::State&)>>& ExtraBinders() {
    static std::vector<std::function<void(lua::State&)>> binders;
    return binders;
}

void AddScriptBinder(std::function<void(lua::State&)> binder) {
    // An empty function is dropped here because calling it in BindScriptClasses would throw
    // std::bad_function_call. A binder added after a state was bound does not reach that state,
    // since the list is read only while BindScriptClasses runs.
    if (binder) {
        ExtraBinders().push_back(std::move(binder));
    }
}

void BindScriptClasses(lua::State& lua) {
    // Goes first because Component, Transform and GameObject are bound here and later binders use
    // them as bases, arguments and results.
    BindEngine(lua);
    InstallBattleLua(lua);
    BindNoticeCentre(lua);
    BindInterface(lua);
    BindNetwork(lua);
    BindTimers(lua);
    BindResources(lua);
    BindUtil(lua);
    BindBehaviours(lua);
    BindWindows(lua);
    BindShellServices(lua);
    BindWidgetTools(lua);
    lua::ApplyClassBinders(lua);
    // Last and in the order of their adding, so an added binder finds the classes above already
    // bound. A binder must not call AddScriptBinder itself: growing the vector would invalidate
    // this loop's iterators.
    for (const auto& binder : ExtraBinders()) {
        binder(lua);
    }
}

void InstallLuaHost() {
    // Stores the function's address and binds nothing yet. It has to be set before a Lua host sets
    // up its state, or the scripts would find none of these classes.
    LuaFramework::LuaManager::BindScripts = &BindScriptClasses;
    // The text is the full name the type is registered under: the first two include the
    // LuaFramework prefix, the others are bare class names. A renamed C++ class should keep its
    // text, because whoever looks it up by name knows only that.
    engine::ComponentRegistry::Register<LuaFramework::LuaBehaviour>("LuaFramework.LuaBehaviour");
    engine::ComponentRegistry::Register<LuaFramework::LuaSpaceshipController>("LuaFramework.LuaSpaceshipController");
    engine::ComponentRegistry::Register<SceneController>("SceneController");
    engine::ComponentRegistry::Register<LoadingController>("LoadingController");
    engine::ComponentRegistry::Register<StartVideoController>("StartVideoController");
    engine::ComponentRegistry::Register<FerroVideoCtrl>("FerroVideoCtrl");
    engine::ComponentRegistry::Register<VideoPlayerCtrl>("VideoPlayerCtrl");
    engine::ComponentRegistry::Register<ApplyToUITexture>("ApplyToUITexture");
    // The toolkit widgets the shell's sample templates carry.
    engine::ComponentRegistry::Extend<ui::UILabel>("UILabel");
    engine::ComponentRegistry::Extend<ui::UISprite>("UISprite");
    engine::ComponentRegistry::Extend<ui::UITexture>("UITexture");
    engine::ComponentRegistry::Extend<ui::UISlider>("UISlider");
    Util::InstallSeams();
    // Gives the resource layer a way to turn a loaded object into a script value without knowing
    // the classes bound here. It is a plain function with no state attached, so it can be set
    // before any Lua state exists.
    ResourcesManager::SetLuaObjectWrapper(&WrapLoaded);
}

} // namespace vor
