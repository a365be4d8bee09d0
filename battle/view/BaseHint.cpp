/*
 * Turns a hint to face one side of its parent, kept level with the battle plane, and switches its
 * object on and off. Update takes the parent's axis, flattens it, stores it in m_cacheVector when
 * usable and builds the rotation from that store.
 */
#include "battle/view/BaseHint.h"

#include "battle/units/ships/Core.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

bool BaseHint::Active() const {
    VOR_HOOK(&BaseHint::Active, this);
    const engine::GameObject* go = cacheGo.get();
    return go != nullptr && go->activeSelf();
}

void BaseHint::SetActive(bool value) {
    VOR_HOOK(&BaseHint::SetActive, this, value);
    if (engine::GameObject* go = cacheGo.get(); go != nullptr && go->activeSelf() != value) {
        go->SetActive(value);
    }
}

void BaseHint::Update() {
    VOR_HOOK(&BaseHint::Update, this);
    const engine::Transform* parent = parentTrans.get();
    engine::Transform* self = cacheTrans.get();
    if (parent == nullptr || self == nullptr) {
        return;
    }
    // Starting from the last facing means a weaponDir outside the four cases keeps it.
    engine::Vector3 dir = m_cacheVector;
    switch (weaponDir) {
    case WeaponDir::Forward:
        dir = parent->forward();
        break;
    case WeaponDir::Back:
        dir = parent->forward() * -1.0f;
        break;
    case WeaponDir::Left:
        dir = parent->right() * -1.0f;
        break;
    case WeaponDir::Right:
        dir = parent->right();
        break;
    }
    dir.y = 0.0f;
    // Straight up or down has no level facing: the last one stays.
    if (dir.sqrMagnitude() > 1e-12f) {
        m_cacheVector = dir;
    }
    // Until a first level facing is stored the vector is zero and gives no direction, so the
    // rotation is left alone.
    if (m_cacheVector.sqrMagnitude() > 1e-12f) {
        self->SetRotation(engine::Quaternion::LookRotation(m_cacheVector));
    }
}

} // namespace vor::Logic::Fight
