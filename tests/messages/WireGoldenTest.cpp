// The protocol's wire form, held by golden bytes that were made from the wire rules apart from
// our codec (scripts/wire-golden.py writes them; the tests never run it). Every record has one
// fully filled instance there: a renumbered member, a changed type or a changed default
// breaks a line here although both our codec and protoc's, built from the same .proto files,
// would still agree with each other.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lualib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RecordOps.h"
#include "TestUtil.h"
#include "messages/CmdCode.h"
#include "messages/lua/RecordTables.h"

namespace vor {
namespace {

namespace gp = google::protobuf;
using test::ToHex;

const std::string kData = std::string(VOR_SOURCE_DIR) + "/tests/messages/data/";

std::map<std::string, std::vector<uint8_t>> Golden(const std::string& file = "wire-golden.txt") {
    std::map<std::string, std::vector<uint8_t>> golden;
    std::ifstream in(kData + file);
    std::string name, hex;
    while (in >> name) {
        std::getline(in, hex);
        golden[name] = test::FromHex(hex);
    }
    return golden;
}

bool IsProtocolRecord(const std::string& name) {
    return name.rfind("vorthane.testing.", 0) != 0; // the codec's own shapes are not on the wire
}

// The first byte where `got` leaves `want`, with a few bytes of each from there.
std::string FirstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) {
        ++at;
    }
    auto from = [at](const std::vector<uint8_t>& b) {
        const std::size_t n = std::min<std::size_t>(12, b.size() - std::min(at, b.size()));
        return ToHex(std::span<const uint8_t>(b).subspan(std::min(at, b.size()), n));
    };
    return "written " + std::to_string(got.size()) + " bytes, golden " + std::to_string(want.size()) + "; from byte " +
           std::to_string(at) + ": written " + from(got) + ", golden " + from(want);
}

// Where a parsed message holds bytes under tags its type does not declare, at any depth.
void FindUnknown(const gp::Message& m, const std::string& path, std::vector<std::string>& found) {
    const gp::Reflection* r = m.GetReflection();
    if (!r->GetUnknownFields(m).empty()) {
        found.push_back(path);
    }
    std::vector<const gp::FieldDescriptor*> set;
    r->ListFields(m, &set);
    for (const gp::FieldDescriptor* f : set) {
        if (f->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (f->is_repeated()) {
            for (int i = 0; i < r->FieldSize(m, f); ++i) {
                FindUnknown(r->GetRepeatedMessage(m, f, i), path + "." + f->name() + "[" + std::to_string(i) + "]",
                            found);
            }
        } else {
            FindUnknown(r->GetMessage(m, f), path + "." + f->name(), found);
        }
    }
}

// Each record's golden instance: protoc's classes read every byte of it as declared members,
// every member of the record is in it (lists twice), and our codec reads it and writes the
// same bytes back.
TEST(WireGolden, EveryRecordReadsAndWritesItsGoldenBytes) {
    const auto golden = Golden();
    ASSERT_FALSE(golden.empty()) << "no golden bytes in " << kData;
    std::size_t covered = 0;
    for (const auto& ops : test::AllRecordOps()) {
        if (!IsProtocolRecord(ops.name)) {
            continue;
        }
        SCOPED_TRACE(ops.name);
        const auto it = golden.find(ops.name);
        ASSERT_NE(it, golden.end()) << "no golden bytes: run scripts/wire-golden.py and read its diff";
        ++covered;
        const std::vector<uint8_t>& bytes = it->second;

        const gp::Descriptor* d = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(ops.name);
        ASSERT_NE(d, nullptr);
        std::unique_ptr<gp::Message> reference(gp::MessageFactory::generated_factory()->GetPrototype(d)->New());
        ASSERT_TRUE(reference->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())));
        std::vector<std::string> unknown;
        FindUnknown(*reference, ops.name, unknown);
        EXPECT_TRUE(unknown.empty()) << "bytes under undeclared tags in " << unknown.front();
        const gp::Reflection* r = reference->GetReflection();
        for (int i = 0; i < d->field_count(); ++i) {
            const gp::FieldDescriptor* f = d->field(i);
            if (f->message_type() == d) {
                continue; // a record inside itself stays absent
            }
            if (f->is_repeated()) {
                EXPECT_EQ(r->FieldSize(*reference, f), 2) << f->name() << " is not filled twice";
            } else {
                EXPECT_TRUE(r->HasField(*reference, f)) << f->name() << " is not filled";
            }
        }

        std::vector<uint8_t> mine;
        std::string error;
        ASSERT_TRUE(ops.transcode(bytes, mine, error)) << error;
        EXPECT_TRUE(mine == bytes) << FirstDifference(mine, bytes);
    }
    EXPECT_EQ(covered, golden.size()) << "golden bytes of records that are gone";
}

