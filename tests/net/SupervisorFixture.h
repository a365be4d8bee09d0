/*
 * SetUp returns the process-wide engine, bus, host and settings to a blank state, installs the
 * test doubles and only then creates the component, as its thread and listeners depend on them. A
 * test then drives it by hand: Inject queues a message, Frame steps the engine to process it, and
 * the resulting broadcasts collect in the fixture's vectors. The link itself changes outside the
 * frames, so a test waits for the cached status first and then steps a frame before it checks
 * Status().
 */
#pragma once
// A supervisor on the persistent "GameManager" object, with the recording Lua host, the manual
// heartbeat clock, an injected real clock and recorders of the network events.

#include "messages/CmdCode.h"
#include "net/NetSettings.h"
#include "net/NetworkDefine.h"
#include "net/NetworkHost.h"
#include "net/NetworkManager.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/Engine.h"
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"
#include "tests/net/SupervisorSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace vor::testsupervisor {

using LuaFramework::NetworkManager;
using Network::NetSettings;
using Network::NetworkHost;

struct StatusEvent {
    NetworkStatus status;
    LoadingNetStatus loading;
    BattleNetStatus battle;
    std::string reason;
};

class SupervisorFixture : public ::testing::Test {
protected:
    // SetUp reads this once, before the component exists, so an override cannot depend on anything
    // the test body sets.
    virtual bool Weak() const { return false; }

    void SetUp() override {
        engine::Engine::Reset();
        events::EventBus::Instance().Clear();
        NetworkHost::Reset();
        NetSettings::Reset();
        NetSettings::SetPlatormIp("192.0.2.1"); // never the loopback servers of these tests
        NetSettings::SetisHandleWeakNetwork(Weak());
        NetworkHost::SetLuaCaller(&lua);
        engine::Time::SetRealClock([this] { return realNow; });
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        clock = std::make_shared<ManualClock>();
        NetworkManager::SetHeartbeatClock(clock);
        auto& bus = events::EventBus::Instance();
        // Both listeners capture the fixture, so TearDown has to clear the bus before the fixture
        // dies. They are added before the component so that its first broadcasts are recorded too.
        bus.AddListener(Network::NetworkDefine::NETWORK_STATUS_CHANGED,
                        events::Delegate<NetworkStatus, LoadingNetStatus, BattleNetStatus, std::string>::From(
                            this, [this](NetworkStatus s, LoadingNetStatus l, BattleNetStatus b, const std::string& r) {
                                statusEvents.push_back({s, l, b, r});
                            }));
        bus.AddListener(
            Network::NetworkDefine::NETWORK_RELOG_COMPLETED,
            events::Delegate<BattleNetStatus>::From(this, [this](BattleNetStatus b) { relogCompleted.push_back(b); }));
        go = engine::GameObject::Create("GameManager");
        mgr = go->AddComponent<NetworkManager>();
        Frame(0.0f); // Start
        // Until the thread is asleep, an Advance finds no sleeper, and the deadline would then
        // count from the later time.
        ASSERT_TRUE(clock->WaitEntered(1));
    }

    void TearDown() override {
        // A test that destroys the object itself must set `go` to null, or it would be destroyed
        // twice.
        if (go) {
            engine::Object::Destroy(go);
            engine::Engine::Step(0.0f);
        }
        server.reset();
        NetworkManager::SetHeartbeatClock(nullptr);
        NetworkHost::Reset();
        NetSettings::Reset();
        events::EventBus::Instance().Clear();
        engine::Time::SetRealClock(nullptr);
        engine::Engine::Reset();
    }

    // One frame of `dt` seconds of unscaled and real time.
    void Frame(float dt = 0.1f) {
        // Time moves before the step, so code running in this frame already reads the new value.
        realNow += dt;
        engine::Engine::Step(dt);
    }
    // Frames of `dt` for `seconds`; the heartbeat clock moves with them.
    void Run(float seconds, float dt = 0.5f) {
        // The small tolerance keeps float rounding from adding a frame: Run(15.0f) makes 30
        // frames, the last starting at t = 14.5.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            clock->Advance(std::chrono::milliseconds(static_cast<int>(dt * 1000.0f)));
            Frame(dt);
        }
    }
    // Steps no frames while it polls, so Status() can still hold the old value when this returns
    // true.
    bool WaitCached(NetworkStatus status, std::chrono::milliseconds timeout = 5s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (mgr->cachedStatus() != status) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Connects to a fresh fake game server and processes the Connected status.
    void ConnectToServer() {
        server = std::make_unique<FakeGameServer>();
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(server->Ok());
        mgr->DoConnect("127.0.0.1", server->Port());
        ASSERT_TRUE(WaitCached(NetworkStatus::Connected));
        Frame();
        ASSERT_EQ(mgr->Status(), NetworkStatus::Connected);
    }
    // A received message, as the network thread queues it.
    void Inject(int32_t cmd, const Bytes& payload = {}) {
        const Bytes frame = ServerFrame(cmd, payload, true, ++injectIndex);
        // Called directly on the test's thread, so the message waits for the next Frame. The
        // length is four less than the frame's size, and a frame under four bytes would wrap it.
        mgr->service()->onReceviceHandle(frame, 0, static_cast<uint32_t>(frame.size() - 4));
    }
    template <wire::GeneratedRecord T> void InjectRecord(int32_t cmd, const T& record) { Inject(cmd, Body(record)); }
    std::vector<NetworkStatus> Broadcasts() const {
        std::vector<NetworkStatus> out;
        for (const StatusEvent& e : statusEvents) {
            out.push_back(e.status);
        }
        return out;
    }

    RecordingLua lua;
    std::shared_ptr<ManualClock> clock;
    double realNow = 100.0;
    engine::GameObject* go = nullptr;
    NetworkManager* mgr = nullptr; // valid while `go` lives (for one test)
    std::unique_ptr<FakeGameServer> server;
    std::vector<StatusEvent> statusEvents;
    std::vector<BattleNetStatus> relogCompleted;
    int32_t injectIndex = 0;
};

} // namespace vor::testsupervisor
