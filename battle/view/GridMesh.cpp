/*
 * Builds one quad per grid line, centred on the object's origin, and joins them in a single mesh.
 * Both counts are checked first, and one out of range leaves the existing mesh in place. Otherwise
 * the new mesh is completed before the old one is destroyed, and the last one is destroyed with
 * the object.
 */
#include "battle/view/GridMesh.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

bool CountFits(const char* setting, std::int32_t count, std::int32_t bound) {
    if (count >= 0 && count <= bound) {
        return true;
    }
    log::ErrorAt("GridMesh.BuildGridMesh",
                 std::string(setting) + " " + std::to_string(count) + " is outside 0.." + std::to_string(bound));
    return false;
}

} // namespace

void GridMesh::Awake() {
    VOR_HOOK(&GridMesh::Awake, this);
    BuildGridMesh();
}

void GridMesh::OnDestroy() {
    VOR_HOOK(&GridMesh::OnDestroy, this);
    if (engine::Mesh* m = mesh.get()) {
        engine::Object::Destroy(m);
    }
}

void GridMesh::BuildGridMesh() {
    VOR_HOOK(&GridMesh::BuildGridMesh, this);
    if (!CountFits("HorizontalCount", HorizontalCount, MaxLineCount) ||
        !CountFits("VerticalCount", VerticalCount, MaxLineCount)) {
        return;
    }
    // Each direction has one line more than it has spaces: 10 and 10 give 22 quads, 88 vertices
    // and 132 indices.
    const int quads = HorizontalCount + VerticalCount + 2;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<std::int32_t> indices;
    vertices.reserve(static_cast<std::size_t>(quads) * 4);
    uvs.reserve(vertices.capacity());
    indices.reserve(static_cast<std::size_t>(quads) * 6);
    auto quad = [&](engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d) {
        // Taken before the insert, so it is the index of the quad's first corner: the second quad
        // gets 4, 5, 7 and 4, 7, 6.
        const auto n = static_cast<std::int32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        uvs.insert(uvs.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
        indices.insert(indices.end(), {n, n + 1, n + 3, n, n + 3, n + 2});
    };
    const float half = LineWidth / 2.0f;
    // Half the extent, which centres the grid: 10 spaces of 1 put the lines at -5 to 5.
    const float X = static_cast<float>(HorizontalCount) * HorizontalLineSpacing / 2.0f;
    const float Z = static_cast<float>(VerticalCount) * VerticalLineSpacing / 2.0f;
    for (int k = 0; k <= HorizontalCount; ++k) {
        const float x = static_cast<float>(k) * HorizontalLineSpacing - X;
        quad({x - half, 0, Z}, {x + half, 0, Z}, {x - half, 0, -Z}, {x + half, 0, -Z});
    }
    for (int k = 0; k <= VerticalCount; ++k) {
        const float z = static_cast<float>(k) * VerticalLineSpacing - Z;
        // The corner order makes these triangles wind the same way as those of the first loop;
        // swapping the two z values would turn them over.
        quad({X, 0, z + half}, {X, 0, z - half}, {-X, 0, z + half}, {-X, 0, z - half});
    }
    engine::Mesh* built = engine::Object::Adopt(std::make_unique<engine::Mesh>("GridMesh"));
    built->SetVertices(vertices);
    built->SetUVs(0, uvs);
    built->SetTriangles(indices, 0);
    if (engine::Mesh* previous = mesh.get()) {
        engine::Object::Destroy(previous);
    }
    mesh = built;
    if (auto* holder = GetComponent<engine::MeshFilter>()) {
        holder->SetSharedMesh(built);
    }
}

} // namespace vor
