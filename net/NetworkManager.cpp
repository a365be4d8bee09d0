/*
 * Supervises the game's server connection. A heartbeat thread sends keep-alives, and the rest of
 * the work hangs on Update, which takes the received messages from the service, hands them to the
 * router or to Lua, and then checks the link for timeouts. Link status arrives through a service
 * listener that just stores atomics; onCheckNetwork picks the stored status up once a frame and
 * passes it to onStatusChanged, which informs the handlers, Lua and the event bus. Re-login runs
 * as a chain over several messages: the re-login answer, new keys, in weak-network mode the cached
 * messages, then the player data. Start has to run first, because many methods use the service it
 * creates without testing it.
 */
#include "net/NetworkManager.h"

#include "messages/battle_flow.rec.h"
#include "messages/login.rec.h"
#include "net/CClientHandleMessage.h"
#include "net/NetworkDefine.h"
#include "net/NetworkHost.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/Invoker.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <exception>

namespace vor::LuaFramework {

namespace {

using Network::NetSettings;
using Network::NetworkDefine;
using Network::NetworkHost;

// Sleeps on a condition variable that nobody notifies, so that a stop request can cut the sleep
// short. The mutex and the variable are local because there is no shared state to guard.
class RealHeartbeatClock final : public Network::HeartbeatClock {
public:
    void SleepFor(std::chrono::milliseconds duration, std::stop_token stop) override {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // The predicate never holds, so a spurious wake-up goes back to waiting; the wait ends at
        // the timeout or at a stop request.
        wake.wait_for(lock, stop, duration, [] { return false; });
    }
};

// Holds the clock the next Start will use. Null, the initial value, makes Start build a
// RealHeartbeatClock.
std::shared_ptr<Network::HeartbeatClock>& ClockSetting() {
    static std::shared_ptr<Network::HeartbeatClock> clock;
    return clock;
}

// The last of the player-data answers: onClientMsgHandle takes it as the end of loading and,
// during a re-login, as its completion.
constexpr int32_t kPlayerDataLoaded = 20027; // no CmdCode member
constexpr float kWaitIndicatorTime = 1.5f;
// The two battle modes for which onReloginFinished asks the server to reconnect the battle.
constexpr int32_t kWolf = 21;
constexpr int32_t kDuel = 22;

bool Reachable(engine::NetworkReachability r) {
    return r != engine::NetworkReachability::NotReachable;
}

} // namespace

bool NetworkManager::IsSpecialCmd(int32_t cmd) {
    VOR_HOOK(&NetworkManager::IsSpecialCmd, cmd);
    return std::find(m_specialCmd.begin(), m_specialCmd.end(), cmd) != m_specialCmd.end();
}

// Start reads the setting once, so a clock set here leaves a running heartbeat thread on its old
// one. Passing null brings back the real clock.
void NetworkManager::SetHeartbeatClock(std::shared_ptr<Network::HeartbeatClock> clock) {
    VOR_HOOK(&NetworkManager::SetHeartbeatClock, clock);
    ClockSetting() = std::move(clock);
}

NetworkManager::NetworkManager() = default;

NetworkManager::~NetworkManager() {
    // A supervisor destroyed without its OnDestroy (engine reset) still joins its thread,
    // leaves the bus (a later battle-status broadcast would reach freed memory) and detaches
    // from the connection before the service goes.
    StopHeartThread();
    // OnDestroy clears m_started after leaving the bus itself, so the listener is not removed
    // twice.
    if (m_started) {
        LeaveBus();
    }
    // The listener captures a raw this pointer, so it has to be gone before the object is.
    // OnDestroy keeps the service pointer, so these calls also run after it.
    if (m_service) {
        m_service->RemoveNetworkStatusChanged(m_statusListenerId);
        m_service->Dispose();
    }
}

// Builds the service and its listener first, then the router, the bus and proxy registrations and
// the server clock, and starts the heartbeat thread last, once what the thread reads is in place.
void NetworkManager::Start() {
    VOR_HOOK(&NetworkManager::Start, this);
    m_curNetReachability = engine::Application::internetReachability();
    m_service = std::make_unique<Network::Service>();
    engine::Ref<NetworkManager> self(this);
    m_statusListenerId = m_service->AddNetworkStatusChanged([this](NetworkStatus status) {
        onNetworkStatusChanged(status); // the service removes us before we go
    });

    // The handlers hold a raw this pointer, so the router must not outlive this object; it is kept
    // as a member for that.
    auto router = std::make_unique<CClientHandleMessage>();
    router->AddHandle(ToInt(CmdCode::COMMON_RESULT), [this](CNetRecvMsg& m) { onHandleCommonResult(m); });
    router->AddHandle(ToInt(CmdCode::KICK_OFF), [this](CNetRecvMsg& m) { onHandleKickOff(m); });
    router->AddHandle(ToInt(CmdCode::SERVER_DOWN), [this](CNetRecvMsg& m) { onHandleServerDown(m); });
    router->AddHandle(ToInt(CmdCode::PLAT_RELOGIN_CHECK), [this](CNetRecvMsg& m) { onHandleRelogin(m); });
    router->AddHandle(ToInt(CmdCode::GAME_NOTICE_UPDATE), [this](CNetRecvMsg& m) { onHandleNoticeUpdate(m); });
    router->AddHandle(ToInt(CmdCode::NOTICE_KICK_OUT), [this](CNetRecvMsg& m) { onHandleServerDown(m); });
    router->AddHandle(ToInt(CmdCode::KICK_OFF_WITHINFO), [this](CNetRecvMsg& m) { onHandleKickOffWithInfo(m); });
    // This setting decides the registration once, while other methods read it at every call. It
    // has to be settled before Start: switched on later, the answer to SendGetCacheMessage would
    // have no handler here to carry the re-login on.
    if (NetSettings::isHandleWeakNetwork()) {
        router->AddHandle(ToInt(CmdCode::SYNC_MSG_INDEX), [this](CNetRecvMsg& m) { onHandleSyncMsgIndex(m); });
        router->AddHandle(ToInt(CmdCode::GET_CACHE_MSG), [this](CNetRecvMsg& m) { onHandleGetCacheMsg(m); });
    }
    m_handleMessage = std::move(router);

    events::EventBus::Instance().AddListener(NetworkDefine::BATTLE_STATUS_CHANGED, this,
                                             &NetworkManager::onBattleStatusChanged);
    Network::NetworkProxy::Instance().RegisterManager(this);
    // Adds 1 to the server time at each firing, so time() moves on without a message from the
    // server.
    m_serverTimeInvoke = engine::Invoker::InvokeRepeating(
        this,
        [this] {
            if (m_service) {
                m_service->SetServerTime(m_service->ServerTime() + 1);
            }
        },
        1.0f, 1.0f);

    // Filled before the thread starts, because the first round of HeartbeatLoop may already read
    // it. Update refreshes it each frame.
    m_isInLogin.store(NetworkHost::IsInLogin(), std::memory_order_release);
    m_heartClock = ClockSetting() ? ClockSetting() : std::make_shared<RealHeartbeatClock>();
    // Must be true before the thread exists, or the loop could end at its first test.
    m_heartThreadSwitch.store(true, std::memory_order_release);
    // The loop uses m_service and m_heartClock without null tests, so both have to be set by this
    // point.
    m_heartThread = std::jthread([this](std::stop_token stop) { HeartbeatLoop(stop); });
    m_started = true;
}

// Runs on its own thread until StopHeartThread. While m_hearbeat is off the loop keeps turning
// without sending, so switching it on takes effect at the next wake-up, up to HEARTBEAT_INTERVAL
// seconds later.
void NetworkManager::HeartbeatLoop(std::stop_token stop) {
    VOR_HOOK(&NetworkManager::HeartbeatLoop, this, stop);
    while (m_heartThreadSwitch.load(std::memory_order_acquire) && !stop.stop_requested()) {
        if (m_hearbeat.load(std::memory_order_acquire)) {
            m_service->SendEmptyMessage(static_cast<uint32_t>(CmdCode::COMMON_HEART_BEAT), false);
            // Index synchronisation belongs to a running game session, so it is left out while the
            // login scene is up.
            if (NetSettings::isHandleWeakNetwork() && !m_isInLogin.load(std::memory_order_acquire)) {
                m_service->SendSyncNetMessage();
            }
        }
        m_heartClock->SleepFor(std::chrono::seconds(NetworkDefine::HEARTBEAT_INTERVAL), stop);
    }
}

// Can be called repeatedly: after the first join the thread is no longer joinable. It must not be
// called from the heartbeat thread itself, which cannot join itself.
void NetworkManager::StopHeartThread() {
    VOR_HOOK(&NetworkManager::StopHeartThread, this);
    m_heartThreadSwitch.store(false, std::memory_order_release);
    if (m_heartThread.joinable()) {
        m_heartThread.request_stop(); // ends the sleep at once
        m_heartThread.join();
    }
}

void NetworkManager::LeaveBus() {
    VOR_HOOK(&NetworkManager::LeaveBus, this);
    events::EventBus::Instance().RemoveListener(NetworkDefine::BATTLE_STATUS_CHANGED, this,
                                                &NetworkManager::onBattleStatusChanged);
}

void NetworkManager::OnDestroy() {
    VOR_HOOK(&NetworkManager::OnDestroy, this);
    // The thread sends through m_service, so it has to be finished before the service is
    // disconnected and disposed of below.
    StopHeartThread();
    // Covers both a manager that never started and one already torn down.
    if (!m_started) {
        return;
    }
    // Another manager may have registered since; its registration must stay.
    if (Network::NetworkProxy::Instance().manager() == this) {
        Network::NetworkProxy::Instance().UnRegisterManager();
    }
    LeaveBus();
    engine::Invoker::CancelInvoke(m_serverTimeInvoke);
    if (m_service) {
        // Removed before Disconnect, so that closing the link no longer reports a status to this
        // object.
        m_service->RemoveNetworkStatusChanged(m_statusListenerId);
        m_service->Disconnect();
        m_service->Dispose();
    }
    m_started = false;
}

// Closes the link and ends the thread, but leaves m_started set, so a later OnDestroy still does
// the remaining clean-up.
void NetworkManager::OnApplicationQuit() {
    VOR_HOOK(&NetworkManager::OnApplicationQuit, this);
    DisConnect();
    StopHeartThread();
}

void NetworkManager::onBattleStatusChanged(BattleNetStatus status) {
    VOR_HOOK(&NetworkManager::onBattleStatusChanged, this, status);
    // Any value but None turns a ForceConnect into an abort in onNetworkStatusChanged and makes
    // onCheckNetwork keep the link across a change of network type.
    m_battleStatus.store(status, std::memory_order_release);
}

// --- connection -------------------------------------------------------------------------

void NetworkManager::DoConnect(const std::string& ipString, int32_t port) {
    VOR_HOOK(&NetworkManager::DoConnect, this, ipString, port);
    VOR_FAIL_NULL(m_service.get());
    m_service->DoConnect(ipString, port);
}

void NetworkManager::DisConnect() {
    VOR_HOOK_AS(void(NetworkManager::*)(), &NetworkManager::DisConnect, this);
    // Heartbeats are switched off before the link closes, and without a service this is all the
    // call does.
    SetHearbeat(false);
    if (m_service) {
        m_service->Disconnect();
    }
}

void NetworkManager::DisConnect(NetworkStatus status) {
    VOR_HOOK_AS(void(NetworkManager::*)(NetworkStatus), &NetworkManager::DisConnect, this, status);
    SetHearbeat(false);
    if (m_service) {
        m_service->Disconnect(status);
    }
}

void NetworkManager::ReConnect() {
    VOR_HOOK(&NetworkManager::ReConnect, this);
    SetHearbeat(false);
    if (m_service) {
        m_service->ReConnect();
    }
}

std::string NetworkManager::GetIp() const {
    VOR_HOOK(&NetworkManager::GetIp, this);
    return m_service ? m_service->Ip() : std::string();
}

int32_t NetworkManager::GetPort() const {
    VOR_HOOK(&NetworkManager::GetPort, this);
    return m_service ? m_service->Port() : 0;
}

int32_t NetworkManager::time() const {
    VOR_HOOK(&NetworkManager::time, this);
    return m_service ? m_service->ServerTime() : 0;
}

int32_t NetworkManager::GetNetErrorCode() const {
    VOR_HOOK(&NetworkManager::GetNetErrorCode, this);
    return m_service ? m_service->GetNetErrorCode() : 0;
}

void NetworkManager::InitManager() {
    VOR_HOOK(&NetworkManager::InitManager, this);
}

void NetworkManager::ClearManager() {
    VOR_HOOK(&NetworkManager::ClearManager, this);
}

// --- sending ----------------------------------------------------------------------------

void NetworkManager::SendLuaMessage(int32_t code, std::vector<uint8_t> buffer, bool isWaiting) {
    VOR_HOOK(&NetworkManager::SendLuaMessage, this, code, buffer, isWaiting);
    // Without a link the message is dropped silently, except in weak-network mode, where the
    // service is given it even while disconnected.
    if (!m_service || !(NetSettings::isHandleWeakNetwork() || m_service->Connected())) {
        return;
    }
    onDisplayWaiting(code, isWaiting);
    m_service->SendNetMessage(static_cast<uint32_t>(code), std::move(buffer), isWaiting, false);
}

void NetworkManager::SendEmptyMessage(int32_t code, bool isWaiting) {
    VOR_HOOK_AS(void(NetworkManager::*)(int32_t, bool), &NetworkManager::SendEmptyMessage, this, code, isWaiting);
    if (!m_service || !(NetSettings::isHandleWeakNetwork() || m_service->Connected())) {
        return;
    }
    onDisplayWaiting(code, isWaiting);
    m_service->SendNetMessage(static_cast<uint32_t>(code), {}, isWaiting, false);
}

// Follows the same rules as the integer overload but goes through the service's own
// SendEmptyMessage.
void NetworkManager::SendEmptyMessage(CmdCode code, bool isWaiting) {
    VOR_HOOK_AS(void(NetworkManager::*)(CmdCode, bool), &NetworkManager::SendEmptyMessage, this, code, isWaiting);
    if (!m_service || !(NetSettings::isHandleWeakNetwork() || m_service->Connected())) {
        return;
    }
    onDisplayWaiting(ToInt(code), isWaiting);
    m_service->SendEmptyMessage(static_cast<uint32_t>(code), isWaiting);
}

void NetworkManager::onDisplayWaiting(int32_t cmdCode, bool wait) {
    VOR_HOOK(&NetworkManager::onDisplayWaiting, this, cmdCode, wait);
    const bool weak = NetSettings::isHandleWeakNetwork();
    // In weak-network mode a message sent without a link starts no wait, so onCheckWaiting does
    // not time an answer that cannot come yet.
    if (!wait || (weak && !(m_service && m_service->Connected()))) {
        return;
    }
    // One command is awaited at a time, and a later one replaces it. If 20005 is sent while 20002
    // is awaited, the answer to 20002 no longer closes the block; the answer to 20005 does.
    m_lastCmdCode.store(cmdCode, std::memory_order_release);
    if (NetworkHost::HasMessageManager() && NetworkHost::Host().ShowNetworkBlock) {
        NetworkHost::Host().ShowNetworkBlock(kWaitIndicatorTime);
    }
    m_waitCmdTime = engine::Time::realtimeSinceStartup();
}

void NetworkManager::onCloseWaiting() {
    VOR_HOOK(&NetworkManager::onCloseWaiting, this);
    // -1 stands for "nothing awaited"; onCheckWaiting times codes from 1 upwards.
    m_lastCmdCode.store(-1, std::memory_order_release);
    if (NetworkHost::HasMessageManager() && NetworkHost::Host().CloseNetworkBlock) {
        NetworkHost::Host().CloseNetworkBlock();
    }
    m_waitCmdTime = engine::Time::realtimeSinceStartup();
}

// --- status -----------------------------------------------------------------------------

void NetworkManager::onNetworkStatusChanged(NetworkStatus status) {
    VOR_HOOK(&NetworkManager::onNetworkStatusChanged, this, status);
    // A ForceConnect would lead to a silent reconnect in onStatusProcess. During a battle, while
    // loading, or while the re-login answer is awaited, it is turned into an abort, which is
    // treated as a real drop.
    if (status == NetworkStatus::ForceConnect &&
        (m_battleStatus.load(std::memory_order_acquire) != BattleNetStatus::None ||
         m_loadingStatus.load(std::memory_order_acquire) == LoadingNetStatus::Loading ||
         m_lastCmdCode.load(std::memory_order_acquire) == ToInt(CmdCode::PLAT_RELOGIN_CHECK))) {
        status = NetworkStatus::ConnectAbort;
    }
    if (status == NetworkStatus::Connected) {
        // Numbers the links, so that onCheckNetwork can tell a new link from the one it already
        // knows even when both show as Connected.
        m_connectCount.fetch_add(1, std::memory_order_acq_rel);
    } else if (status != NetworkStatus::Connecting && status != NetworkStatus::None &&
               status != NetworkStatus::ForceConnect) {
        // a ForceConnect only asks for a link; one made since has answered it
        const uint64_t after = m_connectCount.load(std::memory_order_acquire);
        // Packs the link number into the high 32 bits and the status into the low 32, so one
        // atomic store keeps the pair consistent. A drop of the third link carries 3 in its high
        // half.
        m_lastDrop.store((after << 32) | static_cast<uint32_t>(status), std::memory_order_release);
    }
    // Stored after the link count and the drop: a reader that sees this status with acquire order
    // also sees those two.
    m_cachedStatus.store(status, std::memory_order_release);
    m_isHealthNetwork.store(status == NetworkStatus::Connected, std::memory_order_release);
}

// Works in three steps: time out a slow or silent link, look for a change of network, then pass
// status changes on to onStatusChanged. The first two steps just ask the service to disconnect;
// the resulting status comes back through the listener.
void NetworkManager::onCheckNetwork() {
    VOR_HOOK(&NetworkManager::onCheckNetwork, this);
    const NetworkStatus cached = m_cachedStatus.load(std::memory_order_acquire);
    if (cached == NetworkStatus::Connecting) {
        // The same timer serves two phases: here it measures how long connecting takes, and below
        // how long the server has been silent. onStatusProcess zeroes it at a status change so
        // that one phase does not count towards the other.
        m_networkCostTimer += m_deltaTime;
        if (m_networkCostTimer > static_cast<float>(NetworkDefine::MAX_CONNECTION_TIMEOUT)) {
            m_service->Disconnect(NetworkStatus::ConnectTimeOut);
            m_networkCostTimer = 0.0f;
            onCloseWaiting();
        }
    }
    if (cached == NetworkStatus::Connected && m_hearbeat.load(std::memory_order_acquire)) {
        // Each heartbeat reply sets this back to zero in onClientMsgHandle, so passing the limit
        // means that no reply came for MAX_WAITING_TIME seconds of counted frame time.
        m_networkCostTimer += m_deltaTime;
        if (m_networkCostTimer > static_cast<float>(NetworkDefine::MAX_WAITING_TIME)) {
            m_service->Disconnect(NetworkStatus::ConnectAbort);
            m_networkCostTimer = 0.0f;
            onCloseWaiting();
        }
        // Network changes are looked at once loading is complete, and then just once per
        // MAX_SWITCH_TIME rather than every frame.
        if (m_loadingStatus.load(std::memory_order_acquire) == LoadingNetStatus::LoadComplete) {
            m_netReachabilityTimer += engine::Time::unscaledDeltaTime();
            if (m_netReachabilityTimer > static_cast<float>(NetworkDefine::MAX_SWITCH_TIME)) {
                m_netReachabilityTimer = 0.0f;
                const engine::NetworkReachability now = engine::Application::internetReachability();
                const bool noBattle = m_battleStatus.load(std::memory_order_acquire) == BattleNetStatus::None;
                // Compares with the network recorded at Start or when a link was last processed,
                // not with the previous sample. With Wi-Fi recorded and the carrier found now, the
                // link is cut outside a battle and kept during one.
                if (Reachable(now) && noBattle && now != m_curNetReachability) {
                    // a switch between Wi-Fi and the carrier (either way) breaks the old route;
                    // reaching a network after none was recorded keeps the link
                    if (Reachable(m_curNetReachability)) {
                        m_service->Disconnect(NetworkStatus::ConnectAbort);
                    }
                } else if (Reachable(m_curNetReachability) && !Reachable(now)) {
                    // Losing the network altogether cuts the link during a battle too, since the
                    // branch above needs a reachable network.
                    m_service->Disconnect(NetworkStatus::ConnectAbort);
                }
            }
        }
    }
    // Both statuses read Connected, so the link number is what gives the change away: with link 4
    // taken in and a count of 5, link 4 has gone and another has replaced it.
    if (m_curNetStatus == NetworkStatus::Connected &&
        m_cachedStatus.load(std::memory_order_acquire) == NetworkStatus::Connected &&
        m_connectCount.load(std::memory_order_acquire) != m_seenConnectCount) {
        // The link went and was made again between two frames: its drop is a change of its own,
        // taken first, so that what follows a new link (the re-login) runs. A link closed
        // without a word of its own is taken as an orderly close.
        const uint64_t drop = m_lastDrop.load(std::memory_order_acquire);
        // Tells whether the recorded drop belongs to the link last taken in. With link 4 seen, a
        // drop numbered 4 is the one that ended it and its status is used; a drop numbered 3 is
        // older and is passed over.
        const bool since = (drop >> 32) >= m_seenConnectCount;
        onStatusChanged(since ? static_cast<NetworkStatus>(drop & 0xFFFFFFFFu) : NetworkStatus::DisConnect);
    }
    const NetworkStatus latest = m_cachedStatus.load(std::memory_order_acquire);
    const uint32_t connects = m_connectCount.load(std::memory_order_acquire);
    // After a drop was handled just above, m_curNetStatus is no longer Connected, so this test
    // lets the new link through in the same frame.
    if (latest != m_curNetStatus) {
        if (latest == NetworkStatus::Connected) {
            // Set before onStatusChanged, so this link is the known one from here on and the test
            // above stays quiet until another replaces it.
            m_seenConnectCount = connects;
        }
        onStatusChanged(latest);
    }
}

// Treats an awaited answer that takes longer than MAX_CMD_WAITING_TIME seconds as a dead link.
// GAME_CHECK_LOGIN is exempt and may take longer.
void NetworkManager::onCheckWaiting() {
    VOR_HOOK(&NetworkManager::onCheckWaiting, this);
    const int32_t awaited = m_lastCmdCode.load(std::memory_order_acquire);
    if (m_curNetStatus == NetworkStatus::Connected && awaited >= 1 && awaited != ToInt(CmdCode::GAME_CHECK_LOGIN) &&
        engine::Time::realtimeSinceStartup() - m_waitCmdTime >
            static_cast<float>(NetworkDefine::MAX_CMD_WAITING_TIME)) {
        m_service->Disconnect(NetworkStatus::ConnectAbort);
        // Resets the awaited code, so the timeout does not fire again on the next frame.
        onCloseWaiting();
    }
}

// Order matters to the callbacks: m_handle runs while m_curNetStatus still holds the old status,
// m_independentHandle after the new one is in place. A status equal to the current one is ignored.
void NetworkManager::onStatusChanged(NetworkStatus status) {
    VOR_HOOK(&NetworkManager::onStatusChanged, this, status);
    if (status == m_curNetStatus) {
        return;
    }
    if (m_handle) {
        m_handle(status);
    }
    m_curNetStatus = status;
    if (status != NetworkStatus::Connected) {
        // Switched on again by onLoginComplate or onReloginComplate, so a bare Connected status
        // does not restart it.
        NetworkHost::CallMethod("NetManager", "SetTimeState", {lua::Value(false)});
    }
    // An independent handler takes over completely: the forced reconnect, the heartbeat stop in
    // onStatusProcess and the broadcast are all skipped.
    if (m_independentHandle) {
        m_independentHandle(status);
        return;
    }
    if (onStatusProcess(status)) {
        BroadcastStatus(status);
    }
}

void NetworkManager::BroadcastStatus(NetworkStatus status) {
    VOR_HOOK(&NetworkManager::BroadcastStatus, this, status);
    events::EventBus::Instance().Broadcast(NetworkDefine::NETWORK_STATUS_CHANGED, status,
                                           m_loadingStatus.load(std::memory_order_acquire),
                                           m_battleStatus.load(std::memory_order_acquire), m_kickInfoReson);
}

// Answers whether the status should be broadcast. A forced reconnect is kept quiet: ForceConnect
// starts it and the following Connected ends it, both answering false; another outcome gives up
// and is broadcast.
bool NetworkManager::onStatusProcess(NetworkStatus status) {
    VOR_HOOK(&NetworkManager::onStatusProcess, this, status);
    m_networkCostTimer = 0.0f;
    if (status == NetworkStatus::Connected) {
        m_curNetReachability = engine::Application::internetReachability();
        m_netReachabilityTimer = 0.0f;
    } else {
        // The heartbeat comes back on with the login or re-login answer, not with the link itself.
        SetHearbeat(false);
    }
    // Returns before the force state is touched, so a forced reconnect survives its own Connecting
    // phase.
    if (status == NetworkStatus::Connecting) {
        return true;
    }
    if (status == NetworkStatus::Connected && m_forceStatus == ForceStatus::Forcing) {
        m_forceStatus = ForceStatus::None;
        // Low makes onReloginFinished skip the player data reload, as the game kept its data
        // through the short break.
        m_reloginDataLevel = DataLevel::Low;
        if (auto& relogin = NetworkHost::Login().C2SReLogin) {
            relogin();
        }
        return false;
    }
    if (status == NetworkStatus::ForceConnect && m_forceStatus != ForceStatus::Forcing) {
        m_forceStatus = ForceStatus::Forcing;
        m_reloginDataLevel = DataLevel::Low;
        m_networkCostTimer = 0.0f;
        m_service->ReConnect();
        return false;
    }
    // Reached when the forced attempt did not end in a link. High makes the next re-login load the
    // player data again.
    if (m_forceStatus == ForceStatus::Forcing) {
        m_forceStatus = ForceStatus::None;
        m_reloginDataLevel = DataLevel::High;
    }
    return true;
}

// --- per frame --------------------------------------------------------------------------

void NetworkManager::Update() {
    VOR_HOOK(&NetworkManager::Update, this);
    if (!m_service) {
        return;
    }
    m_isInLogin.store(NetworkHost::IsInLogin(), std::memory_order_release);
    m_cacheQuque = m_service->PopMessage();
    const float unscaled = engine::Time::unscaledDeltaTime();
    // A frame longer than one second counts as zero, so a long stall does not trip the link
    // timeouts: 0.02 s is added as it is, 3.5 s adds nothing.
    m_deltaTime = unscaled > 1.0f ? 0.0f : unscaled;
    if (m_cacheQuque != nullptr) {
        for (std::unique_ptr<BufferReader>& reader : *m_cacheQuque) {
            if (!reader) {
                continue;
            }
            // Copied because the reader is moved away next, while the id is still needed for the
            // log and the comparisons after the handler.
            const int32_t id = reader->CmdID();
            m_clientMsg.msgID = id;
            m_clientMsg.msgData = std::move(reader);
            // one failing message is dropped; the rest of the frame's messages still go out
            try {
                onClientMsgHandle(m_clientMsg);
            } catch (const std::exception& e) {
                log::ErrorAt("NetworkManager.Update", "message " + std::to_string(id) + " dropped: " + e.what());
            } catch (...) {
                log::ErrorAt("NetworkManager.Update", "message " + std::to_string(id) + " dropped");
            }
            // Tested after the handler. If the handler sent a new awaited command, m_lastCmdCode
            // already holds that one and its wait stays open. The wait is closed even when the
            // handler threw.
            if (m_lastCmdCode.load(std::memory_order_acquire) == id) {
                onCloseWaiting();
            }
            // The answer has come, so onReloginComplate need not ask about this command any more.
            if (!NetSettings::isHandleWeakNetwork() && m_lastResendCmdCode == id) {
                m_lastResendCmdCode = 0;
            }
            // m_clientMsg is shared by all messages, so nothing of this one may remain once its
            // reader goes back to the list.
            m_clientMsg.msgID = 0;
            m_clientMsg.m_dataStream = nullptr;
            reader = std::move(m_clientMsg.msgData); // back in the list: the next pop reuses it
        }
        m_cacheQuque = nullptr;
    }
    // The checks come after the messages, so a heartbeat reply or awaited answer received in this
    // frame counts before the timeouts are tested.
    onCheckNetwork();
    onCheckWaiting();
#ifndef NDEBUG
    // debug builds: W drops the link, to exercise the reconnection path
    if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>('w'))) {
        m_service->DisconnectGM();
    }
