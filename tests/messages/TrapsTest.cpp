// Records that look alike but are not: the same stem with other tags, a member whose type
// differs between request and answer, and tags a record does not declare, which must ride
// in the extension store and come back after the declared members.

#include "RecordBytes.h"
#include "messages/chapter.rec.h"
#include "messages/galaxy.rec.h"
#include "messages/mail_chat.rec.h"
#include "messages/mine_threat.rec.h"
#include "messages/player.rec.h"
#include "messages/reward_shop.rec.h"
#include "messages/task.rec.h"
#include "messages/team.rec.h"

namespace vor::test {
namespace {

TEST(FrontEndRecordTraps, SameStemWithOtherTagLayouts) {
    // battle pass: gets/oepnAdvance swap tags 3 and 4 between the answer and the notice
    S2CLoadBattlePass load;
    load.oepnAdvance = 1;
    load.gets.emplace_back().id = 2;
    EXPECT_EQ(EncodeHex(load), "1A 02 08 02 20 01");
    S2CBattlePassUpdate update;
    update.oepnAdvance = 1;
    update.gets.emplace_back().id = 2;
    EXPECT_EQ(EncodeHex(update), "18 01 22 02 08 02");
    // each one's body does not parse as the other: the list tag arrives as a varint
    EXPECT_TRUE(DecodeFails<S2CLoadBattlePass>("18 01 22 02 08 02"));
    EXPECT_TRUE(DecodeFails<S2CBattlePassUpdate>("1A 02 08 02 20 01"));

    // private chat lacks redTip, so noticeId is tag 7 there and tag 8 in MMessage
    EXPECT_EQ(DecodeHex<S2CPrivateChat>("38 04").noticeId, 4);
    auto message = DecodeHex<MMessage>("38 04");
    EXPECT_EQ(message.redTip, 4);
    EXPECT_EQ(message.noticeId, 0);
    S2CPrivateChat chat;
    chat.paramValue = {"a", "b"};
    EXPECT_EQ(EncodeHex(chat), "42 01 61 42 01 62");
    MMessage box;
    box.paramValue = {"a", "b"};
    EXPECT_EQ(EncodeHex(box), "4A 01 61 4A 01 62");

    // the mine notice has the entering answer's lists under the same tags but no tag 1
    EXPECT_EQ(DecodeHex<S2CEnterMine>("08 03").searchNum, 3);
    auto mine = DecodeHex<S2CNoticeMine>("08 03 12 00 22 00");
    EXPECT_EQ(mine.mineList.size(), 1u);
    EXPECT_TRUE(mine.miningList.empty());
    EXPECT_EQ(mine.minerList.size(), 1u);
    EXPECT_EQ(ExtensionHex(mine), "08 03");

    // one event in the event answer of a player, a list of them in the event answer
    auto one = DecodeHex<S2CGetEventInfo>("12 02 08 05");
    ASSERT_TRUE(one.singleCampaignEvents.has());
    EXPECT_EQ(one.singleCampaignEvents->eventId, 5);
    EXPECT_EQ(DecodeHex<S2CGetEvent>("0A 02 08 05 0A 02 08 06").singleCampaignEvents.size(), 2u);

    // one reward inside a gacha reward, lists of gacha rewards and of plain rewards around it
    MGachaReward gacha;
    gacha.rewards.emplace().num = 3;
    EXPECT_EQ(EncodeHex(gacha), "0A 02 10 03");
    EXPECT_EQ(DecodeHex<S2CGachaSingle>("0A 04 0A 02 10 03").rewards.at(0).rewards->num, 3);
    EXPECT_EQ(DecodeHex<S2CGachaAd>("0A 02 10 03").rewards.at(0).num, 3);
}

TEST(FrontEndRecordTraps, MemberTypeDiffersBetweenRequestAndAnswer) {
    // captainId: int64 up, int32 down; the value above the int32 range keeps only its low word
    C2SActiveStarReward up;
    up.captainId = (int64_t{1} << 33) + 5;
    EXPECT_EQ(EncodeHex(up), "10 85 80 80 80 20");
    EXPECT_EQ(DecodeHex<S2CActiveStarReward>("10 85 80 80 80 20").captainId, 5);
    EXPECT_EQ(DecodeHex<C2SActiveStarReward>("10 85 80 80 80 20").captainId, (int64_t{1} << 33) + 5);

    // ids: one text up, a list of int32 down, both under tag 1
    C2SReceiveAllTask request;
    request.ids = "1,2";
    EXPECT_EQ(EncodeHex(request), "0A 03 31 2C 32");
    S2CReceiveAllTask answer;
    answer.ids = {1, 2};
    EXPECT_EQ(EncodeHex(answer), "08 01 08 02");

    // team id: varint in one invitation, text in the other; neither decodes the other's body
    S2CReceiveInvite received;
    received.teamId = 5;
    EXPECT_EQ(EncodeHex(received), "08 05");
    S2CInviteCompetitionTeam invited;
    invited.teamId = "5";
    EXPECT_EQ(EncodeHex(invited), "0A 01 35");
    EXPECT_TRUE(DecodeFails<S2CReceiveInvite>("0A 01 35"));
    EXPECT_TRUE(DecodeFails<S2CInviteCompetitionTeam>("08 05"));
    // createTime: int64 in one, int32 in the other
    EXPECT_EQ(DecodeHex<S2CInviteJoinCompetitionTeam>("20 80 80 80 80 20").createTime, int64_t{1} << 33);
    EXPECT_EQ(DecodeHex<S2CReceiveInvite>("20 80 80 80 80 20").createTime, 0);

    // a bool written as a varint 0 or 1
    PointImpackInfo impact;
    impact.giveUp = true;
    EXPECT_EQ(EncodeHex(impact), "20 01");
    EXPECT_TRUE(DecodeHex<PointImpackInfo>("20 01").giveUp);
    // a float member does not take a varint
    EXPECT_TRUE(DecodeFails<C2SFinishAchievement>("18 01"));
    EXPECT_EQ(DecodeHex<C2SFinishAchievement>("1D 00 00 C0 3F").value, 1.5f);
}

TEST(FrontEndRecordTraps, UndeclaredTagsRideInTheExtensionStore) {
    struct Case {
        const char* label;
        std::string (*reencode)(std::string_view);
        const char* body;
        const char* written;
    };
    const Case cases[] = {
        // tags that the player record skips (5 varint, 55 text), then the declared member
        {"MPlayer tags 5 and 55", &ReencodeHex<MPlayer>, "28 07 BA 03 01 78 08 01", "08 01 28 07 BA 03 01 78"},
        {"MPlayer unused tag 40 as a nested record", &ReencodeHex<MPlayer>, "C2 02 02 08 01", "08 00 C2 02 02 08 01"},
        {"S2CUpdateCompetitionTeam tag 2", &ReencodeHex<S2CUpdateCompetitionTeam>, "10 05 18 01", "18 01 10 05"},
        {"S2CRedEnvelopeInfo entries under tag 1", &ReencodeHex<S2CRedEnvelopeInfo>, "0A 02 08 01 12 00",
         "12 00 0A 02 08 01"},
        {"S2CUpdateBattleTracesInfo tag 1", &ReencodeHex<S2CUpdateBattleTracesInfo>, "08 07 12 00", "12 00 08 07"},
        {"S2CNoticeMine tags 1 and 5", &ReencodeHex<S2CNoticeMine>, "08 03 2A 00 12 00", "12 00 08 03 2A 00"},
        {"fixed-width undeclared fields", &ReencodeHex<S2CMopTime>, "31 01 02 03 04 05 06 07 08 45 0A 0B 0C 0D",
         "31 01 02 03 04 05 06 07 08 45 0A 0B 0C 0D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.reencode(c.body), c.written) << c.label;
    }

    auto red = DecodeHex<S2CRedEnvelopeInfo>("0A 02 08 01");
    EXPECT_TRUE(red.redList.empty());
    EXPECT_EQ(ExtensionHex(red), "0A 02 08 01");

    // a record built in code has no store until asked for one
    MPlayer fresh;
    EXPECT_EQ(fresh.GetExtensionObject(false), nullptr);
    fresh.GetExtensionObject(true)->bytes = {0x28, 0x07};
    EXPECT_EQ(EncodeHex(fresh), "08 00 28 07");
}

} // namespace
} // namespace vor::test
