/*
 * Runs the shield as a small state machine driven by one tick. Initialize has to come first, since
 * Produce does nothing before it; Produce then advances the charge, recovery, cool-down and ripple
 * timers from a single delta time. The state changes in Open, in ShutDown and, when the cool-down
 * runs out, in Produce. When energy or hit points run out, Cancel merely sends a request through
 * the ship, and the shield stays open until ShutDown is called. A hit passes from ApplyHit to
 * DrawRipple, which stores it in a slot that FadeRipples sends to the renderer and weakens.
 */
#include "battle/units/ships/DefenseController.h"

#include <algorithm>
#include <string>

#include "battle/rules/FightMessage.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/LayerManager.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentOccasion.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {
// One block for every shield, so ripple updates make no new one.
engine::MaterialPropertyBlock& SharedBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
}

// Covers the whole tree, so that child objects of the effect carry the ship's tag and the shield
// layer too.
void TagTree(engine::Transform* t, const std::string& tag, std::int32_t layer) {
    t->gameObject()->SetTag(tag);
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) {
        TagTree(t->GetChild(i), tag, layer);
    }
}
} // namespace

void DefenseController::Initialize(Core* core) {
    VOR_HOOK(&DefenseController::Initialize, this, core);
    // The ship and the record are set before PrepareShieldObject, which reads both without testing
    // them. A ship without a shield record still ends up initialized; the null record is what
    // stops the other methods.
    m_core = core;
    const SpaceshipData* data = core != nullptr ? core->Data() : nullptr;
    m_shield = data != nullptr ? data->shield : nullptr;
    if (m_shield != nullptr) {
        m_curHp = m_shield->maxHp;
        PrepareShieldObject();
    }
    m_initialized = true;
}

void DefenseController::PrepareShieldObject() {
    VOR_HOOK(&DefenseController::PrepareShieldObject, this);
    const std::string& name = m_shield->effect;
    // An empty name or "0" means a shield without a visual. Its hit points, costs and state still
    // work, but IsOpen stays false because it looks at the object, not at the state.
    if (name.empty() || name == "0") {
        return;
    }
    engine::GameObject* go = FightResourceFactory::LoadResource(name, FightResourceType::Effect, eResourceType::Global);
    if (go == nullptr) {
        return;
    }
    m_shieldGo = go;
    engine::Transform* t = go->transform();
    t->SetParent(m_core->transform());
    t->SetLocalPosition({});
    const engine::Vector3 s = m_core->transform()->localScale();
    // The largest axis of the ship's scale, at least 1, lowers the factor because the parent's
    // scale also applies to the shield. An axis of 1.4 gives 3.5 / 1.4 = 2.5, and one of 7 gives
    // 0.5, raised to 2.
    const float m = std::max({1.0f, s.x, s.y, s.z});
    // The factor is clamped, not the product, so large ships keep their shield around them.
    const float scale = m_core->MaxRadius() * std::clamp(3.5f / m, 2.0f, 3.5f);
    t->SetLocalScale({scale, scale, scale});
    TagTree(t, m_core->Data()->objectTag, LayerManager::shieldLayer());
    // Hidden until Open shows it.
    go->SetActive(false);
    m_rednerer = go->GetComponent<engine::Renderer>();
    m_mesh = go->GetComponent<engine::MeshFilter>();
    if (!m_rednerer || !m_mesh) {
        return;
    }
    // The names run from _Pos_0 to _Pos_5, and likewise for _Pow_. Looking the ids up once spares
    // the ripple code from building strings on each update.
    for (std::int32_t i = 0; i < m_interpolators; ++i) {
        m_shaderPosID[i] = engine::Shader::PropertyToID("_Pos_" + std::to_string(i));
        m_shaderPowID[i] = engine::Shader::PropertyToID("_Pow_" + std::to_string(i));
        shaderProps[i] = {};
    }
}

bool DefenseController::IsOpen() const {
    VOR_HOOK(&DefenseController::IsOpen, this);
    const engine::GameObject* go = m_shieldGo.get();
    return go != nullptr && go->activeSelf();
}

