#pragma once
// The rival side of two-side battles: its army, the spawn hook and the support timer the
// scene root's rival spawners use. The rival phase states join with the two-side modes.

#include <cstdint>
#include <string_view>

#include "battle/core/BattleManager.h"
#include "battle/ships/CoreList.h"

namespace vor {

class CoreComparer;
class SupportData;

class PVPManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "PVPManager";

    bool IsInitialized() const override { return true; }
    void CheckBattle() override;

    void OnSpawn(Core* core);
    void Sort(const CoreComparer& comparer);
    // Due when the battle's support clock reached the support's time, or the rival army
    // shrank to its number.
    bool UpdateSupport(const SupportData& support) const;
    const CoreList& GetArmy() const { return m_pvpArmy; }
    std::int32_t ArmyCount() const { return static_cast<std::int32_t>(m_pvpArmy.size()); }
    float MaxRadius() const { return m_maxRadius; }
    std::int32_t GetArmyCountByPlayerId(std::int64_t playerId) const;

private:
    CoreList m_pvpArmy;
    CoreList m_deathArmy;
    float m_maxRadius = 0.0f;
};

} // namespace vor
