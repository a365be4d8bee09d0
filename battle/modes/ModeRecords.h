#pragma once
// Small builders of the records the battle modes send: ground-plane locations and directions.

#include "messages/AllRecords.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"

namespace vor::modes {

// One more entry at the end of a record list, taken from the entries an earlier clear kept
// (emptied, with their storage) when there is one.
template <class T> T& Fresh(wire::List<T>& list) {
    bool fresh = false;
    T& entry = list.Reuse(fresh);
    if (!fresh) {
        T::VorReset(entry);
    }
    return entry;
}

// x and z of a point; y stays 0.
inline MLocation Location(engine::Vector3 p) {
    MLocation loc;
    loc.x = p.x;
    loc.z = p.z;
    return loc;
}

inline MLocation Location(const engine::Transform* t) {
    return t != nullptr ? Location(t->position()) : MLocation{};
}

inline MDirection Direction(engine::Vector3 v) {
    MDirection dir;
    dir.rotationX = v.x;
    dir.rotationY = v.y;
    dir.rotationZ = v.z;
    return dir;
}

} // namespace vor::modes
