#pragma once
// The rival side of two-side battles. Holds what the scene root drives so far; the rival
// fleets join with the two-side modes.

#include <string_view>

#include "battle/core/BattleManager.h"

namespace vor {

class PVPManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "PVPManager";

    bool IsInitialized() const override { return true; }
};

} // namespace vor