#endif
}

void NetworkManager::onClientMsgHandle(CNetRecvMsg& msg) {
    VOR_HOOK(&NetworkManager::onClientMsgHandle, this, msg);
    const int32_t id = msg.msgID;
    if (id == ToInt(CmdCode::SINGLE_PUSH_FIGHT_MSG)) {
        // This object listens to the same event, so the broadcast also updates its own
        // m_battleStatus.
        events::EventBus::Instance().Broadcast(NetworkDefine::BATTLE_STATUS_CHANGED, BattleNetStatus::Create);
        log::Error("NetworkManager.onClientMsgHandle : msgID : " + std::to_string(id));
    }
    // The states are changed before onDispatch, so the handlers and Lua already find the new ones.
    switch (id) {
    case ToInt(CmdCode::PLAT_RELOGIN_CHECK):
        SetHearbeat(true);
        m_loadingStatus.store(LoadingNetStatus::Loading, std::memory_order_release);
        // Stays set until the player data is in or, at the Low data level, until
        // onReloginFinished; whichever comes clears it and calls onReloginComplate once.
        m_reloginStatus = ReLoginStatus::ReLoging;
        break;
    case ToInt(CmdCode::COMMON_HEART_BEAT):
        m_networkCostTimer = 0.0f;
        return; // the heartbeat reply goes nowhere else
    case ToInt(CmdCode::GAME_CHECK_LOGIN):
        SetHearbeat(true);
        m_loadingStatus.store(LoadingNetStatus::Loading, std::memory_order_release);
        // A full login drops any re-login in progress, so the 20027 that follows it does not run
        // onReloginComplate.
        m_reloginStatus = ReLoginStatus::None;
        onLoginComplate();
        break;
    case kPlayerDataLoaded:
        m_loadingStatus.store(LoadingNetStatus::LoadComplete, std::memory_order_release);
        if (m_reloginStatus == ReLoginStatus::ReLoging) {
            m_reloginStatus = ReLoginStatus::None;
            onReloginComplate();
        }
        break;
    default:
        break;
    }
    onDispatch(msg);
}

