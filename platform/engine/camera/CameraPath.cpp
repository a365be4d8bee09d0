/*
 * Moves an animated object along a path in two ways: Seek places it once at a fraction of the
 * polyline, while LateUpdate pins it to the first point on each frame between Play and Stop. Both
 * use the assigned path first, then a path on the animator's own object.
 */
#include "platform/engine/camera/CameraPath.h"

namespace vor::engine {

Vector3 CameraPath::FirstPoint() const {
    if (!points.empty()) {
        return points.front();
    }
    return transform()->position();
}

void CameraPathAnimator::Play() {
    m_playing = true;
    // A listener may remove itself or another while the notification runs.
    const auto listeners = m_started;
    for (const auto& [id, listener] : listeners) {
        listener();
    }
}

void CameraPathAnimator::Seek(float value) {
    m_seek = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    Transform* moved = animationObject.get();
    const CameraPath* path = animationPath.get();
    if (path == nullptr) {
        path = GetComponent<CameraPath>();
    }
    if (moved == nullptr || path == nullptr) {
        return;
    }
    const auto& p = path->points;
    if (p.size() < 2) {
        moved->SetPosition(path->FirstPoint());
        return;
    }
    // Each segment gets an equal share of the range, whatever its length. With 5 points, 0.6 gives
    // 2.4, so the object sits 0.4 of the way from p[2] to p[3]; 1.0 gives index 4 and takes the
    // last-point branch below.
    const float at = m_seek * static_cast<float>(p.size() - 1);
    const auto i = static_cast<std::size_t>(at);
    if (i + 1 >= p.size()) {
        moved->SetPosition(p.back());
        return;
    }
    moved->SetPosition(Vector3::Lerp(p[i], p[i + 1], at - static_cast<float>(i)));
}

int CameraPathAnimator::AddStartedListener(std::function<void()> listener) {
    m_started.emplace_back(++m_nextListener, std::move(listener));
    return m_nextListener;
}

void CameraPathAnimator::RemoveStartedListener(int id) {
    std::erase_if(m_started, [id](const auto& entry) { return entry.first == id; });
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
    if (const Transform* target = orientationTarget.get()) {
        // Turning comes after the move because the facing depends on the new position.
        moved->LookAt(target);
    }
}

} // namespace vor::engine
