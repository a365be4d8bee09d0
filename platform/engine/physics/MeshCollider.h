#pragma once
// A collider shaped by a mesh. Headless it takes the box around the mesh's vertices in the
// object's space (rotation and scale of the transform apply, as for a box collider), which is
// what the battle reads of it: its bounds, overlaps, rays and nearest points.

#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Mesh.h"

namespace vor::engine {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Shape::Other) {}

    // The mesh it is shaped by; without one, the mesh of its object's MeshFilter.
    Mesh* sharedMesh() const { return m_mesh.get(); }
    void SetSharedMesh(Mesh* mesh) { m_mesh = mesh; }
    bool convex = false; // kept for callers; the headless shape is the same either way

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    bool OverlapsSphere(Vector3 c, float r) const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    // The world box around the mesh; a zero box at the object without a mesh or vertices.
    Bounds bounds() const override;

private:
    // The mesh's box in local space; false without a mesh or vertices.
    bool LocalBox(Vector3& center, Vector3& half) const;

    Ref<Mesh> m_mesh;
};

} // namespace vor::engine
