#pragma once
// Creating and updating the scene object of one plane anchor.

#include <memory>

#include "platform/ar/ARSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"

namespace vor {

class RVARKitUtility {
public:
    // The template of new planes; the last generator to start sets it.
    static inline std::shared_ptr<const engine::Template> planePrefab;

    static void InitializePlanePrefab(std::shared_ptr<const engine::Template> prefab);
    static engine::GameObject* CreatePlaneInScene(const ar::PlaneAnchor& anchor);
    static engine::GameObject* UpdatePlaneWithAnchorTransform(engine::GameObject* plane, const ar::PlaneAnchor& anchor);
};

} // namespace vor
