// Cost of calling into Lua by name (as Util.CallMethod does), through a kept function
// reference, and of calling a bound C++ method from Lua; and of an event bus broadcast.
// References: the raw C API calls (BM_Raw*) of the same functions with a traceback handler.
#include "bench/support/InTurn.h"
#include "platform/events/EventBus.h"
#include "platform/lua/State.h"
#include "tests/support/AllocationCounter.h"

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

// Heap allocations per iteration of the timed loop.
void CountAllocations(benchmark::State& st, long before) {
    st.counters["allocs/call"] = benchmark::Counter(static_cast<double>(vor::test::allocations::Total() - before) /
                                                    static_cast<double>(st.iterations()));
}

// A traceback handler like the binding's, for the raw C API references.
int Traceback(lua_State* L) {
    luaL_traceback(L, L, lua_tostring(L, 1), 1);
    return 1;
}

// Reference: the raw C API call of the same function, the handler kept at a fixed slot.
void BM_RawCallNoResult(benchmark::State& st) {
    State lua;
    lua.DoString(kScript);
    lua_State* L = lua.Raw();
    lua_pushcfunction(L, &Traceback);
    const int handler = lua_gettop(L);
    for (auto _ : st) {
        lua_getglobal(L, "Tick");
        benchmark::DoNotOptimize(lua_pcall(L, 0, 0, handler));
    }
    lua_settop(L, handler - 1);
}
BENCHMARK(BM_RawCallNoResult);

void BM_CallByNameNoResult(benchmark::State& st) {
    State lua;
    lua.DoString(kScript);
    const long before = vor::test::allocations::Total();
    for (auto _ : st) {
        benchmark::DoNotOptimize(lua.Call("", "Tick").ok);
    }
    CountAllocations(st, before);
}
BENCHMARK(BM_CallByNameNoResult);

void BM_CallDottedNameNoResult(benchmark::State& st) {
    State lua;
    lua.DoString(kScript);
    const long before = vor::test::allocations::Total();
    for (auto _ : st) {
        benchmark::DoNotOptimize(lua.CallFunction("Tick").ok);
    }
    CountAllocations(st, before);
}
BENCHMARK(BM_CallDottedNameNoResult);

// Reference: Network.OnSocket(60004, 128) with one result, through the raw C API.
void BM_RawCallTwoArgsOneResult(benchmark::State& st) {
    State lua;
    lua.DoString(kScript);
    lua_State* L = lua.Raw();
    lua_pushcfunction(L, &Traceback);
    const int handler = lua_gettop(L);
    for (auto _ : st) {
        lua_getglobal(L, "Network");
        lua_getfield(L, -1, "OnSocket");
        lua_pushinteger(L, 60004);
        lua_pushinteger(L, 128);
        if (lua_pcall(L, 2, 1, handler) == LUA_OK) {
            benchmark::DoNotOptimize(lua_tointeger(L, -1));
        }
        lua_settop(L, handler);
    }
    lua_settop(L, handler - 1);
}
BENCHMARK(BM_RawCallTwoArgsOneResult);

void BM_CallModuleFunctionByName(benchmark::State& st) {
    State lua;
    lua.DoString(kScript);
    const long before = vor::test::allocations::Total();
    for (auto _ : st) {
        auto r = lua.Call("Network", "OnSocket", {60004, 128});
        benchmark::DoNotOptimize(r[0].AsInteger());
    }
    CountAllocations(st, before);
}
BENCHMARK(BM_CallModuleFunctionByName);

void BM_CallDottedNameTwoArgsOneResult(benchmark::State& st) {
    State lua;
    lua.DoString(kScript);
    const long before = vor::test::allocations::Total();
    for (auto _ : st) {
        auto r = lua.CallFunction("Network.OnSocket", {60004, 128});
        benchmark::DoNotOptimize(r[0].AsInteger());
    }
    CountAllocations(st, before);
}
BENCHMARK(BM_CallDottedNameTwoArgsOneResult);

// Our call by name against the raw C API call of the same function, taken in turn in batches
// (each side in a state of its own): "ratio" is ours per call over the raw per call.
constexpr int kCallsPerPass = 200;

template <class Ours, class Raw> void CallsInTurn(benchmark::State& st, Ours&& ours, Raw&& raw) {
    State lua;
    lua.DoString(kScript);
    State reference;
    reference.DoString(kScript);
    lua_State* L = reference.Raw();
    lua_pushcfunction(L, &Traceback);
    const int handler = lua_gettop(L);
    long allocations = 0;
    auto oursPass = [&] {
        const long before = vor::test::allocations::Total();
        for (int i = 0; i < kCallsPerPass; ++i) {
            ours(lua);
        }
        allocations += vor::test::allocations::Total() - before;
    };
    auto rawPass = [&] {
        for (int i = 0; i < kCallsPerPass; ++i) {
            raw(L, handler);
        }
    };
    oursPass(); // warm: the name is looked up once for good
    rawPass();
    allocations = 0;
    vor::bench::InTurn(st, oursPass, kCallsPerPass, rawPass, kCallsPerPass);
    st.counters["allocs/call"] =
        static_cast<double>(allocations) / (static_cast<double>(st.iterations()) * kCallsPerPass);
    lua_settop(L, handler - 1);
}

void BM_CallDottedNameNoResultInTurn(benchmark::State& st) {
    CallsInTurn(
        st, [](State& lua) { benchmark::DoNotOptimize(lua.CallFunction("Tick").ok); },
        [](lua_State* L, int handler) {
            lua_getglobal(L, "Tick");
            benchmark::DoNotOptimize(lua_pcall(L, 0, 0, handler));
        });
}
BENCHMARK(BM_CallDottedNameNoResultInTurn)->UseManualTime()->Unit(benchmark::kMicrosecond);

void RawOnSocket(lua_State* L, int handler) {
    lua_getglobal(L, "Network");
    lua_getfield(L, -1, "OnSocket");
    lua_pushinteger(L, 60004);
    lua_pushinteger(L, 128);
    if (lua_pcall(L, 2, 1, handler) == LUA_OK) {
        benchmark::DoNotOptimize(lua_tointeger(L, -1));
    }
    lua_settop(L, handler);
}

void BM_CallDottedNameTwoArgsOneResultInTurn(benchmark::State& st) {
    CallsInTurn(
        st,
        [](State& lua) {
            auto r = lua.CallFunction("Network.OnSocket", {60004, 128});
            benchmark::DoNotOptimize(r[0].AsInteger());
        },
        &RawOnSocket);
}
BENCHMARK(BM_CallDottedNameTwoArgsOneResultInTurn)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CallModuleFunctionByNameInTurn(benchmark::State& st) {
    CallsInTurn(
        st,
        [](State& lua) {
            auto r = lua.Call("Network", "OnSocket", {60004, 128});
            benchmark::DoNotOptimize(r[0].AsInteger());
        },
        &RawOnSocket);
}
BENCHMARK(BM_CallModuleFunctionByNameInTurn)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CallKeptFunctionReference(benchmark::State& st) {
    State lua;
    lua.DoString(kScript);
    auto fn = lua.GetFunction("Network", "OnSocket");
    const long before = vor::test::allocations::Total();
    for (auto _ : st) {
        auto r = fn.Call({60004, 128});
        benchmark::DoNotOptimize(r[0].AsInteger());
    }
    CountAllocations(st, before);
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
