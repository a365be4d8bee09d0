#pragma once
// A running skill object of the battle. Holds what the battle façade and the modes use so
// far; the skill types' flight and hits join with the skill system.

#include <cstdint>

#include "battle/ships/BaseCore.h"
#include "battle/ships/ShipCore.h"
#include "platform/engine/Vector.h"

namespace vor {

class SkillData;

// A skill object's buff values.
class SkillBufferProperties {
public:
    float moveSpeedPercent = 0.0f;
};

class AbstractSkill : public BaseCore {
public:
    CoreType Type() const override { return CoreType::Skill; }
    std::int64_t PlayerID() const override { return m_playerId; }
    // Its own battle index, apart from the unit base's.
    std::int32_t Index() const override { return m_index; }
    void SetIndex(std::int32_t value) { m_index = value; }
    void SetPlayerID(std::int64_t value) { m_playerId = value; }
    std::int32_t PlayerCamp() const { return m_playerCamp; }
    void SetPlayerCamp(std::int32_t value) { m_playerCamp = value; }
    // The ship or drone that fired it; nullptr once gone.
    ShipCore* OwnerCore() const { return m_ownerCore.get(); }
    void SetOwnerCore(ShipCore* core) { m_ownerCore = core; }
    SkillData* Data() const { return m_data; }
    void SetData(SkillData* data) { m_data = data; }
    engine::GameObject* TargetGo() const { return m_targetGo.get(); }
    void SetTargetGo(engine::GameObject* go) { m_targetGo = go; }

    virtual void ApplyDamage(std::int32_t damage) { m_damageTaken += damage; }
    // Buffs on the object: its acceleration change and its buff values.
    virtual void LockSpeed(float value) { m_lockSpeed += value; }
    float LockedSpeed() const { return m_lockSpeed; }
    vor::SkillBufferProperties& BufferProperties() { return m_bufferProperties; }
    float Life() const { return m_life; }
    void SetLife(float value) { m_life = value; }
    std::int64_t DamageTaken() const { return m_damageTaken; }

    engine::Vector3 OriginPoint;
    engine::Vector3 TargetPoint;
    bool ValideTargetPoint = false;
    bool Verify = false;
    bool IsSync = false;
    bool IsPenetrateDamage = false;
    float Speed = 0.0f;

private:
    std::int32_t m_index = 0;
    std::int64_t m_playerId = 0;
    std::int32_t m_playerCamp = 0;
    engine::Ref<ShipCore> m_ownerCore;
    engine::Ref<engine::GameObject> m_targetGo;
    SkillData* m_data = nullptr; // the weapon record, owned by the device
    std::int64_t m_damageTaken = 0;
    float m_lockSpeed = 0.0f;
    vor::SkillBufferProperties m_bufferProperties;
    float m_life = 0.0f;
};

// The skill objects of beams.
class BeamSkill : public AbstractSkill {};

} // namespace vor
