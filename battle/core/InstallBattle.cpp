#include "battle/core/InstallBattle.h"

#include <functional>
#include <string>

#include "battle/core/GameManager.h"
#include "battle/ships/Core.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vor {
namespace {

using engine::FieldValue;

// A member of the ship's explosion, set through the ship.
template <class M> std::function<bool(Core&, const FieldValue&)> BangField(M Bang::*member) {
    return [member](Core& core, const FieldValue& v) { return engine::detail::AssignField(core.bigBang.*member, v); };
}

} // namespace

void InstallBattle() {
    engine::ComponentRegistry::Register<Core>("Core")
        .Field("bigBang.name", BangField(&Bang::name))
        .Field("bigBang.delayTime", BangField(&Bang::delayTime));
    engine::SceneManager::RegisterScene(kBattleSceneName, [](engine::Scene) {
        engine::GameObject::Create(std::string(kBattleSceneName))->AddComponent<GameManager>();
    });
}

} // namespace vor
