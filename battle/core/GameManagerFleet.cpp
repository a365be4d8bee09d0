// Spawning: the own and rival fleets at the start, their supports during the battle, and the
// bookkeeping of every ship a manager takes in or loses (side counters and army lists).

#include <algorithm>
#include <string>

#include "battle/core/ArmyCommands.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/PVPManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/SupportData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/CoreComparer.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/ships/OverlapCorrectionManager.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

using engine::Vector3;

// Own and rival are seen from this client: with clientBlue set, own reads the blue fields and
// rival the red ones, otherwise the reverse. The point and rotate helpers must keep the same
// mapping, or a fleet would stand at one side's place with the other side's rotation.
Vector3 OwnPoint(const FightData& d) {
    return d.clientBlue ? d.blueBattlePoint : d.redBattlePoint;
}
Vector3 RivalPoint(const FightData& d) {
    return d.clientBlue ? d.redBattlePoint : d.blueBattlePoint;
}
Vector3 OwnRotate(const FightData& d) {
    return d.clientBlue ? d.blueRotate : d.redRotate;
}
Vector3 RivalRotate(const FightData& d) {
    return d.clientBlue ? d.redRotate : d.blueRotate;
}

// Writes into the record, not into a ship, so the callers run it before they hand the record to
// CreateSpaceship. Side 1 gets +90 degrees about y, and any other value gets -90.
void FaceSide(SpaceshipData& record, const Player& player) {
    record.rotation = player.side == 1 ? Vector3{0, 90, 0} : Vector3{0, -90, 0};
}

// A support ship's place: `steps` radii to the side of the battle point.
Vector3 SidePlace(Vector3 point, Vector3 rotate, float steps) {
    // `steps` is used as a plain distance, so callers multiply by the fleet's radius first: two
    // places at radius 5 pass 10. The offset is turned by the battle rotation and then added to
    // the point.
    return point + engine::Quaternion::Euler(rotate) * (Vector3::right() * steps);
}

// Narrower than being on the own side: an ally's ship can stand in the same lists but fails this
// test, because its playerId is not the clientId.
bool IsMine(const SpaceshipData& record, const FightData& d) {
    return record.playerId == d.clientId;
}

// An unset formation becomes an empty string, which both fleet refreshes take to mean that there
// is no formation to apply.
std::string FormationOf(const Player& player) {
    return player.alignFormation.value_or(std::string());
}

} // namespace

// --- bookkeeping ---

namespace {

// Hands `add` the next ship of each support record of `player`, advances its count, then calls
// `after`. The count advances whether or not the build succeeds: a broken record must not hold
// back the ships after it.
template <class Supports, class Add, class After>
void ForEachNextDuelSupport(const Supports& supports, const Player& player, Add add, After after) {
    for (const auto& support : supports) {
        // Players are matched by uniqueId and not by address, so `player` may be a different
        // object from the one the support record holds. A player with two matching records gets a
        // ship from each in one call.
        if (support == nullptr || support->player == nullptr || support->player->uniqueId != player.uniqueId) {
            continue;
        }
        const auto& ships = support->player->Spaceships();
        // `count` is both the number of ships already taken and the index of the next one. With
        // three ships and count 1, ships[1] is handed out and count becomes 2; at count 3 the
        // record is used up and neither callback runs.
        if (support->count < 0 || static_cast<std::size_t>(support->count) >= ships.size()) {
            continue;
        }
        add(ships[static_cast<std::size_t>(support->count)]);
        ++support->count;
        // Runs after the count has moved on, so a notice sent from here finds the new count in the
        // record.
        after();
    }
}

} // namespace