void NetworkManager::onDispatch(CNetRecvMsg& msg) {
    VOR_HOOK(&NetworkManager::onDispatch, this, msg);
    // Native handlers come first; a message the router does not take goes to Lua as raw bytes.
    if (m_handleMessage && m_handleMessage->ClientHandleMessage(msg)) {
        return;
    }
    // Cleared even for a message without data, so Lua gets an empty body and not the previous
    // message's bytes.
    m_byteBuffer.clear();
    if (msg.msgData) {
        // the whole body, whatever a handler has read of it
        std::span<const uint8_t> all = msg.msgData->stream().Content();
        m_byteBuffer.assign(all.begin(), all.end());
    }
    NetworkHost::CallMethod("Network", "OnSocket", {lua::Value(msg.msgID), lua::Value::FromBytes(m_byteBuffer)});
}

// --- login and re-login -----------------------------------------------------------------

void NetworkManager::onLoginComplate() {
    VOR_HOOK(&NetworkManager::onLoginComplate, this);
    // A fresh login starts a new session, so what was kept for resending in the old one is
    // dropped.
    if (NetSettings::isHandleWeakNetwork()) {
        m_service->ResetWeakNetCache();
    } else {
        m_lastResendCmdCode = 0;
    }
    NetworkHost::CallMethod("NetManager", "InitState");
    NetworkHost::CallMethod("NetManager", "SetTimeState", {lua::Value(true)});
}

