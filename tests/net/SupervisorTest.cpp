// The supervisor's per-frame dispatch, connection-level commands, awaited replies, watchdogs
// on injected time, the status process and the re-login steps.

#include "messages/AllRecords.h"
#include "platform/ui/Localization.h"
#include "tests/net/SupervisorFixture.h"
#include "tests/net/support/NetTestUtil.h"

#include <stdexcept>

#include <sys/resource.h>

namespace vor::testsupervisor {
namespace {

using Lines = std::vector<std::string>;

TEST_F(SupervisorFixture, OneFrameDispatchesInOrderWithConnectionBookkeeping) {
    ConnectToServer();
    int masters = 0;
    int checkLogins = 0;
    NetworkHost::Login().S2CCheckLogin = [&](CNetRecvMsg&) { ++checkLogins; };
    events::EventBus::Instance().AddListener(
        "NOTICE_MASTER", events::Delegate<S2CNoticeMaster>::From(this, [&](const S2CNoticeMaster&) { ++masters; }));
    log::Capture capture;
    Inject(60015);
    Inject(10006);
    Inject(20001);
    Inject(99999, {1, 2, 3});
    InjectRecord(60016, S2CNoticeMaster{});
    Inject(20027);
    Frame();

    EXPECT_EQ(lua.Lines(),
              (Lines{"Network.OnSocket(60015, <0 bytes>)", "NetManager.InitState()", "NetManager.SetTimeState(true)",
                     "Network.OnSocket(99999, <3 bytes>)", "Network.OnSocket(20027, <0 bytes>)"}));
    EXPECT_EQ(mgr->battleStatus(), BattleNetStatus::Create);
    EXPECT_TRUE(capture.Contains("NetworkManager.onClientMsgHandle : msgID : 60015"));
    EXPECT_EQ(checkLogins, 1);
    EXPECT_EQ(masters, 1);
    EXPECT_TRUE(mgr->hearbeat());
    EXPECT_EQ(mgr->loadingStatus(), LoadingNetStatus::LoadComplete);
    EXPECT_EQ(mgr->reloginStatus(), NetworkManager::ReLoginStatus::None);
}

TEST_F(SupervisorFixture, AFailingMessageIsDroppedAndTheRestOfTheFrameStillGoesOut) {
    ConnectToServer();
    int masters = 0;
    NetworkHost::Login().S2CLogin = [](CNetRecvMsg&) { throw std::runtime_error("login handler broke"); };
    events::EventBus::Instance().AddListener(
        "NOTICE_MASTER", events::Delegate<S2CNoticeMaster>::From(this, [&](const S2CNoticeMaster&) { ++masters; }));
    log::Capture capture;
    Inject(10001);
    Inject(60016, {0xFF, 0xFF, 0xFF}); // not a record
    Inject(99999, {7});
    Frame();
    EXPECT_TRUE(capture.Contains("login handler broke"));
    EXPECT_TRUE(capture.Contains("command 60016"));
    EXPECT_EQ(masters, 0);
    EXPECT_EQ(lua.Lines(), (Lines{"Network.OnSocket(99999, <1 bytes>)"}));
}

TEST_F(SupervisorFixture, PlainConnectIsBroadcastButStartsNoHeartbeatOrItsWatchdog) {
    ConnectToServer();
    ASSERT_FALSE(statusEvents.empty());
    EXPECT_EQ(statusEvents.back().status, NetworkStatus::Connected);
    EXPECT_FALSE(mgr->hearbeat());
    Run(40.0f);
    EXPECT_EQ(mgr->Status(), NetworkStatus::Connected);
    EXPECT_TRUE(server->FramesOf(10006).empty());
}

TEST_F(SupervisorFixture, ConnectWatchdogFiresAfter15SecondsAndIgnoresLongFrames) {
    server = std::make_unique<FakeGameServer>();
    testnet::NetThreadGate gate; // the connect cannot complete
    mgr->DoConnect("127.0.0.1", server->Port());
    ASSERT_EQ(mgr->cachedStatus(), NetworkStatus::Connecting);
    for (int i = 0; i < 20; ++i) {
        Frame(2.0f); // longer than 1 s: adds nothing
    }
    EXPECT_EQ(mgr->cachedStatus(), NetworkStatus::Connecting);
    EXPECT_EQ(mgr->Status(), NetworkStatus::Connecting);
    Run(15.0f);
    EXPECT_EQ(mgr->cachedStatus(), NetworkStatus::Connecting) << "15 s is not yet above the limit";
    Frame(0.5f);
    EXPECT_EQ(mgr->cachedStatus(), NetworkStatus::ConnectTimeOut);
    Frame();
    EXPECT_EQ(mgr->Status(), NetworkStatus::ConnectTimeOut);
    EXPECT_EQ(statusEvents.back().status, NetworkStatus::ConnectTimeOut);
    gate.Open();
}

TEST_F(SupervisorFixture, HeartbeatReplyWatchdogAborts25SecondsAfterTheLastReply) {
    ConnectToServer();
    Inject(20001);
    Frame(0.5f);
    ASSERT_TRUE(mgr->hearbeat());
    Run(20.0f);
    Inject(10006); // the reply resets the timer
    Frame(0.5f);
    for (int i = 0; i < 48; ++i) { // 24 s more of other messages: no reset
        Inject(99999);
        Frame(0.5f);
    }
    EXPECT_EQ(mgr->cachedStatus(), NetworkStatus::Connected);
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(mgr->cachedStatus(), NetworkStatus::ConnectAbort);
    Frame();
    EXPECT_EQ(mgr->Status(), NetworkStatus::ConnectAbort);
    EXPECT_FALSE(mgr->hearbeat());
}

TEST_F(SupervisorFixture, AwaitedReplyWatchdog) {
    std::vector<float> blocks;
    NetworkHost::Host().HasMessageManager = [] { return true; };
    NetworkHost::Host().ShowNetworkBlock = [&](float indicator) { blocks.push_back(indicator); };
    ConnectToServer();
    // A reply closes the wait even when a router handler consumed it.
    mgr->SendEmptyMessage(CmdCode::ENCRYPT_INFO, true);
    EXPECT_EQ(mgr->lastCmdCode(), 20005);
    EXPECT_EQ(blocks, std::vector<float>{1.5f}); // the wait shows its indicator after 1.5 s
    Inject(20005);
    Frame();
    EXPECT_EQ(mgr->lastCmdCode(), -1);
    // An awaited 20001 never trips the wait check.
    mgr->SendEmptyMessage(CmdCode::GAME_CHECK_LOGIN, true);
    Run(15.0f);
    EXPECT_EQ(mgr->cachedStatus(), NetworkStatus::Connected);
    // Any other awaited command: more than 10 s of real time drops the link.
    mgr->SendEmptyMessage(CmdCode::PLAYER_INFO, true);
    Run(10.0f);
    EXPECT_EQ(mgr->cachedStatus(), NetworkStatus::Connected);
    Frame(0.5f);
    EXPECT_EQ(mgr->cachedStatus(), NetworkStatus::ConnectAbort);
    EXPECT_EQ(mgr->lastCmdCode(), -1);
}

TEST_F(SupervisorFixture, NetworkTypeCheckEveryFiveSecondsAfterLoading) {
    using R = engine::NetworkReachability;
    struct Case {
        R from, to;
        bool battle;
        bool abort;
        bool loaded = true; // the player's data have loaded (20027)
    } cases[] = {
        {R::ReachableViaLocalAreaNetwork, R::ReachableViaCarrierDataNetwork, false, true},
        {R::ReachableViaCarrierDataNetwork, R::ReachableViaLocalAreaNetwork, false, true},
        {R::ReachableViaLocalAreaNetwork, R::ReachableViaCarrierDataNetwork, true, false},
        {R::ReachableViaLocalAreaNetwork, R::NotReachable, true, true},
        {R::ReachableViaCarrierDataNetwork, R::NotReachable, false, true},
        {R::ReachableViaLocalAreaNetwork, R::ReachableViaLocalAreaNetwork, false, false},
        {R::NotReachable, R::NotReachable, false, false},
        // recorded as not reachable at connect: reaching a network later keeps the link
        {R::NotReachable, R::ReachableViaLocalAreaNetwork, false, false},
        {R::NotReachable, R::ReachableViaCarrierDataNetwork, false, false},
        {R::ReachableViaCarrierDataNetwork, R::ReachableViaCarrierDataNetwork, false, false},
        {R::ReachableViaCarrierDataNetwork, R::ReachableViaLocalAreaNetwork, true, false},
        // before the player's data have loaded the type is not checked
        {R::ReachableViaLocalAreaNetwork, R::ReachableViaCarrierDataNetwork, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from) * 10 + static_cast<int>(c.to) + (c.battle ? 100 : 0) +
                     (c.loaded ? 0 : 1000));
        engine::Application::SetInternetReachability(c.from);
        ConnectToServer();
        events::EventBus::Instance().Broadcast(Network::NetworkDefine::BATTLE_STATUS_CHANGED,
                                               c.battle ? BattleNetStatus::General : BattleNetStatus::None);
        Inject(20001);
        if (c.loaded) {
            Inject(20027);
        }
        Frame(0.5f);
        engine::Application::SetInternetReachability(c.to);
        Run(4.5f);
        EXPECT_EQ(mgr->cachedStatus(), NetworkStatus::Connected) << "checked only above 5 s";
        Run(1.0f);
        EXPECT_EQ(mgr->cachedStatus(), c.abort ? NetworkStatus::ConnectAbort : NetworkStatus::Connected);
        mgr->DisConnect();
        Frame();
    }
}

TEST_F(SupervisorFixture, ForceConnectReconnectsSilentlyAndRelogsInLight) {
    ConnectToServer();
    int relogins = 0;
    NetworkHost::Login().C2SReLogin = [&] { ++relogins; };
    statusEvents.clear();
    mgr->onNetworkStatusChanged(NetworkStatus::ForceConnect);
    Frame();
    EXPECT_EQ(mgr->forceStatus(), NetworkManager::ForceStatus::Forcing);
    EXPECT_EQ(mgr->reloginDataLevel(), NetworkManager::DataLevel::Low);
    ASSERT_TRUE(server->WaitAccepted(2));
    ASSERT_TRUE(WaitCached(NetworkStatus::Connected));
    Frame();
    EXPECT_EQ(relogins, 1);
    EXPECT_EQ(mgr->forceStatus(), NetworkManager::ForceStatus::None);
    for (const StatusEvent& e : statusEvents) {
        EXPECT_NE(e.status, NetworkStatus::ForceConnect);
        EXPECT_NE(e.status, NetworkStatus::Connected);
    }
}

// An automatic reconnect that ends in another status than Connected leaves the next re-login a
// full one, with a reload of the player's data.
TEST_F(SupervisorFixture, AnAutomaticReconnectThatFailsLeavesAFullRelogin) {
    ConnectToServer();
    server.reset(); // the server goes away: the reconnect is refused
    ASSERT_TRUE(WaitCached(NetworkStatus::ConnectBreak));
    Frame();
    mgr->onNetworkStatusChanged(NetworkStatus::ForceConnect);
    Frame();
    EXPECT_EQ(mgr->forceStatus(), NetworkManager::ForceStatus::Forcing);
    EXPECT_EQ(mgr->reloginDataLevel(), NetworkManager::DataLevel::Low);
    ASSERT_TRUE(WaitCached(NetworkStatus::NoServer));
    Frame();
    EXPECT_EQ(mgr->forceStatus(), NetworkManager::ForceStatus::None);
    EXPECT_EQ(mgr->reloginDataLevel(), NetworkManager::DataLevel::High);
}

// The 10 s watchdog of an awaited reply runs only on a connected link.
TEST_F(SupervisorFixture, TheAwaitedReplyWatchdogWaitsForALink) {
    C2SReconnect record;
    mgr->SendMessage(CmdCode::PVE_BATTLE_SETTLEMENT, record, true, true); // kept for the link, awaited
    EXPECT_EQ(mgr->lastCmdCode(), 60101);
    Run(11.0f);
    EXPECT_EQ(mgr->lastCmdCode(), 60101);
}

// The light re-login of an automatic reconnect completes as soon as the keys are in force, with
// no reload of the player's data, and rejoins a wolf or duel battle under its mode.
TEST_F(SupervisorFixture, ALightReloginCompletesAtOnceAndRejoinsTheBattleOfItsMode) {
    std::function<void()> keyReady;
    int playerData = 0;
    NetworkHost::Login().C2SGetEncryptInfo = [&](std::function<void()> ready) { keyReady = std::move(ready); };
    NetworkHost::Login().C2SPlayerData = [&] { ++playerData; };
    NetworkHost::Login().C2SReLogin = [] {};
    for (int32_t mode : {21, 22, 1}) {
        SCOPED_TRACE(mode);
        NetworkHost::Host().GetBattleState = [mode] { return mode; };
        ConnectToServer();
        relogCompleted.clear();
        mgr->onNetworkStatusChanged(NetworkStatus::ForceConnect);
        Frame();
        ASSERT_TRUE(server->WaitAccepted(2));
        ASSERT_TRUE(WaitCached(NetworkStatus::Connected));
        Frame();
        Inject(10004);
        Frame();
        ASSERT_TRUE(keyReady);
        std::exchange(keyReady, nullptr)();
        EXPECT_EQ(playerData, 0);
        EXPECT_EQ(mgr->loadingStatus(), LoadingNetStatus::LoadComplete);
        EXPECT_EQ(relogCompleted, std::vector<BattleNetStatus>{BattleNetStatus::None});
        EXPECT_EQ(mgr->reloginDataLevel(), NetworkManager::DataLevel::High) << "the next re-login is a full one";
        if (mode == 1) {
            EXPECT_FALSE(server->WaitForFrames(60020, 1, 200ms));
        } else {
            ASSERT_TRUE(server->WaitForFrames(60020, 1));
            auto reconnect = Deserialize<C2SReconnect>(server->FramesOf(60020)[0].payload);
            ASSERT_TRUE(reconnect);
            EXPECT_EQ(reconnect->roomType, mode);
        }
        mgr->DisConnect();
        Frame();
    }
}

TEST_F(SupervisorFixture, ForceConnectDuringBattleLoadingOrAnAwaitedReloginIsAnAbort) {
    enum Setup { Battle, Loading, AwaitRelogin };
    // the awaited re-login first: the loading case leaves the loading state behind
    for (Setup setup : {AwaitRelogin, Battle, Loading}) {
        SCOPED_TRACE(setup);
        ConnectToServer();
        EXPECT_TRUE(mgr->HealthNetwork());
        if (setup == Battle) {
            events::EventBus::Instance().Broadcast(Network::NetworkDefine::BATTLE_STATUS_CHANGED,
                                                   BattleNetStatus::Special);
        } else if (setup == Loading) {
            Inject(20001);
            Frame();
        } else {
            mgr->SendEmptyMessage(CmdCode::PLAT_RELOGIN_CHECK, true);
        }
        // only the one setup holds, so each is seen to abort on its own
        EXPECT_EQ(mgr->battleStatus() != BattleNetStatus::None, setup == Battle);
        EXPECT_EQ(mgr->loadingStatus() == LoadingNetStatus::Loading, setup == Loading);
        EXPECT_EQ(mgr->lastCmdCode() == ToInt(CmdCode::PLAT_RELOGIN_CHECK), setup == AwaitRelogin);
        statusEvents.clear();
        mgr->onNetworkStatusChanged(NetworkStatus::ForceConnect);
        Frame();
        EXPECT_EQ(Broadcasts(), std::vector<NetworkStatus>{NetworkStatus::ConnectAbort});
        EXPECT_EQ(mgr->forceStatus(), NetworkManager::ForceStatus::None);
        EXPECT_FALSE(mgr->HealthNetwork()); // healthy only while connected
        events::EventBus::Instance().Broadcast(Network::NetworkDefine::BATTLE_STATUS_CHANGED, BattleNetStatus::None);
        if (setup == AwaitRelogin) { // its answer ends the wait, and the data it loads ends the loading
            Inject(ToInt(CmdCode::PLAT_RELOGIN_CHECK));
            Inject(20027);
            Frame();
        }
        mgr->DisConnect();
        Frame();
    }
}

// The old link goes and the new one is made, both between two frames: the next frame still sees
// the drop and the new link (the Connecting between them collapses away), the status handle the
// reconnect panel sets sends the re-login, and its answer starts the heartbeat again.
TEST_F(SupervisorFixture, ALinkDroppedAndMadeAgainBetweenTwoFramesIsSeen) {
    NetworkHost::Login().C2SReLogin = [] {
        Network::NetworkProxy::Instance().SendMessage(CmdCode::PLAT_RELOGIN_CHECK, C2SReLogin{}, true, false);
    };
    std::function<void()> keyReady;
    NetworkHost::Login().C2SGetEncryptInfo = [&](std::function<void()> ready) { keyReady = std::move(ready); };
    struct Case {
        const char* name;
        bool peerDropsFirst; // else the reconnect closes the old link itself
        NetworkStatus drop;
    } cases[] = {{"reconnect on a live link", false, NetworkStatus::DisConnect},
                 {"peer drop, then reconnect", true, NetworkStatus::ConnectBreak}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectToServer();
        server->SetRule([](FakeGameServer& s, const ClientFrame& f) {
            if (f.cmd == 10004 || f.cmd == 10006) {
                s.Send(static_cast<int32_t>(f.cmd), {});
            }
        });
        Inject(20001);
        Frame();
        ASSERT_TRUE(mgr->hearbeat());
        mgr->SetStatusHandle([](NetworkStatus s) {
            if (s == NetworkStatus::Connected) {
                NetworkHost::Login().C2SReLogin();
            }
        });
        statusEvents.clear();

        if (c.peerDropsFirst) {
            ASSERT_TRUE(server->WaitAccepted(1));
            server->CloseClient();
            ASSERT_TRUE(WaitCached(c.drop));
        }
        mgr->ReConnect();
        ASSERT_TRUE(server->WaitAccepted(2));
        ASSERT_TRUE(WaitCached(NetworkStatus::Connected));
        Frame();
        EXPECT_EQ(Broadcasts(), (std::vector<NetworkStatus>{c.drop, NetworkStatus::Connected}));
        ASSERT_TRUE(server->WaitForFrames(10004, 1)) << "the re-login went out on the new link";

        for (const auto until = std::chrono::steady_clock::now() + 5s;
             !mgr->hearbeat() && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(2ms);
            Frame(0.01f);
        }
        ASSERT_TRUE(mgr->hearbeat()) << "the re-login's answer starts the heartbeat";
        ASSERT_TRUE(keyReady);
        std::exchange(keyReady, nullptr)(); // the new keys are in force: sends are no longer held
        clock->Advance(std::chrono::seconds(Network::NetworkDefine::HEARTBEAT_INTERVAL));
        EXPECT_TRUE(server->WaitForFrames(10006, 1));
        EXPECT_EQ(mgr->Status(), NetworkStatus::Connected);
        mgr->SetStatusHandle(nullptr);
        mgr->DisConnect();
        Frame();
    }
}

// The heartbeat goes out every 10 s once it is on, with the index sync while weak-network
// handling is on and the login window is not showing.
// With weak-network handling on, the login answer starts the resend cache and its counters afresh.
TEST_F(SupervisorFixture, TheLoginAnswerResetsTheIndexCache) {
    NetSettings::SetisHandleWeakNetwork(true);
    C2SReconnect record;
    mgr->SendMessage(CmdCode::PVE_BATTLE_SETTLEMENT, record, true, true);
    EXPECT_EQ(mgr->lastCmdCode(), -1) << "with the switch on a wait shows only on a link";
    ConnectToServer();
    mgr->SendMessage(CmdCode::PVE_BATTLE_SETTLEMENT, record, false, true);
    mgr->SendMessage(CmdCode::PVD_BATTLE_SETTLEMENT, record, false, true);
    ASSERT_EQ(mgr->service()->AgreementQueue().size(), 2u);
    Inject(20001);
    Frame();
    EXPECT_TRUE(mgr->service()->AgreementQueue().empty());
    EXPECT_EQ(mgr->service()->cmdIndex(), 0);
    EXPECT_EQ(mgr->service()->LastSendIndex(), 0);
}

TEST_F(SupervisorFixture, HeartbeatEveryTenSecondsWithTheIndexSyncOutsideTheLogin) {
    NetSettings::SetisHandleWeakNetwork(true);
    ConnectToServer();
    Inject(20001);
    Frame();
    ASSERT_TRUE(mgr->hearbeat());
    clock->Advance(9999ms);
    EXPECT_FALSE(server->WaitForFrames(10006, 1, 100ms));
    clock->Advance(1ms);
    EXPECT_TRUE(server->WaitForFrames(10006, 1));
    EXPECT_TRUE(server->WaitForFrames(470001, 1));

    NetworkHost::Host().IsInLogin = [] { return true; };
    Frame();
    clock->Advance(10s);
    EXPECT_TRUE(server->WaitForFrames(10006, 2));
    EXPECT_FALSE(server->WaitForFrames(470001, 2, 200ms)) << "no index sync in the login window";
}

// A server tip for any of the settlement and loading commands that was not awaited is a failed
// settlement for Lua; a tip for another command is not.
TEST_F(SupervisorFixture, EverySettlementCommandsTipIsASettlementError) {
    ConnectToServer();
    const int32_t special[] = {320003, 60101, 350007, 330004, 60201, 60604, 60804, 340003, 60598,
                               60417,  220067, 60301, 300006, 160008, 410004, 60020, 60000, 60606};
    for (int32_t cmd : special) {
        S2CTip t;
        t.cmd = cmd;
        t.tipKey = "k";
        InjectRecord(100000, t);
    }
    S2CTip other;
    other.cmd = 60605;
    other.tipKey = "k";
    InjectRecord(100000, other);
    Frame();
    std::vector<int32_t> reported;
    for (const auto& call : lua.CallsOf("FightHandle.BattleSettlementError")) {
        reported.push_back(static_cast<int32_t>(call.args.at(0).AsInteger()));
    }
    EXPECT_EQ(reported, std::vector<int32_t>(std::begin(special), std::end(special)));
}

TEST_F(SupervisorFixture, IndependentHandlerReplacesTheStatusProcess) {
    ConnectToServer();
    Inject(20001);
    Frame();
    std::vector<NetworkStatus> handled, independent;
    mgr->SetStatusHandle([&](NetworkStatus s) { handled.push_back(s); });
    mgr->SetIndependentHandle([&](NetworkStatus s) { independent.push_back(s); });
    statusEvents.clear();
    lua.Clear();
    mgr->onNetworkStatusChanged(NetworkStatus::ForceConnect);
    Frame();
    EXPECT_EQ(handled, std::vector<NetworkStatus>{NetworkStatus::ConnectAbort}); // loading: 13 became 12
    EXPECT_EQ(independent, handled);
    EXPECT_TRUE(statusEvents.empty());
    EXPECT_TRUE(mgr->hearbeat()) << "the status process did not run";
    EXPECT_EQ(lua.Lines(), (Lines{"NetManager.SetTimeState(false)"}));
    EXPECT_FALSE(server->WaitAccepted(2, 200ms)) << "no reconnect";
}

TEST_F(SupervisorFixture, CommonResultTips) {
    ui::Localization::AddTable("test", {{"K", "Hello {0}, {1} %s%n"}, {"战斗已结束了", "over"}});
    ui::Localization::LoadDictionary("test");
    std::vector<std::string> warnings;
    std::vector<std::string> pops;
    auto& host = NetworkHost::Host();
    host.HasMessageManager = [] { return true; };
    host.ShowServerWarning = [&](const std::string& text) { warnings.push_back(text); };
    host.ShowNetworkBlock = [](float) {};
    host.CloseNetworkBlock = [] {};
    host.RemoveBlockToScene = [&] { pops.push_back("unblock"); };
    host.Pop = [&](const std::string& w, bool anim) { pops.push_back(w + (anim ? "+anim" : "")); };
    ConnectToServer();
    auto tip = [](int32_t cmd, std::string key, std::vector<std::string> params) {
        S2CTip t;
        t.cmd = cmd;
        t.tipKey = std::move(key);
        t.paramValue = std::move(params);
        return t;
    };

    // the awaited special command: the wait closes, no settlement error
    mgr->SendEmptyMessage(60101, true);
    InjectRecord(100000, tip(60101, "K", {"A", "B"}));
    Frame();
    EXPECT_EQ(mgr->lastCmdCode(), -1);
    EXPECT_EQ(lua.Lines(), (Lines{"Network.OnCommonResult(60101, \"K\")"}));
    EXPECT_EQ(warnings, (Lines{"Hello A, B %s%n"}));

    // a special command that was not awaited
    lua.Clear();
    InjectRecord(100000, tip(60604, "K", {"A", "B"}));
    Frame();
    EXPECT_EQ(lua.Lines(),
              (Lines{"FightHandle.BattleSettlementError(60604, \"K\")", "Network.OnCommonResult(60604, \"K\")"}));

    // a placeholder without its parameter: logged, the warning is empty
    {
        log::Capture capture;
        InjectRecord(100000, tip(1, "K", {"A"}));
        Frame();
        EXPECT_TRUE(capture.Contains("onHandleCommonResult error K,A,"));
        EXPECT_EQ(warnings.back(), "");
    }

    // a refused re-login or cache fetch: ConnectBreak is broadcast, the status stays
    for (int32_t refused : {10004, 470002}) {
        SCOPED_TRACE(refused);
        statusEvents.clear();
        InjectRecord(100000, tip(refused, "x", {}));
        Frame();
        EXPECT_EQ(Broadcasts(), std::vector<NetworkStatus>{NetworkStatus::ConnectBreak});
        EXPECT_EQ(mgr->Status(), NetworkStatus::Connected);
    }

    // a refused login or server list goes to the start-up telemetry with its text
    Lines events;
    host.SetLoginGameEvent = [&](int32_t subTag, bool ok, const std::string& message) {
        events.push_back(std::to_string(subTag) + (ok ? " ok " : " failed ") + message);
    };
    InjectRecord(100000, tip(10001, "K", {"A", "B"}));
    InjectRecord(100000, tip(10002, "K", {"C", "D"}));
    InjectRecord(100000, tip(10003, "K", {"E", "F"}));
    Frame();
    EXPECT_EQ(events, (Lines{"2 failed error4:Hello A, B %s%n", "3 failed error5:Hello C, D %s%n"}));

    // the battle is gone: back from the battle scene
    InjectRecord(100000, tip(60020, "战斗已结束了", {}));
    InjectRecord(100000, tip(60606, "战斗不存在1", {}));
    InjectRecord(100000, tip(60606, "战斗不存在2", {}));
    InjectRecord(100000, tip(60606, "战斗不存在3", {}));
    InjectRecord(100000, tip(60605, "战斗不存在1", {}));
    Frame();
    EXPECT_EQ(pops, (Lines{"unblock", "SCENE+anim", "unblock", "SCENE+anim", "unblock", "SCENE+anim"}));
    ui::Localization::Reset();
}

TEST_F(SupervisorFixture, AHugeTipIsCutUnderTheTextCap) {
    // A key without text reads as itself, so the server controls pattern and values alike.
    std::vector<std::string> warnings;
    auto& host = NetworkHost::Host();
    host.HasMessageManager = [] { return true; };
    host.ShowServerWarning = [&](const std::string& text) { warnings.push_back(text); };
    ConnectToServer();
    S2CTip tip;
    tip.cmd = 1;
    std::string key;
    for (int i = 0; i < 20000; ++i) {
        key += "{0}";
    }
    tip.tipKey = key;
    tip.paramValue = {std::string(20000, 'v')};
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    log::Capture capture;
    InjectRecord(100000, tip);
    Frame();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_LE(warnings[0].size(), NetSettings::kDefaultMaxTextLength);
    EXPECT_EQ(warnings[0], std::string(NetSettings::kDefaultMaxTextLength, 'v'));
    EXPECT_TRUE(capture.Contains("NetworkHost.FormatPositional : text longer than 4096 bytes cut"));
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "peak memory grew by KiB";
}

// Records the quit calls it gets and whether the quit was already recorded then.
class QuitRecorder final : public engine::MonoBehaviour {
public:
    std::vector<std::string>* calls = nullptr;

protected:
    void OnApplicationQuit() override { calls->push_back(name() + (engine::Application::isQuitting() ? " late" : "")); }
};

TEST_F(SupervisorFixture, QuitDispatchesToEveryLiveBehaviourThenQuits) {
    ConnectToServer();
    Inject(20001); // heartbeat on
    Frame();
    ASSERT_TRUE(mgr->hearbeat());
    std::vector<std::string> calls;
    struct Case {
        const char* name;
        bool enabled;
        bool active;
        bool called;
    } cases[] = {
        {"live", true, true, true},
        {"disabled", false, true, false},
        {"inactive", true, false, false},
        {"second", true, true, true},
    };
    for (const Case& c : cases) {
        engine::GameObject* other = engine::GameObject::Create(c.name);
        other->AddComponent<QuitRecorder>()->calls = &calls;
        other->GetComponent<QuitRecorder>()->SetEnabled(c.enabled);
        other->SetActive(c.active);
    }
    Frame();
    engine::Application::Quit(3);
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(calls, (Lines{"live", "second"})) << "live ones only, in creation order, before the quit";
    EXPECT_FALSE(mgr->heartThreadSwitch()) << "the supervisor's heartbeat thread is stopped";
    EXPECT_FALSE(mgr->service()->Connected());
    EXPECT_EQ(mgr->cachedStatus(), NetworkStatus::DisConnect);
    engine::Application::Quit(3);
    EXPECT_EQ(calls.size(), 2u) << "dispatched once";
}

TEST_F(SupervisorFixture, KickAndServerDownNotices) {
    struct Case {
        int32_t cmd;
        NetworkStatus status;
        std::string reason;
    } cases[] = {{10005, NetworkStatus::Kick, ""},
                 {10012, NetworkStatus::KickWithInfo, "账号在别处登录"},
                 {10007, NetworkStatus::NoServer, ""},
                 {10009, NetworkStatus::NoServer, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        ConnectToServer();
        Inject(20001);
        Frame();
        if (c.cmd == 10012) {
            S2CKickOffWithReason r;
            r.reason = c.reason;
            InjectRecord(c.cmd, r);
        } else {
            Inject(c.cmd);
        }
        Frame();
        EXPECT_TRUE(lua.CallsOf("Network.OnSocket").empty());
        Frame();
        ASSERT_FALSE(statusEvents.empty());
        EXPECT_EQ(statusEvents.back().status, c.status);
        EXPECT_EQ(statusEvents.back().loading, LoadingNetStatus::Loading);
        EXPECT_EQ(mgr->kickInfoReson(), c.cmd == 10012 ? c.reason : mgr->kickInfoReson());
        EXPECT_EQ(statusEvents.back().reason, mgr->kickInfoReson()); // the event carries the reason
        EXPECT_FALSE(mgr->hearbeat());
        lua.Clear();
    }
}

// A version notice shows the new-version panel only when updates are on.
TEST_F(SupervisorFixture, AVersionNoticeShowsTheNewVersionWhenUpdatesAreOn) {
    for (bool updates : {false, true}) {
        SCOPED_TRACE(updates);
        Lines calls;
        auto& host = NetworkHost::Host();
        host.UpdateMode = [updates] { return updates; };
        host.SetHasNewVersion = [&](bool v) { calls.push_back(v ? "hasNewVersion" : "noNewVersion"); };
        host.ShowNewVersion = [&] { calls.push_back("ShowNewVersion"); };
        Inject(20049);
        Frame();
        EXPECT_EQ(calls, updates ? (Lines{"hasNewVersion", "ShowNewVersion"}) : Lines{});
        EXPECT_TRUE(lua.CallsOf("Network.OnSocket").empty()) << "consumed";
    }
}

// With weak-network handling off the index sync and the cache answer are no connection business:
// they go on to Lua.
TEST_F(SupervisorFixture, WithTheSwitchOffTheIndexMessagesGoToLua) {
    Inject(470001);
    Inject(470002);
    Frame();
    EXPECT_EQ(lua.CallsOf("Network.OnSocket").size(), 2u);
}

// Each way of dropping the link turns the heartbeat off at once, before its status is processed.
TEST_F(SupervisorFixture, DroppingTheLinkStopsTheHeartbeatAtOnce) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        ConnectToServer();
        Inject(20001);
        Frame();
        ASSERT_TRUE(mgr->hearbeat());
        if (way == 0) {
            mgr->DisConnect();
        } else if (way == 1) {
            mgr->DisConnect(NetworkStatus::Kick);
        } else {
            mgr->ReConnect();
        }
        EXPECT_FALSE(mgr->hearbeat());
        mgr->DisConnect();
        Frame();
    }
}

