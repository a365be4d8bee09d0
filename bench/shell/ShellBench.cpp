// Cost of the call gate (Util.CallMethod: the open test, the facade's lookup of the Lua host,
// the joined name and the host's call by name) against the state's own call of the same
// function (the reference, BM_StateCall*), with the gate's heap allocations per call; and a
// frame of 500 script-driven ships, each forwarding Update to its Lua table.
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "shell/AppFacade.h"
#include "shell/LuaManager.h"
#include "shell/LuaSpaceshipController.h"
#include "shell/Util.h"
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
)";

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

} // namespace
