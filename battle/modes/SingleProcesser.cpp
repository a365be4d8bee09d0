/*
 * Runs the client side of a single battle: it keeps maps of the skills and UAVs in play by index
 * and turns what happens to them into records for the server. Removals and skill additions update
 * the maps first, online or not, and only then test the network and interrupt flags before filling
 * a record. Unit positions and speeds are gathered into a batch on the per-second sync. In the
 * other direction, a reconnect notice overwrites the local ships with the server's state, until
 * the end of the battle stops further reconnect requests.
 */
#include "battle/modes/SingleProcesser.h"

#include <limits>
#include <unordered_set>

#include "battle/modes/ModeRecords.h"
#include "battle/modes/ModeReports.h"
#include "battle/modes/ModeSend.h"
#include "battle/rules/FightData.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/BeamSkill.h"
#include "platform/engine/system/DateTime.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {
// Skills of this camp are left out of the per-second state batch.
constexpr std::int32_t kNeutralCamp = 10; // EnumABSCamp.NEUTRALITY
} // namespace

// Null data is accepted and counts as offline. The network flag is read once here, so a later
// change of data->isNetworking does not reach it.
SingleProcesser::SingleProcesser(FightData* data)
    : IProcesser(data), m_isNetWork(data != nullptr && data->isNetworking), m_gameData(data) {
    // Both maps must exist before any other method runs, since the code below dereferences them
    // without a test.
    currentSkills.emplace();
    currentUavCores.emplace();
}

std::int32_t SingleProcesser::Timestamp() const {
    // Records carry the battle's play time, not the wall clock that RequestStartBattle sends;
    // without fight data the stamp is 0.
    return m_gameData != nullptr ? m_gameData->playingTime * SECOND_TO_MSEC : 0;
}

void SingleProcesser::AddServerDamage(std::int32_t damage) {
    VOR_HOOK(&SingleProcesser::AddServerDamage, this, damage);
    if (m_gameData == nullptr) {
        return;
    }
    // The sum is taken in 64 bits so that it cannot wrap before the clamp: 2147483600 plus 100 is
    // stored as 2147483647 instead of turning negative.
    const std::int64_t sum = static_cast<std::int64_t>(m_gameData->maxServerTotalDamage) + damage;
    m_gameData->maxServerTotalDamage = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool SingleProcesser::RequestLoadingEnd() {
    VOR_HOOK(&SingleProcesser::RequestLoadingEnd, this);
    if (m_isNetWork) {
        modes::SendEmpty(CmdCode::SINGLE_LOADING_FINISH);
    }
    // False with or without a message sent, so the result does not tell a caller whether the
    // server was informed.
    return false;
}

bool SingleProcesser::RequestStartBattle() {
    VOR_HOOK(&SingleProcesser::RequestStartBattle, this);
    // An offline battle is settled with the server too, so it reports its start as well.
    C2SSingleStartBattle msg;
    // The epoch is subtracted before the division, turning ticks into Unix milliseconds. At 10,000
    // ticks per millisecond, 25,000,000 ticks past the epoch give 2500.
    msg.ClientStartTime =
        (engine::DateTime::UtcNowTicks() - engine::DateTime::UnixEpochTicks) / engine::DateTime::TicksPerMillisecond;
    modes::Send(CmdCode::SINGLE_START_BATTLE, msg);
    return false;
}

void SingleProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&SingleProcesser::RequestEndBattle, this, result, isNormalExit);
    IProcesser::RequestEndBattle(result, isNormalExit);
    // From here on RequestReconnect returns without sending. The flag is set after the base call,
    // so the base still runs with the old value.
    isEndBattle = true;
}

void SingleProcesser::RequestAddSpaceship(Core* core) {
    VOR_HOOK(&SingleProcesser::RequestAddSpaceship, this, core);
    if (!m_isNetWork || m_isInterrupt || core == nullptr || core->Data() == nullptr) {
        return;
    }
    // The record is requested only once the guards have passed, so a refused ship leaves no
    // unfilled one behind. CallbackReconnect also comes through here for hidden ships.
    modes::FillShipCreate(NewCreateUnit(), *core, Timestamp());
}

// Removing a ship makes no explosion record here, unlike removing a UAV or a skill.
void SingleProcesser::RequestRemoveSpaceship(Core* core) {
    VOR_HOOK(&SingleProcesser::RequestRemoveSpaceship, this, core);
}

