#pragma once
// Pressure touch and the converge mode of the battle. Holds what the scene root drives so
// far; the pressure handler joins with the special managers.

#include <cstdint>
#include <string_view>

#include "battle/core/BattleManager.h"

namespace vor {

class SpecialManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "SpecialManager";

    bool IsInitialized() const override { return true; }
    void SetConverge(std::int32_t convergeMode);
    std::int32_t Converge() const { return m_convergeMode; }
    // The pressure touch in progress; touch control leaves ships alone meanwhile.
    bool IsTouching() const { return m_isTouching; }
    void SetTouching(bool touching) { m_isTouching = touching; }
    bool CanCalculate = true;

private:
    std::int32_t m_convergeMode = 0;
    bool m_isTouching = false;
};

} // namespace vor
