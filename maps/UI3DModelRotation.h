#pragma once
// UI3DModelRotation: stages a model in front of the interface's 3D camera (placed far from
// the scene), at an offset chosen by the model's name; the model turns slowly by itself and
// under the finger, and the main camera's lights give way to the stage's own while it shows.

#include <string>
#include <string_view>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"

namespace vor {

namespace maps {
// Where a model stands from the 3D camera: (0, y, z) by its exact name; (0, -30, 100) for any
// name the table does not list.
engine::Vector3 UI3DModelOffset(std::string_view modelName);
} // namespace maps

class UI3DModelRotation : public engine::MonoBehaviour {
public:
    float speed = 100.0f;
    bool canRotate = true;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> myCamera;
    engine::Ref<engine::GameObject> lights;
    engine::Ref<engine::GameObject> selfLights;
    bool lightsStatus = false;
    float smooth = 0.2f;
    float mVelocity = 0.0f;
    bool isDragging = false;
    std::string modelPath;

    void LoadTarget(engine::GameObject* go, std::string_view path);
    void DestroyTarget();
    void OnDragStart();
    void OnDrag(engine::Vector2 delta);
    void OnDragEnd();
    void SetRelativeTransform(engine::Vector3 pos);
    void ResetData();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The target's yaw eased towards its yaw plus `step`; pitch and roll back to 0.
    void TurnBy(float step);
};

} // namespace vor
