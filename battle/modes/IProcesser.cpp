/*
 * Collects what happens in a battle between two flushes and sends it in batches, and gives the
 * modes their shared ground for hosting, registries and checked input. OnStrat starts a per-frame
 * timer; the New, Add and Allocate methods fill the pending pack and the muzzle queue;
 * OnTimerEvent sends both once the interval has passed, and OnDestory drops what is left. Hosting
 * and sync-path notices act on the present ships and, apart from SetHosting, are remembered so
 * that ApplyHostingRoles can repeat them for a ship that joins later. The remaining operations are
 * neutral defaults that a mode overrides.
 */
#include "battle/modes/IProcesser.h"

#include <cmath>
#include <limits>

#include "battle/modes/ModeRecords.h"
#include "battle/modes/ModeSend.h"
#include "battle/rules/FightRange.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipExtensions.h"
#include "battle/units/ships/SyncController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "core/time/TimerMgr.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

IProcesser::IProcesser(FightData* data)
    : m_fightData(data), m_GAttackerPool(std::make_unique<ObjectPool<GAttacker>>(ATTACKER_POOL_SIZE)) {
    // Room for the whole pool is reserved up front, so queuing shots does not reallocate the
    // handle list until more than ATTACKER_POOL_SIZE are pending.
    m_attackerHandles.reserve(ATTACKER_POOL_SIZE);
}

IProcesser::~IProcesser() {
    // A processer dropped without OnDestory must not leave its listener on a running timer.
    timer.Dispose();
}

// --- lifecycle and the flush ---

void IProcesser::OnStrat() {
    VOR_HOOK(&IProcesser::OnStrat, this);
    isEndBattle = false;
    // A second start must first end the earlier timer; two live listeners would both add to
    // accTime and the flush would come too early.
    timer.Dispose();
    // Period 0 on the scaled list: fires every frame with the engine's frame time, so the
    // flush keeps its pace while the battle clock is paused.
    timer = TimerMgr::Instance().CreateTimer(0.0f, true, false);
    // The listener captures this as a bare pointer, which is why both OnDestory and the destructor
    // dispose of the timer.
    timer.AddListener([this](TimerHandle t, float elapsed) { OnTimerEvent(t, elapsed); });
    timer.Start();
}

// Ends the flush and gives up the attacker pool. OnStrat does not build the pool again, so after
// this call AllocateAttacker returns null and muzzle shots can no longer be queued.
void IProcesser::OnDestory() {
    VOR_HOOK(&IProcesser::OnDestory, this);
    timer.Dispose();
    timer = TimerHandle();
    // Unsent entries are dropped with the processer; the pool is rebuilt all free.
    m_attackerHandles.clear();
    c2SAttack.attackers.clear();
    // The handles were dropped above, so the queue holds no record of the pool when the pool goes
    // away.
    if (m_GAttackerPool) {
        m_GAttackerPool->Reset();
        m_GAttackerPool.reset();
    }
}

void IProcesser::OnTimerEvent(TimerHandle source, float elapsed) {
    VOR_HOOK(&IProcesser::OnTimerEvent, this, source, elapsed);
    // Outside a running battle the time does not count either: accTime keeps its value and pending
    // entries wait until the battle runs again.
    if (!IBattleFacade::Instance().IsGaming()) {
        return;
    }
    accTime += elapsed;
    // The interval has to be exceeded, not just reached. With an interval of 0.1 and frames of
    // 0.04 the sums are 0.04, 0.08 and 0.12, so the third frame flushes; the next interval starts
    // at 0, not at 0.02.
    if (accTime <= totalTime) {
        return;
    }
    accTime = 0.0f; // the excess over the interval is dropped
    if (IsSendFightPack()) {
        // The pack is sent before it is cleared, and only when it holds something, so quiet
        // intervals cost no message.
        modes::Send(CmdCode::SINGLE_UNIT_HIT_PACK, fightPack);
        ClearFightPack();
    }
    // The muzzle queue has its own emptiness check and its own message, so shots go out even when
    // the fight pack had nothing to send.
    UploadMuzzleShootPack();
}

bool IProcesser::IsSendFightPack() const {
    VOR_HOOK(&IProcesser::IsSendFightPack, this);
    // One filled list is enough to send the pack; all three travel in the same message, the others
    // empty.
    return !fightPack.createUnit.empty() || !fightPack.unitHit.empty() || !fightPack.unitExplode.empty();
}

