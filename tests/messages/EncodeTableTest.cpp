// Front-end records, built in code, against the exact bytes they must put on the wire:
// defaults left out by value (-1, -2, 1, "-1"), required members written even at 0,
// present-but-empty records and byte strings written as key + length 0, lists never packed.

#include <functional>

#include "RecordBytes.h"
#include "messages/boss.rec.h"
#include "messages/captain.rec.h"
#include "messages/challenge.rec.h"
#include "messages/corps.rec.h"
#include "messages/corps_conflict.rec.h"
#include "messages/corps_help.rec.h"
#include "messages/device.rec.h"
#include "messages/friend.rec.h"
#include "messages/mail_chat.rec.h"
#include "messages/mine_threat.rec.h"
#include "messages/notice.rec.h"
#include "messages/player.rec.h"
#include "messages/research.rec.h"
#include "messages/ship.rec.h"
#include "messages/task.rec.h"
#include "messages/team.rec.h"
#include "messages/titan.rec.h"

namespace vor::test {
namespace {

// One row of a table. The record is held as a callable that builds and encodes it, not as the
// record itself, so rows for unrelated record types fit in one vector and each record is built
// only when its row runs.
struct EncodeCase {
    const char* label;
    // Must hold a callable, since calling an empty std::function throws std::bad_function_call.
    // The callable must also be copyable, because the rows are copied out of a braced list into
    // the vector.
    std::function<std::string()> encode;
    // Compared as text with the result of encode, so spacing and letter case count as much as the
    // byte values. An empty string means that the record puts no bytes on the wire.
    const char* expected;
};

// T is named by the caller and F is deduced from the lambda. The returned function starts from a
// new T on each call and lets fill change just the members under test, so the remaining bytes come
// from the defaults.
template <class T, class F> std::function<std::string()> Build(F&& fill) {
    // The closure owns its own fill, so the returned function does not depend on the argument's
    // lifetime. The closure is not mutable, which makes fill const in here: a fill lambda marked
    // mutable would not compile.
    return [fill = std::forward<F>(fill)] {
        T rec;
        // The fills take their argument as auto&, so they write into rec itself. One taking it by
        // value would change a copy, and the row would encode an untouched record.
        fill(rec);
        return EncodeHex(rec);
    };
}

// The baseline for the Build rows: it encodes a T that nobody has touched, so what comes out is
// written because of the member rules alone.
template <class T> std::function<std::string()> Fresh() {
    return [] { return EncodeHex(T{}); };
}

// Uses EXPECT_EQ, so a failing row is reported and the later rows still run. Failures from all
// tables point to the same line in here, which leaves the label as the direct clue to the row.
void RunTable(const std::vector<EncodeCase>& cases) {
    for (const EncodeCase& c : cases) {
        EXPECT_EQ(c.encode(), c.expected) << c.label;
    }
}

// A key is tag * 8 + wire type, and wire type 0 is a varint. So "18 00" is tag 3 holding 0, and
// "08 00 30 00" is tags 1 and 6. Changing a member's default or making it required shows up here
// as a missing or an extra pair.
TEST(FrontEndRecordEncoding, FreshRecordsWriteOnlyTheirRequiredNumbers) {
    RunTable({
        // required int64/int32 at 0 are written; every -1/-2 default and empty list stays out
        {"MCorps fresh: corpsId only", Fresh<MCorps>(), "08 00"},
        {"MCorpsHelp fresh: id only", Fresh<MCorpsHelp>(), "08 00"},
        {"MPlayer fresh: playerId only", Fresh<MPlayer>(), "08 00"},
        {"C2SCorpsConflictAssembly fresh: tag 3 alone", Fresh<C2SCorpsConflictAssembly>(), "18 00"},
        {"C2SFriendDelete fresh: both required", Fresh<C2SFriendDelete>(), "08 00 10 00"},
        {"C2SFriendApply fresh: nothing required", Fresh<C2SFriendApply>(), ""},
        {"S2CPowerReceiveAll fresh", Fresh<S2CPowerReceiveAll>(), "08 00 10 00"},
        {"S2CPowerGiveAll fresh: no list entry", Fresh<S2CPowerGiveAll>(), "08 00"},
        {"S2CMonthCardInfo fresh: tags 2, 3, 4", Fresh<S2CMonthCardInfo>(), "10 00 18 00 20 00"},
        {"C2SPrivateChat fresh: targetId and areaid", Fresh<C2SPrivateChat>(), "08 00 30 00"},
        // absent required strings and records are never written
        {"MMessageBoard fresh: numbers only", Fresh<MMessageBoard>(), "08 00 10 00 18 00 28 00"},
        {"C2SPublishMessage fresh: content absent", Fresh<C2SPublishMessage>(), "08 00"},
        {"S2CPublishMessage fresh: board absent", Fresh<S2CPublishMessage>(), ""},
        {"C2SChangeDeclaration fresh", Fresh<C2SChangeDeclaration>(), ""},
        {"S2CDefriendApply fresh: info absent", Fresh<S2CDefriendApply>(), ""},
        // records whose numbers all start at -1 or -2
        {"MVote fresh", Fresh<MVote>(), ""},
        {"MSponsorNotice fresh", Fresh<MSponsorNotice>(), ""},
        {"FriendInfo fresh", Fresh<FriendInfo>(), ""},
        {"MChatPlayer fresh", Fresh<MChatPlayer>(), ""},
        {"MMail fresh", Fresh<MMail>(), ""},
        {"MTeamFightMember fresh", Fresh<MTeamFightMember>(), ""},
        {"MThreatActivity fresh", Fresh<MThreatActivity>(), ""},
        {"MSpaceShip fresh: name \"-1\" left out", Fresh<MSpaceShip>(), ""},
        {"MShowSpaceShip fresh", Fresh<MShowSpaceShip>(), ""},
        {"MDevice fresh: shipId 0, equipIndex -1", Fresh<MDevice>(), ""},
        {"S2CNoticeManeuver fresh", Fresh<S2CNoticeManeuver>(), ""},
    });
}

// The value decides, not the fact that it was assigned. A -1 goes out as a 64-bit two's complement
// varint, nine FF bytes and 01. Keys above tag 15 need two bytes: D0 03 is 0x50 + 3 * 128 = 464 =
// 58 * 8, so tag 58, and D5 06 is 853 = 106 * 8 + 5, tag 106 as a four-byte float. Defaults belong
// to the record, not to the member name: monthCardMopNum at 0 is written by S2CNoticeManeuver and
// left out by S2CManeuverInfo.
TEST(FrontEndRecordEncoding, MembersAreWrittenWhenTheyDifferFromTheirDefault) {
    RunTable({
        {"MBossDetail hp 0", Build<MBossDetail>([](auto& r) { r.hp = 0; }), "10 00"},
        {"MBossDetail hp -1", Build<MBossDetail>([](auto& r) { r.hp = -1; }), ""},
        {"MMember loginTime 0 (default -1)", Build<MMember>([](auto& r) { r.loginTime = 0; }), "08 00 40 00"},
        {"MMember loginTime -1", Build<MMember>([](auto& r) { r.loginTime = -1; }), "08 00"},
        {"MApplyer isPass -1 (default -2)", Build<MApplyer>([](auto& r) { r.isPass = -1; }),
         "08 00 30 FF FF FF FF FF FF FF FF FF 01"},
        {"MVote leftTime -1 (default -2, int64)", Build<MVote>([](auto& r) { r.leftTime = -1; }),
         "18 FF FF FF FF FF FF FF FF FF 01"},
        {"MCorpsTec tecLevel 0", Build<MCorpsTec>([](auto& r) { r.tecLevel = 0; }), "10 00"},
        {"MArenaDailyReward acc 0", Build<MArenaDailyReward>([](auto& r) { r.acc = 0; }), "10 00"},
        {"MRanker rank -1 (default -2)", Build<MRanker>([](auto& r) { r.rank = -1; }),
         "28 FF FF FF FF FF FF FF FF FF 01"},
        {"C2SChangeConfig levelLimit only", Build<C2SChangeConfig>([](auto& r) { r.levelLimit = 30; }), "10 1E"},
        {"S2CNoticeUpdateA nextGetTime -1 (default -2)", Build<S2CNoticeUpdateA>([](auto& r) { r.nextGetTime = -1; }),
         "10 FF FF FF FF FF FF FF FF FF 01"},
        {"MPlayer one currency at 0", Build<MPlayer>([](auto& r) { r.starCoin = 0; }), "08 00 30 00"},
        {"MPlayer challengeRank -1 (default -2)", Build<MPlayer>([](auto& r) { r.challengeRank = -1; }),
         "08 00 D0 03 FF FF FF FF FF FF FF FF FF 01"},
        {"MPlayer moduleType -1 (default 0)", Build<MPlayer>([](auto& r) {
             r.playerId = 3;
             // The key 88 04 is 8 + 4 * 128 = 520 = 65 * 8, so tag 65 as a varint. Here 0 is the
             // default, so -1 is an ordinary value that has to be written.
             r.moduleType = -1;
         }),
         "08 03 88 04 FF FF FF FF FF FF FF FF FF 01"},
        {"MPlayer chargeRmb 0.0 (default -1.0)", Build<MPlayer>([](auto& r) { r.chargeRmb = 0.0f; }),
         "08 00 D5 06 00 00 00 00"},
        {"MChatPlayer corpsId 0 (default -1, int64)", Build<MChatPlayer>([](auto& r) { r.corpsId = 0; }), "20 00"},
        {"MThreatActivity searchCD 0", Build<MThreatActivity>([](auto& r) { r.searchCD = 0; }), "50 00"},
        {"MCaptain equipShip -1", Build<MCaptain>([](auto& r) { r.equipShip = -1; }), ""},
        {"MCaptain equipShip 0", Build<MCaptain>([](auto& r) { r.equipShip = 0; }), "30 00"},
        {"MDevice equipIndex 0", Build<MDevice>([](auto& r) { r.equipIndex = 0; }), "38 00"},
        {"MTitanDevice id only", Build<MTitanDevice>([](auto& r) { r.id = 9; }), "08 09"},
        {"S2CNoticeManeuver monthCardMopNum 0", Build<S2CNoticeManeuver>([](auto& r) { r.monthCardMopNum = 0; }),
         "10 00"},
        {"S2CManeuverInfo monthCardMopNum 0", Build<S2CManeuverInfo>([](auto& r) { r.monthCardMopNum = 0; }), ""},
        // default 1
        {"C2SStartProduce num 1", Build<C2SStartProduce>([](auto& r) {
             r.formulaId = 7;
             // Assigning the default gives the same bytes as never assigning it, so the output
             // ends after formulaId.
             r.num = 1;
         }),
         "08 07"},
        {"C2SStartProduce num 0", Build<C2SStartProduce>([](auto& r) {
             r.formulaId = 7;
             // Zero has to be on the wire here: if it were left out, a reader that fills in the
             // default would get 1 instead of 0.
             r.num = 0;
         }),
         "08 07 10 00"},
        {"C2SStartProduce num 3", Build<C2SStartProduce>([](auto& r) {
             r.formulaId = 7;
             r.num = 3;
         }),
         "08 07 10 03"},
    });
}

// Wire type 2 is key, length, then content: 4A is 9 * 8 + 2, so "4A 03 41 72 6B" is tag 9 with the
// three bytes of "Ark". A present nested record is written even when its own content is empty, but
// a fresh one need not be empty: in MPlayer, CA 01 is tag 25, length 2, and the content is the
// required corpsId of MCorps as 08 00.
TEST(FrontEndRecordEncoding, StringsBytesAndNestedRecordsFollowPresence) {
    RunTable({
        // default text "-1": left out only while it holds "-1"; empty text is a value
        {"MSpaceShip name \"-1\"", Build<MSpaceShip>([](auto& r) { r.name = "-1"; }), ""},
        {"MSpaceShip name \"\"", Build<MSpaceShip>([](auto& r) { r.name = ""; }), "4A 00"},
        {"MSpaceShip name \"Ark\"", Build<MSpaceShip>([](auto& r) { r.name = "Ark"; }), "4A 03 41 72 6B"},
        {"MShowSpaceShip name \"\"", Build<MShowSpaceShip>([](auto& r) { r.name = ""; }), "22 00"},
        // optional string with empty default: empty text is not written
        {"C2SFriendApply message \"\"", Build<C2SFriendApply>([](auto& r) { r.message = ""; }), ""},
        // required string: written once it holds a value, empty included
        {"C2SChangeDeclaration declaration \"\"", Build<C2SChangeDeclaration>([](auto& r) { r.declaration = ""; }),
         "0A 00"},
        // bytes: absent writes nothing, present-empty writes key + 0
        {"C2SPrivateChat text only", Build<C2SPrivateChat>([](auto& r) {
             r.targetId = 5;
             // Assigned before chatData yet last in the bytes, as 30 02: output follows the tags
             // (1, 2, 3, 6), not the order of assignment.
             r.areaid = 2;
             r.chatData = "hi";
         }),
         "08 05 12 02 68 69 30 02"},
        {"C2SPrivateChat with voice", Build<C2SPrivateChat>([](auto& r) {
             r.targetId = 5;
             r.areaid = 2;
             r.chatData = "hi";
             // The bytes land between chatData and areaid as 1A 03 01 02 03: tag 3, length 3, then
             // the raw values, with no key per byte as a list would have.
             r.voiceData = std::vector<uint8_t>{1, 2, 3};
         }),
         "08 05 12 02 68 69 1A 03 01 02 03 30 02"},
        {"C2SPrivateChat empty voice", Build<C2SPrivateChat>([](auto& r) {
             r.targetId = 5;
             r.areaid = 2;
             // Assigning an empty vector still makes the member present, which is what yields 1A
             // 00. Without this line the output would be just 08 05 30 02.
             r.voiceData = std::vector<uint8_t>{};
         }),
         "08 05 1A 00 30 02"},
        // present nested records at their defaults: key + length 0
        {"MCorps with an empty vote", Build<MCorps>([](auto& r) {
             r.corpsId = 7;
             // Creates a vote at its defaults, which encodes to nothing by itself, so only its key
             // 62 (12 * 8 + 2) and length 0 appear. Without the call the vote is absent and not
             // even the key is written.
             r.vote.emplace();
         }),
         "08 07 62 00"},
        {"S2CGetRankList with myCorpRank at defaults", Build<S2CGetRankList>([](auto& r) { r.myCorpRank.emplace(); }),
         "2A 00"},
        {"MPlayer with a fresh corps", Build<MPlayer>([](auto& r) { r.corps.emplace(); }), "08 00 CA 01 02 08 00"},
        // bool: false is the default, true is one byte 1
        {"TeammateInfoTeam cross false", Build<TeammateInfoTeam>([](auto& r) { r.cross = false; }), ""},
        {"TeammateInfoTeam cross true", Build<TeammateInfoTeam>([](auto& r) { r.cross = true; }), "20 01"},
        {"S2CCommentUpdate isTip false", Build<S2CCommentUpdate>([](auto& r) { r.isTip = false; }), ""},
        {"S2CCommentUpdate isTip true", Build<S2CCommentUpdate>([](auto& r) { r.isTip = true; }), "10 01"},
        // chosen ships travel as one text, not as a list; mine ids are 64-bit
        {"C2SBossFight ships", Build<C2SBossFight>([](auto& r) { r.ships = "7,8"; }), "0A 03 37 2C 38"},
        {"C2SStartMine ships", Build<C2SStartMine>([](auto& r) {
             // The value does not fit in 32 bits, so a narrowed member would lose it. Bit 33 sits
             // in the fifth group of seven (33 = 4 * 7 + 5), giving four 80 bytes and then 20. The
             // int64_t operand is needed because shifting a 32-bit int by 33 is undefined.
             r.mineId = int64_t{1} << 33;
             r.index = 1;
             // The comma is part of the text: 2C is sent and counted in the length of 3.
             r.ships = "7,8";
         }),
         "08 80 80 80 80 20 10 01 1A 03 37 2C 38"},
        {"C2SAttackMine ships", Build<C2SAttackMine>([](auto& r) { r.ships = "7"; }), "1A 01 37"},
        {"C2SManeuverFight ships", Build<C2SManeuverFight>([](auto& r) {
             r.groupId = 2;
             r.difficultyIndex = 1;
             r.ships = "7";
         }),
         "08 02 10 01 1A 01 37"},
        // float: wire type 5, four bytes little-endian
        {"C2SFinishAchievement value 1.5", Build<C2SFinishAchievement>([](auto& r) { r.value = 1.5f; }),
         "1D 00 00 C0 3F"},
    });
}

// With a packed list the path 3, 1, 2 would be a single "2A 03 03 01 02"; here the key 28 comes
// back before each number. Elements are not checked against a default as single members are: a -1
// id is written in full, and a fresh reward still takes its place as 1A 00. An empty list leaves
// no trace.
TEST(FrontEndRecordEncoding, ListsWriteOneKeyPerElementInOrder) {
    RunTable({
        {"TitanFleetInfo empty path", Fresh<TitanFleetInfo>(), ""},
        {"TitanFleetInfo path of three", Build<TitanFleetInfo>([](auto& r) {
             // Deliberately not in ascending order, so an encoder that sorted the points would
             // fail the row.
             r.movePoint = {3, 1, 2};
         }),
         "28 03 28 01 28 02"},
        {"C2SDeleteMails three ids", Build<C2SDeleteMails>([](auto& r) {
             r.id = {1, 2, 3};
         }),
         "08 01 08 02 08 03"},
        {"S2CGetAllReportReward ids", Build<S2CGetAllReportReward>([](auto& r) {
             // 300 needs two varint bytes: the low seven bits are 2C, sent as AC with the
             // continuation bit, then 02, since 44 + 2 * 128 = 300. Elements may therefore differ
             // in length, and the repeated key 10 marks where the next one starts.
             r.ids = {1, 300};
         }),
         "10 01 10 AC 02"},
        {"S2CPowerGiveAll with a -1 id", Build<S2CPowerGiveAll>([](auto& r) { r.list = {-1}; }),
         "08 00 10 FF FF FF FF FF FF FF FF FF 01"},
        {"C2SManufactureChip without rewards", Build<C2SManufactureChip>([](auto& r) { r.chipId = 4; }), "10 04"},
        {"C2SManufactureChip with a fresh reward", Build<C2SManufactureChip>([](auto& r) { r.rewards.emplace_back(); }),
         "1A 00"},
        {"S2CNoticeReceivePieces without givers", Build<S2CNoticeReceivePieces>([](auto& r) { r.num = 2; }), "10 02"},
    });
}

} // namespace
} // namespace vor::test
