#pragma once
// Drone models for tests whose drones need no template of their own: while installed, the
// model "TestDrone" loads as a fresh object carrying a bare drone unit (no muzzles), handed
// back it is hidden as a pool keeps it, destroyed it goes; every other load reaches the
// resource layer as usual.

#include <string>

#include "battle/rules/FightResourceFactory.h"
#include "battle/units/ships/UAVCore.h"

namespace vor::test {

class DroneModels final : public FightResourceFactory::Loader {
public:
    static constexpr const char* kModel = "TestDrone";

    DroneModels() { FightResourceFactory::SetLoader(this); }
    ~DroneModels() override { FightResourceFactory::SetLoader(nullptr); }
    DroneModels(const DroneModels&) = delete;
    DroneModels& operator=(const DroneModels&) = delete;

    engine::GameObject* Load(const std::string& path, eResourceType resourceType) override {
        if (!Ours(path)) {
            return Loader::Load(path, resourceType);
        }
        engine::GameObject* go = engine::GameObject::Create(kModel);
        go->AddComponent<UAVCore>();
        return go;
    }
    void UnLoad(const std::string& path, engine::GameObject* go, eResourceType resourceType, float duration) override {
        Ours(path) ? go->SetActive(false) : Loader::UnLoad(path, go, resourceType, duration);
    }
    void Destroy(const std::string& path, engine::GameObject* go, eResourceType resourceType, float duration) override {
        Ours(path) ? engine::Object::Destroy(go) : Loader::Destroy(path, go, resourceType, duration);
    }

private:
    static bool Ours(const std::string& path) {
        return path == FightResourceFactory::GetResourcePath(kModel, FightResourceType::Ship);
    }
};

} // namespace vor::test
