#pragma once
// The motion buffs whose visual sits on the ship's engine mounts: one instance per mount,
// attached to it and keeping its own scale. Their value changes are the stat family's.

#include <vector>

#include "battle/units/effects/StatModifierEffects.h"
#include "platform/engine/core/Object.h"

namespace vor {

namespace engine {
class GameObject;
}

class EngineMountedEffect : public StatModifierEffect {
public:
    const std::vector<engine::Ref<engine::GameObject>>& EffectObjects() const { return m_effectObjects; }

protected:
    using StatModifierEffect::StatModifierEffect;

    // One instance per engine mount of the host ship, in mount order.
    void AttachToEngines();
    void RestartAll();
    void ReturnAll();
    bool HasMounts() const;

    std::vector<engine::Ref<engine::GameObject>> m_effectObjects;
};

// 110 and 118: on the mounts only for the visual "Engine1002p"; any other name shows the base
// visual.
class MoveSpeedRise_percent : public EngineMountedEffect {
public:
    MoveSpeedRise_percent();

protected:
    explicit MoveSpeedRise_percent(BufferType type) : EngineMountedEffect(type) {}
    void onLoadBuffEffect() override;
    void onReloadBuffEffect() override;
    void onUnloadBuffEffect() override;

private:
    bool OnEngines() const;
};

class PropulsionRise_int final : public MoveSpeedRise_percent {
public:
    PropulsionRise_int();
};

// 210: always on the mounts, never the base visual.
class MoveSpeedMinuse_percent final : public EngineMountedEffect {
public:
    MoveSpeedMinuse_percent();

protected:
    void onLoadBuffEffect() override;
    void onReloadBuffEffect() override;
    void onUnloadBuffEffect() override;
};

} // namespace vor
