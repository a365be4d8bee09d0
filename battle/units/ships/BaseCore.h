#pragma once
// The base of every battle unit (ship, drone, released skill object): a scene component that
// caches its transform and scene object when created and carries the dead flag.

#include <cstdint>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace vor {

class AbstractSkill;

// What a unit is.
enum class CoreType : std::int32_t { Ship = 0, Uav = 1, Skill = 2 };

class BaseCore : public engine::MonoBehaviour {
public:
    virtual CoreType Type() const = 0;
    virtual std::int64_t PlayerID() const = 0;
    virtual engine::GameObject* GoObject() const;
    virtual bool IsDead() const;
    virtual engine::Transform* CacheTransform() const;
    virtual std::int32_t Index() const;

    void SetIsDead(bool value) { m_isDead = value; }
    // Set until the battle log has written this unit's death.
    bool IsShowDeadBattleLog() const { return m_isShowDeadBattleLog; }
    void SetIsShowDeadBattleLog(bool value) { m_isShowDeadBattleLog = value; }

    // Applies the buffs the skill object carries to this unit.
    virtual void ApplyEffect(AbstractSkill* skill);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    bool m_isDead = false;
    bool m_isShowDeadBattleLog = true;
    engine::Ref<engine::Transform> m_trans;
    engine::Ref<engine::GameObject> m_goObject;

private:
    std::int32_t m_index = 0; // never set by the base
};

} // namespace vor
