// Cost of calling into Lua by name (as Util.CallMethod does), through a kept function
// reference, and of calling a bound C++ method from Lua; and of an event bus broadcast.
#include "platform/events/EventBus.h"
#include "platform/lua/State.h"

#include <benchmark/benchmark.h>

namespace {
using vor::lua::State;
using vor::lua::Value;

const char* const kScript = R"(
    Network = {}
    local received = 0
    function Network.OnSocket(cmd, size) received = received + size return received end
    function Tick() end
    function CallBound(counter, n) for i = 1, n do counter:Add(1) end end
)";

struct Counter {
    int total = 0;
    void Add(int v) { total += v; }
};

void BM_CallByNameNoResult(benchmark::State& st) {
    State lua;
    lua.DoString(kScript);
    for (auto _ : st) {
        benchmark::DoNotOptimize(lua.Call("", "Tick").ok);
    }
}
BENCHMARK(BM_CallByNameNoResult);

void BM_CallModuleFunctionByName(benchmark::State& st) {
    State lua;
    lua.DoString(kScript);
    for (auto _ : st) {
        auto r = lua.Call("Network", "OnSocket", {60004, 128});
        benchmark::DoNotOptimize(r[0].AsInteger());
    }
}
BENCHMARK(BM_CallModuleFunctionByName);

void BM_CallKeptFunctionReference(benchmark::State& st) {
    State lua;
    lua.DoString(kScript);
    auto fn = lua.GetFunction("Network", "OnSocket");
    for (auto _ : st) {
        auto r = fn.Call({60004, 128});
        benchmark::DoNotOptimize(r[0].AsInteger());
    }
}
BENCHMARK(BM_CallKeptFunctionReference);

// Per call of a bound C++ method from a Lua loop.
void BM_BoundMethodFromLua(benchmark::State& st) {
    State lua;
    lua.Bind<Counter>("Counter").Method("Add", &Counter::Add);
    lua.DoString(kScript);
    Counter counter;
    Value wrapped = lua.Wrap(&counter);
    constexpr int kCalls = 1000;
    for (auto _ : st) {
        lua.Call("", "CallBound", {wrapped, kCalls});
    }
    st.SetItemsProcessed(st.iterations() * kCalls);
}
BENCHMARK(BM_BoundMethodFromLua);

struct Listener {
    int sum = 0;
    void OnHit(int id, float damage) { sum += id + static_cast<int>(damage); }
};

void BM_EventBusBroadcast(benchmark::State& st) {
    vor::events::EventBus bus;
    std::vector<Listener> listeners(static_cast<std::size_t>(st.range(0)));
    for (auto& l : listeners) {
        bus.AddListener("SINGLE_HIT", &l, &Listener::OnHit);
    }
    for (auto _ : st) {
        bus.Broadcast("SINGLE_HIT", 7, 1.5f);
    }
    benchmark::DoNotOptimize(listeners.front().sum);
}
BENCHMARK(BM_EventBusBroadcast)->Arg(1)->Arg(8);

} // namespace
