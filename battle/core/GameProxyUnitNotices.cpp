// The façade's notices from the simulation: aiming and firing tactic skills, weapons, skill
// objects, shields, drones, talents, units added and removed, the kill line, selection and
// drags. Each asks the battle mode through the processer, tells the screen and runs the local
// effects of the event.

#include <algorithm>
#include <array>
#include <string>

#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/ships/UAVMuzzle.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/Muzzle.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

bool Exists(const engine::Object* obj) {
    return obj != nullptr;
}

// The game object is asked for as well as the death flag, so a ship without an object counts as
// not alive.
bool Alive(const Core* core) {
    return core != nullptr && core->gameObject() != nullptr && !core->IsDead();
}

// Goes by the tag on the game object, not by PlayerID; in multiplayer NoticeAddSpaceship compares
// the player's id as well.
bool IsClientShip(const Core* core) {
    return core != nullptr && TagUtility::IsClient(core->gameObject());
}

// The side test is on `ship`, the name is `named`'s (a drone's kill is its carrier's).
std::string Side(const ShipCore* ship, const ShipCore* named, const std::string& ownFormat,
                 const std::string& rivalFormat) {
    const engine::GameObject* go = ship != nullptr ? ship->gameObject() : nullptr;
    const std::array<std::string, 1> name{
        BattleHost::ScreenName(named != nullptr ? named->AliasName() : std::string())};
    // The player's ships and self-neutral ones share the own-side format.
    if (TagUtility::IsPlayer(go) || TagUtility::IsSelfNeutral(go)) {
        return Network::FormatPositional(ownFormat, name);
    }
    if (TagUtility::IsRivalry(go)) {
        return Network::FormatPositional(rivalFormat, name);
    }
    // A ship on neither side yields an empty string, so its slot in the kill line stays blank.
    return {};
}

} // namespace

