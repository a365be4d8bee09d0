/*
 * Keeps the rival army current for a two-side battle. OnSpawn adds each new ship, CheckBattle
 * sweeps out the dead ones, and the support test and the per-player count read the same list.
 */
#include "battle/modes/PVPManager.h"

#include <algorithm>

#include "battle/core/ArmyCommands.h"
#include "battle/core/FightData.h"
#include "battle/core/GameManager.h"
#include "battle/core/SupportData.h"
#include "battle/ships/CoreComparer.h"
#include "platform/hook/Hook.h"

namespace vor {

void PVPManager::CheckBattle() {
    VOR_HOOK(&PVPManager::CheckBattle, this);
    ArmyCommands::SweepDead(m_pvpArmy, m_deathArmy, [this](Core* core) { onRemoveSpaceship(core); });
}

void PVPManager::OnSpawn(Core* core) {
    VOR_HOOK(&PVPManager::OnSpawn, this, core);
    VOR_FAIL_NULL(core);
    m_pvpArmy.emplace_back(core);
    onAddSpaceship(core);
    // The largest radius seen so far; it does not shrink when that ship dies.
    m_maxRadius = std::max(m_maxRadius, core->MaxRadius());
}

void PVPManager::Sort(const CoreComparer& comparer) {
    VOR_HOOK(&PVPManager::Sort, this, comparer);
    ArmyCommands::Sort(m_pvpArmy, comparer);
}

bool PVPManager::UpdateSupport(const SupportData& support) const {
    VOR_HOOK(&PVPManager::UpdateSupport, this, support);
    const GameManager* gm = GM();
    const FightData* data = gm != nullptr ? gm->theFightData() : nullptr;
    if (data == nullptr) {
        return false;
    }
    // Either condition is enough: with an overNumber of 2, support is due once two rivals or fewer
    // are left, whatever the clock says.
    return data->supportTime >= support.playingTime || ArmyCount() <= support.overNumber;
}

std::int32_t PVPManager::GetArmyCountByPlayerId(std::int64_t playerId) const {
    VOR_HOOK(&PVPManager::GetArmyCountByPlayerId, this, playerId);
    return ArmyCommands::CountByPlayer(m_pvpArmy, playerId);
}

} // namespace vor
