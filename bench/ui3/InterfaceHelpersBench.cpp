// A frame of 50 animation groups with 20 running tweens each; a float tween bound by name
// against one with a direct setter (the ratio comes from this one run); 100 followed panels
// with both extra elements; raising and lowering a window of 50 panels. Heap allocations
// are counted per iteration.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "tests/support/AllocationCounter.h"
#include "ui/anchor/ScreenAnchors.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/anim/ValueTweens.h"
#include "ui/layout/ResetPanelDepth.h"

namespace {

using namespace vor;

// Averages the allocations made since `before`. Take `before` right ahead of the timed loop and
// call this right after it, or set-up and tear-down are counted too; the iteration count is also
// complete only once the loop has ended.
void Allocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}

void BM_FrameOf50GroupsWith20Tweens(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<UIAnimationGroup*> groups;
    for (int g = 0; g < 50; ++g) {
        engine::GameObject* window = engine::GameObject::Create("Window");
        // The window stays inactive until its 20 takes are in the list, so the group is activated
        // with a full list rather than a growing one.
        window->SetActive(false);
        auto* group = window->AddComponent<UIAnimationGroup>();
        for (int t = 0; t < 20; ++t) {
            engine::GameObject* piece = engine::GameObject::Create("Piece", window->transform());
            auto* tween = piece->AddComponent<ui::TweenAlpha>();
            piece->AddComponent<ui::UIWidget>();
            tween->style = ui::UITweener::Style::PingPong; // keeps running
            // Durations spread from 0.50 (t = 0) to 0.69 (t = 19), so the tweens of a group drift
            // apart instead of turning round in the same frame.
            tween->duration = 0.5f + 0.01f * static_cast<float>(t);
            // Built disabled, so that no tween is left running on its own before the group is told
            // to play.
            tween->SetEnabled(false);
            auto take = std::make_shared<UITweenTake>();
            take->go = piece;
            group->tweenTakes.push_back(take);
        }
        window->SetActive(true);
        group->SetFixForwardDelay(0.01f);
        group->PlayForward();
        groups.push_back(group);
    }
    // Sixty steps of 1/60 make one second of game time, longer than the 0.01 delay plus the
    // longest duration of 0.69. Start-up work and its allocations therefore fall before the count
    // begins.
    for (int i = 0; i < 60; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    Allocations(state, before);
    benchmark::DoNotOptimize(groups.front()->isPlaying());
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameOf50GroupsWith20Tweens);

// 1,000 samples of float tweens writing a widget's alpha: bound by name, or with a setter
// written by hand. Same tweens, same values; only the binding differs.
class Fader : public engine::MonoBehaviour {
public:
    // A bare field, so writing it costs next to nothing and the measured time is the tween's
    // sampling and its binding.
    float alpha = 0.0f;
};

// Builds 1,000 tween and target pairs and samples them all once per iteration. Allocations are
// reported per iteration, so a figure of 1,000 would mean one per sample.
void SampleTweens(benchmark::State& state, bool byName) {
    engine::Engine::Reset();
    // Registered in both modes, so the set-up is the same. The property name must match the string
    // given to `parameter->field` below.
    engine::ComponentRegistry::Register<Fader>("Bench.Fader")
        .Property<float>(
            "alpha", [](const Fader& f) { return f.alpha; }, [](Fader& f, float v) { f.alpha = v; });
    std::vector<TweenFloat*> tweens;
    std::vector<Fader*> faders;
    for (int i = 0; i < 1000; ++i) {
        auto* fader = engine::GameObject::Create("Fader")->AddComponent<Fader>();
        engine::GameObject* holder = engine::GameObject::Create("Tween");
        // The holder is inactive while the binding is set, so the tween is activated with its
        // target or its setter already in place.
        holder->SetActive(false);
        auto* tween = holder->AddComponent<TweenFloat>();
        tween->SetEnabled(false);
        if (byName) {
            tween->parameter->obj = fader;
            tween->parameter->field = "alpha";
        } else {
            // The lambdas hold a Ref instead of a raw pointer and test it on each call: with no
            // Fader behind it the setter writes nothing and the getter returns 0. That test is
            // part of the cost of the direct setter.
            const engine::Ref<Fader> ref(fader);
            tween->setValue = [ref](float v) {
                if (Fader* f = ref.get()) {
                    f->alpha = v;
                }
            };
            tween->getValue = [ref] { return ref ? ref->alpha : 0.0f; };
        }
        holder->SetActive(true);
        tween->to = 1.0f;
        tweens.push_back(tween);
        faders.push_back(fader);
    }
    float factor = 0.0f;
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        // Climbs by 0.001 per iteration and starts again from 0 once it has reached 1, so a cycle
        // takes about a thousand iterations. The factor changes from one iteration to the next,
        // and the 1,000 tweens of an iteration share it.
        factor = factor >= 1.0f ? 0.0f : factor + 0.001f;
        for (TweenFloat* t : tweens) {
            t->Sample(factor, false);
        }
    }
    Allocations(state, before);
    benchmark::DoNotOptimize(faders.back()->alpha);
    engine::Engine::Reset();
}

