#pragma once
// What the skill objects and effects ask of the battle: the damage routes, the announcement
// of skill objects, drones and buffs, the sound limiter and the random streams. The scene root
// answers; a skill without a battle has none.

#include <cstdint>

#include "battle/rules/GameMathf.h"
#include "platform/engine/math/Vector.h"

namespace vor {

namespace engine {
class Collider;
class GameObject;
} // namespace engine

class AbstractSkill;
class BaseEffect;
class Core;
class UAVCore;
enum class BuffAction : std::int32_t;

class IManager {
public:
    virtual ~IManager() = default;
    // True when the hit was taken: the battle is running, the target alive and not missed.
    virtual bool DamageDefender(Core* core, engine::Collider* collider, AbstractSkill* skill, float distance,
                                engine::Vector3 point) = 0;
    virtual bool DamageSpaceship(Core* core, engine::Collider* collider, AbstractSkill* skill, float distance,
                                 engine::Vector3 point) = 0;
    virtual bool DamageUav(UAVCore* drone, AbstractSkill* skill, float distance) = 0;
    virtual bool DamageSkill(AbstractSkill* other, engine::Collider* collider, AbstractSkill* skill, float distance,
                             engine::Vector3 point) = 0;
    virtual void AddSkill(AbstractSkill* skill) = 0;
    virtual void RemoveSkill(AbstractSkill* skill) = 0;
    // Drones, buffs and the streams answer neutrally where no battle mode is behind.
    virtual void AddUav(UAVCore* core) { (void)core; }
    virtual void RemoveUav(UAVCore* core) { (void)core; }
    virtual void AddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
        (void)effect, (void)number, (void)action, (void)param;
    }
    virtual void RemoveEffect(BaseEffect* effect) { (void)effect; }
    virtual void PlaySound(engine::GameObject* go) = 0;
    virtual SeedType RandomSeedType(std::int64_t playerId) {
        (void)playerId;
        return SeedType::None;
    }
};

} // namespace vor
