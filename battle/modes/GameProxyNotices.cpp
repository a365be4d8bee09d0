// The bodies of the façade's server-notice handlers belong to the battle modes. While a
// battle runs each hands its notice to the processer; the hull and shield hits always do.
// Handlers of the two-side and special modes are their hook slots until those modes fill them.

#include <cmath>
#include <deque>
#include <vector>

#include "battle/core/FightData.h"
#include "battle/core/GameProxy.h"
#include "battle/effects/BuffAction.h"
#include "battle/effects/Properties.h"
#include "battle/modes/IProcesser.h"
#include "battle/ships/Core.h"
#include "battle/ships/DefenseController.h"
#include "battle/ships/UAVCore.h"
#include "messages/AllRecords.h"
#include "net/CNetRecvMsg.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// One millionth: a wire rate of 1000000 stands for 1, and 250000 for 0.25.
constexpr float kSkillBuffUnscale = 0.000001f; // GlobleDefines.ITMPERCENT

// The ship's drone of that index among the processer's live drones.
UAVCore* DroneOf(const IProcesser& p, const Core* ship, std::int32_t index) {
    // The drone registry itself can be absent, which reads the same as an unknown index: no drone.
    const auto& drones = p.CurrentUavCores();
    if (!drones) {
        return nullptr;
    }
    auto it = drones->find(index);
    UAVCore* drone = it != drones->end() ? it->second.get() : nullptr;
    // The registry holds the drones by index alone, so the owner is compared too. If drone 3
    // belongs to another ship, asking for drone 3 of this ship gives null, not the stranger's
    // drone.
    return drone != nullptr && drone->Owner() == ship ? drone : nullptr;
}

} // namespace

void GameProxy::onMasterCallback(const S2CNoticeMaster& msg) {
    VOR_HOOK(&GameProxy::onMasterCallback, this, msg);
}

void GameProxy::onDamageCallback(const S2CSingleHitHp& msg) {
    VOR_HOOK(&GameProxy::onDamageCallback, this, msg);
    // There is no m_isGaming test here, unlike in most handlers: a hull hit that arrives while a
    // processer exists but the battle is not running is still applied. Adding the test would lose
    // such hits.
    if (IProcesser* p = Processer()) {
        p->CallbackDamage(msg);
    }
}

void GameProxy::onReleaseSkillCallback(const S2CSingleUseSkill& msg) {
    VOR_HOOK(&GameProxy::onReleaseSkillCallback, this, msg);
    // Both conditions are needed: the processer can exist while the battle is not running, and a
    // skill notice in that state is dropped, not queued for later.
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackReleaseSkill(msg);
    }
}

void GameProxy::onBuffDamageCallback(const S2CSingleBuffDamage& msg) {
    VOR_HOOK(&GameProxy::onBuffDamageCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackBuffDamage(msg);
    }
}

