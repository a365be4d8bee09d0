#pragma once
// The base of every released skill object: a battle unit of type Skill, bound by the factory,
// released, stepped each frame until it is marked dead, then ended once and recycled. Hits
// are routed to the battle's damage operations, or resolved locally when no battle is bound.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "battle/rules/GameMathf.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/units/ships/BaseCore.h"
#include "battle/units/ships/ShipCore.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"

namespace vor {

class BufferProperties;
class Core;
class IManager;
class ISkillManager;
class UAVCore;

class AbstractSkill : public BaseCore {
public:
    CoreType Type() const override { return CoreType::Skill; }
    std::int64_t PlayerID() const override { return m_playerId; }
    // The skill's own flag and index. Not overrides: read through the unit base they give the
    // base's (false and 0), as a muzzle's interception target or a processer holding a
    // BaseCore sees them.
    bool IsDead() { return m_isDead; }
    std::int32_t Index() { return m_index; }
    void SetIndex(std::int32_t value) { m_index = value; }
    std::int32_t PlayerCamp() const { return m_skill != nullptr ? m_skill->playerCamp : 0; }

    // Binding, in the factory's order.
    void Binding(std::string_view name, std::string_view tag, engine::Transform* parent, engine::Vector3 pos,
                 engine::Vector3 dir);
    void BindingData(SkillData* skill);
    void BindingOwner(engine::GameObject* owner);
    void BindingReleaser(engine::Transform* releaser) { m_releaser = releaser; }
    void BindingTarget(BaseCore* target) { m_target = target; }
    void BindingTargetPoint(engine::Vector3 targetPoint, bool isValidePoint) {
        TargetPoint = targetPoint;
        ValideTargetPoint = isValidePoint;
    }
    void BindingManager(ISkillManager* mgr) { m_skillManager = mgr; }
    void BindingBuffer(const SkillBufferProperties& bufferProperties) { m_buffProperties = bufferProperties; }
    void SetIndexs(std::shared_ptr<SkillIndexQueue> skillIndexs) { this->skillIndexs = std::move(skillIndexs); }
    // The next reserved index, 0 when none is left.
    std::int32_t GetFromIndexs();
    bool HaveIndexs() const { return skillIndexs != nullptr && !skillIndexs->empty(); }

    virtual void Release();
    virtual void Reset();
    virtual void DestroyTrigger();
    virtual void ApplyDamage(std::int32_t damage);
    virtual void LockSpeed(std::int32_t value) { (void)value; }
    // False for a contact with a ship jumping in.
    bool CheckStatus(engine::Collider* collider) const;

    // Contacts forwarded by the relays.
    virtual void EnterTrigger(engine::Collider* other) { (void)other; }
    virtual void ExitTrigger(engine::Collider* other) { (void)other; }
    virtual void ByTrigger(AbstractSkill* other, engine::Collider* collider) {
        (void)other;
        (void)collider;
    }
    virtual void ByTriggerDefender(Core* core, engine::Collider* collider) {
        (void)core;
        (void)collider;
    }

    std::int32_t Life() const { return m_life; }
    SkillData* Data() const { return m_skill; }
    engine::GameObject* Owner() const { return m_owner.get(); }
    ShipCore* OwnerCore() const { return m_ownerCore.get(); }
    engine::Transform* Releaser() const { return m_releaser.get(); }
    BaseCore* Target() const { return m_target.get(); }
    engine::GameObject* TargetGo() const;
    float Cardinal() const { return m_cardinal; }
    engine::Vector3 Correct() const { return m_correct; }
    void SetCorrect(engine::Vector3 value) { m_correct = value; }
    std::int32_t DirectionCorrect() const { return m_directionCorrect; }
    void SetDirectionCorrect(std::int32_t value) { m_directionCorrect = value < 0 ? -1 : 1; }
    bool RenderCorrect() const { return m_renderCorrect; }
    void SetRenderCorrect(bool value) { m_renderCorrect = value; }
    SkillBufferProperties* BufferProperties() { return &m_buffProperties; }
    float MaxRadius() const { return m_maxRadius; }
    engine::Vector3 Offset() const { return m_offset; }
    bool IsReady() const { return m_isReady; }
    std::int32_t SrcIndex() const { return m_srcIndex; }
    bool IsLock() const { return m_isLock; }
    void SetIsLock(bool value) { m_isLock = value; }
    ISkillManager* SkillManager() const { return m_skillManager; }
    // The objects' spawn number: loads started before a recycle compare it and drop late results.
    std::uint32_t SpawnNumber() const { return m_spawnNumber; }
    // Set while the object sits free in its pool; a second recycle does nothing.
    bool InPool() const { return m_inPool; }
    void SetInPool(bool value) { m_inPool = value; }

