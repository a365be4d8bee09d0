#pragma once
// The view and HUD pieces a ship holds. The battle's view and screen layers implement them
// and register a factory at start-up; until then every ship gets the neutral pieces, which
// show nothing.

#include <memory>
#include <string>

#include "battle/rules/UnitTypeHelper.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"

namespace vor::engine {
class Animator;
class GameObject;
} // namespace vor::engine

namespace vor {

class DeviceData;

class Core;

// Effects shown on a ship for a while; the view names the effect after the value.
enum class SpecialEffectID : int {
    function_d = 1,         // the ship's damage cap held back a hit
    buff_effect_fangyu = 2, // a part's armour took part of a hit
    buff_effect_zyjian = 3, // a positive buff was taken
    buff_effect_zyjia = 4,  // a negative buff was taken
    buff_effect_reload = 5, // uses were given back
};

class HightlightController {
public:
    virtual ~HightlightController() = default;
    // The tint of the ship's side; shown by the next FlashingOn().
    virtual void SetColor(engine::Color /*color*/) {}
    virtual void FlashingOn() {}
    // Shows the highlight in `color` once; the stored tint stays.
    virtual void FlashingOn(engine::Color /*color*/) {}
    virtual void FlashingOff() {}
};

class DecalController {
public:
    virtual ~DecalController() = default;
    virtual void BeginLeapIn() {}
    virtual void LeapIning(float /*percent*/) {}
    virtual void EndLeapIn() {}
    virtual void BeginLeapOut() {}
    virtual void LeapOuting(float /*percent*/) {}
    virtual void EndLeapOut() {}
    // Hides the ship's scene object.
    virtual void Sneak() {}
    // The looks of the hiding and the invincibility buffs.
    virtual void BeginInvisible() {}
    virtual void EndInvisible() {}
    virtual void BeginInvincible(const std::string& /*model*/) {}
    virtual void EndInvincible() {}
};

class HintController {
public:
    virtual ~HintController() = default;
    // The hints are made from these templates when the ship is dressed; none makes nothing.
    virtual void SetWeaponHint(const engine::GameObject* /*prefab*/) {}
    virtual void SetLineTacticalHint(const engine::GameObject* /*prefab*/) {}
    virtual void SetSidesTacticalHint(const engine::GameObject* /*prefab*/) {}
    virtual void SetRangeTacticalHint(const engine::GameObject* /*prefab*/) {}
    virtual void SetRingTacticalHint(const engine::GameObject* /*prefab*/) {}
    virtual void SetPointerTacticalHint(const engine::GameObject* /*prefab*/) {}
    virtual void SetFreeTacticalHint(const engine::GameObject* /*prefab*/) {}
    virtual void SetFullRingTacticalHint(const engine::GameObject* /*prefab*/) {}
    virtual void SetJumpObject(const engine::GameObject* /*prefab*/) {}
    // Shows or hides the ship's jump object; answers its animator when asked (none without
    // a jump object).
    virtual engine::Animator* ActiveJumpObject(bool /*state*/, bool /*needAnimator*/, bool /*destroy*/) {
        return nullptr;
    }
    virtual void ActiveWeaponHint(bool /*state*/) {}
    // A one-second flash of the weapon ring.
    virtual void ActiveWeaponHintAnimation() {}
    // Line, range, ring and sectors; the pointer, free point and full ring stay.
    virtual void HideAllTacticalHint() {}
    // The aiming hints of tactic skills; distances in world units.
    virtual void ActiveLineTacticalHint(bool /*state*/, float /*distance*/) {}
    virtual void ActiveSidesTacticalHint(bool /*state*/, float /*distance*/) {}
    virtual void ActivePointerTacticalHint(bool /*state*/, DeviceData* /*device*/, float /*width*/) {}
    virtual void ActiveRangeTacticalHint(bool /*state*/, float /*distance*/) {}
    virtual void ActiveRingTacticalHint(bool /*state*/, float /*distance*/) {}
    virtual void ActiveFullRingTacticalHint(bool /*state*/, float /*distance*/) {}
    virtual void ActiveFreeTacticalHint(bool /*state*/, DeviceData* /*device*/, bool /*specific*/, bool /*isGuide*/) {}
    virtual void ActiveSpecial(SpecialEffectID /*id*/, float /*time*/) {}
    // The same effect placed at the weapon of that part.
    virtual void ActiveSpecial(SpecialEffectID /*id*/, float /*time*/, SpaceshipPart /*part*/) {}
    virtual void CheckHints() {}
    // True when the free-aim hint holds a valid point, written into point.
    virtual bool GetFreeTactialValide(engine::Vector3& /*point*/) { return false; }
    virtual void SetFreeTactialValide(engine::Vector3 /*point*/) {}
    virtual void ResetFreeTactial() {}
};

class MsgController {
public:
    virtual ~MsgController() = default;
    virtual void Push(const std::string& /*text*/) {}
    // A talent's name over the ship, and a trait's speech bubble.
    virtual void Command(const std::string& /*text*/) {}
    virtual void Queue(const std::string& /*text*/) {}
    virtual void Refresh() {}
    // What the overhead display shows: the warning and command now, and the next bubble
    // (handed out once; empty when none is due).
    virtual const std::string& PushWarning() const { return Empty(); }
    virtual std::string QueueWarning() { return {}; }
    virtual const std::string& CommandMsg() const { return Empty(); }

protected:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
};

// The slots of the ship's overhead display (HUDPlane) and off-screen marker (MaskPlane),
// filled by the battle screen when it adds the ship; the ship does not own them.
class HudPlaneSlot {
public:
    virtual ~HudPlaneSlot() = default;
    virtual void Dispose() = 0;
};

class MaskPlaneSlot {
public:
    virtual ~MaskPlaneSlot() = default;
    // Destroys the marker's scene object.
    virtual void Destroy() = 0;
};

class ShipViewFactory {
public:
    virtual ~ShipViewFactory() = default;
    // Called in the ship's creation order; the hint controller reads the ship's Bulk.
    virtual std::unique_ptr<HightlightController> CreateHightlight(Core* core);
    virtual std::unique_ptr<DecalController> CreateDecal(Core* core);
    virtual std::unique_ptr<HintController> CreateHint(Core* core);
    virtual std::unique_ptr<MsgController> CreateMsg(Core* core);

    // The registered factory, or the neutral one. The caller keeps the factory alive;
    // nullptr returns to the neutral one.
    static ShipViewFactory& Current();
    static void Register(ShipViewFactory* factory);
};

} // namespace vor