class WeakSupervisor : public SupervisorFixture {
protected:
    bool Weak() const override { return true; }
};

// The server's index sync takes what it confirmed out of the resend cache.
TEST_F(WeakSupervisor, TheIndexSyncRemovesTheConfirmedMessages) {
    ConnectToServer();
    C2SReconnect record;
    for (int i = 0; i < 3; ++i) {
        mgr->SendMessage(CmdCode::PVE_BATTLE_SETTLEMENT, record, false, true);
    }
    ASSERT_EQ(mgr->service()->AgreementQueue().size(), 3u);
    S2CSyncMsgIndex sync;
    sync.index = 2;
    InjectRecord(470001, sync);
    Frame();
    ASSERT_EQ(mgr->service()->AgreementQueue().size(), 1u);
    EXPECT_EQ(mgr->service()->AgreementQueue()[0].index, 3);
    EXPECT_TRUE(lua.CallsOf("Network.OnSocket").empty());
}

TEST_F(SupervisorFixture, SendsWhileDisconnectedFollowTheSwitchOff) {
    ConnectToServer();
    mgr->DisConnect();
    Frame();
    ASSERT_EQ(mgr->Status(), NetworkStatus::DisConnect);
    C2SReconnect record;
    mgr->SendMessage(CmdCode::PVE_BATTLE_SETTLEMENT, record, true, false);  // dropped, no wait
    EXPECT_EQ(mgr->lastCmdCode(), -1);
    mgr->SendLuaMessage(20002, {1}, true);                                  // dropped, no wait
    EXPECT_EQ(mgr->lastCmdCode(), -1);
    mgr->SendEmptyMessage(20002, true);                                     // dropped, no wait
    EXPECT_EQ(mgr->lastCmdCode(), -1);
    mgr->SendEmptyMessage(CmdCode::PLAYER_INFO, true);                      // dropped, no wait
    EXPECT_TRUE(mgr->service()->AgreementQueue().empty());
    EXPECT_EQ(mgr->lastCmdCode(), -1);
    mgr->SendMessage(CmdCode::PVE_BATTLE_SETTLEMENT, record, false, true); // kept for the re-login
    EXPECT_EQ(mgr->service()->AgreementQueue().size(), 1u);
    EXPECT_EQ(mgr->lastResendCmdCode(), 60101);
}

