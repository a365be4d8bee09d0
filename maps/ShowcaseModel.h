#pragma once
// The model a showcase stages: the scene object and the resource path it came from. A model
// with a path goes back to its spawn pool; one without is only dropped.

#include <string>
#include <string_view>

#include "platform/engine/core/Object.h"

namespace vor::engine {
class Camera;
class GameObject;
class Material;
class Transform;
} // namespace vor::engine

namespace vor::maps {

struct ShowcaseModel {
    engine::Ref<engine::GameObject> target;
    std::string modelPath;

    // Parents `go` under `holder` at its origin (unit scale, no turn), shows it, keeps `path`.
    void Attach(engine::GameObject* go, engine::Transform* holder, std::string_view path);
    void ClearModel();
    std::string ModelPath() const;
    // Hides the model's direct children without a mesh renderer (effects, particles).
    void HideEffects() const;
};

// The main camera of the interface's camera rig.
engine::Camera* MainCamera();
// The culling mask a showcase asks for; -1 stands for the drones' layer alone.
int ShowcaseCullingMask(int mask);
// The main camera becomes `templ`: every setting, then its world position and angles.
void CopyCamera(const engine::Camera* templ, engine::Camera* main);
// The material of the first sky box below `root`, inactive ones included; none without one.
engine::Material* FirstSkyBox(const engine::Transform* root);
// Activates or deactivates an object, when there is one.
void SetActive(engine::GameObject* go, bool active);

} // namespace vor::maps