// Counts the ship and files it under its side and in the relative list. The absolute list is not
// touched: the spawn methods in this file append to it themselves, so adding the ship here too
// would list it twice.
void GameManager::AddSpaceship(Core* core) {
    VOR_HOOK(&GameManager::AddSpaceship, this, core);
    if (core == nullptr || m_currentData == nullptr) {
        return;
    }
    FightData& d = *m_currentData;
    const ArmyCommands::Side side = ArmyCommands::SideOf(core);
    // The first matching bit wins, so a ship raises at most one of the four side counters. The
    // client bit is tested apart because it comes on top: a ship with Player and Client set raises
    // both the own total and the client total.
    if (side & ArmyCommands::SideBits::Player) {
        ++d.total_OneSelfSpaceship_InWar;
    } else if (side & ArmyCommands::SideBits::Rivalry) {
        ++d.total_RivalrySpaceship_InWar;
    } else if (side & ArmyCommands::SideBits::SelfNeutral) {
        ++d.total_SelfNeturalSpaceship_InWar;
    } else if (side & ArmyCommands::SideBits::RivalryNeutral) {
        ++d.total_RivalryNeturalSpaceship_InWar;
    }
    if (side & ArmyCommands::SideBits::Client) {
        ++d.total_ClientSpaceship_InWar;
    }
    FightRoot::OverlapCorrection().Add(core);
    if (side & (ArmyCommands::SideBits::Rivalry | ArmyCommands::SideBits::RivalryNeutral)) {
        m_enemyArmyList.emplace_back(core);
        // The grid is invalidated together with its list. RemoveSpaceship and DropLostSpaceship
        // keep the same pairing, and any new code that changes an army list has to do so as well.
        m_enemyArmyGrid.Invalidate();
    } else if (side & (ArmyCommands::SideBits::Player | ArmyCommands::SideBits::SelfNeutral)) {
        m_ownArmyList.emplace_back(core);
        m_ownArmyGrid.Invalidate();
    }
    m_relativeAllArmyList.emplace_back(core);
    // Sent last, so whoever reacts to the notice already finds the ship in the counters and lists.
    GameProxy::Instance().NoticeAddSpaceship(core);
}

// Undoes the filing done by AddSpaceship, but leaves the total counters alone and raises the
// destroyed ones instead. Ships alive are therefore total minus destroyed: five added and two
// removed leave three. Call it once per ship, since a second call would raise the counters and
// grow the death list again.
void GameManager::RemoveSpaceship(Core* core) {
    VOR_HOOK(&GameManager::RemoveSpaceship, this, core);
    if (core == nullptr || m_currentData == nullptr) {
        return;
    }
    FightData& d = *m_currentData;
    const ArmyCommands::Side side = ArmyCommands::SideOf(core);
    if (side & ArmyCommands::SideBits::Player) {
        ++d.destroyed_OneSelfSpaceship_InWar;
    } else if (side & ArmyCommands::SideBits::Rivalry) {
        ++d.destroyed_RivalrySpaceship_InWar;
    } else if (side & ArmyCommands::SideBits::SelfNeutral) {
        ++d.destroyed_SelfNeturalSpaceship_InWar;
    } else if (side & ArmyCommands::SideBits::RivalryNeutral) {
        ++d.destroyed_RivalryNeturalSpaceship_InWar;
    }
    if (side & ArmyCommands::SideBits::Client) {
        ++d.destroyed_ClientSpaceship_InWar;
        // A retreating client ship is counted twice on purpose of the totals: once as destroyed
        // and once as retreated, so the retreat counter is a part of the destroyed one and not an
        // addition to it.
        if (core->Properties() != nullptr && core->Properties()->isRetreating) {
            ++d.retreat_ClientSpaceship_Inwar;
        }
    }
    // Compares addresses, so the core must still be a valid object here. For a ship whose core is
    // already gone, DropLostSpaceship does the sweep instead.
    const auto same = [core](const engine::Ref<Core>& entry) { return entry.get() == core; };
    if (side & (ArmyCommands::SideBits::Rivalry | ArmyCommands::SideBits::RivalryNeutral)) {
        std::erase_if(m_enemyArmyList, same);
        m_enemyArmyGrid.Invalidate();
    } else if (side & (ArmyCommands::SideBits::Player | ArmyCommands::SideBits::SelfNeutral)) {
        std::erase_if(m_ownArmyList, same);
        m_ownArmyGrid.Invalidate();
    }
    FightRoot::OverlapCorrection().Remove(core);
    // Reads position, radius and retreat flag from the core, so it has to run while the core can
    // still be used.
    SetLastDestroySpaceship(core);
    m_deathAllArmyList.emplace_back(core);
    std::erase_if(m_relativeAllArmyList, same);
    std::erase_if(m_absoluteAllArmyList, same);
    GameProxy::Instance().NoticeRemoveSpaceship(core);
}