bool DefenseController::IsFullPower() const {
    VOR_HOOK(&DefenseController::IsFullPower, this);
    return m_shield != nullptr && m_core != nullptr && m_core->CanEnergy(m_shield->energyCost);
}

// Strictly below the threshold counts as limited: with hpLimit 30, a shield at 30 may launch and
// one at 29 may not. A missing record also counts as limited, which makes Launch stop before Open
// reads the record.
bool DefenseController::IsLimit() const {
    VOR_HOOK(&DefenseController::IsLimit, this);
    return m_shield == nullptr || m_curHp < m_shield->hpLimit;
}

float DefenseController::LifePercent() const {
    VOR_HOOK(&DefenseController::LifePercent, this);
    if (m_shield == nullptr) {
        return 0.0f;
    }
    // The floor of 1 avoids a division by zero when the record has no hit points.
    return static_cast<float>(m_curHp) / static_cast<float>(std::max(1, m_shield->maxHp));
}

std::int32_t DefenseController::GetCurHpPrec() const {
    VOR_HOOK(&DefenseController::GetCurHpPrec, this);
    if (m_shield == nullptr || m_shield->maxHp == 0) {
        return 0;
    }
    // The cast cuts the fraction off: 2 of 3 hit points give 66.
    return static_cast<std::int32_t>(static_cast<float>(m_curHp) / static_cast<float>(m_shield->maxHp) * 100.0f);
}

float DefenseController::PenetrateDamageReducePercent() const {
    VOR_HOOK(&DefenseController::PenetrateDamageReducePercent, this);
    return m_shield != nullptr ? m_shield->penetrateDamageReducePercent : 0.0f;
}

// Converts into the mesh's local space, so that a stored ripple follows the ship as it moves and
// turns. Without a mesh the point comes back unchanged.
engine::Vector3 DefenseController::GetLocationPointWithDefense(engine::Vector3 hitPoint) const {
    VOR_HOOK(&DefenseController::GetLocationPointWithDefense, this, hitPoint);
    const engine::MeshFilter* mesh = m_mesh.get();
    return mesh != nullptr ? mesh->transform()->InverseTransformPoint(hitPoint) : hitPoint;
}

engine::Vector3 DefenseController::GetWorldPointWithDefense(engine::Vector3 locPoint) const {
    VOR_HOOK(&DefenseController::GetWorldPointWithDefense, this, locPoint);
    const engine::MeshFilter* mesh = m_mesh.get();
    return mesh != nullptr ? mesh->transform()->TransformPoint(locPoint) : locPoint;
}

void DefenseController::Launch() {
    VOR_HOOK(&DefenseController::Launch, this);
    if (!IsReady() || !IsFullPower() || IsLimit()) {
        return;
    }
    Open();
}

void DefenseController::LaunchImmediately() {
    VOR_HOOK(&DefenseController::LaunchImmediately, this);
    // Open reads the record without testing it, so the null case must end here. The state test
    // keeps a repeated confirmation from charging the energy twice.
    if (m_shield == nullptr || m_state == DefenseState::Using) {
        return;
    }
    Open();
}

void DefenseController::Open() {
    VOR_HOOK(&DefenseController::Open, this);
    m_state = DefenseState::Using;
    if (engine::GameObject* go = m_shieldGo.get()) {
        go->SetActive(true);
    }
    if (m_core != nullptr) {
        // Opening pays its own cost and the first second at once; the reset of m_costTimer below
        // puts the next charge more than a second later.
        m_core->CostEnergy(m_shield->energyCost);
        m_core->CostEnergy(m_shield->energyCostPerSec);
        m_core->Properties()->isShieldProtecting = true;
    }
    m_costTimer = 0.0f;
    m_coolDownTimer = 0.0f;
    m_destroyedNotified = false;
}

