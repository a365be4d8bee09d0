#pragma once
// Meshes as data: vertices, UV channel 0, vertex colours and the triangles of sub-mesh 0,
// readable back as arrays. Nothing is uploaded; a mesh marked dynamic is one rewritten often.
// Setting an array reuses the mesh's storage, so a mesh rebuilt every frame to the same size
// allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"

namespace vor::engine {

class Mesh : public Object {
public:
    explicit Mesh(std::string_view name = "") : Object(name) {}

    // Drops the geometry; the storage stays for the next rebuild.
    void Clear();
    void MarkDynamic() { m_dynamic = true; }
    bool isDynamic() const { return m_dynamic; }

    void SetVertices(std::span<const Vector3> vertices) { m_vertices.assign(vertices.begin(), vertices.end()); }
    void SetUVs(int channel, std::span<const Vector2> uvs);
    void SetColors(std::span<const Color> colors) { m_colors.assign(colors.begin(), colors.end()); }
    void SetTriangles(std::span<const int32_t> triangles, int submesh);

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<int32_t>& triangles() const { return m_triangles; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    // Recorded: how often the geometry was replaced.
    int uploads() const { return m_uploads; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<int32_t> m_triangles;
    bool m_dynamic = false;
    int m_uploads = 0;
};

} // namespace vor::engine