TEST_F(SupervisorFixture, ProxyForwardsAndReadsZeroWithoutASupervisor) {
    auto& proxy = Network::NetworkProxy::Instance();
    EXPECT_EQ(proxy.manager(), mgr);
    mgr->service()->SetServerTime(41);
    Frame(1.0f);
    Frame(0.1f); // the once-a-second step
    EXPECT_GE(proxy.GetGameTime(), 42);
    engine::Object::Destroy(go);
    go = nullptr;
    engine::Engine::Step(0.0f);
    EXPECT_EQ(proxy.manager(), nullptr);
    EXPECT_EQ(proxy.GetGameTime(), 0);
    log::Capture capture;
    proxy.DoConnect("127.0.0.1", 1);
    EXPECT_TRUE(capture.Contains("NetworkProxy.DoConnect"));
}

// An engine reset frees the supervisor without its OnDestroy: it still leaves the bus, so a
// later battle-status broadcast reaches nobody instead of freed memory.
TEST_F(SupervisorFixture, AnEngineResetTakesTheSupervisorOffTheBus) {
    auto& bus = events::EventBus::Instance();
    const std::size_t listening = bus.ListenerCount(Network::NetworkDefine::BATTLE_STATUS_CHANGED);
    ASSERT_GE(listening, 1u);
    go = nullptr;
    mgr = nullptr;
    engine::Engine::Reset();
    EXPECT_EQ(bus.ListenerCount(Network::NetworkDefine::BATTLE_STATUS_CHANGED), listening - 1);
    bus.Broadcast(Network::NetworkDefine::BATTLE_STATUS_CHANGED, BattleNetStatus::General);
}

