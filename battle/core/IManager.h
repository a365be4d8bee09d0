#pragma once
// What the skill objects ask of the battle: the damage routes, the announcement of a skill
// object and the sound limiter. The game manager answers; a skill without a battle has none.

#include "platform/engine/Vector.h"

namespace vor {

namespace engine {
class Collider;
class GameObject;
} // namespace engine

class AbstractSkill;
class Core;
class UAVCore;

class IManager {
public:
    virtual ~IManager() = default;
    // True when the hit was taken: the battle is running, the target alive and not missed.
    virtual bool DamageSpaceship(Core* core, engine::Collider* collider, AbstractSkill* skill, float distance,
                                 engine::Vector3 point) = 0;
    virtual bool DamageDefender(Core* core, engine::Collider* collider, AbstractSkill* skill, float distance,
                                engine::Vector3 point) = 0;
    virtual bool DamageUav(UAVCore* drone, AbstractSkill* skill, float distance) = 0;
    virtual bool DamageSkill(AbstractSkill* other, engine::Collider* collider, AbstractSkill* skill, float distance,
                             engine::Vector3 point) = 0;
    virtual void AddSkill(AbstractSkill* skill) = 0;
    virtual void RemoveSkill(AbstractSkill* skill) = 0;
    virtual void PlaySound(engine::GameObject* go) = 0;
};

} // namespace vor
