/*
 * Gives each server notice a typed key, so that the router and the battle code agree on both the
 * event name and the record sent under it. The router publishes a decoded record through a key,
 * and listeners registered with the same key receive that type. The header holds only constants
 * and forward declarations; a listener includes the definition of just the records it reads.
 */
#pragma once
// The server's battle notices as the router publishes them: the CmdCode member name of the
// command and the record it decodes (the new-support notice travels as the message itself).

#include "battle/rules/FightEventKey.h"

namespace vor {

// Passed by pointer, so the incomplete class is enough even for code that merely forwards it.
class CNetRecvMsg;
struct S2CBuffChange;
struct S2CDeviceInfoFlush;
struct S2CFallingStoneDown;
struct S2CNoticeAttack;
struct S2CNoticeBattleShip;
struct S2CNoticeBossPlayerDamage;
struct S2CNoticeBuffCreate;
struct S2CNoticeCharacterTrigger;
struct S2CNoticeCollectFire;
struct S2CNoticeCorpsBossDamage;
// The letters Corpst are part of the type's name. A forward declaration spelled otherwise would
// compile here and quietly introduce a second type that has no definition.
struct S2CNoticeCorpstBossInfo;
struct S2CNoticeMaster;
struct S2CNoticeNpcShipRetreat;
// Also declared in FightMessage.h; repeating a forward declaration is harmless, so the two headers
// can be included in either order.
struct S2CNoticeOfflinePvP;
struct S2CNoticeQuitFight;
struct S2CNoticeRandomSeed;
struct S2CNoticeReconnectPvP;
struct S2CNoticeShipLocation;
struct S2CNoticeSkillBuffTrigger;
struct S2CNoticeThreatBossDamage;
struct S2CNoticeThreatBossInfo;
struct S2CPing;
struct S2CPlayEmoji;
struct S2CPvPNoticeCancelReleaseSkill;
struct S2CPvPNoticeFormation;
struct S2CPvPNoticePath;
struct S2CPvPNoticePrepare;
struct S2CPvPNoticeReadyReleaseSkill;
struct S2CPvPNoticeReleaseSkill;
struct S2CPvPNoticeStartFight;
struct S2CPvPNoticeUpdateLoc;
struct S2CReconnect;
struct S2CReleaseDrone;
struct S2CSingleBuffDamage;
struct S2CSingleCancelShield;
struct S2CSingleHitHp;
struct S2CSingleUseShield;
struct S2CSingleUseSkill;
struct S2CSpaceshipOrder;
struct S2CTriggerTalent;
struct S2CUnitBubbling;
struct S2CUnitHitPack;

// In this struct each string equals its field name, unlike in FIGHT_MESSAGE. Since the string is
// also the command's name, renaming a field must leave the string alone, or the notice no longer
// reaches its listeners.
struct FightNotices {
    static constexpr FightEventKey<S2CNoticeMaster> NOTICE_MASTER{"NOTICE_MASTER"};
    // Shares its record type with SINGLE_NOTICE_SHIELD_HIT. Only the event name separates the two,
    // so a handler registered for both cannot tell from the type which one arrived.
    static constexpr FightEventKey<S2CSingleHitHp> SINGLE_HIT{"SINGLE_HIT"};
    static constexpr FightEventKey<S2CSingleUseSkill> SINGLE_USE_SKILL{"SINGLE_USE_SKILL"};
    static constexpr FightEventKey<S2CSingleBuffDamage> SINGLE_BUFF_DAMAGE{"SINGLE_BUFF_DAMAGE"};
    static constexpr FightEventKey<S2CSingleUseShield> SINGLE_USE_SHIELD{"SINGLE_USE_SHIELD"};
    static constexpr FightEventKey<S2CSingleCancelShield> SINGLE_CANCEL_SHIELD{"SINGLE_CANCEL_SHIELD"};
    static constexpr FightEventKey<S2CPing> SINGLE_PING{"SINGLE_PING"};
    static constexpr FightEventKey<S2CSpaceshipOrder> SINGLE_SPACESHIP_ORDER{"SINGLE_SPACESHIP_ORDER"};
    static constexpr FightEventKey<S2CPlayEmoji> SINGLE_PLAY_EMOJI{"SINGLE_PLAY_EMOJI"};
    static constexpr FightEventKey<S2CReleaseDrone> SINGLE_RELEASE_DRONE{"SINGLE_RELEASE_DRONE"};
    // The record's name turns the words round, CharacterTrigger for TRIGGER_CHARACTER, so find the
    // type through the key rather than by guessing from the event.
    static constexpr FightEventKey<S2CNoticeCharacterTrigger> SINGLE_TRIGGER_CHARACTER{"SINGLE_TRIGGER_CHARACTER"};
    static constexpr FightEventKey<S2CNoticeRandomSeed> SINGLE_NOTICE_RANDOMSEED{"SINGLE_NOTICE_RANDOMSEED"};
    static constexpr FightEventKey<S2CTriggerTalent> SINGLE_TRIGGER_TALENT{"SINGLE_TRIGGER_TALENT"};
    static constexpr FightEventKey<S2CNoticeBattleShip> SINGLE_NOTICE_BATTLESHIP{"SINGLE_NOTICE_BATTLESHIP"};
    static constexpr FightEventKey<S2CNoticeBuffCreate> SINGLE_NOTICE_CREATEBUFF{"SINGLE_NOTICE_CREATEBUFF"};
    static constexpr FightEventKey<S2CSingleHitHp> SINGLE_NOTICE_SHIELD_HIT{"SINGLE_NOTICE_SHIELD_HIT"};
    static constexpr FightEventKey<S2CNoticeCollectFire> SINGLE_COLLECT_FIRE{"SINGLE_COLLECT_FIRE"};
    static constexpr FightEventKey<S2CNoticeSkillBuffTrigger> SINGLE_SKILLBUFF_TRIGGER{"SINGLE_SKILLBUFF_TRIGGER"};
    static constexpr FightEventKey<S2CNoticeNpcShipRetreat> SINGLE_NPC_SHIP_RETREAT{"SINGLE_NPC_SHIP_RETREAT"};
    static constexpr FightEventKey<S2CNoticeShipLocation> SINGLE_SHIP_LOCATION{"SINGLE_SHIP_LOCATION"};
    static constexpr FightEventKey<S2CPvPNoticePrepare> PVP_NOTICE_PREPARE{"PVP_NOTICE_PREPARE"};
    static constexpr FightEventKey<S2CPvPNoticeStartFight> PVP_NOTICE_STARTFIGHT{"PVP_NOTICE_STARTFIGHT"};
    static constexpr FightEventKey<S2CPvPNoticeFormation> PVP_NOTICE_FORMATION{"PVP_NOTICE_FORMATION"};
    static constexpr FightEventKey<S2CPvPNoticePath> PVP_NOTICE_PATH{"PVP_NOTICE_PATH"};
    // Release, ready and cancel have three separate record types, so a handler for one cannot be
    // registered under another by mistake.
    static constexpr FightEventKey<S2CPvPNoticeReleaseSkill> PVP_NOTICE_RELEASESKILL{"PVP_NOTICE_RELEASESKILL"};
    static constexpr FightEventKey<S2CPvPNoticeReadyReleaseSkill> PVP_NOTICE_READY_RELEASESKILL{
        "PVP_NOTICE_READY_RELEASESKILL"};
    static constexpr FightEventKey<S2CPvPNoticeCancelReleaseSkill> PVP_NOTICE_CANCEL_RELEASESKILL{
        "PVP_NOTICE_CANCEL_RELEASESKILL"};
    static constexpr FightEventKey<S2CPvPNoticeUpdateLoc> PVP_NOTICE_UPDATELOC{"PVP_NOTICE_UPDATELOC"};
    static constexpr FightEventKey<S2CNoticeAttack> PVP_NOTICE_ATTACK{"PVP_NOTICE_ATTACK"};
    static constexpr FightEventKey<S2CNoticeOfflinePvP> PVP_NOTICE_PLAYEROFFLINE{"PVP_NOTICE_PLAYEROFFLINE"};
    static constexpr FightEventKey<S2CNoticeReconnectPvP> PVP_NOTICE_PLAYERONLINE{"PVP_NOTICE_PLAYERONLINE"};
    // The record is S2CNoticeQuitFight; the word FORCE appears in the event name alone.
    static constexpr FightEventKey<S2CNoticeQuitFight> PVP_NOTICE_FORCE_QUIT{"PVP_NOTICE_FORCE_QUIT"};
    // The one key here whose payload is a raw pointer to the message and not a decoded record. The
    // key says nothing about how long the message lives, so check its owner before keeping the
    // pointer.
    static constexpr FightEventKey<CNetRecvMsg*> GVG_NOTICE_NEW_SUPPORT{"GVG_NOTICE_NEW_SUPPORT"};
    static constexpr FightEventKey<S2CNoticeCorpsBossDamage> PGB_NOTICE_CORPSBOSSDAMAGE{"PGB_NOTICE_CORPSBOSSDAMAGE"};
    // The ROUTE events carry the ThreatBoss records, and the PGB ones the Corps records. The two
    // families are distinct types, so their handlers are not interchangeable.
    static constexpr FightEventKey<S2CNoticeThreatBossDamage> ROUTE_NOTICE_BOSSDAMAGE{"ROUTE_NOTICE_BOSSDAMAGE"};
    static constexpr FightEventKey<S2CReconnect> SINGLE_RECONNECT{"SINGLE_RECONNECT"};
    static constexpr FightEventKey<S2CUnitHitPack> SINGLE_UNIT_HIT_PACK{"SINGLE_UNIT_HIT_PACK"};
    static constexpr FightEventKey<S2CBuffChange> PVP_BUFF_CHANGE{"PVP_BUFF_CHANGE"};
    static constexpr FightEventKey<S2CUnitBubbling> PVP_UNIT_BUBBLING{"PVP_UNIT_BUBBLING"};
    static constexpr FightEventKey<S2CFallingStoneDown> FALLING_STONE{"FALLING_STONE"};
    static constexpr FightEventKey<S2CNoticeCorpstBossInfo> PGB_NOTICE_CORPSBOSSINFO{"PGB_NOTICE_CORPSBOSSINFO"};
    static constexpr FightEventKey<S2CNoticeThreatBossInfo> ROUTE_NOTICE_BOSSINFO{"ROUTE_NOTICE_BOSSINFO"};
    static constexpr FightEventKey<S2CNoticeBossPlayerDamage> NOTICE_BOSS_PLAYER_DAMAGE{"NOTICE_BOSS_PLAYER_DAMAGE"};
    static constexpr FightEventKey<S2CDeviceInfoFlush> PVP_DEVICE_FLUSH{"PVP_DEVICE_FLUSH"};
};

} // namespace vor
