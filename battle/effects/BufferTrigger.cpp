/*
 * Keeps the buff effects active on one unit, in a list the unit's component owns. Get finds or
 * adds that component, ApplyBufferByServer adds entries or stacks layers on them, and
 * ClearBufferByServer takes layers off until an entry goes. Both server paths find an entry by
 * buff id, so they leave at most one per id; IsExits asks by effect type instead.
 */
#include "battle/effects/BufferTrigger.h"

#include "battle/effects/BufferData.h"

#include "platform/hook/Hook.h"

namespace vor {

BufferTrigger* BufferTrigger::Get(engine::GameObject* go) {
    VOR_HOOK(&BufferTrigger::Get, go);
    if (go == nullptr) {
        return nullptr;
    }
    if (auto* trigger = go->GetComponent<BufferTrigger>()) {
        return trigger;
    }
    return go->AddComponent<BufferTrigger>();
}

void BufferTrigger::ApplyBuffer(BaseCore* target, AbstractSkill* skill) {
    // The cast picks one of the two ApplyBuffer overloads. This one is static, so its type is a
    // plain function pointer, not a member pointer.
    VOR_HOOK_AS(void (*)(BaseCore*, AbstractSkill*), &BufferTrigger::ApplyBuffer, target, skill);
    // A skill object carries no buffs until the skill objects are built.
}

void BufferTrigger::ApplyBuffer(ShipCore* target, ShipCore* releaser, BufferData* buff, float buffRate,
                                float randomRate, BuffAction action, std::int32_t param) {
    VOR_HOOK_AS(void(BufferTrigger::*)(ShipCore*, ShipCore*, BufferData*, float, float, BuffAction, std::int32_t),
                &BufferTrigger::ApplyBuffer, this, target, releaser, buff, buffRate, randomRate, action, param);
    // The buff effects join with the buff types.
}

// The list keeps ownership. The pointer stays good while other effects are added, since each
// effect has its own allocation, but not past the effect's removal.
BaseEffect* BufferTrigger::GetEffect(std::int32_t buffId) const {
    VOR_HOOK(&BufferTrigger::GetEffect, this, buffId);
    for (const auto& effect : m_effects) {
        if (effect->id == buffId) {
            return effect.get();
        }
    }
    return nullptr;
}

void BufferTrigger::ApplyBufferByServer(ShipCore* releaseCore, ShipCore* targetCore, const BufferData* buffData,
                                        std::int32_t number, std::int32_t index, BuffAction action,
                                        std::int32_t param) {
    VOR_HOOK(&BufferTrigger::ApplyBufferByServer, this, releaseCore, targetCore, buffData, number, index, action,
             param);
    if (buffData == nullptr || number <= 0) {
        return;
    }
    if (BaseEffect* effect = GetEffect(buffData->id)) {
        // Only the count grows; the first releaser and host stay. An effect of 2 layers given 3
        // more holds 5.
        effect->SetAddtionCount(effect->AddtionCount() + number);
        return;
    }
    auto effect = std::make_unique<BaseEffect>();
    effect->id = buffData->id;
    effect->type = buffData->type;
    effect->SetReleaseCore(releaseCore);
    effect->SetAddtionCount(number);
    // Without a target the new effect keeps hostIndex -1 and hostInShip false.
    if (targetCore != nullptr) {
        effect->hostIndex = targetCore->Index();
        effect->hostInShip = targetCore->Type() == CoreType::Ship;
    }
    m_effects.push_back(std::move(effect));
}

bool BufferTrigger::IsExits(BufferType type) const {
    VOR_HOOK(&BufferTrigger::IsExits, this, type);
    for (const auto& effect : m_effects) {
        if (effect->type == static_cast<std::int32_t>(type)) {
            return true;
        }
    }
    return false;
}

bool BufferTrigger::ClearBufferByServer(std::int32_t id, std::int32_t number, std::int32_t index, BuffAction action,
                                        std::int32_t param) {
    VOR_HOOK(&BufferTrigger::ClearBufferByServer, this, id, number, index, action, param);
    for (auto it = m_effects.begin(); it != m_effects.end(); ++it) {
        if ((*it)->id != id) {
            continue;
        }
        (*it)->SetAddtionCount((*it)->AddtionCount() - number);
        if ((*it)->AddtionCount() <= 0) {
            // Erasing invalidates the iterator, so the loop must end here, as the return below
            // does.
            m_effects.erase(it);
        }
        return true;
    }
    return false;
}

} // namespace vor
