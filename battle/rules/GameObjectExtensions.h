#pragma once
// The battle's scene-object conveniences: side tests forwarding to TagUtility, and a
// switch of the object's own active flag that calls the engine only on a change.

#include "platform/engine/core/GameObject.h"

namespace vor::Logic::Fight {

class GameObjectExtensions {
public:
    static bool IsClient(const engine::GameObject* go);
    static bool IsEnemy(const engine::GameObject* go);
    static bool IsRivalry(const engine::GameObject* go);
    static bool IsPlayer(const engine::GameObject* go);
    static bool IsSelfNeutral(const engine::GameObject* go);
    static bool IsRivalryNeutral(const engine::GameObject* go);
    static void SetActiveSelf(engine::GameObject* go, bool state);
};

} // namespace vor::Logic::Fight
