#pragma once
// Skills that act on their owner's own units: the remote detonation marks each of the owner
// ship's drones, counts down, then blows them up one per frame (last first), each damaging
// the ships around it; the cold snap is a buff skill of its own class.

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/units/skills/BuffSkill.h"
#include "battle/units/skills/SpecialSkill.h"

namespace vor {

class RemoteUavExplodeSkill : public SpecialSkill {
public:
    static constexpr std::string_view ClassName = "RemoteUavExplodeSkill";

    void Release() override;

protected:
    bool onLoadResource(std::int32_t step) override;
    bool onCheckSpaceship(engine::Collider* collider);
    bool onTriggerCore(Core* core, engine::Collider* collider);

    std::int32_t m_allMask = 0;

private:
    // Loads an effect at the drone, hidden until the next step; false when none loaded.
    bool LoadEffect(std::string_view name, UAVCore* drone, bool parented);
    void ShowEffect();
    void Blast(UAVCore* drone);
    void Finish();

    enum class Phase : std::uint8_t { Start, Mark, Countdown, Detonate, Done };
    Phase m_phase = Phase::Start;
    engine::Ref<Core> m_ship;
    std::int32_t m_cursor = -1;
    float m_timer = 0.0f;
    engine::Ref<engine::GameObject> m_effect;
    std::string m_effectName;
    engine::Ref<UAVCore> m_pending; // shown this frame, blows up at the next
};

// Runs the buff skill's release: buffs applied, dead at once. Its own loading routine and the
// device cool-down reset stay unrun, as the release starts no routine.
class ColdSnapSkill : public BuffSkill {
public:
    static constexpr std::string_view ClassName = "ColdSnapSkill";

    void DestroyTrigger() override;
};

} // namespace vor
