// The notices the base processer applies itself; networked modes get them from the server,
// offline modes build the same records and pass them in, the replay feeds recorded ones.

#include <cmath>
#include <string>

#include "battle/modes/IProcesser.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/Muzzle.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// The ship list the lookups below search. It is fetched from the facade on each call and passed on
// by reference, so nothing here holds on to it between notices.
const CoreList& Relative() {
    return IBattleFacade::Instance().LogicRequestAllArmyInGame();
}

// Gives nullptr when no ship carries the index. Callers must test the result, since a notice can
// name a drone, a skill or a unit that is no longer there.
Core* ByIndex(std::int32_t index) {
    return Core::GetCoreFromIndex(Relative(), index);
}

// One zero component is enough to fail: (0.6, 0.1, 0.8) passes, (0.6, 0, 0.8) does not. The skill
// notices below then keep the ship's present facing.
bool AllNonZero(engine::Vector3 v) {
    return v.x != 0.0f && v.y != 0.0f && v.z != 0.0f;
}

// Compares each component with a tolerance that grows with its size but never drops below about
// 9.5e-7. Near 100 the tolerance is 1e-4, so a gap of 5e-5 counts as equal. The fixed floor
// matters at zero: with the relative part alone, two zeros would test 0 < 0 and come out
// different. A NaN component never compares as near.
bool Approximately(engine::Vector3 a, engine::Vector3 b) {
    auto near = [](float x, float y) {
        return std::fabs(x - y) < std::max(1e-6f * std::max(std::fabs(x), std::fabs(y)), 1.1920929e-7f * 8.0f);
    };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

// Copies the indexes in message order. The notice is const and keeps its own list, while the shot
// or skill gets a separate queue.
SkillIndexQueue QueueOf(const std::vector<std::int32_t>& indexes) {
    return {indexes.begin(), indexes.end()};
}

} // namespace

// Places one ship at the position and facing the notice gives. The ship is looked up by unique id
// here, not by the battle index the other notices use.
void IProcesser::CallbackPvpFormation(const S2CPvPNoticeFormation& data) {
    VOR_HOOK(&IProcesser::CallbackPvpFormation, this, data);
    Core* ship = Core::GetCoreFromUniqueId(Relative(), data.shipId);
    if (ship == nullptr) {
        return;
    }
    engine::Vector3 position;
    engine::Vector3 direction;
    // Both vectors are read before the ship is touched, so a bad direction cannot leave it moved
    // but not turned.
    if (!ReadLocation(*data.loc, position, vor_hook_name_.view()) ||
        !ReadDirection(*data.direction, direction, vor_hook_name_.view())) {
        return;
    }
    ship->transform()->SetPosition(position);
    // A zero vector has no direction to face, so the ship takes the new position and keeps its old
    // facing.
    if (direction != engine::Vector3{}) {
        ship->transform()->SetForward(direction);
    }
}

// Applies the damage entries first and the deaths after them, so a unit that is hit and destroyed
// in the same pack takes its hit before it is marked dead.
void IProcesser::CallbackHitPack(const S2CUnitHitPack& data) {
    VOR_HOOK(&IProcesser::CallbackHitPack, this, data);
    // The limit covers both lists together and is tested before anything is applied, so an
    // oversized pack has no partial effect.
    if (data.singleHitHp.size() + data.unitExplode.size() > ProcesserLimits::Instance().maxHitPackEntries) {
        VOR_ERROR("too many entries, notice dropped");
        return;
    }
    IBattleFacade& proxy = IBattleFacade::Instance();
    for (const S2CSingleHitHp& hit : data.singleHitHp) {
        // Part type 5 goes to the shield callback; other part types take the ordinary damage path.
        if (hit.partType == 5) {
            proxy.onDamageShieldCallback(hit);
        } else {
            proxy.onDamageCallback(hit);
        }
    }
    for (const MExplodeUnit& unit : data.unitExplode) {
        if (unit.unitType == 1) {
            // A ship flagged as escaped is not marked dead here and gets no entry in the death
            // log.
            if (unit.isEscape) {
                continue;
            }
            Core* ship = ByIndex(unit.index);
            Core* attacker = ByIndex(unit.enemyIndex);
            if (ship != nullptr) {
                ship->SetDeadForNet();
                // The attacker is needed for the log alone. When its index finds no ship, the
                // victim still dies and just the log entry is left out.
                if (attacker != nullptr) {
                    proxy.onShipDeathBattleLog(ship, attacker);
                }
            }
            continue;
        }
        // Unit types other than 1 are looked up among the drones. The IsDead test keeps a drone
        // that has already died from being killed a second time.
        UAVCore* drone = FindUav(unit.index);
        if (drone != nullptr && !drone->IsDead()) {
            // The entry is erased under the same index the drone was found by, before the drone is
            // told to die.
            currentUavCores->erase(unit.index);
            drone->SetDeadForNet();
        }
    }
}