// Turns the aiming of a tactic skill on or off, with the same path for both: energy preview,
// request to the mode, hint shapes, then the lock marks. Hiding must be called with the same skill
// as showing, since the skill's launch type picks the hints to switch off and its lock time
// decides whether the marks are cleared.
void GameProxy::NoticeHintSkill(bool sync, bool show, Core* core, DeviceData* deviceData) {
    VOR_HOOK(&GameProxy::NoticeHintSkill, this, sync, show, core, deviceData);
    if (!Alive(core) || deviceData == nullptr || deviceData->Skill() == nullptr || core->Device() == nullptr) {
        return;
    }
    const SkillData& skill = *deviceData->Skill();
    // The device must be one of this ship's own tactics; otherwise nothing is shown or sent.
    if (!core->Device()->HasTactic(skill.templateId)) {
        return;
    }
    if (show) {
        core->ImmediatelyAlert();
    }
    // The floor of 1 keeps the division below from dividing by zero when the ship has no data or
    // no energy. With maxEnergy 200 and a cost of 50 the preview gets 0.25; a negative cost counts
    // as 0.
    const float maxEnergy = static_cast<float>(std::max(core->Data() != nullptr ? core->Data()->maxEnergy : 0, 1));
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREVIEW_SKILL_ENERGY, show,
              static_cast<float>(std::max(skill.energyCost(), 0)) / maxEnergy);
    // With sync false the change stays local: the hints and marks still change, but the mode is
    // not asked.
    if (sync) {
        if (IProcesser* p = Processer()) {
            const std::int64_t shipId = core->Data() != nullptr ? core->Data()->uniqueId : 0;
            if (show) {
                p->RequestReadyReleaseSkill(shipId, skill.uniqueId);
            } else {
                p->RequestCancelReleaseSkill(shipId, skill.uniqueId);
            }
        }
    }
    if (HintController* hint = core->Hint()) {
        const bool isGuide = m_currentData != nullptr && m_currentData->isGuide;
        const auto range = static_cast<float>(skill.maxShootRange);
        // Passing show into each call lets one switch both raise and clear a hint. A launch type
        // that raises several shapes must clear the same ones, so keep the calls of a case
        // together.
        switch (skill.tacticalLaunchType()) {
        case TacticalLaunchType::Line:
            hint->ActiveLineTacticalHint(show, static_cast<float>(skill.lifeTDistance));
            break;
        case TacticalLaunchType::Sides:
            hint->ActiveSidesTacticalHint(show, range);
            hint->ActivePointerTacticalHint(show, deviceData, 0.25f);
            break;
        case TacticalLaunchType::RangeRease:
            hint->ActiveRangeTacticalHint(show, range);
            break;
        case TacticalLaunchType::RangeNone:
            hint->ActiveRangeTacticalHint(show, range);
            hint->ActivePointerTacticalHint(show, deviceData, 0.25f);
            break;
        case TacticalLaunchType::SpecificRange:
            hint->ActiveRingTacticalHint(show, range);
            hint->ActiveRangeTacticalHint(show, range);
            break;
        case TacticalLaunchType::FullRing:
            hint->ActiveFullRingTacticalHint(show, static_cast<float>(skill.rangeOfAction));
            break;
        // Both kinds combine range, pointer and free hints; the false flag tells their free hint
        // apart from that of FreeSpecificRange, which passes true and has no pointer.
        case TacticalLaunchType::FreeRingNone:
        case TacticalLaunchType::SpecificDir:
            hint->ActiveRangeTacticalHint(show, range);
            hint->ActivePointerTacticalHint(show, deviceData, 0.05f);
            hint->ActiveFreeTacticalHint(show, deviceData, false, isGuide);
            break;
        case TacticalLaunchType::FreeSpecificRange:
            hint->ActiveFreeTacticalHint(show, deviceData, true, isGuide);
            hint->ActiveRangeTacticalHint(show, range);
            break;
        default:
            break;
        }
    }
    core->IsOperatingSkill = show;
    const float lockTime = core->GetTacticSkillLockTime(&skill);
    // A skill without a lock time leaves the marks and m_aimingCore untouched, so hiding it does
    // not lift a lock that another skill set.
    if (lockTime > 0.0f) {
        core->IsMarking = show;
        // The lock time is scaled on the way in, so 1.5 becomes 15000; hiding passes 0 to clear
        // it.
        core->SetLockTarget(show ? lockTime * 10000.0f : 0.0f);
        if (show) {
            // At most one ship is recorded as aiming. The previous one must be released before the
            // new one is stored, or its marks would stay set with nothing pointing to it.
            if (m_aimingCore && m_aimingCore.get() != core) {
                ReleaseAimingLock(); // aiming moved to another ship
            }
            // Hiding clears the record just when it names this ship, so a late hide from one ship
            // does not forget another that has begun to aim since.
            m_aimingCore = core;
        } else if (m_aimingCore.get() == core) {
            m_aimingCore = nullptr;
        }
    }
}

// Lifts the marks NoticeHintSkill set on the recorded ship, unless that ship is keep. With keep
// null, whichever ship is recorded is released; with none recorded, nothing happens.
void GameProxy::ReleaseAimingLock(Core* keep) {
    VOR_HOOK(&GameProxy::ReleaseAimingLock, this, keep);
    Core* core = m_aimingCore.get();
    if (core == keep && core != nullptr) {
        return;
    }
    m_aimingCore = nullptr;
    if (core != nullptr) {
        core->IsMarking = false;
        core->SetLockTarget(0.0f);
    }
}