void IProcesser::ClearFightPack() {
    VOR_HOOK(&IProcesser::ClearFightPack, this);
    // The entries are kept, with their storage, for the next interval's requests.
    fightPack.createUnit.Shrink(0);
    // All three lists have to be emptied together: an entry left in any of them would make
    // IsSendFightPack true again and be sent twice.
    fightPack.unitHit.Shrink(0);
    fightPack.unitExplode.Shrink(0);
}

void IProcesser::UploadMuzzleShootPack() {
    VOR_HOOK(&IProcesser::UploadMuzzleShootPack, this);
    if (!HasMuzzleShootPack()) {
        return;
    }
    // Element-wise assignment reuses the list's storage from the last flush.
    c2SAttack.attackers.resize(m_attackerHandles.size());
    for (std::size_t i = 0; i < m_attackerHandles.size(); ++i) {
        // The records are copied at flush time, not when they were queued, so everything a caller
        // wrote into an allocated record up to this moment is included.
        c2SAttack.attackers[i] = *m_attackerHandles[i];
    }
    modes::Send(CmdCode::PVP_ATTACK, c2SAttack);
    // Releasing comes last: once a record is back in the pool it may be given out and overwritten.
    ClearMuzzleShootPack();
}

void IProcesser::ClearMuzzleShootPack() {
    VOR_HOOK(&IProcesser::ClearMuzzleShootPack, this);
    // The handles go back to the pool before the list is cleared, and clearing it keeps them from
    // being released a second time. Without a pool there is nothing to give back and the lists are
    // simply emptied.
    if (m_GAttackerPool) {
        for (const auto& handle : m_attackerHandles) {
            m_GAttackerPool->Release(handle);
        }
    }
    m_attackerHandles.clear();
    c2SAttack.attackers.clear();
}

void IProcesser::AddCreateUnit(const C2SSingleCreateUnit& createUnit) {
    VOR_HOOK(&IProcesser::AddCreateUnit, this, createUnit);
    // The entry is copied into the pending pack, so the caller's object may change or go away
    // afterwards. NewCreateUnit avoids that copy by letting the caller fill the entry in place.
    NewCreateUnit() = createUnit;
}

void IProcesser::AddUnitHit(const C2SSingleHit& hit) {
    VOR_HOOK(&IProcesser::AddUnitHit, this, hit);
    NewUnitHit() = hit;
}

void IProcesser::AddUnitExplode(const C2SSingleUnitExplode& explode) {
    VOR_HOOK(&IProcesser::AddUnitExplode, this, explode);
    NewUnitExplode() = explode;
}

// Adds an entry to the pending pack and returns it for filling. The reference is to be used at
// once and not kept, as the next flush clears the list it points into.
C2SSingleCreateUnit& IProcesser::NewCreateUnit() {
    VOR_HOOK(&IProcesser::NewCreateUnit, this);
    return modes::Fresh(fightPack.createUnit);
}

C2SSingleHit& IProcesser::NewUnitHit() {
    VOR_HOOK(&IProcesser::NewUnitHit, this);
    // The entry counts as pending from here on, whether or not the caller fills it, so ask for one
    // only when there is a hit to report.
    return modes::Fresh(fightPack.unitHit);
}

C2SSingleUnitExplode& IProcesser::NewUnitExplode() {
    VOR_HOOK(&IProcesser::NewUnitExplode, this);
    return modes::Fresh(fightPack.unitExplode);
}

// Takes a record from the pool and queues it in the same step, so the caller only fills it in and
// does not have to add it. The pool owns the record; the pointer is good until the next flush or
// OnDestory releases it.
GAttacker* IProcesser::AllocateAttacker() {
    VOR_HOOK(&IProcesser::AllocateAttacker, this);
    // The pool is missing once OnDestory has run.
    VOR_FAIL_NULL_V(m_GAttackerPool, nullptr);
    auto handle = m_GAttackerPool->Allocate();
    // A failed allocation is left out of the queue, so the flush can dereference each handle
    // without a check.
    VOR_FAIL_COND_V(!handle, nullptr, "the pool gave no record");
    m_attackerHandles.push_back(handle);
    return handle.Get();
}

