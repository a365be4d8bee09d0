/*
 * Stores a corner and a size, and derives edges, centre and hit tests from them. Width and height
 * may be negative: the xMin() to yMax() accessors put the edges in order, and Contains and
 * Overlaps go through them, so a rectangle drawn backwards still tests correctly.
 */
#pragma once
// Rect: an axis-aligned rectangle given by its minimum corner (x, y) and its size.

#include "platform/engine/math/Vector.h"

namespace vor::engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    // The arguments aren't sorted: xmin 5 with xmax 2 stores x = 5 and width = -3, and xMin() then
    // returns 2.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }

    // Min edges inclusive, max edges exclusive.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons mean that rectangles sharing just an edge don't overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Compares the stored fields exactly, so (0, 0, 4, 4) and (4, 4, -4, -4) differ despite equal
    // edges.
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

} // namespace vor::engine