void IProcesser::CallbackShipRetreat(Core* core) {
    VOR_HOOK(&IProcesser::CallbackShipRetreat, this, core);
    if (core != nullptr) {
        core->ChangeState(ShipStatus::JumpOut);
    }
}

// The queue is taken by value, so the size check works on this method's own copy, which can then
// be moved to the scene root. Without a scene root the indexes are dropped without an error.
void IProcesser::CallbackObstaclesCreat(SkillIndexQueue skillIndex) {
    VOR_HOOK(&IProcesser::CallbackObstaclesCreat, this, skillIndex);
    if (skillIndex.size() > ProcesserLimits::Instance().maxStoneIndexes) {
        VOR_ERROR("too many stone indexes, notice dropped");
        return;
    }
    if (ISceneRoot* gm = ISceneRoot::Instance()) {
        gm->SetCacheStoneIndex(std::move(skillIndex));
    }
}

// Works in two passes. The first checks the attacker count and each attacker's skill indexes, the
// second fires. An oversized list on the last attacker therefore stops the whole notice before the
// first shot.
void IProcesser::CallbackMuzzleShoot(const S2CNoticeAttack& data) {
    VOR_HOOK(&IProcesser::CallbackMuzzleShoot, this, data);
    if (data.attackers.empty()) {
        return;
    }
    if (data.attackers.size() > ProcesserLimits::Instance().maxNoticeEntries) {
        VOR_ERROR("too many attackers, notice dropped");
        return;
    }
    for (const GAttacker& attacker : data.attackers) {
        if (attacker.skillIndexs.size() > ProcesserLimits::Instance().maxSkillIndexs) {
            VOR_ERROR("too many skill indexes, notice dropped");
            return;
        }
    }
    IBattleFacade& proxy = IBattleFacade::Instance();
    const bool gvg = proxy.getBattleState() == BattleState::GVG;
    for (const GAttacker& attacker : data.attackers) {
        if (attacker.unitType == 1) {
            float scale = 1.0f;
            // The ammunition record is read only in a GVG battle and only when the attacker says
            // it uses ammunition. In other cases the scale stays at 1.
            if (gvg && attacker.useAmmo) {
                scale = proxy.GetTitanAmmunitionScaleFactor(attacker.ammo->templateId);
            }
            // Type 1 fires as a ship and type 3 as a drone; other types are passed over. The scale
            // reaches ship shots only.
            ApplyShipShot(attacker, scale);
        } else if (attacker.unitType == 3) {
            ApplyDroneShot(attacker);
        }
    }
}