// Accepts a record from AllocateAttacker as well as one the caller built itself. Only the newest
// handle is compared, so a pooled record has to be handed in before the next one is allocated; an
// older one would be queued again as a copy.
void IProcesser::AddMuzzleShootPack(GAttacker* gAttacker) {
    VOR_HOOK(&IProcesser::AddMuzzleShootPack, this, gAttacker);
    VOR_FAIL_NULL(gAttacker);
    // AllocateAttacker already queued the record; a record from elsewhere is copied into one.
    if (!m_attackerHandles.empty() && m_attackerHandles.back().Get() == gAttacker) {
        return;
    }
    // When no pooled record can be had, the shot is dropped and the caller is not told.
    if (GAttacker* pooled = AllocateAttacker()) {
        *pooled = *gAttacker;
    }
}

namespace {

// Under hosting the ship follows synced paths unless this client is the master, who steers it.
// With needHosting true and isSelfMaster false the path flag is true; in the other three
// combinations it is false.
void ApplySelfHosting(Core* core, bool needHosting, bool isSelfMaster) {
    core->SetIsHosting(needHosting);
    core->Sync()->SetSyncPath(needHosting && !isSelfMaster);
}

// Only state 2 marks the ship as hosted. For the master, state 0 turns path following on, state 2
// turns it off because the master now steers the ship, and state 1 leaves it as it was. For
// another client, states 0 to 2 all turn it on. Any other state clears the hosting flag and leaves
// the path flag alone.
void ApplyOtherHosting(Core* core, std::int32_t state, bool isSelfMaster) {
    core->SetIsHosting(state == 2);
    if (isSelfMaster) {
        if (state == 0) {
            core->Sync()->SetSyncPath(true);
        } else if (state == 2) {
            core->Sync()->SetSyncPath(false);
        }
    } else if (state >= 0 && state <= 2) {
        core->Sync()->SetSyncPath(true);
    }
}

// Enemy ships are always marked as hosted here; the master steers them and everyone else follows
// the synced path. Null and non-enemy ships are passed over, so callers can hand in the whole army
// unfiltered.
void ApplyEnemyHostingWolf(Core* core, bool isSelfMaster) {
    if (core != nullptr && ShipExtensions::IsEnemy(core)) {
        core->SetIsHosting(true);
        core->Sync()->SetSyncPath(!isSelfMaster);
    }
}

// The master steers the own and the enemy side; any other client its own ships.
void ApplySyncPathRole(Core* core, bool master) {
    // Ships outside the role are left untouched, not switched to path following. A client that is
    // not the master therefore keeps whatever flag its enemy ships already had.
    if (core != nullptr && (ShipExtensions::IsClient(core) || (master && ShipExtensions::IsEnemy(core)))) {
        core->Sync()->SetSyncPath(false);
    }
}

} // namespace

// --- flags, hosting and sync paths ---

void IProcesser::SetMaster(bool isMaster) {
    VOR_HOOK(&IProcesser::SetMaster, this, isMaster);
    // Only the flag changes here; the ships' paths and hosting follow through the separate calls
    // below.
    m_isMaster = isMaster;
}

void IProcesser::SetInterrupt(bool isInterrupt) {
    VOR_HOOK(&IProcesser::SetInterrupt, this, isInterrupt);
    m_isInterrupt = isInterrupt;
}

bool IProcesser::IsAllowOperateShip() {
    VOR_HOOK(&IProcesser::IsAllowOperateShip, this);
    // The base lets the player steer; a mode that wants to forbid it overrides this, as the guild
    // mode does for automatic fights.
    return true;
}

// Acts on the ships present now and, unlike the duel variants, is not remembered, so a ship added
// later does not receive it through ApplyHostingRoles. The path flag is the opposite of the
// hosting flag here: hosting on means path following off.
void IProcesser::SetHosting(std::int64_t hostingPlayer, bool needHosting) {
    VOR_HOOK(&IProcesser::SetHosting, this, hostingPlayer, needHosting);
    for (const auto& ref : GetAllArmy()) {
        if (Core* core = ref.get(); core != nullptr && core->PlayerID() == hostingPlayer) {
            core->SetIsHosting(needHosting);
            core->Sync()->SetSyncPath(!needHosting);
        }
    }
}

