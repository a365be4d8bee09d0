// One client of a duel room, headless: the battle of tests/battle/duel/DuelRoom.lua as one of
// its players, over the real connection to a room server at 127.0.0.1:<port>, at fixed frame
// steps of 1/30 s, in lock step with the room.
//
// The lock step: after each frame the client sends a step marker; the room answers, once both
// clients have sent theirs, with what the other side reported and its own notices, followed
// by a go-ahead. The client dispatches everything up to the go-ahead before its next frame,
// so each message is applied on the same frame in every run. A quit marker instead of the
// go-ahead ends the run; the client then prints its end state, one line per ship.
//
//   duel_client <port> <player id> <seed> [pooled]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/InstallBattle.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/ShipExtensions.h"
#include "core/time/CoroutineManager.h"
#include "core/time/TimeManager.h"
#include "core/time/TimerMgr.h"
#include "net/CNetRecvMsg.h"
#include "net/NetSettings.h"
#include "net/NetworkHost.h"
#include "net/NetworkManager.h"
#include "net/NetworkProxy.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/system/DateTime.h"
#include "platform/lua/State.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/battle/core/RecordingAidManagers.h"
#include "tests/battle/core/ViewFakes.h"
#include "tests/battle/duel/DuelMarkers.h"

namespace vor::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 30.0f;

// The battle's calls into the game's scripts: nobody listens in this client.
class SilentLua final : public Network::ILuaCaller {
public:
    void CallMethod(std::string_view, std::string_view, std::span<const lua::Value>) override {}
    std::vector<lua::Value> CallObjectMethod(std::string_view, std::string_view, std::span<const lua::Value>) override {
        return {};
    }
};

class RecordingViewer final : public IFightCameraViewer {
public:
    void SetCallbackFunc(Before, After, Suspend) override {}
    void SetViewTransform(engine::Transform*, std::int32_t, bool, bool) override {}
    void ChangeViewTransform(engine::Transform*, std::int32_t) override {}
    void UnSetViewTransform(bool) override {}
    bool IsViewPathing() const override { return false; }
    void SetViewCamera(engine::Camera*) override {}
};

double realNow = 0.0;

// One frame as the executable's loop runs it.
void Step(float dt) {
    realNow += dt;
    engine::Engine::Step(dt);
    CoroutineManager::Instance().Update();
    TimerMgr::Instance().ScaleTick(engine::Time::deltaTime());
    TimerMgr::Instance().UnScaleTick(engine::Time::unscaledDeltaTime());
    ResourcesManager::Instance().LoadedCB();
    TimeManager::Instance().Update();
}

enum class Room { Go, Quit, Lost };

