/*
 * While playing, pins the animated object to a path's start on each LateUpdate, then turns it to
 * its target.
 */
#include "platform/engine/CameraPath.h"

namespace vor::engine {

Vector3 CameraPath::FirstPoint() const {
    if (!points.empty()) {
        return points.front();
    }
    return transform()->position();
}

void CameraPathAnimator::LateUpdate() {
    Transform* moved = animationObject.get();
    if (!m_playing || moved == nullptr) {
        return;
    }
    const CameraPath* path = animationPath.get();
    if (path == nullptr) {
        path = GetComponent<CameraPath>();
    }
    moved->SetPosition(path != nullptr ? path->FirstPoint() : transform()->position());
    // Turned after the move, because the facing depends on the new position.
    if (const Transform* target = orientationTarget.get()) {
        moved->LookAt(target);
    }
}

} // namespace vor::engine
