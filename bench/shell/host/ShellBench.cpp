// Cost of the call gate (Util.CallMethod: the open test, the facade's lookup of the Lua host,
// the joined name and the host's call by name) against the state's own call of the same
// function (the reference, BM_StateCall*), with the gate's heap allocations per call; and a
// frame of 500 script-driven ships, each forwarding Update to its Lua table; and the scripts'
// decode of a record into a table (pb.decode) against the C++ decode of the same body into a
// reused record (the reference, BM_CppDecode), 100 decodes per iteration each, beside the
// script building the same tables itself (BM_LuaBuildSameTable); and the decode with every
// member read (BM_LuaDecodeReadAll) against the script's own tables read alike
// (BM_LuaBuildReadAll); and GainBuff's read of its buff through the gate, as the game installs
// it, against the state's call by name of the same function (the reference, BM_StateBuffCall).
#include "battle/units/ships/LuaFighterCreator.h"
#include "messages/login.rec.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "shell/host/AppFacade.h"
#include "shell/host/LuaManager.h"
#include "shell/host/LuaSpaceshipController.h"
#include "shell/host/Util.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using vor::lua::Value;

const char* const kScript = R"(
    Shop = { ticks = 0 }
    function Shop.Tick(a, b, c) Shop.ticks = Shop.ticks + 1 end
    Ship = { frames = 0 }
    function Ship.Update() Ship.frames = Ship.frames + 1 end
    local names, ips = {}, {}
    for i = 1, 20 do names[i] = 'Area ' .. (i - 1) ips[i] = '10.0.0.' .. (i - 1) end
    -- The same table built by the script itself: the floor of any decode into Lua tables.
    function BuildMany(n)
        local t
        for k = 1, n do
            t = { areaList = {}, extraCode = 0 }
            for i = 1, 20 do
                t.areaList[i] = { id = 999 + i, name = names[i], areaIp = ips[i], areaPort = 6999 + i,
                                  status = i % 5, tag = i % 3, extraInfo = '', zoneId = i // 4 }
            end
        end
        return #t.areaList
    end
    function DecodeMany(body, n)
        local t
        for i = 1, n do t = pb.decode('S2CAreaList', body) end
        return #t.areaList
    end
    -- Decode and read every member of every area: what a script pays when it wants it all.
    function DecodeReadAll(body, n)
        local sum = 0
        for k = 1, n do
            local t = pb.decode('S2CAreaList', body)
            for i, a in ipairs(t.areaList) do
                sum = sum + a.id + #a.name + #(a.areaIp or '') + a.areaPort + a.status + a.tag + #a.extraInfo + a.zoneId
            end
            sum = sum + t.extraCode
        end
        return sum
    end
    FightHandle = {}
    local BUFF = {
        BuffId = 9001, BuffEffectType = 2, BuffType = 0, BuffValue = 40,
        Duration = 3000, Interval = 1000, MaxNum = 3, BuffClearType = 1, CoverBuffGroup = 0,
        str_BuffIcon = "Buff_Burn", str_BuffEffect = "Buff_Burn", str_Uaveffect = "BuffBurn_0",
        str_BuffDescribe = "Burning: %s heat damage a second",
    }
    function FightHandle.BattleBufferData2(id) return BUFF end
    function BuildReadAll(n)
        local sum = 0
        for k = 1, n do
            local t = { areaList = {}, extraCode = 0 }
            for i = 1, 20 do
                t.areaList[i] = { id = 999 + i, name = names[i], areaIp = ips[i], areaPort = 6999 + i,
                                  status = i % 5, tag = i % 3, extraInfo = '', zoneId = i // 4 }
            end
            for i, a in ipairs(t.areaList) do
                sum = sum + a.id + #a.name + #(a.areaIp or '') + a.areaPort + a.status + a.tag + #a.extraInfo + a.zoneId
            end
            sum = sum + t.extraCode
        end
        return sum
    end
)";

// A server list of 20 areas, as the login flow receives it.
std::vector<uint8_t> AreaListBody() {
    vor::S2CAreaList list;
    for (int i = 0; i < 20; ++i) {
        vor::MArea& a = list.areaList.emplace_back();
        a.id = 1000 + i;
        a.name = "Area " + std::to_string(i);
        a.areaIp = "10.0.0." + std::to_string(i);
        a.areaPort = 7000 + i;
        a.status = i % 5;
        a.tag = i % 3;
        a.zoneId = i / 4;
    }
    std::vector<uint8_t> body;
    vor::Serialize(body, list);
    return body;
}

// One Lua host on "GameManager", registered and started as the facade leaves it.
class Host {
public:
    Host() {
        vor::engine::Engine::Reset();
        vor::engine::Application::SetRoot((std::filesystem::temp_directory_path() / "vor_bench_shell").string());
        vor::Facade::ClearManagers();
        vor::engine::GameObject::Create("GameManager");
        m_host = vor::AppFacade::Instance().AddManager<vor::LuaFramework::LuaManager>("LuaScriptMgr");
        m_host->InitManager();
        m_host->DoString(kScript);
        vor::Util::isLuaInit = true;
    }
    ~Host() {
        vor::Util::isLuaInit = false;
        vor::Facade::ClearManagers();
        vor::engine::Engine::Reset();
    }
    vor::lua::State& Lua() { return *m_host->lua(); }

private:
    vor::LuaFramework::LuaManager* m_host = nullptr;
};

void CountAllocations(benchmark::State& st, long before) {
    st.counters["allocs/call"] = benchmark::Counter(static_cast<double>(vor::test::allocations::Total() - before) /
                                                    static_cast<double>(st.iterations()));
}

template <std::size_t N> std::array<Value, N> Args() {
    if constexpr (N == 0) {
        return {};
    } else {
        return {Value(1), Value(2.5), Value(true)};
    }
}

template <std::size_t N> void BM_StateCall(benchmark::State& st) {
    Host host;
    const auto args = Args<N>();
    const long before = vor::test::allocations::Total();
    for (auto _ : st) {
        benchmark::DoNotOptimize(host.Lua().Call("Shop", "Tick", args).ok);
    }
    CountAllocations(st, before);
}
BENCHMARK(BM_StateCall<0>);
BENCHMARK(BM_StateCall<3>);

template <std::size_t N> void BM_GateCallMethod(benchmark::State& st) {
    Host host;
    const auto args = Args<N>();
    const long before = vor::test::allocations::Total();
    for (auto _ : st) {
        vor::Util::CallMethod("Shop", "Tick", args);
    }
    CountAllocations(st, before);
}
BENCHMARK(BM_GateCallMethod<0>);
BENCHMARK(BM_GateCallMethod<3>);

void BM_CppDecode(benchmark::State& st) {
    const std::vector<uint8_t> body = AreaListBody();
    vor::S2CAreaList rec;
    for (auto _ : st) {
        for (int i = 0; i < 100; ++i) {
            benchmark::DoNotOptimize(vor::Deserialize(body, rec).ok());
        }
    }
}
BENCHMARK(BM_CppDecode)->Unit(benchmark::kMicrosecond);

void BM_LuaDecodeToTable(benchmark::State& st) {
    Host host;
    const std::vector<uint8_t> raw = AreaListBody();
    const Value args[] = {Value(std::string(raw.begin(), raw.end())), Value(100)};
    for (auto _ : st) {
        benchmark::DoNotOptimize(host.Lua().Call("", "DecodeMany", args).ok);
    }
}
BENCHMARK(BM_LuaDecodeToTable)->Unit(benchmark::kMicrosecond);

void BM_LuaBuildSameTable(benchmark::State& st) {
    Host host;
    const Value args[] = {Value(100)};
    for (auto _ : st) {
        benchmark::DoNotOptimize(host.Lua().Call("", "BuildMany", args).ok);
    }
}
BENCHMARK(BM_LuaBuildSameTable)->Unit(benchmark::kMicrosecond);

// Every member read: the decode's tables against the script's own (the reference).
void BM_LuaDecodeReadAll(benchmark::State& st) {
    Host host;
    const std::vector<uint8_t> raw = AreaListBody();
    const Value args[] = {Value(std::string(raw.begin(), raw.end())), Value(100)};
    for (auto _ : st) {
        benchmark::DoNotOptimize(host.Lua().Call("", "DecodeReadAll", args).ok);
    }
}
BENCHMARK(BM_LuaDecodeReadAll)->Unit(benchmark::kMicrosecond);

void BM_LuaBuildReadAll(benchmark::State& st) {
    Host host;
    const Value args[] = {Value(100)};
    for (auto _ : st) {
        benchmark::DoNotOptimize(host.Lua().Call("", "BuildReadAll", args).ok);
    }
}
BENCHMARK(BM_LuaBuildReadAll)->Unit(benchmark::kMicrosecond);

// One engine frame with 500 ships whose tables hear Update.
void BM_SpaceshipFrame(benchmark::State& st) {
    Host host;
    for (int i = 0; i < 500; ++i) {
        vor::engine::GameObject::Create("Ship(Clone)")->AddComponent<vor::LuaFramework::LuaSpaceshipController>();
    }
    vor::engine::Engine::Step(1.0f / 30.0f); // the Start pass
    for (auto _ : st) {
        vor::engine::Engine::Step(1.0f / 30.0f);
    }
    st.counters["ships"] = 500;
}
BENCHMARK(BM_SpaceshipFrame)->Unit(benchmark::kMicrosecond);

void BM_GateGainBuff(benchmark::State& st) {
    Host host;
    vor::Network::NetworkHost::SetLuaCaller(&vor::Util::Gate());
    for (auto _ : st) {
        benchmark::DoNotOptimize(vor::LuaFighterCreator::Instance().GetBuffData(9001));
    }
    vor::Network::NetworkHost::SetLuaCaller(nullptr);
}
BENCHMARK(BM_GateGainBuff)->Unit(benchmark::kMicrosecond);

void BM_StateBuffCall(benchmark::State& st) {
    Host host;
    const Value id(9001);
    for (auto _ : st) {
        benchmark::DoNotOptimize(host.Lua().Call("FightHandle", "BattleBufferData2", std::span<const Value>(&id, 1)));
    }
}
BENCHMARK(BM_StateBuffCall)->Unit(benchmark::kMicrosecond);

} // namespace
