#pragma once
// The pressure-touch converge: on a device with pressure touch, a hard press on an enemy ship
// sends every own ship after it. It also tells the scene root's touch handling whether such a
// press is under way, so taps and drags are ignored meanwhile.

#include <cstdint>
#include <limits>
#include <string_view>

#include "battle/rules/BattleManager.h"

namespace vor {

enum class ConvergeMode : std::int32_t { LongTouch = 0, FoceTouch = 1, Both = 2 };

class SpecialManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "SpecialManager";
    static constexpr float forceFactor = 0.65f;

    void Initialize() override;
    void EndBattle() override;
    bool IsInitialized() const override { return true; }
    // The converge mode stays LongTouch: the pressure handler is not used.
    void SetConverge(std::int32_t convergeMode);
    ConvergeMode Converge() const { return m_convergeMode; }
    bool IsTouching() const;
    bool CanCalculate() const { return m_canCalculate; }
    void SetCanCalculate(bool value) { m_canCalculate = value; }
    // The pressure event (fractions of the screen and of the maximum pressure).
    void touchEventCallback(float xPercent, float yPercent, float forcePercent);

private:
    ConvergeMode m_convergeMode = ConvergeMode::LongTouch;
    // Real time of the last hard press; none yet is never, not "at startup".
    float m_touchTimer = -std::numeric_limits<float>::infinity();
    bool m_touchCooling = false;
    engine::Ref<Core> m_convergeCore;
    bool m_canCalculate = true;
};

} // namespace vor
