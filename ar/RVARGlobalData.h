#pragma once
// Static switches and shared values that the AR components read each frame.

#include <cstddef>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class RVARGlobalData {
public:
    static inline bool OpenScan = false;
    static inline bool MeshScan = false;
    static inline bool IsOpenHit = false;
    static inline bool IsOpenSimulationPlane = false;
    static inline bool IsOpenTrhoughDoor = false;
    static inline engine::Vector3 SimulationPlanePosition{};
    static inline engine::Quaternion SimulationPlaneRotation{0.0f, 0.0f, 0.0f, 0.0f};
    static inline int PlaneNum = 1;
    static inline float PlaneSize = 0.0f;
    static inline float movecoefficient = 1.0f;
    static inline float DistanceLimit = 3.2f;

    // Resets the scan switches, the simulation plane and the plane limits; the through-door
    // switch, the move coefficient and the distance limit stay.
    static void init();
};

// Bounds the AR layer keeps on outside input; the shell fills them from its settings.
struct ARSettings {
    // World-map bytes above this are refused before they reach the session.
    static inline std::size_t maxWorldMapBytes = 64u * 1024u * 1024u;
    // The most feature points a point-cloud display shows, whatever the scene or Lua ask.
    static inline int maxPointCloudPoints = 65536;
};

} // namespace vor
