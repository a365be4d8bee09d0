#pragma once
// The camera-path animation package: a path (its length and the path that follows it) and
// the animator that flies an object along one. Data only: the flight itself is the
// package's; the battle reads lengths and speeds and wires the animated object.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vor::engine {

class CameraPath : public Component {
public:
    float pathLength = 0.0f;  // world units along the path
    Ref<CameraPath> nextPath; // the path flown after this one, none at the end of a chain
};

class CameraPathAnimator : public Behaviour {
public:
    Ref<CameraPath> animationPath;
    float pathSpeed = 1.0f;           // world units per second
    Ref<Transform> animationObject;   // what the flight moves (the camera)
    Ref<Transform> orientationTarget; // what it looks at while flying, none for the path's own
};

} // namespace vor::engine
