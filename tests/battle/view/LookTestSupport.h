#pragma once
// Shared pieces of the tests of the ships' looks (hints, highlight, materials): ships built
// with the view's pieces, small hint templates, and a clock that the test moves.

#include <string>

#include "battle/units/ships/Core.h"
#include "battle/view/ShipViewPieces.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UICamera.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {

class LookTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        engine::Time::SetRealClock([this] { return realNow; });
        ShipViewFactory::Register(&pieces);
    }
    void TearDown() override {
        ShipViewFactory::Register(nullptr);
        ui::UICamera::Reset();
        hook::Registry::Instance().ClearAll();
        engine::Time::SetRealClock(nullptr);
        BattleTest::TearDown();
    }

    // A ship of bulk (10, 4, 20) at `at`, facing +z. `dress` adds model children before the
    // ship wakes (its view pieces gather them then).
    template <class F> Core* Ship(engine::Vector3 at, F dress) {
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        dress(go);
        return go->AddComponent<Core>();
    }
    Core* Ship(engine::Vector3 at = {}) {
        return Ship(at, [](engine::GameObject*) {});
    }

    // A clonable template object (kept switched off), optionally with a renderer of `material`.
    static engine::GameObject* Prefab(const std::string& name, engine::Material* material = nullptr,
                                      std::vector<engine::TemplateNode> children = {}) {
        engine::TemplateNode node;
        node.name = name;
        node.children = std::move(children);
        if (material != nullptr) {
            node.components.push_back(engine::MakeComponent<engine::MeshRenderer>(
                [material](engine::MeshRenderer& r) { r.SetSharedMaterial(material); }));
        }
        engine::MakeClonable(node);
        engine::GameObject* go = engine::Object::Instantiate(engine::Template(node));
        go->SetActive(false);
        return go;
    }

    static engine::Material* NewMaterial(const char* shader = "") {
        return engine::Object::Adopt(std::make_unique<engine::Material>(engine::Shader::Add(shader)));
    }

    double realNow = 0.0;
    Logic::Fight::ShipViewPieces pieces;
};

inline bool Near(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) {
    return (a - b).magnitude() < eps;
}

} // namespace vor::test
