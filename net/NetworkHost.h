#pragma once
// What the supervisor and the router need of the layers above the network layer (the shell's
// Lua bridge, scene manager and constants, the notice centre, login, telemetry and the battle
// façade). The upper layers fill these seams at start-up; until then every call is neutral:
// nothing is shown, Lua is not called, queries give their "absent" answers.
//
// Main thread only, except IsInLogin, which the heartbeat thread asks through the atomic the
// supervisor keeps (see NetworkManager).

#include "platform/lua/Value.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vor {
class CNetRecvMsg;
}
namespace vor::engine {
class GameObject;
}
namespace vor::lua {
class State;
}

namespace vor::Network {

// Util.CallMethod: a call into a Lua function module.function. Does nothing until the Lua game
// has started (no caller installed).
class ILuaCaller {
public:
    virtual ~ILuaCaller() = default;
    virtual void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) = 0;
    // Util.CallObjectMethod: the same call, answering the function's results (none when the
    // call fails or no Lua game runs).
    virtual std::vector<lua::Value> CallObjectMethod(std::string_view module, std::string_view function,
                                                     std::span<const lua::Value> args) {
        (void)module, (void)function, (void)args;
        return {};
    }
    // The same two calls with their outcome: false, or a result that is not ok, when the Lua
    // function raised an error (already written to the error log with its traceback). No Lua
    // game or no such function is no error. Callers whose own work depends on the call look.
    virtual bool TryCallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) {
        CallMethod(module, function, args);
        return true;
    }
    virtual lua::Results TryCallObjectMethod(std::string_view module, std::string_view function,
                                             std::span<const lua::Value> args) {
        lua::Results results;
        results.ok = true;
        for (lua::Value& v : CallObjectMethod(module, function, args)) {
            results.values.push_back(std::move(v));
        }
        return results;
    }
    // A Lua function value that runs `callback` when the script calls it, for the screens that
    // answer through a callback (the UI toolkit's event delegate); nil when no Lua game runs.
    virtual lua::Value MakeCallback(std::function<void()> callback) {
        (void)callback;
        return {};
    }
    // A scene object as a script value, for calls that hand the scripts an object to fill (a
    // portrait widget); nil when no Lua game runs or the object is gone.
    virtual lua::Value WrapObject(engine::GameObject* go) {
        (void)go;
        return {};
    }
    // A value that only the running state can make (an object of a bound class, borrowed);
    // nil when no Lua game runs.
    virtual lua::Value WrapWith(const std::function<lua::Value(lua::State&)>& make) {
        (void)make;
        return {};
    }
    // CallObjectMethod whose first result, when it is a table, is handed to `read` where it lies
    // on the Lua stack, so a caller reading a few members converts nothing else.
    virtual void ReadObjectTable(std::string_view module, std::string_view function, std::span<const lua::Value> args,
                                 lua::StackReader read) {
        const std::vector<lua::Value> results = CallObjectMethod(module, function, args);
        if (!results.empty() && results.front().GetType() == lua::Type::Table) {
            results.front().AsTable().Read(read);
        }
    }
};

// The login messages and requests of the login layer (LoginDAL, PlayerDAL).
struct LoginServices {
    using Handler = std::function<void(CNetRecvMsg& msg)>;
    Handler S2CLogin;
    Handler S2CAreaList;
    Handler S2CNoticeArea;
    Handler S2CNoticeRealName;
    Handler S2CQeltAntiAddictionTip;
    Handler S2CQeltForceVerify;
    Handler S2CCheckLogin;
    Handler S2CReLogin;
    Handler S2CGetEncryptInfo;
    // PlayerDAL.C2SReLogin: 10004, awaited.
    std::function<void()> C2SReLogin;
    // PlayerDAL.C2SGetEncryptInfo: 20005, awaited; `keyReady` runs once the new keys are in force.
    std::function<void(std::function<void()> keyReady)> C2SGetEncryptInfo;
    // PlayerDAL.C2SPlayerData: 20002, awaited; the answers end with 20027.
    std::function<void()> C2SPlayerData;
};

