// Front-end records decoded from bodies: what a reader sees for members the server left out
// (the -1, -2, 1 and "-1" defaults, 0 where a sibling record says -1), and that absent
// nested records stay absent while lists are empty, never missing.

#include <functional>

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
#include "messages/titan.rec.h"
#include "messages/two_side.rec.h"

namespace vor::test {
namespace {

// Decodes short hex bodies into front-end records and compares the members with literal values, to
// pin what a reader gets for fields that were not on the wire. Cases are rows of a label and a
// function without arguments, and RunTable runs them in order under their labels. A case decodes
// its own records, so rows share no state and can be moved or added freely. The first test covers
// numbers and text defaults; the second covers nested records, lists and byte members, where being
// absent and being empty can be different things.
struct DecodeCase {
    const char* label;
    std::function<void()> check;
};

// The trace lives for one pass of the loop, so a failure carries the label of its own case and no
// other. A fatal ASSERT inside a case returns from that case's function only; the loop then goes
// on with the next row.
void RunTable(const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.check();
    }
}

// An empty hex string gives a body of zero bytes, so the values read here come from the records'
// own defaults and not from the wire. These defaults differ between records and even between
// members of one record, which is why they are spelled out case by case.
TEST(FrontEndRecordDecoding, AbsentNumbersReadTheirDefaults) {
    RunTable({
        {"MBossDetail from empty",
         [] {
             auto r = DecodeHex<MBossDetail>("");
             // The id reads 0 while the other numbers read -1, so a test for -1 does not detect a
             // missing bossId.
             EXPECT_EQ(r.bossId, 0);
             for (int32_t v : {r.hp, r.maxHp, r.limitTaskTime, r.limitTaskStatus, r.attackCd}) {
                 EXPECT_EQ(v, -1);
             }
             EXPECT_TRUE(r.rank.empty());
         }},
        {"notice and answer of team fights differ",
         [] {
             auto notice = DecodeHex<S2CNoticeTeamFightInfo>("");
             auto answer = DecodeHex<S2CGetTeamFightUnlock>("");
             // The two records use the same member names with different defaults. Code shared
             // between them cannot use one test for "not sent": -1 shows it in the notice, while
             // in the answer a missing value looks the same as a sent 0.
             EXPECT_EQ(notice.buyTime, -1);
             EXPECT_EQ(notice.combatPoint, -1);
             EXPECT_EQ(answer.buyTime, 0);
             EXPECT_EQ(answer.combatPoint, 0);
         }},
        {"MMopReward from empty",
         [] {
             auto r = DecodeHex<MMopReward>("");
             EXPECT_EQ(r.times, 0);
             EXPECT_EQ(r.type, -1);
             EXPECT_TRUE(r.reward.empty());
             EXPECT_TRUE(r.boxReward.empty());
         }},
        {"a two-side release: -1 for its device, template, ship and part, 0 for no target",
         [] {
             auto r = DecodeHex<C2SPvPReleaseSkill>("");
             // A braced list in a range-for needs elements of a single type. deviceId is already
             // 64 bits wide, so the narrower members are widened to int64_t to sit beside it.
             for (int64_t v : {int64_t{r.deviceTemplateId}, r.deviceId, int64_t{r.index}, int64_t{r.releasePart}}) {
                 EXPECT_EQ(v, -1);
             }
             EXPECT_EQ(r.targetIndex, 0);
             EXPECT_EQ(r.validePoint, 0);
         }},
        {"S2CMopInfo -1, S2CMopTime 0",
         [] {
             EXPECT_EQ(DecodeHex<S2CMopInfo>("").pointId, -1);
             EXPECT_EQ(DecodeHex<S2CMopTime>("").pointId, 0);
         }},
        {"rank lists: -2 for MRanker and MCMRanker, 0 for MCompetitionRank",
         [] {
             auto ranker = DecodeHex<MRanker>("");
             // A missing rank reads -2 and a missing score -1, so one shared "missing" constant
             // would not work for this record.
             EXPECT_EQ(ranker.rank, -2);
             EXPECT_EQ(ranker.score, -1);
             EXPECT_EQ(ranker.logo, -1);
             auto cm = DecodeHex<MCMRanker>("");
             EXPECT_EQ(cm.rank, -2);
             EXPECT_EQ(cm.shipLevel, -1);
             EXPECT_EQ(cm.winTimes, -1);
             EXPECT_EQ(DecodeHex<MCompetitionRank>("").rank, 0);
         }},
        {"MArenaDailyReward from empty and with acc 0",
         [] {
             auto r = DecodeHex<MArenaDailyReward>("");
             EXPECT_EQ(r.id, 0);
             EXPECT_EQ(r.acc, -1);
             EXPECT_EQ(r.status, -1);
             // The body 10 00 is tag 2 as a varint with value 0. A zero that was sent stays 0 and
             // is not replaced by the default, so a reader can tell it from an absent acc, which
             // reads -1.
             EXPECT_EQ(DecodeHex<MArenaDailyReward>("10 00").acc, 0);
         }},
        {"MPlayer with playerId and starCoin 0",
         [] {
             // 08 05 is tag 1 with value 5, and 30 00 is tag 6 with value 0 (0x30 is 6 * 8 + wire
             // type 0). Only these two members come from the wire; the values checked below them
             // are defaults.
             auto r = DecodeHex<MPlayer>("08 05 30 00");
             EXPECT_EQ(r.playerId, 5);
             EXPECT_EQ(r.starCoin, 0);
             EXPECT_EQ(r.level, -1);
             EXPECT_EQ(r.kryptonCoin, -1);
             EXPECT_EQ(r.challengeRank, -2);
             EXPECT_EQ(r.moduleType, 0);
             EXPECT_EQ(r.showShip, -1);
             // -1 has an exact float representation, so an exact comparison is right here and no
             // tolerance is needed.
             EXPECT_EQ(r.chargeRmb, -1.0f);
             EXPECT_EQ(r.name.value(), "");
             // A nested record has no default to fall back on, so it must be tested with has()
             // before use. The absent name above can be read directly and gives empty text.
             EXPECT_FALSE(r.corps.has());
             EXPECT_TRUE(r.fleet.empty());
             EXPECT_TRUE(r.questionIds.empty());
         }},
        {"S2CViewOtherPlayer without tag 7", [] { EXPECT_EQ(DecodeHex<S2CViewOtherPlayer>("").corpsPosition, -1); }},
        {"S2CNoticeUpdateA from empty",
         [] {
             auto r = DecodeHex<S2CNoticeUpdateA>("");
             EXPECT_EQ(r.luck, -1);
             // Within this record the missing time reads -2 and its neighbours -1. The raffle
             // answer further down follows the same pattern.
             EXPECT_EQ(r.nextGetTime, -2);
             EXPECT_EQ(r.accTime, -1);
             EXPECT_EQ(r.isGetRare, -1);
             EXPECT_TRUE(r.activeEx.empty());
         }},
        {"C2SChangeConfig with levelLimit only",
         [] {
             // 10 is tag 2 as a varint and 1E is 30, the levelLimit. The approval that was not
             // sent stays at -1 and is not pulled to 0 by the presence of another field.
             auto r = DecodeHex<C2SChangeConfig>("10 1E");
             EXPECT_EQ(r.approval, -1);
             EXPECT_EQ(r.levelLimit, 30);
         }},
        {"MTitanDevice with id only",
         [] {
             auto r = DecodeHex<MTitanDevice>("08 09");
             EXPECT_EQ(r.id, 9);
             EXPECT_EQ(r.deviceId, -1);
             EXPECT_EQ(r.status, -1);
             EXPECT_EQ(r.equipIndex, -1);
             EXPECT_EQ(r.blockSize, 0);
         }},
        {"MCorps with corpsId 0",
         [] {
             auto r = DecodeHex<MCorps>("08 00");
             EXPECT_EQ(r.level, -1);
             // Only dissolveTime uses -2 among the numbers checked here, and stationId uses 0, so
             // the sentinel has to be looked up for the member in question.
             EXPECT_EQ(r.dissolveTime, -2);
             EXPECT_EQ(r.recruitCD, -1);
             EXPECT_EQ(r.stationId, 0);
             EXPECT_FALSE(r.vote.has());
         }},
        {"MVote from empty",
         [] {
             auto r = DecodeHex<MVote>("");
             EXPECT_EQ(r.leftTime, -2);
             EXPECT_EQ(r.voteNum, -1);
             EXPECT_EQ(r.sum, -1);
             EXPECT_EQ(r.isVote, -1);
         }},
        {"MMember loginTime 0 stays 0", [] { EXPECT_EQ(DecodeHex<MMember>("08 00 40 00").loginTime, 0); }},
        {"MCorpsHelp with id only",
         [] {
             auto r = DecodeHex<MCorpsHelp>("08 00");
             for (int32_t v : {r.projectId, r.finishTime, r.sumTime, r.helpNum}) {
                 EXPECT_EQ(v, -1);
             }
         }},
        {"MSponsorNotice: -1 ids, 0 entry id",
         [] {
             auto r = DecodeHex<MSponsorNotice>("");
             EXPECT_EQ(r.playerId, -1);
             EXPECT_EQ(r.time, -1);
             EXPECT_EQ(r.id, 0);
         }},
        {"S2CBuyCorpsShopItem isSuccess absent and 0",
         [] {
             // An absent flag reads -1, which counts as true in a plain C++ condition. Readers
             // have to compare with a definite value to keep "absent" apart from 1.
             EXPECT_EQ(DecodeHex<S2CBuyCorpsShopItem>("").isSuccess, -1);
             EXPECT_EQ(DecodeHex<S2CBuyCorpsShopItem>("10 00").isSuccess, 0);
         }},
        {"corps shop lists: stockTime -1, refreshNum 0",
         [] {
             auto list = DecodeHex<S2CGetCorpsShopList>("");
             EXPECT_EQ(list.stockTime, -1);
             EXPECT_EQ(list.refreshNum, 0);
             auto notice = DecodeHex<S2CNoticeCorpsShopItem>("");
             EXPECT_EQ(notice.stockTime, -1);
             EXPECT_EQ(notice.refreshNum, 0);
         }},
        {"MCorpsTec tecLevel 0", [] { EXPECT_EQ(DecodeHex<MCorpsTec>("10 00").tecLevel, 0); }},
        {"conflict open and close notices",
         [] {
             auto close = DecodeHex<S2CNoticeConflictClose>("");
             EXPECT_EQ(close.nextIsCross, -1);
             EXPECT_EQ(close.conflictSign, -1);
             EXPECT_EQ(DecodeHex<S2CNoticeConflictOpen>("").isCross, -1);
         }},
        {"MTeamFightMember from empty",
         [] {
             auto r = DecodeHex<MTeamFightMember>("");
             for (int32_t v : {r.icon, r.level, r.status, r.headFrameId}) {
                 EXPECT_EQ(v, -1);
             }
             EXPECT_EQ(r.playerId, 0);
         }},
        {"FriendInfo from empty",
         [] {
             auto r = DecodeHex<FriendInfo>("");
             for (int32_t v :
                  {r.powerStatus, r.thumpUp, r.thumpStatus, r.call, r.trophy, r.max2v2Level, r.weekWolfFightNum}) {
                 EXPECT_EQ(v, -1);
             }
             // sameCross reads 0 where the seven members above read -1, so its absence cannot be
             // told from a sent 0.
             EXPECT_EQ(r.sameCross, 0);
         }},
        {"S2CNoticeDeleteFriendBoss from empty",
         [] {
             auto r = DecodeHex<S2CNoticeDeleteFriendBoss>("");
             EXPECT_EQ(r.friendId, -1);
             EXPECT_EQ(r.bossId, 0);
         }},
        {"MChatPlayer from empty",
         [] {
             auto r = DecodeHex<MChatPlayer>("");
             for (int32_t v : {r.level, r.position, r.headId, r.headFrameId}) {
                 EXPECT_EQ(v, -1);
             }
             EXPECT_EQ(r.corpsId, int64_t{-1});
         }},
        {"MMail from empty",
         [] {
             auto r = DecodeHex<MMail>("");
             EXPECT_EQ(r.sysMailId, -1);
             EXPECT_EQ(r.isRead, -1);
             EXPECT_EQ(r.isFujian, -1);
             EXPECT_TRUE(r.rewardList.empty());
         }},
        {"MSpaceShip and MShowSpaceShip: name \"-1\", numbers -1 against 0",
         [] {
             auto ship = DecodeHex<MSpaceShip>("");
             // The text default is the two characters "-1" and not empty text, so an emptiness
             // test does not detect a ship name that was not sent. The second record shares this
             // text default, although its numbers default to 0.
             EXPECT_EQ(ship.name.value(), "-1");
             EXPECT_EQ(ship.level, -1);
             EXPECT_EQ(ship.shipId, 0);
             EXPECT_EQ(ship.finishTime, 0);
             auto shown = DecodeHex<MShowSpaceShip>("");
             EXPECT_EQ(shown.name.value(), "-1");
             EXPECT_EQ(shown.level, 0);
             EXPECT_EQ(shown.coreLife, 0);
         }},
        {"S2CSpaceshipUpdate historyNum", [] { EXPECT_EQ(DecodeHex<S2CSpaceshipUpdate>("").historyNum, -1); }},
        {"MTeamFightShip shipId -1 (int32), MSimpleShip shipId 0 (int64)",
         [] {
             // The members share a name but neither width nor default, so a value moved from one
             // record to the other may need both a conversion and a translation of its "missing"
             // value.
             EXPECT_EQ(DecodeHex<MTeamFightShip>("").shipId, -1);
             EXPECT_EQ(DecodeHex<MSimpleShip>("").shipId, 0);
         }},
        {"captain and medal records",
         [] {
             EXPECT_EQ(DecodeHex<MCaptain>("").equipShip, -1);
             EXPECT_EQ(DecodeHex<MCaptainRank>("").logo, -1);
             EXPECT_EQ(DecodeHex<MedalData>("").level, -1);
         }},
        {"MDevice: equipIndex -1, shipId 0",
         [] {
             auto r = DecodeHex<MDevice>("");
             EXPECT_EQ(r.equipIndex, -1);
             EXPECT_EQ(r.shipId, 0);
         }},
        {"S2CTransformSubsystem without values",
         [] {
             auto r = DecodeHex<S2CTransformSubsystem>("");
             for (int32_t v : {r.value1, r.value2, r.value3, r.value4}) {
                 EXPECT_EQ(v, -1);
             }
         }},
        {"C2SStartProduce without num reads 1",
         [] {
             // 08 07 sets formulaId through tag 1 and leaves num out. The default of 1 means that
             // a request without a count reads as a count of one, not as zero or as a missing
             // marker.
             auto r = DecodeHex<C2SStartProduce>("08 07");
             EXPECT_EQ(r.formulaId, 7);
             EXPECT_EQ(r.num, 1);
         }},
        {"MTec tecLevel -1, MFormula isNew 0",
         [] {
             EXPECT_EQ(DecodeHex<MTec>("").tecLevel, -1);
             EXPECT_EQ(DecodeHex<MFormula>("").isNew, 0);
         }},
        {"raffle data: nextGetTime -2, the others -1",
         [] {
             auto r = DecodeHex<S2CGetActiveRaffleData>("");
             // The time again differs from its neighbours: comparing nextGetTime with -1 would not
             // recognise a missing value.
             EXPECT_EQ(r.nextGetTime, -2);
             EXPECT_EQ(r.luck, -1);
             EXPECT_EQ(r.accTime, -1);
             EXPECT_EQ(r.isGetRare, -1);
         }},
        {"S2CGetShopItem weekRefreshTime -1 in 64 bits",
         [] { EXPECT_EQ(DecodeHex<S2CGetShopItem>("").weekRefreshTime, int64_t{-1}); }},
        {"S2CDefendReward defendTimes", [] { EXPECT_EQ(DecodeHex<S2CDefendReward>("").defendTimes, -1); }},
        {"MActiveData from empty",
         [] {
             auto r = DecodeHex<MActiveData>("");
             EXPECT_EQ(r.activeValueDay, -1);
             EXPECT_EQ(r.activeValueWeek, -1);
             EXPECT_TRUE(r.boxList.empty());
             EXPECT_TRUE(r.activeTasks.empty());
         }},
        {"battle pass: update -1, load 0",
         [] {
             auto update = DecodeHex<S2CBattlePassUpdate>("");
             // A missing member in the update reads -1, while the load record below reads 0 for
             // the same names. Applying an update by copying its members would therefore overwrite
             // a known level with -1 when the level was not sent.
             EXPECT_EQ(update.level, -1);
             EXPECT_EQ(update.credit, -1);
             EXPECT_EQ(update.oepnAdvance, -1);
             auto load = DecodeHex<S2CLoadBattlePass>("");
             EXPECT_EQ(load.level, 0);
             EXPECT_EQ(load.credit, 0);
             EXPECT_EQ(load.oepnAdvance, 0);
         }},
        {"month sign-in without tag 2",
         [] {
             EXPECT_EQ(DecodeHex<S2CGetSignMonthData>("").month, -1);
             EXPECT_EQ(DecodeHex<S2CNoticeUpdateSignMonth>("").month, -1);
         }},
        {"explore area: notice -1, answer 0",
         [] {
             auto notice = DecodeHex<S2CNoticeExploreArea>("");
             EXPECT_EQ(notice.onPointId, -1);
             EXPECT_EQ(notice.diffModeNum, -1);
             auto answer = DecodeHex<S2CExploreArea>("");
             EXPECT_EQ(answer.onPointId, 0);
             EXPECT_EQ(answer.diffModeNum, 0);
         }},
        {"MThreatActivity: all thirteen at -1",
         [] {
             auto r = DecodeHex<MThreatActivity>("");
             for (int32_t v : {r.specialId, r.findNum, r.currentScore, r.killNum, r.gen, r.genNextReTime,
                               r.genAllReTime, r.genCoin, r.genBuyTimes, r.attackCD, r.helpTimes, r.searchTimes}) {
                 EXPECT_EQ(v, -1);
             }
             // searchCD is 64 bits wide and cannot join the int32_t list above, so it is checked
             // apart as the thirteenth member.
             EXPECT_EQ(r.searchCD, int64_t{-1});
         }},
        {"manoeuvres: notice -1, answer 0",
         [] {
             auto notice = DecodeHex<S2CNoticeManeuver>("");
             EXPECT_EQ(notice.monthCardMopNum, -1);
             EXPECT_TRUE(notice.maneuver.empty());
             EXPECT_EQ(DecodeHex<S2CManeuverInfo>("").monthCardMopNum, 0);
         }},
    });
}

// Here the point is presence. A tag with length 0 makes a nested record present with its members
// at their defaults, while a missing tag leaves it absent; for a list, a tag with length 0 adds
// one element.
TEST(FrontEndRecordDecoding, AbsentRecordsStayAbsentAndListsStayEmpty) {
    RunTable({
        {"S2CMopSingle without and with tag 1",
         [] {
             EXPECT_FALSE(DecodeHex<S2CMopSingle>("").mopReward.has());
             // 0A 00 is tag 1, length-delimited, with zero bytes. That is enough to make mopReward
             // present, and its type then reads the nested record's own default of -1.
             auto r = DecodeHex<S2CMopSingle>("0A 00");
             // This has to be fatal, because the next line reads through the nested record.
             ASSERT_TRUE(r.mopReward.has());
             EXPECT_EQ(r.mopReward->type, -1);
         }},
        {"S2CMopNTimes carries a list where S2CMopSingle carries one",
         [] {
             // 0A 02 08 01 is a two-byte element whose tag 1 is 1, and 0A 00 is a second, empty
             // element. The empty one still counts, so the list has two entries, kept in wire
             // order.
             auto r = DecodeHex<S2CMopNTimes>("0A 02 08 01 0A 00");
             ASSERT_EQ(r.mopReward.size(), 2u);
             EXPECT_EQ(r.mopReward[0].times, 1);
             EXPECT_EQ(r.mopReward[1].type, -1);
             EXPECT_EQ(r.campaignId, 0);
         }},
        {"S2CGetRankList from empty: five singles absent, five lists empty",
         [] {
             auto r = DecodeHex<S2CGetRankList>("");
             // The conditions are joined with ||, so a single present record is enough to fail the
             // check.
             EXPECT_FALSE(r.corpsRank.has() || r.personalRank.has() || r.myCorpRank.has() ||
                          r.crossPersonalRank.has() || r.crossCorpsRank.has());
             EXPECT_TRUE(r.corpsRankList.empty() && r.personalRankList.empty() && r.myCorpRankList.empty() &&
                         r.crossCorpsRankList.empty() && r.crossPersonalRankList.empty());
         }},
        {"S2CGetRankList with a present myCorpRank at defaults",
         [] {
             auto r = DecodeHex<S2CGetRankList>("2A 00");
             EXPECT_TRUE(r.myCorpRank.has());
             // Presence does not pass down: the outer record was sent with no bytes, so the badge
             // inside it is still absent and must be tested separately.
             EXPECT_FALSE(r.myCorpRank->badge.has());
         }},
        {"S2CCorpsList: corps without applyId and applyId without corps",
         [] {
             auto corpsOnly = DecodeHex<S2CCorpsList>("0A 02 08 01");
             ASSERT_EQ(corpsOnly.corps.size(), 1u);
             EXPECT_EQ(corpsOnly.corps[0].corpsId, 1);
             EXPECT_TRUE(corpsOnly.applyId.empty());
             // The list arrives unpacked, with the tag repeated before its elements: 10 04 and 10
             // 05 are tag 2 twice, giving 4 and 5.
             auto idsOnly = DecodeHex<S2CCorpsList>("10 04 10 05");
             EXPECT_TRUE(idsOnly.corps.empty());
             EXPECT_EQ(idsOnly.applyId, (std::vector<int64_t>{4, 5}));
         }},
        {"MConflictBattlefield without tags 4 and 7",
         [] {
             // 08 02 is tag 1 with value 2, and 2A 00 is an empty element under tag 5. The element
             // goes into supportTeams and leaves the two single nested records absent.
             auto r = DecodeHex<MConflictBattlefield>("08 02 2A 00");
             EXPECT_FALSE(r.occupyTeam.has());
             EXPECT_FALSE(r.attacker.has());
             EXPECT_EQ(r.supportTeams.size(), 1u);
         }},
        {"S2CFriendRecommend with masters only",
         [] {
             auto r = DecodeHex<S2CFriendRecommend>("1A 00 1A 00");
             EXPECT_TRUE(r.beginners.empty());
             EXPECT_TRUE(r.expert.empty());
             EXPECT_EQ(r.masters.size(), 2u);
         }},
        {"MExplorePoint without tags 1 and 2",
         [] {
             auto r = DecodeHex<MExplorePoint>("");
             EXPECT_FALSE(r.event.has());
             EXPECT_EQ(r.pointId, -1);
         }},
        {"S2CNoticeNewEvent with a box event only",
         [] {
             // 12 02 opens tag 2 with two bytes, and the inner 10 06 is that record's own tag 2
             // with value 6. Tag numbers start afresh inside a nested record, so the two tags are
             // unrelated.
             auto r = DecodeHex<S2CNoticeNewEvent>("12 02 10 06");
             ASSERT_TRUE(r.boxEvent.has());
             EXPECT_EQ(r.boxEvent->eventId, 6);
             EXPECT_FALSE(r.singleCampaignEvent.has() || r.shopEvent.has() || r.bossEvent.has());
         }},
        {"MCookieInfo extraData absent reads empty text",
         [] {
             auto r = DecodeHex<MCookieInfo>("");
             // has() is true although nothing was sent, because this text member falls back to an
             // empty default. It cannot be used to find out whether the field was on the wire.
             EXPECT_TRUE(r.extraData.has());
             EXPECT_EQ(r.extraData.value(), "");
         }},
        {"C2SFriendSearch: \"0\" and empty text are different searches",
         [] {
             // 12 01 30 is tag 2 with one byte, 0x30, the character "0". The id is text here, so
             // it must not be converted to a number before the two searches are told apart.
             EXPECT_EQ(DecodeHex<C2SFriendSearch>("08 01 12 01 30").playerId.value(), "0");
             EXPECT_EQ(DecodeHex<C2SFriendSearch>("08 01").playerId.value(), "");
         }},
        {"C2SPrivateChat without voice has no bytes",
         [] {
             auto r = DecodeHex<C2SPrivateChat>("08 05 30 02");
             EXPECT_FALSE(r.voiceData.has());
             // 1A 00 adds tag 3 with zero bytes to the same body. Unlike the text member above,
             // this bytes member keeps absent and empty apart, so readers check has() before
             // looking at the content.
             auto v = DecodeHex<C2SPrivateChat>("08 05 1A 00 30 02");
             EXPECT_TRUE(v.voiceData.has());
             EXPECT_TRUE(v.voiceData->empty());
         }},
        {"list fields with no elements decode to empty lists",
         [] {
             EXPECT_TRUE(DecodeHex<S2CItemDelete>("").id.empty());
             EXPECT_TRUE(DecodeHex<Mbook>("").id.empty());
             EXPECT_TRUE(DecodeHex<S2CBallLotteryInfo>("").killBalls.empty());
             EXPECT_TRUE(DecodeHex<S2CGetSponsorBookLet>("").id.empty());
             EXPECT_TRUE(DecodeHex<S2CNoticeReceivePieces>("").giver.empty());
             EXPECT_TRUE(DecodeHex<TitanFleetInfo>("").movePoint.empty());
         }},
        {"repeated scalars keep wire order",
         [] {
             // 28 is tag 5 as a varint, so the body carries 3, 1, 2. The elements stay in that
             // order and are neither sorted nor merged, which matters for a list whose positions
             // mean something.
             EXPECT_EQ(DecodeHex<TitanFleetInfo>("28 03 28 01 28 02").movePoint, (std::vector<int32_t>{3, 1, 2}));
             EXPECT_EQ(DecodeHex<C2SDeleteMails>("08 01 08 02 08 03").id, (std::vector<int64_t>{1, 2, 3}));
         }},
    });
}

} // namespace
} // namespace vor::test
