#pragma once
// An enemy (or neutral) group of a level and the ships placed under it.

#include <cstdint>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor::LevelEditor {

class Group : public engine::MonoBehaviour {
public:
    // The group's lines, with every ship below it, active or not.
    std::string ToXML() const;

    std::string GroupName;
    std::int32_t _Time = 0; // the group's playing time
    std::int32_t OverNumber = 0;
    bool IsNeutral = false;
    std::int32_t DesignatedShip = 0;
    engine::Vector3 DesignatedSpace{};
    float DesignatedRadius = 1.0f;
};

// A ship of a group, placed where its object stands.
class Ship : public engine::MonoBehaviour {
public:
    std::string ToXML() const;

    std::string ShipID;
};

} // namespace vor::LevelEditor
