/*
 * Applies five buffs to the ship that hosts them, through the enable, update and disable hooks of
 * BaseEffect. Effects on damage are numbers written into the ship's property objects for other
 * code to read, while effects on targeting set targets directly. Path colours are stored on the
 * ship first and then repainted through the scene root. The hooks fetch the host again on each
 * call and do nothing without one. Where a disable hook resets a value, it writes a neutral one
 * such as 0 or false, not the value found at enabling.
 */
#include "battle/units/effects/TargetingEffects.h"

#include <algorithm>

#include "battle/rules/FightViewSeams.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/Optimize.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

constexpr std::int32_t kAverageTalentId = 314;
// A fraction, compared with a strict less-than: a target at 0.49 counts, one at exactly 0.5 does
// not.
constexpr float kLessLife = 0.5f;

// Passes no colour, so TargetPathColor must be set before the call. Without a scene root the new
// colour stays stored on the ship and nothing is drawn.
void RepaintPath(Core* ship) {
    if (ISceneRoot* gm = ship->GM()) {
        gm->SetPathColor(ship);
    }
}

} // namespace

// --- Backstab ---

void Backstab::onEnableContent() {
    VOR_HOOK(&Backstab::onEnableContent, this);
    if (Core* ship = hostShip()) {
        // Negated because onUpdateContent compares it with a dot product that is negative behind
        // the target.
        ship->Properties()->SetBackstabAngleValue(-numericPercent());
    }
}

void Backstab::onUpdateContent() {
    VOR_HOOK(&Backstab::onUpdateContent, this);
    Core* ship = hostShip();
    if (ship == nullptr || !Optimize::per5Frame()) {
        return;
    }
    ShipCore* target = ship->GetAttackTarget();
    if (target == nullptr || target->CacheTransform() == nullptr || ship->CacheTransform() == nullptr) {
        return;
    }
    const engine::Vector3 f = target->CacheTransform()->forward().normalized();
    // Points from the target to the host, not the reverse. With both vectors normalised the dot is
    // a cosine: 1 dead ahead of the target, 0 abeam, -1 dead astern. Swapping the operands would
    // mark ships in front.
    const engine::Vector3 d = (ship->CacheTransform()->position() - target->CacheTransform()->position()).normalized();
    const float dot = engine::Vector3::Dot(f, d);
    const float threshold = ship->Properties()->BackstabAngleValue();
    // Acts only on a change of state, so the flicker and the sighting are not started again on
    // each pass. With a threshold of -0.5 the host must be more than 120 degrees off the target's
    // bow, that is within 60 degrees of dead astern; a dot of exactly -0.5 counts as outside.
    if (!isBackstab && dot < threshold) {
        SetLockPath(true);
    } else if (isBackstab && dot >= threshold) {
        SetLockPath(false);
    }
}

void Backstab::onDisableContent() {
    VOR_HOOK(&Backstab::onDisableContent, this);
    if (Core* ship = hostShip()) {
        ship->Properties()->SetBackstabAngleValue(0.0f);
        SetLockPath(false);
    }
}

