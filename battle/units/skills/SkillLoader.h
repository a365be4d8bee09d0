#pragma once
// Loads the effect objects of skills by name from the battle resources, places them, hands
// them back (at once or after a delay) and measures how long one plays. Virtual so a tool can
// put a loader of its own in place.

#include <string_view>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class SkillLoader {
public:
    virtual ~SkillLoader() = default;
    // None for a name shorter than 3 characters.
    virtual engine::GameObject* LoadObject(std::string_view name);
    virtual engine::GameObject* LoadObject(std::string_view name, std::string_view tag, int layer,
                                           engine::Vector3 position, engine::Vector3 forward);
    virtual engine::GameObject* LoadObject(std::string_view name, engine::Vector3 position, engine::Vector3 forward);
    // Back to the resources after `duration` (at once for 0 or less); destroyed when nameless.
    virtual void UnloadObject(std::string_view name, engine::GameObject* obj, float duration);
    // Trail time + particle duration + the clip lengths of the first animator with a controller.
    virtual float GetObjectDuration(engine::GameObject* obj);
};

} // namespace vor