// Bookkeeping for a ship whose core no longer exists. The caller passes the side bits because
// there is no core left to ask, and for the same reason no death list entry, last position or
// removal notice can be made from it.
void GameManager::DropLostSpaceship(std::uint8_t side) {
    VOR_HOOK(&GameManager::DropLostSpaceship, this, side);
    if (m_currentData == nullptr) {
        return;
    }
    FightData& d = *m_currentData;
    if (side & ArmyCommands::SideBits::Player) {
        ++d.destroyed_OneSelfSpaceship_InWar;
    } else if (side & ArmyCommands::SideBits::Rivalry) {
        ++d.destroyed_RivalrySpaceship_InWar;
    } else if (side & ArmyCommands::SideBits::SelfNeutral) {
        ++d.destroyed_SelfNeturalSpaceship_InWar;
    } else if (side & ArmyCommands::SideBits::RivalryNeutral) {
        ++d.destroyed_RivalryNeturalSpaceship_InWar;
    }
    if (side & ArmyCommands::SideBits::Client) {
        ++d.destroyed_ClientSpaceship_InWar;
    }
    // With no address to compare, the lists are swept for empty refs. One call may thus clear the
    // entries of several lost ships, while the counters rise for a single one, so the counters
    // depend on one call per lost ship.
    const auto gone = [](const engine::Ref<Core>& entry) { return !entry; };
    std::erase_if(m_enemyArmyList, gone);
    std::erase_if(m_ownArmyList, gone);
    // The sweep covers both army lists whatever the side was, so both grids are invalidated.
    m_enemyArmyGrid.Invalidate();
    m_ownArmyGrid.Invalidate();
    std::erase_if(m_relativeAllArmyList, gone);
    std::erase_if(m_absoluteAllArmyList, gone);
}

void GameManager::SetLastDestroySpaceship(Core* core) {
    VOR_HOOK(&GameManager::SetLastDestroySpaceship, this, core);
    const FightMissionSystem* missions = m_fightMissionSystem.get();
    // Nothing is recorded without a mission system or once its missions are completed, so the
    // stored values stay those of the last ship lost before completion.
    if (core == nullptr || core->gameObject() == nullptr || missions == nullptr || missions->IsCompleted()) {
        return;
    }
    // Stores plain values and not the core, so they can still be read after the ship is gone.
    m_lastSpaceshipVector = core->transform()->position();
    m_lastSpaceshipRadius = core->MaxRadius();
    // A core without properties counts as not retreating.
    m_lastSpaceshipRetreat = core->Properties() != nullptr && core->Properties()->isRetreating;
}

// The support spawn methods call this with force false as their last step, after the ship has been
// placed and switched to JumpIn.
void GameManager::ReleaseShield(Core* core, bool force) {
    VOR_HOOK(&GameManager::ReleaseShield, this, core, force);
    GameProxy::Instance().NoticeFireShield(core, force);
}

// --- the own fleet ---

