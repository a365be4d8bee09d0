/*
 * Marks the drones of the owner's ship with an effect, waits, then blows them up one after
 * another, hitting ships in range of each. The work is a state machine in onLoadResource, called
 * repeatedly with a step number: step 0 resets it, and later steps move m_phase from Start through
 * Mark, Countdown and Detonate to Done, returning true once finished. m_cursor, m_pending and
 * m_effect carry the progress between calls. ColdSnapSkill's teardown is also here.
 */
#include "battle/units/skills/RemoteUavExplodeSkill.h"

#include "battle/rules/FightTime.h"
#include "battle/rules/LayerManager.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/SkillChecker.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/SkillResourcer.h"
#include "platform/hook/Hook.h"

namespace vor {

void RemoteUavExplodeSkill::Release() {
    VOR_HOOK(&RemoteUavExplodeSkill::Release, this);
    AbstractSkill::Release();
    // Clears the flag that Finish sets and fetches the layer mask that Blast searches with, so
    // this has to run before the first blast.
    m_isDead = false;
    m_allMask = LayerManager::spaceShipLayerMask();
}

bool RemoteUavExplodeSkill::LoadEffect(std::string_view name, UAVCore* drone, bool parented) {
    VOR_HOOK(&RemoteUavExplodeSkill::LoadEffect, this, name, drone, parented);
    // Cleared first, so a failed load cannot leave an earlier effect for ShowEffect to find.
    m_effect = nullptr;
    engine::Transform* t = drone->transform();
    engine::GameObject* go = name.empty() ? nullptr : SkillResourcer::LoadObject(name, t->position(), t->forward());
    if (go == nullptr) {
        return false;
    }
    m_effectName.assign(name);
    const float f = m_skill->scalingFactor;
    // A factor of zero or less means normal size, since scaling by it would collapse or mirror the
    // effect.
    go->transform()->SetLocalScale(f > 0.0f ? engine::Vector3{f, f, f} : engine::Vector3::one());
    if (parented) {
        go->transform()->SetParent(t, true);
    }
    // Kept hidden until ShowEffect runs at the start of the next step.
    go->SetActive(false);
    m_effect = go;
    return true;
}

void RemoteUavExplodeSkill::ShowEffect() {
    VOR_HOOK(&RemoteUavExplodeSkill::ShowEffect, this);
    if (engine::GameObject* go = m_effect.get()) {
        go->SetActive(true);
        // The unload is given the effect's own duration as its delay, and m_effectName must still
        // be the name it was loaded under. Dropping the reference afterwards keeps a later step
        // from showing or unloading it twice.
        SkillResourcer::UnloadObject(m_effectName, go, SkillResourcer::GetObjectDuration(go));
    }
    m_effect = nullptr;
}

void RemoteUavExplodeSkill::Finish() {
    VOR_HOOK(&RemoteUavExplodeSkill::Finish, this);
    m_phase = Phase::Done;
    m_isReady = true;
    m_isDead = true;
}

bool RemoteUavExplodeSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&RemoteUavExplodeSkill::onLoadResource, this, step);
    if (step == 0) {
        m_isReady = false;
        m_phase = Phase::Start;
        m_ship = nullptr;
        m_pending = nullptr;
        m_effect = nullptr;
        return false;
    }
    ShowEffect(); // the effect loaded in the last step shows now
    Core* ship = m_ship.get();
    switch (m_phase) {
    case Phase::Start: {
        ShipCore* owner = OwnerCore();
        ship = owner != nullptr && owner->Type() == CoreType::Ship ? dynamic_cast<Core*>(owner) : nullptr;
        // Without a ship, skill data or at least one drone there is nothing to detonate, so the
        // skill ends on this step.
        if (ship == nullptr || m_skill == nullptr || ship->Drone() == nullptr || ship->Drone()->GetUAVs().empty()) {
            Finish();
            return true;
        }
        m_ship = ship;
        m_cursor = static_cast<std::int32_t>(ship->Drone()->GetUAVs().size()) - 1;
        m_phase = Phase::Mark;
        [[fallthrough]];
    }
    case Phase::Mark:
        // One drone a frame, last first; one whose effect fails costs no frame.
        while (ship != nullptr && m_cursor >= 0) {
            const auto& drones = ship->Drone()->GetUAVs();
            UAVCore* drone = m_cursor < static_cast<std::int32_t>(drones.size()) ? drones[m_cursor].get() : nullptr;
            // The cursor moves before the load is tried, so a dead drone or a failed effect is
            // passed over and not retried. With three drones the indexes run 2, 1, 0.
            --m_cursor;
            if (drone != nullptr && !drone->IsDead() && LoadEffect(m_skill->muzzleEffect, drone, true)) {
                return false;
            }
        }
        m_timer = m_skill->connectTime;
        m_phase = Phase::Countdown;
        [[fallthrough]];
    case Phase::Countdown:
        // With a connectTime of 0.05 and frames of 0.02, three calls wait (0.03, 0.01, -0.01 left)
        // and the fourth goes on. Zero falls straight through to Detonate.
        if (m_timer > 0.0f) {
            m_timer -= FightTime::deltaTime();
            return false;
        }
        // The list is measured again because drones may have been lost during the wait. If the
        // ship is gone, -1 skips the loop and the skill finishes.
        m_cursor = ship != nullptr && ship->Drone() != nullptr
                       ? static_cast<std::int32_t>(ship->Drone()->GetUAVs().size()) - 1
                       : -1;
        m_phase = Phase::Detonate;
        [[fallthrough]];
    case Phase::Detonate:
        // One drone a frame, last first: its effect, a frame, then the blast and its end.
        if (UAVCore* drone = m_pending.get()) {
            m_pending = nullptr;
            Blast(drone);
        }
        while (ship != nullptr && ship->Drone() != nullptr && m_cursor >= 0) {
            const auto& drones = ship->Drone()->GetUAVs();
            // Going from the end matters because Blast takes the drone out of this list: removing
            // index 2 leaves 0 and 1 in place. The bounds check below covers a list that shrank
            // between steps.
            const std::int32_t i = m_cursor--;
            UAVCore* drone = i < static_cast<std::int32_t>(drones.size()) ? drones[i].get() : nullptr;
            if (drone == nullptr || drone->IsDead()) {
                continue;
            }
            // Loaded unparented, so the explosion does not hang on a drone that is about to be
            // destroyed. If it fails to load, the drone still blasts, at once.
            if (LoadEffect(m_skill->bulletEffect, drone, false)) {
                m_pending = drone;
                return false;
            }
            Blast(drone);
        }
        Finish();
        return true;
    case Phase::Done: return true;
    }
    return true;
}

