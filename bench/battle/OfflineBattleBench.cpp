// The whole offline battle, headless: the sample battle of data/lua played from its build to
// its end at 30 frames a second without pacing (reported as battle seconds per wall second),
// and a steady frame of a battle with 30 ships a side on the field (engine step, timers and the
// resource pump, as the shell runs them) once the battle's pools are warm, with its heap
// allocations; and that fight played for thirty minutes, with its skill cache after one and
// after thirty.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/FightData.h"
#include "battle/core/FightTime.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/InstallBattle.h"
#include "battle/core/LuaFighterCreator.h"
#include "battle/ships/Core.h"
#include "battle/skills/CannonSkill.h"
#include "battle/skills/ISkillManager.h"
#include "battle/skills/SkillFactory.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

constexpr float kStep = 1.0f / 30.0f;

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

void BM_SteadyFrame_60Ships(benchmark::State& state) {
    Battle b(kCrowd);
    if (!b.ok) {
        state.SkipWithError("the crowded battle did not build");
        return;
    }
    for (int i = 0; i < 30 * 10 && !b.gm->IsInState(GameState::Playing); ++i) {
        b.Step();
    }
    // Ninety seconds in: the fleets' skill objects peak within the first minute, so every pool
    // has its working size and the pools' 30 s trim has run.
    for (int i = 0; i < 30 * 90; ++i) {
        b.Step();
    }
    if (!b.gm->IsInState(GameState::Playing)) {
        state.SkipWithError("the crowded battle does not play");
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
    state.counters["shots/frame"] =
        benchmark::Counter(shots1 - shots0, benchmark::Counter::kAvgIterations);
    state.counters["damage/frame"] =
        benchmark::Counter(damage1 - damage0, benchmark::Counter::kAvgIterations);
    state.counters["skills"] = liveSkills();
    const FightData& d = LuaFighterCreator::Instance().Data();
    state.counters["ships"] = d.total_OneSelfSpaceship_InWar + d.total_RivalrySpaceship_InWar -
                              d.destroyed_OneSelfSpaceship_InWar - d.destroyed_RivalrySpaceship_InWar;
}
BENCHMARK(BM_SteadyFrame_60Ships)->Unit(benchmark::kMicrosecond)->Iterations(900)->Repetitions(3);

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