// Dispatches the room's messages in arrival order until its go-ahead (or quit marker), as the
// supervisor's frame would; Lost when nothing decisive came within the limit.
Room AwaitRoom(LuaFramework::NetworkManager& mgr) {
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < until) {
        Room answer = Room::Lost;
        if (auto* list = mgr.service()->PopMessage()) {
            for (auto& reader : *list) {
                if (!reader) {
                    continue;
                }
                const std::int32_t id = reader->CmdID();
                if (id == duel::kGo || id == duel::kQuit) {
                    answer = id == duel::kGo ? Room::Go : Room::Quit;
                    continue;
                }
                CNetRecvMsg msg(id, std::move(reader));
                mgr.onClientMsgHandle(msg);
                reader = std::move(msg.msgData); // back in the list for reuse
            }
        }
        if (answer != Room::Lost) {
            return answer;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return Room::Lost;
}

void SendStepMarker(LuaFramework::NetworkManager& mgr, std::int64_t player) {
    const std::string id = std::to_string(player);
    mgr.SendLuaMessage(duel::kStepDone, std::vector<std::uint8_t>(id.begin(), id.end()), false);
}

void PrintEndState(std::int64_t player) {
    const FightData& d = LuaFighterCreator::Instance().Data();
    std::printf("player %lld own %d/%d rival %d/%d\n", static_cast<long long>(player),
                d.destroyed_OneSelfSpaceship_InWar, d.total_OneSelfSpaceship_InWar, d.destroyed_RivalrySpaceship_InWar,
                d.total_RivalrySpaceship_InWar);
    // Per ship of the room, from the battle's records: a destroyed ship's object is gone.
    std::vector<const SpaceshipData*> ships;
    for (const auto* side : {&d.oneSelfDatas, &d.rivalryDatas}) {
        for (const auto& p : *side) {
            for (const auto& ship : p->Spaceships()) {
                ships.push_back(ship.get());
            }
        }
    }
    std::sort(ships.begin(), ships.end(),
              [](const SpaceshipData* a, const SpaceshipData* b) { return a->index < b->index; });
    const CoreList& alive = GameProxy::Instance().LogicRequestAllArmyInGame();
    for (const SpaceshipData* s : ships) {
        const Core* c = Core::GetCoreFromIndex(alive, s->index);
        const bool dead = c == nullptr || c->IsDead();
        std::printf("ship %d player %lld hp %d %s %s\n", s->index, static_cast<long long>(s->playerId), s->curHp(),
                    dead ? "dead" : "alive",
                    dead                        ? "gone"
                    : c->Properties()->syncPath ? "followed"
                                                : "steered");
        if (!dead) {
            const engine::Vector3 at = c->transform()->position();
            std::printf("at %d %.1f %.1f\n", s->index, at.x, at.z);
        }
    }
    std::fflush(stdout);
}

int Run(int port, std::int64_t player, std::int64_t seed, bool pooled) {
    // The engine and the shell's seams, as the executable's start-up leaves them.
    BattleLayers::Name();
    engine::Engine::Reset();
    engine::Time::SetRealClock([] { return realNow; });
    // A wall clock that stands still: the start request carries it.
    engine::DateTime::SetSource([] { return engine::DateTime::UnixEpochTicks + 1798502400000LL * 10000; });
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
    engine::Application::Paths paths;
    paths.streamingAssetsPath = VOR_SOURCE_DIR "/data"; // the ships' AI trees
    engine::Application::SetPaths(paths);
    Network::NetSettings::SetPlatormIp("192.0.2.1"); // the room is a game server
    SilentLua silent;
    Network::NetworkHost::SetLuaCaller(&silent);
    InstallBattle();
    InstallRecordingAidManagers();
    engine::ComponentRegistry::Register<RecordingFollow>("FightCameraFollow");
    FightRuntimes::SwitchEnjoyCamera = false;
    FightTime::timeScale = 1.0f;
    FightTime::timeMultiple = 1.0f;

    // The connection first, as the shell has it before any battle.
    auto* net = engine::GameObject::Create("GameManager")->AddComponent<LuaFramework::NetworkManager>();
    Step(kStep); // Start
    net->DoConnect("127.0.0.1", port);
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (net->cachedStatus() != NetworkStatus::Connected && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (net->cachedStatus() != NetworkStatus::Connected) {
        std::fprintf(stderr, "duel_client: no room at port %d\n", port);
        return 2;
    }
    Step(kStep); // the status reaches the supervisor

    lua::State lua;
    InstallBattleLua(lua);
    if (!lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok ||
        !lua.DoFile(VOR_SOURCE_DIR "/tests/battle/duel/DuelRoom.lua").ok ||
        !lua.DoString("DuelRoom.Describe(" + std::to_string(player) + ", " + std::to_string(seed) + ", " +
                      (pooled ? "true" : "false") + ")")
             .ok) {
        std::fprintf(stderr, "duel_client: the room's description failed\n");
        return 2;
    }
    LuaFighterCreator::Instance().BuildGameData();
    engine::GameObject* scene = engine::GameObject::Create("BattleScene");
    auto* controller = engine::GameObject::Create("CameraController", scene->transform());
    controller->AddComponent<RecordingCameraController>();
    engine::GameObject::Create("Main Camera", controller->transform())->AddComponent<engine::Camera>();
    engine::GameObject::Create("Input", scene->transform())->AddComponent<RecordingEventSystem>();
    engine::GameObject::Create("Viewer", scene->transform())->AddComponent<RecordingViewer>();
    scene->AddComponent<GameManager>();

    SendStepMarker(*net, player);
    for (;;) {
        const Room room = AwaitRoom(*net);
        if (room == Room::Quit) {
            break;
        }
        if (room == Room::Lost) {
            std::fprintf(stderr, "duel_client: the room went silent\n");
            return 3;
        }
        Step(kStep);
        SendStepMarker(*net, player);
    }
    PrintEndState(player);
    engine::Object::Destroy(scene);
    Step(kStep);
    Network::NetworkHost::SetLuaCaller(nullptr);
    return 0;
}

} // namespace
} // namespace vor::test

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::string_view(argv[4]) == "pooled")) {
        std::fprintf(stderr, "usage: duel_client <port> <player id> <seed> [pooled]\n");
        return 2;
    }
    const int status = vor::test::Run(std::atoi(argv[1]), std::atoll(argv[2]), std::atoll(argv[3]), argc == 5);
    // The objects go while the network thread still runs: left to the exit, the engine's store
    // would close the connection after the thread's context is gone.
    vor::engine::Engine::Reset();
    return status;
}
