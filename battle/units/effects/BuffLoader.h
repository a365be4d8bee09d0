#pragma once
// Takes buff visuals from the battle's effect pool and hands them back. BuffResourcer is the
// façade the effects call; its loader can be replaced (tests, tools).

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math/Vector.h"

namespace vor {

namespace engine {
class GameObject;
}

class BuffLoader {
public:
    virtual ~BuffLoader() = default;
    // An instance at pos facing fwd; nullptr for a name shorter than 3 characters or none in
    // the pool.
    virtual engine::GameObject* LoadObject(std::string_view name, engine::Vector3 pos, engine::Vector3 fwd);
    // Back to its pool, after duration seconds when positive.
    virtual void UnLoadObject(std::string_view name, engine::GameObject* go, float duration);
};

} // namespace vor
