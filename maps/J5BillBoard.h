#pragma once
// J5BillBoard: turns a flat object to face a camera. Only what the script helpers set is here
// yet: the name of the camera's scene object (empty: the engine's main camera) and the camera
// found from it, looked up again after ClearRefrenceCamera.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"

#include <string>

namespace vor {

class J5BillBoard : public engine::MonoBehaviour {
public:
    enum class eAxis { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };

    std::string strCameraName;
    engine::Ref<engine::Camera> referenceCamera;
    eAxis axis = eAxis::up;

    void ClearRefrenceCamera() { referenceCamera.reset(); }
};

} // namespace vor
