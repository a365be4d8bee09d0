// Our records against protoc's own C++ classes of the same .proto files, for every record:
// bytes written by one side parse on the other to the same field values.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "RecordOps.h"
#include "TestUtil.h"
#include "messages/battle_description.rec.h"
#include "messages/battle_events.rec.h"
#include "messages/battle_flow.rec.h"
#include "messages/common.rec.h"
#include "messages/shapes.rec.h"
#include "shapes.pb.h"

namespace vor {
namespace {

namespace gp = google::protobuf;
using test::Bytes;
using test::ToHex;

std::unique_ptr<gp::Message> NewReference(const char* name) {
    const gp::Descriptor* d = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    if (!d) {
        return nullptr;
    }
    return std::unique_ptr<gp::Message>(gp::MessageFactory::generated_factory()->GetPrototype(d)->New());
}

// Random reference record -> its bytes -> ours -> our bytes -> reference again. The values must
// agree (unset and default compare equal: presence differs by design, see below), the reference
// writes our bytes back unchanged, and those decode in ours to the same record.
TEST(CrossCheck, EveryRecordAgreesWithProtoc) {
    const auto& all = test::AllRecordOps();
    EXPECT_GT(all.size(), 280u);
    gp::util::MessageDifferencer equivalent;
    equivalent.set_message_field_comparison(gp::util::MessageDifferencer::EQUIVALENT);
    uint32_t seed = 1;
    for (const auto& ops : all) {
        auto original = NewReference(ops.name);
        ASSERT_NE(original, nullptr) << ops.name << " is missing from the protoc reference";
        std::mt19937 rng(seed++);
        std::vector<uint8_t> mine;
        std::string error;
        for (int round = 0; round < 25; ++round) {
            original->Clear();
            test::RandomFill(*original, rng);
            const std::string theirs = original->SerializePartialAsString();
            ASSERT_TRUE(ops.transcode(Bytes(theirs), mine, error))
                << ops.name << " round " << round << ": " << error << "\n"
                << ToHex(Bytes(theirs));

            std::unique_ptr<gp::Message> back(original->New());
            ASSERT_TRUE(back->ParsePartialFromArray(mine.data(), static_cast<int>(mine.size()))) << ops.name;
            std::string report;
            equivalent.ReportDifferencesToString(&report);
            ASSERT_TRUE(equivalent.Compare(*original, *back)) << ops.name << " round " << round << "\n" << report;

            const std::string rewritten = back->SerializePartialAsString();
            ASSERT_EQ(ToHex(Bytes(rewritten)), ToHex(mine)) << ops.name << " round " << round;
            ASSERT_TRUE(ops.sameRecord(Bytes(theirs), Bytes(rewritten))) << ops.name << " round " << round;
        }
    }
}

// Varints of every width, one to ten bytes, in each kind of varint member: ours reads protoc's
// bytes to the same value, with the value ending the body and with a long member after it (where
// several bytes are loaded at once), and writes protoc's bytes back.
TEST(CrossCheck, VarintsOfEveryWidthAgreeWithProtoc) {
    std::vector<uint64_t> values = {0, 1, uint64_t{1} << 63, UINT64_MAX};
    for (int bits = 7; bits < 64; bits += 7) {
        values.push_back((uint64_t{1} << bits) - 1);
        values.push_back(uint64_t{1} << bits);
    }
    using Ref = vorthane::testing::TScalars;
    struct Kind {
        const char* name;
        void (*set)(Ref&, uint64_t);
        uint64_t (*theirs)(const Ref&); // the member's value, sign-extended
        uint64_t (*ours)(const TScalars&);
        bool hasDefault;
        uint64_t byDefault; // not written back by ours, as by value
    };
    const Kind kinds[] = {
        {"int32", [](Ref& r, uint64_t v) { r.set_i32(static_cast<int32_t>(v)); },
         [](const Ref& r) { return static_cast<uint64_t>(int64_t{r.i32()}); },
         [](const TScalars& m) { return static_cast<uint64_t>(int64_t{m.i32}); }, true, UINT64_MAX},
        {"int64", [](Ref& r, uint64_t v) { r.set_i64(static_cast<int64_t>(v)); },
         [](const Ref& r) { return static_cast<uint64_t>(r.i64()); },
         [](const TScalars& m) { return static_cast<uint64_t>(m.i64); }, true, static_cast<uint64_t>(-2)},
        {"uint32", [](Ref& r, uint64_t v) { r.set_u32(static_cast<uint32_t>(v)); },
         [](const Ref& r) { return uint64_t{r.u32()}; }, [](const TScalars& m) { return uint64_t{m.u32}; }, true, 0},
        {"uint64", [](Ref& r, uint64_t v) { r.set_u64(v); }, [](const Ref& r) { return r.u64(); },
         [](const TScalars& m) { return m.u64; }, true, 0},
        {"sint32", [](Ref& r, uint64_t v) { r.set_s32(static_cast<int32_t>(v)); },
         [](const Ref& r) { return static_cast<uint64_t>(int64_t{r.s32()}); },
         [](const TScalars& m) { return static_cast<uint64_t>(int64_t{m.s32}); }, true, 0},
        {"sint64", [](Ref& r, uint64_t v) { r.set_s64(static_cast<int64_t>(v)); },
         [](const Ref& r) { return static_cast<uint64_t>(r.s64()); },
         [](const TScalars& m) { return static_cast<uint64_t>(m.s64); }, true, 0},
        {"a list of sint32", [](Ref& r, uint64_t v) { r.add_zig(static_cast<int32_t>(v)); },
         [](const Ref& r) { return static_cast<uint64_t>(int64_t{r.zig(0)}); },
         [](const TScalars& m) { return m.zig.size() == 1 ? static_cast<uint64_t>(int64_t{m.zig[0]}) : 12345u; }, false,
         0},
    };
    for (const Kind& k : kinds) {
        for (const uint64_t v : values) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(v));
            Ref ref;
            k.set(ref, v);
            const std::string last = ref.SerializePartialAsString();
            ref.add_texts(std::string(16, 't'));
            ref.set_must(vorthane::testing::TRED);
            const std::string followed = ref.SerializePartialAsString();
            for (const std::string* body : {&last, &followed}) {
                WireResult r;
                auto ours = Deserialize<TScalars>(Bytes(*body), &r);
                ASSERT_TRUE(ours) << r.Message() << "\n" << ToHex(Bytes(*body));
                EXPECT_EQ(k.ours(*ours), k.theirs(ref)) << ToHex(Bytes(*body));
            }
            if (k.hasDefault && k.theirs(ref) == k.byDefault) {
                continue;
            }
            auto ours = Deserialize<TScalars>(Bytes(followed));
            ASSERT_TRUE(ours);
            std::vector<uint8_t> mine;
            ASSERT_TRUE(Serialize(mine, *ours));
            EXPECT_EQ(ToHex(mine), ToHex(Bytes(followed)));
        }
    }
}

