#pragma once
// The static service between the system and the Lua front end: the call gate into Lua
// (CallMethod, CallObjectMethod, ToLuaTable) and the toolbox the scripts call (folders,
// files, text loading, conversions and time, MD5, the script log, the network waiting
// block, memory, scene-object helpers). Main thread only.
//
// The gate is closed until the facade sets isLuaInit; while closed every call is dropped
// without a word. Script errors inside a called function are reported by the binding layer
// as one error line with the traceback; the caller gets the neutral result and goes on.
//
// Paths handed in by scripts are confined: writes to the persistent data folder, reads also
// to the packaged content. Anything else is refused with one error line.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/XMLParser.h"
#include "core/time/Routine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Value.h"
#include "shell/host/SDKModels.h"

namespace vor::engine {
class AssetBundle;
class AudioClip;
class AudioSource;
class Texture2D;
}
namespace vor::Network {
class ILuaCaller;
}

namespace vor {

class Util {
public:
    // --- the gate ---
    // Opened by AppFacade.StartLuaGame, closed by AppFacade.ResetManager.
    static inline bool isLuaInit = false;
    // An error raised inside the Lua function comes back as a result that is not ok (the
    // binder has written it with its traceback); the caller decides what it means for its own
    // work. A closed gate, no Lua host or a missing function is no error: ok, and no values.
    static lua::Results CallMethod(std::string_view module, std::string_view func,
                                   std::span<const lua::Value> args = {});
    // The function's results in order (none when it returned none), or not ok as above.
    static lua::Results CallObjectMethod(std::string_view module, std::string_view func,
                                         std::span<const lua::Value> args = {});
    // A new Lua table with the items at keys 1 to n; empty (invalid) when the gate is closed.
    static lua::Table ToLuaTable(std::span<const lua::Value> list);
    // The gate as the network layer's caller (the battle calls Lua through it too).
    static Network::ILuaCaller& Gate();
    // The longest "module.function" the gate joins.
    static constexpr std::size_t kMaxCallName = 256;

    // --- fields and derived paths ---
    static inline bool hasNewVersion = false;
    static const std::string& persistentDataPath();
    static const std::string& WritePath();
    static void SetWritePath(std::string value);
    static const std::string& ABPath();
    static void SetABPath(std::string value);
    static std::string BasePath();
    static std::string DownloadPath() { return BasePath(); }
    static std::string LuaDataPath();
    static int64_t CurrentTimeMillis();
    static bool isApplicationPlaying() { return true; }
    // Reads the engine's paths again (start-up, tests).
    static void InitPaths();

    // --- paths ---
    static std::string GetPath(std::string_view name);
    static std::string GetPathResources(std::string_view name);
    static std::string AppContentPath();

    // --- files and text ---
    static void DeleteFile(std::string_view path);
    static void CreateDirectory(std::string_view path);
    static void DeleteDirectory(std::string_view path);
    static void CreateOrOPenFile(std::string_view folder, std::string_view name, std::string_view info, bool isAppend);
    static void SaveFileEncrypt(std::string_view path);
    // Asynchronous, on the shared routine scheduler; exactly one of the actions runs.
    static void LoadText(std::string_view path, std::function<void(std::string)> onSuccess,
                         std::function<void(std::string)> onFailure);
    // The largest body LoadText hands over; a larger one goes to onFailure.
    static inline std::size_t maxLoadTextBytes = 16u * 1024u * 1024u;
    static std::string md5(std::string_view text);
    static std::string md5file(std::string_view path);
    // md5file for scripts: none, with the reason in `error`, when the file cannot be read.
    static std::optional<std::string> ReadMd5File(std::string_view path, std::string& error);
    static std::string ToString(std::span<const uint8_t> bytes);
    static std::string ToStringRemoveBom(std::span<const uint8_t> bytes);

    // --- XML ---
    static std::unique_ptr<XmlParser::XMLNode> LoadXml(std::string_view path);
    static XmlParser::XMLNode* SelectSingleNode(const XmlParser::XMLNode* node, const char* name);
    static const std::string* Attribute(const XmlParser::XMLNode* node, std::string_view name);
    static bool HasAttribute(const XmlParser::XMLNode* node, std::string_view name);

