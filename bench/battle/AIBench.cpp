// The AI: evaluating the trees of 60 ships (100 to 300 nodes each, every node visited in
// each check) per visited node; SelectTarget over 50 candidates; parsing a tree file of
// about 2,000 records; loading the trees of 60 ships from 10 files at battle start; the Lua
// round trip GainBuff makes for its buff (through the battle's Lua seam, into a buff record)
// against a plain Lua call by name of the same function. Each with the heap allocations of a
// steady run where it matters.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "battle/units/ai/AIActions.h"
#include "battle/units/ai/AIConditions.h"
#include "battle/units/ai/AITreeFile.h"
#include "battle/units/ai/SpaceshipAi.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "net/LuaStateCaller.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Engine.h"
#include "platform/lua/State.h"
#include "resources/common/ResourceSettings.h"
#include "tests/battle/units/ships/SampleFleet.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

using namespace AINamespace;

// A sequence root of `groups` sequences, each with conditions that are all met (so every
// node is evaluated and every action runs) and a few actions. Answers the node count.
int BuildTree(AITree& t, AINode*& root, int groups) {
    auto* top = t.Create<SequenceNode>();
    int nodes = 1;
    for (int g = 0; g < groups; ++g) {
        auto* seq = t.Create<SequenceNode>();
        auto* energy = t.Create<EnergyStock>();
        energy->minNumber = -1;
        energy->maxNumber = 101;
        auto* damaged = t.Create<Damaged>();
        damaged->maxNumber = 100;
        auto* safe = t.Create<SafeState>();
        auto* radar = t.Create<ShipCountOfRadar>();
        radar->MaxCount = 100;
        auto* always = t.Create<Unconditional>();
        for (AINode* c : std::initializer_list<AINode*>{energy, damaged, safe, radar, always}) {
            seq->AddCondition(c);
        }
        seq->AddAction(t.Create<Mobility>());
        seq->AddAction(t.Create<PositiveToMeetEnemy>());
        top->AddCondition(seq);
        nodes += 8;
    }
    root = top;
    return nodes;
}