void NetworkManager::onHandleRelogin(CNetRecvMsg& msg) {
    VOR_HOOK(&NetworkManager::onHandleRelogin, this, msg);
    SetHearbeat(true);
    if (auto& getKeys = NetworkHost::Login().C2SGetEncryptInfo) {
        engine::Ref<NetworkManager> self(this);
        getKeys([self] {
            // The keys arrive later, and the manager may be gone by then; in that case the
            // callback does nothing.
            if (NetworkManager* mgr = self.get()) {
                mgr->onEncryptKeyReady();
            }
        });
    }
    // Stays true while the new keys are on their way; onEncryptKeyReady sets it back.
    m_service->SetNetState(true);
}

void NetworkManager::onEncryptKeyReady() {
    VOR_HOOK(&NetworkManager::onEncryptKeyReady, this);
    VOR_FAIL_NULL(m_service.get());
    m_service->SetNetState(false);
    if (NetSettings::isHandleWeakNetwork()) {
        m_service->SendGetCacheMessage(); // its answer continues at onReloginFinished
        return;
    }
    onReloginFinished();
}

// Last stage of the re-login, reached straight from onEncryptKeyReady or, in weak-network mode,
// after the cached messages have been resent.
void NetworkManager::onReloginFinished() {
    VOR_HOOK(&NetworkManager::onReloginFinished, this);
    m_service->SendNewEncryptMessage();
    // the data reload and the battle's reconnect are the re-login's own: never held
    const Network::Service::ReloginRequests own(*m_service);
    // At the Low level the re-login completes here. Otherwise the player data is requested, and
    // completion waits for the closing 20027 in onClientMsgHandle.
    if (m_reloginDataLevel == DataLevel::Low) {
        m_loadingStatus.store(LoadingNetStatus::LoadComplete, std::memory_order_release);
        if (m_reloginStatus == ReLoginStatus::ReLoging) {
            m_reloginStatus = ReLoginStatus::None;
            onReloginComplate();
        }
    } else if (auto& playerData = NetworkHost::Login().C2SPlayerData) {
        playerData();
    }
    // Low holds for one re-login; the next one reloads the data unless a forced reconnect asks for
    // less.
    m_reloginDataLevel = DataLevel::High;
    const int32_t mode = NetworkHost::GetBattleState();
    // Independent of the data level. A battle state of 21 sends a request with roomType 21; -1, no
    // battle data, sends none.
    if (mode == kWolf || mode == kDuel) {
        C2SReconnect record;
        record.roomType = mode;
        SendMessage(CmdCode::SINGLE_RECONNECT, record, false, false);
    }
}

