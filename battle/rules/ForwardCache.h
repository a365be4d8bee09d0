#pragma once
// The forward (+Z) of a world rotation, kept with the rotation it came from. A unit asks for
// its forward several times a frame, and most frames its rotation does not change at all:
// the product is worked out again only when the rotation's bits differ, so the result is
// always what the transform's forward() gives.

#include <cstring>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class ForwardCache {
public:
    engine::Vector3 Of(engine::Quaternion rotation) {
        if (!m_known || std::memcmp(&rotation, &m_rotation, sizeof rotation) != 0) {
            m_rotation = rotation;
            m_forward = rotation * engine::Vector3::forward();
            m_known = true;
        }
        return m_forward;
    }

private:
    engine::Quaternion m_rotation;
    engine::Vector3 m_forward;
    bool m_known = false;
};

} // namespace vor
