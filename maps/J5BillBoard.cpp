/*
 * Keeps an object turned to a camera without doing the work on each frame. Awake and Update fill
 * the camera reference through FindCamera, and Update then spaces the turns with a frame counter.
 * GetAxis supplies the up direction for the turn that copies the camera's rotation.
 */
#include "maps/J5BillBoard.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

using engine::Vector3;

Vector3 J5BillBoard::GetAxis(eAxis refAxis) {
    VOR_HOOK(&J5BillBoard::GetAxis, refAxis);
    switch (refAxis) {
    case eAxis::down:
        return Vector3::down();
    case eAxis::left:
        return Vector3::left();
    case eAxis::right:
        return Vector3::right();
    case eAxis::forward:
        return Vector3::forward();
    case eAxis::back:
        return Vector3::back();
    default:
        return Vector3::up();
    }
}

engine::Camera* J5BillBoard::FindCamera() {
    VOR_HOOK(&J5BillBoard::FindCamera, this);
    if (!strCameraName.empty()) {
        const int n = engine::Camera::GetAllCameras(cameras);
        for (int i = 0; i < n; ++i) {
            if (cameras[static_cast<std::size_t>(i)]->name() == strCameraName) {
                return cameras[static_cast<std::size_t>(i)];
            }
        }
    }
    return engine::Camera::main();
}

void J5BillBoard::Awake() {
    VOR_HOOK(&J5BillBoard::Awake, this);
    if (!referenceCamera) {
        referenceCamera = FindCamera();
    }
    m_trans = transform();
    if (referenceCamera) {
        m_cameraTrans = referenceCamera->transform();
    }
}

void J5BillBoard::Update() {
    VOR_HOOK(&J5BillBoard::Update, this);
    if (!referenceCamera) {
        referenceCamera = FindCamera();
        if (!referenceCamera) {
            return;
        }
    }
    engine::Transform* cam = referenceCamera->transform();
    m_cameraTrans = cam;
    // Frames that return above for want of a camera are not counted. With a limit of 3, the
    // counter reaches 1 and 2 and returns, then reaches 3, resets and turns.
    if (++m_curFrameCount < m_frameCountMax) {
        return;
    }
    m_curFrameCount = 0;
    engine::Transform* own = m_trans.get();
    if (own == nullptr) {
        return;
    }
    // Aiming at the camera's position ignores reverseFace and axis.
    if (IsLookAt) {
        own->LookAt(cam->position());
        return;
    }
    const engine::Quaternion q = cam->rotation();
    // Only the camera's rotation decides the direction, so billboards at different places stay
    // parallel. With an unrotated camera and reverseFace set, one at (5, 0, 0) looks at (5, 0, 1).
    const Vector3 look = own->position() + q * (reverseFace ? Vector3::forward() : Vector3::back());
    own->LookAt(look, q * GetAxis(axis));
}

} // namespace vor