void DefenseController::ShutDown() {
    VOR_HOOK(&DefenseController::ShutDown, this);
    // A second call finds the state already changed and does nothing, so the cool-down is not
    // restarted and the closing charge is not taken again.
    if (m_state != DefenseState::Using) {
        return;
    }
    m_state = DefenseState::Cooling;
    m_coolDownTimer = m_shield != nullptr ? static_cast<float>(m_shield->coolDown) : 0.0f;
    if (engine::GameObject* go = m_shieldGo.get()) {
        go->SetActive(false);
    }
    if (m_core != nullptr) {
        m_core->Properties()->isShieldProtecting = false;
        m_core->CostEnergy(m_shield != nullptr ? m_shield->energyCostPerSec : 0);
    }
    m_destroyedNotified = false;
}

void DefenseController::ApplyDamage(std::int32_t damage) {
    VOR_HOOK(&DefenseController::ApplyDamage, this, damage);
    if (m_shield == nullptr) {
        return;
    }
    // The sum is done in 64 bits, so extreme damage cannot overflow before the clamp. With 50 of
    // 100 hit points, 80 damage gives 0 and -70 gives 100. The inner max keeps the clamp's bounds
    // in order if maxHp is negative.
    m_curHp = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{m_curHp} - damage, 0, std::max(0, m_shield->maxHp)));
}

void DefenseController::Refresh(std::int32_t hp) {
    VOR_HOOK(&DefenseController::Refresh, this, hp);
    if (m_shield == nullptr) {
        return;
    }
    m_curHp = hp;
    // A new value restarts the recovery second, so no recovery tick follows straight after it.
    m_recoverTimer = 0.0f;
}

void DefenseController::Recover(std::int32_t hp) {
    VOR_HOOK(&DefenseController::Recover, this, hp);
    if (m_shield == nullptr) {
        return;
    }
    m_curHp = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{m_curHp} + hp, 0, std::max(0, m_shield->maxHp)));
    m_recoverTimer = 0.0f;
}

void DefenseController::Cancel() {
    VOR_HOOK(&DefenseController::Cancel, this);
    if (m_core != nullptr) {
        m_core->ReleaseShield(false, false);
    }
}

void DefenseController::Produce() {
    VOR_HOOK(&DefenseController::Produce, this);
    if (!m_initialized || m_shield == nullptr || m_core == nullptr ||
        (m_core->Switch() != nullptr && !m_core->Switch()->recoverSwitch)) {
        return;
    }
    const float dt = FightTime::deltaTime();
    m_recoverTimer += dt;
    m_costTimer += dt;
    const bool unmendable = m_core->Properties()->isDefenseUnmendable;
    if (m_state == DefenseState::Using) {
        // The timer goes back to 0 and the excess is dropped: with ticks of 0.4 the charge falls
        // on the third, at 1.2.
        if (m_costTimer > Second) {
            m_costTimer = 0.0f;
            if (!m_core->CanEnergy(m_shield->energyCostPerSec)) {
                // The timer was already reset, so if the shield is still open and short of energy,
                // the request is repeated after another second. The return also skips recovery and
                // ripples for this tick.
                Cancel();
                return;
            }
            m_core->CostEnergy(m_shield->energyCostPerSec);
        }
        const ISceneRoot* gm = m_core->GM();
        // An open shield does not recover by itself in a network battle; there its value arrives
        // through Refresh.
        if (gm != nullptr && !gm->IsNetwork() && m_recoverTimer > Second) {
            m_recoverTimer = 0.0f;
            if (!unmendable) {
                Recover(m_shield->hpRecover);
            }
        }
        // Asked once per opening: the close comes back from the battle mode.
        if (m_curHp <= 0 && !m_destroyedNotified) {
            // Set before the request, so that if Cancel leads straight to ShutDown, the reset made
            // there is not overwritten.
            m_destroyedNotified = true;
            Cancel();
            IBattleFacade::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, TalentOccasion::ShieldDestory,
                                                m_core);
        }
    } else if (m_recoverTimer > Second) {
        m_recoverTimer = 0.0f;
        if (!unmendable) {
            Recover(m_shield->offHpRecover);
        }
    }
    // A separate test, not an else: if the shield was closed during this tick, its cool-down
    // starts counting now.
    if (m_state == DefenseState::Cooling) {
        m_coolDownTimer = std::max(0.0f, m_coolDownTimer - dt);
        if (m_coolDownTimer <= 0.0f) {
            m_state = DefenseState::Free;
        }
    }
    m_curTime += dt;
    FadeRipples(dt);
}

void DefenseController::ApplyHit(engine::Vector3 point) {
    VOR_HOOK(&DefenseController::ApplyHit, this, point);
    // A hit within 40 units of the last drawn one is dropped while that point is remembered, so
    // concentrated fire does not use up the slots.
    if (!m_hasLastHit || engine::Vector3::Distance(m_lastHitPoint, point) > static_cast<float>(m_hitDistance)) {
        DrawRipple(point, 0.0f, 1.0f);
    }
}

void DefenseController::DrawRipple(engine::Vector3 hitPoint, float power, float strength) {
    VOR_HOOK(&DefenseController::DrawRipple, this, hitPoint, power, strength);
    // At least 0.07 seconds must lie between two ripples, counted by the clock that Produce
    // advances. A hit refused here leaves the remembered point unchanged.
    if (m_curTime < m_reactSpeed || !m_mesh) {
        return;
    }
    const engine::Vector3 local = GetLocationPointWithDefense(hitPoint);
    // Position and strength share one vector. It is just stored here; FadeRipples sends it to the
    // renderer.
    shaderProps[m_curProp] = {local.x, local.y, local.z, std::clamp(strength, 0.0f, 1.0f)};
    if (engine::Renderer* renderer = m_rednerer.get()) {
        engine::MaterialPropertyBlock& block = SharedBlock();
        block.Clear();
        // The renderer's current values are read first because setting a block replaces the
        // earlier one; without this the other ripples' values would be lost.
        renderer->GetPropertyBlock(block);
        block.SetFloat(m_shaderPowID[m_curProp], power);
        renderer->SetPropertyBlock(block);
    }
    m_curTime = 0.0f;
    m_lastHitPoint = hitPoint;
    m_hasLastHit = true;
    // The slots form a ring: after slot 5 comes slot 0, and the oldest ripple is overwritten.
    m_curProp = (m_curProp + 1) % m_interpolators;
}

void DefenseController::FadeRipples(float dt) {
    VOR_HOOK(&DefenseController::FadeRipples, this, dt);
    engine::GameObject* go = m_shieldGo.get();
    engine::Renderer* renderer = m_rednerer.get();
    if (go != nullptr && go->activeSelf() && renderer != nullptr) {
        engine::MaterialPropertyBlock& block = SharedBlock();
        block.Clear();
        renderer->GetPropertyBlock(block);
        for (std::int32_t i = 0; i < m_interpolators; ++i) {
            engine::Vector4& slot = shaderProps[i];
            if (slot.w > 0.0f) {
                // The aim lies slightly below 0 so that the clamp really reaches 0; aiming at 0
                // would only come ever closer. With dt 0.02 the step is 0.04, and a strength of 1
                // falls to about 0.96. The final 0 is still sent, and afterwards the slot is
                // skipped.
                slot.w = std::clamp(engine::Mathf::Lerp(slot.w, -0.0001f, dt * m_decaySpeed), 0.0f, 1.0f);
                block.SetVector(m_shaderPosID[i], slot);
            }
        }
        renderer->SetPropertyBlock(block);
    }
    // This timer runs on regardless of hits and of whether the shield is open, so a point is
    // remembered for about half a second at most, and for less when it was hit late in the
    // interval.
    m_hitTimer += dt;
    if (m_hitTimer > m_hitReCoverSpeed) {
        m_hitTimer = 0.0f;
        m_lastHitPoint = {};
        m_hasLastHit = false;
    }
}

void DefenseController::Dispose() {
    VOR_HOOK(&DefenseController::Dispose, this);
    engine::GameObject* go = m_shieldGo.get();
    if (go != nullptr && m_shield != nullptr) {
        FightResourceFactory::UnLoadResource(m_shield->effect, go, FightResourceType::Effect, eResourceType::Global,
                                             0.0f);
    }
    // Dropping the reference makes a second call find no object, so nothing is unloaded twice.
    m_shieldGo.reset();
}

} // namespace vor
