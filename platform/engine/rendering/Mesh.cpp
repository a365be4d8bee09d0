/*
 * Replaces or empties a mesh's arrays; a refused call logs an error and leaves the old data in
 * place.
 */
#include "platform/engine/rendering/Mesh.h"

#include "platform/log/Log.h"

namespace vor::engine {

void Mesh::Clear() {
    m_vertices.clear();
    m_uv.clear();
    m_colors.clear();
    m_triangles.clear();
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    if (channel != 0) {
        log::ErrorAt("Mesh.SetUVs", "only channel 0 is kept");
        return;
    }
    m_uv.assign(uvs.begin(), uvs.end());
}

void Mesh::SetTriangles(std::span<const int32_t> triangles, int submesh) {
    if (submesh != 0) {
        log::ErrorAt("Mesh.SetTriangles", "only sub-mesh 0 is kept");
        return;
    }
    // Every index is checked before any is stored, against the vertices held now, so set the
    // vertices first: with 4 of them, 0 to 3 pass and a 4 refuses the whole list.
    for (const int32_t index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            log::ErrorAt("Mesh.SetTriangles", "an index lies outside the vertices");
            return;
        }
    }
    m_triangles.assign(triangles.begin(), triangles.end());
    ++m_uploads;
}

} // namespace vor::engine
