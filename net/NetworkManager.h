#pragma once
// The connection supervisor: keeps the game connection alive and moves every received message
// to its consumer. It owns the connection service, sends the heartbeat from a background
// thread, watches the link with its watchdogs, re-logs in after a drop and, once per frame,
// dispatches every received message: connection bookkeeping, then the router, then Lua's
// Network.OnSocket for what the router did not consume.
//
// Threads: everything runs on the main thread except the heartbeat thread (which reads only
// atomics the main thread sets, and sends through the service's send lock) and the status
// listener, which the connection calls on any thread and which only stores the status.

#include "messages/CmdCode.h"
#include "messages/Record.h"
#include "net/CNetRecvMsg.h"
#include "net/ILogicHandleMessage.h"
#include "net/NetSettings.h"
#include "net/NetworkStatus.h"
#include "net/Service.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Component.h"
#include "platform/hook/Hook.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace vor {

enum class LoadingNetStatus : int32_t { None = 0, Loading = 1, LoadComplete = 2 };
enum class BattleNetStatus : int32_t { None = 0, Create = 1, General = 2, Special = 3 };

namespace Network {
// The heartbeat thread's sleep. The default sleeps real time; tests install a clock they
// advance. A sleep ends early, and promptly, when the stop token is raised.
class HeartbeatClock {
public:
    virtual ~HeartbeatClock() = default;
    virtual void SleepFor(std::chrono::milliseconds duration, std::stop_token stop) = 0;
};
} // namespace Network

namespace LuaFramework {

class NetworkManager : public engine::MonoBehaviour {
public:
    enum class ReLoginStatus : int32_t { None = 0, ReLoging = 1 };
    enum class ForceStatus : int32_t { None = 0, Forcing = 1 };
    enum class DataLevel : int32_t { High = 0, Low = 1 };

    // Commands whose failure is reported to Lua, in this order.
    static constexpr std::array<int32_t, 18> m_specialCmd = {320003, 60101,  350007, 330004, 60201,  60604,
                                                             60804,  340003, 60598,  60417,  220067, 60301,
                                                             300006, 160008, 410004, 60020,  60000,  60606};
    static bool IsSpecialCmd(int32_t cmd);

    // Installs the heartbeat thread's clock for supervisors started afterwards (nullptr: real time).
    static void SetHeartbeatClock(std::shared_ptr<Network::HeartbeatClock> clock);

    NetworkManager();
    ~NetworkManager() override;

    // Connection.
    void DoConnect(const std::string& ipString, int32_t port);
    void DisConnect();
    void DisConnect(NetworkStatus status);
    void ReConnect();

    // Sending.
    template <wire::GeneratedRecord T> void SendMessage(CmdCode code, const T& obj, bool isWaiting, bool isReSend);
    void SendLuaMessage(int32_t code, std::vector<uint8_t> buffer, bool isWaiting);
    void SendEmptyMessage(int32_t code, bool isWaiting);
    void SendEmptyMessage(CmdCode code, bool isWaiting);

    // Dispatches one message (also used by replayed battles).
    void onClientMsgHandle(CNetRecvMsg& msg);

    // The status listener the service calls, on any thread.
    void onNetworkStatusChanged(NetworkStatus status);
    // The key-ready step of a re-login (the login layer calls it once the new keys are in force).
    void onEncryptKeyReady();
    // On application quit: disconnect, then stop the heartbeat thread.
    void OnApplicationQuit() override;

    std::string GetIp() const;
    int32_t GetPort() const;
    int32_t time() const;
    bool HealthNetwork() const { return m_isHealthNetwork.load(std::memory_order_acquire); }
    NetworkStatus Status() const { return m_curNetStatus; }
    int32_t GetNetErrorCode() const;
    const NetworkImp::NetworkStatusHandle& StatusHandle() const { return m_handle; }
    void SetStatusHandle(NetworkImp::NetworkStatusHandle handle) { m_handle = std::move(handle); }
    const NetworkImp::NetworkStatusHandle& IndependentHandle() const { return m_independentHandle; }
    void SetIndependentHandle(NetworkImp::NetworkStatusHandle handle) { m_independentHandle = std::move(handle); }
    void InitManager();
    void ClearManager();