    // --- conversions, time and text ---
    static int32_t Int(const lua::Value& o);
    static int64_t Long(const lua::Value& o);
    static float Float(const lua::Value& o);
    // The same conversions for scripts: none, with the reason in `error`, for a value that is
    // not a number or does not fit (Int, Long and Float write it as an error line and give 0).
    static std::optional<int32_t> ReadInt(const lua::Value& o, std::string& error);
    static std::optional<int64_t> ReadLong(const lua::Value& o, std::string& error);
    static std::optional<float> ReadFloat(const lua::Value& o, std::string& error);
    static int Random(int min, int max);
    static float Random(float min, float max);
    static std::string Uid(std::string_view uid);
    static int64_t GetTime();
    static std::string FormatLongToTimeStr(int64_t l);
    static std::string StringToUnicode(std::string_view text);
    static std::vector<std::string> Matchs(std::string_view input, std::string_view pattern);
    static std::vector<std::string> MatchsDomain(std::string_view input);

    // --- script log and timing ---
    static void Log(std::string_view) {}
    static void LogRed(std::string_view) {}
    static void FightLog(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogErrorForce(std::string_view text);
    static void WriteLog(std::string_view) {}
    static void SaveLog() {}
    static void ShowGUILog() {}
    static void CalculateTimeSpanBegin() {}
    static void CalculateTimeSpanEnd(std::string_view) {}

    // One random clip of the object's skill sounder, at once on its source (SoundManager.PlaySEImmediate).
    static void PlaySound(engine::GameObject* obj);
    // How PlaySound plays a clip at once on a source: the sound manager fills it when it is built
    // (the toolbox sits below it); empty, nothing plays.
    static inline std::function<void(engine::AudioClip*, engine::AudioSource*, float)> playSEImmediate;

    // --- waiting block and memory ---
    static void onDisplayWaiting();
    static void onCloseWaiting();
    static void ClearMemory();
    static void ClearLuaMemory();

    // --- scene objects and components ---
    static engine::GameObject* Child(const engine::GameObject* go, std::string_view subnode);
    static engine::GameObject* Child(const engine::Transform* go, std::string_view subnode);
    static engine::GameObject* Peer(const engine::GameObject* go, std::string_view subnode);
    static engine::GameObject* Peer(const engine::Transform* go, std::string_view subnode);
    static void ClearChild(engine::Transform* go);
    template <class T> static T* Add(engine::GameObject* go);
    template <class T> static T* Add(engine::Transform* go) { return go ? Add<T>(go->gameObject()) : nullptr; }
    template <class T> static T* Get(const engine::GameObject* go, std::string_view subnode);
    template <class T> static T* Get(const engine::Transform* go, std::string_view subnode) {
        return go ? Get<T>(go->gameObject(), subnode) : nullptr;
    }
    template <class T> static T* Get(const engine::Component* go, std::string_view subnode) {
        return go ? Get<T>(go->gameObject(), subnode) : nullptr;
    }
    static engine::Component* AddComponent(engine::GameObject* go, std::string_view assembly,
                                           std::string_view classname);
    // Null (with the error line) when the type is unknown.
    static std::optional<std::vector<engine::Component*>> GetComponentsInChildren(engine::GameObject* go,
                                                                                  std::string_view typeName);
    static const engine::Template* LoadAsset(engine::AssetBundle* bundle, std::string_view name);
    static const engine::Template* LoadPrefab(std::string_view path);
    static engine::GameObject* InstantiateGameObject(const engine::Template* prefab);
    static void SetIdentityPosition(engine::GameObject* go);
    static void ChangeLayer(engine::GameObject* obj, std::string_view layerName);
    static void ChangeLayer(engine::GameObject* obj, int layer);
    static std::string GetUIFullPath(const engine::GameObject* go);
    static void AddClick(engine::GameObject* go, lua::Function luafunc);
    static bool CheckEnvironment() { return true; }

    // --- login services ---
    // Marks the way back from inside the game and broadcasts "SDK_LOGOUT_EVENT" with an
    // empty logout model.
    static void LoginOut();
    // 1 "Orrin", 2 "VS", 3 "Guest", 4 "QRCode", 5 "AppleId", any other "Second".
    static std::string GetTavloTypeDesc(int32_t type);
    static eTAVLOType Plaform2TAVLOType(Account::TAVLOModel pf);
    static std::string GetTavloTypeByPf(Account::TAVLOModel pf);

    // --- platform and SDK services (UtilPlatform.cpp) ---
    // The codes HandleSDKError stays silent for when they have no notice of their own.
    static const std::vector<int32_t>& notFailCodeList();
    static void HandleSDKError(int32_t state);
    // Reports "RVTestTAVLOReport" with the pairs "key,value" of `data` (";" between items; the
    // first of a key wins). `eventName` and `flag` are not used.
    static void CustomDataRep(std::string_view eventName, std::string_view data, bool flag);
    // The largest data CustomDataRep and the location texts take.
    static inline std::size_t maxCustomDataBytes = 64u * 1024u;
    // Calls `func` with the position list as JSON, or the empty text without one.
    static void GetLocationInfoLua(lua::Function func);
    static void ClearLocationInfoLua();
    // -2 for an empty text, -1 for a malformed one or no distance.
    static double CalculateLocationInfo(std::string_view first, std::string_view second);
    static bool IsConnected();
    static bool IsMobilePlatform();
    static bool IsUseSDK();
    static int32_t RunPlaform();
    static bool IsiOSPlatform() { return false; }
    static int32_t GetiOSVersion() { return 0; }
    static bool IsOpeningLive();
    static float GetDevicePower();
    static int32_t GetNetWorkState();
    static void openThirdBox();
    static bool checkNotifyAuth();
    static void OpenRecordingWindow() {}
    static void CloseRecordingWindow() {}
    static bool IsCheatPackage() { return false; }
    // True when the review-check state is 0 or -1.
    static bool IsiOSCheck();
    // AR support as the scripts ask it: a positive answer of the AR layer's support queries.
    static bool CheakIsSupportAR();
    static bool CheckIsSupportAR2();
    // A routine that captures the UI camera at the full screen size into
    // "<temporary cache>/ScreenIcon/screencapture-<index>.png" (removing screencapture-1.png)
    // and hands over its path and bytes; without a UI camera it ends and never calls back.
    // The scale is clamped to [0.1, 1] and not applied.
    static Routine GetCapture(int index, float scale,
                              std::function<void(std::string path, std::vector<uint8_t> png)> callback);
    // Shares the render target of the object's camera as a photo: types 1 and 2 to the
    // messaging service (Base64 PNG), 3 and 4 to the instant-messaging service ("/Share.png"
    // under the persistent folder); any other type shares nothing.
    static void ShareTo(engine::GameObject* go, int shareType, std::string_view extra);
    // A new ARGB32 texture of the size; pixel (x, y) is the bilinear sample at (x / w, y / h).
    static std::unique_ptr<engine::Texture2D> ScaleTexture(const engine::Texture2D& source, int targetWidth,
                                                           int targetHeight);

    // Fills the seams of the lower layers (the resource layer's paths and error log, the
    // network layer's new-version flag and Lua caller).
    static void InstallSeams();
    // Back to a closed gate and the engine's paths (tests).
    static void Reset();

    // Where a script path may go: the canonical path inside the persistent data folder (and,
    // for reads, the packaged content), or nothing with one error line naming `operation`.
    static std::optional<std::string> ConfinedPath(std::string_view path, bool forWriting, const char* operation);
};

template <class T> T* Util::Add(engine::GameObject* go) {
    if (go == nullptr) {
        return nullptr;
    }
    for (T* old : go->GetComponents<T>()) {
        engine::Object::Destroy(old);
    }
    return go->AddComponent<T>();
}

template <class T> T* Util::Get(const engine::GameObject* go, std::string_view subnode) {
    if (go == nullptr) {
        return nullptr;
    }
    engine::Transform* sub = go->transform()->Find(subnode);
    return sub ? sub->gameObject()->GetComponent<T>() : nullptr;
}

} // namespace vor