// A record decoded from no bytes writes its required members at zero and nothing else; one
// whose required enumeration has no member 0 cannot be written ("!" in the list).
TEST(WireGolden, ARecordDecodedFromNoBytesWritesOnlyItsRequiredMembers) {
    std::set<std::string> unwritable;
    {
        std::ifstream in(kData + "wire-required.txt");
        std::string name, rest;
        while (in >> name >> rest) {
            if (rest == "!") {
                unwritable.insert(name);
            }
        }
    }
    ASSERT_FALSE(unwritable.empty());
    const auto required = Golden("wire-required.txt");
    for (const auto& ops : test::AllRecordOps()) {
        if (!IsProtocolRecord(ops.name)) {
            continue;
        }
        SCOPED_TRACE(ops.name);
        std::vector<uint8_t> mine;
        std::string error;
        const bool written = ops.transcode({}, mine, error);
        if (unwritable.count(ops.name)) {
            EXPECT_FALSE(written) << "a required enumeration at zero must not be written";
            continue;
        }
        ASSERT_TRUE(written) << error;
        const auto it = required.find(ops.name);
        const std::vector<uint8_t> want = it != required.end() ? it->second : std::vector<uint8_t>{};
        EXPECT_TRUE(mine == want) << FirstDifference(mine, want);
    }
}

// Members whose default is not zero hold it in a record decoded from no bytes. Read through
// the scripts' view of the record, which shows every member by name.
TEST(WireGolden, ARecordDecodedFromNoBytesHoldsItsDefaults) {
    std::ifstream in(kData + "wire-defaults.txt");
    std::ostringstream table;
    std::string record, member, value;
    int rows = 0;
    while (in >> record >> member >> value) {
        const std::string shortName = record.substr(record.rfind('.') + 1);
        table << "{'" << shortName << "','" << member << "'," << (value[0] == '"' ? value : "'" + value + "'")
              << "},\n";
        ++rows;
    }
    ASSERT_GT(rows, 0);
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_requiref(L, "pb", &wire::lua::luaopen_pb, 1);
    lua_pop(L, 1);
    // An expected value in quotes other than a number's stays text; floats compare as floats.
    const std::string chunk = "local rows = {\n" + table.str() + R"(}
        local wrong = {}
        for _, row in ipairs(rows) do
            local t = pb.decode(row[1], '')
            local got, want = t[row[2]], row[3]
            local same
            if type(got) == 'string' then
                same = got == want
            elseif math.type(got) == 'integer' then
                same = got == math.tointeger(tonumber(want))
            elseif type(got) == 'number' then
                same = got == tonumber(want) or got == string.unpack('f', string.pack('f', tonumber(want)))
            else
                same = tostring(got) == want
            end
            if not same then
                wrong[#wrong + 1] = row[1] .. '.' .. row[2] .. ' = ' .. tostring(got) .. ', not ' .. want
            end
        end
        return table.concat(wrong, '\n'))";
    ASSERT_EQ(luaL_dostring(L, chunk.c_str()), LUA_OK) << lua_tostring(L, -1);
    EXPECT_STREQ(lua_tostring(L, -1), "");
    lua_close(L);
}

// The command ids travel in every frame's header: each list member keeps its value.
TEST(WireGolden, EveryCommandIdKeepsItsValue) {
    std::set<std::string> mine;
#define VOR_LINE(list)                                                                                                 \
    [&mine](const char* name, int64_t value) {                                                                         \
        mine.insert(std::string(list) + " " + name + " " + std::to_string(value));                                     \
    }
    auto cmd = VOR_LINE("CmdCode");
    auto client = VOR_LINE("UncacheClientCmd");
    auto server = VOR_LINE("UncacheServerCmd");
#undef VOR_LINE
#define VOR_CMD(name, value) cmd(#name, value);
    VOR_CMD_CODES(VOR_CMD)
#undef VOR_CMD
#define VOR_CMD(name, value) client(#name, value);
    VOR_UNCACHE_CLIENT_CMDS(VOR_CMD)
#undef VOR_CMD
#define VOR_CMD(name, value) server(#name, value);
    VOR_UNCACHE_SERVER_CMDS(VOR_CMD)
#undef VOR_CMD
    std::set<std::string> golden;
    std::ifstream in(kData + "wire-commands.txt");
    for (std::string line; std::getline(in, line);) {
        golden.insert(line);
    }
    ASSERT_FALSE(golden.empty());
    std::vector<std::string> missing, extra;
    for (const std::string& line : golden) {
        if (!mine.count(line)) {
            missing.push_back(line);
        }
    }
    for (const std::string& line : mine) {
        if (!golden.count(line)) {
            extra.push_back(line);
        }
    }
    EXPECT_TRUE(missing.empty()) << "not in the code as listed: " << missing.front();
    EXPECT_TRUE(extra.empty()) << "not in the golden list: " << extra.front();
}

} // namespace
} // namespace vor
