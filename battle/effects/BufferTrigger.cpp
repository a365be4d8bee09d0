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
    VOR_HOOK(&BufferTrigger::ApplyBuffer, target, skill);
    // A skill object carries no buffs until the skill objects are built.
}

} // namespace vor