    // Read and written by the factory, the manager and the battle façade.
    std::int32_t PoolType = 0;
    std::int32_t ListIndex = -1;
    vor::SeedType SeedType = vor::SeedType::None;
    std::shared_ptr<SkillIndexQueue> skillIndexs;
    float damageScaleFactor = 1.0f;
    float scaleFactor = 1.0f;
    bool useUnitValid = true;
    // The factory's bookkeeping: the place in its pool's in-use list and in the spawn cache.
    std::int32_t PoolSlot = -1;
    std::int32_t CacheSlot = -1;
    // Readers with writers for the battle modes.
    engine::Vector3 OriginPoint;
    engine::Vector3 TargetPoint;
    bool ValideTargetPoint = false;
    float Speed = 0.0f;
    bool IsPenetrateDamage = false;
    bool Verify = false;
    bool IsSync = false;

    // Test and mode seams kept from the battle modes: a bare unit without the factory.
    void SetData(SkillData* data) { m_skill = data; }
    void SetPlayerID(std::int64_t value) { m_playerId = value; }
    void SetOwnerCore(ShipCore* core) { m_ownerCore = core; }

protected:
    void Update() override;
    void OnDestroy() override;

    virtual void onUpdate() {}
    virtual void onDispose() {}
    // The loading routine, resumed once per frame from Release on (step 0 runs inside
    // Release) until it answers true; Reset stops it. The base waits one frame, then is ready.
    virtual bool onLoadResource(std::int32_t step);
    virtual engine::Vector3 onGetHitPoint(engine::Collider* collider) {
        (void)collider;
        return {};
    }
    virtual void onHit(engine::Vector3 point, engine::Collider* collider) {
        (void)point;
        (void)collider;
    }
    virtual bool onCheckValideSkill(AbstractSkill* other);

    bool onLogicProcessCollision(Core* core, engine::Collider* collider, float distance);
    bool onLogicProcessCollision(UAVCore* drone, engine::Collider* collider, float distance);
    bool onLogicProcessCollision(AbstractSkill* other, engine::Collider* collider, float distance);
    bool onLogicProcessCollisionDefender(Core* core, engine::Collider* collider, float distance);
    bool onCheckValideDefender(engine::Collider* collider) const;
    bool onIsRivalry(const engine::GameObject* obj) const;
    bool onCheckValideSpaceship(Core* core);
    bool onCheckValideUav(UAVCore* drone) const;
    void onLogicProcessCreator();
    void onLogicProcessDestroyer();
    // The effect name for this side: "" for "" and "0"; an enemy skill takes name + "_Foe"
    // when that effect exists.
    std::string onConverName(std::string_view name) const;
    void onPlaySound(engine::GameObject* obj) const;
    // The mask that judges a unit: the enemy mask for a hostile one, else the player mask.
    bool onMaskHolds(bool hostile, std::int32_t kind) const;
    IManager* Gm() const;

    engine::Ref<engine::GameObject> m_bodyObject;
    engine::Vector3 m_correct;
    engine::Ref<engine::GameObject> m_owner;
    engine::Ref<ShipCore> m_ownerCore;
    engine::Ref<engine::Transform> m_releaser;
    engine::Ref<BaseCore> m_target;
    std::int32_t m_life = 0;
    float m_cardinal = 0.0f;
    SkillData* m_skill = nullptr; // the device's record, not owned
    bool m_isReady = false;
    engine::Ref<engine::Collider> m_mainCollider;
    float m_maxRadius = 0.0f;
    bool m_isDead = false; // the skill's own; the unit base's flag stays untouched
    engine::Vector3 m_offset;
    float m_lifeTimer = 0.0f;
    bool m_destroyed = false;
    std::int64_t m_playerId = 0;
    std::int32_t m_index = 0;
    ISkillManager* m_skillManager = nullptr;
    std::int32_t m_directionCorrect = 1;
    SkillBufferProperties m_buffProperties;
    std::int32_t m_srcIndex = 0;
    bool m_isLock = false;
    bool m_renderCorrect = false;

private:
    void StopRoutine() { m_routineStep = -1; }
    void EndLiveCount();

    std::int32_t m_routineStep = -1; // the next step of the loading routine; -1 when stopped
    std::uint32_t m_spawnNumber = 0;
    bool m_inPool = false;
    bool m_countedLive = false; // counted in the record's live skills
};

} // namespace vor
