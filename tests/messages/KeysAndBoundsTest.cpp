// What a decode takes from a peer's body and gives back: keys in canonical form (a record
// that is stored or forwarded must parse on the peer), memory within the stated bound for
// hostile bodies, and no allocation when a reused record meets a body of another shape.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RecordBytes.h"
#include "TestUtil.h"
#include "messages/battle_description.rec.h"
#include "messages/battle_flow.rec.h"
#include "messages/login.rec.h"
#include "messages/shapes.rec.h"

namespace vor::test {
namespace {

namespace gp = google::protobuf;

TEST(RecordKeys, OverlongKeysAreRefusedWithRecordAndOffset) {
    WireResult r;
    EXPECT_FALSE(Deserialize<S2CCreateBattle>(FromHex("F8 80 80 80 80 00 05"), &r));
    EXPECT_EQ(r.Message(), "S2CCreateBattle: overlong key at byte 0");
    EXPECT_FALSE(Deserialize<S2CCreateBattle>(FromHex("10 01 F8 80 80 80 80 80 80 80 80 00 05"), &r));
    EXPECT_EQ(r.Message(), "S2CCreateBattle: overlong key at byte 2");

    // Five bytes is the longest key libprotobuf reads; it is kept, and written canonically.
    EXPECT_EQ(ReencodeHex<S2CCreateBattle>("F8 80 80 80 00 05"), "10 00 78 05");
}

TEST(RecordKeys, UndeclaredFieldsOfEveryWireTypeReencodeToBytesLibprotobufParses) {
    // randomSeed 7, then undeclared fields behind keys of three to five bytes where one or two
    // would do: varint 100, fixed64 2^29-1, bytes 20, a group 21 holding a varint and a group
    // 2^29-1, fixed32 15.
    const char* body = "10 07"
                       " A0 86 00 05"
                       " F9 FF FF FF 0F 01 02 03 04 05 06 07 08"
                       " A2 81 80 00 03 61 62 63"
                       " AB 81 00 88 80 00 2A FB FF FF FF 0F FC FF FF FF 0F AC 01"
                       " FD 80 00 01 02 03 04";
    const std::string ours = ReencodeHex<S2CCreateBattle>(body);
    EXPECT_EQ(ours, "10 07 A0 06 05 F9 FF FF FF 0F 01 02 03 04 05 06 07 08 A2 01 03 61 62 63"
                    " AB 01 08 2A FB FF FF FF 0F FC FF FF FF 0F AC 01 7D 01 02 03 04");

    const gp::Descriptor* d = gp::DescriptorPool::generated_pool()->FindMessageTypeByName("vorthane.S2CCreateBattle");
    ASSERT_NE(d, nullptr);
    std::unique_ptr<gp::Message> ref(gp::MessageFactory::generated_factory()->GetPrototype(d)->New());
    const std::vector<uint8_t> bytes = FromHex(ours);
    ASSERT_TRUE(ref->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(ToHex(Bytes(ref->SerializeAsString())), ours) << "libprotobuf writes every field back as we did";
}

// `count` copies of `piece`, after `head`.
std::vector<uint8_t> Repeated(std::string_view head, std::string_view piece, std::size_t count) {
    std::vector<uint8_t> body = FromHex(head);
    const std::vector<uint8_t> p = FromHex(piece);
    body.reserve(body.size() + p.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        body.insert(body.end(), p.begin(), p.end());
    }
    return body;
}

// The length prefix of `n` bytes, as hex.
std::string LengthHex(std::size_t n) {
    std::vector<uint8_t> v;
    while (n >= 0x80) {
        v.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    v.push_back(static_cast<uint8_t>(n));
    return ToHex(v);
}

TEST(RecordMemory, HostileBodiesStayWithinTheStatedBound) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // One fighter whose ships take the whole body.
    const std::size_t ships = (kMiB - 8) / 2;
    const std::string oneFighter = "10 01 22 " + LengthHex(2 * ships);
    struct Shape {
        const char* what;
        std::vector<uint8_t> body;
        std::function<bool(std::span<const uint8_t>)> decode;
    };
    auto as = [](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        return [](std::span<const uint8_t> b) { return Deserialize<T>(b).has_value(); };
    };
    const Shape shapes[] = {
        {"empty ships", Repeated("", "0A 00", kMiB / 2), as((S2CNoticeBattleShipUpdate*)nullptr)},
        {"empty strings", Repeated("", "1A 00", kMiB / 2), as((S2CTip*)nullptr)},
        {"empty byte strings", Repeated("", "A2 01 00", kMiB / 3), as((TScalars*)nullptr)},
        {"numbers", Repeated("", "90 01 00", kMiB / 3), as((TScalars*)nullptr)},
        {"fighters of one empty ship", Repeated("10 01", "22 04 40 00 1A 00", kMiB / 6),
         as((S2CCreateBattle*)nullptr)},
        {"a fighter of empty ships", Repeated(oneFighter, "1A 00", ships), as((S2CCreateBattle*)nullptr)},
        {"frames of one empty command", Repeated("", "0A 02 12 00", kMiB / 4), as((MReplayData*)nullptr)},
        {"undeclared fields", Repeated("", "10 00", kMiB / 2), as((S2CNoticeBattleShipUpdate*)nullptr)},
    };
    for (const Shape& s : shapes) {
        const std::size_t bound = s.body.size() * wire::kMemoryPerBodyByte + wire::kMemorySlack;
        AllocationCount allocations;
        const bool decoded = s.decode(s.body);
        EXPECT_LE(allocations.Bytes(), bound) << s.what << (decoded ? " (decoded)" : " (refused)");
    }
}

// Two sides (or one) of ships with devices, and a stray field the record does not declare.
S2CCreateBattle Battle(int sides) {
    S2CCreateBattle b;
    b.randomSeed = 11;
    for (int side = 0; side < sides; ++side) {
        auto& f = b.fighters.emplace_back();
        f.randomSeed = side;
        f.playerName = "a player name longer than small strings";
        for (int i = 0; i < 3 - side; ++i) {
            auto& ship = f.ships.emplace_back();
            ship.shipId = 100 * side + i;
            ship.name = "a ship name longer than small strings";
            ship.shield.mut().hp = 50;
            for (int d = 0; d <= i; ++d) {
                ship.devices.emplace_back().deviceId = d + 1;
            }
        }
    }
    return b;
}

TEST(RecordReuse, ShapeChangesAndUndeclaredFieldsAllocateNothingOnceWarm) {
    std::vector<uint8_t> one, two;
    ASSERT_TRUE(Serialize(one, Battle(1)));
    ASSERT_TRUE(Serialize(two, Battle(2)));
    const std::vector<uint8_t> stray = FromHex("28 07 F8 01 05 A2 06 02 61 62");

    S2CCreateBattle battle;
    C2SAIAction action;
    for (int round = 0; round < 22; ++round) {
        AllocationCount allocations;
        ASSERT_TRUE(Deserialize(round % 2 ? two : one, battle));
        ASSERT_TRUE(Deserialize(stray, action));
        if (round % 5 == 4) {
            Clear(battle);
            Clear(action);
        }
        // Warm once both shapes and a reset have been seen: the lists' keeps of dropped
        // elements are allocated then.
        if (round >= 5) {
            EXPECT_EQ(allocations.Count(), 0) << "round " << round;
        }
    }
    EXPECT_EQ(battle, Battle(2));
    EXPECT_EQ(action.camp, 7);
    EXPECT_EQ(ExtensionHex(action), "F8 01 05 A2 06 02 61 62");
}

} // namespace
} // namespace vor::test
