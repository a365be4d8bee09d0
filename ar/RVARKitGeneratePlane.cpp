#include "ar/RVARKitGeneratePlane.h"

#include "ar/RVARKitMeshPlane.h"
#include "ar/RVARKitUtility.h"
#include "ar/RVARkitManager.h"
#include "platform/hook/Hook.h"

namespace vor {

void RVARKitGeneratePlane::Start() {
    VOR_HOOK(&RVARKitGeneratePlane::Start, this);
    RVARkitManager::Log("平面");
    hostARAnchorManager = std::make_unique<RVARKitAnchorManager>();
    RVARKitUtility::InitializePlanePrefab(planePrefab);
}

void RVARKitGeneratePlane::Clear() {
    VOR_HOOK(&RVARKitGeneratePlane::Clear, this);
    if (hostARAnchorManager) {
        hostARAnchorManager->Clear();
    }
}

void RVARKitGeneratePlane::OnDestroy() {
    VOR_HOOK(&RVARKitGeneratePlane::OnDestroy, this);
    if (hostARAnchorManager) {
        hostARAnchorManager->Destroy();
        hostARAnchorManager.reset();
    }
}

void RVARKitMeshPlane::Start() {
    VOR_HOOK(&RVARKitMeshPlane::Start, this);
    RVARkitManager::Log("不规则平面");
    hostARAnchorManager = std::make_unique<RVARKitMeshManager>();
    RVARKitUtility::InitializePlanePrefab(planePrefab);
}

void RVARKitMeshPlane::Clear() {
    VOR_HOOK(&RVARKitMeshPlane::Clear, this);
    if (hostARAnchorManager) {
        hostARAnchorManager->Clear();
    }
}

void RVARKitMeshPlane::OnDestroy() {
    VOR_HOOK(&RVARKitMeshPlane::OnDestroy, this);
    if (hostARAnchorManager) {
        hostARAnchorManager->Destroy();
        hostARAnchorManager.reset();
    }
}

} // namespace vor