void SingleProcesser::RequestAddUav(UAVCore* core) {
    VOR_HOOK(&SingleProcesser::RequestAddUav, this, core);
    IProcesser::RequestAddUav(core);
}

void SingleProcesser::RequestRemoveUav(UAVCore* core) {
    VOR_HOOK(&SingleProcesser::RequestRemoveUav, this, core);
    if (core == nullptr) {
        return;
    }
    // Done before the network test so that the map shrinks offline too; an index that is not in
    // the map is ignored.
    currentUavCores->erase(core->Index());
    if (!m_isNetWork || m_isInterrupt) {
        return;
    }
    modes::FillExplode(NewUnitExplode(), core->Index(), 2, Timestamp());
}

void SingleProcesser::RequestAddSkill(AbstractSkill* skill) {
    VOR_HOOK(&SingleProcesser::RequestAddSkill, this, skill);
    if (skill == nullptr) {
        return;
    }
    // A second object of the index is not kept.
    if (m_freeSkillEntries.empty()) {
        currentSkills->try_emplace(skill->Index(), skill);
        // Room for every entry made so far, so that giving one back never allocates.
        if (m_freeSkillEntries.capacity() < currentSkills->size()) {
            // The free list is empty on this branch, so the map's size is the number of all
            // entries made. With capacity 2, a third entry reserves room for 6, and no further
            // reserve is needed until the seventh.
            m_freeSkillEntries.reserve(2 * currentSkills->size());
        }
    } else if (!currentSkills->contains(skill->Index())) {
        // A parked map node is given a new key and skill instead of allocating another. The
        // contains test comes first because a failed insert would destroy the node and lose it for
        // reuse.
        SkillMap::node_type entry = std::move(m_freeSkillEntries.back());
        m_freeSkillEntries.pop_back();
        entry.key() = skill->Index();
        entry.mapped() = engine::Ref<AbstractSkill>(skill);
        currentSkills->insert(std::move(entry));
    }
    // A skill without an owner is still reported; one whose owner is already dead is kept in the
    // map but gets no create record.
    ShipCore* owner = skill->OwnerCore();
    if (!m_isNetWork || m_isInterrupt || (owner != nullptr && owner->IsDead())) {
        return;
    }
    modes::FillSkillCreate(NewCreateUnit(), *skill, Timestamp());
}

void SingleProcesser::RequestRemoveSkill(AbstractSkill* skill) {
    VOR_HOOK(&SingleProcesser::RequestRemoveSkill, this, skill);
    if (skill == nullptr) {
        return;
    }
    // Extracting keeps the node's memory for the next RequestAddSkill. An unknown index yields an
    // empty handle, which tests false, so nothing empty is parked.
    if (SkillMap::node_type entry = currentSkills->extract(skill->Index())) {
        // Cleared so that a parked node does not hold on to the removed skill. The skill is still
        // read below, so the caller's pointer must stay valid throughout the call.
        entry.mapped() = {};
        m_freeSkillEntries.push_back(std::move(entry));
    }
    if (!m_isNetWork || m_isInterrupt) {
        return;
    }
    if (skill->Verify && !skill->IsSync) {
        // A verified skill that never reported a hit closes with a hit on itself.
        C2SSingleHit& hit = NewUnitHit();
        MHitUnit& active = hit.activeUnit.emplace();
        active.index = skill->Index();
        active.location = modes::Location(skill->transform());
        active.unitType = 2;
        MHitUnit& passive = hit.passiveUnit.emplace();
        passive.index = skill->Index();
        passive.location = modes::Location(skill->transform());
        passive.unitType = 2;
        passive.partType = 0;
        hit.timestamp = Timestamp();
        // Marks the skill as reported, so removing it again would not produce a second closing
        // hit.
        skill->IsSync = true;
    }
    modes::FillExplode(NewUnitExplode(), skill->Index(), 2, Timestamp());
}

