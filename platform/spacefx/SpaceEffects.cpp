/*
 * Records ring mesh builds and turns spinning objects by frame time.
 */
#include "platform/spacefx/SpaceEffects.h"

#include <algorithm>

#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"

namespace vor::spacefx {

void Ring::UpdateMesh() {
    ++m_builds;
    // The default 8 segments of detail 10 give 8 * 11 * 2 = 176; negative settings count as zero.
    m_vertices = std::max(segmentCount, 0) * (std::max(segmentDetail, 0) + 1) * 2;
}

void Spinner::Update() {
    transform()->Rotate(DegreesPerSecond * engine::Time::deltaTime(), engine::Space::Self);
}

} // namespace vor::spacefx
