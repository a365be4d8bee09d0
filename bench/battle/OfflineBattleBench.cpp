// The whole offline battle, headless: the sample battle of data/lua played from its build to
// its end at 30 frames a second without pacing (reported as battle seconds per wall second),
// and a steady frame of a battle with 30 ships a side on the field (engine step, timers and the
// resource pump, as the shell runs them) once the battle's pools are warm, with its heap
// allocations; the same engagement repeated as fronts of 30 ships, for 30 / 60 / 120 / 240 ships,
// and the cost per ship of the 240-ship frame against the 30-ship one, the two battles played in
// turn; the same for one crowd on one field, whose ships each have a place of their own; and
// that fight played for thirty minutes, with its skill cache after one and after thirty.

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/InstallBattle.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/skills/CannonSkill.h"
#include "battle/units/skills/ISkillManager.h"
#include "battle/units/skills/SkillFactory.h"
#include "bench/support/InTurn.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

constexpr float kStep = 1.0f / 30.0f;

// The calling process kept to one core of those it may run on: the lowest, or the highest.
// The two battles played in turn each keep a core (and its caches) of their own, as a battle
// does on the main thread, instead of the scheduler putting them on one core now and then.
// Returns the cores allowed before, to give them back.
cpu_set_t KeepToOneCore(bool highest) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
        return allowed;
    }
    int chosen = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed) && (chosen < 0 || highest)) {
            chosen = cpu;
        }
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(chosen, &one);
    ::sched_setaffinity(0, sizeof one, &one);
    return allowed;
}

// Thirty ships a side, armed with the sample's guns, all within range of the other side at
// once; no prepare time. Their hulls outlast the measure, so all sixty stay on the field.
constexpr const char* kCrowd = R"(
local creator = LuaFighterCreator.Instance()
local function Ship(templateId, x, z)
    local ship = creator:CreateSpaceship()
    ship.templateId = templateId
    ship.model = "Ship_101"
    ship.maxHp = 5000000
    ship.curHp = 5000000
    ship.maxEnergy = 100
    ship.curEnergy = 100
    ship.maxMoveSpeed = 40
    ship.roteSpeed = 90
    ship.radarArea = 600
    ship.position = Vector3.New(x, 0, z)
    ship.subType = 2
    ship.coreMuzzleCd = 0.25
    ship.muzzleRadarCycle = 0.5
    for d = 1, 2 do
        ship:AddDeviceData(SampleBattle.Weapon(creator, templateId * 10 + d, d * 1.5, 500))
    end
    return ship
end
creator:ClearBattlePlayer()
creator:SetPlayerId("1001")
creator:SetBattleState(1)
creator:SetBattleName("Crowd")
creator:SetRandomSeed(77)
creator:SetPrepareTime(0)
creator:SetTotalTime(600)
creator:SetWarRange(1600, 0, 1200)
creator:SetBluePoint(-150, 0, 0)
creator:SetRedPoint(150, 0, 0)
local me = creator:CreatePlayer("1001")
me.camp = 1
me.side = 1
me.randomSeed = 78
for s = 1, 30 do me:AddSpaceshipData(Ship(100 + s, -150, (s - 15) * 30)) end
creator:AddPlayerList(me)
local wave = creator:CreateWavePve()
wave.waveIndex = 1
wave.playingTime = 0
for s = 1, 30 do wave:AddSpaceship(Ship(300 + s, 150, (s - 15) * 30)) end
creator:AddMission(0)
creator:SetMission(0, "Id", "1")
creator:BindingFightData()
)";

