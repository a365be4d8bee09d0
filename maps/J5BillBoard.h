#pragma once
// J5BillBoard: turns a flat object (a glow, a label) to face a camera, every third frame. The
// camera is the one named strCameraName among the engine's cameras, else the main camera;
// it is looked up again once it is gone. Off screen the billboard switches itself off.

#include <array>
#include <string>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class J5BillBoard : public engine::MonoBehaviour, public engine::IRenderListener {
public:
    enum class eAxis { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };

    engine::Ref<engine::Camera> referenceCamera;
    bool reverseFace = true;
    eAxis axis = eAxis::up;
    bool IsLookAt = false;
    std::string strCameraName;
    int m_curFrameCount = 0;
    int m_frameCountMax = 3;

    // The world direction of the axis (any other value: up).
    static engine::Vector3 GetAxis(eAxis refAxis);
    void ClearRefrenceCamera() { referenceCamera.reset(); }

    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Camera* FindCamera();

    engine::Ref<engine::Transform> m_cameraTrans;
    engine::Ref<engine::Transform> m_trans;
    std::array<engine::Camera*, 10> cameras{};
};

} // namespace vor
