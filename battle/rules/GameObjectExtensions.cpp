/*
 * Gives callers one place to ask which side a scene object is on and to switch it on or off. The
 * side tests hand the pointer to TagUtility unchecked, so the answer for null is decided there.
 */
#include "battle/rules/GameObjectExtensions.h"

#include "battle/rules/TagUtility.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

bool GameObjectExtensions::IsClient(const engine::GameObject* go) {
    VOR_HOOK(&GameObjectExtensions::IsClient, go);
    return TagUtility::IsClient(go);
}

bool GameObjectExtensions::IsEnemy(const engine::GameObject* go) {
    VOR_HOOK(&GameObjectExtensions::IsEnemy, go);
    return TagUtility::IsEnemy(go);
}

bool GameObjectExtensions::IsRivalry(const engine::GameObject* go) {
    VOR_HOOK(&GameObjectExtensions::IsRivalry, go);
    return TagUtility::IsRivalry(go);
}

bool GameObjectExtensions::IsPlayer(const engine::GameObject* go) {
    VOR_HOOK(&GameObjectExtensions::IsPlayer, go);
    return TagUtility::IsPlayer(go);
}

bool GameObjectExtensions::IsSelfNeutral(const engine::GameObject* go) {
    VOR_HOOK(&GameObjectExtensions::IsSelfNeutral, go);
    return TagUtility::IsSelfNeutral(go);
}

bool GameObjectExtensions::IsRivalryNeutral(const engine::GameObject* go) {
    VOR_HOOK(&GameObjectExtensions::IsRivalryNeutral, go);
    return TagUtility::IsRivalryNeutral(go);
}

void GameObjectExtensions::SetActiveSelf(engine::GameObject* go, bool state) {
    VOR_HOOK(&GameObjectExtensions::SetActiveSelf, go, state);
    // Null is ignored here. The comparison uses the object's own flag, so a parent's state plays
    // no part in whether SetActive is called.
    if (go != nullptr && go->activeSelf() != state) {
        go->SetActive(state);
    }
}

} // namespace vor::Logic::Fight
