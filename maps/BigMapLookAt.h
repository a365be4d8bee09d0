#pragma once
// BigMapLookAt: keeps an interface element over a fixed world point (its parent's position
// when it starts), through the main and the interface cameras.

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class BigMapLookAt : public engine::MonoBehaviour {
public:
    engine::Vector3 vector{};

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Camera> m_uiCamera;
};

} // namespace vor
