#pragma once
// The battle's obstacles. Holds what the scene root drives so far: it reports initialised
// once asked to initialise; the falling stones join with the obstacles.

#include <string_view>

#include "battle/core/BattleManager.h"

namespace vor {

class ObstacleManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "ObstacleManager";

    void Initialize() override;
};

} // namespace vor
