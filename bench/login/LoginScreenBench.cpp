// The login screen: the allocations of an idle frame (the panel's frame and the driver's step
// while the account login waits for the player), and the server blocks built from a list of
// 1,000 servers.
#include <benchmark/benchmark.h>

#include "core/time/TimeManager.h"
#include "login/GameLoginCtrl.h"
#include "login/GameLoginPanel.h"
#include "login/GameLoginPanelTemplate.h"
#include "login/LoginUi.h"
#include "net/NetworkProxy.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace vor;

Login::GameLoginPanel* MakeScreen() {
    engine::Engine::Reset();
    Login::GameLoginCtrl::ResetDefault();
    Login::RegisterGameLoginPanelTemplate();
    engine::GameObject* go = engine::Object::Instantiate(*engine::Resources::LoadTemplate("Prefabs/UI/GameLoginPanel"));
    return go->GetComponent<Login::GameLoginPanel>();
}

void BM_LoginScreenIdleFrame(benchmark::State& state) {
    log::SetSink([](log::Level, std::string_view) {});
    hook::Scoped<&Network::NetworkProxy::DoConnect> connect([](Network::NetworkProxy*, const std::string&, int32_t) {});
    MakeScreen();
    for (int i = 0; i < 60 && Login::GameLoginCtrl::Default().curStatus() != Login::GameLoginCtrl::eShowPanelType::Login;
         ++i) {
        engine::Engine::Step(0.1f);
    }
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(1.0f / 30.0f); // the login view is shown; from here the screen idles
    }
    if (Login::GameLoginCtrl::Default().curStatus() != Login::GameLoginCtrl::eShowPanelType::Login) {
        state.SkipWithError("the login screen did not reach the account login");
        return;
    }
    const long before = test::allocations::ThisThread();
    long frames = 0;
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 30.0f);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(frames);
    Login::GameLoginCtrl::ResetDefault();
    engine::Engine::Reset();
}
BENCHMARK(BM_LoginScreenIdleFrame);

std::vector<MArea> Servers(int count) {
    std::vector<MArea> list;
    for (int i = 1; i <= count; ++i) {
        MArea a;
        a.id = i;
        a.name = "Server " + std::to_string(i);
        a.areaIp = std::string("10.0.0.1");
        a.areaPort = 9000;
        a.status = i % 6;
        a.tag = i % 3 == 0 ? 8 : 1;
        list.push_back(a);
    }
    return list;
}

void BM_SetServerArea1000(benchmark::State& state) {
    log::SetSink([](log::Level, std::string_view) {});
    Login::GameLoginPanel* panel = MakeScreen();
    const std::vector<MArea> first = Servers(1000);
    std::vector<MArea> second = first;
    for (MArea& a : second) {
        a.id += 1000; // no row to reuse: every row is made anew
    }
    bool flip = false;
    for (auto _ : state) {
        panel->SetServerArea(nullptr, flip ? second : first);
        flip = !flip;
        engine::Engine::Step(0.0f); // the destroyed rows go at the frame's end
    }
    Login::GameLoginCtrl::ResetDefault();
    engine::Engine::Reset();
}
BENCHMARK(BM_SetServerArea1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
