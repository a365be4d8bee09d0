#pragma once
// The talents' battle-wide effects, the last of the ten managers. Holds what the scene root
// drives so far; the effects join with the talents.

#include <string_view>

#include "battle/core/BattleManager.h"

namespace vor {

class TalentEffectManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "TalentEffectManager";

    bool IsInitialized() const override { return true; }
};

} // namespace vor
