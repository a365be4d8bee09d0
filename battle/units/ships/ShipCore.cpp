/*
 * Routes buffs and the attack target for the units built on this base. Both buff calls fetch the
 * unit's BufferTrigger through GetBufferTrigger and pass their arguments on with this unit as the
 * receiver, so a unit without a holder drops the buff silently. The target is held as an
 * engine::Ref, which SetTarget replaces and GetAttackTarget reads.
 */
#include "battle/units/ships/ShipCore.h"

#include "battle/units/effects/BufferTrigger.h"
#include "platform/hook/Hook.h"

namespace vor {

void ShipCore::ApplyEffect(AbstractSkill* skill) {
    VOR_HOOK(&ShipCore::ApplyEffect, this, skill);
}

void ShipCore::ApplyBuffer(ShipCore* releaseGo, const std::vector<std::shared_ptr<BufferData>>& bufferDatas,
                           float buffRate, float randomRate, BuffAction action) {
    VOR_HOOK(&ShipCore::ApplyBuffer, this, releaseGo, bufferDatas, buffRate, randomRate, action);
    if (BufferTrigger* holder = GetBufferTrigger(true)) {
        holder->ApplyBuffer(this, releaseGo, bufferDatas, buffRate, randomRate, action);
    }
}

void ShipCore::ApplyBufferForSkill(ShipCore* releaseGo, SkillData* skillData, float randomRate, BuffAction action) {
    VOR_HOOK(&ShipCore::ApplyBufferForSkill, this, releaseGo, skillData, randomRate, action);
    if (BufferTrigger* holder = GetBufferTrigger(true)) {
        holder->ApplyBufferForSkill(this, releaseGo, skillData, randomRate, action);
    }
}

// With get false this is a plain component lookup, so callers must expect null when the object
// carries no BufferTrigger. Null also comes back when the unit has no game object.
BufferTrigger* ShipCore::GetBufferTrigger(bool get) {
    VOR_HOOK(&ShipCore::GetBufferTrigger, this, get);
    engine::GameObject* go = gameObject();
    if (go == nullptr) {
        return nullptr;
    }
    return get ? BufferTrigger::Get(go) : go->GetComponent<BufferTrigger>();
}

ShipCore* ShipCore::GetAttackTarget() {
    VOR_HOOK(&ShipCore::GetAttackTarget, this);
    return m_target.get();
}

void ShipCore::SetTarget(ShipCore* tgt) {
    VOR_HOOK(&ShipCore::SetTarget, this, tgt);
    m_target = tgt;
}

bool ShipCore::GetIsHosting() const {
    VOR_HOOK(&ShipCore::GetIsHosting, this);
    return false;
}

} // namespace vor
