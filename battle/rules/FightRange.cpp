/*
 * Cuts the war range into four quarters around the origin and answers clamping, quarter and
 * spread-point queries from that static state. Initialize has to run first, because the queries
 * read the half extents, rectangles and points it stores. The point getters share one counter
 * through Next, so asking for one quarter also moves the others on.
 */
#include "battle/rules/FightRange.h"

#include "platform/hook/Hook.h"

namespace vor {

namespace {

// lo when below, else hi when above: also when lo > hi, as the battle always clamped.
float Clamp(float v, float lo, float hi) {
    // With lo 5 and hi -5, 0 gives 5 and 7 gives -5; std::clamp is undefined for such bounds.
    if (v < lo) {
        return lo;
    }
    return v > hi ? hi : v;
}

// For a range of 400 by 200 the left top quarter has centre (-100, 50) and steps 50 and 25: (-150,
// 50), (-100, 25), (-50, 50), (-100, 75).
std::array<engine::Vector2, 4> Spread(float cx, float cz, float dx, float dz) {
    return {engine::Vector2{cx - dx, cz}, engine::Vector2{cx, cz - dz}, engine::Vector2{cx + dx, cz},
            engine::Vector2{cx, cz + dz}};
}

bool In(const engine::Rect& r, engine::Vector3 v) {
    return r.Contains(engine::Vector2{v.x, v.z});
}

} // namespace

void FightRange::Initialize(engine::Vector3 range) {
    VOR_HOOK(&FightRange::Initialize, range);
    s_range = range / 2.0f;
    const float hx = range.x / 2.0f;
    const float hz = range.z / 2.0f;
    const float dx = hx / 4.0f;
    const float dz = hz / 4.0f;
    s_ltArray = Spread(-hx / 2.0f, hz / 2.0f, dx, dz);
    s_rtArray = Spread(hx / 2.0f, hz / 2.0f, dx, dz);
    s_lbArray = Spread(-hx / 2.0f, -hz / 2.0f, dx, dz);
    s_rbArray = Spread(hx / 2.0f, -hz / 2.0f, dx, dz);
    s_warRangeLeftTop = engine::Rect::MinMaxRect(-hx, 0.0f, 0.0f, hz);
    s_warRangeRightTop = engine::Rect::MinMaxRect(0.0f, 0.0f, hx, hz);
    s_warRangeLeftBottom = engine::Rect::MinMaxRect(-hx, -hz, 0.0f, 0.0f);
    s_warRangeRightBottom = engine::Rect::MinMaxRect(0.0f, -hz, hx, 0.0f);
    // Restarts the rotation, so equal call sequences give equal points in every battle.
    s_index = 0;
}

engine::Vector3 FightRange::ClampGameRange(engine::Vector3 point, float fix) {
    VOR_HOOK(&FightRange::ClampGameRange, point, fix);
    return {Clamp(point.x, fix - s_range.x, s_range.x - fix), Clamp(point.y, fix - s_range.y, s_range.y - fix),
            Clamp(point.z, fix - s_range.z, s_range.z - fix)};
}

// Inner edges belong to the right and top quarters, so the origin is in right top only.
bool FightRange::InLeftTop(engine::Vector3 v) {
    VOR_HOOK(&FightRange::InLeftTop, v);
    return In(s_warRangeLeftTop, v);
}

bool FightRange::InLeftBottom(engine::Vector3 v) {
    VOR_HOOK(&FightRange::InLeftBottom, v);
    return In(s_warRangeLeftBottom, v);
}

bool FightRange::InRightTop(engine::Vector3 v) {
    VOR_HOOK(&FightRange::InRightTop, v);
    return In(s_warRangeRightTop, v);
}

bool FightRange::InRightBottom(engine::Vector3 v) {
    VOR_HOOK(&FightRange::InRightBottom, v);
    return In(s_warRangeRightBottom, v);
}

engine::Vector3 FightRange::Next(const Points& points) {
    VOR_HOOK(&FightRange::Next, points);
    std::int32_t index = s_index % 4;
    if (index < 0) {
        index += 4; // the counter wraps after 2^31 calls
    }
    // Unsigned addition avoids signed overflow: 2147483647 (remainder 3) steps to -2147483648
    // (remainder 0), keeping the rotation unbroken.
    s_index = static_cast<std::int32_t>(static_cast<std::uint32_t>(s_index) + 1u);
    const engine::Vector2 p = points[static_cast<std::size_t>(index)];
    // p.y holds the ground z, which the caller must take from the result's y.
    return {p.x, p.y, 0.0f};
}

engine::Vector3 FightRange::GetLeftTop() {
    VOR_HOOK(&FightRange::GetLeftTop);
    return Next(s_ltArray);
}

engine::Vector3 FightRange::GetLeftBottom() {
    VOR_HOOK(&FightRange::GetLeftBottom);
    return Next(s_lbArray);
}

engine::Vector3 FightRange::GetRightTop() {
    VOR_HOOK(&FightRange::GetRightTop);
    return Next(s_rtArray);
}

engine::Vector3 FightRange::GetRightBottom() {
    VOR_HOOK(&FightRange::GetRightBottom);
    return Next(s_rbArray);
}

} // namespace vor
