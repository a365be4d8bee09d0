#pragma once
// The battle's unit factory: builds a ship unit from its record (model from the ship pool,
// place, material, explosion preload, dressing by side) and the drones of the bays.

#include <cstdint>
#include <memory>

#include "battle/units/ships/ShipStatus.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector.h"

namespace vor {

namespace engine {
class Transform;
}

class Core;
class ISceneRoot;
class SpaceshipData;
class UAVCore;
class UavData;

class FightShipFactory {
public:
    // The built ship, switched to `state`; none when the record is missing, the model does
    // not load or carries no ship unit (the loaded object then goes back to its pool).
    static Core* CreateSpaceship(ISceneRoot* gm, ShipStatus state, const std::shared_ptr<SpaceshipData>& spData,
                                 engine::Transform* parent, engine::Vector3 range);
    // A drone of the owner's bay at the given place, registered with the bay.
    static UAVCore* CreateUav(std::shared_ptr<UavData> data, std::int32_t label, Core* owner, engine::Vector3 position,
                              engine::Quaternion rotation);
};

} // namespace vor