// The re-login steps after 10004, with the switch off and on.
class ReloginSteps : public SupervisorFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool Weak() const override { return GetParam(); }
};

TEST_P(ReloginSteps, KeysThenHeldMessagesThenDataThenCompletion) {
    std::function<void()> keyReady;
    int playerData = 0;
    NetworkHost::Login().C2SGetEncryptInfo = [&](std::function<void()> ready) { keyReady = std::move(ready); };
    NetworkHost::Login().C2SPlayerData = [&] { ++playerData; };
    NetworkHost::Host().GetBattleState = [] { return 21; };
    ConnectToServer();
    Inject(10004);
    Frame();
    EXPECT_TRUE(mgr->hearbeat());
    EXPECT_EQ(mgr->loadingStatus(), LoadingNetStatus::Loading);
    EXPECT_EQ(mgr->reloginStatus(), NetworkManager::ReLoginStatus::ReLoging);
    ASSERT_TRUE(keyReady);
    mgr->SendLuaMessage(30001, {9}, false); // held while the keys change
    EXPECT_EQ(mgr->service()->WaitEncryptQueue().size(), 1u);

    keyReady();
    if (Weak()) {
        ASSERT_TRUE(server->WaitForFrames(470002, 1));
        EXPECT_EQ(playerData, 0);
        S2CGetCacheMsg cache;
        cache.index = 0;
        InjectRecord(470002, cache);
        Frame();
    }
    ASSERT_TRUE(server->WaitForFrames(30001, 1));
    EXPECT_EQ(mgr->service()->WaitEncryptQueue().size(), 0u);
    EXPECT_EQ(playerData, 1) << "a tip-driven reconnect reloads the player's data";
    ASSERT_TRUE(server->WaitForFrames(60020, 1));
    auto reconnect = Deserialize<C2SReconnect>(server->FramesOf(60020)[0].payload);
    ASSERT_TRUE(reconnect);
    EXPECT_EQ(reconnect->roomType, 21);
    EXPECT_TRUE(relogCompleted.empty());
    lua.Clear();
    Inject(20027);
    Frame();
    EXPECT_EQ(relogCompleted, std::vector<BattleNetStatus>{BattleNetStatus::None});
    EXPECT_EQ(lua.CallsOf("NetManager.SetTimeState").size(), 1u);
    EXPECT_EQ(mgr->reloginStatus(), NetworkManager::ReLoginStatus::None);
    EXPECT_EQ(mgr->loadingStatus(), LoadingNetStatus::LoadComplete);
}