void GameManager::RefreshPlayerFleet() {
    // Works in a fixed order: build the own ships, fill free places with supports, sort, then
    // place. Placing takes the whole army at once, so a ship spawned after it would get no
    // position from this call.
    VOR_HOOK(&GameManager::RefreshPlayerFleet, this);
    PlayerManager* pm = m_playerManager.get();
    VOR_FAIL_NULL(m_currentData);
    VOR_FAIL_NULL(pm);
    FightData& d = *m_currentData;
    std::string formation;
    std::int32_t created = 0;
    for (const auto& player : d.oneSelfDatas) {
        if (player == nullptr) {
            continue;
        }
        for (const auto& record : player->Spaceships()) {
            FaceSide(*record, *player);
            Core* core =
                FightShipFactory::CreateSpaceship(this, ShipStatus::Idle, record, pm->CacheTransform(), d.warRange);
            // A record that cannot be built is passed over and not counted in `created`, so in PTE
            // its place stays free for a support ship.
            if (core == nullptr) {
                continue;
            }
            // The mission system is optional. When there is one, it gets to check the ship before
            // the player manager takes it in.
            if (FightMissionSystem* missions = m_fightMissionSystem.get()) {
                missions->CheckMissionCore(core);
            }
            pm->OnSpawn(core);
            m_absoluteAllArmyList.emplace_back(core);
            ++created;
        }
        // `created` is the running sum over all players, so once a ship stands, the formation kept
        // is that of the player walked last.
        if (created >= 1) {
            formation = FormationOf(*player);
        }
    }
    if (d.battleState == BattleState::PTE) {
        // A PTE fleet is filled up to four ships: three own ships leave n = 1. With four or more
        // own ships n is zero or less and no support is built. `n` is shared by all supports, so
        // those earlier in the list are served first.
        std::int32_t n = 4 - created;
        for (const auto& support : d.friendPlayerDatas) {
            if (support == nullptr || support->player == nullptr) {
                continue;
            }
            const auto& ships = support->player->Spaceships();
            for (std::size_t i = 0; i < ships.size() && n >= 1; ++i) {
                FaceSide(*ships[i], *support->player);
                Core* core = FightShipFactory::CreateSpaceship(this, ShipStatus::Idle, ships[i], pm->CacheTransform(),
                                                               d.warRange);
                if (core == nullptr) {
                    continue;
                }
                // Marks the ship as used, since AddSupportSpaceship later starts from this count
                // when it looks for replacements.
                ++support->count;
                core->Switch()->specialSwitch = true;
                pm->OnSpawn(core);
                --n;
                m_absoluteAllArmyList.emplace_back(core);
            }
        }
    } else if (d.isMultiplayer()) {
        AddSpaceShipOnInit();
    }
    // In VVV, and in GVG when the client uses a titan, the army keeps the order it already has.
    const bool keepOrder = d.battleState == BattleState::VVV ||
                           (d.battleState == BattleState::GVG && GameProxy::Instance().IsClientUseTitan());
    if (!keepOrder) {
        pm->Sort(CoreComparer::Default());
    }
    // Fetched after supports and sorting, so every placing call below gets the full army in its
    // final order.
    const CoreList& army = pm->GetArmy();
    const float radius = pm->MaxRadius();
    IAssistRendererManager& assist = FightRoot::AssistRenderer();
    const Vector3 rotate = OwnRotate(d);
    // The x and y angles are kept and z is set to 0. The rival fleet passes its rotation whole.
    assist.SetArmyPosition(OwnPoint(d), Vector3{rotate.x, rotate.y, 0.0f}, army, radius);
    assist.SetEmBattleScale(army, radius);
    assist.SetArmyRotation(army);
    // The general placing above comes first, and a saved layout or formation is applied over it. A
    // guide battle skips the saved layout but can still take the formation branch; if neither
    // applies, the general placing stands.
    if (d.isSaveMode() && !d.isGuide) {
        assist.SetLocalArmyPosition(static_cast<std::int32_t>(d.battleState), d.fleetId, army);
    } else if (d.isDoubleMode() && !formation.empty()) {
        assist.SetNetArmyPosition(true, formation, army);
    }
    GameProxy::Instance().NoticeUpdatePlayer();
}

void GameManager::AddSpaceShipOnInit() {
    VOR_HOOK(&GameManager::AddSpaceShipOnInit, this);
    VOR_FAIL_NULL(m_currentData);
    std::int32_t mine = 0;
    std::int32_t others = 0;
    for (const auto& player : m_currentData->oneSelfDatas) {
        if (player == nullptr) {
            continue;
        }
        for (const auto& record : player->Spaceships()) {
            (IsMine(*record, *m_currentData) ? mine : others) += 1;
        }
    }
    // Two places for the client and two for its allies, less the records already in oneSelfDatas.
    // One own record and three of allies give 1 and -1, and the call with -1 spawns nothing
    // because the loop needs a count above zero.
    DoAddSpaceShipOnInit(2 - mine, true);
    DoAddSpaceShipOnInit(2 - others, false);
}

