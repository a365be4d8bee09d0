/*
 * Runs the teleport as a state machine driven by repeated onLoadResource calls: step 0 rewinds it,
 * and other steps advance it until true is returned. Ship, direction and current effect are kept
 * in members between calls. An effect is loaded hidden in one call and shown in the next, and the
 * jump waits at least 0.1 seconds after the departure.
 */
#include "battle/units/skills/TeleportSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/FightRange.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/skills/SkillResourcer.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

float TeleportSkill::JumpDistance(float transitionValue, std::int32_t mass) {
    VOR_HOOK(&TeleportSkill::JumpDistance, transitionValue, mass);
    // IEEE division: a mass of 0 gives an endless strength (the longest jump), or none for 0/0,
    // which the jump refuses.
    const float d = transitionValue / static_cast<float>(mass);
    // NaN is passed on by itself because clamp cannot order it. For the rest, 3000 over a mass of
    // 20 gives 150 and stays, while 3000 over 5 gives 600 and becomes 350.
    return std::isnan(d) ? d : std::clamp(d, MinJump, MaxJump);
}

bool TeleportSkill::LoadEffect(std::string_view name, engine::Vector3 at) {
    VOR_HOOK(&TeleportSkill::LoadEffect, this, name, at);
    m_effect = nullptr;
    m_effectName.assign(name);
    engine::GameObject* go = name.empty() ? nullptr : SkillResourcer::LoadObject(name, at, m_dir);
    if (go == nullptr) {
        return false;
    }
    m_effect = go;
    onPlaySound(go);
    // The last collider found wins. A box counts half its longest side, so 4 by 2 by 6 gives 3; a
    // collider of another shape leaves the radius as it was.
    for (engine::Collider* c : go->GetComponentsInChildren<engine::Collider>()) {
        m_mainCollider = c;
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) {
            m_maxRadius = std::max({box->size.x, box->size.y, box->size.z}) * 0.5f;
        } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(c)) {
            m_maxRadius = sphere->radius;
        }
    }
    Core* ship = m_ship.get();
    // Half the ship's radius over the collider's: 40 and 5 give a scale of 4. The divisor is held
    // to at least 1, which rules out a division by zero; without a ship the scale is 0.
    const float s = (ship != nullptr ? ship->MaxRadius() : 0.0f) * 0.5f / std::max(m_maxRadius, 1.0f);
    go->transform()->SetLocalScale({s, s, s});
    go->SetActive(false);
    return true;
}

void TeleportSkill::ShowEffect() {
    VOR_HOOK(&TeleportSkill::ShowEffect, this);
    if (engine::GameObject* go = m_effect.get()) {
        go->SetActive(true);
        // The unload is delayed by the effect's own duration so that it can play out; this skill
        // lets go of it right after.
        SkillResourcer::UnloadObject(m_effectName, go, SkillResourcer::GetObjectDuration(go));
    }
    m_effect = nullptr;
}

void TeleportSkill::Jump() {
    VOR_HOOK(&TeleportSkill::Jump, this);
    Core* ship = m_ship.get();
    if (ship == nullptr || m_skill == nullptr) {
        return;
    }
    // A ship without data counts as mass 0, so a positive transitionValue takes it the full 350.
    const float d = JumpDistance(m_skill->transitionValue, ship->Data() != nullptr ? ship->Data()->mass : 0);
    engine::Transform* t = ship->transform();
    const engine::Vector3 dir = m_dir.normalized();
    engine::Vector3 point = FightRange::ClampGameRange(t->localPosition() + dir * d, EdgeMargin);
    point.y = 0.0f;
    // Checked before the transform is touched, so a distance of 0/0 leaves the ship where it was.
    if (!std::isfinite(d) || !Finite(dir) || !Finite(point)) {
        VOR_ERROR("TeleportSkill.Jump : non-finite jump, the ship stays");
        return;
    }
    t->SetLocalPosition(point);
}

bool TeleportSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&TeleportSkill::onLoadResource, this, step);
    if (step == 0) {
        m_phase = Phase::Start;
        return false;
    }
    // Stays false through the waiting calls; the breaks of the switch lead to the common ending
    // below, which sets it.
    m_isReady = false;
    switch (m_phase) {
    case Phase::Start: {
        ShipCore* owner = OwnerCore();
        Core* ship = owner != nullptr && owner->Type() == CoreType::Ship ? dynamic_cast<Core*>(owner) : nullptr;
        if (ship == nullptr || m_skill == nullptr) {
            break;
        }
        m_ship = ship;
        if (EngineController* engineCtl = ship->Engine()) {
            engineCtl->Launch();
        }
        m_dir = ship->transform()->forward();
        // The height is dropped so that a pitched ship still jumps level.
        m_dir.y = 0.0f;
        if (LoadEffect(m_skill->muzzleEffect, ship->transform()->position())) {
            m_phase = Phase::Departed;
            return false;
        }
        // With no effect loaded there is no call to wait for: the departure runs at once, and
        // ShowEffect finds nothing to show.
        m_phase = Phase::Departed;
        [[fallthrough]];
    }
    case Phase::Departed:
        ShowEffect();
        m_jumpAt = engine::Time::time() + 0.1f;
        m_phase = Phase::Wait;
        return false;
    case Phase::Wait: {
        if (engine::Time::time() < m_jumpAt) {
            return false;
        }
        Jump();
        Core* ship = m_ship.get();
        // Loaded after the jump, so the effect sits where the ship landed.
        if (ship != nullptr && LoadEffect(m_skill->destroyEffect, ship->transform()->position())) {
            m_phase = Phase::Arrived;
            return false;
        }
        break;
    }
    case Phase::Arrived: ShowEffect(); break;
    case Phase::Done: break;
    }
    m_phase = Phase::Done;
    m_isReady = true;
    m_isDead = true;
    return true;
}

} // namespace vor