// Where the two deliberately part: each case gives the bytes, what protoc makes of them and
// what ours does.
TEST(CrossCheck, PresenceAndStrictnessDifferByDesign) {
    auto reward = NewReference("vorthane.MReward");
    ASSERT_TRUE(reward);
    {
        // protoc writes an optional member set to its default; ours leaves it out by value.
        const auto* f = reward->GetDescriptor()->FindFieldByName("num");
        reward->GetReflection()->SetInt32(reward.get(), f, -1);
        const std::string theirs = reward->SerializePartialAsString();
        EXPECT_EQ(ToHex(Bytes(theirs)), "10 FF FF FF FF FF FF FF FF FF 01");
        auto ours = Deserialize<MReward>(Bytes(theirs));
        ASSERT_TRUE(ours);
        std::vector<uint8_t> mine;
        ASSERT_TRUE(Serialize(mine, *ours));
        EXPECT_TRUE(mine.empty());
    }
    {
        // protoc keeps an optional string set to empty text; ours writes present text only
        // when it differs from the default.
        auto ship = NewReference("vorthane.MBattleShip");
        ship->GetReflection()->SetString(ship.get(), ship->GetDescriptor()->FindFieldByName("name"), "");
        const std::string theirs = ship->SerializePartialAsString();
        EXPECT_EQ(ToHex(Bytes(theirs)), "82 02 00");
        auto ours = Deserialize<MBattleShip>(Bytes(theirs));
        ASSERT_TRUE(ours);
        std::vector<uint8_t> mine;
        ASSERT_TRUE(Serialize(mine, *ours));
        EXPECT_TRUE(mine.empty());
    }
    {
        // A required enumeration member that the body lacks: protoc reads the enumeration's
        // first value, ours reads 0 (required members start at zero) and will not encode it.
        auto theirs = NewReference("vorthane.S2CUnitBubbling");
        ASSERT_TRUE(theirs->ParsePartialFromString(""));
        const auto* f = theirs->GetDescriptor()->FindFieldByName("bubbling");
        EXPECT_EQ(theirs->GetReflection()->GetEnumValue(*theirs, f), 1);
        auto ours = Deserialize<S2CUnitBubbling>(std::span<const uint8_t>{});
        ASSERT_TRUE(ours);
        EXPECT_EQ(static_cast<int32_t>(ours->bubbling), 0);
        std::vector<uint8_t> mine;
        EXPECT_FALSE(Serialize(mine, *ours));
    }
    struct Strict {
        const char* what;
        const char* record;
        const char* hex;
        bool (*ours)(std::span<const uint8_t>);
    };
    const Strict strict[] = {
        {"a value outside the enumeration: protoc keeps it as an unknown field", "vorthane.MBattleShip", "E0 03 09",
         [](std::span<const uint8_t> b) { return Deserialize<MBattleShip>(b).has_value(); }},
        {"a packed list: protoc accepts it", "vorthane.S2CFallingStoneDown", "12 02 04 05",
         [](std::span<const uint8_t> b) { return Deserialize<S2CFallingStoneDown>(b).has_value(); }},
        {"a declared tag with another wire type: protoc keeps it as an unknown field", "vorthane.MCombatUnit",
         "0A 01 00", [](std::span<const uint8_t> b) { return Deserialize<MCombatUnit>(b).has_value(); }},
    };
    for (const auto& s : strict) {
        const auto bytes = test::FromHex(s.hex);
        auto ref = NewReference(s.record);
        EXPECT_TRUE(ref->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) << s.what;
        EXPECT_FALSE(s.ours(bytes)) << s.what;
    }
}

} // namespace
} // namespace vor
