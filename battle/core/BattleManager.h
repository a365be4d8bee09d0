#pragma once
// One of the battle's managers (armies, waves, obstacles ...), held by the scene root in a fixed
// order. The managers themselves join with the scene root; the façade finds them by type.

namespace vor {

class BattleManager {
public:
    virtual ~BattleManager() = default;
};

} // namespace vor