// Fires a tactic skill in steps that can each end the attempt: ship state, freeze, target, energy
// and use, and last the mode's consent.
void GameProxy::NoticeFireSkill(Core* core, DeviceData* deviceData) {
    VOR_HOOK_AS(void(GameProxy::*)(Core*, DeviceData*), &GameProxy::NoticeFireSkill, this, core, deviceData);
    if (!Alive(core) || deviceData == nullptr || core->Device() == nullptr) {
        return;
    }
    const Properties* props = core->Properties();
    // A weapon freeze blocks tactic skills too, not just a tactic freeze.
    if (props != nullptr && (props->isFreezeTactic || props->isFreezeWeapon)) {
        return;
    }
    ShipCore* target = core->GetAttackTarget();
    // These three start at neutral values, are passed to GetReleaseObject with the target, and
    // then go on to the request as that call leaves them. The search must therefore come before
    // the request.
    engine::Vector3 point;
    bool validePoint = false;
    std::int32_t releasePart = -1;
    if (core->Device()->GetReleaseObject(deviceData, target, point, validePoint, releasePart) == nullptr) {
        // The refusal sound is for the player's own ships, so other ships that fail to find a
        // target stay quiet. The host's sound function may be unset and is tested before the call.
        if (IsClientShip(core) && BattleHost::Instance().PlayInterfaceSound) {
            BattleHost::Instance().PlayInterfaceSound("ui0112_Cannot_Select");
        }
        return;
    }
    // Tested after the target, so a skill lacking both target and energy gives the target sound;
    // lack of energy alone returns in silence.
    if (!core->CanEnergy(deviceData) || !deviceData->canUse()) {
        return;
    }
    IProcesser* p = Processer();
    // Rigidity is reset after the mode accepts. A refused request, or having no mode, leaves the
    // device as it was.
    if (p != nullptr && p->RequestReleaseSkill(core, deviceData, target, point, validePoint, releasePart)) {
        deviceData->resetRigidity();
    }
}

// Draws one index for each skill object of a volley. The queue lists them in the order drawn, and
// every call draws again through IncreaseIndex, so call it once per volley and keep the result.
SkillIndexQueue GameProxy::GetSkillIndexs(SkillData* skillData) {
    VOR_HOOK_AS(SkillIndexQueue(GameProxy::*)(SkillData*), &GameProxy::GetSkillIndexs, this, skillData);
    SkillIndexQueue indexes;
    if (skillData == nullptr) {
        return indexes;
    }
    // Widened to 64 bits before multiplying, so two large 32-bit values cannot overflow. 3 virtual
    // muzzles with 4 shots each give 12 indexes, or 24 with a halo range. A zero or negative
    // product skips the loop and returns an empty queue.
    std::int64_t count = static_cast<std::int64_t>(skillData->virtualMuzzleNum) * skillData->perShootNumber;
    if (skillData->haloRange > 0) {
        count *= 2;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        indexes.push_back(IncreaseIndex());
    }
    return indexes;
}

bool GameProxy::NoticeMuzzleShoot(Core* core, engine::Transform* muzzle, DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&GameProxy::NoticeMuzzleShoot, this, core, muzzle, dc, target);
    IProcesser* p = Processer();
    if (p == nullptr) {
        return false;
    }
    const Muzzle* m = muzzle != nullptr ? muzzle->gameObject()->GetComponent<Muzzle>() : nullptr;
    // Tag 0 stands in when the muzzle is null or carries no Muzzle component. The mode's answer
    // goes back to the caller, and having no mode counts as a refusal.
    return p->RequestMuzzleShoot(core, muzzle, m != nullptr ? m->MuzzleTag : 0, dc, target);
}

void GameProxy::NoticeUavMuzzleShoot(UAVCore* uavCore, engine::Transform* uavMuzzle, DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&GameProxy::NoticeUavMuzzleShoot, this, uavCore, uavMuzzle, dc, target);
    if (IProcesser* p = Processer()) {
        // A drone's muzzles are drone muzzles: their tag names them in the server's reply.
        const UAVMuzzle* m = uavMuzzle != nullptr ? uavMuzzle->gameObject()->GetComponent<UAVMuzzle>() : nullptr;
        p->RequestUavMuzzleShoot(uavCore, uavMuzzle, m != nullptr ? m->MuzzleTag : 0, dc, target);
    }
}

