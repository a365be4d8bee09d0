#pragma once
// RVARKitPlaneMeshRender: a component of the plane template that shows a plane's exact geometry
// (its mesh for the filter and collider, its boundary for the line renderer), as data.

#include <memory>
#include <vector>

#include "platform/ar/ARSession.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

struct RVARKitPlaneMesh {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    std::vector<engine::Vector3> normals;
    engine::Bounds bounds;
};

class RVARKitPlaneMeshRender : public engine::MonoBehaviour {
public:
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::shared_ptr<RVARKitPlaneMesh> planeMesh;
    // What the filter, the collider and the line renderer were last given.
    std::shared_ptr<const RVARKitPlaneMesh> filterMesh;
    std::shared_ptr<const RVARKitPlaneMesh> meshCollider;
    std::vector<engine::Vector3> linePositions;

    void InitiliazeMesh(const ar::PlaneAnchor& anchor);
    void UpdateMesh(const ar::PlaneAnchor& anchor);
    void PrintOutMesh();
};

} // namespace vor
