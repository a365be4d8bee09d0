#pragma once
// A ship's main gun: a heavy beam the ship charges while turning onto its target (the charge
// may run a little longer until it faces it), then holds straight along its muzzle for its
// life while the ship keeps channelling. The beam mechanics are the beam skill's.

#include <cstdint>
#include <string_view>

#include "battle/units/skills/BeamSkill.h"

namespace vor {

class MainGunSkill : public BeamSkill {
public:
    static constexpr std::string_view ClassName = "MainGunSkill";
    static constexpr float DamageCycle = 0.333f;

    void Release() override;
    void Reset() override;
    void DestroyTrigger() override;

protected:
    void onUpdate() override;
    bool onLoadResource(std::int32_t step) override;
    void onUpdateBeam() override;
    void onUpdateTransform() override;
    float onGetLaserDamageCycle() override { return DamageCycle; }
    float onCardinal() override;

private:
    void SetStoraging(bool value);
    // One aim check against `target`; true when the next pass is an aim pass.
    bool AimCheck(ShipCore* target);

    engine::Ref<Core> m_core;
    enum class Phase : std::uint8_t { Start, Charge, Aim, Lines, Ignite };
    Phase m_phase = Phase::Start;
    float m_chargeTimer = 0.0f;
    float m_chargeTime = 0.0f; // C
    float m_aimTimer = 0.0f;
    float m_aimTime = 0.0f; // E
    bool m_aimAllowed = true;
    engine::Ref<ShipCore> m_aimTarget;
    float m_igniteAt = 0.0f;
};

} // namespace vor
