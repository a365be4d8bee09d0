// The façade's notice subscriptions: each server notice reaches its named handler with the
// record type the router publishes, and nothing of another type.

#include "battle/core/GameProxy.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightNotices.h"
#include "messages/AllRecords.h"
#include "net/CNetRecvMsg.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Removed first, so subscribing again (after the bus was cleared) never doubles a handler.
template <class... T, class... A>
void Subscribe(GameProxy& proxy, const FightEventKey<T...>& key, void (GameProxy::*handler)(A...)) {
    // T is deduced from the key and A from the handler, independently of each other, so the two
    // lists first meet in the Delegate constructor. One delegate serves both calls below, so the
    // removal names the same object and the same handler as the registration that follows it.
    const events::Delegate<T...> delegate(&proxy, handler);
    // On a first subscription nothing is registered under this delegate yet, so the removal has to
    // tolerate a delegate the bus does not know.
    proxy.UnRegisterListener(key, delegate);
    // The delegate is built from the proxy's address, so the proxy must stay at that address and
    // outlive the registration.
    proxy.RegisterListener(key, delegate);
}

} // namespace

// Can be run again at any time: each line goes through Subscribe, which takes its own handler off
// the bus before adding it back. A new notice needs a key, a handler and one line here; without
// the line the handler is not reached through this table.
void GameProxy::SubscribeNotices() {
    VOR_HOOK(&GameProxy::SubscribeNotices, this);
    // The handler's parameter list is worked out from the name alone, so a handler used here has
    // to be a non-const member returning void, and a second such overload of the same name would
    // make its line ambiguous.
    Subscribe(*this, FightNotices::NOTICE_MASTER, &GameProxy::onMasterCallback);
    Subscribe(*this, FightNotices::SINGLE_HIT, &GameProxy::onDamageCallback);
    Subscribe(*this, FightNotices::SINGLE_USE_SKILL, &GameProxy::onReleaseSkillCallback);
    Subscribe(*this, FightNotices::SINGLE_BUFF_DAMAGE, &GameProxy::onBuffDamageCallback);
    Subscribe(*this, FightNotices::SINGLE_USE_SHIELD, &GameProxy::onUseShieldCallback);
    Subscribe(*this, FightNotices::SINGLE_CANCEL_SHIELD, &GameProxy::onCancelShieldCallback);
    Subscribe(*this, FightNotices::SINGLE_PING, &GameProxy::onPingCallback);
    Subscribe(*this, FightNotices::SINGLE_SPACESHIP_ORDER, &GameProxy::onSpaceshipOrderCallback);
    Subscribe(*this, FightNotices::SINGLE_PLAY_EMOJI, &GameProxy::onPlayEmojiCallback);
    Subscribe(*this, FightNotices::SINGLE_RELEASE_DRONE, &GameProxy::onReleaseDroneCallback);
    Subscribe(*this, FightNotices::SINGLE_TRIGGER_CHARACTER, &GameProxy::onCharacterTriggerCallback);
    Subscribe(*this, FightNotices::SINGLE_NOTICE_RANDOMSEED, &GameProxy::onRandomSeedCallback);
    Subscribe(*this, FightNotices::SINGLE_TRIGGER_TALENT, &GameProxy::onTriggerTalentCallback);
    Subscribe(*this, FightNotices::SINGLE_NOTICE_BATTLESHIP, &GameProxy::onNoticeBattleShipCallback);
    Subscribe(*this, FightNotices::SINGLE_NOTICE_CREATEBUFF, &GameProxy::onNoticeBattleCreateBuffCallback);
    Subscribe(*this, FightNotices::SINGLE_NOTICE_SHIELD_HIT, &GameProxy::onDamageShieldCallback);
    Subscribe(*this, FightNotices::SINGLE_COLLECT_FIRE, &GameProxy::onCollectFireCallback);
    Subscribe(*this, FightNotices::SINGLE_SKILLBUFF_TRIGGER, &GameProxy::onSkillBuffTriggetCallback);
    Subscribe(*this, FightNotices::SINGLE_NPC_SHIP_RETREAT, &GameProxy::onNpcShipRetreatCallback);
    Subscribe(*this, FightNotices::SINGLE_SHIP_LOCATION, &GameProxy::onShipLocationCallback);
    // No key and no handler appears twice in this list, so the lines do not depend on one another
    // and their order can change.
    Subscribe(*this, FightNotices::PVP_NOTICE_PREPARE, &GameProxy::onPvpLoadingCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_STARTFIGHT, &GameProxy::onPvpStartFightCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_FORMATION, &GameProxy::onPvpFormationCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_PATH, &GameProxy::onPvpPathCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_RELEASESKILL, &GameProxy::onPvpReleaseSkillCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_READY_RELEASESKILL, &GameProxy::onPvpReadyReleaseSkillCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_CANCEL_RELEASESKILL, &GameProxy::onPvpCancelReleaseSkillCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_UPDATELOC, &GameProxy::onPvpUpdateLocCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_ATTACK, &GameProxy::onPvpAttackCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_PLAYEROFFLINE, &GameProxy::onPvpPlayerOfflineCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_PLAYERONLINE, &GameProxy::onPvpPlayerOnlineCallback);
    Subscribe(*this, FightNotices::PVP_NOTICE_FORCE_QUIT, &GameProxy::onPvpForceExitCallback);
    Subscribe(*this, FightNotices::GVG_NOTICE_NEW_SUPPORT, &GameProxy::onGvgNewSupportCallback);
    // Boss damage and boss info come under separate keys for both PGB and ROUTE; the info pair is
    // subscribed further down, so a change to the boss notices has two places to look at.
    Subscribe(*this, FightNotices::PGB_NOTICE_CORPSBOSSDAMAGE, &GameProxy::onPgbCorpsBossDamage);
    Subscribe(*this, FightNotices::ROUTE_NOTICE_BOSSDAMAGE, &GameProxy::onRouteBossDamage);
    Subscribe(*this, FightNotices::SINGLE_RECONNECT, &GameProxy::onReconnectCallback);
    Subscribe(*this, FightNotices::SINGLE_UNIT_HIT_PACK, &GameProxy::OnHitPackCallback);
    Subscribe(*this, FightNotices::PVP_BUFF_CHANGE, &GameProxy::OnBuffChangeCallback);
    Subscribe(*this, FightNotices::PVP_UNIT_BUBBLING, &GameProxy::OnUnitBubbling);
    Subscribe(*this, FightNotices::FALLING_STONE, &GameProxy::OnFallingStoneCallback);
    Subscribe(*this, FightNotices::PGB_NOTICE_CORPSBOSSINFO, &GameProxy::onPgbCorpsBossInfo);
    Subscribe(*this, FightNotices::ROUTE_NOTICE_BOSSINFO, &GameProxy::onRouteBossInfo);
    Subscribe(*this, FightNotices::NOTICE_BOSS_PLAYER_DAMAGE, &GameProxy::onNoticeBossPlayerDamage);
    Subscribe(*this, FightNotices::PVP_DEVICE_FLUSH, &GameProxy::onDeviceFlushCallback);
    // The last two keys come from FightNetEvents, yet they pass through the same template and so
    // follow the same remove-then-add rule. BATTLE_RECONNECT is a different key from
    // SINGLE_RECONNECT above, and each has its own handler.
    Subscribe(*this, FightNetEvents::BATTLE_RECONNECT, &GameProxy::onBattleReconnect);
    Subscribe(*this, FightNetEvents::BATTLE_BROKENCONNECT, &GameProxy::onBattleBrokenConnect);
}

} // namespace vor