void IProcesser::SetSelfHostingDuel(std::int64_t hostingPlayer, bool needHosting, bool isSelfMaster) {
    VOR_HOOK(&IProcesser::SetSelfHostingDuel, this, hostingPlayer, needHosting, isSelfMaster);
    // Remembered before it is applied, so the notice also counts when the player has no ship yet.
    // The 0 only fills the state field, which is not read for a self entry.
    RememberHosting({hostingPlayer, true, needHosting, 0, isSelfMaster});
    for (const auto& ref : GetAllArmy()) {
        if (Core* core = ref.get(); core != nullptr && core->PlayerID() == hostingPlayer) {
            ApplySelfHosting(core, needHosting, isSelfMaster);
        }
    }
}

void IProcesser::SetOtherHostingDuel(std::int64_t hostingPlayer, std::int32_t state, bool isSelfMaster) {
    VOR_HOOK(&IProcesser::SetOtherHostingDuel, this, hostingPlayer, state, isSelfMaster);
    // The reverse of the self entry: self is false, needHosting is a filler, and ApplyHostingRoles
    // reads the state instead.
    RememberHosting({hostingPlayer, false, false, state, isSelfMaster});
    for (const auto& ref : GetAllArmy()) {
        if (Core* core = ref.get(); core != nullptr && core->PlayerID() == hostingPlayer) {
            ApplyOtherHosting(core, state, isSelfMaster);
        }
    }
}

void IProcesser::SetEnemyHostingWolf(bool isSelfMaster) {
    VOR_HOOK(&IProcesser::SetEnemyHostingWolf, this, isSelfMaster);
    // Storing false matters as well. The optional tells "no wolf notice so far" from "a notice
    // came and another client is the master", and only the first leaves later enemies alone.
    m_enemyHostingWolf = isSelfMaster;
    for (const auto& ref : GetAllArmy()) {
        ApplyEnemyHostingWolf(ref.get(), isSelfMaster);
    }
}

void IProcesser::SetMasterSyncPath() {
    VOR_HOOK(&IProcesser::SetMasterSyncPath, this);
    // The role is kept for ships that join later; it replaces an earlier Self role, so the last of
    // the two calls decides.
    m_syncPathRole = SyncPathRole::Master;
    for (const auto& ref : GetAllArmy()) {
        ApplySyncPathRole(ref.get(), true);
    }
}

void IProcesser::SetSelfSyncPath() {
    VOR_HOOK(&IProcesser::SetSelfSyncPath, this);
    // For ships already present this does not undo an earlier master call: enemy ships keep the
    // path flag they were given. Only ships added later see the Self role alone.
    m_syncPathRole = SyncPathRole::Self;
    for (const auto& ref : GetAllArmy()) {
        ApplySyncPathRole(ref.get(), false);
    }
}

// Brings one newly added ship to the state the others reached through the notices, using the same
// helpers as the setters so the two ways cannot drift apart.
void IProcesser::ApplyHostingRoles(Core* core) const {
    VOR_HOOK(&IProcesser::ApplyHostingRoles, this, core);
    if (core == nullptr) {
        return;
    }
    // The order of the master notice: the sync paths, the player's hosting, the wolf enemies.
    if (m_syncPathRole != SyncPathRole::None) {
        // Later steps may overwrite this one. An enemy ship gets path following off from the
        // Master role, then on again if its player has a remembered other-hosting entry with state
        // 0 or, on a client that is not the master, any state from 0 to 2.
        ApplySyncPathRole(core, m_syncPathRole == SyncPathRole::Master);
    }
    for (const PlayerHosting& h : m_playerHosting) {
        // RememberHosting keeps one entry per player, so at most one entry matches the ship.
        if (h.player != core->PlayerID()) {
            continue;
        }
        if (h.self) {
            ApplySelfHosting(core, h.needHosting, h.isSelfMaster);
        } else {
            ApplyOtherHosting(core, h.state, h.isSelfMaster);
        }
    }
    // Without a wolf notice this step is skipped and the player's own entry stands.
    if (m_enemyHostingWolf.has_value()) {
        ApplyEnemyHostingWolf(core, *m_enemyHostingWolf);
    }
}

// Keeps one entry per player. A self entry and an other entry for the same player replace each
// other, so ApplyHostingRoles never has to settle a conflict between them.
void IProcesser::RememberHosting(const PlayerHosting& hosting) {
    VOR_HOOK(&IProcesser::RememberHosting, this, hosting);
    for (PlayerHosting& h : m_playerHosting) {
        if (h.player == hosting.player) {
            h = hosting; // the latest notice decides
            return;
        }
    }
    // The list has a fixed upper bound, so a stream of unknown player ids cannot make it grow
    // without end. Players already listed are still updated when it is full, and the calling
    // setter still applies the notice to the ships present; only ships added later miss it.
    VOR_FAIL_COND(m_playerHosting.size() >= kMaxRememberedPlayers,
                  "more than " + std::to_string(kMaxRememberedPlayers) + " players, player " +
                      std::to_string(hosting.player) + " not kept for later ships");
    m_playerHosting.push_back(hosting);
}