// Fires one ship weapon and starts its cooldown. The target index is tried against ships, then
// drones, then skills, and the first match wins. A target that is not found stays null and the
// shot is still released, unlike a drone's shot, which needs one.
void IProcesser::ApplyShipShot(const GAttacker& attacker, float scale) {
    VOR_HOOK(&IProcesser::ApplyShipShot, this, attacker, scale);
    const CoreList& all = GetAllArmy();
    Core* ship = Core::GetCoreFromIndex(all, attacker.attackIndex);
    BaseCore* target = Core::GetCoreFromIndex(all, attacker.targetIndex);
    if (target == nullptr) {
        target = FindUav(attacker.targetIndex);
    }
    if (target == nullptr) {
        target = FindSkill(attacker.targetIndex);
    }
    if (ship == nullptr) {
        return;
    }
    // A device id of zero or less is not looked up. It leaves the device null, so the shot ends at
    // the error below.
    DeviceData* device = attacker.deviceUid > 0 ? ship->Device()->GetCommonDeviceCore(attacker.deviceUid) : nullptr;
    Muzzle* muzzle = ship->Device()->GetWeaponMuzzle(attacker.muzzleId);
    if (device == nullptr || muzzle == nullptr) {
        // Reports one cause only: when device and muzzle are both missing, the message names the
        // device.
        log::ErrorAt("IProcesser.ApplyShipShot", device == nullptr ? "no device " + std::to_string(attacker.deviceUid)
                                                                   : "no muzzle " + std::to_string(attacker.muzzleId));
        return;
    }
    ship->ReleaseSkill(device, muzzle->transform(), target, QueueOf(attacker.skillIndexs), scale);
    const SkillData* skill = device->Skill();
    // isCoolTime is a number used as a selector: exactly 1 starts the cooldown through SetCD,
    // exactly 0 through SetCD2, and another value starts neither.
    if (skill->isCoolTime == 1.0f) {
        muzzle->SetCD(skill->coolTime);
    } else if (skill->isCoolTime == 0.0f) {
        muzzle->SetCD2(skill->coolTime);
    }
    // Energy is charged here only when a scene exists and is not networked. In a networked scene,
    // or with no scene at all, the shot costs nothing at this point.
    if (ISceneRoot* gm = ISceneRoot::Instance(); gm != nullptr && !gm->IsNetwork()) {
        ship->CostEnergy(device);
    }
}

// The target may be a ship or a drone, with ships tried first; skills are not searched. If the
// attacker or the target cannot be found, nothing is fired.
void IProcesser::ApplyDroneShot(const GAttacker& attacker) {
    VOR_HOOK(&IProcesser::ApplyDroneShot, this, attacker);
    UAVCore* drone = FindUav(attacker.attackIndex);
    if (drone == nullptr) {
        return;
    }
    ShipCore* target = Core::GetCoreFromIndex(GetAllArmy(), attacker.targetIndex);
    if (target == nullptr) {
        target = FindUav(attacker.targetIndex);
    }
    if (target != nullptr) {
        drone->MuzzleFire(attacker.muzzleId, attacker.deviceUid, target, QueueOf(attacker.skillIndexs));
    }
}

void IProcesser::CallbackReleaseSkill(const S2CSingleUseSkill& data) {
    VOR_HOOK_AS(void(IProcesser::*)(const S2CSingleUseSkill&), &IProcesser::CallbackReleaseSkill, this, data);
    // Only a result of 1 is carried out; a notice with another result changes nothing.
    if (data.result != 1) {
        return;
    }
    if (data.skillIndexs.size() > ProcesserLimits::Instance().maxSkillIndexs) {
        VOR_ERROR("too many skill indexes, notice dropped");
        return;
    }
    Core* ship = ByIndex(data.index);
    Core* target = ByIndex(data.targetIndex);
    if (ship == nullptr) {
        return;
    }
    engine::Vector3 direction;
    engine::Vector3 point;
    // Direction and location are optional. An absent one is skipped, but one that is present and
    // cannot be read drops the whole notice before the ship turns.
    if ((data.direction && !ReadDirection(*data.direction, direction, vor_hook_name_.view())) ||
        (data.targetLocation && !ReadLocation(*data.targetLocation, point, vor_hook_name_.view()))) {
        return;
    }
    // The ship is turned only when the new facing differs from the present one by more than the
    // tolerance above.
    if (data.direction && AllNonZero(direction) && !Approximately(ship->transform()->forward(), direction)) {
        ship->transform()->SetForward(direction);
    }
    // A positive device id selects the device directly. With zero or less, the template id is used
    // instead.
    DeviceData* device = data.deviceId <= 0 ? ship->Device()->GetTacticDeviceByTemplateId(data.deviceTemplateId)
                                            : ship->Device()->GetTacticDeviceCore(data.deviceId);
    // The turn has already been applied by now, so a missing device stops the skill but not the
    // change of facing.
    if (device == nullptr) {
        return;
    }
    // The target may be null here. The point is passed along in any case, and validePoint == 1
    // tells the facade whether to count it.
    IBattleFacade::Instance().NoticeFireSkill(ship, device, target, data.releasePart, data.validePoint == 1, point,
                                              QueueOf(data.skillIndexs), 1.0f);
}

