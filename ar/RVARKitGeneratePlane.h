#pragma once
// RVARKitGeneratePlane: flat planes for the first RVARGlobalData::PlaneNum anchors.

#include <memory>

#include "ar/RVARKitAnchorManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

namespace vor {

class RVARKitGeneratePlane : public engine::MonoBehaviour {
public:
    std::shared_ptr<const engine::Template> planePrefab;
    std::unique_ptr<RVARKitAnchorManager> hostARAnchorManager;

    void Clear();

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace vor
