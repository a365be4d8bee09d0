/*
 * Builds a plane's scene object from the shared template and keeps it in step with its anchor.
 * Creation ends in the same update that later notices use, so the pose is set in one place. A
 * plane with RVARKitPlaneMeshRender gets the anchor's exact geometry; otherwise the object of its
 * mesh filter is scaled and placed.
 */
#include "ar/RVARKitUtility.h"

#include "ar/RVARGlobalData.h"
#include "ar/RVARKitPlaneMeshRender.h"
#include "ar/RVARkitManager.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void RVARKitUtility::InitializePlanePrefab(std::shared_ptr<const engine::Template> prefab) {
    VOR_HOOK(&RVARKitUtility::InitializePlanePrefab, prefab);
    RVARkitManager::Log(prefab ? prefab->root().name : std::string("null"));
    planePrefab = std::move(prefab);
}

engine::GameObject* RVARKitUtility::CreatePlaneInScene(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitUtility::CreatePlaneInScene, anchor);
    engine::GameObject* plane =
        planePrefab ? engine::Object::Instantiate(*planePrefab) : engine::GameObject::Create(anchor.identifier);
    plane->SetName(anchor.identifier);
    if (auto* render = plane->GetComponent<RVARKitPlaneMeshRender>()) {
        // Has to precede the update below, whose UpdateMesh call needs the mesh made here.
        render->InitiliazeMesh(anchor);
    }
    return UpdatePlaneWithAnchorTransform(plane, anchor);
}

engine::GameObject* RVARKitUtility::UpdatePlaneWithAnchorTransform(engine::GameObject* plane,
                                                                   const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitUtility::UpdatePlaneWithAnchorTransform, plane, anchor);
    if (plane == nullptr) {
        return nullptr;
    }
    // A bad transform leaves the plane with its last pose, and its mesh and scale are not updated
    // either.
    if (!ar::IsFinite(anchor.transform)) {
        VOR_ERROR("the anchor's transform is not finite");
        return plane;
    }
    plane->transform()->SetPositionAndRotation(ar::PositionOf(anchor.transform), ar::RotationOf(anchor.transform));
    if (auto* render = plane->GetComponent<RVARKitPlaneMeshRender>()) {
        render->UpdateMesh(anchor);
        return plane;
    }
    if (engine::MeshFilter* filter = plane->GetComponentInChildren<engine::MeshFilter>(true)) {
        engine::Transform* t = filter->transform();
        // A PlaneSize other than 0 overrides the anchor's size: 5 gives a scale of 0.5 on each
        // axis. With 0, an anchor extent of (2, 0, 3) gives (0.2, 0, 0.3).
        if (RVARGlobalData::PlaneSize != 0.0f) {
            const float s = RVARGlobalData::PlaneSize * 0.1f;
            t->SetLocalScale({s, s, s});
        } else {
            t->SetLocalScale(anchor.extent * 0.1f);
        }
        // The centre is set relative to the parent with z negated: (1, 0, 2) becomes (1, 0, -2).
        t->SetLocalPosition({anchor.center.x, anchor.center.y, -anchor.center.z});
    }
    return plane;
}

} // namespace vor
