#include "battle/core/InstallBattle.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/ships/UAVMuzzle.h"
#include "battle/units/skills/Muzzle.h"
#include "battle/units/skills/SkillCollider.h"
#include "battle/units/skills/WeaponController.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/physics/LayerMask.h"

namespace vor {
namespace {

using engine::FieldValue;

// A member of the ship's explosion, set through the ship.
template <class U = Core, class M> std::function<bool(U&, const FieldValue&)> BangField(M Bang::*member) {
    return [member](U& unit, const FieldValue& v) { return engine::detail::AssignField(unit.bigBang.*member, v); };
}

// The skill kinds a muzzle fires, as a list of kind numbers; any number outside the kinds
// refuses the whole list.
template <class M> bool SetBatterTypes(M& muzzle, const FieldValue& v) {
    const auto* list = std::get_if<std::vector<double>>(&v);
    if (list == nullptr) {
        return false;
    }
    std::vector<SkillType> kinds;
    kinds.reserve(list->size());
    for (double d : *list) {
        if (std::trunc(d) != d || d < static_cast<double>(SkillType::Bullet) ||
            d > static_cast<double>(SkillType::RemoteUavExplode)) {
            return false;
        }
        kinds.push_back(static_cast<SkillType>(static_cast<std::int32_t>(d)));
    }
    muzzle.batterTypeList = std::move(kinds);
    return true;
}

} // namespace

void InstallBattle() {
    // The layer numbers of the battle's objects; templates name them.
    static constexpr std::pair<int, std::string_view> kLayers[] = {{8, "background"}, {9, "area"},   {10, "spaceship"},
                                                                   {11, "device"},    {12, "skill"}, {13, "uav"},
                                                                   {14, "Guild"},     {15, "shield"},
                                                                   // the project's other layers, which the AR cameras' masks name
                                                                   {16, "UI3D"}, {17, "hightlight"}, {18, "skill2"},
                                                                   {19, "supply"}, {20, "SceneAide"}, {21, "Reconnect"},
                                                                   {22, "Line"}, {23, "SceneBackground"}, {24, "ardoor"}};
    for (const auto& [layer, name] : kLayers) {
        engine::LayerMask::SetLayerName(layer, name);
    }
    engine::ComponentRegistry::Register<Core>("Core")
        .Field("bigBang.name", BangField(&Bang::name))
        .Field("bigBang.delayTime", BangField(&Bang::delayTime));
    engine::ComponentRegistry::Register<WeaponController>("WeaponController").Field("angle", &WeaponController::angle);
    engine::ComponentRegistry::Register<Muzzle>("Muzzle")
        .Field("MuzzleTag", &Muzzle::MuzzleTag)
        .Field("batterTypeList", std::function<bool(Muzzle&, const FieldValue&)>(SetBatterTypes<Muzzle>));
    engine::ComponentRegistry::Register<UAVCore>("UAVCore")
        .Field("bigBang.name", BangField<UAVCore>(&Bang::name))
        .Field("bigBang.delayTime", BangField<UAVCore>(&Bang::delayTime));
    engine::ComponentRegistry::Register<UAVMuzzle>("UAVMuzzle")
        .Field("MuzzleTag", &UAVMuzzle::MuzzleTag)
        .Field("angle", &UAVMuzzle::angle)
        .Field("batterTypeList", std::function<bool(UAVMuzzle&, const FieldValue&)>(SetBatterTypes<UAVMuzzle>));
    engine::ComponentRegistry::Register<Tactical>("Tactical");
    engine::ComponentRegistry::Register<SkillCollider>("SkillCollider");
    engine::SceneManager::RegisterScene(kBattleSceneName, [](engine::Scene) {
        // The scene's own objects (the view's camera rig, gestures and view camera) come from
        // its template, which names them as the view registers them; without one, a bare root.
        engine::GameObject* scene = nullptr;
        if (const engine::Template* t = engine::Resources::LoadTemplate("Prefabs/Fight/BattleScene")) {
            scene = engine::Object::Instantiate(*t);
        }
        if (scene == nullptr) {
            scene = engine::GameObject::Create(std::string(kBattleSceneName));
        }
        scene->SetName(kBattleSceneName);
        scene->AddComponent<GameManager>();
    });
}

} // namespace vor
