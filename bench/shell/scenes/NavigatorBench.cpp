// The window navigator: one show and its pop over a 500-entry window table with 30 cached and
// 10 stacked windows, timed over the frames the change runs minus as many idle frames (the
// waits), with the heap allocations per transition; and the window table's lookup by name over
// 1,000 entries.
#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"

#include "core/files/ZtPlayerPrefs.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/log/Log.h"
#include "platform/ui/UIPanel.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/AppConst.h"
#include "shell/loading/LoadingController.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SceneManager.h"
#include "shell/startup/InstallShell.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace vor;
using Manager::SceneManager;
using Clock = std::chrono::steady_clock;

// Writes a generated window table to a per-process scratch directory, has SceneManager load it,
// and measures window changes and name lookups against it. The show-and-pop run first builds a
// complete shell: templates for the table's windows, the login scene, a loading screen, and a
// warmed cache and stack. It then steps the engine until each change has settled and replays the
// same number of frames idle, so that the plain frame cost can be subtracted. The loaded table
// belongs to SceneManager and not to a benchmark, which is why both end their normal path by
// resetting it and removing the directory.
std::filesystem::path Scratch(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A table of `count` entries "W0", "W1", ...; every fifth a pop-up.
std::filesystem::path WriteTable(const std::filesystem::path& dir, int count) {
    std::string text = R"({"list":[)";
    for (int i = 0; i < count; ++i) {
        // The comma goes before each entry except the first, which keeps the list valid JSON.
        // Entry 4 comes out as {"uiname":"W4","window":true,"sceneName":"abc"}, since 4 % 5 == 4,
        // while entry 5 gets false.
        text += std::string(i ? "," : "") + R"({"uiname":"W)" + std::to_string(i) + R"(","window":)" +
                (i % 5 == 4 ? "true" : "false") + R"(,"sceneName":"abc"})";
    }
    text += "]}";
    const auto path = dir / "uiConfig.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller opens the path for reading.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void BM_ShowAndPop(benchmark::State& state) {
    const auto dir = Scratch("vor-navigator-bench");
    log::SetSink([](log::Level, std::string_view) {}); // one line per change would be timed too
    engine::Engine::Reset();
    engine::Application::SetRoot(dir.string());
    ResourcesManager::Instance().Init();
    if (!SceneManager::LoadUIConfig(WriteTable(dir, 500).string())) {
        state.SkipWithError("no window table");
        return;
    }
    // One template per table entry, under the same name: W17 is registered as Prefabs/UI/W17. A
    // window carries its own panel and a child with a second panel at depth 2.
    for (int i = 0; i < 500; ++i) {
        engine::TemplateNode inner{.name = "Inner"};
        inner.components.push_back(engine::MakeComponent<ui::UIPanel>([](ui::UIPanel& p) { p.depth = 2; }));
        engine::TemplateNode node{.name = "W" + std::to_string(i)};
        node.components.push_back(engine::MakeComponent<ui::UIPanel>());
        node.components.push_back(engine::MakeComponent<SceneController>());
        node.children.push_back(inner);
        engine::Resources::AddTemplate("Prefabs/UI/" + node.name, engine::Template(node));
    }
    engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(engine::TemplateNode{.name = "GameUpdate"}));
    ZtPlayerPrefs::SetInt(AppConst::VedioFlag, 1, false);
    BuildLoginScene();
    SceneManager* root = SceneManager::Instance();
    engine::GameObject* loading = engine::GameObject::Create("ui1020p_Loading", root->UITransform());
    root->loadingController = loading->AddComponent<LoadingController>();
    // settle() below waits while this object is active, so it has to start inactive.
    loading->SetActive(false);

    const float dt = 1.0f / 30.0f;
    // Steps at least one frame, then goes on until no change is loading and the loading screen is
    // hidden. It returns the frames used, which the timed loop needs for its idle replay. The cap
    // of 1,000 ends the wait if a change never finishes.
    auto settle = [&] {
        int frames = 0;
        do {
            engine::Engine::Step(dt);
            ++frames;
        } while ((SceneManager::IsLoading() || loading->activeSelf()) && frames < 1000);
        return frames;
    };
    // 30 windows shown once and closed into the cache, then 10 on the stack.
    for (int i = 100; i < 130; ++i) {
        SceneManager::Push("W" + std::to_string(i), false);
        settle();
        SceneManager::Close("W" + std::to_string(i), false, false);
    }
    // W0 replaces what is shown and W1 to W9 are pushed on top of it, which gives the ten stacked
    // windows checked below.
    SceneManager::Replace("W0", false);
    settle();
    for (int i = 1; i < 10; ++i) {
        SceneManager::Push("W" + std::to_string(i), false);
        settle();
    }
    // Refuses to measure from a different starting state, as the cost per transition would then
    // not be that of 10 stacked and 30 cached windows.
    if (root->UIStack.size() != 10 || root->listDeActiveWin.size() < 30) {
        state.SkipWithError("the windows did not settle");
        return;
    }

    Clock::duration busy{}, idle{};
    long allocations = 0;
    long transitions = 0;
    int next = 100;
    for (auto _ : state) {
        const std::string name = "W" + std::to_string(next);
        // Cycles through W100 to W129, the windows closed into the cache during the setup, so a
        // timed show never asks for one that was not prepared.
        next = next == 129 ? 100 : next + 1;
        // The counter is read outside the span from t0 to t1, and the name is built before both,
        // so neither adds to the measured time.
        const long before = test::allocations::ThisThread();
        const auto t0 = Clock::now();
        SceneManager::Push(name, false);
        int frames = settle();
        SceneManager::Pop("", false);
        frames += settle();
        const auto t1 = Clock::now();
        allocations += test::allocations::ThisThread() - before;
        // Replays as many frames as the two changes took, now with nothing pending. If the push
        // settled in 5 frames and the pop in 3, 8 idle frames are timed and later subtracted. The
        // allocation count was closed before this loop and is not reduced in the same way: it
        // includes what the engine allocates in the settling frames.
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(dt);
        }
        idle += Clock::now() - t1;
        busy += t1 - t0;
        // The push and the pop count as one transition each.
        transitions += 2;
    }
    const double n = static_cast<double>(transitions);
    // This counter is the figure to read. The library's own time per iteration also contains the
    // idle replay.
    state.counters["ns/transition"] = std::chrono::duration<double, std::nano>(busy - idle).count() / n;
    state.counters["allocs/transition"] = static_cast<double>(allocations) / n;
    // The engine, the window table and the log sink outlive this function, so each is put back for
    // the benchmarks that run after it in the same process.
    engine::Engine::Reset();
    SceneManager::ResetUIList();
    log::SetSink(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ShowAndPop)->Unit(benchmark::kMicrosecond);

void BM_GetUiName(benchmark::State& state) {
    const auto dir = Scratch("vor-uiname-bench");
    if (!SceneManager::LoadUIConfig(WriteTable(dir, 1000).string())) {
        state.SkipWithError("no window table");
        return;
    }
    std::vector<std::string> asked;
    for (int i = 0; i < 1000; i += 7) {
        // Even numbers are asked for with a space on either side and odd ones plainly: " W0 ",
        // "W7", " W14 ". Steps of 7 up to 994 give 143 names, and the one added below matches no
        // entry.
        asked.push_back(i % 2 ? "W" + std::to_string(i) : " W" + std::to_string(i) + " ");
    }
    asked.emplace_back("Missing");
    size_t i = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = test::allocations::ThisThread();
        benchmark::DoNotOptimize(SceneManager::GetUiName(asked[i]));
        allocations += test::allocations::ThisThread() - before;
        // Wraps by comparison, which spares the timed loop a division.
        i = i + 1 == asked.size() ? 0 : i + 1;
    }
    state.counters["allocs/lookup"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    SceneManager::ResetUIList();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GetUiName);

} // namespace