    // State, for the other layers and tests.
    Network::Service* service() const { return m_service.get(); }
    ILogicHandleMessage* handleMessage() const { return m_handleMessage.get(); }
    LoadingNetStatus loadingStatus() const { return m_loadingStatus.load(std::memory_order_acquire); }
    BattleNetStatus battleStatus() const { return m_battleStatus.load(std::memory_order_acquire); }
    ReLoginStatus reloginStatus() const { return m_reloginStatus; }
    ForceStatus forceStatus() const { return m_forceStatus; }
    DataLevel reloginDataLevel() const { return m_reloginDataLevel; }
    bool hearbeat() const { return m_hearbeat.load(std::memory_order_acquire); }
    bool heartThreadSwitch() const { return m_heartThreadSwitch.load(std::memory_order_acquire); }
    int32_t lastCmdCode() const { return m_lastCmdCode.load(std::memory_order_acquire); }
    int32_t lastResendCmdCode() const { return m_lastResendCmdCode; }
    float networkCostTimer() const { return m_networkCostTimer; }
    const std::string& kickInfoReson() const { return m_kickInfoReson; }
    NetworkStatus cachedStatus() const { return m_cachedStatus.load(std::memory_order_acquire); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HeartbeatLoop(std::stop_token stop);
    void StopHeartThread();
    void LeaveBus();
    void onBattleStatusChanged(BattleNetStatus status);
    void onDisplayWaiting(int32_t cmdCode, bool wait);
    void onCloseWaiting();
    void onCheckNetwork();
    void onCheckWaiting();
    void onStatusChanged(NetworkStatus status);
    bool onStatusProcess(NetworkStatus status);
    void onLoginComplate();
    void onReloginFinished();
    void onReloginComplate();
    void onDispatch(CNetRecvMsg& msg);
    void BroadcastStatus(NetworkStatus status);
    void SetHearbeat(bool on) { m_hearbeat.store(on, std::memory_order_release); }

    // Connection-level handlers.
    void onHandleCommonResult(CNetRecvMsg& msg);
    void onHandleKickOff(CNetRecvMsg& msg);
    void onHandleKickOffWithInfo(CNetRecvMsg& msg);
    void onHandleServerDown(CNetRecvMsg& msg);
    void onHandleRelogin(CNetRecvMsg& msg);
    void onHandleNoticeUpdate(CNetRecvMsg& msg);
    void onHandleSyncMsgIndex(CNetRecvMsg& msg);
    void onHandleGetCacheMsg(CNetRecvMsg& msg);

    std::unique_ptr<Network::Service> m_service;
    std::vector<std::unique_ptr<BufferReader>>* m_cacheQuque = nullptr; // owned by the service
    CNetRecvMsg m_clientMsg;
    std::unique_ptr<ILogicHandleMessage> m_handleMessage;
    NetworkImp::NetworkStatusHandle m_handle;
    NetworkImp::NetworkStatusHandle m_independentHandle;
    std::atomic<NetworkStatus> m_cachedStatus{NetworkStatus::None};
    // Several changes between two frames collapse into the last, but a link made again must not
    // collapse into the one the frame already saw: the links made are counted, and the last drop
    // is kept with the count it followed, (count << 32) | status.
    std::atomic<uint32_t> m_connectCount{0};
    std::atomic<uint64_t> m_lastDrop{0};
    uint32_t m_seenConnectCount = 0; // main thread: the count when the frame last took Connected
    NetworkStatus m_curNetStatus = NetworkStatus::None;
    float m_networkCostTimer = 0.0f;
    std::atomic<int32_t> m_lastCmdCode{-1};
    std::atomic<bool> m_hearbeat{false};
    std::atomic<LoadingNetStatus> m_loadingStatus{LoadingNetStatus::None};
    std::atomic<BattleNetStatus> m_battleStatus{BattleNetStatus::None};
    ForceStatus m_forceStatus = ForceStatus::None;
    DataLevel m_reloginDataLevel = DataLevel::High;
    ReLoginStatus m_reloginStatus = ReLoginStatus::None;
    engine::NetworkReachability m_curNetReachability = engine::NetworkReachability::NotReachable;
    float m_netReachabilityTimer = 0.0f;
    std::jthread m_heartThread;
    std::atomic<bool> m_heartThreadSwitch{false};
    std::atomic<bool> m_isInLogin{true}; // the main thread's answer, for the heartbeat thread
    std::shared_ptr<Network::HeartbeatClock> m_heartClock;
    float m_deltaTime = 0.0f;
    std::atomic<bool> m_isHealthNetwork{false};
    float m_waitCmdTime = 0.0f;
    int32_t m_lastResendCmdCode = 0;
    std::vector<uint8_t> m_byteBuffer;
    std::string m_kickInfoReson;
    int m_statusListenerId = 0;
    int m_serverTimeInvoke = 0;
    bool m_started = false;
};

template <wire::GeneratedRecord T>
void NetworkManager::SendMessage(CmdCode code, const T& obj, bool isWaiting, bool isReSend) {
    VOR_HOOK(&NetworkManager::SendMessage<T>, this, code, obj, isWaiting, isReSend);
    if (!m_service) {
        return;
    }
    if (!Network::NetSettings::isHandleWeakNetwork()) {
        if (!m_service->Connected() && !isReSend) {
            return;
        }
        if (isReSend) {
            m_lastResendCmdCode = ToInt(code);
        }
    }
    onDisplayWaiting(ToInt(code), isWaiting);
    m_service->SendNetMessageProto(static_cast<uint32_t>(code), &obj, isWaiting, isReSend);
}

} // namespace LuaFramework
} // namespace vor