// Everything else the network layer asks of the shell, the notice centre, the SDK bridge and
// the battle.
struct HostServices {
    // Manager.SceneManager
    std::function<bool()> IsInLogin;                   // false without a scene manager
    std::function<void()> ShowNewVersion;              // new-version panel
    std::function<void()> RemoveBlockToScene;          // lift the loading screen's input block
    std::function<void(const std::string&, bool)> Pop; // back from the top window
    // Opens a window on top of the window stack (the name, with animation).
    std::function<void(const std::string&, bool)> Push;
    // Manager.SceneManager.callBack: the one-shot action run with the next shown window.
    std::function<void(std::function<void(engine::GameObject*)>)> SetCallBack;
    // Manager.SceneManager.Instance.CurrentDepth: the running top depth; nullptr without a
    // scene manager.
    std::function<int*()> CurrentDepth;
    // AppConst.UpdateMode, Util.hasNewVersion
    std::function<bool()> UpdateMode;
    std::function<void(bool)> SetHasNewVersion;
    // MessageManager (the notice centre); absent when HasMessageManager is unset or false.
    std::function<bool()> HasMessageManager;
    std::function<void(float)> ShowNetworkBlock;
    std::function<void()> CloseNetworkBlock;
    std::function<void(const std::string&)> ShowServerWarning;
    // ZtSDK.SetEvent for the login-game step (sub-tag, state, message).
    std::function<void(int32_t, bool, const std::string&)> SetLoginGameEvent;
    // ZtSDK.ReportFPStDetail (the average frame rate) and ZtSDK.ReportDelaytDetail (the ping
    // delay in milliseconds).
    std::function<void(float)> ReportFPStDetail;
    std::function<void(int32_t)> ReportDelaytDetail;
    // GameProxy.getBattleState: the current battle mode, -1 without battle data.
    std::function<int32_t()> GetBattleState;
    // The localized text of a key (the UI toolkit's lookup); by default the toolkit's tables.
    std::function<std::string(std::string_view)> Localize;

    // For the reconnect tip. Manager.SceneManager:
    std::function<bool()> IsLoading;                       // a scene is loading (false without one)
    std::function<void(const std::string&, bool)> Replace; // replace the top window (name, animated)
    std::function<void(std::string_view)> SetGStatus;      // GStatus, by state name ("Login")
    std::function<void()> ResetLoading;                    // Reset: clear the loading flag
    // MessageManager.ShowWarning
    std::function<void(const std::string&)> ShowWarning;
    // ARPVPManager.IsAR (false without the AR layer)
    std::function<bool()> IsAR;
    // CrossPlatformManager.OpenLiveMenu: the platform's live menu shown again (nothing by default).
    std::function<void()> OpenLiveMenu;
};

class NetworkHost {
public:
    static ILuaCaller* LuaCaller();
    static void SetLuaCaller(ILuaCaller* caller); // not owned; nullptr before Lua starts
    static LoginServices& Login();
    static HostServices& Host();
    // Back to the neutral seams (tests).
    static void Reset();

    // Conveniences with the neutral answer when a seam is empty. An error raised inside the Lua
    // function comes back as false or a result that is not ok (see ILuaCaller::TryCallMethod).
    static bool CallMethod(std::string_view module, std::string_view function,
                           std::initializer_list<lua::Value> args = {});
    static lua::Results CallObjectMethod(std::string_view module, std::string_view function,
                                         std::initializer_list<lua::Value> args = {});
    static void ReadObjectTable(std::string_view module, std::string_view function,
                                std::initializer_list<lua::Value> args, lua::StackReader read);
    static lua::Value WrapObject(engine::GameObject* go);
    static lua::Value WrapWith(const std::function<lua::Value(lua::State&)>& make);
    // GameProxy.IsGaming as the report poster reads it from any thread; the battle façade
    // writes it. Reset leaves it alone: it follows the battle, not the seams.
    static bool IsGaming();
    static void SetIsGaming(bool value);
    static bool IsInLogin();
    static int32_t GetBattleState();
    static std::string Localize(std::string_view key);
    static bool HasMessageManager();
};

// Positional substitution of "{0}", "{1}", ... by the given items; "{{" and "}}" give a
// literal brace. It cannot fail: a placeholder without an item, and any other brace, stays as
// written. The output is at most NetSettings::maxTextLength() bytes: longer text is cut at a
// UTF-8 character boundary and one error line written. `complete` (when given) tells whether
// every placeholder found its item.
std::string FormatPositional(std::string_view pattern, std::span<const std::string> items, bool* complete = nullptr);

} // namespace vor::Network
