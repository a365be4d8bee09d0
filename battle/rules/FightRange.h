#pragma once
// The battlefield's bounds on the ground plane (y = 0; "top" is +z, "left" is -x), cut into
// four quarters with four spread points each. Set once per battle from the war range.

#include <array>
#include <cstdint>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class FightRange {
public:
    static void Initialize(engine::Vector3 range);
    // Each coordinate c with half extent h becomes clamp(c, fix - h, h - fix); crossed
    // bounds are not swapped, so a margin beyond the half extent yields fix - h or h - fix.
    static engine::Vector3 ClampGameRange(engine::Vector3 point, float fix);

    // (v.x, v.z) lies in the quarter: minimum edges included, maximum edges excluded.
    static bool InLeftTop(engine::Vector3 v);
    static bool InLeftBottom(engine::Vector3 v);
    static bool InRightTop(engine::Vector3 v);
    static bool InRightBottom(engine::Vector3 v);

    // The quarter's next spread point as (x, z, 0); one rotating index serves all four.
    static engine::Vector3 GetLeftTop();
    static engine::Vector3 GetLeftBottom();
    static engine::Vector3 GetRightTop();
    static engine::Vector3 GetRightBottom();

private:
    using Points = std::array<engine::Vector2, 4>;
    static engine::Vector3 Next(const Points& points);

    static inline engine::Vector3 s_range{};
    static inline engine::Rect s_warRangeLeftTop{};
    static inline engine::Rect s_warRangeRightTop{};
    static inline engine::Rect s_warRangeLeftBottom{};
    static inline engine::Rect s_warRangeRightBottom{};
    static inline Points s_ltArray{};
    static inline Points s_rtArray{};
    static inline Points s_lbArray{};
    static inline Points s_rbArray{};
    static inline std::int32_t s_index = 0;
};

} // namespace vor
