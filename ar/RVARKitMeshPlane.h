#pragma once
// RVARKitMeshPlane: irregular planes for every anchor while mesh scanning is on.

#include <memory>

#include "ar/RVARKitAnchorManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

namespace vor {

class RVARKitMeshPlane : public engine::MonoBehaviour {
public:
    std::shared_ptr<const engine::Template> planePrefab;
    std::unique_ptr<RVARKitMeshManager> hostARAnchorManager;

    void Clear();

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace vor
