/*
 * Starting a generator creates its anchor manager, which subscribes to the plane notices, and
 * shares the generator's plane template.
 */
#include "ar/RVARKitGeneratePlane.h"

#include "ar/RVARKitUtility.h"
#include "ar/RVARkitManager.h"
#include "platform/hook/Hook.h"

namespace vor {

template <class M> void RVARKitPlaneGenerator<M>::Start() {
    VOR_HOOK(&RVARKitPlaneGenerator<M>::Start, this);
    RVARkitManager::Log(StartLine());
    hostARAnchorManager = std::make_unique<M>();
    RVARKitUtility::InitializePlanePrefab(planePrefab);
}

// Start is defined only here, so both managers are instantiated here for the linker.
template class RVARKitPlaneGenerator<RVARKitAnchorManager>;
template class RVARKitPlaneGenerator<RVARKitMeshManager>;

} // namespace vor