// --- registries ---

void IProcesser::RequestAddUav(UAVCore* core) {
    VOR_HOOK(&IProcesser::RequestAddUav, this, core);
    // The registry can be absent, in which case registering is silently skipped, just as the
    // lookups below then report nothing found.
    if (core == nullptr || !currentUavCores) {
        return;
    }
    (*currentUavCores)[core->Index()] = core; // a second drone of the index replaces the first
}

void IProcesser::RequestAddSkillForReplay(AbstractSkill* skill) {
    VOR_HOOK(&IProcesser::RequestAddSkillForReplay, this, skill);
    if (skill == nullptr || !currentSkills) {
        return;
    }
    // This differs from the drones above: registering a skill index again has no effect, so a
    // lookup keeps returning the object that came first.
    currentSkills->try_emplace(skill->Index(), skill); // the first object of the index stays
}

// Returns null for a missing registry, an unknown index and an emptied reference alike, so one
// null check is enough for the caller.
UAVCore* IProcesser::FindUav(std::int32_t index) const {
    VOR_HOOK(&IProcesser::FindUav, this, index);
    if (!currentUavCores) {
        return nullptr;
    }
    auto it = currentUavCores->find(index);
    return it != currentUavCores->end() ? it->second.get() : nullptr;
}

AbstractSkill* IProcesser::FindSkill(std::int32_t index) const {
    VOR_HOOK(&IProcesser::FindSkill, this, index);
    if (!currentSkills) {
        return nullptr;
    }
    auto it = currentSkills->find(index);
    // The map keeps a reference wrapper; callers get the bare pointer and must not take ownership
    // of it.
    return it != currentSkills->end() ? it->second.get() : nullptr;
}

// --- the base's own sends ---

void IProcesser::RequestObstaclesCreat(std::int32_t num) {
    VOR_HOOK(&IProcesser::RequestObstaclesCreat, this, num);
    // An interrupted battle asks for no more falling stones; of the base's own sends this is the
    // one that looks at the flag.
    if (m_isInterrupt) {
        return;
    }
    C2SFallingStoneUp msg;
    msg.num = num;
    modes::Send(CmdCode::FALLING_STONE, msg);
}

void IProcesser::RequestChangeAttackTarget(Core* core, ShipCore* tgt, ShipCore* aiTgt) {
    VOR_HOOK(&IProcesser::RequestChangeAttackTarget, this, core, tgt, aiTgt);
    // Asked before anything is read from the ship, so a ship this client may not speak for sends
    // nothing.
    if (!IBattleFacade::Instance().CanSendProtocol(core)) {
        return;
    }
    C2SShipChangeTarget msg;
    msg.index = core->Index();
    // Index 0 stands for no target. Both fields are always filled, so clearing a target is sent as
    // 0 rather than left out.
    msg.targetIndex = tgt != nullptr ? tgt->Index() : 0;
    msg.targetAiIndex = aiTgt != nullptr ? aiTgt->Index() : 0;
    modes::Send(CmdCode::PVP_CHANGE_ATTACKTARGET, msg);
}

void IProcesser::RequestCahangeBattleSpeed(float speed) {
    VOR_HOOK(&IProcesser::RequestCahangeBattleSpeed, this, speed);
    // Only the request goes out; nothing is changed locally here.
    C2SChangeFieldSpeed msg;
    msg.speed = speed;
    modes::Send(CmdCode::CHANGE_FILED_SPEED, msg);
}

void IProcesser::RequesShipRetreat(Core* core) {
    VOR_HOOK(&IProcesser::RequesShipRetreat, this, core);
    // No message is sent: the request goes straight to the callback that a server retreat notice
    // also reaches, so a mode needs to handle the retreat in one place only.
    CallbackShipRetreat(core);
}

// --- checked notice input ---