// The same engagement as fronts side by side: each front fifteen ships a side, laid as the
// crowd above, and the fronts 2,000 apart along z, out of each other's radar. Every ship has the
// same neighbours and fights the same fight whatever the count, so the frame's cost per ship
// stays flat where the battle's own work is linear in the ships.
std::string Fronts(int ships) {
    const int fronts = ships / 30;
    std::string lua = kCrowd;
    const auto replace = [&lua](const std::string& from, const std::string& to) {
        lua.replace(lua.find(from), from.size(), to);
    };
    replace("SetWarRange(1600, 0, 1200)", "SetWarRange(1600, 0, " + std::to_string(fronts * 2000) + ")");
    const std::string layout = "local fronts = " + std::to_string(fronts) +
                               "\nlocal function FrontZ(n) local f = (n - 1) // 15 return (f - (fronts - 1) / 2) * "
                               "2000 + (n - 1 - f * 15 - 7) * 30 end\n";
    replace("creator:ClearBattlePlayer()", layout + "creator:ClearBattlePlayer()");
    replace("for s = 1, 30 do me:AddSpaceshipData(Ship(100 + s, -150, (s - 15) * 30)) end",
            "for s = 1, fronts * 15 do me:AddSpaceshipData(Ship(100 + s, -150, FrontZ(s))) end");
    replace("for s = 1, 30 do wave:AddSpaceship(Ship(300 + s, 150, (s - 15) * 30)) end",
            "for s = 1, fronts * 15 do wave:AddSpaceship(Ship(300 + s, 150, FrontZ(s))) end");
    return lua;
}

// One crowd on one field, as the crowd above: each side a column of ships 30 apart along z, the
// columns growing with the ships, so nothing repeats: every ship has its own place. The density
// is the same, but not what a ship's radar reaches (600, about 20 places each way along a
// column): at 30 ships every ship has the other 29 in reach, at 240 about 69 ("in_radar").
// The fronts above are the same fight per ship at every count.
std::string Crowd(int ships) {
    const int side = ships / 2;
    std::string lua = kCrowd;
    const auto replace = [&lua](const std::string& from, const std::string& to) {
        lua.replace(lua.find(from), from.size(), to);
    };
    replace("SetWarRange(1600, 0, 1200)", "SetWarRange(1600, 0, " + std::to_string(side * 30 + 600) + ")");
    const std::string count = std::to_string(side);
    const std::string middle = std::to_string((side + 1) / 2);
    replace("for s = 1, 30 do me:AddSpaceshipData(Ship(100 + s, -150, (s - 15) * 30)) end",
            "for s = 1, " + count + " do me:AddSpaceshipData(Ship(100 + s, -150, (s - " + middle + ") * 30)) end");
    replace("for s = 1, 30 do wave:AddSpaceship(Ship(300 + s, 150, (s - 15) * 30)) end",
            "for s = 1, " + count + " do wave:AddSpaceship(Ship(300 + s, 150, (s - " + middle + ") * 30)) end");
    return lua;
}

// One battle from its build, on the packaged ship templates.
struct Battle {
    explicit Battle(const std::string& describe) {
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        InstallBattle();
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        engine::Application::Paths paths;
        paths.streamingAssetsPath = VOR_SOURCE_DIR "/data"; // the ships' AI trees
        engine::Application::SetPaths(paths);
        InstallBattleLua(lua);
        ok = lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok && lua.DoString(describe).ok;
        LuaFighterCreator::Instance().BuildGameData();
        gm = engine::GameObject::Create("BattleScene")->AddComponent<GameManager>();
        Step();
        FightTime::timeScale = 1.0f; // no connection here: the clock runs as the battle screen would run it
    }
    ~Battle() {
        if (gm != nullptr) {
            engine::Object::Destroy(gm->gameObject());
        }
        engine::Engine::Step(kStep);
        GameProxy::Instance().UnBinding();
        LuaFighterCreator::Instance().ClearBattlePlayer();
        engine::Resources::SetRoot("");
        engine::Application::SetPaths(engine::Application::DefaultPaths());
        engine::Engine::Reset();
    }
    // Shots fired and hull lost so far, over both fleets.
    void Tally(double& shots, double& damage) const {
        shots = damage = 0.0;
        for (const auto& ship : gm->GetAllArmy(true)) {
            if (const Core* c = ship.get()) {
                shots += c->Data()->attackCount;
                damage += c->Data()->maxHp - c->Data()->curHp();
            }
        }
    }
    // The frame as the shell runs it.
    void Step() {
        engine::Engine::Step(kStep);
        TimerMgr::Instance().ScaleTick(engine::Time::deltaTime());
        TimerMgr::Instance().UnScaleTick(engine::Time::unscaledDeltaTime());
        ResourcesManager::Instance().LoadedCB();
    }
    bool Over() const { return gm == nullptr || gm->IsInState(GameState::Cancel); }
    // Live ships within a live ship's radar reach, on average: what each of its scans looks over.
    double InRadar() const {
        const auto& army = gm->GetAllArmy(true);
        double inReach = 0.0;
        int ships = 0;
        for (const auto& ship : army) {
            const Core* c = ship.get();
            if (c == nullptr || c->IsDead() || c->Radar() == nullptr) {
                continue;
            }
            ++ships;
            const float r = c->Radar()->Radius();
            const engine::Vector3 at = c->transform()->position();
            for (const auto& other : army) {
                const Core* o = other.get();
                if (o != nullptr && o != c && !o->IsDead() &&
                    (o->transform()->position() - at).sqrMagnitude() <= r * r) {
                    inReach += 1.0;
                }
            }
        }
        return ships > 0 ? inReach / ships : 0.0;
    }