void GameManager::DoAddSpaceShipOnInit(std::int32_t lifeCount, bool isSelf) {
    VOR_HOOK(&GameManager::DoAddSpaceShipOnInit, this, lifeCount, isSelf);
    PlayerManager* pm = m_playerManager.get();
    VOR_FAIL_NULL(m_currentData);
    VOR_FAIL_NULL(pm);
    FightData& d = *m_currentData;
    for (const auto& support : d.friendPlayerDatas) {
        if (support == nullptr || support->player == nullptr) {
            continue;
        }
        const auto& ships = support->player->Spaceships();
        for (std::size_t i = 0; i < ships.size() && lifeCount > 0; ++i) {
            // Ships of the other kind are passed over without using a place, which lets the two
            // calls walk the same support records, one for the client's ships and one for the
            // allies'.
            if (IsMine(*ships[i], d) != isSelf) {
                continue;
            }
            FaceSide(*ships[i], *support->player);
            Core* core =
                FightShipFactory::CreateSpaceship(this, ShipStatus::Idle, ships[i], pm->CacheTransform(), d.warRange);
            if (core == nullptr) {
                continue;
            }
            ++support->count;
            // Supports added here get specialSwitch false, while those that fill a PTE fleet get
            // true.
            core->Switch()->specialSwitch = false;
            pm->OnSpawn(core);
            --lifeCount;
            m_absoluteAllArmyList.emplace_back(core);
        }
    }
}

void GameManager::RefreshPlayerSupportFleet() {
    VOR_HOOK(&GameManager::RefreshPlayerSupportFleet, this);
    if (m_currentData == nullptr) {
        return;
    }
    FightData& d = *m_currentData;
    if (d.battleState == BattleState::PTE) {
        // Four ships is the PTE limit, and total minus destroyed are the ones alive: 6 total and 3
        // destroyed leave 3 alive and one free place.
        const std::int32_t lifeCount = 4 - (d.total_OneSelfSpaceship_InWar - d.destroyed_OneSelfSpaceship_InWar);
        // Besides a free place, this needs the number of client ships that have entered to differ
        // from totalClient(); once they are equal, no more supports are added.
        const bool checkPass = lifeCount >= 1 && d.total_ClientSpaceship_InWar != d.totalClient();
        AddSupportSpaceship(checkPass, lifeCount, d.friendPlayerDatas, false, true);
    } else if (d.battleState == BattleState::WOLF || d.battleState == BattleState::DUEL) {
        // These states top up player by player and not from a shared limit. In any state not named
        // here the call does nothing.
        RefreshOnesOwnSideSupportFleetDuel();
    }
}

void GameManager::AddSupportSpaceship(bool checkPass, std::int32_t lifeCount,
                                      const std::vector<std::shared_ptr<SupportData>>& playerData, bool isSelf,
                                      bool specialSwitch) {
    VOR_HOOK(&GameManager::AddSupportSpaceship, this, checkPass, lifeCount, playerData, isSelf, specialSwitch);
    if (!checkPass || m_currentData == nullptr) {
        return;
    }
    std::int32_t spawned = 0;
    for (const auto& support : playerData) {
        if (support == nullptr || support->player == nullptr) {
            continue;
        }
        const auto& ships = support->player->Spaceships();
        // Starts at the support's count to pass over ships already used, and reads a negative
        // count as 0. `lifeCount` runs on across supports, so it limits the whole call.
        for (std::size_t i = static_cast<std::size_t>(std::max(support->count, 0)); i < ships.size() && lifeCount > 0;
             ++i) {
            // The owner test stands first, so no ship is built for a record of the wrong kind.
            // Count and free places change only if the build succeeds.
            if (IsMine(*ships[i], *m_currentData) == isSelf &&
                DoAddSupportSpaceship(*support, ships[i], lifeCount, specialSwitch)) {
                ++support->count;
                --lifeCount;
                ++spawned;
            }
        }
    }
    // Notices wait until all ships are in, one for each ship spawned, so the first listener
    // already sees the final counts.
    for (std::int32_t i = 0; i < spawned; ++i) {
        GameProxy::Instance().NoticeUpdateSupportPlayer(isSelf);
    }
}

