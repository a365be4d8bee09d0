/*
 * Draws map routes and range rings by filling in renderers that already exist on objects. The line
 * classes check their points, then hand them to SetWhiteLine, which does the shared styling.
 * GalaxyLineRender collects a multi-point route between Begin and the one-argument DrawLine, and
 * owns its lines by parenting them to itself. TrollDrawLine passes its numbers to a ring component
 * and has the mesh rebuilt.
 */
#include "maps/MapLines.h"

#include <string>

#include "maps/MapsChecks.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/spacefx/SpaceEffects.h"

namespace vor {

using engine::Vector3;

void maps::SetWhiteLine(engine::LineRenderer* line, std::span<const Vector3> points, float width) {
    // Callers pass the result of a component lookup straight in, so an object without a line
    // renderer is skipped quietly.
    if (line == nullptr) {
        return;
    }
    line->SetPositions(points);
    line->startWidth = width;
    line->endWidth = width;
    line->startColor = engine::Color::white();
    line->endColor = engine::Color::white();
}

void GalaxyLineRender::DrawLine(engine::GameObject* obj, float bx, float by, float bz, float ex, float ey, float ez) {
    VOR_HOOK_AS(void (GalaxyLineRender::*)(engine::GameObject*, float, float, float, float, float, float),
                &GalaxyLineRender::DrawLine, this, obj, bx, by, bz, ex, ey, ez);
    VOR_FAIL_NULL(obj);
    const Vector3 points[2] = {{bx, by, bz}, {ex, ey, ez}};
    VOR_FAIL_COND(!maps::Finite(points[0]) || !maps::Finite(points[1]), "a point is not finite");
    // Being a child is what lets ClearAllLine find the line later; no other list of drawn lines is
    // kept.
    obj->transform()->SetParent(transform(), true);
    maps::SetWhiteLine(obj->GetComponent<engine::LineRenderer>(), points, width);
}

void GalaxyLineRender::DrawLine(int type, float bx, float by, float bz, float ex, float ey, float ez) {
    VOR_HOOK_AS(void (GalaxyLineRender::*)(int, float, float, float, float, float, float), &GalaxyLineRender::DrawLine,
                this, type, bx, by, bz, ex, ey, ez);
    // With three templates, types 0 to 2 are valid. The check comes before the cast to an unsigned
    // index.
    VOR_FAIL_COND(type < 0 || type >= static_cast<int>(objList.size()), "no line template " + std::to_string(type));
    engine::GameObject* source = objList[static_cast<std::size_t>(type)].get();
    VOR_FAIL_NULL(source);
    // The template itself stays untouched; its clone is parented and drawn by the overload above.
    DrawLine(engine::InstantiateClone(source, nullptr), bx, by, bz, ex, ey, ez);
}

void GalaxyLineRender::AddLinePos(float bx, float by, float bz) {
    VOR_HOOK(&GalaxyLineRender::AddLinePos, this, bx, by, bz);
    VOR_FAIL_COND(static_cast<int>(linePosList.size()) >= maps::MapSettings::maxListLength, "too many line points");
    VOR_FAIL_COND(!maps::Finite(Vector3{bx, by, bz}), "the point is not finite");
    // Points go in at the front, so the route runs from the newest to the oldest: adding A, B, C
    // stores C, B, A.
    linePosList.insert(linePosList.begin(), Vector3{bx, by, bz});
}

void GalaxyLineRender::DrawLine(engine::GameObject* obj) {
    VOR_HOOK_AS(void (GalaxyLineRender::*)(engine::GameObject*), &GalaxyLineRender::DrawLine, this, obj);
    VOR_FAIL_NULL(obj);
    obj->transform()->SetParent(transform(), true);
    // The list is kept after drawing. Without Begin, the next route would continue this one.
    maps::SetWhiteLine(obj->GetComponent<engine::LineRenderer>(), linePosList, mineWidth);
}

void GalaxyLineRender::ClearAllLine() {
    VOR_HOOK(&GalaxyLineRender::ClearAllLine, this);
    engine::Transform* t = transform();
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed. Every child goes, not just those with a line.
    for (int i = t->childCount() - 1; i >= 0; --i) {
        engine::Object::Destroy(t->GetChild(i)->gameObject());
    }
}

void MapLine::SetLine(Vector3 nextPos) {
    VOR_HOOK_AS(void (MapLine::*)(Vector3), &MapLine::SetLine, this, nextPos);
    // The renderer is looked up on first use and kept. The overload with a width does no lookup
    // and draws nothing while the reference is empty.
    if (!line) {
        line = GetComponent<engine::LineRenderer>();
    }
    SetLine(nextPos, 2.0f);
}

void MapLine::SetLine(Vector3 nextPos, float setWidth) {
    VOR_HOOK_AS(void (MapLine::*)(Vector3, float), &MapLine::SetLine, this, nextPos, setWidth);
    VOR_FAIL_COND(!maps::Finite(nextPos) || !maps::Finite(setWidth), "the point is not finite");
    const Vector3 own = transform()->position();
    // The stored height replaces only the start point's y; the end point is used as given.
    const Vector3 points[2] = {{own.x, y, own.z}, nextPos};
    maps::SetWhiteLine(line.get(), points, setWidth);
}

void MapLine::SetY(float value) {
    VOR_HOOK(&MapLine::SetY, this, value);
    VOR_FAIL_COND(!maps::Finite(value), "the height is not finite");
    // Nothing is redrawn here; the new height shows at the next SetLine.
    y = value;
}

void TrollDrawLine::ReDrawLine() {
    VOR_HOOK(&TrollDrawLine::ReDrawLine, this);
    // The limit is tested against pointCount + 5, the larger of the two segment numbers handed to
    // the ring below.
    VOR_FAIL_COND(pointCount < 0 || pointCount + 5 > maps::MapSettings::maxListLength,
                  "the point count " + std::to_string(pointCount) + " is out of bounds");
    VOR_FAIL_COND(!maps::Finite(radius), "the radius is not finite");
    auto* ring = GetComponent<spacefx::Ring>();
    VOR_FAIL_NULL(ring);
    ring->innerRadius = radius;
    // The band is 51 units wide at any radius: the default 10 gives a ring from 10 to 61.
    ring->outerRadius = radius + 51.0f;
    ring->segmentCount = pointCount;
    ring->segmentDetail = pointCount + 5;
    ring->renderQueue = spacefx::kGeometryQueue;
    // The rebuild comes last so that the mesh is made from the complete set of values.
    ring->UpdateMesh();
}

} // namespace vor
