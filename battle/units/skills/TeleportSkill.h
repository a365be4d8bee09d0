#pragma once
// The teleport: moves its owner ship a short jump forward, with an effect where it leaves and
// one where it lands, then ends. No contacts, no damage.

#include <cstdint>
#include <string_view>

#include "battle/units/skills/SpecialSkill.h"

namespace vor {

class TeleportSkill : public SpecialSkill {
public:
    static constexpr std::string_view ClassName = "TeleportSkill";
    static constexpr float MinJump = 50.0f;
    static constexpr float MaxJump = 350.0f;
    static constexpr float EdgeMargin = 70.0f;

    // transitionValue / mass clamped to [50, 350]: a negative mass jumps the shortest (50), a mass of 0
    // the farthest (350) unless the strength is 0 too, which gives no number and no jump.
    static float JumpDistance(float transitionValue, std::int32_t mass);

protected:
    bool onLoadResource(std::int32_t step) override;

private:
    // Loads an effect at the ship facing the jump, sized by the ship, hidden for a frame.
    bool LoadEffect(std::string_view name, engine::Vector3 at);
    void ShowEffect();
    void Jump();

    enum class Phase : std::uint8_t { Start, Departed, Wait, Arrived, Done };
    Phase m_phase = Phase::Start;
    engine::Ref<Core> m_ship;
    engine::Vector3 m_dir;
    engine::Ref<engine::GameObject> m_effect;
    std::string m_effectName;
    float m_jumpAt = 0.0f;
};

} // namespace vor
