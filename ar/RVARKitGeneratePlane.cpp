#include "ar/RVARKitGeneratePlane.h"

#include "ar/RVARKitUtility.h"
#include "ar/RVARkitManager.h"

namespace vor {

template <class M> void RVARKitPlaneGenerator<M>::Start() {
    RVARkitManager::Log(StartLine());
    hostARAnchorManager = std::make_unique<M>();
    RVARKitUtility::InitializePlanePrefab(planePrefab);
}

template class RVARKitPlaneGenerator<RVARKitAnchorManager>;
template class RVARKitPlaneGenerator<RVARKitMeshManager>;

} // namespace vor
