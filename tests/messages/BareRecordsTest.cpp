// Every front-end record without members: it encodes to an empty body, an empty body
// decodes into it, and whatever arrives anyway is kept and written back unchanged.

#include "RecordBytes.h"
#include "messages/activity.rec.h"
#include "messages/boss.rec.h"
#include "messages/captain.rec.h"
#include "messages/challenge.rec.h"
#include "messages/chapter.rec.h"
#include "messages/corps.rec.h"
#include "messages/corps_conflict.rec.h"
#include "messages/corps_help.rec.h"
#include "messages/device.rec.h"
#include "messages/friend.rec.h"
#include "messages/galaxy.rec.h"
#include "messages/mail_chat.rec.h"
#include "messages/mine_threat.rec.h"
#include "messages/notice.rec.h"
#include "messages/player.rec.h"
#include "messages/research.rec.h"
#include "messages/reward_shop.rec.h"
#include "messages/ship.rec.h"
#include "messages/task.rec.h"
#include "messages/team.rec.h"
#include "messages/titan.rec.h"
#include "messages/wolf_pack.rec.h"

namespace vor::test {
namespace {

// Runs the same codec checks over a long list of record types that declare no members. The list is
// a type that holds nothing but its template arguments, and the test hands an empty object of it
// to CheckAll, whose pack expansion calls CheckBare once per type. CheckBare builds its own
// records and leaves nothing behind, so the order of the list affects only the order of the
// reports. A name that no included header declares fails at compile time.
template <class... T> struct RecordList {};

using BareRecords = RecordList<
    // activity
    C2SActivityInfos, CS2GetActivityTime, C2SCarnivalActivityInfo, C2SCODActivityInfo, C2SCODActivityLucky,
    S2CCODActivityLucky, S2CCODActivityReward, C2SConsumeActivityInfo, C2SConsumeAdvanceActivityInfo,
    C2SCookieActivityInfo, C2SLevelActivityInfo, C2SRechargeSumActivityInfo, C2SRechargeDoubleActivityInfo,
    C2STurnActivityTip, C2STurnBackPeportInfo, C2STurnGetBackPeportReward, C2STurnExclusiveBagInfo,
    C2STurnLuxuryGiftInfo, C2STurnGetLuxuryReward, C2STurnSuperValueBagInfo, C2SJuniorSupportInfo, C2SDefendReward,
    // boss
    S2CAttackBoss, S2CBossFight, C2SGetBossDetail, C2SSearchBoss, S2CSearchBoss, S2CSearchStarBoss, C2SGetCorpsBossRank,
    C2SGetThreatBossRank, C2STacticsChallenge, S2CTacticsChallenge, C2SGetTacticsRank, S2CBeginTeamFight,
    C2SBuyFightNum, C2SGetTeamFightUnlock,
    // captain
    C2SGetCaptainList, C2SExchangeCapfragment, C2SGetCaptainStarRank, C2SGetCaptainSkinList, C2SMedalData,
    S2CSelectShowShip,
    // challenge
    C2SGetChallengeList, S2CChallenge, C2SGetCMRank, C2SGetFriendChallengeRank, C2SGetArenaDailyRewardInfo, C2SGetRank,
    C2SGetFriendArenaRank, S2CCompetitionChallenge, C2SBuyChanllengeNum, C2SFailureCd, C2SGetCompetitionRank,
    C2SLoadCompetitionReport, C2SGetRankList,
    // chapter
    S2CChapterBattle, C2SEndChapterBattle, S2CEndChapterBattle, C2SGetCampaignRank, C2SGetFriendCampaignRank,
    C2SMopInfo, C2SMopRewrad, C2SGetMopInfo, C2SGetMopRewrad, S2CNoticeMailMopReward, S2CNoticeMopRewardToMail,
    // corps
    C2SCorpsList, S2CCreateCorps, C2SInviteInfo, S2CJoinCorps, C2SLeftCorps, C2SGetApplyList, C2SCancelDissolve,
    S2CCancelDissolve, S2CChangeDeclaration, S2CChangePayOff, C2SDissolve, S2CDissolve, C2SFreeChangeCorpsName,
    C2SImpeachment, S2CImpeachment, S2CMemberOrder, C2SVote, S2CVote, C2SLegionNoticeCache, S2CLegionNoticeCache,
    S2CPushRecruit, S2CSendCorpsMail, C2SIntoCorpsScene, C2SLeaveCorpsScene, C2SGetCorpsRank,
    // corps_conflict
    C2SEnterCorpsConflict, C2SQuitCorpsConflict, S2CQuitCorpsConflict, C2SOccupyNumInfo, C2SOccupyPoint,
    S2CCancelCorpsConflictAssembly, S2CCorpsConflictAssembly, C2SCorpsConflictAssemblyInfos, C2SCorpsFleetFly,
    S2CCorpsFleetOpt, C2SCancelDeployment, S2CCancelDeployment, C2SConfirmDeployment, S2CConfirmDeployment,
    C2SCteamStartDeploy, C2SGetTeamMemberList,
    // corps_help
    C2SGetCorpsHelp, C2SHelpAll, S2CHelpAll, S2CHelpOne, C2SCorpsTecTree, S2CTecCorpsAccelerate, S2CWorkCorpsAccelerate,
    C2SCorpsShopInfo, S2CRefreshCorpsShop, S2CApplySponsor, C2SGetSponsorBookLet, C2SGetSponsorNotice, C2SSponsorList,
    S2CThankMember, C2STechnologyPowerInfo, C2STechnologyPowerReward, S2CTechnologyPowerUP,
    // device
    C2SDeviceList, S2CDeviceClick, C2SDeviceGridsEnlarge, S2CDeviceGridsEnlarge, S2CDeviceUnequip, S2CDeviceUnequipAll,
    S2CDeviceExchange, S2CDeviceLike, S2CUnlockSubsystem, S2CDecisionSubsystem, S2CSubsystemClick, S2CEquipModule,
    S2CUnequipModule, S2CSynthesisModuleBag, S2CSynthesisModuleShip, C2SChips, S2COpenChip, S2CChipUp, S2CChipUnUp,
    S2CManufactureChip, C2SBrainChipEquip, S2CBrainChipEquip, C2SBrainChipUnEquip, S2CBrainChipUnEquip,
    C2SBrainChipMove, S2CBrainChipMove, C2SBrainChipStar, S2CBrainChipStar, C2SBrainChipStrength, S2CBrainChipStrength,
    // friend
    C2SFriendList, S2CFriendApply, C2SFriendApplyMailBox, S2CFriendNewApplyRedDot, C2SFriendBlackList, S2CFriendReport,
    C2SFriendRecommend, C2SStangerMessage, C2SGetFriendRewardList, C2SReceiveAllFriendReward, C2SGetFriendCSRank,
    C2SGetMorvaneFCMRank, C2SGetMorvaneFARank, C2SGetMorvaneFCRank, C2SGetQeltFriendCSRank, C2SJoinOrrinReward,
    C2SMorvaneMessageOffline,
    // galaxy
    C2SGetGalaxyProcess, S2COpenGalaxy, S2CSelectGalaxy, C2SMarkGalaxy, S2CMarkGalaxy, C2SExploreArea,
    C2SGetStayEventId, C2SGetEvent, C2SPointImpackInfo, C2SSearchActivityInfo, C2SAfreshSearch, S2CAfreshSearch,
    C2SBattleTracesInfo,
    // mail_chat
    S2CDeleteMails, C2SEntryMail, S2CReadMail, S2CGroupChatSendSuccess, C2SMessageOffline, S2CReadMessage,
    C2SRedEnvelopeCache, S2CRedEnvelopeCache, C2SRedEnvelopeInfo, C2SRedEnvelopeNotice, S2CSendRedEnvelope,
    // mine_threat
    C2SEnterMine, C2SLeaveMine, S2CLeaveMine, C2SSearchMine, S2CStartMine, S2CCancelMine, S2CAttackMine,
    S2CGetMineReward, C2SMineMsg, C2SGetThreatBossInfo, C2SGetThreatReport, C2SBuyGen, S2CBuyGen, C2SManeuverInfo,
    S2CManeuverFight,
    // notice
    C2SReadNotice, S2CReadNotice, S2CNoticeActivityOpen, S2CNoticeActivityClose, C2SReadFirstJoinMsg, C2SReadReceiveMsg,
    C2SReadBill, C2SGetBillDefine, S2CChangeConfig, S2CNoticeEdit, S2CClickJoinCorp, C2SRefreshList, C2SRefreshRival,
    C2SFighRecord, C2SInvestigation,
    // player
    S2CNoticeResUpdate, S2CNoticeZeroReset, S2CChangeHead, S2CChangeBadge, C2SGuide, S2CUnlockFunction, S2CQuestion,
    S2CReport,
    // research
    C2STecTree, C2STecSubject, S2CLearnTec, S2CCancelLearnTec, S2CTecClick, S2CFormulaClick, C2SGetFormulaBook,
    S2CClickFormulaBook, C2SDeviceResearchInfo, C2SDeviceResearchCancel, C2SDeviceResearchReward,
    C2SDeviceResearchUnlock,
    // reward_shop
    C2SItems, S2CItemClick, C2SBuyCapacityUp, S2CBuyCapacityUp, C2SBuyGold, S2CBuyGold, C2SBuyPower, S2CBuyPower,
    C2SGiftNormal, S2CBuyNGift, C2SGiftBagDefine, C2SBallLotteryInfo, C2SBallLotteryReward, C2SGetActiveRaffleData,
    C2SGetActiveRaffleReward, C2SGetHandBook,
    // ship
    C2SSpaceshipList, C2SGetBattleShipList, S2CSpaceshipClick, S2CRenameSpaceship, S2CSetShipShow, S2CBuyShipShop,
    S2CSpaceShipLevelUp, S2CSpaceshipAdvanced, S2CSpaceshipStageUp, S2CSpaceshipStrengthen, S2CSpaceshipModification,
    S2CSpaceShipActiveShield, S2CSpaceShipAdvancedShield, S2CSpaceShipLevelUpShield, S2CSpaceUplockGrid,
    S2CCharacteristicLevelUp, S2CUpCharacteristic, C2SShipSkinList, S2CBuyShipSkin, S2CActiateSkin, S2CUseShipSkin,
    S2CFleetUp, S2CFleetUnUp, S2CFleetBuySupply, C2SGetFleetInfo, S2CGetFleetMove, S2CFleetArrive,
    C2SFleetBestActivityCheck,
    // task
    S2CTestingTask, C2SAchievementData, S2CDrawAchievement, C2SGetActiveData, C2SSign, S2CSign, C2SSignInfo,
    C2SSignMonth, S2CSignMonth, C2SGetSignMonthData, C2SSignMonthCard, S2CGetDailyReward, C2SGetAllDailyReward,
    S2CGetAllDailyReward, S2CGetWeekReward, C2SGetAllWeekReward, S2CGetAllWeekReward, C2SOnlineRewardInfo,
    C2SOnlineReward, C2STimingRewardInfo, C2SMonthCardInfo, C2SMonthCardDailyReward, S2CMonthCardDailyReward,
    C2SMonthCardOneTimeReward, S2CMonthCardOneTimeReward, C2SGetMonthCardDefine, C2SFundInfo, C2SFirstCharge,
    S2CFirstCharge, CS2LoadBattlePass,
    // team
    C2SCreateTeam, S2CJoinTeam, C2SLeaveTeam, S2CLeaveTeam, S2CRemoveTeammate, S2CChangeTeamLeader, S2COnRemoveTeammate,
    C2SCompetitionTeamEnterWin, S2CCompetitionTeamEnterWin, S2CSendInvite, S2CStartReplay, S2CPlayBackRecord,
    C2SGetAllReportReward,
    // titan
    C2STitanInfo, C2SMakeTitan, S2CMakeTitan, S2CTitanFinish, C2SRepairTitan, S2CRepairTitan, C2SStopRepairTitan,
    S2CStopRepairTitan, S2CTitanChangeControl, C2STitanCancelControl, S2CTitanCancelControl, C2STitanSkillCdInfo,
    C2STitanFleetInfoFly, S2CTitanFleetMove, S2CTitanFleetArrive, C2SAreaInfo, S2COptAreaPower,
    // wolf_pack
    C2SWolfLoad, C2SWolfChallenge, S2CWolfChallenge, C2SWolfEnterTeamWin, S2CWolfEnterTeamWin, C2SWolfGetUnPopWin,
    C2SWolfLoadTeams, C2SWolfReconnectFightInfo, S2CWolfRejPopWin, S2CWolfSendInvite, C2SGetWolfTeamRank,
    C2SWolfAskSettlement>;

// Takes one type through three steps: a fresh record encodes to nothing, an empty body is
// accepted, and a body of undeclared fields survives a decode and an encode. T must be default
// constructible and have kRecordName. The checks are of the EXPECT kind, so one that fails stops
// neither the later steps nor the later records.
template <class T> void CheckBare() {
    // The same source lines run for hundreds of types, so a failure's line number does not tell
    // which record broke. The trace adds the name to failures reported until the function returns.
    SCOPED_TRACE(T::kRecordName);
    // A member that is left out at its default would not show up here, so this line alone does not
    // prove that T is bare. The stray body below also catches a declared member with tag 1, 2 or
    // 3.
    EXPECT_EQ(EncodeHex(T{}), "");
    // Only success is checked, as there is no member whose value could be compared. A rejected
    // body would show as a missing value.
    EXPECT_TRUE(Deserialize<T>(std::span<const uint8_t>{}).has_value());
    // a varint, a text and a nested record the record does not declare
    constexpr const char* kStray = "08 96 01 12 02 68 69 1A 02 08 01";
    // In the stray body 08 is tag 1 as a varint and 96 01 is 150 (22 + 1 * 128); 12 02 is tag 2
    // with two bytes, "hi"; 1A 02 is tag 3 with two bytes, 08 01, a nested tag 1 of value 1. The
    // decoder has to get past these three fields by wire type alone.
    auto rec = DecodeHex<T>(kStray);
    // The extension must hold all eleven bytes in arrival order. If T gained a varint member with
    // tag 1, 08 96 01 would go into that member, the extension would start at 12, and this check
    // would fail.
    EXPECT_EQ(ExtensionHex(rec), kStray);
    // The encoder has to append what the decoder kept, or a record passing through would lose
    // fields it does not know. The comparison is on hex text, so kStray must keep its upper case
    // and single spaces.
    EXPECT_EQ(EncodeHex(rec), kStray);
}

// The unnamed parameter is there so that the compiler can deduce T... from the list type; its
// value is not read. The fold over the comma operator calls CheckBare from the first type to the
// last, and an empty list would expand to nothing and pass.
template <class... T> void CheckAll(RecordList<T...>) {
    (CheckBare<T>(), ...);
}

// One test covers the whole list, so the run shows a single result and the traces carry the record
// names.
TEST(FrontEndBareRecords, EncodeToAnEmptyBodyAndKeepStrayFields) {
    CheckAll(BareRecords{});
}

} // namespace
} // namespace vor::test