void RemoteUavExplodeSkill::Blast(UAVCore* drone) {
    VOR_HOOK(&RemoteUavExplodeSkill::Blast, this, drone);
    // A range of zero or less harms nobody, but the drone is still destroyed. The search comes
    // first because it needs the drone's position.
    if (m_skill->rangeOfAction > 0) {
        auto scope = SkillChecker::OnColliderCheck(drone->transform()->position(),
                                                   static_cast<float>(m_skill->rangeOfAction), m_allMask);
        for (engine::Collider* c : scope.Results()) {
            onCheckSpaceship(c);
        }
    }
    drone->SelfDestruction(); // leaves its ship's list
}

bool RemoteUavExplodeSkill::onCheckSpaceship(engine::Collider* collider) {
    VOR_HOOK(&RemoteUavExplodeSkill::onCheckSpaceship, this, collider);
    if (collider == nullptr) {
        return false;
    }
    const std::int32_t layer = collider->gameObject()->layer();
    // The cheap layer test comes before the search up the hierarchy for the ship that the collider
    // belongs to.
    if (layer != LayerManager::deviceLayer() && layer != LayerManager::spaceshipLayer()) {
        return false;
    }
    Core* core = collider->GetComponentInParent<Core>();
    return onCheckValideSpaceship(core) && onTriggerCore(core, collider);
}

bool RemoteUavExplodeSkill::onTriggerCore(Core* core, engine::Collider* collider) {
    VOR_HOOK(&RemoteUavExplodeSkill::onTriggerCore, this, core, collider);
    return onLogicProcessCollision(core, collider, (transform()->position() - OriginPoint).magnitude());
}

void ColdSnapSkill::DestroyTrigger() {
    VOR_HOOK(&ColdSnapSkill::DestroyTrigger, this);
    // The skill data holds the name the body is unloaded under, so without it only the base
    // teardown runs. The destroyer logic goes first, while the body still exists, and clearing
    // m_bodyObject stops a second call from unloading it again.
    if (m_skill != nullptr) {
        onLogicProcessDestroyer();
        if (engine::GameObject* body = m_bodyObject.get()) {
            SkillResourcer::UnloadObject(m_skill->muzzleEffect, body, 0.0f);
        }
        m_bodyObject = nullptr;
    }
    AbstractSkill::DestroyTrigger();
}

} // namespace vor
