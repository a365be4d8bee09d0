#pragma once
// The plane generators: RVARKitGeneratePlane makes flat planes for the first
// RVARGlobalData::PlaneNum anchors, RVARKitMeshPlane irregular planes for every anchor while
// mesh scanning is on. Each owns its anchor manager from its start to its destruction.

#include <memory>

#include "ar/RVARKitAnchorManager.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Template.h"

namespace vor {

template <class M> class RVARKitPlaneGenerator : public engine::MonoBehaviour {
public:
    std::shared_ptr<const engine::Template> planePrefab;
    std::unique_ptr<M> hostARAnchorManager;

    void Clear() {
        if (hostARAnchorManager) {
            hostARAnchorManager->Clear();
        }
    }

protected:
    // The line the generator logs at its start.
    virtual const char* StartLine() const = 0;
    void Start() override;
    void OnDestroy() override {
        if (hostARAnchorManager) {
            hostARAnchorManager->Destroy();
            hostARAnchorManager.reset();
        }
    }
};

class RVARKitGeneratePlane : public RVARKitPlaneGenerator<RVARKitAnchorManager> {
protected:
    const char* StartLine() const override { return "平面"; }
};

class RVARKitMeshPlane : public RVARKitPlaneGenerator<RVARKitMeshManager> {
protected:
    const char* StartLine() const override { return "不规则平面"; }
};

} // namespace vor