void GameProxy::NoticeAddSkill(AbstractSkill* skill) {
    VOR_HOOK(&GameProxy::NoticeAddSkill, this, skill);
    if (!Exists(skill)) {
        return;
    }
    // The seed type comes from the skill's player and must be set before the request, so that the
    // mode receives the object with it in place.
    skill->SeedType = LogicRequestRandomSeedType(skill->PlayerID());
    if (IProcesser* p = Processer()) {
        p->RequestAddSkill(skill);
    }
}

void GameProxy::NoticeRemoveSkill(AbstractSkill* skill) {
    VOR_HOOK(&GameProxy::NoticeRemoveSkill, this, skill);
    if (IProcesser* p = Processer()) {
        p->RequestRemoveSkill(skill);
    }
}

// Removal by index, for a caller that holds the number and not the object; NoticeRemoveSkill takes
// the object itself.
void GameProxy::RemoveSkill(std::int32_t skillIndex) {
    VOR_HOOK(&GameProxy::RemoveSkill, this, skillIndex);
    if (IProcesser* p = Processer()) {
        p->RemoveSkill(skillIndex);
    }
}

void GameProxy::NoticeFireShield(Core* core, bool force) {
    VOR_HOOK(&GameProxy::NoticeFireShield, this, core, force);
    if (!Alive(core) || core->Defense() == nullptr || core->Defense()->IsEmpty()) {
        return;
    }
    const DefenseController& d = *core->Defense();
    // Unforced, the shield must be ready, at full power, not limited and not already open. Force
    // skips these four tests but not the ones above: the ship must still be alive and have a
    // shield.
    if (!force && !(d.IsReady() && d.IsFullPower() && !d.IsLimit() && !d.IsOpen())) {
        return;
    }
    if (IProcesser* p = Processer()) {
        // The flag takes the mode's answer, so a refusal sets it to false, even if it was true
        // before a forced call.
        core->Properties()->isShieldProtecting = p->RequestReleaseShield(core);
    }
}

void GameProxy::NoticeCancelShield(Core* core) {
    VOR_HOOK(&GameProxy::NoticeCancelShield, this, core);
    // A shield that is not open has nothing to cancel, so a repeated cancel after it has closed
    // sends no request. The protecting flag is not changed here.
    if (!Alive(core) || core->Defense() == nullptr || core->Defense()->IsEmpty() || !core->Defense()->IsOpen()) {
        return;
    }
    if (IProcesser* p = Processer()) {
        p->RequestCancelReleaseShield(core);
    }
}

void GameProxy::NoticeFireDrone(Core* core, std::int32_t droneIndex) {
    VOR_HOOK(&GameProxy::NoticeFireDrone, this, core, droneIndex);
    // Launching a drone counts as weapon use, so the weapon freeze stops it; a tactic freeze does
    // not.
    if (!Alive(core) || core->Properties()->isFreezeWeapon || core->Drone() == nullptr) {
        return;
    }
    const DroneController& bay = *core->Drone();
    // The bay is tested as a whole for being empty and ready, but power is tested for the one
    // drone asked for, so one index may pass while another fails.
    if (bay.IsEmpty() || !bay.IsReady() || !bay.IsPowerEnough(droneIndex)) {
        return;
    }
    if (IProcesser* p = Processer()) {
        p->RequestReleaseDrone(core, droneIndex);
    }
}

void GameProxy::NoticeAiAction(Core* core, std::int32_t id) {
    VOR_HOOK(&GameProxy::NoticeAiAction, this, core, id);
    if (IProcesser* p = Processer()) {
        p->RequestAiAction(core, id);
    }
}

void GameProxy::NoticeObstaclesCreat(std::int32_t num) {
    VOR_HOOK(&GameProxy::NoticeObstaclesCreat, this, num);
    if (IProcesser* p = Processer()) {
        p->RequestObstaclesCreat(num);
    }
}