bool GameManager::DoAddSupportSpaceship(SupportData& supportData, const std::shared_ptr<SpaceshipData>& data,
                                        std::int32_t lifeCount, bool specialSwitch) {
    VOR_HOOK(&GameManager::DoAddSupportSpaceship, this, supportData, data, lifeCount, specialSwitch);
    PlayerManager* pm = m_playerManager.get();
    // A false result tells AddSupportSpaceship that no ship entered, so it keeps the free place
    // for the next record.
    if (pm == nullptr || m_currentData == nullptr || data == nullptr || supportData.player == nullptr) {
        return false;
    }
    FightData& d = *m_currentData;
    FaceSide(*data, *supportData.player);
    // Read before OnSpawn, so the spacing is worked out before the new ship joins the fleet.
    const float radius = pm->MaxRadius();
    Core* core = FightShipFactory::CreateSpaceship(this, ShipStatus::Idle, data, pm->CacheTransform(), d.warRange);
    if (core == nullptr) {
        return false;
    }
    core->Switch()->specialSwitch = specialSwitch;
    // The number of free places doubles as the slot number: with two free and radius 5, the first
    // ship stands 10 to the side and the next one 5, so ships of one call get different places.
    core->transform()->SetPosition(SidePlace(OwnPoint(d), OwnRotate(d), static_cast<float>(lifeCount) * radius));
    pm->OnSpawn(core);
    // The position is set before this, so the ship enters JumpIn at its own place and not where
    // the factory left it.
    core->ChangeState(ShipStatus::JumpIn);
    m_absoluteAllArmyList.emplace_back(core);
    ReleaseShield(core, false);
    return true;
}

void GameManager::RefreshOnesOwnSideSupportFleetDuel() {
    VOR_HOOK(&GameManager::RefreshOnesOwnSideSupportFleetDuel, this);
    PlayerManager* pm = m_playerManager.get();
    if (pm == nullptr || m_currentData == nullptr) {
        return;
    }
    for (const auto& player : m_currentData->oneSelfDatas) {
        // A player is topped up when one ship or none is left; with two in the field nothing is
        // added. Each player is checked alone, so a strong ally does not hold back a weak one.
        if (player != nullptr && pm->GetArmyCountByPlayerId(player->uniqueId) <= 1) {
            AddOnesOwnSideSupportSpaceshipDuel(*player);
        }
    }
}

void GameManager::AddOnesOwnSideSupportSpaceshipDuel(const Player& player) {
    VOR_HOOK(&GameManager::AddOnesOwnSideSupportSpaceshipDuel, this, player);
    VOR_FAIL_NULL(m_currentData);
    // The own side draws from friendPlayerDatas. The notice after each ship tells whether it went
    // to the client itself or to an ally.
    ForEachNextDuelSupport(
        m_currentData->friendPlayerDatas, player,
        [&](const std::shared_ptr<SpaceshipData>& ship) { DoAddOnesOwnSideSupportSpaceshipDuel(player, ship); },
        [&] { GameProxy::Instance().NoticeUpdateSupportPlayer(player.uniqueId == m_currentData->clientId); });
}

void GameManager::DoAddOnesOwnSideSupportSpaceshipDuel(const Player& player,
                                                       const std::shared_ptr<SpaceshipData>& spaceshipData) {
    VOR_HOOK(&GameManager::DoAddOnesOwnSideSupportSpaceshipDuel, this, player, spaceshipData);
    PlayerManager* pm = m_playerManager.get();
    VOR_FAIL_NULL(m_currentData);
    VOR_FAIL_NULL(pm);
    VOR_FAIL_NULL(spaceshipData);
    FightData& d = *m_currentData;
    FaceSide(*spaceshipData, player);
    const float radius = pm->MaxRadius();
    Core* core =
        FightShipFactory::CreateSpaceship(this, ShipStatus::Idle, spaceshipData, pm->CacheTransform(), d.warRange);
    // The caller has already chosen this ship and advances the count whatever happens here, so
    // after a failure the next call moves on to the following ship.
    VOR_FAIL_COND(core == nullptr, "support ship " + std::to_string(spaceshipData->index) + " could not be built");
    core->Switch()->specialSwitch = false;
    // A fixed distance of one radius, unlike the PTE supports, whose distance grows with the
    // number of free places.
    core->transform()->SetPosition(SidePlace(OwnPoint(d), OwnRotate(d), radius));
    core->SetIsHosting(player.isHosting());
    pm->OnSpawn(core);
    core->ChangeState(ShipStatus::JumpIn);
    m_absoluteAllArmyList.emplace_back(core);
    ReleaseShield(core, false);
}