// Close to CallbackReleaseSkill, with three differences: the device is found by its id alone, a
// usable direction is set without comparing it to the present facing, and in a GVG battle the
// ammunition can scale the skill.
void IProcesser::CallbackPvpReleaseSkill(const S2CPvPNoticeReleaseSkill& data) {
    VOR_HOOK(&IProcesser::CallbackPvpReleaseSkill, this, data);
    if (data.result != 1) {
        return;
    }
    if (data.skillIndexs.size() > ProcesserLimits::Instance().maxSkillIndexs) {
        VOR_ERROR("too many skill indexes, notice dropped");
        return;
    }
    Core* ship = ByIndex(data.index);
    Core* target = ByIndex(data.targetIndex);
    if (ship == nullptr) {
        return;
    }
    engine::Vector3 direction;
    engine::Vector3 point;
    if ((data.direction && !ReadDirection(*data.direction, direction, vor_hook_name_.view())) ||
        (data.targetLocation && !ReadLocation(*data.targetLocation, point, vor_hook_name_.view()))) {
        return;
    }
    if (data.direction && AllNonZero(direction)) {
        ship->transform()->SetForward(direction);
    }
    DeviceData* device = ship->Device()->GetTacticDeviceCore(data.deviceId);
    if (device == nullptr) {
        return;
    }
    IBattleFacade& proxy = IBattleFacade::Instance();
    float scale = 1.0f;
    if (proxy.getBattleState() == BattleState::GVG && data.useAmmo) {
        scale = proxy.GetTitanAmmunitionScaleFactor(data.ammo->templateId);
    }
    proxy.NoticeFireSkill(ship, device, target, data.releasePart, data.validePoint == 1, point,
                          QueueOf(data.skillIndexs), scale);
}

// Brings devices into line with the server. Entries for dead or unknown ships are skipped, and the
// rest of the notice still applies.
void IProcesser::CallbackDeviceFlush(const S2CDeviceInfoFlush& data) {
    VOR_HOOK(&IProcesser::CallbackDeviceFlush, this, data);
    if (data.info.size() > ProcesserLimits::Instance().maxNoticeEntries) {
        VOR_ERROR("too many entries, notice dropped");
        return;
    }
    for (const DeviceInfo& info : data.info) {
        Core* ship = Core::GetCoreFromIndex(GetAllArmy(), info.unitIndex);
        if (ship == nullptr || ship->IsDead()) {
            continue;
        }
        // Integer division: the server's milliseconds in whole seconds.
        const float seconds = static_cast<float>(info.cdTime / 1000);
        // The loop goes on after a match, so each tactic device whose skill has this id is
        // updated, not just the first.
        for (const auto& device : ship->Device()->TacticDeviceCores()) {
            if (device->Skill()->uniqueId != info.uuid) {
                continue;
            }
            device->resetUsageCounter(info.useTime);
            // A cdTime of -1 means the cooldown is left alone. The test has to look at the raw
            // value: -1 / 1000 is 0 in integer division, so seconds alone would look like a
            // finished cooldown. As an example, 2500 becomes 2 seconds.
            if (info.cdTime != -1) {
                device->resetCoolDown(seconds);
            }
            IBattleFacade::Instance().Broadcast(SKILL_SPECAIL_EFFECT, device->Skill()->uniqueId, ship);
        }
        // Common devices take the cooldown only: no usage counter is reset and no effect message
        // is broadcast for them.
        for (const auto& device : ship->Device()->CommonDeviceCores()) {
            if (device->Skill()->uniqueId == info.uuid && info.cdTime != -1) {
                device->resetCoolDown(seconds);
            }
        }
    }
}

// On both sides a drone takes precedence over a ship when both pointers are given. The buff is
// applied only if a target and a releaser remain. The notice itself is not consulted; the caller
// has already resolved its contents into the other arguments.
void IProcesser::CallbackSkillBuff(const S2CNoticeSkillBuffTrigger* data, Core* releaseCore, UAVCore* releaseUav,
                                   SkillData* skill, Core* targetCore, UAVCore* targetUav, float randomRate,
                                   BuffAction action) {
    VOR_HOOK(&IProcesser::CallbackSkillBuff, this, data, releaseCore, releaseUav, skill, targetCore, targetUav,
             randomRate, action);
    ShipCore* target = targetUav != nullptr ? static_cast<ShipCore*>(targetUav) : targetCore;
    if (target == nullptr) {
        return;
    }
    ShipCore* releaser = releaseUav != nullptr ? static_cast<ShipCore*>(releaseUav) : releaseCore;
    if (releaser != nullptr) {
        target->ApplyBufferForSkill(releaser, skill, randomRate, action);
    }
}