void BM_TreeEvaluate(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    engine::Engine::Reset();
    test::SampleFleet fleet(60);
    std::vector<std::unique_ptr<AITree>> trees;
    std::vector<AINode*> roots;
    int perTree = 0;
    for (std::size_t i = 0; i < fleet.ships.size(); ++i) {
        AITree source;
        AINode* root = nullptr;
        perTree = BuildTree(source, root, groups);
        const nrbf::Graph g = AITreeFile::ToGraph(root);
        trees.push_back(std::make_unique<AITree>());
        std::vector<std::int32_t> chain{1};
        std::string error;
        roots.push_back(AITreeFile::Build(g, *trees.back(), chain, error));
    }
    const auto checkAll = [&] {
        for (std::size_t i = 0; i < roots.size(); ++i) {
            Core* ship = fleet.ships[i];
            const AIObject r = roots[i]->OnCalculate(ship);
            roots[i]->OnAction(ship, r);
        }
    };
    checkAll(); // working lists reach their size
    const long before = test::allocations::Total();
    for (auto _ : state) {
        checkAll();
    }
    const double checks = static_cast<double>(state.iterations());
    state.counters["nodes/tree"] = perTree;
    state.counters["allocs/check"] = static_cast<double>(test::allocations::Total() - before) / checks;
    state.counters["s/node"] =
        benchmark::Counter(checks * 60.0 * perTree, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Reset();
}
BENCHMARK(BM_TreeEvaluate)->Arg(13)->Arg(25)->Arg(37)->Unit(benchmark::kMicrosecond);

void BM_SelectTarget(benchmark::State& state) {
    engine::Engine::Reset();
    test::SampleFleet fleet(101); // 50 rivals for ship 0
    SelectTarget select;
    select.camp = Camp::Enemy;
    using S = SelectTarget::SelectType;
    select.selectTypes = {static_cast<std::int32_t>(S::minLife), static_cast<std::int32_t>(S::minDistance)};
    Core* self = fleet.ships[0];
    select.OnAction(self, {});
    const long before = test::allocations::Total();
    for (auto _ : state) {
        select.OnAction(self, {});
    }
    state.counters["allocs/call"] =
        static_cast<double>(test::allocations::Total() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_SelectTarget)->Unit(benchmark::kMicrosecond);

std::vector<uint8_t> BigFile(int groups, std::size_t* records) {
    AITree t;
    AINode* root = nullptr;
    BuildTree(t, root, groups);
    const nrbf::Graph g = AITreeFile::ToGraph(root);
    *records = g.objects.size();
    return nrbf::Write(g);
}

void BM_ParseTreeFile(benchmark::State& state) {
    engine::Engine::Reset();
    std::size_t records = 0;
    const std::vector<uint8_t> bytes = BigFile(90, &records);
    for (auto _ : state) {
        std::string error;
        auto graph = nrbf::Read(bytes, error);
        AITree tree;
        std::vector<std::int32_t> chain{1};
        benchmark::DoNotOptimize(AITreeFile::Build(*graph, tree, chain, error));
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    engine::Engine::Reset();
}
BENCHMARK(BM_ParseTreeFile)->Unit(benchmark::kMillisecond);

void BM_LoadSixtyShipsTenIds(benchmark::State& state) {
    engine::Engine::Reset();
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "vor_ai_bench";
    fs::create_directories(dir / "ai");
    for (int id = 1; id <= 10; ++id) {
        std::size_t records = 0;
        const auto bytes = BigFile(10 + id * 2, &records);
        std::ofstream(dir / "ai" / (std::to_string(id) + ".bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ResourceSettings::SetUpdateMode(true);
    ResourceSettings::SetWritePath(dir.string() + "/");
    for (auto _ : state) {
        AITreeFile::ClearCache(); // battle start: nothing parsed yet
        std::vector<std::unique_ptr<SpaceshipAi>> ships;
        for (int i = 0; i < 60; ++i) {
            ships.push_back(std::make_unique<SpaceshipAi>(1 + i % 10, "AI 1"));
            benchmark::DoNotOptimize(ships.back()->LoadAI());
        }
    }
    ResourceSettings::SetUpdateMode(false);
    AITreeFile::ClearCache();
    fs::remove_all(dir);
    engine::Engine::Reset();
}
BENCHMARK(BM_LoadSixtyShipsTenIds)->Unit(benchmark::kMillisecond);

// The buff script of the sample battle, as GainBuff asks it for a buff by id.
constexpr std::string_view kBuffScript = R"(
FightHandle = FightHandle or {}
local BUFFS = {
    [9001] = {
        BuffId = 9001, BuffEffectType = 2, BuffType = 0, BuffValue = 40,
        Duration = 3000, Interval = 1000, MaxNum = 3, BuffClearType = 1, CoverBuffGroup = 0,
        str_BuffIcon = "Buff_Burn", str_BuffEffect = "Buff_Burn", str_Uaveffect = "BuffBurn_0",
        str_BuffDescribe = "Burning: %s heat damage a second",
    },
}
function FightHandle.BattleBufferData2(id)
    return BUFFS[id]
end
)";

void BM_GainBuffLuaRoundTrip(benchmark::State& state) {
    lua::State lua;
    Network::LuaStateCaller caller(lua);
    Network::NetworkHost::SetLuaCaller(&caller);
    lua.DoString(kBuffScript);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuaFighterCreator::Instance().GetBuffData(9001));
    }
    Network::NetworkHost::SetLuaCaller(nullptr);
}
BENCHMARK(BM_GainBuffLuaRoundTrip)->Unit(benchmark::kMicrosecond);

// The reference: the same function called by name, its table taken as a value.
void BM_PlainLuaCallByName(benchmark::State& state) {
    lua::State lua;
    lua.DoString(kBuffScript);
    const lua::Value id(std::int64_t{9001});
    for (auto _ : state) {
        benchmark::DoNotOptimize(lua.Call("FightHandle", "BattleBufferData2", std::span<const lua::Value>(&id, 1)));
    }
}
BENCHMARK(BM_PlainLuaCallByName)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor
