/*
 * Creates a ship's aiming hints from prefabs, shows and sizes them on request, and runs timed
 * effects on the ship. The Set calls come first, since an Active call for a hint that was never
 * made does nothing. Effects are kept as records in m_hintList, one per id: ActiveSpecial reuses a
 * loaded effect or starts a load, the load's callback fills in the record, and CheckHints hides
 * the effect when its time is up.
 */
#include "battle/view/HintController.h"

#include <string>

#include "battle/rules/DeviceData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/skills/WeaponController.h"
#include "battle/view/HintFactory.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"

namespace vor::Logic::Fight {

namespace {

constexpr float kRingScale = 200.0f;
constexpr float kCheckPeriod = 0.1f; // frame seconds between expiry checks

void Scale(engine::Transform* t, float s) {
    t->SetLocalScale({s, s, s});
}

// Returns the hint even when hiding it, so callers can still set its size or data; null means
// there is no hint to work on.
template <class T> T* Toggle(const engine::Ref<T>& hint, bool state) {
    T* h = hint.get();
    if (h != nullptr) {
        h->SetActive(state);
    }
    return h;
}

void ShowSized(BaseHint* hint, float size) {
    if (hint != nullptr && hint->cacheTrans) {
        Scale(hint->cacheTrans.get(), size);
    }
}

// Effect lifetimes are measured on the real-time clock, so slowing the game's time does not
// lengthen them.
float Now() {
    return engine::Time::realtimeSinceStartup();
}

} // namespace

// The names double as the resource names Load asks for, so a new enum member needs a case here
// before its effect can be loaded.
const char* SpecialEffectName(SpecialEffectID id) {
    switch (id) {
    case SpecialEffectID::function_d:
        return "function_d";
    case SpecialEffectID::buff_effect_fangyu:
        return "buff_effect_fangyu";
    case SpecialEffectID::buff_effect_zyjian:
        return "buff_effect_zyjian";
    case SpecialEffectID::buff_effect_zyjia:
        return "buff_effect_zyjia";
    case SpecialEffectID::buff_effect_reload:
        return "buff_effect_reload";
    }
    return "";
}

// The bulk is read once, so later placing uses the ship's size at construction. Without a core,
// m_coreTrans stays empty and Make creates nothing.
HintController::HintController(Core* core) : m_core(core) {
    if (core != nullptr) {
        m_coreTrans = core->CacheTransform();
        m_bulkY = core->Bulk().y;
        m_bulkZ = core->Bulk().z;
    }
}

HintController::~HintController() = default;

template <class T> T* HintController::Make(const engine::GameObject* prefab, WeaponDir dir, float k) {
    VOR_HOOK(&HintController::Make<T>, this, prefab, dir, k);
    if (prefab == nullptr || !m_coreTrans) {
        return nullptr;
    }
    T* hint = HintFactory::Create<T>(prefab, m_coreTrans.get(), m_core.get(), dir);
    if (hint != nullptr) {
        hint->cacheTrans->SetLocalPosition({0.0f, -k * m_bulkY, 0.0f});
    }
    return hint;
}

void HintController::SetWeaponHint(const engine::GameObject* prefab) {
    VOR_HOOK(&HintController::SetWeaponHint, this, prefab);
    if (prefab == nullptr) {
        return; // the hint made before stays
    }
    m_weaponHint = Make<WeaponHint>(prefab, WeaponDir::Forward, 0.5f);
}

void HintController::SetLineTacticalHint(const engine::GameObject* prefab) {
    VOR_HOOK(&HintController::SetLineTacticalHint, this, prefab);
    if (prefab == nullptr) {
        return; // the hint made before stays
    }
    m_lineTacticalHint = Make<BaseHint>(prefab, WeaponDir::Forward, 0.5f);
}

void HintController::SetSidesTacticalHint(const engine::GameObject* prefab) {
    VOR_HOOK(&HintController::SetSidesTacticalHint, this, prefab);
    if (prefab == nullptr) {
        return; // the hint made before stays
    }
    // One prefab makes both sides, told apart by direction. The sector angles are read from the
    // wing weapons only here, and are 0 when the ship has no device controller.
    m_leftSidesTacticalHint = Make<SectorHint>(prefab, WeaponDir::Left, 0.5f);
    m_rightSidesTacticalHint = Make<SectorHint>(prefab, WeaponDir::Right, 0.5f);
    const DeviceController* device = m_core ? m_core->Device() : nullptr;
    if (SectorHint* left = m_leftSidesTacticalHint.get()) {
        left->SetAngle(device != nullptr ? device->GetWeaponControllerRange(SpaceshipPart::LeftWing) : 0.0f);
    }
    if (SectorHint* right = m_rightSidesTacticalHint.get()) {
        right->SetAngle(device != nullptr ? device->GetWeaponControllerRange(SpaceshipPart::RightWing) : 0.0f);
    }
}

void HintController::SetRangeTacticalHint(const engine::GameObject* prefab) {
    VOR_HOOK(&HintController::SetRangeTacticalHint, this, prefab);
    if (prefab == nullptr) {
        return; // the hint made before stays
    }
    m_rangeTacticalHint = Make<BaseHint>(prefab, WeaponDir::Forward, 0.1f);
}

void HintController::SetRingTacticalHint(const engine::GameObject* prefab) {
    VOR_HOOK(&HintController::SetRingTacticalHint, this, prefab);
    if (prefab == nullptr) {
        return; // the hint made before stays
    }
    m_ringTacticalHint = Make<PointHint>(prefab, WeaponDir::Forward, 0.5f);
}

void HintController::SetPointerTacticalHint(const engine::GameObject* prefab) {
    VOR_HOOK(&HintController::SetPointerTacticalHint, this, prefab);
    if (prefab == nullptr) {
        return; // the hint made before stays
    }
    m_pointerTacticalHint = Make<PointerHint>(prefab, WeaponDir::Left, 0.5f);
}

void HintController::SetFreeTacticalHint(const engine::GameObject* prefab) {
    VOR_HOOK(&HintController::SetFreeTacticalHint, this, prefab);
    if (prefab == nullptr) {
        return; // the hint made before stays
    }
    m_freeTacticalHint = Make<FreeHint>(prefab, WeaponDir::Forward, 0.5f);
}

void HintController::SetFullRingTacticalHint(const engine::GameObject* prefab) {
    VOR_HOOK(&HintController::SetFullRingTacticalHint, this, prefab);
    if (prefab == nullptr) {
        return; // the hint made before stays
    }
    m_fullTacticalHint = Make<BaseHint>(prefab, WeaponDir::Forward, 0.5f);
}

void HintController::SetJumpObject(const engine::GameObject* prefab) {
    VOR_HOOK(&HintController::SetJumpObject, this, prefab);
    if (prefab == nullptr) {
        return;
    }
    // Cloned without a parent, so it does not follow the ship by itself; ActiveJumpObject places
    // it at each call.
    if (engine::GameObject* go = engine::InstantiateClone(prefab, nullptr)) {
        go->SetActive(false);
        m_jumpObject = go;
    }
}

void HintController::ActiveLineTacticalHint(bool state, float size) {
    VOR_HOOK(&HintController::ActiveLineTacticalHint, this, state, size);
    ShowSized(Toggle(m_lineTacticalHint, state), size);
}

void HintController::ActiveRangeTacticalHint(bool state, float size) {
    VOR_HOOK(&HintController::ActiveRangeTacticalHint, this, state, size);
    ShowSized(Toggle(m_rangeTacticalHint, state), size);
}

void HintController::ActiveSidesTacticalHint(bool state, float size) {
    VOR_HOOK(&HintController::ActiveSidesTacticalHint, this, state, size);
    ShowSized(Toggle(m_leftSidesTacticalHint, state), size);
    ShowSized(Toggle(m_rightSidesTacticalHint, state), size);
}

void HintController::ActiveRingTacticalHint(bool state, float distance) {
    VOR_HOOK(&HintController::ActiveRingTacticalHint, this, state, distance);
    if (PointHint* ring = Toggle(m_ringTacticalHint, state)) {
        // The ring keeps one fixed size and passes the distance to the hint, whereas the full ring
        // below turns the distance into its size.
        ShowSized(ring, kRingScale);
        ring->SetDistance(distance);
    }
}

void HintController::ActiveFullRingTacticalHint(bool state, float distance) {
    VOR_HOOK(&HintController::ActiveFullRingTacticalHint, this, state, distance);
    // The scale is a diameter: a distance of 50 gives 100.
    ShowSized(Toggle(m_fullTacticalHint, state), 2.0f * distance);
}

void HintController::ActivePointerTacticalHint(bool state, DeviceData* dc, float time) {
    VOR_HOOK(&HintController::ActivePointerTacticalHint, this, state, dc, time);
    if (PointerHint* pointer = Toggle(m_pointerTacticalHint, state)) {
        // Hiding clears the device, whatever dc was passed; the check time is set either way.
        pointer->SetDevice(state ? dc : nullptr);
        pointer->SetCheckTime(time);
    }
}

void HintController::ActiveFreeTacticalHint(bool state, DeviceData* dc, bool isActionBase, bool isGuide) {
    VOR_HOOK(&HintController::ActiveFreeTacticalHint, this, state, dc, isActionBase, isGuide);
    FreeHint* free = Toggle(m_freeTacticalHint, state);
    // Hiding stops here, so an accepted point outlives it and GetFreeTactialValide can still read
    // it.
    if (free == nullptr || !state) {
        return;
    }
    const SkillData* skill = dc != nullptr ? dc->Skill() : nullptr;
    if (skill == nullptr) {
        return;
    }
    // Twice the range of action: 30 gives 60. A range of 0 gives 0, which is below 1 and is
    // replaced by 200.
    const std::int32_t scale = 2 * skill->rangeOfAction;
    // This also clears the accepted point, so each showing with a skill begins unaccepted.
    free->SetDistance(static_cast<float>(skill->maxShootRange));
    free->SetActionBase(isActionBase);
    free->SetScale(scale < 1 ? static_cast<std::int32_t>(kRingScale) : scale);
    free->SetGuide(isGuide, skill->templateId);
}

void HintController::ActiveWeaponHint(bool state) {
    VOR_HOOK(&HintController::ActiveWeaponHint, this, state);
    WeaponHint* ring = Toggle(m_weaponHint, state);
    if (ring != nullptr && !state) {
        ShowSized(ring, 1.0f); // grows again from 1 when next shown
    }
}

void HintController::ActiveWeaponHintAnimation() {
    VOR_HOOK(&HintController::ActiveWeaponHintAnimation, this);
    if (WeaponHint* ring = m_weaponHint.get()) {
        ring->SetAnimation();
    }
}

// Covers the line, range, ring and side hints; the weapon, full-ring, pointer and free hints keep
// their state and are hidden by their own calls.
void HintController::HideAllTacticalHint() {
    VOR_HOOK(&HintController::HideAllTacticalHint, this);
    ActiveLineTacticalHint(false, 0.0f);
    ActiveRangeTacticalHint(false, 0.0f);
    ActiveRingTacticalHint(false, 0.0f);
    ActiveSidesTacticalHint(false, 0.0f);
}

bool HintController::GetFreeTactialValide(engine::Vector3& position) {
    VOR_HOOK(&HintController::GetFreeTactialValide, this, position);
    const FreeHint* free = m_freeTacticalHint.get();
    return free != nullptr && free->GetPointerValide(position);
}

void HintController::SetFreeTactialValide(engine::Vector3 position) {
    VOR_HOOK(&HintController::SetFreeTactialValide, this, position);
    if (FreeHint* free = m_freeTacticalHint.get()) {
        free->SetPointerValide(position);
    }
}

void HintController::ResetFreeTactial() {
    VOR_HOOK(&HintController::ResetFreeTactial, this);
    if (FreeHint* free = m_freeTacticalHint.get()) {
        free->ResetPointer();
    }
}

engine::Animator* HintController::ActiveJumpObject(bool state, bool needAnimator, bool isDestory) {
    VOR_HOOK(&HintController::ActiveJumpObject, this, state, needAnimator, isDestory);
    engine::GameObject* jump = m_jumpObject.get();
    if (jump == nullptr) {
        return nullptr;
    }
    // Placed before it is switched on, so it does not show at its old position. With m_bulkZ 100
    // it sits 45 ahead of the ship's position at scale 150.
    if (const engine::Transform* ship = m_coreTrans.get()) {
        engine::Transform* t = jump->transform();
        t->SetPosition(ship->position() + ship->forward() * (m_bulkZ * 0.45f));
        t->SetForward(ship->forward());
        Scale(t, m_bulkZ * 1.5f);
    }
    if (jump->activeSelf() != state) {
        jump->SetActive(state);
    }
    engine::Animator* animator = needAnimator ? jump->GetComponentInChildren<engine::Animator>(true) : nullptr;
    if (isDestory) {
        engine::Object::Destroy(jump);
        m_jumpObject = nullptr;
    }
    return animator;
}

// The pointer leads into m_hintList, so callers use it at once and none holds it across the
// push_back in Load.
HintObject* HintController::Find(SpecialEffectID id) {
    VOR_HOOK(&HintController::Find, this, id);
    for (HintObject& hint : m_hintList) {
        if (hint.id == id) {
            return &hint;
        }
    }
    return nullptr;
}

void HintController::Announce(const HintObject& hint) const {
    VOR_HOOK(&HintController::Announce, this, hint);
    if (ui::ScreenLog::HasSink()) {
        const engine::GameObject* ship = m_core ? m_core->gameObject() : nullptr;
        ui::ScreenLog::Write(std::string("HintController: ") + (ship != nullptr ? ship->name() : std::string()) + " " +
                             SpecialEffectName(hint.id));
    }
}

// The position is local and counts from the effect's parent, so the effect has to hang on the ship
// already. With no weapon controller at the part, the effect stays as it is.
void HintController::PlaceAtPart(engine::GameObject* effect, SpaceshipPart part) const {
    VOR_HOOK(&HintController::PlaceAtPart, this, effect, part);
    Core* core = m_core.get();
    if (core == nullptr || core->Device() == nullptr) {
        return;
    }
    if (WeaponController* weapon = core->Device()->GetWeaponController(part)) {
        effect->transform()->SetForward(weapon->GetForward());
        effect->transform()->SetLocalPosition(weapon->GetCenter());
    }
}

// Restarts a known effect instead of loading a second copy: shown at 18 s and called again at 20 s
// with time 3, it runs until about 23 s. A call that comes while the effect is loading does not
// change the time first asked for.
void HintController::ActiveSpecial(SpecialEffectID id, float time) {
    VOR_HOOK_AS(void(HintController::*)(SpecialEffectID, float), &HintController::ActiveSpecial, this, id, time);
    if (HintObject* hint = Find(id)) {
        engine::GameObject* effect = hint->effect.get();
        if (effect == nullptr) {
            return; // still loading
        }
        effect->SetActive(true);
        hint->totalTime = time;
        hint->curTime = Now();
        Scale(effect->transform(), m_core ? m_core->MaxRadius() : 1.0f);
        Announce(*hint);
        return;
    }
    Load(id, time, nullptr);
}

// Unlike the other overload, this one places the effect at a part and leaves its scale alone.
// Records are found by id only, so a call for another part moves the same effect there.
void HintController::ActiveSpecial(SpecialEffectID id, float time, SpaceshipPart part) {
    VOR_HOOK_AS(void(HintController::*)(SpecialEffectID, float, SpaceshipPart), &HintController::ActiveSpecial, this,
                id, time, part);
    if (HintObject* hint = Find(id)) {
        engine::GameObject* effect = hint->effect.get();
        if (effect == nullptr) {
            return;
        }
        effect->SetActive(true);
        hint->curTime = Now();
        hint->totalTime = time;
        PlaceAtPart(effect, part);
        Announce(*hint);
        return;
    }
    Load(id, time, &part);
}

void HintController::Load(SpecialEffectID id, float time, const SpaceshipPart* part) {
    VOR_HOOK(&HintController::Load, this, id, time, part);
    const char* name = SpecialEffectName(id);
    if (*name == '\0') {
        return; // only the members' names reach a resource path
    }
    // Recorded before the load starts, so that a second request finds the record rather than
    // loading again, and the callback has a place for its result.
    m_hintList.push_back(HintObject{id, nullptr, time, Now()});
    const bool atPart = part != nullptr;
    // part points at the caller's argument, which may be gone when the callback runs, so its value
    // is copied. The Core value is not used when atPart is false.
    const SpaceshipPart where = atPart ? *part : SpaceshipPart::Core;
    // The callback captures this and must be able to tell whether the controller still exists: the
    // weak pointer expires when m_alive is destroyed with it.
    std::weak_ptr<int> alive = m_alive;
    FightResourceFactory::LoadResourceAsync(
        name,
        [this, alive, id, atPart, where](engine::GameObject* go) {
            if (go == nullptr) {
                return;
            }
            // The expired() test has to come first, since the other two read members of the
            // controller.
            if (alive.expired() || !m_core || !m_coreTrans) {
                engine::Object::Destroy(go); // nothing left to carry it
                return;
            }
            HintObject* hint = Find(id);
            if (hint == nullptr) {
                engine::Object::Destroy(go);
                return;
            }
            hint->effect = go;
            // The duration counts from arrival: asked for at 10 s with time 3 and loaded at 12 s,
            // the effect ends at about 15 s, not 13.
            hint->curTime = Now();
            const bool show = (Now() - hint->curTime) < hint->totalTime;
            go->SetActive(show);
            engine::Transform* t = go->transform();
            if (!atPart) {
                Scale(t, m_core->MaxRadius());
            }
            // Parented before placing, because both branches below work with a local position.
            t->SetParent(m_coreTrans.get());
            if (atPart) {
                PlaceAtPart(go, where);
            } else {
                t->SetLocalPosition(engine::Vector3::zero());
            }
            if (show) {
                Announce(*hint);
            }
        },
        FightResourceType::Effect, eResourceType::Global);
}

void HintController::CheckHints() {
    VOR_HOOK(&HintController::CheckHints, this);
    // Adds up frame time, so it expects one call per frame.
    m_hintCheckTime += engine::Time::deltaTime();
    if (!(m_hintCheckTime > kCheckPeriod)) {
        return;
    }
    m_hintCheckTime = 0.0f;
    const float now = Now();
    for (HintObject& hint : m_hintList) {
        engine::GameObject* effect = hint.effect.get();
        // Expired effects are hidden, not destroyed, so ActiveSpecial can show them again without
        // a load. An effect due at 15 s goes at the first check after that, so it can last
        // slightly longer than asked.
        if (effect != nullptr && effect->activeSelf() && hint.totalTime < now - hint.curTime) {
            effect->SetActive(false);
        }
    }
}

} // namespace vor::Logic::Fight
