// The recycling lists while scrolling: a 12-item grid through 10,000 rows at 37 units a frame,
// and a wrap table over a 1,000-entry history scrolled a view (600 units) each second of
// frames at 60 a second; both with their fill stubbed, with the heap allocations they make.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWidget.h"
#include "tests/support/AllocationCounter.h"
#include "ui/grid/UISuperGrid.h"
#include "ui/grid/UIWrapTable.h"
#include "ui/install/InstallUI.h"

namespace {

using namespace vor;

struct View {
    engine::GameObject* scroll = nullptr;
    ui::UIScrollView* sv = nullptr;
    engine::GameObject* list = nullptr;
};

View MakeView(float listY) {
    engine::Engine::Reset();
    engine::Application::SetIsPlaying(true);
    InstallUI();
    View v;
    v.scroll = engine::GameObject::Create("Scroll View");
    auto* panel = v.scroll->AddComponent<ui::UIPanel>();
    panel->clipping = ui::UIPanel::Clipping::SoftClip;
    panel->baseClipRegion = {0.0f, 0.0f, 400.0f, 600.0f};
    v.sv = v.scroll->AddComponent<ui::UIScrollView>();
    v.sv->movement = ui::UIScrollView::Movement::Vertical;
    v.list = engine::GameObject::Create("List", v.scroll->transform());
    v.list->transform()->SetLocalPosition({0.0f, listY, 0.0f});
    return v;
}

// Scrolls by `step` a frame, turning back at either end of `length`.
struct PingPong {
    float step;
    float length;
    float at = 0.0f;
    float Next() {
        if (at + step > length || at + step < 0.0f) {
            step = -step;
        }
        at += step;
        return step;
    }
};

void BM_SuperGridPass(benchmark::State& state) {
    View v = MakeView(250.0f);
    for (int i = 0; i < 12; ++i) {
        engine::GameObject::Create(std::to_string(100 + i), v.list->transform());
    }
    auto* grid = v.list->AddComponent<UISuperGrid>();
    grid->minIndex = -9999;
    grid->maxIndex = 0;
    long fills = 0;
    grid->onInitializeItem = [&fills](engine::GameObject*, int, int) { ++fills; };
    grid->Init();
    PingPong scroll{37.0f, 10000.0f * 100.0f - 600.0f};
    for (int i = 0; i < 2000; ++i) {
        v.sv->MoveRelative({0.0f, scroll.Next(), 0.0f});
    }
    fills = 0;
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        v.sv->MoveRelative({0.0f, scroll.Next(), 0.0f}); // one clip move: one wrap pass
    }
    state.counters["allocs/pass"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    state.counters["fills/pass"] = static_cast<double>(fills) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SuperGridPass);

void BM_WrapTableFrame(benchmark::State& state) {
    View v = MakeView(300.0f);
    engine::TemplateNode node;
    node.name = "entry";
    node.components.push_back(engine::MakeComponent<ui::UISprite>([](ui::UISprite& s) {
        s.pivotOffset = {0.5f, 1.0f};
    }));
    const engine::Template entry(node);
    auto* table = v.list->AddComponent<UIWrapTable>();
    table->prefab = &entry;
    table->m_Count = 1000;
    static constexpr int kHeights[] = {80, 120, 40, 100, 60};
    table->onInitializeItem = [](engine::GameObject* go, int index) {
        go->GetComponent<ui::UISprite>()->SetHeight(kHeights[index % 5]);
    };
    engine::Engine::Step(0.016f); // start
    // 1,000 entries of 80 on average; a view a second at 60 frames a second.
    PingPong scroll{600.0f / 60.0f, 1000.0f * 80.0f - 600.0f};
    for (int i = 0; i < 20000; ++i) { // warm: the cache holds what any view needs
        v.sv->MoveRelative({0.0f, scroll.Next(), 0.0f});
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        v.sv->MoveRelative({0.0f, scroll.Next(), 0.0f});
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    state.counters["live"] = static_cast<double>(table->m_ShowItems.size() + table->m_CacheItems.size());
}
BENCHMARK(BM_WrapTableFrame);

} // namespace
