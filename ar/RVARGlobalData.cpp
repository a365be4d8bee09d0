/*
 * Switches off scanning, hit tests and the simulation plane, and restores the default plane
 * limits.
 */
#include "ar/RVARGlobalData.h"

#include "platform/hook/Hook.h"

namespace vor {

void RVARGlobalData::init() {
    VOR_HOOK(&RVARGlobalData::init);
    OpenScan = false;
    MeshScan = false;
    IsOpenHit = false;
    IsOpenSimulationPlane = false;
    SimulationPlanePosition = engine::Vector3::zero();
    // The field itself starts as all zeros, which is not a rotation.
    SimulationPlaneRotation = engine::Quaternion::identity();
    PlaneNum = 1;
    PlaneSize = 0.0f;
}

} // namespace vor
