// The notice centre's per-frame step under load (20 tip lines, 30 fly texts, 10 queued hints,
// a running marquee), with the heap allocations it makes once warm.

#include <benchmark/benchmark.h>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/ui/UIRoot.h"
#include "tests/support/AllocationCounter.h"
#include "ui/install/InstallUI.h"
#include "ui/install/UILayouts.h"
#include "ui/notice/MessageManager.h"

namespace {

using namespace vor;

MessageManager* LoadedCentre() {
    engine::Engine::Reset();
    engine::Resources::Reset();
    engine::Application::SetIsPlaying(true);
    InstallUI();
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    root->AddComponent<ui::UIRoot>();
    root->transform()->SetLocalScale({0.0028f, 0.0028f, 0.0028f});
    engine::GameObject* go =
        engine::Object::Instantiate(*engine::Resources::LoadTemplate(layouts::kNoticeCentre), root->transform());
    auto* mm = go->GetComponent<MessageManager>();
    engine::Engine::Step(0.016f);
    mm->commonHintIntervalTime = 1.0e6f; // the queued hints stay queued behind the first
    for (int i = 0; i < 20; ++i) {
        mm->showTip("tip line number " + std::to_string(i), engine::Color::white(), 1.0e6f);
    }
    for (int i = 0; i < 30; ++i) {
        mm->ShowFlyText("+" + std::to_string(i * 100), engine::Color::red(), {0.0f, static_cast<float>(i), 0.0f});
    }
    for (int i = 0; i < 11; ++i) {
        mm->CommonHint("queued hint " + std::to_string(i));
    }
    mm->ShowHorse(std::string(200, 'M'));
    for (int i = 0; i < 60; ++i) {
        engine::Engine::Step(0.016f); // the marquee starts, the first hint shows, tips settle
    }
    return mm;
}

// The notice centre's own step.
void BM_NoticeCentreStep(benchmark::State& state) {
    MessageManager* mm = LoadedCentre();
    engine::Engine::Step(1.0e-6f); // the step reads this frame time: the load stays as built
    for (int i = 0; i < 1000; ++i) {
        mm->Update();
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        mm->Update();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    state.counters["tips"] = static_cast<double>(mm->messageCellList().size());
    state.counters["flyTexts"] = static_cast<double>(mm->flytextList().size());
    state.counters["hints"] = static_cast<double>(mm->commonHints().size());
    engine::Engine::Reset();
}
BENCHMARK(BM_NoticeCentreStep);

// A whole engine frame with that load: the centre, the marquee cell, the windows and tweens.
void BM_NoticeFrame(benchmark::State& state) {
    MessageManager* mm = LoadedCentre();
    constexpr float dt = 1.0e-6f; // game time barely moves: the load stays as built
    for (int i = 0; i < 1000; ++i) {
        engine::Engine::Step(dt);
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        engine::Engine::Step(dt);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    state.counters["marquee"] = mm->horseLampMessage->IsFinishRunAllHorse() ? 0.0 : 1.0;
    engine::Engine::Reset();
}
BENCHMARK(BM_NoticeFrame);

} // namespace
