#pragma once
// The aiming and tactical aids a ship draws on the battle plane. Each hint is a component on
// an instance of its template, parented under the ship; the ship's hint controller creates
// them switched off and shows them. They run only while their object is active.

#include "battle/view/WeaponDir.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"

namespace vor {
class Core;
}

namespace vor::Logic::Fight {

class BaseHint : public engine::MonoBehaviour {
public:
    WeaponDir weaponDir = WeaponDir::Forward;
    engine::Ref<engine::Transform> parentTrans;
    engine::Ref<Core> ownCore;
    engine::Ref<engine::Transform> cacheTrans;
    engine::Ref<engine::GameObject> cacheGo;
    engine::Vector3 m_cacheVector{}; // the last facing, always level

    bool Active() const;
    void SetActive(bool value);

protected:
    void Awake() override {}
    // Turns the hint level along the parent's side named by weaponDir.
    void Update() override;
    void LateUpdate() override {}
};

} // namespace vor::Logic::Fight