void GameProxy::NoticeCollectFire(const std::vector<Core*>& list, Core* target) {
    VOR_HOOK(&GameProxy::NoticeCollectFire, this, list, target);
    // Focus fire is dropped outside a running battle, whereas NoticeChangeFormation passes a
    // formation on whenever a mode is set.
    if (!m_isGaming) {
        return;
    }
    if (IProcesser* p = Processer()) {
        p->RequestCollectFire(list, target);
    }
}

void GameProxy::NoticeChangeFormation(Core* core) {
    VOR_HOOK(&GameProxy::NoticeChangeFormation, this, core);
    if (IProcesser* p = Processer()) {
        p->RequestSyncFormation(core);
    }
}

// Announces a new ship to the screen first and to the mode last. Without a ship or fight data
// nothing is sent, not even to the mode.
void GameProxy::NoticeAddSpaceship(Core* core) {
    VOR_HOOK(&GameProxy::NoticeAddSpaceship, this, core);
    if (core == nullptr || m_currentData == nullptr) {
        return;
    }
    const FightData& d = *m_currentData;
    const std::int32_t templateId = core->Data() != nullptr ? core->Data()->templateId : 0;
    const bool client = IsClientShip(core);
    if (!client) {
        // The fight boss display is for ships not tagged as the client's, and in these two battle
        // states alone.
        if (templateId == d.fightBossId && (d.battleState == BattleState::PGB || d.battleState == BattleState::ROUTE)) {
            Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BOSS, d.battleState, core);
        }
    } else if (!d.isMultiplayer() || core->PlayerID() == d.clientId) {
        // In multiplayer just the local player's ships get this far, as the branch compares
        // PlayerID with clientId. team is true in PTE or any multiplayer battle; the last argument
        // below is 2 in multiplayer and 4 otherwise.
        const bool team = d.battleState == BattleState::PTE ? true : d.isMultiplayer();
        Broadcast(FIGHT_MESSAGE::LOGIC_ADD_FASTER_SPACESHIP, core, team, d.isMultiplayer() ? 2 : 4);
        if (team && Exists(core)) {
            Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE_TEAMFIGHT, core->Data() != nullptr ? core->Data()->index : 0);
        }
    }
    // Stands outside the side test above, so the wave boss is matched by template id and battle
    // state whatever its tag.
    if (templateId == d.waveBossId && d.battleState == BattleState::WOLF) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_SHOW_BOSS_HUB, d.battleState, core);
    }
    Broadcast(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT, core->gameObject());
    if (IProcesser* p = Processer()) {
        p->RequestAddSpaceship(core);
    }
}

// Undoes the screen entries of a ship, fires its death talents and then tells the mode.
void GameProxy::NoticeRemoveSpaceship(Core* core) {
    VOR_HOOK(&GameProxy::NoticeRemoveSpaceship, this, core);
    if (core == nullptr || m_currentData == nullptr) {
        return;
    }
    const FightData& d = *m_currentData;
    if (IsClientShip(core)) {
        Broadcast(FIGHT_MESSAGE::LOGIC_REMOVE_FASTER_SPACESHIP, core);
        if (d.battleState == BattleState::PTE && Exists(core)) {
            Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_DESTORY_TEAMFIGHT, core->Data() != nullptr ? core->Data()->index : 0);
        }
    } else if (core->Data() != nullptr && core->Data()->templateId == d.waveBossId &&
               d.battleState == BattleState::WOLF) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_HIDE_BOSS_HUB, d.battleState, core);
    }
    // There is no IsDead test, so each removal that gets this far counts as the ShipDead occasion.
    // The ship's own talents run first, then the broadcast lets listeners react, and the mode
    // hears of the removal after both.
    if (core->Talent() != nullptr) {
        core->Talent()->Once(TalentOccasion::ShipDead, "", nullptr);
    }
    Broadcast(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, TalentOccasion::ShipDead, core);
    if (IProcesser* p = Processer()) {
        p->RequestRemoveSpaceship(core);
    }
}