void Backstab::SetLockPath(bool isLock) {
    VOR_HOOK(&Backstab::SetLockPath, this, isLock);
    Core* ship = hostShip();
    if (ship == nullptr) {
        return;
    }
    // Written after the host check, so the flag and the path colour change together or not at all.
    isBackstab = isLock;
    if (isLock) {
        ship->TargetPathColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        FightRoot::PathRenderer().ShowFlicker(ship);
        FightRoot::AssistRenderer().DisplaySighting(true, nullptr, ship->GetAttackTarget());
    } else {
        ship->TargetPathColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    RepaintPath(ship);
}

// --- EnhancedDamageToLessLife ---

void EnhancedDamageToLessLife::onEnableContent() {
    VOR_HOOK(&EnhancedDamageToLessLife::onEnableContent, this);
    if (Core* ship = hostShip()) {
        // This number is the whole effect on damage. The interval update below handles only the
        // tint.
        ship->bufferProperties()->enhancedDamageToLessLife = numericPercent();
    }
}

void EnhancedDamageToLessLife::onIntervalUpdateContent() {
    VOR_HOOK(&EnhancedDamageToLessLife::onIntervalUpdateContent, this);
    Core* ship = hostShip();
    if (ship == nullptr) {
        return;
    }
    ShipCore* target = ship->GetAttackTarget();
    // static_cast does not verify the type, so the Type() test must come first. A target that is
    // not a ship becomes null and is treated like no target.
    Core* shipTarget = target != nullptr && target->Type() == CoreType::Ship ? static_cast<Core*>(target) : nullptr;
    if (shipTarget != nullptr && shipTarget->HpPercent() < kLessLife) {
        // Kept as a nested test on purpose: joined to the condition above, an already tinted path
        // would fall into the else branch and be cleared, flipping the colour at every interval.
        if (!m_isChangeRed) {
            m_isChangeRed = true;
            ship->TargetPathColor = engine::Color(0.7f, 0.0f, 0.0f, 0.7f);
            RepaintPath(ship);
        }
    } else if (m_isChangeRed) {
        m_isChangeRed = false;
        ship->TargetPathColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        RepaintPath(ship);
    }
}

void EnhancedDamageToLessLife::onDisableContent() {
    VOR_HOOK(&EnhancedDamageToLessLife::onDisableContent, this);
    // The path keeps its colour.
    if (Core* ship = hostShip()) {
        ship->bufferProperties()->enhancedDamageToLessLife = 0.0f;
    }
}

// --- AverageDamageByRange ---

void AverageDamageByRange::onEnableContent() {
    VOR_HOOK(&AverageDamageByRange::onEnableContent, this);
    if (Core* ship = hostShip()) {
        ship->bufferProperties()->averageRange = static_cast<float>(numericValue());
        // Shows the link at once instead of waiting for the first interval that passes the frame
        // gate.
        CreateTalentEffect();
    }
}

void AverageDamageByRange::onIntervalUpdateContent() {
    VOR_HOOK(&AverageDamageByRange::onIntervalUpdateContent, this);
    if (Optimize::per5Frame() && hostShip() != nullptr) {
        CreateTalentEffect();
    }
}

void AverageDamageByRange::onDisableContent() {
    VOR_HOOK(&AverageDamageByRange::onDisableContent, this);
    if (Core* ship = hostShip()) {
        ship->bufferProperties()->averageRange = 0.0f;
    }
}

void AverageDamageByRange::CreateTalentEffect() {
    VOR_HOOK(&AverageDamageByRange::CreateTalentEffect, this);
    Core* ship = hostShip();
    if (ship == nullptr) {
        return;
    }
    IBattleFacade& proxy = IBattleFacade::Instance();
    // Comparing both ships' IsEnemy answers collects the host's own side whichever side that is: a
    // host for which it is true gathers the others for which it is true. Distance is not tested
    // here; the range travels separately in averageRange.
    const bool side = ShipExtensions::IsEnemy(ship);
    m_side.clear();
    for (const engine::Ref<Core>& ref : proxy.LogicRequestAllArmyInGame()) {
        Core* other = ref.get();
        if (other != nullptr && ShipExtensions::IsEnemy(other) == side) {
            m_side.push_back(other);
        }
    }
    // Outside a battle's lists the host is still linked to itself.
    if (std::find(m_side.begin(), m_side.end(), ship) == m_side.end()) {
        m_side.push_back(ship);
    }
    proxy.TriggerTalentEffect(kAverageTalentId, ship, m_side);
}

// --- WarCry ---

void WarCry::onEnableContent() {
    VOR_HOOK(&WarCry::onEnableContent, this);
    if (Core* ship = hostShip()) {
        ship->Properties()->isWarCry = true;
        SetTarget();
    }
}

void WarCry::onUpdateContent() {
    VOR_HOOK(&WarCry::onUpdateContent, this);
    // Repeated on every update, so a host that has been given another target is pulled back.
    SetTarget();
}

void WarCry::onDisableContent() {
    VOR_HOOK(&WarCry::onDisableContent, this);
    if (Core* ship = hostShip()) {
        ship->Properties()->isWarCry = false;
    }
}

void WarCry::SetTarget() {
    VOR_HOOK(&WarCry::SetTarget, this);
    Core* ship = hostShip();
    if (ship == nullptr) {
        return;
    }
    ShipCore* releaser = releaseCore();
    if (releaser == nullptr || releaser->IsDead()) {
        if (BufferTrigger* holder = ship->GetBufferTrigger(false)) {
            // With the releaser gone the buff asks the holder to remove it. Return straight
            // afterwards, as this may end the very effect that is running.
            holder->ClearBuffer(id(), 1, ship->Index(), BuffAction::None, -1);
        }
        return;
    }
    // Without this test the path would be thrown away and the special line shown again on every
    // update.
    if (ship->GetAttackTarget() != releaser) {
        if (EngineController* engine = ship->Engine()) {
            engine->Path().Reset();
        }
        ship->SetTarget(releaser);
        ship->SetAiFoeTarget(releaser);
        FightRoot::PathRenderer().ShowSpecial(ship);
    }
}

// --- CollectFire ---

void CollectFire::onEnableContent() {
    VOR_HOOK(&CollectFire::onEnableContent, this);
    Core* ship = hostShip();
    ISceneRoot* gm = ship != nullptr ? ship->GM() : nullptr;
    if (gm == nullptr) {
        return;
    }
    // Runs once, at enabling. Enemies that join later are not drawn in, and those drawn in may
    // choose another target afterwards, since no update hook repeats the order.
    for (const engine::Ref<Core>& ref : gm->GetOppositionArmy(ship->gameObject())) {
        Core* enemy = ref.get();
        if (enemy == nullptr || enemy->IsDead() || ShipExtensions::IsSelfNeutral(enemy) ||
            ShipExtensions::IsRivalryNeutral(enemy)) {
            continue;
        }
        enemy->CancelMoveTarget();
        enemy->SetTarget(ship);
    }
}

} // namespace vor
