#pragma once
// One buff effect on a unit. Holds what the battle modes read so far; the effect's run time
// joins with the buff types.

#include <cstdint>

#include "battle/ships/ShipCore.h"
#include "platform/engine/Object.h"

namespace vor {

class BaseEffect {
public:
    virtual ~BaseEffect() = default;

    ShipCore* releaseCore() const { return m_releaseCore.get(); }
    void SetReleaseCore(ShipCore* core) { m_releaseCore = core; }
    std::int32_t AddtionCount() const { return m_addtionCount; }
    void SetAddtionCount(std::int32_t value) { m_addtionCount = value; }

    std::int32_t id = 0;
    std::int32_t type = 0;       // the buff's effect type (BufferData::type)
    std::int32_t hostIndex = -1; // the carrying unit's index; -1 without a host
    bool hostInShip = false;
    std::int64_t deviceId = 0;
    std::int64_t playerId = 0;
    std::int32_t actionIndex = 0;

private:
    engine::Ref<ShipCore> m_releaseCore;
    std::int32_t m_addtionCount = 1;
};

} // namespace vor
