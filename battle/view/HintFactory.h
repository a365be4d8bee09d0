#pragma once
// Makes a hint: an instance of the template with a hint component of kind T, parented under
// the ship's node, facing `dir`, switched off.

#include "battle/view/BaseHint.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/math/Quaternion.h"

namespace vor::Logic::Fight {

class HintFactory {
public:
    template <class T>
    static T* Create(const engine::GameObject* prefab, engine::Transform* parent, Core* core, WeaponDir dir) {
        engine::GameObject* go = engine::InstantiateClone(prefab, nullptr);
        if (go == nullptr) {
            return nullptr;
        }
        T* hint = go->AddComponent<T>();
        hint->ownCore = core;
        hint->weaponDir = dir;
        hint->cacheTrans = go->transform();
        hint->cacheGo = go;
        hint->parentTrans = parent;
        go->transform()->SetParent(parent);
        go->transform()->SetLocalRotation(engine::Quaternion::identity());
        hint->SetActive(false);
        return hint;
    }
};

} // namespace vor::Logic::Fight