// --- the rival fleet ---

void GameManager::RefreshRivalryFleet() {
    // Follows the same course as RefreshPlayerFleet, but with the PVP manager and the rival point,
    // and without support ships, mission checks or a locally saved layout.
    VOR_HOOK(&GameManager::RefreshRivalryFleet, this);
    PVPManager* pvp = m_pvpManager.get();
    VOR_FAIL_NULL(m_currentData);
    VOR_FAIL_NULL(pvp);
    FightData& d = *m_currentData;
    std::string formation;
    std::int32_t created = 0;
    for (const auto& player : d.rivalryDatas) {
        if (player == nullptr) {
            continue;
        }
        for (const auto& record : player->Spaceships()) {
            FaceSide(*record, *player);
            Core* core =
                FightShipFactory::CreateSpaceship(this, ShipStatus::Idle, record, pvp->CacheTransform(), d.warRange);
            if (core == nullptr) {
                continue;
            }
            pvp->OnSpawn(core);
            m_absoluteAllArmyList.emplace_back(core);
            ++created;
        }
        if (created >= 1) {
            formation = FormationOf(*player);
        }
    }
    // The rival counterpart of the titan rule: the order is kept in GVG when the enemy uses a
    // titan. VVV is no exception here, so rivals are sorted there.
    if (!(d.battleState == BattleState::GVG && GameProxy::Instance().IsEnemyUseTitan())) {
        pvp->Sort(CoreComparer::Default());
    }
    const CoreList& army = pvp->GetArmy();
    const float radius = pvp->MaxRadius();
    IAssistRendererManager& assist = FightRoot::AssistRenderer();
    assist.SetEmBattleFoeScale(army, radius);
    assist.SetArmyPosition(RivalPoint(d), RivalRotate(d), army, radius);
    if (d.isDoubleMode() && !formation.empty()) {
        // The first argument tells the sides apart: false for the rival fleet, true in
        // RefreshPlayerFleet.
        assist.SetNetArmyPosition(false, formation, army);
    }
    GameProxy::Instance().NoticeUpdatePvp();
}

void GameManager::RefreshRivalrySupportFleet() {
    VOR_HOOK(&GameManager::RefreshRivalrySupportFleet, this);
    PVPManager* pvp = m_pvpManager.get();
    if (pvp == nullptr || m_currentData == nullptr) {
        return;
    }
    FightData& d = *m_currentData;
    if (d.battleState == BattleState::DUEL) {
        RefreshRivalrySupportFleetDuel();
        return;
    }
    // Outside a duel, supports come as whole groups, at most one per call and in list order. Once
    // the index passes the last group, further calls do nothing.
    if (m_rivalrySpportIndex < 0 || static_cast<std::size_t>(m_rivalrySpportIndex) >= d.rivalrySupportDatas.size()) {
        return;
    }
    // Copies the shared pointer, so the group's data stays alive to the end of the call even if
    // the list changes meanwhile.
    const std::shared_ptr<SupportData> support = d.rivalrySupportDatas[static_cast<std::size_t>(m_rivalrySpportIndex)];
    // When the PVP manager answers no, the index stays put and the same group is asked for again
    // on the next call.
    if (support == nullptr || !pvp->UpdateSupport(*support)) {
        return;
    }
    // Holds just the ships built in this call, so that the placing and jump-in below leave the
    // rivals already fighting where they are.
    CoreList group;
    if (support->player != nullptr) {
        for (const auto& record : support->player->Spaceships()) {
            Core* core =
                FightShipFactory::CreateSpaceship(this, ShipStatus::Idle, record, pvp->CacheTransform(), d.warRange);
            if (core == nullptr) {
                continue;
            }
            core->AI()->ChangeAI(AiType::OffLine);
            pvp->OnSpawn(core);
            group.emplace_back(core);
            m_absoluteAllArmyList.emplace_back(core);
        }
    }
    pvp->Sort(CoreComparer::Default());
    // The group appears at a random point within a fifth of the range either way from the centre:
    // a warRange.x of 100 gives x from -20 to 20.
    const float x = engine::Random::Range(-0.2f * d.warRange.x, 0.2f * d.warRange.x);
    const float z = engine::Random::Range(-0.2f * d.warRange.z, 0.2f * d.warRange.z);
    const Vector3 point{x, 0.0f, z};
    FightRoot::AssistRenderer().SetArmyPosition(point, Vector3{}, group, pvp->MaxRadius());
    for (const auto& entry : group) {
        if (Core* core = entry.get()) {
            // Turns the ship towards the centre of the field: from (10, 0, 0) the forward vector
            // is (-1, 0, 0).
            core->transform()->SetForward((Vector3{} - point).normalized());
            core->ChangeState(ShipStatus::JumpIn);
        }
    }
    // Without a player the group is empty, yet the notice still goes out with a null pointer and
    // the index moves on.
    GameProxy::Instance().NoticeUpdateSupports(support->player.get());
    d.supportTime = 0;
    ++m_rivalrySpportIndex;
}