bool IProcesser::ReadLocation(const MLocation& loc, engine::Vector3& out, std::string_view where) {
    // Turns a position from a notice into one on the battle plane. On failure out is left as it
    // was, so the caller must look at the result before using it.
    VOR_HOOK(&IProcesser::ReadLocation, loc, out, where);
    // Tested before clamping, because NaN compares false with every bound. The y value is not
    // tested since it is not used.
    if (!std::isfinite(loc.x) || !std::isfinite(loc.z)) {
        log::ErrorAt(where, "non-finite position");
        return false;
    }
    // The height is always set to 0 and the point is brought into the game range, so a far-off
    // position is moved rather than refused.
    out = FightRange::ClampGameRange({loc.x, 0.0f, loc.z}, 0.0f);
    return true;
}

bool IProcesser::ReadDirection(const MDirection& dir, engine::Vector3& out, std::string_view where) {
    VOR_HOOK(&IProcesser::ReadDirection, dir, out, where);
    // One bad component rejects the whole direction and leaves out unchanged. Length is not looked
    // at: a zero or unnormalised direction passes as it is.
    if (!std::isfinite(dir.rotationX) || !std::isfinite(dir.rotationY) || !std::isfinite(dir.rotationZ)) {
        log::ErrorAt(where, "non-finite direction");
        return false;
    }
    out = {dir.rotationX, dir.rotationY, dir.rotationZ};
    return true;
}

// --- the operations the base leaves to the modes ---

bool IProcesser::RequestLoadingEnd() {
    VOR_HOOK(&IProcesser::RequestLoadingEnd, this);
    // False is the neutral answer for the requests here: the base did nothing, and a mode
    // overrides what it supports.
    return false;
}

void IProcesser::RequestBeginFight() {
    VOR_HOOK(&IProcesser::RequestBeginFight, this);
}

bool IProcesser::RequestStartBattle() {
    VOR_HOOK(&IProcesser::RequestStartBattle, this);
    return false;
}

void IProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&IProcesser::RequestEndBattle, this, result, isNormalExit);
}

void IProcesser::RequestPing() {
    VOR_HOOK(&IProcesser::RequestPing, this);
}

void IProcesser::CallbackPing(std::int32_t time) {
    VOR_HOOK(&IProcesser::CallbackPing, this, time);
}

void IProcesser::RequestForceExit() {
    VOR_HOOK(&IProcesser::RequestForceExit, this);
}

void IProcesser::CallbackForceExit(const S2CNoticeQuitFight& data) {
    VOR_HOOK(&IProcesser::CallbackForceExit, this, data);
}

void IProcesser::RequestSyncFormation(Core* core) {
    VOR_HOOK(&IProcesser::RequestSyncFormation, this, core);
}

void IProcesser::RequestAddSpaceship(Core* core) {
    VOR_HOOK(&IProcesser::RequestAddSpaceship, this, core);
}

void IProcesser::RequestRemoveSpaceship(Core* core) {
    VOR_HOOK(&IProcesser::RequestRemoveSpaceship, this, core);
}

void IProcesser::RequestReleaseDrone(Core* core, std::int32_t droneIndex) {
    VOR_HOOK(&IProcesser::RequestReleaseDrone, this, core, droneIndex);
}

void IProcesser::CallbackReleaseDrone(std::int32_t index, std::int32_t droneIndex) {
    VOR_HOOK(&IProcesser::CallbackReleaseDrone, this, index, droneIndex);
}

void IProcesser::RequestRemoveUav(UAVCore* core) {
    VOR_HOOK(&IProcesser::RequestRemoveUav, this, core);
}

bool IProcesser::RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                                    BaseCore* target) {
    VOR_HOOK(&IProcesser::RequestMuzzleShoot, this, core, muzzle, muzzleIndex, dc, target);
    return false;
}

void IProcesser::RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                       DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&IProcesser::RequestUavMuzzleShoot, this, uavCore, muzzle, muzzleIndex, dc, target);
}

bool IProcesser::RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                                     bool validePoint, std::int32_t releasePart) {
    VOR_HOOK(&IProcesser::RequestReleaseSkill, this, core, dc, target, targetPoint, validePoint, releasePart);
    return false;
}

bool IProcesser::CallbackReleaseSkill(Core* core, DeviceData* dc, Core* target, engine::Vector3 targetPoint,
                                      bool validePoint, std::int32_t releasePart) {
    // CallbackReleaseSkill is overloaded, as the façade also calls it with a whole notice, so the
    // hook has to spell out the signature to pick this one. A changed parameter list must be
    // changed here too.
    VOR_HOOK_AS(bool(IProcesser::*)(Core*, DeviceData*, Core*, engine::Vector3, bool, std::int32_t),
                &IProcesser::CallbackReleaseSkill, this, core, dc, target, targetPoint, validePoint, releasePart);
    return true;
}

