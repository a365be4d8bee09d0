// The per-frame cost of the ships' looks: the jump dissolve over a fleet, one alpha fader
// over many renderers, and the hints of a full battle with their special-effect checks.
// Each reports its heap allocations per frame once warm.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/rules/FightTime.h"
#include "battle/units/ships/Core.h"
#include "battle/view/HintController.h"
#include "battle/view/InstallBattleView.h"
#include "battle/view/MaterialAlpha.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

void FreshBattleView() {
    engine::Engine::Reset();
    engine::LayerMask::SetLayerName(10, "spaceship");
    FightTime::timeScale = 1.0f;
    FightTime::timeMultiple = 1.0f;
    InstallBattleView();
}

engine::Material* NewMaterial() {
    auto* m = engine::Object::Adopt(std::make_unique<engine::Material>(engine::Shader::Add("")));
    m->SetColor("_Color", engine::Color{1, 1, 1, 1});
    return m;
}

// A ship of bulk (10, 4, 20) whose model has `renderers` mesh renderers.
Core* Ship(Vector3 at, int renderers, engine::Material* material) {
    GameObject* go = GameObject::Create("ship");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
    for (int i = 0; i < renderers; ++i) {
        GameObject* part = GameObject::Create(i == 0 ? "Ship_01" : "part", go->transform());
        part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    return go->AddComponent<Core>();
}

// A switched-off template object with a renderer, as the hint setters take.
GameObject* Prefab(const std::string& name, engine::Material* material, int children = 0) {
    engine::TemplateNode node;
    node.name = name;
    for (int i = 0; i < children; ++i) {
        engine::TemplateNode child;
        child.name = i == 0 ? "line" : "biaoji";
        node.children.push_back(std::move(child));
    }
    node.components.push_back(engine::MakeComponent<engine::MeshRenderer>(
        [material](engine::MeshRenderer& r) { r.SetSharedMaterial(material); }));
    engine::MakeClonable(node);
    GameObject* go = engine::Object::Instantiate(engine::Template(node));
    go->SetActive(false);
    return go;
}

template <class F> void Measure(benchmark::State& state, F frame) {
    for (int i = 0; i < 30; ++i) {
        frame(); // warm: scratch storage grown, routines past their first frame
    }
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        frame();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}

// LeapIning over 50 ships of 20 renderers each: one frame of a fleet jumping in.
void BM_LeapIningFleet(benchmark::State& state) {
    FreshBattleView();
    engine::Material* hull = NewMaterial();
    std::vector<Core*> fleet;
    for (int i = 0; i < 50; ++i) {
        fleet.push_back(Ship({static_cast<float>(i) * 30.0f, 0, 0}, 20, hull));
    }
    engine::Engine::Step(0.0f);
    for (Core* ship : fleet) {
        ship->Decal()->BeginLeapIn();
    }
    float sign = 1.0f;
    Measure(state, [&] {
        sign = -sign; // back and forth, so the amounts stay inside their clamps' working range
        for (Core* ship : fleet) {
            ship->Decal()->LeapIning(sign * 0.001f);
        }
    });
    engine::Engine::Reset();
}
BENCHMARK(BM_LeapIningFleet)->Unit(benchmark::kMicrosecond);

// One MaterialAlpha over 100 renderers of the four kinds, its alpha changing every frame.
void BM_MaterialAlphaFrame(benchmark::State& state) {
    FreshBattleView();
    engine::Material* m = NewMaterial();
    GameObject* root = GameObject::Create("fx");
    for (int i = 0; i < 100; ++i) {
        GameObject* part = GameObject::Create("part", root->transform());
        switch (i % 4) {
        case 0:
            part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
            break;
        case 1:
            part->AddComponent<engine::TrailRenderer>()->SetSharedMaterial(m);
            break;
        case 2: {
            auto* line = part->AddComponent<engine::LineRenderer>();
            line->SetSharedMaterial(m);
            line->SetPositionCount(4);
            break;
        }
        default:
            part->AddComponent<engine::ParticleSystem>();
            part->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(m);
            break;
        }
    }
    auto* fader = root->AddComponent<MaterialAlpha>();
    auto* first = root->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>();
    int frame = 0;
    Measure(state, [&] {
        fader->Alpha = 0.25f + 0.5f * static_cast<float>(++frame % 2); // changes every frame
        engine::Engine::Step(kFrame);
    });
    state.counters["entries"] = static_cast<double>(fader->renderer_data_list.size());
    state.counters["writes/frame"] =
        static_cast<double>(first->propertyBlockWrites()) / static_cast<double>(state.iterations() + 30);
    engine::Engine::Reset();
}
BENCHMARK(BM_MaterialAlphaFrame)->Unit(benchmark::kMicrosecond);

// 90 ships with their hint templates: a weapon ring growing and flashing on each, a line and
// a range hint on every third, two special effects each that CheckHints looks at. The frame
// is the engine's: hints' Update and LateUpdate, the ships' CheckHints.
void BM_HintsFrame(benchmark::State& state) {
    FreshBattleView();
    engine::Material* m = NewMaterial();
    GameObject* ring = Prefab("ring", m);
    GameObject* line = Prefab("line", m);
    GameObject* sector = Prefab("sector", m);
    GameObject* range = Prefab("range", m);
    GameObject* pointer = Prefab("pointer", m, 2);
    std::vector<Logic::Fight::HintController*> hints;
    for (int i = 0; i < 90; ++i) {
        Core* ship = Ship({static_cast<float>(i % 10) * 40.0f, 0, static_cast<float>(i / 10) * 40.0f}, 1, m);
        ship->gameObject()->SetTag("Client");
        auto* h = static_cast<Logic::Fight::HintController*>(ship->Hint());
        h->SetWeaponHint(ring);
        h->SetLineTacticalHint(line);
        h->SetSidesTacticalHint(sector);
        h->SetRangeTacticalHint(range);
        h->SetRingTacticalHint(ring);
        h->SetPointerTacticalHint(pointer);
        h->ActiveWeaponHint(true);
        h->ActiveWeaponHintAnimation();
        if (i % 3 == 0) {
            h->ActiveLineTacticalHint(true, 300.0f);
            h->ActiveRangeTacticalHint(true, 200.0f);
        }
        for (auto id : {SpecialEffectID::buff_effect_fangyu, SpecialEffectID::buff_effect_reload}) {
            GameObject* effect = GameObject::Create("effect", ship->transform());
            h->m_hintList.push_back({id, effect, 1e9f, 0.0f}); // shown for the whole run
        }
        hints.push_back(h);
    }
    Measure(state, [&] { engine::Engine::Step(kFrame); });
    engine::Engine::Reset();
}
BENCHMARK(BM_HintsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor

BENCHMARK_MAIN();
