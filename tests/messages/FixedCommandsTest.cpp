// The front-end records that the system's own handlers take under fixed command ids: the
// wolf-pack quick-chat sentences, the corps boss and threat boss notices of a running battle,
// and the replay upload of a corps conflict battle. Bodies are decoded the way the handlers
// read them; the upload is encoded the way the conflict battle mode builds it.

#include "RecordBytes.h"
#include "messages/CmdCode.h"
#include "messages/battle_description.rec.h"
#include "messages/corps_conflict.rec.h"
#include "messages/mine_threat.rec.h"
#include "messages/wolf_pack.rec.h"

namespace vor::test {
namespace {

TEST(FixedCommandRecords, CommandIdsAndEventNamesOfTheHandledRecords) {
    struct Case {
        const char* record;
        const char* name;
        int32_t id;
        bool uncachedDown;
    };
    const Case cases[] = {
        {"S2CWolfLoad", "WOLF_LOAD", 430001, false},
        {"S2CWolfEditQuickMsg", "WOLF_EDIT_QUICK_MSG", 430010, false},
        {"S2CWolfGetQuickMsg", "WOLF_QUICK_MSG", 430020, false},
        {"C2SUploadConflictReport", "GVG_UPLOAD_REPORT", 220109, false},
        {"S2CNoticeCorpsBossDamage", "PGB_NOTICE_CORPSBOSSDAMAGE", 220066, false},
        {"S2CNoticeCorpstBossInfo", "PGB_NOTICE_CORPSBOSSINFO", 220127, true},
        {"S2CNoticeThreatBossDamage", "ROUTE_NOTICE_BOSSDAMAGE", 410003, false},
        {"S2CNoticeThreatBossInfo", "ROUTE_NOTICE_BOSSINFO", 410025, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(CmdCodeName(c.id), c.name);
        ASSERT_TRUE(CmdCodeFromName(c.name).has_value());
        EXPECT_EQ(ToInt(*CmdCodeFromName(c.name)), c.id);
        EXPECT_EQ(IsUncacheServerCmd(c.id), c.uncachedDown);
    }
}

TEST(FixedCommandRecords, WolfQuickChatSentencesDecodeInWireOrder) {
    // best record, then the sentences 1 "a", 2 "b" and 1 again "c": the keeper of the set
    // lets the later "c" win, so order and repeats must survive decoding
    auto load = DecodeHex<S2CWolfLoad>(
        "0A 05 08 0C 10 AC 02 12 05 08 01 12 01 61 12 05 08 02 12 01 62 12 05 08 01 12 01 63 18 02");
    ASSERT_TRUE(load.record.has());
    EXPECT_EQ(load.record->killNum, 12);
    EXPECT_EQ(load.record->fightTime, 300);
    ASSERT_EQ(load.msgs.size(), 3u);
    const std::pair<int32_t, const char*> expected[] = {{1, "a"}, {2, "b"}, {1, "c"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(load.msgs[i].sequence, expected[i].first);
        EXPECT_EQ(load.msgs[i].msg.value(), expected[i].second);
    }
    EXPECT_EQ(load.awardNum, 2);

    // no sentences at all: an empty set, not a failure
    EXPECT_TRUE(DecodeHex<S2CWolfLoad>("").msgs.empty());
    auto duel = DecodeHex<S2CWolfGetQuickMsg>("10 01");
    EXPECT_TRUE(duel.msgs.empty());
    EXPECT_EQ(duel.type, 1);
    // a sentence outside the offered slots still decodes as it stands
    EXPECT_EQ(DecodeHex<S2CWolfGetQuickMsg>("0A 04 08 06 12 00").msgs.at(0).sequence, 6);

    auto edit = DecodeHex<S2CWolfEditQuickMsg>("08 03 12 02 67 6F 18 01 20 02");
    EXPECT_EQ(edit.sequence, 3);
    EXPECT_EQ(edit.msg.value(), "go");
    EXPECT_EQ(edit.status, 1);
    EXPECT_EQ(edit.type, 2);
    EXPECT_EQ(DecodeHex<S2CWolfEditQuickMsg>("08 03").status, 0);
}

// The corps boss and the threat boss notices share their shapes; both must read alike.
template <class Damage, class Info> void CheckBossNotices() {
    SCOPED_TRACE(Damage::kRecordName);
    auto damage =
        DecodeHex<Damage>("08 E8 07 12 09 08 07 12 03 41 6E 6E 18 32 12 08 08 09 12 02 42 6F 18 05 1A 04 08 02 10 0A");
    EXPECT_EQ(damage.bossHp, 1000);
    ASSERT_EQ(damage.damageList.size(), 2u);
    EXPECT_EQ(damage.damageList[0].playerId, 7);
    EXPECT_EQ(damage.damageList[0].playerName.value(), "Ann");
    EXPECT_EQ(damage.damageList[0].damage, 50);
    EXPECT_EQ(damage.damageList[1].playerName.value(), "Bo");
    ASSERT_EQ(damage.bossHpList.size(), 1u);
    EXPECT_EQ(damage.bossHpList[0].index, 2);
    EXPECT_EQ(damage.bossHpList[0].hp, 10);

    auto empty = DecodeHex<Damage>("");
    EXPECT_EQ(empty.bossHp, 0);
    EXPECT_TRUE(empty.damageList.empty());
    EXPECT_TRUE(empty.bossHpList.empty());

    // unit ids are 64-bit: the second entry's hp 0 must stay a present 0
    auto info = DecodeHex<Info>("0A 0A 08 AC 02 10 80 80 80 80 80 20 0A 04 08 00 10 0C");
    ASSERT_EQ(info.infos.size(), 2u);
    EXPECT_EQ(info.infos[0].hp, 300);
    EXPECT_EQ(info.infos[0].shipId, int64_t{1} << 40);
    EXPECT_EQ(info.infos[1].hp, 0);
    EXPECT_EQ(info.infos[1].shipId, 12);
    EXPECT_TRUE(DecodeHex<Info>("").infos.empty());

    // a truncated body is no record at all
    EXPECT_TRUE(DecodeFails<Damage>("08 E8 07 12 09 08 07"));
    EXPECT_TRUE(DecodeFails<Info>("0A 0A 08 AC 02"));
}

TEST(FixedCommandRecords, BossNoticesDecodeAsTheBattleReadsThem) {
    CheckBossNotices<S2CNoticeCorpsBossDamage, S2CNoticeCorpstBossInfo>();
    CheckBossNotices<S2CNoticeThreatBossDamage, S2CNoticeThreatBossInfo>();
}

TEST(FixedCommandRecords, ConflictReplayUploadCarriesOnlyTheReplayData) {
    // a new MBattleData whose data is the recorded replay; battle stays unset
    C2SUploadConflictReport empty;
    empty.data.emplace().data.emplace();
    EXPECT_EQ(EncodeHex(empty), "0A 02 12 00");

    C2SUploadConflictReport upload;
    MReplayFrame& frame = upload.data.emplace().data.emplace().frames.emplace_back();
    frame.frameId = 1;
    MCommadData& cmd = frame.cmdDatas.emplace_back();
    cmd.cmd = 60030;
    cmd.data = std::vector<uint8_t>{};
    EXPECT_EQ(EncodeHex(upload), "0A 0E 12 0C 0A 0A 08 01 12 06 08 FE D4 03 12 00");

    auto back = DecodeHex<C2SUploadConflictReport>("0A 0E 12 0C 0A 0A 08 01 12 06 08 FE D4 03 12 00");
    ASSERT_TRUE(back.data.has());
    EXPECT_FALSE(back.data->battle.has());
    ASSERT_EQ(back.data->data->frames.size(), 1u);
    EXPECT_EQ(back.data->data->frames[0].cmdDatas.at(0).cmd, 60030);
    EXPECT_TRUE(back.data->data->frames[0].cmdDatas.at(0).data.has());
}

} // namespace
} // namespace vor::test
