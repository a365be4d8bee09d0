// The quick ship-select strip: a refresh of 10 cards (hull, part picture, three tactic marks
// and a pushed warning replayed off the view's centre), timed as a frame with the strip on
// against the same frame with it off, in one run. Widget writes and allocations per refresh
// are counted once warm.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hud/panels/FasterPlane.h"
#include "battle/hud/presenter/InstallBattleHUD.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipViews.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Template.h"
#include "platform/ui/UIWidget.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace vor;
using Logic::Fight::FasterIt;
using Logic::Fight::FasterPlane;

constexpr int kCards = 10;
constexpr float kFrame = 0.5f; // every frame refreshes the strip (its period is 0.45 s)

Core* MakeShip(int index) {
    auto d = std::make_shared<SpaceshipData>();
    d->index = index;
    d->uniqueId = 9000 + index;
    d->objectTag = "Client";
    d->maxHp = 1000;
    d->SetCurHp(400);
    d->hpCell = 1;
    for (int i = 0; i < 3; ++i) {
        auto skill = std::make_shared<SkillData>();
        skill->SetDeviceType(DeviceType::Tactical);
        skill->uniqueId = index * 100 + i;
        skill->templateId = 700 + i;
        skill->skillNumb = 1;
        d->AddDeviceData(std::make_shared<DeviceData>(skill));
    }
    engine::GameObject* go = engine::GameObject::Create("ship" + std::to_string(index));
    go->SetTag("Client");
    Core* core = go->AddComponent<Core>();
    core->Build(nullptr, d, "", engine::Vector3{1000.0f, 0.0f, 1000.0f});
    core->SetEnabled(false); // the ship's own step is not measured here
    core->SetHpPercent(0.4f);
    // Half of them off the view's centre with a warning pushed, so their tips replay.
    go->transform()->SetPosition({index % 2 == 0 ? 100.0f : 0.0f, 0.0f, 50.0f});
    if (MsgController* msg = core->Msg()) {
        msg->Push("Hull breach");
    }
    return core;
}

// The strip of the battle screen's layout, alone, with 10 cards.
FasterPlane* Strip() {
    engine::Engine::Reset();
    InstallBattleHUD();
    engine::Time::SetRealClock([] { return 100.0; }); // the pushed warnings stay up
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
    const engine::Template* layout = engine::Resources::LoadTemplate("Prefabs/UI/BattleScreen");
    for (const engine::TemplateNode& node : layout->root().children) {
        if (node.name == "FasterPlane") {
            engine::GameObject* go = engine::Object::Instantiate(engine::Template(node));
            auto* strip = go->GetComponent<FasterPlane>();
            strip->Initialize();
            std::vector<Core*> ships;
            for (int i = 1; i <= kCards; ++i) {
                ships.push_back(MakeShip(i));
                strip->SetFaster(ships.back(), false, 4);
            }
            // The queues pace the warnings in; the disabled ships then leave them up.
            for (int i = 0; i < 8; ++i) {
                engine::Engine::Step(kFrame);
                for (Core* ship : ships) {
                    ship->Msg()->Refresh();
                }
            }
            return strip;
        }
    }
    return nullptr;
}

// Shown widgets of the cards (labels and bars) written since the last look.
int Writes(const FasterPlane& strip) {
    int writes = 0;
    for (const auto& card : strip.cards()) {
        for (ui::UIWidget* w :
             {static_cast<ui::UIWidget*>(card->tip.get()), static_cast<ui::UIWidget*>(card->captainTip.get()),
              static_cast<ui::UIWidget*>(card->hp1.get()), static_cast<ui::UIWidget*>(card->hp2.get()),
              static_cast<ui::UIWidget*>(card->hp3.get())}) {
            if (w != nullptr && w->isActiveAndEnabled() && w->isChanged()) { // hidden ones are not drawn
                ++writes;
                w->UpdateGeometry();
            }
        }
    }
    return writes;
}

void Frames(benchmark::State& state, bool stripOn) {
    FasterPlane* strip = Strip();
    if (strip == nullptr) {
        state.SkipWithError("no strip in the layout");
        return;
    }
    strip->SetActive(stripOn);
    for (int i = 0; i < 100; ++i) {
        engine::Engine::Step(kFrame);
    }
    (void)Writes(*strip);
    int writes = 0;
    for (int i = 0; i < 100; ++i) {
        engine::Engine::Step(kFrame);
        writes += Writes(*strip);
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        engine::Engine::Step(kFrame);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    state.counters["writes/refresh"] = static_cast<double>(writes) / 100.0;
    state.counters["cards"] = static_cast<double>(strip->cards().size());
    int tips = 0;
    for (const auto& card : strip->cards()) {
        tips += card->tip && !card->tip->text().empty() ? 1 : 0;
    }
    state.counters["tips shown"] = tips;
    engine::Time::SetRealClock(nullptr);
    engine::Engine::Reset();
}

void BM_FrameStripOff(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BM_FrameStripOff);

void BM_FrameStripRefresh10Cards(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_FrameStripRefresh10Cards);

} // namespace