void GameProxy::onUseShieldCallback(const S2CSingleUseShield& msg) {
    VOR_HOOK(&GameProxy::onUseShieldCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    // The notice names the ship by index; an index that matches no ship in the current army list
    // is ignored.
    if (Core* core = Core::GetCoreFromIndex(LogicRequestAllArmyInGame(), msg.index)) {
        // The stored flag is the processer's answer, not the server's result. The result, where 1
        // means granted and any other value refused, is only an input, so a mode can still leave
        // the ship unprotected by returning false.
        core->Properties()->isShieldProtecting = p->CallbackReleaseShield(core, msg.result == 1);
    }
}

void GameProxy::onCancelShieldCallback(const S2CSingleCancelShield& msg) {
    VOR_HOOK(&GameProxy::onCancelShieldCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    if (Core* core = Core::GetCoreFromIndex(LogicRequestAllArmyInGame(), msg.index)) {
        // The result is decoded as for raising a shield, but nothing is written to the ship's
        // properties here: what follows from the cancel is left to the processer's callback.
        p->CallbackCancelReleaseShield(core, msg.result == 1);
    }
}

void GameProxy::onPingCallback(const S2CPing& msg) {
    VOR_HOOK(&GameProxy::onPingCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackPing(msg.time);
    }
}

void GameProxy::onSpaceshipOrderCallback(const S2CSpaceshipOrder& msg) {
    VOR_HOOK(&GameProxy::onSpaceshipOrderCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    // The index is resolved to a ship here, so the processer gets a ship that exists; the order id
    // is passed on unchecked.
    if (Core* core = Core::GetCoreFromIndex(LogicRequestAllArmyInGame(), msg.index)) {
        p->CalllbackSwitchOrder(core, msg.orderId);
    }
}

void GameProxy::onPlayEmojiCallback(const S2CPlayEmoji& msg) {
    VOR_HOOK(&GameProxy::onPlayEmojiCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackPlayEmoji(msg.emojiId);
    }
}

void GameProxy::onReleaseDroneCallback(const S2CReleaseDrone& msg) {
    VOR_HOOK(&GameProxy::onReleaseDroneCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        // Both values stay plain indices; finding the ship and its drone is the processer's task.
        p->CallbackReleaseDrone(msg.shipIndex, msg.droneIndex);
    }
}

void GameProxy::onCharacterTriggerCallback(const S2CNoticeCharacterTrigger& msg) {
    VOR_HOOK(&GameProxy::onCharacterTriggerCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackTriggerCharacter(msg);
    }
}

void GameProxy::onRandomSeedCallback(const S2CNoticeRandomSeed& msg) {
    VOR_HOOK(&GameProxy::onRandomSeedCallback, this, msg);
}

void GameProxy::onNoticeBattleShipCallback(const S2CNoticeBattleShip& msg) {
    VOR_HOOK(&GameProxy::onNoticeBattleShipCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackBattleShip(msg);
    }
}

void GameProxy::onNoticeBattleCreateBuffCallback(const S2CNoticeBuffCreate& msg) {
    VOR_HOOK(&GameProxy::onNoticeBattleCreateBuffCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->NoticeBuffCreateCallback(msg);
    }
}

void GameProxy::onDamageShieldCallback(const S2CSingleHitHp& msg) {
    VOR_HOOK(&GameProxy::onDamageShieldCallback, this, msg);
    // As with hull hits, m_isGaming is deliberately absent from the condition, so shield and hull
    // hits are let through under the same rule.
    if (IProcesser* p = Processer()) {
        p->CallbackShieldDamage(msg);
    }
}

void GameProxy::onCollectFireCallback(const S2CNoticeCollectFire& msg) {
    VOR_HOOK(&GameProxy::onCollectFireCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        // The firing ships go on as indices, in the order of the notice, and are not looked up or
        // filtered here.
        p->CallbackCollectFire(msg.shipList, msg.targetIndex);
    }
}

void GameProxy::onSkillBuffTriggetCallback(const S2CNoticeSkillBuffTrigger& msg) {
    VOR_HOOK(&GameProxy::onSkillBuffTriggetCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    // The same list serves both the releasing and the target ship, so the two indices are resolved
    // against one state of the army.
    const CoreList& ships = LogicRequestAllArmyInGame();
    Core* releaser = Core::GetCoreFromIndex(ships, msg.releaseShipIndex);
    UAVCore* releaseUav = nullptr;
    DeviceData* device = nullptr;
    const auto action = static_cast<BuffAction>(msg.buffAction);
    // A drone index above 0 means the buff comes from a drone of the releasing ship; 0 or less
    // means it comes from the ship itself. This decides where the device is searched. With no
    // releasing ship neither branch runs and the device stays null.
    if (msg.releaseUavIndex > 0 && releaser != nullptr) {
        releaseUav = DroneOf(*p, releaser, msg.releaseUavIndex);
        if (releaseUav != nullptr && releaseUav->Data() != nullptr) {
            for (const auto& d : releaseUav->Data()->devices()) {
                // A drone's devices are matched by the unique id of their skill. Empty slots and
                // devices without a skill are passed over, and the first match wins.
                if (d != nullptr && d->Skill() != nullptr && d->Skill()->uniqueId == msg.deviceId) {
                    device = d.get();
                    break;
                }
            }
        }
    } else if (releaser != nullptr) {
        // Tactic devices are looked up apart from the common ones, so the action in the notice has
        // to be known before the device can be found.
        device = action == BuffAction::Tactic ? releaser->Device()->GetTacticDeviceCore(msg.deviceId)
                                              : releaser->Device()->GetCommonDeviceCore(msg.deviceId);
    }
    // Target and target drone may both end up null and are still handed on: a missing target does
    // not stop the notice, while a missing device does.
    Core* target = Core::GetCoreFromIndex(ships, msg.targetShipIndex);
    UAVCore* targetUav =
        msg.targetUavIndex > 0 && target != nullptr ? DroneOf(*p, target, msg.targetUavIndex) : nullptr;
    // The callback needs the device's skill, so a notice whose device cannot be found ends here.
    // This also covers an unknown releasing ship and a drone that is gone or belongs to another
    // ship.
    if (device == nullptr) {
        return;
    }
    // A non-finite rate counts as 0; a rate on the wire scale comes back to 0 or 1.
    float rate = std::isfinite(msg.randomRate) ? msg.randomRate : 0.0f;
    // The strict comparison tells the two scales apart. A rate of 0.5 or exactly 1 is taken as a
    // fraction already and stays; 500000 is above 1 and becomes about 0.5. Negative rates pass
    // through unchanged.
    if (rate > 1.0f) {
        rate *= kSkillBuffUnscale;
    }
    // The notice is passed by address and belongs to the caller, so the processer may rely on it
    // only during this call.
    p->CallbackSkillBuff(&msg, releaser, releaseUav, device->Skill(), target, targetUav, rate, action);
}

void GameProxy::onNpcShipRetreatCallback(const S2CNoticeNpcShipRetreat& msg) {
    VOR_HOOK(&GameProxy::onNpcShipRetreatCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    // Ships that are no longer in the army list are skipped, so a late retreat notice has no
    // effect.
    if (Core* core = Core::GetCoreFromIndex(LogicRequestAllArmyInGame(), msg.shipIndex)) {
        p->CallbackShipRetreat(core);
    }
}

void GameProxy::onShipLocationCallback(const S2CNoticeShipLocation& msg) {
    VOR_HOOK(&GameProxy::onShipLocationCallback, this, msg);
}

void GameProxy::onPvpLoadingCallback(const S2CPvPNoticePrepare& msg) {
    VOR_HOOK(&GameProxy::onPvpLoadingCallback, this, msg);
}

void GameProxy::onPvpStartFightCallback(const S2CPvPNoticeStartFight& msg) {
    VOR_HOOK(&GameProxy::onPvpStartFightCallback, this, msg);
}

void GameProxy::onPvpFormationCallback(const S2CPvPNoticeFormation& msg) {
    VOR_HOOK(&GameProxy::onPvpFormationCallback, this, msg);
    // An automatic guild battle ignores formation notices, while other modes accept them even when
    // fighting automatically. The state and auto-fight tests come last, so they are asked only
    // while a processer exists and the battle runs.
    if (IProcesser* p = Processer();
        p != nullptr && m_isGaming && !(getBattleState() == BattleState::GVG && IsAutoFight())) {
        p->CallbackPvpFormation(msg);
    }
}

void GameProxy::onPvpPathCallback(const S2CPvPNoticePath& msg) {
    VOR_HOOK(&GameProxy::onPvpPathCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackPvpPath(msg);
    }
}

void GameProxy::onPvpReleaseSkillCallback(const S2CPvPNoticeReleaseSkill& msg) {
    VOR_HOOK(&GameProxy::onPvpReleaseSkillCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackPvpReleaseSkill(msg);
    }
}

void GameProxy::onPvpReadyReleaseSkillCallback(const S2CPvPNoticeReadyReleaseSkill& msg) {
    VOR_HOOK(&GameProxy::onPvpReadyReleaseSkillCallback, this, msg);
}

void GameProxy::onPvpCancelReleaseSkillCallback(const S2CPvPNoticeCancelReleaseSkill& msg) {
    VOR_HOOK(&GameProxy::onPvpCancelReleaseSkillCallback, this, msg);
}

void GameProxy::onPvpUpdateLocCallback(const S2CPvPNoticeUpdateLoc& msg) {
    VOR_HOOK(&GameProxy::onPvpUpdateLocCallback, this, msg);
}

void GameProxy::onPvpAttackCallback(const S2CNoticeAttack& msg) {
    VOR_HOOK(&GameProxy::onPvpAttackCallback, this, msg);
    // An empty attacker list carries no shot, so the processer is not called and need not handle
    // that case on this path.
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming && !msg.attackers.empty()) {
        p->CallbackMuzzleShoot(msg);
    }
}

void GameProxy::onPvpPlayerOfflineCallback(const S2CNoticeOfflinePvP& msg) {
    VOR_HOOK(&GameProxy::onPvpPlayerOfflineCallback, this, msg);
}

void GameProxy::onPvpPlayerOnlineCallback(const S2CNoticeReconnectPvP& msg) {
    VOR_HOOK(&GameProxy::onPvpPlayerOnlineCallback, this, msg);
}

void GameProxy::onPvpForceExitCallback(const S2CNoticeQuitFight& msg) {
    VOR_HOOK(&GameProxy::onPvpForceExitCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        // The quit notice goes on whoever left; telling this client's own quit from another
        // player's is up to the mode, as the guild mode does by comparing player ids.
        p->CallbackForceExit(msg);
    }
}

void GameProxy::onGvgNewSupportCallback(CNetRecvMsg* msg) {
    VOR_HOOK(&GameProxy::onGvgNewSupportCallback, this, msg);
}

void GameProxy::onPgbCorpsBossDamage(const S2CNoticeCorpsBossDamage& msg) {
    VOR_HOOK(&GameProxy::onPgbCorpsBossDamage, this, msg);
}

void GameProxy::onRouteBossDamage(const S2CNoticeThreatBossDamage& msg) {
    VOR_HOOK(&GameProxy::onRouteBossDamage, this, msg);
}

void GameProxy::onReconnectCallback(const S2CReconnect& msg) {
    VOR_HOOK(&GameProxy::onReconnectCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        // The span is a view of the message's bytes, not a copy. A processer that needs them after
        // this call has to copy them.
        p->CallbackReconnect(msg.time, msg.ships, msg.shipLocList, std::span<const std::uint8_t>(msg.data.value()));
    }
}

void GameProxy::OnHitPackCallback(const S2CUnitHitPack& msg) {
    VOR_HOOK(&GameProxy::OnHitPackCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackHitPack(msg);
    }
}

void GameProxy::OnBuffChangeCallback(const S2CBuffChange& msg) {
    VOR_HOOK(&GameProxy::OnBuffChangeCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackBuffChange(msg);
    }
}

void GameProxy::OnUnitBubbling(const S2CUnitBubbling& msg) {
    VOR_HOOK(&GameProxy::OnUnitBubbling, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackUnitBobbling(msg);
    }
}

void GameProxy::OnFallingStoneCallback(const S2CFallingStoneDown& msg) {
    VOR_HOOK(&GameProxy::OnFallingStoneCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming && !msg.index.empty()) {
        // The indices are copied in their order into a deque of their own, which the processer may
        // consume from the front without touching the const message.
        p->CallbackObstaclesCreat(std::deque<std::int32_t>(msg.index.begin(), msg.index.end()));
    }
}

void GameProxy::onPgbCorpsBossInfo(const S2CNoticeCorpstBossInfo& msg) {
    VOR_HOOK(&GameProxy::onPgbCorpsBossInfo, this, msg);
}

void GameProxy::onRouteBossInfo(const S2CNoticeThreatBossInfo& msg) {
    VOR_HOOK(&GameProxy::onRouteBossInfo, this, msg);
}

void GameProxy::onNoticeBossPlayerDamage(const S2CNoticeBossPlayerDamage& msg) {
    VOR_HOOK(&GameProxy::onNoticeBossPlayerDamage, this, msg);
}

void GameProxy::onDeviceFlushCallback(const S2CDeviceInfoFlush& msg) {
    VOR_HOOK(&GameProxy::onDeviceFlushCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackDeviceFlush(msg);
    }
}

void GameProxy::onBattleReconnect() {
    VOR_HOOK(&GameProxy::onBattleReconnect, this);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        // This handler carries no notice: it makes the processer send its own reconnect request,
        // and the server's answer arrives later through onReconnectCallback.
        p->RequestReconnect();
    }
}

void GameProxy::onBattleBrokenConnect() {
    VOR_HOOK(&GameProxy::onBattleBrokenConnect, this);
}

} // namespace vor