    log::Capture quiet{false};
    lua::State lua;
    bool ok = false;
    GameManager* gm = nullptr;
};

void BM_SampleBattle_Headless(benchmark::State& state) {
    double battleSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        Battle b("SampleBattle.Describe(20261229)");
        if (!b.ok) {
            state.SkipWithError("the sample battle did not build");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        for (; !b.Over() && frames < 30 * 60 * 10; ++frames) {
            b.Step();
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        battleSeconds += frames * static_cast<double>(kStep);
    }
    state.counters["battle_s"] = battleSeconds / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = wallSeconds > 0.0 ? battleSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_SampleBattle_Headless)->Unit(benchmark::kMillisecond);

// Plays a freshly built crowd ninety seconds in: the fleets' skill objects peak within the first
// minute, so every pool has its working size and the pools' 30 s trim has run. Answers why not
// when the battle cannot be measured.
const char* WarmUp(Battle& b) {
    if (!b.ok) {
        return "the crowded battle did not build";
    }
    for (int i = 0; i < 30 * 10 && !b.gm->IsInState(GameState::Playing); ++i) {
        b.Step();
    }
    for (int i = 0; i < 30 * 90; ++i) {
        b.Step();
    }
    return b.gm->IsInState(GameState::Playing) ? nullptr : "the crowded battle does not play";
}

double ShipsOnField() {
    const FightData& d = LuaFighterCreator::Instance().Data();
    return d.total_OneSelfSpaceship_InWar + d.total_RivalrySpaceship_InWar - d.destroyed_OneSelfSpaceship_InWar -
           d.destroyed_RivalrySpaceship_InWar;
}

void SteadyFrame(benchmark::State& state, const std::string& describe) {
    Battle b(describe);
    if (const char* why = WarmUp(b)) {
        state.SkipWithError(why);
        return;
    }
    double shots0 = 0.0, damage0 = 0.0;
    b.Tally(shots0, damage0);
    const auto liveSkills = [] {
        const ISkillManager* skills = SkillFactory::skillManager();
        return skills != nullptr ? static_cast<double>(skills->GetAllSkills().size()) : 0.0;
    };
    const long before = test::allocations::Total();
    for (auto _ : state) {
        b.Step();
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(test::allocations::Total() - before),
                                                        benchmark::Counter::kAvgIterations);
    // The frame is a fight: guns fire and their slugs land while it is measured.
    double shots1 = 0.0, damage1 = 0.0;
    b.Tally(shots1, damage1);
    state.counters["shots/frame"] = benchmark::Counter(shots1 - shots0, benchmark::Counter::kAvgIterations);
    state.counters["damage/frame"] = benchmark::Counter(damage1 - damage0, benchmark::Counter::kAvgIterations);
    state.counters["skills"] = liveSkills();
    state.counters["ships"] = ShipsOnField();
    state.counters["in_radar"] = b.InRadar();
}

void BM_SteadyFrame_60Ships(benchmark::State& state) {
    SteadyFrame(state, kCrowd);
}
BENCHMARK(BM_SteadyFrame_60Ships)->Unit(benchmark::kMicrosecond)->Iterations(900)->Repetitions(5);

// Fronts of 30 ships (15 a side): 30 / 60 / 120 / 240 ships on the field, 600 frames each.
void BM_SteadyFrame_Fronts(benchmark::State& state) {
    SteadyFrame(state, Fronts(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SteadyFrame_Fronts)->Unit(benchmark::kMicrosecond)->Arg(30)->Arg(60)->Arg(120)->Arg(240)->Iterations(600);

// A battle played in a child process, a run of frames at a time on request, so that it plays
// side by side with a larger battle of this process (the battle's services are one per process).
// The child times its own runs: the hand-over is not part of them.
class ChildBattle {
public:
    explicit ChildBattle(const std::string& describe) {
        int request[2];
        int reply[2];
        if (::pipe(request) != 0) {
            return;
        }
        if (::pipe(reply) != 0) {
            ::close(request[0]);
            ::close(request[1]);
            return;
        }
        std::fflush(nullptr); // nothing buffered is written twice
        m_pid = ::fork();
        if (m_pid == 0) {
            KeepToOneCore(true);
            ::close(request[1]);
            ::close(reply[0]);
            Serve(describe, request[0], reply[1]);
            ::_exit(0);
        }
        ::close(request[0]);
        ::close(reply[1]);
        m_request = request[1];
        m_reply = reply[0];
        if (m_pid < 0) {
            Close();
        }
    }
    ChildBattle(const ChildBattle&) = delete;
    ChildBattle& operator=(const ChildBattle&) = delete;
    ~ChildBattle() {
        Close(); // the child ends at the end of its requests
        if (m_pid > 0) {
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Whether the child's battle is built and warm; waits for it.
    bool Ready() {
        std::int64_t answer = -1;
        return Send(0) && Receive(answer) && answer == 0;
    }
    // `frames` frames of the child's battle: their duration, or none when the child is gone.
    std::chrono::nanoseconds Step(int frames) {
        std::int64_t ns = 0;
        if (!Send(frames) || !Receive(ns)) {
            m_lost = true;
            return std::chrono::nanoseconds{0};
        }
        return std::chrono::nanoseconds{ns};
    }
    bool Lost() const { return m_lost; }

private:
    static void Serve(const std::string& describe, int in, int out) {
        Battle b(describe);
        const bool warm = WarmUp(b) == nullptr;
        std::int32_t frames = 0;
        while (::read(in, &frames, sizeof frames) == static_cast<ssize_t>(sizeof frames)) {
            std::int64_t answer = warm ? 0 : 1;
            if (frames > 0 && warm) {
                const auto t0 = std::chrono::steady_clock::now();
                for (std::int32_t i = 0; i < frames; ++i) {
                    b.Step();
                }
                answer =
                    std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
            }
            if (::write(out, &answer, sizeof answer) != static_cast<ssize_t>(sizeof answer)) {
                return;
            }
        }
    }
    bool Send(std::int32_t frames) {
        return m_request >= 0 && ::write(m_request, &frames, sizeof frames) == static_cast<ssize_t>(sizeof frames);
    }
    bool Receive(std::int64_t& value) {
        return m_reply >= 0 && ::read(m_reply, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
    }
    void Close() {
        if (m_request >= 0) {
            ::close(m_request);
        }
        if (m_reply >= 0) {
            ::close(m_reply);
        }
        m_request = m_reply = -1;
    }

    pid_t m_pid = -1;
    int m_request = -1;
    int m_reply = -1;
    bool m_lost = false;
};

// The frame's cost per ship at 240 ships against that at 30 ("ratio": at most 1.3 where the
// frame is linear in the ships), the two battles built side by side and played in turn, so that
// both see the same load: a pass is a run of 8 frames of 240 ships (the time reported) or 64 of
// 30, the same ship-frames and a few milliseconds each, so that what a switch costs (caches
// the machine's other work took meanwhile) is a small part of either.
void PerShip240Against30(benchmark::State& state, const std::string& large, const std::string& small30) {
    constexpr int kLargeRun = 8;
    constexpr int kSmallRun = 64;
    ChildBattle small(small30);
    const cpu_set_t allowed = KeepToOneCore(false);
    struct GiveBack {
        cpu_set_t cores;
        ~GiveBack() { ::sched_setaffinity(0, sizeof cores, &cores); }
    } giveBack{allowed};
    Battle b(large);
    if (const char* why = WarmUp(b)) {
        state.SkipWithError(why);
        return;
    }
    if (!small.Ready()) {
        state.SkipWithError("the 30-ship battle did not build or play");
        return;
    }
    state.counters["ratio"] = 0.0; // the counter's own entry is made before the frames are counted
    const long before = test::allocations::Total();
    vor::bench::InTurn(
        state,
        [&b] {
            for (int i = 0; i < kLargeRun; ++i) {
                b.Step();
            }
        },
        240.0 * kLargeRun, [&small] { return small.Step(kSmallRun); }, 30.0 * kSmallRun);
    if (small.Lost()) {
        state.SkipWithError("the 30-ship battle stopped answering");
        return;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::Total() - before) / static_cast<double>(state.iterations() * kLargeRun);
    state.counters["ships"] = ShipsOnField();
}

// Fronts: the 240-ship battle is eight copies of the 30-ship one.
void BM_SteadyFrame_PerShip_240_vs_30(benchmark::State& state) {
    PerShip240Against30(state, Fronts(240), Fronts(30));
}
BENCHMARK(BM_SteadyFrame_PerShip_240_vs_30)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(100);

// One crowd of 30 and one of 240 ships, each ship in its own place.
void BM_SteadyFrame_Crowd_PerShip_240_vs_30(benchmark::State& state) {
    PerShip240Against30(state, Crowd(240), Crowd(30));
}
BENCHMARK(BM_SteadyFrame_Crowd_PerShip_240_vs_30)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(100);

// The crowd at 30 / 240 ships, 600 frames each, with its allocations per frame.
void BM_SteadyFrame_Crowd(benchmark::State& state) {
    SteadyFrame(state, Crowd(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SteadyFrame_Crowd)->Unit(benchmark::kMicrosecond)->Arg(30)->Arg(240)->Iterations(600);

// The same fight played for thirty minutes: the skill cache (objects handed out and not yet
// back), the cannons' pool and the scene's objects after the first minute and at the end.
void BM_SkillCache_30Minutes(benchmark::State& state) {
    std::string longFight = kCrowd;
    longFight.replace(longFight.find("SetTotalTime(600)"), 17, "SetTotalTime(3600)");
    for (auto _ : state) {
        Battle b(longFight);
        if (!b.ok) {
            state.SkipWithError("the crowded battle did not build");
            return;
        }
        for (int i = 0; i < 30 * 10 && !b.gm->IsInState(GameState::Playing); ++i) {
            b.Step();
        }
        const auto sample = [&](const char* when) {
            const SkillFactory::SkillPool* cannons = SkillFactory::PoolOf(SkillClass::Of<CannonSkill>());
            state.counters[std::string("cache_") + when] = static_cast<double>(SkillFactory::CachedSkills());
            state.counters[std::string("cannon_pool_") + when] =
                cannons != nullptr ? static_cast<double>(cannons->FreeCount() + cannons->UsedCount()) : 0.0;
            state.counters[std::string("objects_") + when] = engine::Engine::liveObjectCount();
        };
        for (int minute = 1; minute <= 30; ++minute) {
            for (int i = 0; i < 30 * 60 && !b.Over(); ++i) {
                b.Step();
            }
            if (minute == 1) {
                sample("1min");
            }
        }
        if (!b.gm->IsInState(GameState::Playing)) {
            state.SkipWithError("the long battle ended early");
            return;
        }
        sample("30min");
    }
}
BENCHMARK(BM_SkillCache_30Minutes)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vor
