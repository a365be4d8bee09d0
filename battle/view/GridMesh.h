#pragma once
// A flat grid of thin quads in its object's local x-z plane, built when the object wakes and
// handed to the object's mesh holder: HorizontalCount + 1 lines along z, VerticalCount + 1
// along x.

#include <cstdint>

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Mesh.h"

namespace vor {

class GridMesh : public engine::MonoBehaviour {
public:
    std::int32_t HorizontalCount = 10;
    std::int32_t VerticalCount = 10;
    float LineWidth = 0.1f;
    float HorizontalLineSpacing = 1.0f;
    float VerticalLineSpacing = 1.0f;
    // Counts above it (or below 0) build nothing: a bad asset must not ask for a huge mesh.
    std::int32_t MaxLineCount = 1000;
    engine::Ref<engine::Mesh> mesh;

    // Each run makes a new mesh that replaces the previous one.
    void BuildGridMesh();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace vor
