#pragma once
// The camera-path animation package: a path (its points, its length and the path that
// follows it) and the animator that flies an object along one. The flight itself, its timing
// and easing are the package's; headless, a playing animator holds the animated object at
// the path's first point, facing its look-at target, every frame.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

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
    void Play() { m_playing = true; }
    void Stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }

    Ref<CameraPath> animationPath;
    float pathSpeed = 1.0f;           // world units per second
    Ref<Transform> animationObject;   // what the flight moves (the camera)
    Ref<Transform> orientationTarget; // what it looks at while flying, none for the path's own

protected:
    void LateUpdate() override;

private:
    bool m_playing = false;
};

} // namespace vor::engine
