#pragma once
// The cameras the interface helpers place things with: kind 1 is the world camera
// ("CameraRoot/Main Camera"), kind 2 the interface camera ("CameraRoot/UI Root/Camera"), both
// found through the engine by path. The projection from the world camera into the interface
// camera's world is a seam the shell's camera registry fills; the default goes through the
// screen point.

#include <functional>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class UICameras {
public:
    using Projection = std::function<engine::Vector3(engine::Vector3 world, engine::Camera* from, engine::Camera* to)>;

    // The camera of that kind; nullptr for any other kind or when its object is missing.
    static engine::Camera* GetCamera(int kind);
    // `world` seen by `from`, placed in `to`'s world with z = 0.
    static engine::Vector3 Postion3DTo2D(engine::Vector3 world, engine::Camera* from, engine::Camera* to);
    // Installs the registry's projection; an empty one brings the default back.
    static void SetProjection(Projection projection);
};

} // namespace vor