void IProcesser::RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&IProcesser::RequestReadyReleaseSkill, this, shipId, deviceId);
}

void IProcesser::CallbackReadyReleaseSkill(Core* core, DeviceData* dc) {
    VOR_HOOK(&IProcesser::CallbackReadyReleaseSkill, this, core, dc);
}

void IProcesser::RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&IProcesser::RequestCancelReleaseSkill, this, shipId, deviceId);
}

void IProcesser::CallbackCancelReleaseSkill(Core* core, DeviceData* dc) {
    VOR_HOOK(&IProcesser::CallbackCancelReleaseSkill, this, core, dc);
}

void IProcesser::RequestAddSkill(AbstractSkill* skill) {
    VOR_HOOK(&IProcesser::RequestAddSkill, this, skill);
}

void IProcesser::RequestRemoveSkill(AbstractSkill* skill) {
    VOR_HOOK(&IProcesser::RequestRemoveSkill, this, skill);
}

void IProcesser::RemoveSkill(std::int32_t skillIndex) {
    VOR_HOOK(&IProcesser::RemoveSkill, this, skillIndex);
}

bool IProcesser::RequestReleaseShield(Core* core) {
    VOR_HOOK(&IProcesser::RequestReleaseShield, this, core);
    return false;
}

bool IProcesser::CallbackReleaseShield(Core* core, bool result) {
    VOR_HOOK(&IProcesser::CallbackReleaseShield, this, core, result);
    // The façade stores this answer as the ship's protecting flag, so a mode that does not
    // override the callback leaves ships unprotected even when the server granted the shield.
    return false;
}

void IProcesser::RequestCancelReleaseShield(Core* core) {
    VOR_HOOK(&IProcesser::RequestCancelReleaseShield, this, core);
}

void IProcesser::CallbackCancelReleaseShield(Core* core, bool result) {
    VOR_HOOK(&IProcesser::CallbackCancelReleaseShield, this, core, result);
}

void IProcesser::RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&IProcesser::RequestAddEffect, this, effect, number, action, param);
}

void IProcesser::RequestRemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&IProcesser::RequestRemoveEffect, this, effect);
}

void IProcesser::NoticeBuffCreateCallback(const S2CNoticeBuffCreate& buffCreate) {
    VOR_HOOK(&IProcesser::NoticeBuffCreateCallback, this, buffCreate);
}

float IProcesser::RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target) {
    VOR_HOOK(&IProcesser::RequesSkillBuff, this, releaseCore, skill, target);
    // The largest float marks that the base worked out no rate; callers have to tell it from a
    // real one, which an answer of 0 would not allow.
    return std::numeric_limits<float>::max();
}

bool IProcesser::RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill, float distance) {
    VOR_HOOK(&IProcesser::RequestDamageSpaceship, this, beAttack, partType, skill, distance);
    return false;
}

bool IProcesser::RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack) {
    VOR_HOOK(&IProcesser::RequestEffectDamageSpaceship, this, effect, beAttack);
    return false;
}

bool IProcesser::RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&IProcesser::RequestDamageUav, this, beAttack, skill);
    return false;
}

bool IProcesser::RequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack) {
    VOR_HOOK(&IProcesser::RequestEffectDamageUav, this, effect, beAttack);
    return false;
}

bool IProcesser::RequestDamageSkill(AbstractSkill* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&IProcesser::RequestDamageSkill, this, beAttack, skill);
    return false;
}

bool IProcesser::RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack) {
    VOR_HOOK(&IProcesser::RequestEffectDamageSkill, this, effect, beAttack);
    return false;
}

bool IProcesser::RequestDamageDefender(Core* beAttack, AbstractSkill* skill) {
    // Both RequestDamageDefender overloads name their full signature for the hook, since the bare
    // member name would be ambiguous. A mode that overrides one of them does not thereby change
    // the other.
    VOR_HOOK_AS(bool(IProcesser::*)(Core*, AbstractSkill*), &IProcesser::RequestDamageDefender, this, beAttack, skill);
    return false;
}

