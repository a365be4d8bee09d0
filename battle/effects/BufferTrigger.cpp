#include "battle/effects/BufferTrigger.h"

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
    VOR_HOOK_AS(void (*)(BaseCore*, AbstractSkill*), &BufferTrigger::ApplyBuffer, target, skill);
    // A skill object carries no buffs until the skill objects are built.
}

void BufferTrigger::ApplyBuffer(ShipCore* target, ShipCore* releaser, BufferData* buff, float buffRate,
                                float randomRate, BuffAction action, std::int32_t param) {
    VOR_HOOK_AS(void(BufferTrigger::*)(ShipCore*, ShipCore*, BufferData*, float, float, BuffAction, std::int32_t),
                &BufferTrigger::ApplyBuffer, this, target, releaser, buff, buffRate, randomRate, action, param);
    // The buff effects join with the buff types.
}

} // namespace vor
