#pragma once
// The star maps' lines: GalaxyLineRender draws straight and multi-point routes as its children
// from line templates, MapLine one line from its own object to a point at a settable height,
// and TrollDrawLine shapes a ring of the space effects as a range circle.

#include <span>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class GalaxyLineRender : public engine::MonoBehaviour {
public:
    float width = 0.1f;
    float mineWidth = 0.1f;
    std::vector<engine::Ref<engine::GameObject>> objList;
    std::vector<engine::Vector3> linePosList;

    void DrawLine(engine::GameObject* obj, float bx, float by, float bz, float ex, float ey, float ez);
    void DrawLine(int type, float bx, float by, float bz, float ex, float ey, float ez);
    void Begin() { linePosList.clear(); }
    void AddLinePos(float bx, float by, float bz);
    void DrawLine(engine::GameObject* obj);
    void ClearAllLine();
};

class MapLine : public engine::MonoBehaviour {
public:
    engine::Ref<engine::LineRenderer> line;
    float y = 0.0f;

    void SetLine(engine::Vector3 nextPos);
    void SetLine(engine::Vector3 nextPos, float setWidth);
    void SetY(float value);
};

class TrollDrawLine : public engine::MonoBehaviour {
public:
    int pointCount = 35;
    float radius = 10.0f;
    engine::Vector3 forward{0.0f, 1.0f, 0.0f};

    void ReDrawLine();
    void Init() {}
};

namespace maps {
// Gives the line renderer the points, one width and white at both ends.
void SetWhiteLine(engine::LineRenderer* line, std::span<const engine::Vector3> points, float width);
} // namespace maps

} // namespace vor
