/*
 * Creates a drone as a new scene object, places it, then attaches and builds its UAVCore.
 */
#include "battle/core/FightShipFactory.h"

#include <utility>

#include "battle/ships/UAVCore.h"
#include "platform/engine/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

UAVCore* FightShipFactory::CreateUav(std::shared_ptr<UavData> data, std::int32_t label, Core* owner,
                                     engine::Vector3 position, engine::Quaternion rotation) {
    VOR_HOOK(&FightShipFactory::CreateUav, data, label, owner, position, rotation);
    // Checked before the object is created, so a refused call leaves no stray "uav" in the scene.
    VOR_FAIL_COND_V(data == nullptr || owner == nullptr, nullptr, "no drone record or owner");
    engine::GameObject* go = engine::GameObject::Create("uav");
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    UAVCore* uav = go->AddComponent<UAVCore>();
    uav->Build(owner, std::move(data), label);
    return uav;
}

} // namespace vor