// Works out who counts as the releaser, gets the buff data from the matching source and applies
// the layers. Index -1 makes the target its own releaser, with data from the fighter creator.
// Otherwise the index is tried as a ship, then as a drone.
void IProcesser::AddBuffLayersByServer(Core* target, const MReconnectBuff& buff, std::int32_t layers) {
    VOR_HOOK(&IProcesser::AddBuffLayersByServer, this, target, buff, layers);
    BufferTrigger* holder = target != nullptr ? BufferTrigger::Get(target->gameObject()) : nullptr;
    if (holder == nullptr || layers <= 0) {
        return;
    }
    const auto action = static_cast<BuffAction>(buff.type);
    ShipCore* releaser = nullptr;
    std::shared_ptr<BufferData> buffData;
    if (buff.index == -1) {
        releaser = target;
        buffData = LuaFighterCreator::Instance().GetBuffData(buff.buffId);
    } else if (Core* ship = ByIndex(buff.index)) {
        releaser = ship;
        buffData = ship->GetBuffData(buff.buffId, action);
    } else {
        if (!currentUavCores) {
            log::Error("无人机列表为空？");
            return;
        }
        UAVCore* drone = FindUav(buff.index);
        ShipCore* owner = drone != nullptr ? drone->Owner() : nullptr;
        // A drone's buff is credited to the ship that owns it, which also supplies the data. The
        // type test must come before the cast, because the owner is known only as a ShipCore.
        if (owner != nullptr && owner->Type() == CoreType::Ship) {
            Core* ownerShip = static_cast<Core*>(owner);
            releaser = ownerShip;
            buffData = ownerShip->GetBuffData(buff.buffId, action);
        }
    }
    if (releaser == nullptr || buffData == nullptr) {
        return;
    }
    // A held buff stacks one layer per application; a new one starts with all of them.
    const bool held = holder->GetEffect(buff.buffId) != nullptr;
    // With three layers, a held buff gets three calls of one layer and a new buff gets one call of
    // three. The flag was read before the loop, so the first call cannot change the count.
    // buffData owns the record until the loop ends, as the calls receive a bare pointer.
    for (std::int32_t i = 0; i < (held ? layers : 1); ++i) {
        holder->ApplyBufferByServer(releaser, target, buffData.get(), held ? 1 : layers, -1, action, -1);
    }
}

// Each num is the total the unit should hold, not a change to it. Sending the same notice twice
// therefore does nothing the second time, once the counts agree.
void IProcesser::CallbackBuffChange(const S2CBuffChange& data) {
    VOR_HOOK(&IProcesser::CallbackBuffChange, this, data);
    const ProcesserLimits& limits = ProcesserLimits::Instance();
    if (data.changes.size() > limits.maxNoticeEntries) {
        VOR_ERROR("too many entries, notice dropped");
        return;
    }
    for (const BuffChange& change : data.changes) {
        for (const MReconnectBuff& buff : change.buffs) {
            // The counts are all checked before the first one is applied, so one bad number leaves
            // every unit as it was.
            if (buff.num < 0 || buff.num > limits.maxBuffNum) {
                VOR_ERROR("buff layer count out of bounds, notice dropped");
                return;
            }
        }
    }
    for (const BuffChange& change : data.changes) {
        Core* ship = ByIndex(change.unitIndex);
        BufferTrigger* holder = ship != nullptr ? BufferTrigger::Get(ship->gameObject()) : nullptr;
        if (holder == nullptr) {
            continue;
        }
        for (const MReconnectBuff& buff : change.buffs) {
            BaseEffect* effect = holder->GetEffect(buff.buffId);
            if (effect == nullptr) {
                // A buff that is not held and should have zero layers already matches, so there is
                // nothing to add.
                if (buff.num != 0) {
                    AddBuffLayersByServer(ship, buff, buff.num);
                }
            } else if (buff.num != effect->AddtionCount()) {
                // A count above the held one clears a negative number, which raises the layers.
                holder->ClearBufferByServer(buff.buffId, effect->AddtionCount() - buff.num, -1, BuffAction::None, -1);
            }
        }
    }
}