bool IProcesser::RequestDamageDefender(Core* beAttack, AbstractSkill* skill, engine::Vector3 hitPoint) {
    VOR_HOOK_AS(bool(IProcesser::*)(Core*, AbstractSkill*, engine::Vector3), &IProcesser::RequestDamageDefender, this,
                beAttack, skill, hitPoint);
    return false;
}

void IProcesser::CallbackDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&IProcesser::CallbackDamage, this, data);
}

void IProcesser::CallbackShieldDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&IProcesser::CallbackShieldDamage, this, data);
}

void IProcesser::CallbackBuffDamage(const S2CSingleBuffDamage& data) {
    VOR_HOOK(&IProcesser::CallbackBuffDamage, this, data);
}

void IProcesser::RequestLocalDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                                    std::int32_t partType, Core* srcCore, std::int32_t shieldHp, std::int32_t shipHp) {
    VOR_HOOK(&IProcesser::RequestLocalDamage, this, index, core, unitType, damage, partType, srcCore, shieldHp, shipHp);
}

void IProcesser::RequestLocalShieldDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                                          std::int32_t partType, std::int32_t shieldHp) {
    VOR_HOOK(&IProcesser::RequestLocalShieldDamage, this, index, core, unitType, damage, partType, shieldHp);
}

void IProcesser::RequestSecondSyncState(std::int32_t time) {
    VOR_HOOK(&IProcesser::RequestSecondSyncState, this, time);
}

void IProcesser::RequestFrameSyncState(std::int32_t time) {
    VOR_HOOK(&IProcesser::RequestFrameSyncState, this, time);
}

void IProcesser::CallbackSyncUpdateLoc(float deltaTime, const CoreList& list, const std::vector<MShipLoc>& loc) {
    VOR_HOOK(&IProcesser::CallbackSyncUpdateLoc, this, deltaTime, list, loc);
}

void IProcesser::RequestSyncPath(Core* core) {
    VOR_HOOK(&IProcesser::RequestSyncPath, this, core);
}

void IProcesser::CallbackSyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points) {
    VOR_HOOK(&IProcesser::CallbackSyncPath, this, core, tgtCore, points);
}

void IProcesser::RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                      const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&IProcesser::RequestTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
}

void IProcesser::CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                       const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&IProcesser::CallbackTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
}

void IProcesser::RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger, Core* core,
                                         const std::string& param, const std::string& param2) {
    VOR_HOOK(&IProcesser::RequestTriggerCharacter, this, characterId, index, trigger, core, param, param2);
}

void IProcesser::RequestSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&IProcesser::RequestSwitchOrder, this, core, orderId);
}

void IProcesser::CalllbackSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&IProcesser::CalllbackSwitchOrder, this, core, orderId);
}

void IProcesser::RequestPlayEmoji(std::int32_t emojiId) {
    VOR_HOOK(&IProcesser::RequestPlayEmoji, this, emojiId);
}

void IProcesser::CallbackPlayEmoji(std::int32_t emojiId) {
    VOR_HOOK(&IProcesser::CallbackPlayEmoji, this, emojiId);
}

void IProcesser::RequestCollectFire(const std::vector<Core*>& list, Core* target) {
    VOR_HOOK(&IProcesser::RequestCollectFire, this, list, target);
}

// Takes ship indices as the notice carries them, while the request above takes ship pointers, so
// an override has to resolve the indices and allow for ships that are gone.
void IProcesser::CallbackCollectFire(const std::vector<std::int32_t>& shipList, std::int32_t targetIndex) {
    VOR_HOOK(&IProcesser::CallbackCollectFire, this, shipList, targetIndex);
}

void IProcesser::CallbackPlayerOffline() {
    VOR_HOOK(&IProcesser::CallbackPlayerOffline, this);
}

void IProcesser::RequestReconnect() {
    VOR_HOOK(&IProcesser::RequestReconnect, this);
}

void IProcesser::CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                                   const std::vector<MShipLoc>& shipLocList, std::span<const std::uint8_t> arData) {
    // The byte span is borrowed from the caller's message; an override that needs the data later
    // must copy it.
    VOR_HOOK(&IProcesser::CallbackReconnect, this, time, ships, shipLocList, arData);
}

void IProcesser::RequestRelive() {
    VOR_HOOK(&IProcesser::RequestRelive, this);
}

void IProcesser::RequestAiAction(Core* core, std::int32_t id) {
    VOR_HOOK(&IProcesser::RequestAiAction, this, core, id);
}

} // namespace vor