void BM_TweenFloat1000DirectSetter(benchmark::State& state) {
    SampleTweens(state, false);
}
BENCHMARK(BM_TweenFloat1000DirectSetter);

void BM_TweenFloat1000BoundByName(benchmark::State& state) {
    SampleTweens(state, true);
}
BENCHMARK(BM_TweenFloat1000BoundByName);

void BM_FrameOf100FollowedPanels(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Screen::SetResolution(1280, 720);
    auto* world = engine::GameObject::Create("World")->AddComponent<engine::Camera>();
    auto* ui = engine::GameObject::Create("UI")->AddComponent<engine::Camera>();
    // Only the interface camera is switched to orthographic; the world camera keeps its default
    // projection.
    ui->orthographic = true;
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* target = engine::GameObject::Create("Ship");
        // Spreads the targets over ten columns, x from -5 to 4, and depths z from 20 to 119. For
        // example, i = 37 lands at x = 2, z = 57.
        target->transform()->SetPosition({static_cast<float>(i % 10) - 5.0f, 0.0f, 20.0f + static_cast<float>(i)});
        targets.push_back(target->transform());
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->AddComponent<ui::UIWidget>();
        auto* follow = label->AddComponent<UIFollowedPanel>();
        // The two extra elements bring the count to four objects per panel: target, label, down
        // and up. The bare-object benchmark creates the same four, so keep the two in step.
        follow->SetOffSizeDonw(engine::GameObject::Create("Down"));
        follow->SetOffSizeUp(engine::GameObject::Create("Up"));
        follow->SetOffDonw(1.0f);
        follow->SetOffUp(1.0f);
        follow->SetContent(target, ui, world);
    }
    // One frame is run before counting, so first-frame work stays out of the result.
    engine::Engine::Step(1.0f / 60.0f);
    const long before = test::allocations::ThisThread();
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        // Only the first target moves, by 0.01 a frame; the other 99 stand still, so a frame mixes
        // one changed position with 99 unchanged ones.
        targets[0]->SetPosition({x, 0.0f, 20.0f});
        engine::Engine::Step(1.0f / 60.0f);
    }
    Allocations(state, before);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameOf100FollowedPanels);

// The same frame with 100 bare objects in place of the panels: the engine's own frame cost.
void BM_FrameOf100BareObjects(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < 100; ++i) {
        // Same objects and the same widget as in the panel benchmark, but no follow component and
        // no cameras. Subtracting this time from that one leaves roughly what following costs.
        engine::GameObject::Create("Ship");
        engine::GameObject::Create("Label")->AddComponent<ui::UIWidget>();
        engine::GameObject::Create("Down");
        engine::GameObject::Create("Up");
    }
    engine::Engine::Step(1.0f / 60.0f);
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameOf100BareObjects);

void BM_RaiseAndLower50Panels(benchmark::State& state) {
    engine::Engine::Reset();
    engine::GameObject* window = engine::GameObject::Create("Window");
    window->SetActive(false);
    for (int i = 0; i < 50; ++i) {
        // Depths repeat from 0 to 6, so the helper has ties to deal with: eight panels share depth
        // 0 and seven share each of the others.
        engine::GameObject::Create("Panel", window->transform())->AddComponent<ui::UIPanel>()->depth = i % 7;
    }
    auto* helper = window->AddComponent<ResetPanelDepth>();
    // Called once the 50 panels exist and before the first raise, so the depths it reads are the
    // ones set above.
    helper->ReadDepth();
    int running = 10;
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        // One iteration is a whole raise and lower pair on the same counter, so allocs/iter covers
        // both calls. The counter is carried into the next iteration.
        helper->SetUIDepth(running);
        helper->ResetUIDepth(running);
        benchmark::DoNotOptimize(running);
    }
    Allocations(state, before);
    engine::Engine::Reset();
}
BENCHMARK(BM_RaiseAndLower50Panels);

} // namespace
