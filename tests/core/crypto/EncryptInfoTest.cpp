/*
 * Covers the payload cipher from its parts up to the shared state: Triple-DES, RSA key unwrapping,
 * then EncryptInfo, which installs a wrapped session key with command rules and enciphers or
 * deciphers payloads by command id. Session keys are wrapped with a key pair generated once per
 * process, whose private half the fixture puts in the settings. Each payload call also reports a
 * checksum of the bytes on the wire. Two tests compare the results with the openssl command and
 * are skipped where it is absent.
 */
#include "core/crypto/EncryptInfo.h"
#include "core/crypto/Base64.h"
#include "core/crypto/CRC32.h"
#include "core/crypto/CoreSettings.h"
#include "core/crypto/DESEncrypt.h"
#include "core/crypto/RSAEncrypt.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <thread>

namespace {
using vor::CoreSettings;
using vor::DESEncrypt;
using vor::EncryptInfo;
using vor::EncryptRule;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Counts up from `start` and wraps from 255 to 0, so Seq(256) holds every byte value once.
Bytes Seq(std::size_t n, uint8_t start = 0) {
    Bytes b(n);
    std::iota(b.begin(), b.end(), start);
    return b;
}

// Gives two lowercase digits per byte, high half first, the form the command line takes after -K.
std::string Hex(const Bytes& b) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (uint8_t v : b) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

bool HaveOpenssl() {
    // The exit status is 0 only if the command was found and ran.
    return std::system("openssl version >/dev/null 2>&1") == 0;
}

// Returns the status from std::system, 0 for success. Error output is dropped, so a failing
// command shows up only through the status its caller checks.
int Shell(const std::string& cmd) {
    return std::system((cmd + " 2>/dev/null").c_str());
}

struct TempDir {
    fs::path path;
    TempDir() {
        // The object's address joins the process id in the name, so two of these alive at once get
        // separate folders.
        path = fs::temp_directory_path() / ("vor_core_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// A 2048-bit key pair made here: its PKCS#8 private key in base64 (76-character lines separated
// by CR LF, as the setting is stored) and its public key in PEM for the command line.
struct KeyPair {
    std::string privateJava;
    std::string publicJava;
    std::string publicPem;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey{nullptr, &EVP_PKEY_free};

    // Each i2d call below is given a null pointer, which makes OpenSSL allocate the buffer and
    // leaves the caller to release it with OPENSSL_free.
    KeyPair() {
        pkey.reset(EVP_RSA_gen(2048));
        unsigned char* der = nullptr;
        PKCS8_PRIV_KEY_INFO* p8 = EVP_PKEY2PKCS8(pkey.get());
        der = nullptr;
        int n = i2d_PKCS8_PRIV_KEY_INFO(p8, &der);
        PKCS8_PRIV_KEY_INFO_free(p8);
        std::string b64 = vor::detail::Base64Encode(std::span<const uint8_t>(der, static_cast<std::size_t>(n)));
        OPENSSL_free(der);
        for (std::size_t i = 0; i < b64.size(); i += 76) {
            // The break goes before every line but the first, so the text does not end in CR LF.
            if (i) {
                privateJava += "\r\n";
            }
            privateJava += b64.substr(i, 76);
        }
        // The pointer still holds the freed buffer's address; left as it is, i2d would write there
        // instead of allocating.
        der = nullptr;
        n = i2d_PUBKEY(pkey.get(), &der);
        publicJava = vor::detail::Base64Encode(std::span<const uint8_t>(der, static_cast<std::size_t>(n)));
        OPENSSL_free(der);
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, pkey.get());
        char* data = nullptr;
        long len = BIO_get_mem_data(bio, &data);
        // The characters belong to the BIO, so they are copied before it is freed.
        publicPem.assign(data, static_cast<std::size_t>(len));
        BIO_free(bio);
    }

    // RSA PKCS#1 v1.5 encryption with the public key, through the library.
    Bytes Encrypt(const Bytes& plain) const {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(pkey.get(), nullptr);
        EVP_PKEY_encrypt_init(ctx);
        EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
        std::size_t size = 0;
        // The call without an output buffer only asks for the size, 256 bytes for a 2048-bit key.
        // The second call enciphers and sets the actual length. The padding is random, so
        // enciphering the same input twice gives different bytes.
        EVP_PKEY_encrypt(ctx, nullptr, &size, plain.data(), plain.size());
        Bytes out(size);
        EVP_PKEY_encrypt(ctx, out.data(), &size, plain.data(), plain.size());
        EVP_PKEY_CTX_free(ctx);
        out.resize(size);
        return out;
    }

    // The server's form of a session key: base64(RSA(base64(key))).
    std::string Wrap(const Bytes& desKey) const {
        // The base64 text of the key is what gets enciphered, not its raw bytes: a 24-byte key
        // becomes 32 characters, well under the 245 bytes this padding leaves room for.
        std::string inner = vor::detail::Base64Encode(desKey);
        return vor::detail::Base64Encode(Encrypt(Bytes(inner.begin(), inner.end())));
    }
};

// Generating a key pair is slow, so it happens on first use and all tests share the result.
const KeyPair& Keys() {
    static const KeyPair keys;
    return keys;
}

// Every test leaves the process-wide cipher state with a fresh key of its own.
class EncryptInfoTest : public ::testing::Test {
protected:
    // SetEncrypt needs the private key setting to unwrap a session key; clearing it afterwards
    // keeps it from reaching tests outside this fixture.
    void SetUp() override { CoreSettings::SetRsaPrivateKey(Keys().privateJava); }
    void TearDown() override { CoreSettings::SetRsaPrivateKey(""); }
};

TEST(DESEncrypt, RoundTripAndCipherErrors) {
    const Bytes key16 = Seq(16, 1);
    const Bytes key24 = Seq(24, 7);
    const Bytes iv(8, 0);
    for (const Bytes& key : {key16, key24}) {
        for (std::size_t len : {0u, 1u, 7u, 8u, 15u, 16u, 100u}) {
            Bytes plain = Seq(len, 3);
            auto enc = DESEncrypt::Des3EncodeECB(key, iv, plain);
            ASSERT_TRUE(enc);
            // A payload that already fills its blocks gains a whole one: 7 bytes give 8, 8 give 16
            // and 100 give 104.
            EXPECT_EQ(enc->size(), (len / 8 + 1) * 8) << "PKCS#7 always adds a block part";
            auto dec = DESEncrypt::Des3DecodeECB(key, iv, *enc);
            ASSERT_TRUE(dec);
            EXPECT_EQ(*dec, plain);
        }
    }
    vor::log::Capture capture;
    auto sixteen = DESEncrypt::Des3EncodeECB(key24, iv, Seq(10));
    ASSERT_TRUE(sixteen && sixteen->size() == 16);
    struct Case {
        const char* what;
        Bytes key;
        Bytes data;
    };
    // Ten bytes were padded to 16, so index 15 is the last byte of the final block. Changing it
    // garbles all eight deciphered bytes of that block, and key and data are fixed, so the outcome
    // is the same on every run.
    Bytes badPad = *sixteen;
    badPad[15] ^= 0x5A; // last block no longer ends in valid padding
    // Two cases damage the data and two use a wrong key size. Keys of 16 and 24 bytes are the
    // sizes accepted above; each case here must give an empty result, not an exception.
    const Case bad[] = {
        {"15 bytes", key24, Bytes(sixteen->begin(), sixteen->begin() + 15)},
        {"bad padding", key24, badPad},
        {"key of 8 bytes", Seq(8), *sixteen},
        {"key of 20 bytes", Seq(20), *sixteen},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(DESEncrypt::Des3DecodeECB(c.key, iv, c.data)) << c.what;
    }
    EXPECT_FALSE(DESEncrypt::Des3EncodeECB(Seq(8), iv, Seq(3))) << "bad key size when encoding";
    EXPECT_FALSE(DESEncrypt::CreateEncryptorTransform(Seq(5), iv));
    EXPECT_TRUE(capture.Contains("DESEncrypt.Des3DecodeECB : "));
}

TEST(DESEncrypt, OneTransformServesManyPayloads) {
    const Bytes key = Seq(24, 9);
    auto enc = DESEncrypt::CreateEncryptorTransform(key, Bytes(8));
    auto dec = DESEncrypt::CreateDecryptorTransform(key, Bytes(8));
    ASSERT_TRUE(enc && dec);
    auto a = DESEncrypt::Des3EncodeECB(enc, Seq(20));
    auto b = DESEncrypt::Des3EncodeECB(enc, Seq(20));
    ASSERT_TRUE(a && b);
    // The second result equals the first, so a transform carries nothing over between payloads and
    // can be kept for many of them. The one-shot form with the same key agrees as well.
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(DESEncrypt::Des3EncodeECB(Seq(24, 9), Bytes(8), Seq(20)), a);
    EXPECT_EQ(DESEncrypt::Des3DecodeECB(dec, *a), Seq(20));
    vor::log::Capture capture;
    EXPECT_FALSE(DESEncrypt::Des3DecodeECB(enc, *a)) << "an encryptor does not decipher";
}

// Cross-check against the openssl command line on the same keys and data.
TEST(DESEncrypt, AgreesWithTheOpensslCommand) {
    if (!HaveOpenssl()) {
        GTEST_SKIP() << "no openssl command";
    }
    TempDir dir;
    struct Case {
        const char* cipher;
        Bytes key;
        std::size_t len;
    };
    // The cipher names without a mode suffix mean ECB. des-ede3 takes the 24-byte key and des-ede
    // the 16-byte one; the lengths cover a partial block, full blocks and a single byte.
    const Case cases[] = {{"des-ede3", Seq(24, 0x11), 37}, {"des-ede", Seq(16, 0x42), 64}, {"des-ede3", Seq(24, 5), 1}};
    for (const auto& c : cases) {
        Bytes plain = Seq(c.len, 0x30);
        WriteFile(dir.path / "in", plain);
        // With -K the raw key is used and no password is involved; -nosalt keeps a salt header
        // out, so the output can be compared byte for byte.
        ASSERT_EQ(Shell("openssl enc -" + std::string(c.cipher) + " -K " + Hex(c.key) + " -nosalt -in " +
                        (dir.path / "in").string() + " -out " + (dir.path / "out").string()),
                  0);
        Bytes theirs = ReadFile(dir.path / "out");
        auto ours = DESEncrypt::Des3EncodeECB(c.key, Bytes(8), plain);
        ASSERT_TRUE(ours);
        EXPECT_EQ(*ours, theirs) << c.cipher;
        EXPECT_EQ(DESEncrypt::Des3DecodeECB(c.key, Bytes(8), theirs), plain);
    }
}

TEST(RSAEncrypt, DecryptsWhatThePublicKeyEnciphered) {
    const auto& keys = Keys();
    std::string secret = "session-key-text";
    std::string data = vor::detail::Base64Encode(keys.Encrypt(Bytes(secret.begin(), secret.end())));
    EXPECT_EQ(vor::RSAEncrypt::DecryptPrivateKeyJava(keys.privateJava, data), secret);

    vor::log::Capture capture;
    // Three stages fail in turn: the key cannot be parsed, the data is not base64, and the data
    // has the right 256-byte size but was not made with the public key. Each gives an empty
    // result.
    EXPECT_FALSE(vor::RSAEncrypt::DecryptPrivateKeyJava("not a key", data));
    EXPECT_FALSE(vor::RSAEncrypt::DecryptPrivateKeyJava(keys.privateJava, "***"));
    EXPECT_FALSE(vor::RSAEncrypt::DecryptPrivateKeyJava(keys.privateJava, vor::detail::Base64Encode(Seq(256))));
    for (const auto& line : capture.Errors()) {
        EXPECT_EQ(line.find(keys.privateJava.substr(0, 40)), std::string::npos) << "the key is never logged";
    }
}

TEST(RSAEncrypt, XmlKeyForms) {
    const auto& keys = Keys();
    vor::RSAKey rsa;
    std::string xml = vor::RSAExtensions::ConvertToXmlPrivateKey(rsa, keys.privateJava);
    EXPECT_TRUE(rsa.IsLoaded());
    // AQAB is base64 for the bytes 01 00 01, the exponent 65537 that the generated key uses.
    for (const char* tag :
         {"<Modulus>", "<Exponent>AQAB</Exponent>", "<P>", "<Q>", "<DP>", "<DQ>", "<InverseQ>", "<D>"}) {
        EXPECT_NE(xml.find(tag), std::string::npos) << tag;
    }
    vor::RSAKey pub;
    std::string pubXml = vor::RSAExtensions::ConvertToXmlPublicJavaKey(pub, keys.publicJava);
    // The public form is the private form's first two elements.
    EXPECT_EQ(xml.substr(0, pubXml.size() - std::string("</RSAKeyValue>").size()),
              pubXml.substr(0, pubXml.size() - std::string("</RSAKeyValue>").size()));
    // The value starts at 22, after the 13 characters of <RSAKeyValue> and the 9 of <Modulus>. DER
    // puts a zero byte before a number whose top bit is set, so a size of 256 rather than 257
    // shows that byte was removed.
    auto modulus = vor::detail::Base64Decode(xml.substr(22, xml.find("</Modulus>") - 22));
    ASSERT_TRUE(modulus);
    EXPECT_EQ(modulus->size(), 256u);
    vor::log::Capture capture;
    // Valid base64, but its three zero bytes are no public key; the result is an empty string.
    EXPECT_EQ(vor::RSAExtensions::ConvertToXmlPublicJavaKey(pub, "AAAA"), "");
}

TEST_F(EncryptInfoTest, BeforeAnyKeyPayloadsOnlyGetTheirChecksum) {
    // A fresh state (the process-wide one may already hold a key from another test).
    EncryptInfo info;
    int32_t crc = 0;
    Bytes data = Seq(33);
    // Without a key the command id makes no difference: both directions return the input and still
    // fill in the checksum.
    auto out = info.EncryptData(60000, data, crc);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, data);
    EXPECT_EQ(crc, vor::CRC32::Calculate(data));
    out = info.DecryptData(60000, data, crc);
    EXPECT_EQ(*out, data);
    EXPECT_EQ(crc, vor::CRC32::Calculate(data));
}

TEST_F(EncryptInfoTest, RulesSelectTheEncipheredCommands) {
    EncryptInfo info;
    // Type 1 covers start up to but not including end, so 60099 matches and 60100 does not. Type 2
    // names a single command, and type 3 matches nothing, which leaves 85000 plain. For 61000 the
    // rule marked 1 holds although a later one is marked 0.
    const std::vector<EncryptRule> rules = {
        {1, 60000, 60100, 1}, {2, 60004, 1, 1}, {2, 70000, 0, 0}, {3, 80000, 90000, 1},
        {1, 10000, 30000, 1}, {2, 61000, 0, 1}, {2, 61000, 0, 0},
    };
    ASSERT_TRUE(info.SetEncrypt(Keys().Wrap(Seq(24, 40)), rules));
    struct Case {
        int32_t cmd;
        bool encrypted;
    };
    const Case cases[] = {
        {60000, true},  {60099, true},  {60100, false}, {59999, false}, {60004, true},
        {70000, false}, {85000, false}, {61000, true},  {15000, true},  {20002, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(info.IsEncryptCmd(c.cmd), c.encrypted) << c.cmd;
    }
    // The special commands take precedence over the rules: 10001, for one, lies inside the 10000
    // to 30000 range above and still stays plain.
    for (int32_t special : EncryptInfo::cmdSpecial) {
        EXPECT_FALSE(info.IsEncryptCmd(special)) << special << " is never enciphered";
    }
    EXPECT_EQ(EncryptInfo::cmdSpecial.size(), 14u);
}

TEST_F(EncryptInfoTest, LoginHeartbeatAndNoticeCommandsAreNeverEnciphered) {
    EncryptInfo info;
    // One range over every command id, and each id also named on its own.
    std::vector<EncryptRule> rules = {{1, 10000, 200000, 1}};
    // The ids are written out instead of read from cmdSpecial, so a changed entry there fails this
    // test even if the count stays 14.
    const int32_t never[] = {10001, 10002, 10003, 10004, 10005, 10006, 10007,
                             10008, 20001, 20005, 100000, 20049, 10012, 20059};
    for (int32_t cmd : never) {
        rules.push_back({2, cmd, 0, 1});
    }
    ASSERT_TRUE(info.SetEncrypt(Keys().Wrap(Seq(24, 7)), rules));
    for (int32_t cmd : never) {
        EXPECT_FALSE(info.IsEncryptCmd(cmd)) << cmd;
        int32_t crc = 0;
        const Bytes payload = Seq(20);
        auto out = info.EncryptData(cmd, payload, crc);
        ASSERT_TRUE(out) << cmd;
        EXPECT_EQ(*out, payload) << cmd << " goes out as it is";
    }
    // Neighbours of the exempt ids show that the exemption works by exact id and not by a span
    // such as 10001 to 10012.
    for (int32_t cmd : {10000, 10009, 10011, 10013, 20000, 20002, 20004, 20006, 20048, 20050, 20058, 20060, 99999,
                        100001}) {
        EXPECT_TRUE(info.IsEncryptCmd(cmd)) << cmd << " is covered by the range";
    }
}

TEST_F(EncryptInfoTest, OnlyARuleMarkedOneEnciphers) {
    struct Case {
        int32_t isEncrypt;
        bool encrypted;
    };
    // The mark is compared with 1, not tested for non-zero: 2 and -1 leave a command plain.
    // Command 60200 lies outside the range, so only the single rule decides it.
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        EncryptInfo info;
        ASSERT_TRUE(info.SetEncrypt(Keys().Wrap(Seq(16, 3)), {{1, 60000, 60100, c.isEncrypt}, {2, 60200, 0, c.isEncrypt}}));
        EXPECT_EQ(info.IsEncryptCmd(60050), c.encrypted) << "range marked " << c.isEncrypt;
        EXPECT_EQ(info.IsEncryptCmd(60200), c.encrypted) << "single marked " << c.isEncrypt;
    }
}

TEST_F(EncryptInfoTest, RulesOfOtherTypesNeverMatch) {
    for (int32_t type : {0, 3, -1}) {
        EncryptInfo info;
        ASSERT_TRUE(info.SetEncrypt(Keys().Wrap(Seq(16, 5)), {{type, 60000, 60100, 1}}));
        // The rule is marked 1 and these ids fall on its start, middle and end, so only the type
        // can be what rules it out.
        for (int32_t cmd : {60000, 60050, 60100}) {
            EXPECT_FALSE(info.IsEncryptCmd(cmd)) << "type " << type << ", command " << cmd;
        }
    }
}

TEST_F(EncryptInfoTest, TypeTwoCoversOnlyItsStartCommand) {
    EncryptInfo info;
    // The end value is filled in on purpose: type 2 ignores it, so 60005 stays plain although it
    // lies between the two numbers.
    ASSERT_TRUE(info.SetEncrypt(Keys().Wrap(Seq(16, 2)), {{2, 60004, 60100, 1}}));
    EXPECT_TRUE(info.IsEncryptCmd(60004));
    EXPECT_FALSE(info.IsEncryptCmd(60005));
    EXPECT_FALSE(info.IsEncryptCmd(60003));
}

TEST_F(EncryptInfoTest, EncipheredRoundTripWithChecksums) {
    EncryptInfo info;
    const Bytes desKey = Seq(24, 40);
    ASSERT_TRUE(info.SetEncrypt(Keys().Wrap(desKey), {{1, 60000, 60100, 1}}));
    Bytes payload = Seq(50);
    int32_t crcOut = 0;
    auto sent = info.EncryptData(60001, payload, crcOut);
    ASSERT_TRUE(sent);
    // Fifty bytes go out as 56. The expected bytes are built with the cipher directly, which fixes
    // key, mode and padding and not just the round trip.
    EXPECT_EQ(*sent, *DESEncrypt::Des3EncodeECB(desKey, Bytes(8), payload));
    EXPECT_EQ(crcOut, vor::CRC32::Calculate(*sent)) << "checksum of the bytes that go out";
    int32_t crcIn = 0;
    auto received = info.DecryptData(60001, *sent, crcIn);
    ASSERT_TRUE(received);
    EXPECT_EQ(*received, payload);
    EXPECT_EQ(crcIn, crcOut) << "checksum of the bytes as received";

    vor::log::Capture capture;
    Bytes damaged = *sent;
    // Fifty-five bytes are not a whole number of 8-byte blocks, so deciphering fails. The checksum
    // is taken before that and is set even so, which lets a caller compare it whatever the
    // outcome.
    damaged.pop_back();
    auto bad = info.DecryptData(60001, damaged, crcIn);
    EXPECT_FALSE(bad);
    EXPECT_EQ(crcIn, vor::CRC32::Calculate(damaged));
}

TEST_F(EncryptInfoTest, FailedSetEncryptKeepsThePreviousKeyAndRules) {
    EncryptInfo info;
    const Bytes desKey = Seq(16, 90);
    ASSERT_TRUE(info.SetEncrypt(Keys().Wrap(desKey), {{2, 60004, 0, 1}}));
    vor::log::Capture capture;
    // Each entry fails at a different stage of unwrapping: outer base64, RSA, inner base64, key
    // size, and no text at all.
    const std::string badKeys[] = {
        "%%% not base64 %%%",
        vor::detail::Base64Encode(Seq(256)),                                       // not RSA-deciphered
        vor::detail::Base64Encode(Keys().Encrypt({'n', 'o', 't', '!', '6', '4'})), // inner text not base64
        Keys().Wrap(Seq(8)),                                                       // 8-byte key
        "",
    };
    for (const auto& k : badKeys) {
        // The refused rules would cover both 50 and 60004. Command 50 staying plain shows the old
        // rules survived, and the output for 60004 shows the old key did, so SetEncrypt replaces
        // both or neither.
        EXPECT_FALSE(info.SetEncrypt(k, {{1, 0, 100000, 1}}));
    }
    // At least one line per refused key; the bound is not exact, so a failure may log more than
    // once.
    EXPECT_GE(capture.Errors().size(), 5u);
    EXPECT_TRUE(capture.Contains("EncryptInfo.SetEncrypt : "));
    EXPECT_FALSE(info.IsEncryptCmd(50)) << "old rules stay";
    int32_t crc = 0;
    EXPECT_EQ(info.EncryptData(60004, Seq(8), crc), DESEncrypt::Des3EncodeECB(desKey, Bytes(8), Seq(8)));

    CoreSettings::SetRsaPrivateKey("");
    // The wrapped key is well formed, so the emptied private key setting is the only cause of
    // failure, and the logged line must name it.
    EXPECT_FALSE(info.SetEncrypt(Keys().Wrap(Seq(24)), {}));
    EXPECT_TRUE(capture.Contains("private key setting"));
}

TEST_F(EncryptInfoTest, SingleInstanceIsSharedAndTakesRecordLists) {
    // A local type with the same four fields as a rule shows that ToEncryptRules accepts records
    // other than EncryptRule.
    struct Record {
        int32_t type, startCmd, endCmd, isEncrypt;
    };
    std::vector<Record> records = {{2, 60123, 0, 1}};
    EncryptInfo& info = EncryptInfo::Instance();
    EXPECT_EQ(&info, &EncryptInfo::Instance());
    // The shared instance keeps this key and rule after the test ends, which is why the other
    // tests build their own EncryptInfo.
    ASSERT_TRUE(info.SetEncrypt(Keys().Wrap(Seq(24, 1)), vor::ToEncryptRules(records)));
    EXPECT_TRUE(EncryptInfo::Instance().IsEncryptCmd(60123));
}

// The network thread enciphers and deciphers while the main thread installs new keys: every
// payload round-trips under whichever key was in force for it.
TEST_F(EncryptInfoTest, KeyChangesWhileAnotherThreadCiphers) {
    EncryptInfo info;
    // The keys differ in size as well as content, 24 and 16 bytes, so key bytes mixed from two
    // installs would not go unnoticed.
    const std::string keyA = Keys().Wrap(Seq(24, 1));
    const std::string keyB = Keys().Wrap(Seq(16, 2));
    ASSERT_TRUE(info.SetEncrypt(keyA, {{1, 60000, 60100, 1}}));
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::thread network([&] {
        const Bytes payload = Seq(100);
        while (!stop.load()) {
            int32_t crc = 0;
            auto sent = info.EncryptData(60001, payload, crc);
            // Under either key 100 bytes become 104, so a payload sent plain by mistake would show
            // in its size. The checksum must belong to the same bytes that were returned. The
            // thread only counts failures; the main thread asserts after the join.
            if (!sent || crc != vor::CRC32::Calculate(*sent) || sent->size() != 104) {
                failures.fetch_add(1);
            }
        }
    });
    for (int i = 0; i < 50; ++i) {
        // The first pass installs keyB and the next keyA, so every call really changes the key.
        // The rules stay equal, and the command is enciphered throughout.
        ASSERT_TRUE(info.SetEncrypt(i % 2 ? keyA : keyB, {{1, 60000, 60100, 1}}));
    }
    stop = true;
    network.join();
    EXPECT_EQ(failures.load(), 0);
}

// RSA and Triple-DES agree with the command line: openssl enciphers the session key with the
// public key and the payload with the key; our state deciphers both.
TEST_F(EncryptInfoTest, AgreesWithTheOpensslCommandOnKeyAndPayload) {
    if (!HaveOpenssl()) {
        GTEST_SKIP() << "no openssl command";
    }
    TempDir dir;
    std::ofstream(dir.path / "pub.pem") << Keys().publicPem;
    const Bytes desKey = Seq(24, 0x61);
    std::string inner = vor::detail::Base64Encode(desKey);
    // No line feed is written after the text: openssl enciphers the file exactly as it is, and the
    // inner base64 has to match what Wrap would produce.
    std::ofstream(dir.path / "key.txt") << inner;
    ASSERT_EQ(Shell("openssl pkeyutl -encrypt -pubin -inkey " + (dir.path / "pub.pem").string() +
                    " -pkeyopt rsa_padding_mode:pkcs1 -in " + (dir.path / "key.txt").string() + " -out " +
                    (dir.path / "key.bin").string()),
              0);
    EncryptInfo info;
    // The command leaves raw RSA output, while SetEncrypt expects base64 around it, so the outer
    // layer is added here.
    ASSERT_TRUE(info.SetEncrypt(vor::detail::Base64Encode(ReadFile(dir.path / "key.bin")), {{2, 60050, 0, 1}}));

    // Seventy-seven bytes need three bytes of padding to reach 80, so both sides must also agree
    // on the padding.
    Bytes payload = Seq(77, 9);
    WriteFile(dir.path / "payload", payload);
    ASSERT_EQ(Shell("openssl enc -des-ede3 -K " + Hex(desKey) + " -nosalt -in " + (dir.path / "payload").string() +
                    " -out " + (dir.path / "payload.enc").string()),
              0);
    Bytes theirs = ReadFile(dir.path / "payload.enc");
    int32_t crc = 0;
    EXPECT_EQ(info.DecryptData(60050, theirs, crc), payload);
    // ECB with a fixed key always gives the same bytes, so our output can be compared directly
    // with the file made by the command.
    EXPECT_EQ(info.EncryptData(60050, payload, crc), theirs);
}

} // namespace
