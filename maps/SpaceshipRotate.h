#pragma once
// SpaceshipRotate: the stand-alone rotator that turns one model about its own vertical axis
// under the finger (the AR showcase binds it to its model). It keeps an idle timer but does
// not turn by itself.

#include "maps/ShowcaseDrag.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"

namespace vor {

class SpaceshipRotate : public engine::MonoBehaviour, public maps::ShowcaseDrag {
public:
    static inline engine::Ref<SpaceshipRotate> _instance;
    static SpaceshipRotate* Instance() { return _instance.get(); }

    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Transform> target;

    void Init(engine::Camera* theCamera, engine::Transform* theTarget);
    void StartDragProjection();

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void OnFocus(bool hasFocus);
};

} // namespace vor