void GameProxy::NoticeAddUav(UAVCore* core) {
    VOR_HOOK(&GameProxy::NoticeAddUav, this, core);
    if (!Exists(core)) {
        return;
    }
    if (IProcesser* p = Processer()) {
        p->RequestAddUav(core);
    }
}

void GameProxy::NoticeRemoveUav(UAVCore* core) {
    VOR_HOOK(&GameProxy::NoticeRemoveUav, this, core);
    if (IProcesser* p = Processer()) {
        p->RequestRemoveUav(core);
    }
}

void GameProxy::NoticeShipGotoBattle(std::int32_t shipIndex) {
    VOR_HOOK(&GameProxy::NoticeShipGotoBattle, this, shipIndex);
}

// Writes the kill line and fires the killer's Kill talents. Both depend on the ship's show flag,
// so clearing that flag beforehand suppresses the talents along with the text.
void GameProxy::onShipDeathBattleLog(Core* core, ShipCore* attackGo) {
    VOR_HOOK(&GameProxy::onShipDeathBattleLog, this, core, attackGo);
    if (!Exists(core) || !core->IsDead() || !core->IsShowDeadBattleLog() || !Exists(attackGo)) {
        return;
    }
    // Cleared before the owner is looked up, so a killer without an owner still uses up the ship's
    // one line.
    core->SetIsShowDeadBattleLog(false); // one kill line per ship
    ShipCore* owner = attackGo->Owner();
    if (!Exists(owner)) {
        return;
    }
    const FightRuntimes::Texts& texts = FightRuntimes::Text();
    // Formatting is nested: each name is put into its side's format, then the two results fill the
    // slots of Log_DestroyFormat, attacker first and victim second.
    const std::array<std::string, 2> parts{
        Side(attackGo, owner, texts.Log_OneSelfFormat_Attack, texts.Log_RivalryFormat_Attack),
        Side(core, core, texts.Log_OneSelfFormat_Death, texts.Log_RivalryFormat_Death)};
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BATTLELOG, Network::FormatPositional(texts.Log_DestroyFormat, parts),
              0);
    // The kill is credited to the owner, not to the attacking unit. The cast is needed because
    // Owner gives a ShipCore, and an owner that is not a Core is passed over.
    if (auto* ship = dynamic_cast<Core*>(owner); ship != nullptr && ship->Talent() != nullptr) {
        ship->Talent()->Once(TalentOccasion::Kill, "", nullptr);
    }
}

void GameProxy::NoticeBeginDragShip(Core* core, bool isPlaying, bool dragEf) {
    VOR_HOOK(&GameProxy::NoticeBeginDragShip, this, core, isPlaying, dragEf);
    const bool client = IsClientShip(core);
    // Time slows for the player's own ships when the drag asks for it; the selection message below
    // goes out for any ship, with client telling the screen whose it is.
    if (client && dragEf) {
        LogicRequestDragShipSlowDownTime(true);
    }
    if (isPlaying) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_SELECTED_SPACESHIP, client, core);
    }
}

void GameProxy::NoticeDragShip(Core* core) {
    VOR_HOOK(&GameProxy::NoticeDragShip, this, core);
}

void GameProxy::NoticeEndDragShip(Core* core, bool dragEf) {
    VOR_HOOK(&GameProxy::NoticeEndDragShip, this, core, dragEf);
    // While the ship is interfered with, its dragged path is not sent to the mode.
    if (IsClientShip(core) && !core->Properties()->isInterferenced) {
        if (IProcesser* p = Processer()) {
            p->RequestSyncPath(core);
        }
    }
    // Depends on dragEf alone, not on the ship, so the slowdown is lifted even when the ship is
    // null or no longer tagged as the client's. Pass the same dragEf as at the start of the drag.
    if (dragEf) {
        LogicRequestDragShipSlowDownTime(false);
    }
}

} // namespace vor
