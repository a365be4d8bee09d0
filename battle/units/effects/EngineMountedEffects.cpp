/*
 * Shows motion buffs at the ship's engines by loading one visual per mount and keeping references
 * to the instances until they are handed back. The shared base class supplies the attach, restart
 * and return steps, and the concrete buffs call them from their load, reload and unload hooks. For
 * the rise buffs the list of instances also steers later calls: while it is empty, reload and
 * unload go to the base visual.
 */
#include "battle/units/effects/EngineMountedEffects.h"

#include "battle/rules/GameObjectExtensions.h"
#include "battle/units/effects/BuffResourcer.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

constexpr std::string_view kEngineVisual = "Engine1002p";

} // namespace

bool EngineMountedEffect::HasMounts() const {
    VOR_HOOK(&EngineMountedEffect::HasMounts, this);
    Core* ship = hostShip();
    return ship != nullptr && ship->Engine() != nullptr && !ship->Engine()->Target_Engine().empty();
}

// Appends without clearing, so ReturnAll has to run before a second call or the visuals double up.
// A mount that is gone or a load that fails skips that mount only.
void EngineMountedEffect::AttachToEngines() {
    VOR_HOOK(&EngineMountedEffect::AttachToEngines, this);
    Core* ship = hostShip();
    if (ship == nullptr || ship->Engine() == nullptr) {
        return;
    }
    for (const engine::Ref<engine::Transform>& ref : ship->Engine()->Target_Engine()) {
        engine::Transform* mount = ref.get();
        if (mount == nullptr) {
            continue;
        }
        engine::GameObject* go =
            BuffResourcer::LoadObject(m_bufferData->effect, engine::Vector3::zero(), engine::Vector3::forward());
        if (go == nullptr) {
            continue;
        }
        engine::Transform* t = go->transform();
        // Read before parenting, which may rewrite the local scale, and put back afterwards: a
        // visual loaded at 1 has local scale 1 again under a mount scaled to 2.
        const engine::Vector3 scale = t->localScale();
        t->SetParent(mount);
        t->SetLocalPosition(engine::Vector3::zero());
        t->SetLocalRotation(engine::Quaternion::identity());
        t->SetLocalScale(scale);
        m_effectObjects.emplace_back(go);
    }
}

// Switching off first makes switching on a real change, so the visual starts anew without another
// load.
void EngineMountedEffect::RestartAll() {
    VOR_HOOK(&EngineMountedEffect::RestartAll, this);
    for (const auto& ref : m_effectObjects) {
        if (engine::GameObject* go = ref.get()) {
            Logic::Fight::GameObjectExtensions::SetActiveSelf(go, false);
            Logic::Fight::GameObjectExtensions::SetActiveSelf(go, true);
        }
    }
}

// Detaches each instance first, so that it does not stay under the ship's mount once handed back.
// Clearing the list makes a second call do nothing.
void EngineMountedEffect::ReturnAll() {
    VOR_HOOK(&EngineMountedEffect::ReturnAll, this);
    for (const auto& ref : m_effectObjects) {
        if (engine::GameObject* go = ref.get()) {
            go->transform()->SetParent(nullptr);
            BuffResourcer::UnLoadObject(m_bufferData->effect, go, 0.0f);
        }
    }
    m_effectObjects.clear();
}

// --- MoveSpeedRise_percent, PropulsionRise_int ---

MoveSpeedRise_percent::MoveSpeedRise_percent() : EngineMountedEffect(BufferType::MoveSpeedRise_percent) {}
PropulsionRise_int::PropulsionRise_int() : MoveSpeedRise_percent(BufferType::PropulsionRise_int) {}

bool MoveSpeedRise_percent::OnEngines() const {
    return m_bufferData != nullptr && m_bufferData->effect == kEngineVisual;
}

void MoveSpeedRise_percent::onLoadBuffEffect() {
    VOR_HOOK(&MoveSpeedRise_percent::onLoadBuffEffect, this);
    if (hostShip() == nullptr) {
        return;
    }
    // With the engine visual but no mounts, nothing is loaded; there is no fallback to the base
    // visual.
    if (!OnEngines()) {
        BaseEffect::onLoadBuffEffect();
    } else if (HasMounts()) {
        AttachToEngines();
    }
}

void MoveSpeedRise_percent::onReloadBuffEffect() {
    VOR_HOOK(&MoveSpeedRise_percent::onReloadBuffEffect, this);
    if (hostShip() == nullptr) {
        return;
    }
    if (!OnEngines() || m_effectObjects.empty()) {
        BaseEffect::onReloadBuffEffect();
    } else {
        RestartAll();
    }
}

void MoveSpeedRise_percent::onUnloadBuffEffect() {
    VOR_HOOK(&MoveSpeedRise_percent::onUnloadBuffEffect, this);
    if (!OnEngines() || m_effectObjects.empty()) {
        BaseEffect::onUnloadBuffEffect();
    } else {
        ReturnAll();
    }
}

// --- MoveSpeedMinuse_percent ---

MoveSpeedMinuse_percent::MoveSpeedMinuse_percent() : EngineMountedEffect(BufferType::MoveSpeedMinuse_percent) {}

void MoveSpeedMinuse_percent::onLoadBuffEffect() {
    VOR_HOOK(&MoveSpeedMinuse_percent::onLoadBuffEffect, this);
    if (HasMounts()) {
        AttachToEngines();
    }
}

void MoveSpeedMinuse_percent::onReloadBuffEffect() {
    VOR_HOOK(&MoveSpeedMinuse_percent::onReloadBuffEffect, this);
    if (hostShip() != nullptr && !m_effectObjects.empty()) {
        RestartAll();
    }
}

// Needs no host test: an empty list returns nothing, and instances are handed back even if the
// ship is gone.
void MoveSpeedMinuse_percent::onUnloadBuffEffect() {
    VOR_HOOK(&MoveSpeedMinuse_percent::onUnloadBuffEffect, this);
    ReturnAll();
}

} // namespace vor