void NetworkManager::onReloginComplate() {
    VOR_HOOK(&NetworkManager::onReloginComplate, this);
    NetworkHost::CallMethod("NetManager", "SetTimeState", {lua::Value(true)});
    const BattleNetStatus battle = m_battleStatus.load(std::memory_order_acquire);
    // In weak-network mode onHandleGetCacheMsg has already resent from the cache, so just the
    // announcement is left.
    if (NetSettings::isHandleWeakNetwork()) {
        events::EventBus::Instance().Broadcast(NetworkDefine::NETWORK_RELOG_COMPLETED, battle);
        return;
    }
    const int32_t code = m_lastResendCmdCode;
    const bool waiting = m_service->CheckReSendMessage(code);
    m_service->ReSendMessage();
    events::EventBus::Instance().Broadcast(NetworkDefine::NETWORK_RELOG_COMPLETED, battle);
    // A special command that CheckReSendMessage did not find waiting is reported to Lua as a
    // settlement error, provided a battle is on.
    if (!waiting && IsSpecialCmd(code) && battle != BattleNetStatus::None) {
        NetworkHost::CallMethod("FightHandle", "BattleSettlementError", {lua::Value(code)});
    }
    m_lastResendCmdCode = 0;
}

// --- connection-level handlers ----------------------------------------------------------

