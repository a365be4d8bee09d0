/*
 * Destroys the scene object named "FightRoot"; when none is found, the call does nothing.
 */
#include "battle/core/FightRoot.h"

#include "platform/engine/GameObject.h"
#include "platform/hook/Hook.h"

namespace vor {

void FightRoot::Clear() {
    VOR_HOOK(&FightRoot::Clear);
    if (engine::GameObject* root = engine::GameObject::Find("FightRoot")) {
        engine::Object::Destroy(root);
    }
}

} // namespace vor
