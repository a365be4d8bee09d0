/*
 * Loads the templates of the AR rig and the star gate and instantiates them, with the paths taken
 * from the battle's settings. Each rig request makes a new object, whereas the gate is stored in
 * the battle root's Aux and handed out again from there. A missing template gives an error line
 * and a null result, which callers must test.
 */
#include "ar/ARAssets.h"

#include <string>

#include "battle/rules/Aux.h"
#include "battle/rules/FightSetting.h"
#include "battle/units/ships/FightRoot.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/log/Log.h"

namespace vor::AR {

namespace {

// Asks HasInstance first, since Instance() makes the battle root on first use; without a root the
// paths come from a default-constructed FightSetting.
const FightSetting& Setting() {
    static const FightSetting defaults;
    return FightRoot::HasInstance() ? FightRoot::Instance()->Setting() : defaults;
}

const engine::Template* TemplateOf(const std::string& path, std::string_view where) {
    const engine::Template* t = engine::Resources::LoadTemplate(path);
    if (t == nullptr) {
        log::ErrorAt(where, "no template '" + path + "'");
    }
    return t;
}

} // namespace

engine::GameObject* InstantiateRig(std::string_view where) {
    const engine::Template* t = TemplateOf(Setting().arKitResPath, where);
    if (t == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = engine::Object::Instantiate(*t);
    go->SetName("RVARkit"); // the session layer's state query finds the rig by this name
    return go;
}

engine::GameObject* ThroughDoor(std::string_view where) {
    FightRoot* root = FightRoot::Instance(); // made on first use, as the battle makes it
    Aux& aux = root->GetAux();
    if (engine::GameObject* door = aux.ARDoorPrefab.get()) {
        return door;
    }
    const engine::Template* t = TemplateOf(root->Setting().throughtDoorPath, where);
    if (t == nullptr) {
        return nullptr;
    }
    engine::GameObject* door = engine::Object::Instantiate(*t, root->GetRootTransform());
    door->SetName("ThroughtDoor");
    // Hidden until ARKitManager::onShowThrounghDoor switches it on.
    door->SetActive(false);
    aux.ARDoorPrefab = door;
    return door;
}

} // namespace vor::AR
