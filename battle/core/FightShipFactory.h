#pragma once
// The battle's unit factory. Holds the drone creation the bays use so far; ships and the
// rest of the fleet spawning join with the factory.

#include <cstdint>
#include <memory>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace vor {

class Core;
class UAVCore;
class UavData;

class FightShipFactory {
public:
    // A drone of the owner's bay at the given place, registered with the bay.
    static UAVCore* CreateUav(std::shared_ptr<UavData> data, std::int32_t label, Core* owner, engine::Vector3 position,
                              engine::Quaternion rotation);
};

} // namespace vor
