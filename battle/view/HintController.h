/*
 * Declares the battle's implementation of the ship's hint interface. Each Set call takes the
 * template prefab for one kind of hint, or for the jump object, and the matching Active call then
 * works on what was made from it, so Set has to come first. Special effects go another way: they
 * are requested by id, loaded through Load, kept in m_hintList and looked up there with Find.
 */
#pragma once
// A ship's aiming and tactical hints, its jump object and its timed special effects. Made by
// the ship when it wakes (through the view's ship-view factory); every operation does
// nothing for a hint that was never created.

#include <memory>
#include <vector>

#include "battle/units/ships/ShipViews.h"
#include "battle/view/FreeHint.h"
#include "battle/view/HintObject.h"
#include "battle/view/PointerHint.h"
#include "battle/view/SectorHint.h"
#include "battle/view/WeaponHint.h"

namespace vor::Logic::Fight {

class HintController : public ::vor::HintController {
public:
    explicit HintController(Core* core);
    ~HintController() override;

    void SetWeaponHint(const engine::GameObject* prefab) override;
    void SetLineTacticalHint(const engine::GameObject* prefab) override;
    void SetSidesTacticalHint(const engine::GameObject* prefab) override;
    void SetRangeTacticalHint(const engine::GameObject* prefab) override;
    void SetRingTacticalHint(const engine::GameObject* prefab) override;
    void SetPointerTacticalHint(const engine::GameObject* prefab) override;
    void SetFreeTacticalHint(const engine::GameObject* prefab) override;
    void SetFullRingTacticalHint(const engine::GameObject* prefab) override;
    void SetJumpObject(const engine::GameObject* prefab) override;

    void ActiveLineTacticalHint(bool state, float size) override;
    void ActiveRangeTacticalHint(bool state, float size) override;
    void ActiveSidesTacticalHint(bool state, float size) override;
    void ActiveRingTacticalHint(bool state, float distance) override;
    void ActiveFullRingTacticalHint(bool state, float distance) override;
    void ActivePointerTacticalHint(bool state, DeviceData* dc, float time) override;
    void ActiveFreeTacticalHint(bool state, DeviceData* dc, bool isActionBase, bool isGuide) override;
    void ActiveWeaponHint(bool state) override;
    void ActiveWeaponHintAnimation() override;
    void HideAllTacticalHint() override;
    bool GetFreeTactialValide(engine::Vector3& position) override;
    void SetFreeTactialValide(engine::Vector3 position) override;
    void ResetFreeTactial() override;
    engine::Animator* ActiveJumpObject(bool state, bool needAnimator, bool isDestory) override;
    void ActiveSpecial(SpecialEffectID id, float time) override;
    void ActiveSpecial(SpecialEffectID id, float time, SpaceshipPart part) override;
    void CheckHints() override;

    engine::Ref<BaseHint> m_fullTacticalHint;
    engine::Ref<WeaponHint> m_weaponHint;
    engine::Ref<BaseHint> m_lineTacticalHint;
    // The sides hint is a pair of sector hints, although SetSidesTacticalHint takes a single
    // prefab and ActiveSidesTacticalHint a single state and size. A change to one side normally
    // has to reach the other as well.
    engine::Ref<SectorHint> m_leftSidesTacticalHint;
    engine::Ref<SectorHint> m_rightSidesTacticalHint;
    engine::Ref<BaseHint> m_rangeTacticalHint;
    engine::Ref<PointHint> m_ringTacticalHint;
    engine::Ref<PointerHint> m_pointerTacticalHint;
    engine::Ref<engine::GameObject> m_jumpObject;
    engine::Ref<Core> m_core;
    engine::Ref<engine::Transform> m_coreTrans;
    float m_bulkY = 0.0f;
    float m_bulkZ = 0.0f;
    // Elements are held by value, so adding or removing an effect can move the others. Do not keep
    // a pointer from Find across such a change; look the effect up again by its id.
    std::vector<HintObject> m_hintList;
    float m_hintCheckTime = 0.0f;
    engine::Ref<FreeHint> m_freeTacticalHint;

private:
    template <class T> T* Make(const engine::GameObject* prefab, WeaponDir dir, float k);
    HintObject* Find(SpecialEffectID id);
    // Starts the load of the effect; `part` places it at that part's weapon.
    void Load(SpecialEffectID id, float time, const SpaceshipPart* part);
    void Announce(const HintObject& hint) const;
    void PlaceAtPart(engine::GameObject* effect, SpaceshipPart part) const;

    // The number itself carries no meaning; what counts is the lifetime of the shared pointer. It
    // dies with the controller, so a callback holding a weak_ptr to it can tell that the
    // controller is gone. A callback that held a shared_ptr copy would keep the token alive and
    // the test would pass too late.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0); // load callbacks test this, not `this`
};

} // namespace vor::Logic::Fight
