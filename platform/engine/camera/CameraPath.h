#pragma once
// The camera-path animation package: a path (its points, its length and the path that
// follows it) and the animator that flies an object along one. The flight itself, its timing
// and easing are the package's; headless, a playing animator holds the animated object at
// the path's first point, facing its look-at target, every frame.

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"

namespace vor::engine {

class CameraPath : public Component {
public:
    // The path's first point in world space: its first control point, else its object's position.
    Vector3 FirstPoint() const;

    std::vector<Vector3> points; // control points, world space
    float pathLength = 0.0f;     // world units along the path
    Ref<CameraPath> nextPath;    // the path flown after this one, none at the end of a chain
};

class CameraPathAnimator : public MonoBehaviour {
public:
    // Starts the flight and raises "started" (the path begins).
    void Play();
    void Stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    // Puts the flight at `value` (0 to 1, clamped) of its path and the animated object at that
    // point of the path's polyline.
    void Seek(float value);
    float seekValue() const { return m_seek; }
    // The "started" notification: listeners in the order added; an id for removal.
    int AddStartedListener(std::function<void()> listener);
    void RemoveStartedListener(int id);
    int startedListenerCount() const { return static_cast<int>(m_started.size()); }

    Ref<CameraPath> animationPath;
    float pathSpeed = 1.0f;           // world units per second
    Ref<Transform> animationObject;   // what the flight moves (the camera)
    Ref<Transform> orientationTarget; // what it looks at while flying, none for the path's own

protected:
    void LateUpdate() override;

private:
    bool m_playing = false;
    float m_seek = 0.0f;
    int m_nextListener = 0;
    std::vector<std::pair<int, std::function<void()>>> m_started;
};

} // namespace vor::engine
