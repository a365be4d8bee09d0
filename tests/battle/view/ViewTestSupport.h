#pragma once
// Ships, templates and frames for the battle view's tests.

#include <memory>
#include <string>

#include "battle/rules/SpaceshipData.h"
#include "battle/view/InstallBattleView.h"
#include "battle/view/PathRenderer.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor::test {

class ViewTest : public ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        InstallBattleView();
    }

    // A ship of radius `radius` (its collider's half size), built and on the tag's side.
    Core* Unit(engine::Vector3 at, std::int32_t templateId = 101, float radius = 10.0f,
               const std::string& tag = "Client") {
        auto d = Record();
        d->templateId = templateId;
        d->objectTag = tag;
        engine::GameObject* go = engine::GameObject::Create("ship " + std::to_string(templateId));
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = {2.0f * radius, 4.0f, 2.0f * radius};
        Core* core = go->AddComponent<Core>();
        core->Build(nullptr, std::move(d), "", kRange);
        go->SetTag(tag);
        return core;
    }

    // The ribbon template: a mesh holder and renderer, the ribbon, an arrow head child.
    static engine::GameObject* TrackTemplate() {
        engine::GameObject* go = engine::GameObject::Create("TrackPath");
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        engine::GameObject* arrow = engine::GameObject::Create("Arrow", go->transform());
        arrow->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Material("arrow"));
        go->AddComponent<PathRenderer>();
        go->SetActive(false);
        return go;
    }

    // The target-line template: a renderer whose material has "_Color" and "_Slider".
    static engine::GameObject* TargetTemplate() {
        engine::GameObject* go = engine::GameObject::Create("TargetPath");
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Material("line"));
        go->SetActive(false);
        return go;
    }

    static engine::Material* Material(const char* name) {
        auto* m = engine::Object::Adopt(std::make_unique<engine::Material>(name));
        m->SetColor("_Color", engine::Color{1, 1, 1, 1});
        m->SetFloat("_Slider", 1.0f);
        return m;
    }

    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(dt);
        }
    }
};

} // namespace vor::test