// Decodes the route into the member list, which is cleared first so that no point of an earlier
// path remains, then passes it on with the ship and its target. Either of these may be null.
void IProcesser::CallbackPvpPath(const S2CPvPNoticePath& data) {
    VOR_HOOK(&IProcesser::CallbackPvpPath, this, data);
    const MShipPath& path = *data.path;
    if (path.paths.size() > ProcesserLimits::Instance().maxPathPoints) {
        VOR_ERROR("too many path points, notice dropped");
        return;
    }
    m_pathPoints.clear();
    for (const MLocation& loc : path.paths) {
        engine::Vector3 point;
        // One unreadable point abandons the path: the ship is not sent along a route with a gap in
        // it.
        if (!ReadLocation(loc, point, vor_hook_name_.view())) {
            return;
        }
        m_pathPoints.push_back(point);
    }
    CallbackSyncPath(ByIndex(path.shipIndex), ByIndex(path.tarShipIndex), m_pathPoints);
}

void IProcesser::CallbackBattleShip(const S2CNoticeBattleShip& data) {
    VOR_HOOK(&IProcesser::CallbackBattleShip, this, data);
    for (const MSimpleBattleShip& entry : data.ships) {
        Core* ship = ByIndex(entry.index);
        if (ship == nullptr) {
            continue;
        }
        // A boss keeps its present hit points, whatever coreLife says. Its energy and shield are
        // still taken from the entry.
        if (!ship->IsBoss()) {
            ship->Data()->SetCurHp(entry.coreLife);
        }
        ship->Data()->SetCurEnergy(entry.energy);
        // Zero damage takes nothing off. The call comes after hit points and energy are set, so it
        // works with the new values.
        ship->ApplyDamage(0, SpaceshipPart::Core);
        ship->Defense()->Refresh(entry.shieldHp);
    }
}

void IProcesser::CallbackTriggerCharacter(const S2CNoticeCharacterTrigger& data) {
    // The method name is overloaded, so the member pointer type is spelled out to select this
    // version.
    VOR_HOOK_AS(void(IProcesser::*)(const S2CNoticeCharacterTrigger&), &IProcesser::CallbackTriggerCharacter, this,
                data);
    if (Core* ship = ByIndex(data.index)) {
        ship->Character()->Sync(data.triggerIndex, data.triggerType, data.characterSkillId, data.randomSeed,
                                data.actionParam.value(), data.actionParam2.value());
    }
}

// The character id comes first in this parameter list but third in Sync, after index and trigger.
// All of them are plain integers, so a swapped pair would compile without complaint.
void IProcesser::CallbackTriggerCharacter(Core* core, std::int32_t characterId, std::int32_t index,
                                          std::int32_t trigger, std::int32_t seed, const std::string& param,
                                          const std::string& param2) {
    VOR_HOOK_AS(void(IProcesser::*)(Core*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const std::string&,
                                    const std::string&),
                &IProcesser::CallbackTriggerCharacter, this, core, characterId, index, trigger, seed, param, param2);
    if (core != nullptr) {
        // The caller's param2 goes first and "0" second; param is not passed on.
        core->Character()->Sync(index, trigger, characterId, seed, param2, "0");
    }
}

void IProcesser::CallbackUnitBobbling(const S2CUnitBubbling& data) {
    VOR_HOOK(&IProcesser::CallbackUnitBobbling, this, data);
    Core* ship = ByIndex(data.index);
    if (ship == nullptr) {
        return;
    }
    switch (data.bubbling) {
    case BubblingEnum::Resist_DeBuff:
        ship->SetPrompt(FightRuntimes::Text().ResistBuff);
        break;
    case BubblingEnum::Immune_Damage:
        ship->SetPrompt(FightRuntimes::Text().ImmunityDamage);
        break;
    case BubblingEnum::Evade:
        // An evade is shown as a damage message of 0 marked as a miss, at the ship's current
        // position, while the two cases above set a prompt on the ship itself.
        IBattleFacade::Instance().Broadcast(FIGHT_MESSAGE::UI_GAME_DAMAGE, 0, UIDamageType::Miss, ship->ShipKey(),
                                            ship->transform()->position());
        break;
    default:
        break;
    }
}

} // namespace vor