void SingleProcesser::RequestSecondSyncState(std::int32_t time) {
    VOR_HOOK(&SingleProcesser::RequestSecondSyncState, this, time);
    if (!m_isNetWork || m_isInterrupt) {
        return;
    }
    if (SECOND_SYNC_SHIP) {
        for (const auto& ref : GetAllArmy()) {
            if (Core* ship = ref.get()) {
                // The last argument tells the kinds apart within the batch: 1 for ships, 2 for
                // skills.
                m_stateBatch.Add(ship->Index(), ship->transform()->position(), ship->Engine()->currSpeed(), 1);
            }
        }
    }
    if (SECOND_SYNC_SKILL) {
        for (const auto& [index, ref] : *currentSkills) {
            AbstractSkill* skill = ref.get();
            // The null test must stay first, as the others dereference the skill. Inactive,
            // neutral and beam skills are not synced.
            if (skill == nullptr || !skill->isActiveAndEnabled() || skill->PlayerCamp() == kNeutralCamp ||
                dynamic_cast<BeamSkill*>(skill) != nullptr) {
                continue;
            }
            m_stateBatch.Add(skill->Index(), skill->transform()->position(), skill->Speed, 2);
        }
    }
    // Stamped with the caller's time in seconds, converted here, and not with Timestamp.
    m_stateBatch.Send(time * SECOND_TO_MSEC);
}

void SingleProcesser::RequestReconnect() {
    VOR_HOOK(&SingleProcesser::RequestReconnect, this);
    if (isEndBattle) {
        return;
    }
    C2SReconnect msg;
    msg.roomType = m_gameData != nullptr ? static_cast<std::int32_t>(m_gameData->battleState) : 0;
    modes::Send(CmdCode::SINGLE_RECONNECT, msg);
    log::Error("SingleProcesser.RequestReconnect");
}

void SingleProcesser::CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                                        const std::vector<MShipLoc>& shipLocList,
                                        std::span<const std::uint8_t> arData) {
    VOR_HOOK(&SingleProcesser::CallbackReconnect, this, time, ships, shipLocList, arData);
    if (!m_isNetWork) {
        return;
    }
    // Checked before any ship is touched, so an oversized notice changes nothing.
    if (ships.size() > ProcesserLimits::Instance().maxReconnectShips) {
        VOR_ERROR("too many ships, notice dropped");
        return;
    }
    const CoreList& all = GetAllArmy();
    std::unordered_set<std::int32_t> listed;
    for (const MReconnectShip& entry : ships) {
        if (!entry.ship) {
            continue;
        }
        const MBattleShip& record = *entry.ship;
        // Noted before the lookup and whatever the status, so the final sweep spares every ship
        // the server named.
        listed.insert(record.unit->index);
        Core* core = Core::GetCoreFromIndex(all, record.unit->index);
        if (core == nullptr) {
            continue;
        }
        // A boss keeps its local hit points; the server's value is applied to other ships only.
        if (!core->IsBoss()) {
            core->Data()->SetCurHp(record.coreLife);
        }
        // A living ship needs no step here. A hidden one is announced again through
        // RequestAddSpaceship, and any other status marks the ship dead.
        if (record.status != EnumUnitStatus::LIFE) {
            if (record.status == EnumUnitStatus::HIDE) {
                RequestAddSpaceship(core);
            } else {
                core->SetDeadForNet();
            }
        }
        core->Data()->SetCurEnergy(record.energy);
        core->ApplyDamage(0, SpaceshipPart::Core);
        // A ship left below 1 hit point takes the largest possible core damage, so its end goes
        // through the normal damage path.
        if (core->Data()->curHp() < 1) {
            core->ApplyDamage(std::numeric_limits<std::int32_t>::max(), SpaceshipPart::Core);
        }
    }
    // A list shorter than the army means ships are gone: with 1, 2 and 3 in the army and only 1
    // and 3 listed, 2 is set dead.
    if (ships.size() < all.size()) {
        for (const auto& ref : all) {
            if (Core* core = ref.get(); core != nullptr && !listed.contains(core->Index())) {
                core->SetIsDead(true);
            }
        }
    }
}

void SingleProcesser::RequestAiAction(Core* core, std::int32_t id) {
    VOR_HOOK(&SingleProcesser::RequestAiAction, this, core, id);
    if (!m_isNetWork || core == nullptr) {
        return;
    }
    // Sent at once as its own message; an interrupt does not hold it back as it does the unit
    // records.
    C2SAIAction msg;
    msg.camp = core->PlayerCamp();
    msg.shipIndex = core->Index();
    modes::Send(CmdCode::SINGLE_NOTICE_AIACTION, msg);
}

} // namespace vor