void NetworkManager::onHandleCommonResult(CNetRecvMsg& msg) {
    VOR_HOOK(&NetworkManager::onHandleCommonResult, this, msg);
    std::optional<S2CTip> tip = msg.DeSerializeProtocol<S2CTip>();
    if (!tip) {
        return;
    }
    const int32_t cmd = tip->cmd;
    const std::string& key = tip->tipKey.value();
    // The link itself may still be up here, so listeners are told directly, without going through
    // onStatusChanged.
    if (cmd == ToInt(CmdCode::PLAT_RELOGIN_CHECK) || cmd == ToInt(CmdCode::GET_CACHE_MSG)) {
        BroadcastStatus(NetworkStatus::ConnectBreak); // the current status stays
    }
    // The tip answers the command named in its body, while its own id is COMMON_RESULT, so the
    // comparison in Update would not close this wait.
    if (cmd == m_lastCmdCode.load(std::memory_order_acquire)) {
        onCloseWaiting();
    } else if (IsSpecialCmd(cmd)) {
        NetworkHost::CallMethod("FightHandle", "BattleSettlementError", {lua::Value(cmd), lua::Value(key)});
    }
    // server text only ever fills positional slots; it is never a format of its own
    bool complete = true;
    // With the localized text "Need {0} of {1}" and the items 3 and 5 this gives "Need 3 of 5".
    // With just one item complete becomes false, and the text is emptied below.
    std::string text = Network::FormatPositional(NetworkHost::Localize(key), tip->paramValue, &complete);
    if (!complete) {
        std::string params;
        for (std::size_t i = 0; i < tip->paramValue.size(); ++i) {
            params += (i ? "," : "") + tip->paramValue[i];
        }
        log::Error("onHandleCommonResult error " + key + "," + params + "," + "missing parameter");
        text.clear();
    }
    if (cmd == ToInt(CmdCode::PLAT_LOGIN) && NetworkHost::Host().SetLoginGameEvent) {
        NetworkHost::Host().SetLoginGameEvent(2, false, "error4:" + text);
    } else if (cmd == ToInt(CmdCode::PLAT_SERVER_LIST) && NetworkHost::Host().SetLoginGameEvent) {
        NetworkHost::Host().SetLoginGameEvent(3, false, "error5:" + text);
    }
    // Compares the server's keys, not the localized text, so the display language has no
    // influence. The second case tests a prefix, so a key with a suffix after it matches too.
    const bool battleGone = (cmd == 60606 && (key == "战斗不存在1" || key == "战斗不存在3")) ||
                            (cmd == ToInt(CmdCode::SINGLE_RECONNECT) && key.starts_with("战斗已结束"));
    if (battleGone) {
        if (NetworkHost::Host().RemoveBlockToScene) {
            NetworkHost::Host().RemoveBlockToScene();
        }
        if (NetworkHost::Host().Pop) {
            NetworkHost::Host().Pop("SCENE", true);
        }
    }
    if (NetworkHost::HasMessageManager() && NetworkHost::Host().ShowServerWarning) {
        NetworkHost::Host().ShowServerWarning(text);
    }
    // Lua receives the raw key, even when the text could not be filled in.
    NetworkHost::CallMethod("Network", "OnCommonResult", {lua::Value(cmd), lua::Value(key)});
}

