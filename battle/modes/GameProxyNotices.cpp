// The bodies of the façade's server-notice handlers belong to the battle modes; each is its
// hook slot until its mode fills it.

#include "battle/core/GameProxy.h"
#include "messages/AllRecords.h"
#include "net/CNetRecvMsg.h"
#include "platform/hook/Hook.h"

namespace vor {

void GameProxy::onMasterCallback(const S2CNoticeMaster& msg) {
    VOR_HOOK(&GameProxy::onMasterCallback, this, msg);
}

void GameProxy::onDamageCallback(const S2CSingleHitHp& msg) {
    VOR_HOOK(&GameProxy::onDamageCallback, this, msg);
}

void GameProxy::onReleaseSkillCallback(const S2CSingleUseSkill& msg) {
    VOR_HOOK(&GameProxy::onReleaseSkillCallback, this, msg);
}

void GameProxy::onBuffDamageCallback(const S2CSingleBuffDamage& msg) {
    VOR_HOOK(&GameProxy::onBuffDamageCallback, this, msg);
}

void GameProxy::onUseShieldCallback(const S2CSingleUseShield& msg) {
    VOR_HOOK(&GameProxy::onUseShieldCallback, this, msg);
}

void GameProxy::onCancelShieldCallback(const S2CSingleCancelShield& msg) {
    VOR_HOOK(&GameProxy::onCancelShieldCallback, this, msg);
}

void GameProxy::onPingCallback(const S2CPing& msg) {
    VOR_HOOK(&GameProxy::onPingCallback, this, msg);
}

void GameProxy::onSpaceshipOrderCallback(const S2CSpaceshipOrder& msg) {
    VOR_HOOK(&GameProxy::onSpaceshipOrderCallback, this, msg);
}

void GameProxy::onPlayEmojiCallback(const S2CPlayEmoji& msg) {
    VOR_HOOK(&GameProxy::onPlayEmojiCallback, this, msg);
}

void GameProxy::onReleaseDroneCallback(const S2CReleaseDrone& msg) {
    VOR_HOOK(&GameProxy::onReleaseDroneCallback, this, msg);
}

void GameProxy::onCharacterTriggerCallback(const S2CNoticeCharacterTrigger& msg) {
    VOR_HOOK(&GameProxy::onCharacterTriggerCallback, this, msg);
}

void GameProxy::onRandomSeedCallback(const S2CNoticeRandomSeed& msg) {
    VOR_HOOK(&GameProxy::onRandomSeedCallback, this, msg);
}

void GameProxy::onTriggerTalentCallback(const S2CTriggerTalent& msg) {
    VOR_HOOK(&GameProxy::onTriggerTalentCallback, this, msg);
}

void GameProxy::onNoticeBattleShipCallback(const S2CNoticeBattleShip& msg) {
    VOR_HOOK(&GameProxy::onNoticeBattleShipCallback, this, msg);
}

void GameProxy::onNoticeBattleCreateBuffCallback(const S2CNoticeBuffCreate& msg) {
    VOR_HOOK(&GameProxy::onNoticeBattleCreateBuffCallback, this, msg);
}

void GameProxy::onDamageShieldCallback(const S2CSingleHitHp& msg) {
    VOR_HOOK(&GameProxy::onDamageShieldCallback, this, msg);
}

void GameProxy::onCollectFireCallback(const S2CNoticeCollectFire& msg) {
    VOR_HOOK(&GameProxy::onCollectFireCallback, this, msg);
}

void GameProxy::onSkillBuffTriggetCallback(const S2CNoticeSkillBuffTrigger& msg) {
    VOR_HOOK(&GameProxy::onSkillBuffTriggetCallback, this, msg);
}

void GameProxy::onNpcShipRetreatCallback(const S2CNoticeNpcShipRetreat& msg) {
    VOR_HOOK(&GameProxy::onNpcShipRetreatCallback, this, msg);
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
}

void GameProxy::onPvpPathCallback(const S2CPvPNoticePath& msg) {
    VOR_HOOK(&GameProxy::onPvpPathCallback, this, msg);
}

void GameProxy::onPvpReleaseSkillCallback(const S2CPvPNoticeReleaseSkill& msg) {
    VOR_HOOK(&GameProxy::onPvpReleaseSkillCallback, this, msg);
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
}

void GameProxy::onPvpPlayerOfflineCallback(const S2CNoticeOfflinePvP& msg) {
    VOR_HOOK(&GameProxy::onPvpPlayerOfflineCallback, this, msg);
}

void GameProxy::onPvpPlayerOnlineCallback(const S2CNoticeReconnectPvP& msg) {
    VOR_HOOK(&GameProxy::onPvpPlayerOnlineCallback, this, msg);
}

void GameProxy::onPvpForceExitCallback(const S2CNoticeQuitFight& msg) {
    VOR_HOOK(&GameProxy::onPvpForceExitCallback, this, msg);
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
}

void GameProxy::OnHitPackCallback(const S2CUnitHitPack& msg) {
    VOR_HOOK(&GameProxy::OnHitPackCallback, this, msg);
}

void GameProxy::OnBuffChangeCallback(const S2CBuffChange& msg) {
    VOR_HOOK(&GameProxy::OnBuffChangeCallback, this, msg);
}

void GameProxy::OnUnitBubbling(const S2CUnitBubbling& msg) {
    VOR_HOOK(&GameProxy::OnUnitBubbling, this, msg);
}

void GameProxy::OnFallingStoneCallback(const S2CFallingStoneDown& msg) {
    VOR_HOOK(&GameProxy::OnFallingStoneCallback, this, msg);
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
}

void GameProxy::onBattleReconnect() {
    VOR_HOOK(&GameProxy::onBattleReconnect, this);
}

void GameProxy::onBattleBrokenConnect() {
    VOR_HOOK(&GameProxy::onBattleBrokenConnect, this);
}

} // namespace vor
