// Encoding and decoding of records: byte vectors, presence, defaults, failures, reuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "TestUtil.h"
#include "messages/battle_description.rec.h"
#include "messages/battle_entry.rec.h"
#include "messages/battle_events.rec.h"
#include "messages/battle_flow.rec.h"
#include "messages/battle_settlement.rec.h"
#include "messages/login.rec.h"
#include "messages/shapes.rec.h"
#include "messages/two_side.rec.h"

namespace vor {
namespace {

using test::FromHex;
using test::ToHex;

// The record type is deduced from the argument. A failed Serialize is reported with EXPECT,
// because a function returning a value cannot use the ASSERT macros; the caller then still gets
// the hex of whatever the vector holds, so a failure usually shows up twice, once here and once in
// the caller's comparison.
template <class T> std::string EncodeHex(const T& rec) {
    std::vector<uint8_t> out;
    WireResult r = Serialize(out, rec);
    EXPECT_TRUE(r) << r.Message();
    return ToHex(out);
}

// One row of the encoding table. The record type is hidden behind a std::function returning hex,
// so rows for different records can share one vector.
struct EncodeCase {
    const char* what;
    std::function<std::string()> encode;
    const char* hex;
};

// T has to be named at the call, since it cannot be deduced from a lambda. With T fixed, a generic
// lambda taking auto& converts to std::function<void(T&)>. The fill function is captured by value
// because the closure runs later, after the temporary it came from is gone.
template <class T> EncodeCase Enc(const char* what, std::function<void(T&)> fill, const char* hex) {
    return {what,
            [fill] {
                // A default-constructed record is the starting point, so a row's hex shows what
                // the defaults write plus what its fill function changed.
                T rec;
                fill(rec);
                return EncodeHex(rec);
            },
            hex};
}

TEST(RecordEncoding, WritesTheProtocolBytes) {
    // To read the hex: a key is the field number times 8 plus the wire type, written as a varint.
    // Wire type 0 is a varint, 1 is 8 bytes, 2 is a length and that many bytes, 5 is 4 bytes. So
    // 08, 10 and 18 are varints of fields 1, 2 and 3, and 12 is a length-delimited field 2. Rows
    // come in pairs where a rule has two sides, such as a default of -1 left out and a 0 written.
    const std::vector<EncodeCase> cases = {
        Enc<C2SShipChangeTarget>(
            "required members are written at 0", [](auto& m) { m.index = 5; }, "08 05 10 00 18 00"),
        Enc<MLocation>(
            "floats are fixed 32-bit; y at 0 is left out",
            [](auto& m) {
                // 1.0f is 0x3F800000, low byte first 00 00 80 3F, behind key 0D (field 1, wire
                // type 5). z has key 1D, field 3; the gap at field 2 is y.
                m.x = 1.0f;
                m.z = 2.0f;
            },
            "0D 00 00 80 3F 1D 00 00 00 40"),
        Enc<MLocation>(
            "a float at -0.0 equals its default 0 and is left out", [](auto& m) { m.y = -0.0f; }, ""),
        Enc<MCommadData>(
            "a present empty byte string is key and length 0",
            [](auto& m) {
                // 60030 in groups of seven bits, lowest first, is 7E, 54, 03; the continuation bit
                // on the first two makes FE D4 03.
                m.cmd = 60030;
                // emplace() makes the member present without giving it content. Presence decides
                // whether the key is written, so without this line the 12 00 would be missing.
                m.data.emplace();
            },
            "08 FE D4 03 12 00"),
        Enc<MCombatUnit>(
            "a negative int32 takes ten bytes", [](auto& m) { m.index = -1; }, "08 FF FF FF FF FF FF FF FF FF 01"),
        Enc<MRandomSeed>(
            "a negative int64 takes ten bytes", [](auto& m) { m.randomSeed = -2; }, "10 FE FF FF FF FF FF FF FF FF 01"),
        Enc<C2SSingleUseShield>(
            "a member at its default -1 is left out", [](auto&) {}, ""),
        Enc<C2SSingleUseShield>(
            "a member with default -1 holding 0 is written", [](auto& m) { m.index = 0; }, "08 00"),
        Enc<MReward>(
            "a reward of three -1 is empty", [](auto&) {}, ""),
        Enc<MReward>(
            "a reward with num 0 writes num", [](auto& m) { m.num = 0; }, "10 00"),
        Enc<MBadge>(
            "a badge writes its three required zeros", [](auto&) {}, "08 00 10 00 18 00"),
        Enc<S2CSingleUseSkill>(
            "a list writes one key per element",
            [](auto& m) {
                // Key 50 is field 10 as a varint, repeated before 1, 2 and 3. The packed form
                // would be a single key 52 with a length.
                m.skillIndexs = {1, 2, 3};
            },
            "50 01 50 02 50 03"),
        Enc<S2CFallingStoneDown>(
            "lists are never packed",
            [](auto& m) {
                m.index = {4, 5};
            },
            "10 04 10 05"),
        Enc<MBattleData>(
            "a present record at its defaults is key and length 0", [](auto& m) { m.data.emplace(); }, "12 00"),
        Enc<MBattleData>(
            "an absent record and absent bytes write nothing", [](auto&) {}, ""),
        Enc<MBattleShip>(
            "a living ship does not write its status", [](auto&) {}, ""),
        Enc<MBattleShip>(
            "a destroyed ship writes status 0", [](auto& m) { m.status = EnumUnitStatus::DEATH; }, "E0 03 00"),
        Enc<MBattleShip>(
            "isSystemShip 0 differs from its default -1", [](auto& m) { m.isSystemShip = 0; }, "88 03 00"),
        Enc<MBattleShip>(
            "an optional string holding empty text writes nothing", [](auto& m) { m.name = ""; }, ""),
        Enc<MBattleShip>(
            "an absent optional string writes nothing", [](auto& m) { m.name.reset(); }, ""),
        Enc<MBattleShip>(
            "a string is its length and bytes", [](auto& m) { m.name = "ab"; }, "82 02 02 61 62"),
        Enc<MReplayData>(
            "a replay without frames is empty", [](auto&) {}, ""),
        Enc<MReplayData>(
            "an empty frame is still written",
            [](auto& m) {
                // The first frame stays at its defaults and becomes 0A 00. Dropping it would shift
                // the frames behind it, so list elements are written even when empty.
                m.frames.emplace_back();
                // The second frame is 08 01 for frameId and 12 02 08 01 for its one command, six
                // bytes together, hence the length 06. The reference is taken after the last
                // emplace_back on frames, which could otherwise move the element.
                auto& f = m.frames.emplace_back();
                f.frameId = 1;
                f.cmdDatas.emplace_back().cmd = 1;
            },
            "0A 00 0A 06 08 01 12 02 08 01"),
        Enc<MAttributeLimit>(
            "caps at 0.0 write nothing", [](auto&) {}, ""),
        Enc<MFightAttr>(
            "a fight attribute record of -1 is empty", [](auto&) {}, ""),
        Enc<MCharacteristic>(
            "level -1 is not written", [](auto& m) { m.id = 0; }, ""),
        Enc<C2SSkillBuffTrigger>(
            "request: buffAction varint at 6, randomRate varint at 7",
            [](auto& m) {
                // The request and the notice below use fields 6 and 7 the other way round and with
                // another type for randomRate. Here key 30 (field 6) holds buffAction and key 38
                // (field 7) holds 1000000 as the varint C0 84 3D.
                m.buffAction = 2;
                m.randomRate = 1000000;
            },
            "30 02 38 C0 84 3D"),
        Enc<S2CNoticeSkillBuffTrigger>(
            "notice: randomRate float at 6, buffAction at 7",
            [](auto& m) {
                // Key 35 is field 6 with wire type 5, so randomRate takes four bytes here.
                // Treating the two records as one layout would swap the members.
                m.randomRate = 1.0f;
                m.buffAction = 2;
            },
            "35 00 00 80 3F 38 02"),
        Enc<DeviceInfo>(
            "device info without cdTime writes its required members", [](auto&) {}, "08 00 10 00 18 00"),
        Enc<DeviceInfo>(
            "cdTime 0 is written", [](auto& m) { m.cdTime = 0; }, "08 00 10 00 18 00 20 00"),
        Enc<C2SSingleCreateBuff>(
            "actionIndex -1 is not written", [](auto& m) { m.buffId = 7; }, "08 07"),
        Enc<MBattleDamage>(
            "a destroyed ship writes only what is not zero",
            [](auto& m) {
                // 500 is F4 03 as a varint, since 500 = 3 * 128 + 116 and 116 with the
                // continuation bit is F4. The keys jump from 10 to 40 because the members between
                // them stay at 0 and are left out.
                m.shipId = 9;
                m.bowLife = 20;
                m.damage = 100;
                m.maxHp = 500;
                m.shipTypeId = 3;
            },
            "08 09 10 14 40 64 48 F4 03 50 03"),
        Enc<MemberReport>(
            "a member report of -1 is empty", [](auto&) {}, ""),
        Enc<S2CBattleSettlement>(
            "no planet occupied or abandoned writes nothing", [](auto&) {}, ""),
        Enc<S2CBattleSettlement>(
            "planet 0 is written", [](auto& m) { m.occupyPlanetId = 0; }, "20 00"),
        Enc<C2STacticsSettlement>(
            "zero damage and time is empty", [](auto&) {}, ""),
        Enc<C2SConflictSettlement>(
            "time is tag 3",
            [](auto& m) {
                m.result = 1;
                m.time = 5;
            },
            "08 01 18 05"),
        Enc<C2SPveBattleSettlement>(
            "a side without ships writes no damages", [](auto& m) { m.result = 1; }, "08 01"),
        Enc<MClient>(
            "a client record still at -1 writes nothing", [](auto&) {}, ""),
        Enc<MClient>(
            "platID 1 is written", [](auto& m) { m.platID = 1; }, "98 01 01"),
        Enc<C2SPvPReleaseSkill>(
            "a fresh release writes nothing", [](auto&) {}, ""),
        Enc<C2SChangeFieldSpeed>(
            "a required float 0.0 is written", [](auto&) {}, "0D 00 00 00 00"),
        Enc<C2SAIAction>(
            "tags start at 5",
            [](auto& m) {
                m.camp = 1;
                m.shipIndex = 2;
            },
            "28 01 30 02"),
        Enc<S2CUnitBubbling>(
            "both required members",
            [](auto& m) {
                m.index = 3;
                m.bubbling = BubblingEnum::Evade;
            },
            "08 03 10 01"),
        Enc<S2CUnitBubbling>(
            "a required unit of 0 is written", [](auto& m) { m.bubbling = BubblingEnum::Resist_DeBuff; },
            "08 00 10 03"),
        Enc<C2SFallingStoneUp>(
            "a required count of 0", [](auto&) {}, "08 00"),
        Enc<C2SLogin>(
            "an absent required string is not written", [](auto&) {}, ""),
        Enc<C2SLogin>(
            "a present required string is written even when empty",
            [](auto& m) {
                // Two members become present but empty: the string as 0A 00 and the client record
                // as 1A 00. The client adds no content because its own members are at their
                // defaults.
                m.account = "";
                m.client.emplace();
            },
            "0A 00 1A 00"),
        Enc<C2SCheckLogin>(
            "a required int64 at 0", [](auto&) {}, "08 00"),
        Enc<SingleCampaignEvent>(
            "remainTimeStamp is always written", [](auto&) {}, "18 00"),
        Enc<S2CLoginServerCheck>(
            "update type NONE is the default", [](auto& m) { m.updateType = S2CLoginServerCheck::UpdateType::NONE; },
            ""),
        Enc<S2CLoginServerCheck>(
            "update type FORCE", [](auto& m) { m.updateType = S2CLoginServerCheck::UpdateType::FORCE; }, "28 01"),
        Enc<C2SQuitFight>(
            "a record without members is empty", [](auto&) {}, ""),
        Enc<MShipLoc>(
            "an empty AI path point is written",
            [](auto& m) {
                // The point is ten bytes long (0A): two floats of five bytes with their keys, 0D
                // for x and 1D for z. y stays at 0 and is left out. -100000.0f is 0xC7C35000,
                // stored as 00 50 C3 C7.
                m.shipIndex = 1;
                auto& p = m.aiPath.emplace();
                p.x = -100000.0f;
                p.z = -100000.0f;
            },
            "08 01 52 0A 0D 00 50 C3 C7 1D 00 50 C3 C7"),
        Enc<TScalars>(
            "defaults of every kind write nothing but the required",
            [](auto& m) {
                // name is required and absent until set, so assigning the empty text is what makes
                // 8A 01 00 appear (field 17, length 0). must is field 24, key C0 01.
                m.name = "";
                m.must = TColor::TRED;
            },
            "8A 01 00 C0 01 01"),
        Enc<TScalars>(
            "zigzag, fixed and long tags",
            [](auto& m) {
                // Zigzag maps 0, -1, 1, -2 to 0, 1, 2, 3, so s32 = -1 is written as 01 and zig =
                // {1, -2} as 02 and 03. sf32 is a plain four-byte two's complement number, FE FF
                // FF FF. far has a three-byte key, C0 BB 01, which is field 3000; farthest has a
                // five-byte key for field 536870911, the highest field number the format allows.
                // name stays absent here, so nothing is written for it.
                m.must = TColor::TBLUE;
                m.s32 = -1;
                m.sf32 = -2;
                m.zig = {1, -2};
                m.far = 1;
                m.farthest = 2;
                m.text = "x";
            },
            "28 01 4D FE FF FF FF 72 01 78 90 01 02 90 01 03 C0 01 07 C0 BB 01 01 F8 FF FF FF 0F 02"),
    };
    for (const auto& c : cases) {
        // The expected text goes through FromHex and ToHex so that both sides have ToHex's
        // formatting, however the table was typed. The comparison is an EXPECT, so one wrong row
        // does not hide the rows after it.
        EXPECT_EQ(c.encode(), FromHex(c.hex).empty() ? std::string() : ToHex(FromHex(c.hex))) << c.what;
    }
}

// One row of the decoding table. The check takes raw bytes and decodes them itself, which keeps
// the record type out of the struct.
struct DecodeCase {
    const char* what;
    const char* hex;
    std::function<void(std::span<const uint8_t>)> check;
};

// The returned closure decodes into a T and passes it to the typed check. The pointer in what is
// captured as it is, so it has to outlive the table; the callers pass string literals.
template <class T> DecodeCase Dec(const char* what, const char* hex, std::function<void(const T&)> check) {
    return {what, hex, [check, what](std::span<const uint8_t> body) {
                WireResult result;
                auto rec = Deserialize<T>(body, &result);
                // ASSERT works here because the lambda returns void. It leaves before the optional
                // is dereferenced, and with it just this row ends.
                ASSERT_TRUE(rec.has_value()) << what << ": " << result.Message();
                check(*rec);
            }};
}

TEST(RecordDecoding, ReadsValuesAndInitialValues) {
    // Expected values in these rows are chosen to differ from what a zero-filled or simpler
    // decoder would give, such as -1 and -2 defaults or a present member that is empty.
    const std::vector<DecodeCase> cases = {
        Dec<MBattleShip>("an empty body gives the initial values", "",
                         [](const MBattleShip& m) {
                             EXPECT_EQ(m.status, EnumUnitStatus::LIFE);
                             EXPECT_EQ(m.isSystemShip, -1);
                             EXPECT_TRUE(m.name.has());
                             EXPECT_EQ(m.name.value(), "");
                             EXPECT_TRUE(m.devices.empty());
                             EXPECT_FALSE(m.unit.has());
                             // Reading through -> on an absent record gives its default values,
                             // and has() stays false.
                             EXPECT_EQ(m.unit->index, 0);
                             EXPECT_FALSE(m.shield.has());
                             // The store for undeclared fields does not exist unless the body held
                             // such fields.
                             EXPECT_EQ(m.GetExtensionObject(), nullptr);
                         }),
        Dec<MReward>("an empty reward reads -1, not 0", "",
                     [](const MReward& m) {
                         EXPECT_EQ(m.type, -1);
                         EXPECT_EQ(m.num, -1);
                         EXPECT_EQ(m.sysId, -1);
                     }),
        Dec<MTacticsRanker>("rank starts at -2", "",
                            [](const MTacticsRanker& m) {
                                EXPECT_EQ(m.rank, -2);
                                EXPECT_EQ(m.score, -1);
                                EXPECT_EQ(m.headFrameId, -1);
                            }),
        Dec<MClient>("client defaults", "",
                     [](const MClient& m) {
                         EXPECT_EQ(m.platID, -1);
                         EXPECT_EQ(m.screenWidth, -1);
                         EXPECT_EQ(m.screenHight, -1);
                         EXPECT_EQ(m.memory, -1);
                         EXPECT_EQ(m.areaId, 0);
                     }),
        Dec<MBadge>("a badge without its required members decodes with zeros", "",
                    [](const MBadge& m) { EXPECT_EQ(m.type + m.background + m.frame, 0); }),
        Dec<C2SShipChangeTarget>("missing required members are not enforced", "08 05",
                                 [](const C2SShipChangeTarget& m) {
                                     // The body holds index alone. Decoding still succeeds, and
                                     // the member that was not sent reads as 0, so a caller who
                                     // needs it present has to check for itself.
                                     EXPECT_EQ(m.index, 5);
                                     EXPECT_EQ(m.targetIndex, 0);
                                 }),
        Dec<C2SLogin>("a required string stays absent", "",
                      [](const C2SLogin& m) {
                          EXPECT_FALSE(m.account.has());
                          EXPECT_FALSE(m.client.has());
                      }),
        Dec<MCombatUnit>("ten-byte -1", "08 FF FF FF FF FF FF FF FF FF 01",
                         [](const MCombatUnit& m) { EXPECT_EQ(m.index, -1); }),
        Dec<C2SSingleHit>("a bool is true for any varint but 0", "30 02",
                          [](const C2SSingleHit& m) { EXPECT_TRUE(m.pierce); }),
        Dec<MCombatUnit>("the last occurrence of a member wins", "08 01 08 02",
                         [](const MCombatUnit& m) { EXPECT_EQ(m.index, 2); }),
        Dec<MBattleData>("a present empty record stays present", "12 00",
                         [](const MBattleData& m) {
                             EXPECT_TRUE(m.data.has());
                             EXPECT_TRUE(m.data->frames.empty());
                             EXPECT_FALSE(m.battle.has());
                         }),
        Dec<MCommadData>("a present empty byte string stays present", "12 00",
                         [](const MCommadData& m) {
                             EXPECT_TRUE(m.data.has());
                             EXPECT_TRUE(m.data->empty());
                         }),
        Dec<MReplayData>("empty frames keep their place", "0A 00 0A 06 08 01 12 02 08 01",
                         [](const MReplayData& m) {
                             ASSERT_EQ(m.frames.size(), 2u);
                             EXPECT_TRUE(m.frames[0].cmdDatas.empty());
                             EXPECT_EQ(m.frames[1].frameId, 1);
                             ASSERT_EQ(m.frames[1].cmdDatas.size(), 1u);
                             EXPECT_FALSE(m.frames[1].cmdDatas[0].data.has());
                         }),
        Dec<C2SAIAction>("fields in any order", "30 02 28 01",
                         [](const C2SAIAction& m) {
                             EXPECT_EQ(m.camp, 1);
                             EXPECT_EQ(m.shipIndex, 2);
                             // Encoding again puts the members in ascending field order, so the
                             // bytes differ from the body that was read although the record is the
                             // same.
                             EXPECT_EQ(EncodeHex(m), "28 01 30 02");
                         }),
        Dec<MBattleShip>("a member whose key starts as the key of the member expected next does",
                         "80 01 05 88 02 07", // poopLife, then energyRecover where maxPoopLife (88 01) is expected
                         [](const MBattleShip& m) {
                             // The keys are 80 01 (field 16), 88 01 (field 17) and 88 02 (field
                             // 33). After field 16 the decoder expects field 17, and 88 02 shares
                             // its first byte, so comparing just that byte would put 7 into
                             // maxPoopLife.
                             EXPECT_EQ(m.poopLife, 5);
                             EXPECT_EQ(m.maxPoopLife, 0);
                             EXPECT_EQ(m.energyRecover, 7);
                         }),
        Dec<MShipLoc>("a record member that occurs twice is merged", "12 05 0D 00 00 80 3F 12 05 1D 00 00 00 40",
                      [](const MShipLoc& m) {
                          // The first occurrence carries x alone and the second z alone. Replacing
                          // the record instead of merging into it would leave x at 0.
                          EXPECT_EQ(m.loc->x, 1.0f);
                          EXPECT_EQ(m.loc->z, 2.0f);
                      }),
        Dec<S2CUnitHitPack>("list elements in order", "0A 02 08 01 0A 02 08 02 12 02 08 03",
                            [](const S2CUnitHitPack& m) {
                                // Keys 0A and 12 go to two different lists; an element is appended
                                // for each occurrence of its list's key.
                                ASSERT_EQ(m.singleHitHp.size(), 2u);
                                EXPECT_EQ(m.singleHitHp[1].index, 2);
                                ASSERT_EQ(m.unitExplode.size(), 1u);
                                EXPECT_EQ(m.unitExplode[0].index, 3);
                            }),
        Dec<S2CCreateReplayBattle>("tag 12 of the replay battle is replayData", "62 02 01 02 68 07",
                                   [](const S2CCreateReplayBattle& m) {
                                       // Key 62 is field 12 with a length and key 68 is field 13
                                       // as a varint, so reading replayData with the wrong type or
                                       // length would also spoil fightType behind it.
                                       EXPECT_EQ(m.replayData.value(), (std::vector<uint8_t>{1, 2}));
                                       EXPECT_EQ(m.fightType, 7);
                                   }),
        Dec<TScalars>("defaults of every kind", "",
                      [](const TScalars& m) {
                          EXPECT_EQ(m.i32, -1);
                          EXPECT_EQ(m.i64, -2);
                          EXPECT_EQ(m.fl, -1.0f);
                          EXPECT_TRUE(m.flag);
                          EXPECT_EQ(m.text.value(), "-1");
                          EXPECT_EQ(m.color, TColor::TGREEN);
                          // A required enumeration that was not in the body holds the raw number
                          // 0, which is why it is compared as an integer and not against a named
                          // member.
                          EXPECT_EQ(static_cast<int32_t>(m.must), 0);
                          EXPECT_FALSE(m.name.has());
                          EXPECT_FALSE(m.blob.has());
                      }),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The vector made by FromHex lives until the end of this statement, so a check may use the
        // span during the call but must not keep it. A failing ASSERT inside the check returns
        // from that lambda, and the loop goes on with the next row.
        c.check(FromHex(c.hex));
    }
}

// One row of the failure table. reason is a piece of the expected message, so a body refused for
// the wrong cause fails the test too.
struct FailureCase {
    const char* what;
    const char* hex;
    std::function<WireResult(std::span<const uint8_t>)> decode;
    const char* reason;
};

// Uses the overload that fills a record given by the caller and returns the result; the record
// itself is dropped, since what matters here is the refusal and its wording.
template <class T> FailureCase Bad(const char* what, const char* hex, const char* reason) {
    return {what, hex,
            [](std::span<const uint8_t> b) {
                T rec;
                return Deserialize(b, rec);
            },
            reason};
}

TEST(RecordDecoding, RejectsMalformedBodies) {
    // 13 is the group start of field 2. Seventy starts without an end also form an unfinished
    // group, so the expected reason, "nested too deeply", shows that the depth limit applies
    // before the end of the body is reached.
    std::string deepGroups;
    for (int i = 0; i < 70; ++i) {
        deepGroups += "13 ";
    }
    std::vector<uint8_t> tree; // TTree.left nested 70 deep, built inside out
    // Each round puts the tree built so far behind key 12 and its length, so the last round is the
    // outermost record. The lengths come out right because the inner bytes are finished before
    // they are wrapped.
    for (int i = 0; i < 70; ++i) {
        std::vector<uint8_t> outer{0x12, static_cast<uint8_t>(tree.size())};
        // A length of 128 or more needs two varint bytes. After 64 rounds of two bytes the tree is
        // 128 bytes long and the next header is 12 80 01; from there a round adds three bytes,
        // ending at 146, so two length bytes are enough.
        if (tree.size() >= 0x80) {
            outer = {0x12, static_cast<uint8_t>(tree.size() | 0x80), static_cast<uint8_t>(tree.size() >> 7)};
        }
        outer.insert(outer.end(), tree.begin(), tree.end());
        tree = outer;
    }
    // A named string, like deepGroups, because the table keeps the pointer from c_str() and reads
    // it in the loop below.
    const std::string deepTree = ToHex(tree);
    // Several rows let the body continue past the end of a nested record. In 0A 03 12 04 ... the
    // frame has three bytes, and its inner length of 4 would still fit the body as a whole; a
    // check against the body's end instead of the frame's would let it through. The cut varints do
    // the same at the level of single bytes: 0A 02 08 90 ends after 90 although 80 01 follows. The
    // overlong key rows cover six, seven and ten bytes, since a decoder may take different paths
    // for them.
    const std::vector<FailureCase> cases = {
        Bad<MCombatUnit>("a body that ends inside a varint", "08", "body ends inside a field"),
        Bad<MCombatUnit>("a varint of eleven bytes", "08 FF FF FF FF FF FF FF FF FF FF 01", "varint"),
        Bad<MLocation>("a body that ends inside a float", "0D 00 00", "body ends inside a field"),
        Bad<MBattleData>("a length past the end", "12 05 08 01", "length runs past"),
        Bad<MReplayData>("a nested record's length past its parent's, the body going on",
                         "0A 03 12 04 08 01 08 01 08 01", "length runs past"),
        Bad<MShipLoc>("a nested field past its record's length", "12 03 0D 00 00 00 00", "body ends inside a field"),
        Bad<S2CUnitHitPack>("a nested three-byte varint cut by its record's length, the body going on",
                            "0A 02 08 90 80 01 12 02 08 03 12 02 08 04", "body ends inside a field"),
        Bad<S2CUnitHitPack>("a nested six-byte varint cut by its record's length, the body going on",
                            "0A 04 08 90 80 80 80 80 01 12 02 08 03 12 02 08 04", "body ends inside a field"),
        Bad<MCombatUnit>("a declared tag with another wire type", "0A 01 00", "wire type"),
        Bad<S2CFallingStoneDown>("a packed list", "12 02 04 05", "wire type"),
        Bad<MBattleShip>("a status that is no EnumUnitStatus", "E0 03 09", "enumeration"),
        Bad<S2CUnitBubbling>("bubbling 0 is no member", "08 01 10 00", "enumeration"),
        Bad<S2CLoginServerCheck>("update type 3 is no member", "28 03", "enumeration"),
        Bad<MReconnectShip>("a bad enumeration deep inside", "0A 03 E0 03 07", "enumeration"),
        Bad<MCombatUnit>("field number 0", "00 01", "field number 0"),
        Bad<S2CCreateBattle>("an undeclared key of six bytes", "F8 80 80 80 80 00 05", "overlong key"),
        Bad<S2CCreateBattle>("a key of seven bytes", "10 01 F8 80 80 80 80 80 00 05", "overlong key"),
        Bad<S2CCreateBattle>("a key of ten bytes", "88 80 80 80 80 80 80 80 80 00 05", "overlong key"),
        Bad<MCombatUnit>("an overlong key inside a group", "13 88 80 80 80 80 00 01 14", "overlong key"),
        Bad<MCombatUnit>("wire type 7", "17", "wire type"),
        Bad<MCombatUnit>("a group end without its start", "14", "group"),
        Bad<MCombatUnit>("a group without its end", "13 08 01", "group without its end"),
        Bad<MCombatUnit>("unknown groups nested too deeply", deepGroups.c_str(), "nested too deeply"),
        Bad<TTree>("records nested too deeply", deepTree.c_str(), "nested too deeply"),
    };
    for (const auto& c : cases) {
        WireResult r = c.decode(FromHex(c.hex));
        EXPECT_FALSE(r) << c.what;
        // The message is printed along with the row's name, so a changed wording can be told from
        // a body refused for another cause.
        EXPECT_NE(r.Message().find(c.reason), std::string::npos) << c.what << ": " << r.Message();
    }
}

TEST(RecordDecoding, AHostileBodyCannotTakeFarMoreMemoryThanItsSize) {
    // Each "0A 00" is an empty ship of two bytes, but a ship record is hundreds of bytes.
    std::vector<uint8_t> body;
    // 40000 pairs make a body of 80000 bytes. The limit therefore has to look at the memory the
    // decoded elements take, because the body alone is small.
    for (int i = 0; i < 40000; ++i) {
        body.insert(body.end(), {0x0A, 0x00});
    }
    S2CNoticeBattleShipUpdate update;
    WireResult r = Deserialize(body, update);
    EXPECT_FALSE(r);
    EXPECT_NE(r.Message().find("too much memory"), std::string::npos) << r.Message();
    // Elements decoded before the limit was reached must not stay in the record.
    EXPECT_TRUE(update.shipList.empty());

    // A replay of twelve thousand empty steps is an ordinary body and decodes.
    MReplayData replay;
    // 12000 empty frames take 24000 bytes on the wire, two for each. This guards the other side of
    // the limit: lowering it too far would refuse ordinary replays.
    replay.frames.resize(12000);
    std::vector<uint8_t> steps;
    ASSERT_TRUE(Serialize(steps, replay));
    MReplayData back;
    EXPECT_TRUE(Deserialize(steps, back));
    EXPECT_EQ(back.frames.size(), 12000u);

    // A handful of empty ships is fine too.
    body.resize(2 * 100);
    // The first 200 bytes are 100 whole pairs, so the cut does not split a field. The record that
    // failed above is used again, which also shows that it can still be decoded into.
    EXPECT_TRUE(Deserialize(body, update));
    EXPECT_EQ(update.shipList.size(), 100u);
}

// The fields of a body, each with its key, in the order they lie.
std::vector<std::vector<uint8_t>> Fields(const std::vector<uint8_t>& body) {
    // Reads the varint at i and leaves i behind it. Continuation bits are stripped and seven bits
    // are added per byte: FE D4 03 gives 0x7E + (0x54 << 7) + (3 << 14) = 60030. at() throws on a
    // body that ends too early.
    auto varint = [&](std::size_t& i) {
        uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = body.at(i++);
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (b < 0x80) {
                return v;
            }
        }
    };
    std::vector<std::vector<uint8_t>> fields;
    for (std::size_t i = 0; i < body.size();) {
        const std::size_t start = i;
        const uint64_t key = varint(i);
        switch (key & 7) {
        case 0:
            varint(i);
            break;
        case 1:
            i += 8;
            break;
        case 2:
            // The right side runs first, so i has already moved behind the length bytes when the
            // length is added. For 82 02 02 61 62 the key moves i to 2, the length to 3, and
            // adding 2 gives 5.
            i += static_cast<std::size_t>(varint(i));
            break;
        // Four bytes are right for wire type 5. Groups would be split wrongly, so the function is
        // meant for bodies without them, such as those Serialize makes from records that hold no
        // undeclared fields.
        default:
            i += 4;
            break;
        }
        // The copy starts at the key, so the pieces can be put together in another order and still
        // form a valid body.
        fields.emplace_back(body.begin() + static_cast<std::ptrdiff_t>(start),
                            body.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return fields;
}

// Decodes the key at the front of a field and drops its three wire type bits. E0 03 is 0x60 + (3
// << 7) = 480, and 480 >> 3 is field 60. The loop stops at the first byte below 0x80, so the value
// behind the key is not read.
uint64_t FieldNumber(const std::vector<uint8_t>& field) {
    uint64_t key = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        key |= static_cast<uint64_t>(field[i] & 0x7F) << (7 * i);
        if (field[i] < 0x80) {
            break;
        }
    }
    return key >> 3;
}

// Encoders write members in ascending order, and decoders look for the member that follows in
// that order first. Bodies in other orders (a list's elements keeping theirs), and with an
// undeclared field after every member, read the same, in a wide record with two-byte keys and in
// a narrow one.
TEST(RecordDecoding, MembersInAnyOrderReadTheSame) {
    // The members set here mix varints, floats, strings, nested records and lists. They are given
    // values away from their defaults, because a member at its default is not written and would
    // not take part in the reordering.
    MBattleShip ship;
    ship.shipId = 5000000123;
    ship.unit.mut().index = 7;
    ship.mass = 1200;
    ship.coreLife = 24000;
    ship.hotResis = 0.15f;
    ship.maxMoveSpeed = 120.5f;
    for (int d = 0; d < 3; ++d) {
        auto& dev = ship.devices.emplace_back();
        dev.uuid = 90000000000 + d;
        dev.deviceId = 40001200 + d;
        dev.hitRate = 0.85f;
        // The two buffs of a device fill different members, so swapping them or merging them into
        // one would show in the comparison.
        dev.buffList.emplace_back().buffId = 880000 + d;
        dev.buffList.emplace_back().buffValue = 150 - d;
        dev.targetDpList = "1,2";
        dev.ammoId = 52000 + d;
    }
    ship.name = "Frigate";
    ship.shield.mut().hp = 5000;
    ship.droneList.emplace_back().device.mut().hp = 400;
    ship.mark = "vanguard";
    ship.characters.emplace_back().characterSkillId = 610001;
    ship.characters.emplace_back().characterSkillId = 610002;
    ship.isSystemShip = 0;
    ship.captain.mut().talentId = 331;
    ship.status = EnumUnitStatus::CRASH;
    ship.ammos.emplace_back().bulletNum = 120;
    MBattleCaptain captain;
    captain.id = 700;
    captain.skinId = 7001;
    captain.talentId = 330;
    captain.level = 40;

    const auto undeclared = FromHex("A0 06 07"); // member 100, which neither record declares
    // Generic, so the same steps run for the wide ship and the narrow captain. An ASSERT that
    // fails inside leaves this call, and the other record is still checked.
    auto check = [&](const auto& rec) {
        using T = std::decay_t<decltype(rec)>;
        std::vector<uint8_t> body;
        ASSERT_TRUE(Serialize(body, rec));
        const auto fields = Fields(body);
        // With few fields the reordered bodies could be the same as the original. The captain
        // gives exactly four, one above the bound.
        ASSERT_GT(fields.size(), 3u);
        auto join = [](const std::vector<std::vector<uint8_t>>& parts) {
            std::vector<uint8_t> out;
            for (const auto& f : parts) {
                out.insert(out.end(), f.begin(), f.end());
            }
            return out;
        };
        // The sort has to be stable: elements of one list share a field number, and their order is
        // part of the record's value. An unstable sort could make the final comparison fail
        // without a decoder error.
        auto descending = fields;
        std::stable_sort(descending.begin(), descending.end(),
                         [](const auto& a, const auto& b) { return FieldNumber(a) > FieldNumber(b); });
        // Splits at the number of the middle field. Since the test is on the number, elements of
        // one list land on the same side, and stable_partition keeps the order within both halves.
        auto upperFirst = fields;
        const uint64_t middle = FieldNumber(fields[fields.size() / 2]);
        std::stable_partition(upperFirst.begin(), upperFirst.end(),
                              [&](const auto& f) { return FieldNumber(f) >= middle; });
        // Putting an undeclared field behind each member means that the decoder has to find its
        // place again after every one, including the last.
        std::vector<std::vector<uint8_t>> interleaved;
        for (const auto& f : fields) {
            interleaved.push_back(f);
            interleaved.push_back(undeclared);
        }
        const struct {
            const char* what;
            std::vector<uint8_t> body;
            bool extensions;
        } orders[] = {
            {"descending member numbers", join(descending), false},
            {"the upper members first", join(upperFirst), false},
            {"an undeclared field after every member", join(interleaved), true},
        };
        for (const auto& o : orders) {
            SCOPED_TRACE(std::string(T::kRecordName) + ": " + o.what);
            T back;
            WireResult r = Deserialize(o.body, back);
            ASSERT_TRUE(r) << r.Message();
            // The store for undeclared fields exists for the interleaved body and not for the two
            // that merely change the order.
            EXPECT_EQ(back.GetExtensionObject() != nullptr, o.extensions);
            // Equality includes the undeclared fields, so they have to go before the record is
            // compared with one that has none.
            back.DropExtensionObject();
            EXPECT_TRUE(back == rec) << ToHex(o.body);
        }
    };
    check(ship);
    check(captain);
}

TEST(RecordDecoding, FailureResetsTheRecordAndGivesNothing) {
    MBattleShip ship;
    // 7 is neither the default nor the 5 in the body, so the comparison below tells a reset record
    // from one left untouched or half decoded.
    ship.coreLife = 7;
    const auto body = FromHex("60 05 E0 03 09"); // coreLife 5, then a bad status
    WireResult r = Deserialize(body, ship);
    EXPECT_FALSE(r);
    EXPECT_EQ(ship, MBattleShip{});
    EXPECT_NE(r.Message().find("MBattleShip"), std::string::npos);
    EXPECT_NE(r.Message().find("MBattleShip.status"), std::string::npos) << r.Message();
    // The overload returning an optional gives no value for the same body, so a caller cannot pick
    // up a partly filled record from it.
    EXPECT_FALSE(Deserialize<MBattleShip>(body).has_value());
}

TEST(RecordEncoding, RefusesValuesOutsideTheirEnumeration) {
    // The byte already in the vector shows whether a failed encode appended something or cleared
    // the caller's data.
    std::vector<uint8_t> out{0xAA};
    S2CUnitBubbling never; // bubbling was never set: 0 is no BubblingEnum member
    WireResult r = Serialize(out, never);
    EXPECT_FALSE(r);
    EXPECT_NE(r.Message().find("S2CUnitBubbling.bubbling"), std::string::npos) << r.Message();
    EXPECT_EQ(out, std::vector<uint8_t>{0xAA});

    MReconnectShip nested;
    nested.ship.mut().status = static_cast<EnumUnitStatus>(9);
    // name is field 32 and status field 60, so with ascending order these 300 bytes come before
    // the bad status is met. The check below would notice them if they stayed in the vector.
    nested.ship.mut().name = std::string(300, 'x');
    EXPECT_FALSE(Serialize(out, nested));
    EXPECT_EQ(out, std::vector<uint8_t>{0xAA});
}

// Records whose last encode was large are written straight into the caller's vector: the bytes
// are those of the buffered way, appended behind what the vector held, and a failed encode
// leaves the vector as it was.
TEST(RecordEncoding, LargeRecordsWrittenInPlaceKeepTheirBytesAndTheVectorsHead) {
    MBattleData replay;
    replay.battle = std::vector<uint8_t>(100, 0x5A);
    for (int f = 0; f < 4000; ++f) {
        // mut() makes data present on the first round and gives the same record afterwards, so the
        // frames pile up in one list.
        auto& frame = replay.data.mut().frames.emplace_back();
        frame.frameId = f;
        auto& cmd = frame.cmdDatas.emplace_back();
        cmd.cmd = 60000 + f % 40;
        // The sizes run from 10 to 129. Around 128 the length prefix changes from one byte to two,
        // which changes the lengths of the enclosing records as well.
        cmd.data = std::vector<uint8_t>(10 + f % 120, static_cast<uint8_t>(f)); // lengths straddle 128
    }
    std::vector<uint8_t> first;
    // This encode has two uses: its bytes are the reference, and its size is what the next encode
    // of this record type goes by when it picks the way to write.
    ASSERT_TRUE(Serialize(first, replay));
    ASSERT_GT(first.size(), std::size_t{300} << 10);
    for (std::size_t head : {0, 3}) {
        std::vector<uint8_t> out(head, 0xAA);
        ASSERT_TRUE(Serialize(out, replay));
        // A fatal check, because std::equal below takes the length from first and would read past
        // the end of a shorter out.
        ASSERT_EQ(out.size(), head + first.size());
        EXPECT_TRUE(std::equal(first.begin(), first.end(), out.begin() + static_cast<std::ptrdiff_t>(head)));
        EXPECT_EQ(std::count(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(head), 0xAA),
                  static_cast<std::ptrdiff_t>(head));
        MBattleData back;
        // The head is not part of the message, so the decoder is given the bytes behind it.
        ASSERT_TRUE(Deserialize(std::span(out).subspan(head), back));
        EXPECT_EQ(back, replay);
    }

    S2CReconnect reconnect;
    for (int i = 0; i < 1000; ++i) {
        auto& ship = reconnect.ships.emplace_back().ship.mut();
        ship.status = EnumUnitStatus::LIFE;
        ship.name = std::string(200, 'n');
    }
    std::vector<uint8_t> out;
    // The good encode comes first so that the failing one below follows a large encode of the same
    // type and is written in place.
    ASSERT_TRUE(Serialize(out, reconnect));
    ASSERT_GT(out.size(), std::size_t{128} << 10);
    // The bad value sits in the last of 1000 ships, so nearly the whole message has been produced
    // when the encode fails and has to be taken back.
    reconnect.ships.back().ship.mut().status = static_cast<EnumUnitStatus>(9);
    out.assign(5, 0xBB);
    EXPECT_FALSE(Serialize(out, reconnect));
    EXPECT_EQ(out, std::vector<uint8_t>(5, 0xBB));
}

// A vector without room for a record type whose last encode took 16 KiB or more is written in
// place as well, filled at once, as is any vector for one that took 128 KiB, filled a run ahead
// of the cursor up to the room reserved: the bytes are those written through the scratch buffer
// into a vector with room, behind what the vector held, whether the record came out as long as
// last time, longer or shorter; a failed encode leaves the vector as it was.
TEST(RecordEncoding, VectorsWithoutRoomWrittenInPlaceKeepTheirBytesAndTheVectorsHead) {
    // Builds a record whose encoded size is steered by the number of devices. With 0 devices the
    // ship still holds its shipId, so the nested record does not become empty.
    const auto shipWith = [](std::size_t devices) {
        MReconnectShip r;
        auto& ship = r.ship.mut();
        ship.shipId = 5000000001;
        for (std::size_t i = 0; i < devices; ++i) {
            auto& device = ship.devices.emplace_back();
            device.uuid = 90000000000 + static_cast<int64_t>(i);
            device.deviceId = 40001200;
        }
        return r;
    };
    // About 19 KiB and 137 KiB; the ship's length takes three bytes.
    for (std::size_t lastDevices : {1400, 10000}) {
        const MReconnectShip last = shipWith(lastDevices);
        struct Case {
            const char* what;
            std::size_t devices;
        };
        // The sizes are relative to the previous encode: for 1400 devices the longer rows have
        // 1435 and 4200. The shorter rows matter because a length prefix that needs fewer bytes
        // than last time changes where the content behind it belongs.
        const Case cases[] = {
            {"as long as last time", lastDevices},
            {"a little longer, within the room reserved", lastDevices + lastDevices / 40},
            {"longer, the vector grown on the way", 3 * lastDevices},
            {"shorter, the ship's length a byte narrower", 10},
            {"much shorter", 0},
        };
        for (const Case& c : cases) {
            const MReconnectShip rec = shipWith(c.devices);
            std::vector<uint8_t> buffered;
            // One mebibyte is more than the largest row needs, about 30000 devices, so this encode
            // finds room in its vector and serves as the reference for the others.
            buffered.reserve(std::size_t{1} << 20);
            ASSERT_TRUE(Serialize(buffered, rec)) << c.what;
            for (std::size_t head : {0, 3}) {
                std::vector<uint8_t> lastBody;
                // Has to be repeated for each head, since both the reference encode and the
                // previous round's encode of rec change the remembered size.
                ASSERT_TRUE(Serialize(lastBody, last)); // what the next encode expects
                ASSERT_GE(lastBody.size(), std::size_t{16} << 10);
                std::vector<uint8_t> out(head, 0xAA);
                // Confirms the setup: if the vector had room for the expected size, the encode
                // could go another way and the test would pass without covering this one.
                ASSERT_LT(out.capacity() - out.size(), lastBody.size());
                ASSERT_TRUE(Serialize(out, rec)) << c.what;
                ASSERT_EQ(out.size(), head + buffered.size()) << lastDevices << ": " << c.what << ", head " << head;
                EXPECT_TRUE(
                    std::equal(buffered.begin(), buffered.end(), out.begin() + static_cast<std::ptrdiff_t>(head)))
                    << lastDevices << ": " << c.what << ", head " << head;
                EXPECT_EQ(std::count(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(head), 0xAA),
                          static_cast<std::ptrdiff_t>(head))
                    << lastDevices << ": " << c.what;
            }
        }

        std::vector<uint8_t> lastBody;
        ASSERT_TRUE(Serialize(lastBody, last));
        // A copy of the record just encoded with nothing but the status changed, so the failing
        // encode starts with a fitting size estimate.
        MReconnectShip bad = last;
        bad.ship.mut().status = static_cast<EnumUnitStatus>(9);
        std::vector<uint8_t> out(3, 0xBB);
        EXPECT_FALSE(Serialize(out, bad));
        EXPECT_EQ(out, std::vector<uint8_t>(3, 0xBB)) << lastDevices;
    }
}

TEST(RecordExtensions, UndeclaredFieldsSurviveAndAreWrittenLast) {
    // tags 1 to 4 of every wire type, then camp 7
    const auto body = FromHex("08 01 12 01 41 19 01 02 03 04 05 06 07 08 25 01 02 03 04 28 07 13 08 01 14");
    // Fields 1 to 4 are not declared in this record, whose members start at 5. The body also has a
    // group of field 2 after camp, so undeclared bytes lie on both sides of a declared member.
    C2SAIAction rec;
    ASSERT_TRUE(Deserialize(body, rec));
    EXPECT_EQ(rec.camp, 7);
    ASSERT_NE(rec.GetExtensionObject(), nullptr);
    // The store holds the undeclared fields with their keys in the order they came; just the 28 07
    // of camp is taken out between them.
    EXPECT_EQ(ToHex(rec.GetExtensionObject()->bytes),
              "08 01 12 01 41 19 01 02 03 04 05 06 07 08 25 01 02 03 04 13 08 01 14");
    // A member set after decoding is written among the declared ones, as 30 02 before the stored
    // bytes, even though those have lower field numbers.
    rec.shipIndex = 2;
    EXPECT_EQ(EncodeHex(rec), "28 07 30 02 08 01 12 01 41 19 01 02 03 04 05 06 07 08 25 01 02 03 04 13 08 01 14");

    C2SAIAction copy = rec;
    EXPECT_EQ(copy, rec);
    // Clearing the copy's bytes must not touch rec. If both shared one store they would still be
    // equal, and the next line would fail.
    copy.GetExtensionObject(false)->bytes.clear();
    EXPECT_NE(copy, rec);

    C2SAIAction fresh;
    // With false a missing store is reported as null, so the result has to be checked before use;
    // with true it is created.
    EXPECT_EQ(fresh.GetExtensionObject(false), nullptr);
    EXPECT_NE(fresh.GetExtensionObject(true), nullptr);
    ASSERT_TRUE(Deserialize(FromHex("28 01"), rec));
    EXPECT_EQ(rec.GetExtensionObject(), nullptr) << "a new decode starts without the old store";
}

TEST(RecordShape, PresenceOfStringsBytesAndRecords) {
    MBattleShip ship;
    EXPECT_TRUE(ship.name.has());
    ship.name.reset();
    EXPECT_FALSE(ship.name.has());
    EXPECT_EQ(ship.name.value(), "");
    EXPECT_NE(ship.name, MBattleShip{}.name) << "absent differs from present empty";

    S2CPvPSettlement settlement;
    EXPECT_FALSE(settlement.reward.has());
    EXPECT_EQ(settlement.reward->num, -1) << "an absent record reads as one at its defaults";
    // The 3 is there to be lost: neither reading the absent record after reset() nor making it
    // present again may bring it back.
    settlement.reward.mut().num = 3;
    settlement.reward.reset();
    EXPECT_EQ(settlement.reward->num, -1);
    EXPECT_EQ(settlement.reward.mut().num, -1) << "made present again, it starts at its defaults";

    TTree tree; // contains itself: held on the heap
    // mut() on two levels makes both records present, which gives 12 04 around 12 02 around 08 03
    // when encoded.
    tree.left.mut().left.mut().value = 3;
    TTree copy = tree;
    EXPECT_EQ(copy.left->left->value, 3);
    EXPECT_EQ(EncodeHex(copy), "12 04 12 02 08 03");
    // Field 4 is node and field 1 within it is back, a tree again, so the types refer to each
    // other. The record still holds the left branch from above, and decoding has to drop it.
    ASSERT_TRUE(Deserialize(FromHex("22 04 0A 02 08 05"), tree));
    EXPECT_EQ(tree.node->back->value, 5);
    EXPECT_FALSE(tree.left.has());
    EXPECT_EQ(tree.node->kind, TTree::TNode::TKind::KA);

    TScalars keyword;
    keyword.class_ = 4; // a reserved word as member name gets a trailing underscore
    keyword.must = TColor::TRED;
    // B0 01 is field 22 with the value 4. must has to be set because it is required and is written
    // along with it.
    EXPECT_EQ(EncodeHex(keyword), "B0 01 04 C0 01 01");
}

TEST(RecordEncoding, LongNestedRecordsGetLongLengths) {
    MBattleData replay;
    auto& frame = replay.data.mut().frames.emplace_back();
    // The innermost bytes need a two-byte length, AC 02 for 300. With a one-byte key that adds
    // three bytes per level: 303, 306 and 309. cmd and frameId stay at their defaults and add
    // nothing.
    frame.cmdDatas.emplace_back().data = std::vector<uint8_t>(300, 7);
    std::vector<uint8_t> out;
    ASSERT_TRUE(Serialize(out, replay));
    // data(12) len 309 -> frames(0A) len 306 -> cmdDatas(12) len 303 -> data(12) len 300
    EXPECT_EQ(ToHex(std::span(out).first(11)), "12 B5 02 0A B2 02 12 AF 02 12 AC");
    EXPECT_EQ(out.size(), 3u + 309u);
    auto back = Deserialize<MBattleData>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, replay);
}

TEST(RecordReuse, DecodingIntoARecordAgainAllocatesNothing) {
    C2SSingleSyncState sync;
    sync.timestamp = 3000;
    for (int i = 0; i < 50; ++i) {
        auto& s = sync.states.emplace_back();
        s.index = i + 1;
        s.unitType = 1;
        s.speed = 1.5f * static_cast<float>(i);
        auto& loc = s.nowLocation.mut();
        // For i = 0 the location is present with nothing in it, and z is -0.0, which is left out
        // and reads back as 0.0. The two compare equal, so the record still matches.
        loc.x = static_cast<float>(i);
        loc.z = -static_cast<float>(i);
    }
    MReplayFrame frame;
    for (int i = 0; i < 5; ++i) {
        auto& c = frame.cmdDatas.emplace_back();
        c.cmd = 60030 + i;
        c.data = std::vector<uint8_t>(40 + static_cast<std::size_t>(i), 1);
    }
    S2CTip tip;
    tip.tipKey = "some_key";
    // The last text is too long for the buffer inside a typical std::string, so keeping its
    // allocation between decodes matters as well as that of the list.
    tip.paramValue = {"a", "bb", "a rather long parameter text beyond small strings"};

    std::vector<uint8_t> syncBody, frameBody, tipBody;
    ASSERT_TRUE(Serialize(syncBody, sync));
    ASSERT_TRUE(Serialize(frameBody, frame));
    ASSERT_TRUE(Serialize(tipBody, tip));

    // These records and out live outside the loop, because it is their capacity from one round
    // that the next one uses.
    C2SSingleSyncState syncInto;
    MReplayFrame frameInto;
    S2CTip tipInto;
    std::vector<uint8_t> out;
    for (int round = 0; round < 3; ++round) {
        // Made anew in each round, so the count covers the three decodes and the encode of that
        // round alone.
        test::AllocationCount allocations;
        ASSERT_TRUE(Deserialize(syncBody, syncInto));
        ASSERT_TRUE(Deserialize(frameBody, frameInto));
        ASSERT_TRUE(Deserialize(tipBody, tipInto));
        out.clear();
        ASSERT_TRUE(Serialize(out, syncInto));
        // The first round has to allocate, as the records start empty. From the second on,
        // elements, strings, byte vectors and the encoder's own buffers must be reused.
        if (round > 0) {
            EXPECT_EQ(allocations.Count(), 0) << "round " << round;
        }
    }
    EXPECT_EQ(syncInto, sync);
    EXPECT_EQ(frameInto, frame);
    EXPECT_EQ(tipInto, tip);
    EXPECT_EQ(out, syncBody);

    // A shorter message into the same record drops the surplus elements.
    C2SSingleSyncState shorter;
    // Sets index alone. The element it is decoded into still has unitType 1 and a location from
    // before, so equality also needs the reused element to go back to its defaults, not just the
    // other 49 to be dropped.
    shorter.states.emplace_back().index = 9;
    std::vector<uint8_t> shortBody;
    ASSERT_TRUE(Serialize(shortBody, shorter));
    ASSERT_TRUE(Deserialize(shortBody, syncInto));
    EXPECT_EQ(syncInto, shorter);
}

TEST(RecordThreads, TwoThreadsEncodeAndDecodeAtOnce) {
    // The result goes out through ok, so failures are reported from the main thread after the
    // joins. The seed puts the two threads' index values 1000 apart in the same round, so state
    // shared between them by mistake would show in the comparison.
    auto work = [](int seed, bool* ok) {
        S2CUnitHitPack pack;
        for (int round = 0; round < 2000; ++round) {
            pack.singleHitHp.clear();
            for (int i = 0; i < 8; ++i) {
                auto& h = pack.singleHitHp.emplace_back();
                h.index = seed * 1000 + round + i;
                h.damage = -i;
                h.location.mut().y = static_cast<float>(i);
            }
            std::vector<uint8_t> body;
            S2CUnitHitPack back;
            // The conditions run from left to right, so back is not compared unless both the
            // encode and the decode succeeded.
            if (!Serialize(body, pack) || !Deserialize(body, back) || !(back == pack)) {
                *ok = false;
                return;
            }
        }
        *ok = true;
    };
    bool a = false, b = false;
    std::thread t1(work, 1, &a), t2(work, 2, &b);
    // Both joins come before a and b are read: they make the threads' writes visible here and keep
    // the two variables alive while the threads use them.
    t1.join();
    t2.join();
    EXPECT_TRUE(a && b);
}

} // namespace
} // namespace vor