void NetworkManager::onHandleKickOff(CNetRecvMsg& msg) {
    VOR_HOOK(&NetworkManager::onHandleKickOff, this, msg);
    m_service->Disconnect(NetworkStatus::Kick);
}

void NetworkManager::onHandleKickOffWithInfo(CNetRecvMsg& msg) {
    VOR_HOOK(&NetworkManager::onHandleKickOffWithInfo, this, msg);
    // The reason is stored before the link is closed, because BroadcastStatus sends it along with
    // the status. The link is closed even when the body cannot be read.
    if (std::optional<S2CKickOffWithReason> record = msg.DeSerializeProtocol<S2CKickOffWithReason>()) {
        m_kickInfoReson = record->reason.value();
    }
    m_service->Disconnect(NetworkStatus::KickWithInfo);
}

void NetworkManager::onHandleServerDown(CNetRecvMsg& msg) {
    VOR_HOOK(&NetworkManager::onHandleServerDown, this, msg);
    // Serves both SERVER_DOWN and NOTICE_KICK_OUT, which therefore look the same to status
    // listeners.
    m_service->Disconnect(NetworkStatus::NoServer);
}

void NetworkManager::onHandleNoticeUpdate(CNetRecvMsg& msg) {
    VOR_HOOK(&NetworkManager::onHandleNoticeUpdate, this, msg);
    const Network::HostServices& host = NetworkHost::Host();
    // Outside update mode the notice is ignored. The flag is set before the panel opens, so the
    // panel can already rely on it.
    if (host.UpdateMode && host.UpdateMode()) {
        if (host.SetHasNewVersion) {
            host.SetHasNewVersion(true);
        }
        if (host.ShowNewVersion) {
            host.ShowNewVersion();
        }
    }
}

void NetworkManager::onHandleSyncMsgIndex(CNetRecvMsg& msg) {
    VOR_HOOK(&NetworkManager::onHandleSyncMsgIndex, this, msg);
    if (std::optional<S2CSyncMsgIndex> record = msg.DeSerializeProtocol<S2CSyncMsgIndex>()) {
        // The server's index confirms what it has received, so the copies kept for resending can
        // go.
        m_service->RemoveConfirmedMsgCache(record->index);
    }
}

void NetworkManager::onHandleGetCacheMsg(CNetRecvMsg& msg) {
    VOR_HOOK(&NetworkManager::onHandleGetCacheMsg, this, msg);
    if (std::optional<S2CGetCacheMsg> record = msg.DeSerializeProtocol<S2CGetCacheMsg>()) {
        // The missed messages are sent again from the server's index before the re-login goes on
        // to request data or reconnect the battle.
        m_service->ReSendCachedMessage(record->index);
        onReloginFinished();
    }
}

} // namespace vor::LuaFramework
