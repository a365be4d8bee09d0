/*
 * Checks the byte transforms and their shared helpers against expectations worked out in the tests
 * themselves. Inputs come from Seq, and keys are passed to a constructor or placed in
 * CoreSettings, which is process-wide, so tests that set a key there clear it at the end. Log
 * captures confirm that a missing key, a short key or an unsupported call is reported as well as
 * survived.
 */
#include "core/crypto/ABEncrypt.h"
#include "core/crypto/CodeUtil.h"
#include "core/crypto/CoreSettings.h"
#include "core/crypto/CustomEncrypt.h"
#include "core/crypto/EncryptTool.h"
#include "core/crypto/XorEncrypt.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace {
using namespace vor::DataEncrypt;
using vor::CoreSettings;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// The values run 3, 10, 17 and so on modulo 256. Because 7 is odd, 256 neighbouring bytes are all
// different, so a reversed block cannot pass for an untouched one.
Bytes Seq(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    return b;
}

constexpr char kKey[] = "Kx9#pQ2mZr7TbY4w"; // made up for the tests; 'K' is the byte that counts

// One stretch of the expected output: reversed and XORed with k, or left as it was.
struct Stretch {
    std::size_t begin, size;
    bool scrambled;
};

// Input is cut into 256-byte blocks. A full block is scrambled only if more bytes follow it, and a
// shorter tail is scrambled too. At length 300, output byte 0 is in[255] ^ 'K', or 0xFC ^ 0x4B =
// 0xB7, and byte 256 comes from in[299].
TEST(CustomEncrypt, BlockRuleOfTheStoredFiles) {
    const uint8_t k = static_cast<uint8_t>(kKey[0]);
    struct Case {
        std::size_t length;
        std::vector<Stretch> stretches;
    };
    const Case cases[] = {
        {1, {{0, 1, true}}},
        {44, {{0, 44, true}}},
        {256, {{0, 256, false}}}, // the only, and so the last, full block stays
        {300, {{0, 256, true}, {256, 44, true}}},
        {512, {{0, 256, true}, {256, 256, false}}},
        {513, {{0, 256, true}, {256, 256, true}, {512, 1, true}}},
        {768, {{0, 256, true}, {256, 256, true}, {512, 256, false}}},
    };
    CustomEncrypt alg(kKey);
    for (const auto& c : cases) {
        const Bytes in = Seq(c.length);
        const Bytes out = alg.Encrypt(in, "");
        ASSERT_EQ(out.size(), in.size());
        for (const auto& s : c.stretches) {
            for (std::size_t p = 0; p < s.size; ++p) {
                uint8_t expected =
                    s.scrambled ? static_cast<uint8_t>(in[s.begin + s.size - 1 - p] ^ k) : in[s.begin + p];
                ASSERT_EQ(out[s.begin + p], expected) << "length " << c.length << " byte " << s.begin + p;
            }
        }
    }
}

// Encrypting keeps the length, so the second pass cuts the same blocks; reversal and XOR with one
// byte then undo themselves. Lengths up to 1100 reach four full blocks and a tail.
TEST(CustomEncrypt, TwiceIsIdentityForEveryLength) {
    CustomEncrypt alg(kKey);
    for (std::size_t len = 0; len <= 1100; ++len) {
        const Bytes in = Seq(len);
        ASSERT_EQ(alg.Decrypt(alg.Encrypt(in, "a.txt"), "a.txt"), in) << len;
    }
}

TEST(CustomEncrypt, KeyComesFromTheSetting) {
    // Built before any key is set, yet it uses the key set later: the setting is read on each
    // call, not at construction. With an empty setting the bytes pass through unchanged and a line
    // is logged.
    CustomEncrypt fromSetting;
    vor::log::Capture capture;
    CoreSettings::SetCustomEncryptKey("");
    EXPECT_EQ(fromSetting.Encrypt(Seq(10), ""), Seq(10));
    EXPECT_TRUE(capture.Contains("CustomEncrypt.Encrypt : no scramble key is set"));
    CoreSettings::SetCustomEncryptKey(kKey);
    EXPECT_EQ(fromSetting.Encrypt(Seq(10), ""), CustomEncrypt(kKey).Encrypt(Seq(10), ""));
    EXPECT_EQ(EncryptTool::Encrypt(Seq(300), ""), CustomEncrypt(kKey).Encrypt(Seq(300), ""));
    CoreSettings::SetCustomEncryptKey("");
}

