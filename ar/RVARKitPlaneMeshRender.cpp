/*
 * Copies an anchor's plane geometry into a mesh that the filter and the collider share, and its
 * boundary into line positions. InitiliazeMesh has to come first, since UpdateMesh does nothing
 * without a mesh; later updates rewrite that same mesh in place.
 */
#include "ar/RVARKitPlaneMeshRender.h"

#include <algorithm>
#include <cstdio>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void RVARKitPlaneMeshRender::InitiliazeMesh(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitPlaneMeshRender::InitiliazeMesh, this, anchor);
    planeMesh = std::make_shared<RVARKitPlaneMesh>();
    UpdateMesh(anchor);
    // Assigned here as well because UpdateMesh returns early when plane geometry is not supported;
    // both then hold the new empty mesh.
    filterMesh = planeMesh;
    meshCollider = planeMesh;
}

void RVARKitPlaneMeshRender::UpdateMesh(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitPlaneMeshRender::UpdateMesh, this, anchor);
    if (!ar::Session::Get().IsPlaneGeometrySupported() || !planeMesh) {
        return;
    }
    const ar::PlaneGeometry& g = anchor.planeGeometry;
    RVARKitPlaneMesh& m = *planeMesh;
    m.vertices = g.vertices;
    m.uv = g.textureCoordinates;
    // Indices outside the vertices would draw garbage: the triangles keep only whole valid ones.
    m.triangles.clear();
    const int n = static_cast<int>(m.vertices.size());
    // Written as i + 2 so that an empty list cannot wrap around. With 4 vertices, the indices 0 1
    // 2 0 2 4 3 keep only 0 1 2: 4 is out of range and the last 3 is not part of a whole triangle.
    for (std::size_t i = 0; i + 2 < g.triangleIndices.size(); i += 3) {
        const int a = g.triangleIndices[i], b = g.triangleIndices[i + 1], c = g.triangleIndices[i + 2];
        if (a >= 0 && b >= 0 && c >= 0 && a < n && b < n && c < n) {
            m.triangles.insert(m.triangles.end(), {a, b, c});
        }
    }
    // The reported count is clamped to the vertices present: -1 gives 0, and 6 with 4 vertices
    // gives 4.
    const std::size_t boundary =
        std::min(static_cast<std::size_t>(std::max(g.boundaryVertexCount, 0)), g.boundaryVertices.size());
    linePositions.assign(g.boundaryVertices.begin(),
                         g.boundaryVertices.begin() + static_cast<std::ptrdiff_t>(boundary));
    // Bounds and normals (a plane's vertices share its up normal).
    if (!m.vertices.empty()) {
        engine::Vector3 lo = m.vertices.front(), hi = lo;
        for (const engine::Vector3& v : m.vertices) {
            lo = engine::Vector3::Min(lo, v);
            hi = engine::Vector3::Max(hi, v);
        }
        m.bounds.center = (lo + hi) * 0.5f;
        // Extents are half sizes: x from -1 to 3 gives centre 1 and extent 2.
        m.bounds.extents = (hi - lo) * 0.5f;
    } else {
        m.bounds = {};
    }
    m.normals.assign(m.vertices.size(), engine::Vector3::up());
    filterMesh = planeMesh;
    meshCollider = planeMesh;
}

void RVARKitPlaneMeshRender::PrintOutMesh() {
    VOR_HOOK(&RVARKitPlaneMeshRender::PrintOutMesh, this);
    if (!planeMesh) {
        return;
    }
    std::string out = "\nVertices = " + std::to_string(planeMesh->vertices.size()) + "\nVertices = [";
    char buf[96];
    for (const engine::Vector3& v : planeMesh->vertices) {
        // snprintf cuts a text longer than the buffer and still ends it with a NUL.
        std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f),", static_cast<double>(v.x), static_cast<double>(v.y),
                      static_cast<double>(v.z));
        out += buf;
    }
    out += "]\n Triangles = " + std::to_string(planeMesh->triangles.size()) + "\n Triangles = [";
    for (int i : planeMesh->triangles) {
        out += std::to_string(i) + ",";
    }
    out += "]\n";
    log::Info(out);
}

} // namespace vor
