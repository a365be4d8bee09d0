#pragma once
// The halos: spheres of the record's haloRange that hand the record's buffs to every valid
// unit inside at a fixed interval until their duration runs out. The plain halo is what
// cannon, mine, EMP and beam hits leave behind; the main halo is a device's, charged behind a
// warning marker; the black hole also drags the enemy ships towards its centre on every
// physics step.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/units/skills/AuxiliarySkill.h"

namespace vor {

class HaloSkill : public AuxiliarySkill {
public:
    static constexpr std::string_view ClassName = "HaloSkill";
    // Checks never come more often than twice a second.
    static constexpr float MinCheckInterval = 0.5f;

    void Release() override;
    void Reset() override;
    void DestroyTrigger() override;
    // Hands the buffs to every valid unit in range.
    void checkHalo();

    float lifeTimer = 0.0f;
    float checkInvertal = 1.0f;
    float checkTimer = 0.0f;
    std::int32_t allMask = 0;

protected:
    void onUpdate() override;
    bool onLoadResource(std::int32_t step) override;
    void onTriggerBuffer(BaseCore* unit) { unit->ApplyEffect(this); }
    // The body in, the radius, the creation report; ready.
    void LoadHaloBody();
    void PlaceAtTargetPoint();

    engine::Ref<Core> m_core;
};

class MainHaloSkill : public HaloSkill {
public:
    static constexpr std::string_view ClassName = "MainHaloSkill";

    void Reset() override;
    void DestroyTrigger() override;
    void onPlayMuzzleAnimation(float percent, float speed);
    float PlaybackSpeed() const { return m_speed; }
    float ChargePercent() const { return m_percent; }

protected:
    bool onLoadResource(std::int32_t step) override;

    engine::Ref<engine::Animator> m_muzzleAnimator;

private:
    float m_chargeTime = 0.0f;
    float m_elapsed = 0.0f;
    float m_speed = 0.0f;
    float m_percent = 0.0f;
    std::int32_t m_phase = 0;
};

class BlackHoleHaloSkill : public HaloSkill {
public:
    static constexpr std::string_view ClassName = "BlackHoleHaloSkill";
    static constexpr float DefaultPull = 450000.0f;
    static constexpr float MaxPull = 3000.0f;

    struct Hole {
        engine::Ref<Core> ship;
        float speed = 0.0f; // per physics step
    };

    void Release() override;
    const std::vector<Hole>& Holes() const { return m_targetList; }

protected:
    // The pull, once per physics step.
    void FixedUpdate() override;

    std::vector<Hole> m_targetList;
    std::int32_t m_changeValue = 1000000;

private:
    void AddHole(Core* ship, float pull);
};

} // namespace vor