INSTANTIATE_TEST_SUITE_P(WeakNetwork, ReloginSteps, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

} // namespace
} // namespace vor::testsupervisor

namespace vor::testsupervisor {
namespace {

// With the real ten-second sleep, both ways of going (OnDestroy, or an engine reset that skips
// it) end the heartbeat thread at once and join it.
TEST(SupervisorThread, StopsPromptlyAndIsJoined) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "engine reset" : "destroy");
        engine::Engine::Reset();
        NetworkManager::SetHeartbeatClock(nullptr);
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        go->AddComponent<NetworkManager>();
        engine::Engine::Step(0.0f);
        std::this_thread::sleep_for(20ms); // the thread is in its sleep
        const auto start = std::chrono::steady_clock::now();
        if (reset) {
            engine::Engine::Reset();
        } else {
            engine::Object::Destroy(go);
            engine::Engine::Step(0.0f);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        EXPECT_EQ(Network::NetworkProxy::Instance().GetGameTime(), 0);
    }
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::testsupervisor

namespace vor::testsupervisor {
namespace {

// Switch off: a settlement sent with the resend flag and never answered is reported to Lua after
// a re-login in battle, unless it still waits in the resend queue (it then goes out again).
TEST_F(SupervisorFixture, UnansweredSettlementAfterReloginInBattle) {
    std::function<void()> keyReady;
    NetworkHost::Login().C2SGetEncryptInfo = [&](std::function<void()> ready) { keyReady = std::move(ready); };
    for (bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "queued" : "sent");
        ConnectToServer();
        events::EventBus::Instance().Broadcast(Network::NetworkDefine::BATTLE_STATUS_CHANGED, BattleNetStatus::General);
        C2SReconnect settlement;
        if (queued) {
            mgr->DisConnect();
            Frame();
        }
        mgr->SendMessage(CmdCode::PVE_BATTLE_SETTLEMENT, settlement, false, true);
        EXPECT_EQ(mgr->service()->AgreementQueue().size(), queued ? 1u : 0u);
        if (queued) {
            mgr->ReConnect(); // keeps the resend queue, unlike a fresh connect
            ASSERT_TRUE(WaitCached(NetworkStatus::Connected));
            Frame();
        }
        lua.Clear();
        Inject(10004);
        Frame();
        ASSERT_TRUE(keyReady);
        std::exchange(keyReady, nullptr)();
        Inject(20027);
        Frame();
        EXPECT_EQ(lua.CallsOf("FightHandle.BattleSettlementError").size(), queued ? 0u : 1u);
        if (queued) {
            EXPECT_TRUE(server->WaitForFrames(60101, 1)) << "sent again from the resend queue";
        }
        EXPECT_EQ(mgr->lastResendCmdCode(), 0);
        mgr->DisConnect();
        Frame();
    }
}

} // namespace
} // namespace vor::testsupervisor
