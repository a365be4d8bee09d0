/*
 * Purely abstract view of a unit, through which callers can ask for its identity, owner, camp,
 * scene object and death without knowing its concrete type.
 */
#pragma once
// What ships and drones answer alike.

#include <cstdint>

#include "battle/units/ships/BaseCore.h"

namespace vor {

class ICore {
public:
    virtual ~ICore() = default;
    virtual std::int32_t Index() const = 0;
    virtual std::int64_t PlayerID() const = 0;
    virtual std::int32_t PlayerCamp() const = 0;
    virtual engine::GameObject* GoObject() const = 0;
    virtual engine::Transform* CacheTransform() const = 0;
    virtual bool IsDead() const = 0;
    virtual CoreType Type() const = 0;
};

} // namespace vor