TEST(XorEncrypt, EveryByteWithTheFirstKeyByte) {
    XorEncrypt alg("q0123456789abcde");
    // Twenty bytes outrun the 16-character key, so the last four show that the key is not cycled.
    const Bytes in = Seq(20);
    const Bytes out = alg.Encrypt(in, "");
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(out[i], in[i] ^ 'q');
    }
    EXPECT_EQ(alg.Decrypt(out, ""), in);
}

TEST(ABEncrypt, PrefixesTheBundleMarker) {
    // The marker is three bytes put before an otherwise unchanged payload, so empty input still
    // yields three bytes.
    EXPECT_EQ(EncryptTool::ABEncrypt({}, "x.ab"), (Bytes{0x00, 0x09, 0x08}));
    EXPECT_EQ(EncryptTool::ABEncrypt({5, 6}, "x.ab"), (Bytes{0x00, 0x09, 0x08, 5, 6}));
    vor::log::Capture capture;
    EXPECT_TRUE(ABEncrypt().Decrypt({0, 9, 8}, "").empty());
    EXPECT_TRUE(capture.Contains("ABEncrypt.Decrypt : not implemented"));
}

TEST(CodeUtil, XorsWithTheThirteenByteKey) {
    const std::string key = "m4Rk!9vQz2LpX";
    CoreSettings::SetCodeUtilKey(key);
    const Bytes in = Seq(40);
    const Bytes out = vor::CodeUtil::EnCode(in);
    // The key repeats every 13 bytes: byte 39, the last, is back at key[0].
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(out[i], in[i] ^ static_cast<uint8_t>(key[i % 13])) << i;
    }
    EXPECT_EQ(vor::CodeUtil::Decode(out), in);
    EXPECT_TRUE(vor::CodeUtil::EnCode({}).empty());

    vor::log::Capture capture;
    // A five-character key covers bytes 0 to 4. Byte 5 finds no key character, so the work stops
    // there, the error is logged and the half-transformed array is returned.
    CoreSettings::SetCodeUtilKey("short");
    const Bytes partial = vor::CodeUtil::Decode(in);
    EXPECT_TRUE(capture.Contains("CodeUtil.Decode : 有异常 "));
    EXPECT_EQ(partial[0], in[0] ^ 's') << "bytes before the failure are transformed";
    EXPECT_EQ(partial[5], in[5]) << "the array stays as far as it got";
    CoreSettings::SetCodeUtilKey("");
}

TEST(EncryptTool, ByteListText) {
    struct Case {
        std::size_t length;
        bool showAll;
        std::size_t values;
    };
    // Without showAll at most 50 values are printed; 49 and 50 lie at the limit. Each value ends
    // in '|', so counting the bars counts the values.
    const Case cases[] = {{60, false, 50}, {60, true, 60}, {49, false, 49}, {50, false, 50}, {0, false, 0}};
    for (const auto& c : cases) {
        Bytes b(c.length, 1);
        std::string text = EncryptTool::GetStrByByteList(b, c.showAll);
        EXPECT_EQ(text.rfind("长度：" + std::to_string(c.length) + "\n", 0), 0u);
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')), c.values) << c.length;
    }
    Bytes b(60);
    // Numbering the bytes 0 to 59 exposes the cut: value 24 ends the first 25, and the last 25
    // begin at 60 - 25 = 35.
    std::iota(b.begin(), b.end(), 0);
    std::string text = EncryptTool::GetStrByByteList(b, false);
    EXPECT_NE(text.find("|24|35|"), std::string::npos) << "first 25, then the last 25";
    EXPECT_EQ(EncryptTool::GetStrByByteList(Bytes{1, 2, 3}, false), "长度：3\n1|2|3|");
}

TEST(EncryptTool, LogCollectsAndWritesErrorLines) {
    vor::log::Capture capture;
    // The log text is static and keeps growing across calls, so it is emptied first. A null
    // message adds neither text nor an error line.
    EncryptTool::log.clear();
    EncryptTool::Log(nullptr);
    EncryptTool::Log("first");
    EncryptTool::Log("second");
    EXPECT_EQ(EncryptTool::log, "first\nsecond\n");
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"first", "second"}));
}

} // namespace