void GameManager::RefreshRivalrySupportFleetDuel() {
    VOR_HOOK(&GameManager::RefreshRivalrySupportFleetDuel, this);
    PVPManager* pvp = m_pvpManager.get();
    if (pvp == nullptr || m_currentData == nullptr) {
        return;
    }
    const auto& rivals = m_currentData->rivalryDatas;
    // A limit for the whole side comes before the check per player: with two rivals, four ships in
    // the field end the call.
    if (pvp->ArmyCount() >= 2 * static_cast<std::int32_t>(rivals.size())) {
        return;
    }
    for (const auto& player : rivals) {
        if (player != nullptr && pvp->GetArmyCountByPlayerId(player->uniqueId) <= 1) {
            AddRivalrySupportSpaceshipDuel(*player);
        }
    }
}

void GameManager::AddRivalrySupportSpaceshipDuel(const Player& player) {
    VOR_HOOK(&GameManager::AddRivalrySupportSpaceshipDuel, this, player);
    VOR_FAIL_NULL(m_currentData);
    const auto add = [&](const std::shared_ptr<SpaceshipData>& ship) {
        DoAddRivalrySupportSpaceshipDuel(player, ship);
    };
    // Duel supports of the rivals come from opponentSupportDatas, not from rivalrySupportDatas,
    // which feeds the group arrivals. The empty callback means that no support notice is sent for
    // this side.
    ForEachNextDuelSupport(m_currentData->opponentSupportDatas, player, add, [] {});
}

void GameManager::DoAddRivalrySupportSpaceshipDuel(const Player& player,
                                                   const std::shared_ptr<SpaceshipData>& spaceshipData) {
    VOR_HOOK(&GameManager::DoAddRivalrySupportSpaceshipDuel, this, player, spaceshipData);
    PVPManager* pvp = m_pvpManager.get();
    VOR_FAIL_NULL(m_currentData);
    VOR_FAIL_NULL(pvp);
    VOR_FAIL_NULL(spaceshipData);
    FightData& d = *m_currentData;
    FaceSide(*spaceshipData, player);
    const float radius = pvp->MaxRadius();
    Core* core =
        FightShipFactory::CreateSpaceship(this, ShipStatus::Idle, spaceshipData, pvp->CacheTransform(), d.warRange);
    VOR_FAIL_COND(core == nullptr, "support ship " + std::to_string(spaceshipData->index) + " could not be built");
    core->Switch()->specialSwitch = false;
    // Mirrors the own side's duel spawn with the rival point and rotation, so a change to the
    // steps of one usually belongs in the other too.
    core->transform()->SetPosition(SidePlace(RivalPoint(d), RivalRotate(d), radius));
    pvp->OnSpawn(core);
    core->SetIsHosting(player.isHosting());
    core->ChangeState(ShipStatus::JumpIn);
    m_absoluteAllArmyList.emplace_back(core);
    ReleaseShield(core, false);
}

} // namespace vor
