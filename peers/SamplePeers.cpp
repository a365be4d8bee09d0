/*
 * Prepares a complete client run against three loopback servers: platform, game and patch. The
 * constructor writes a copy of the sample package, the settings, the player's steps and the
 * archives into the work folder, serves the archives over HTTP, and last installs the login
 * replies. The order matters, because the files carry the patch server's address and the game
 * server's reply needs the session key made along with the settings. Steps report failure through
 * m_error, and the constructor stops at the first one it finds set. After that the servers answer
 * on their own threads, and callers can count requests or read reports.
 */
#include "peers/SamplePeers.h"

#include "core/crypto/Base64.h"
#include "core/crypto/CustomEncrypt.h"
#include "messages/CmdCode.h"
#include "messages/login.rec.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>

namespace vor::test {
namespace fs = std::filesystem;

namespace {
// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        constexpr char kDigits[] = "0123456789abcdef";
        // High half first, so the byte 3F becomes "3f"; the 16 bytes of an MD5 digest give 32
        // characters.
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}
} // namespace

SamplePeers::SamplePeers(const fs::path& data, const fs::path& work) : m_work(work) {
    // Checked before anything is written, since the patch server's port goes into setup.xml and
    // the game server's into the area list.
    if (!m_platform.Ok() || !m_game.Ok() || !m_patch.Ok()) {
        m_error = "a loopback server could not listen";
        return;
    }
    std::error_code ec;
    fs::create_directories(m_work, ec);
    WritePackage(data);
    if (!m_error.empty()) {
        return;
    }
    // The scripts in one archive, the rest of the package in another.
    std::string entries;
    std::size_t size = 0;
    // The flag is compared with "the first path component is lua", so each file lands in exactly
    // one of the two archives: lua/a.lua goes into the first, ui/b.png into the second.
    for (const auto& [name, scripts] : {std::pair{kPatchName, true}, std::pair{kSecondPatchName, false}}) {
        const std::string patch = BuildArchive(data, m_work / name, [scripts](const fs::path& relative) {
            return (*relative.begin() == "lua") == scripts;
        });
        if (!m_error.empty()) {
            return;
        }
        // Hash and length are taken from the same bytes that are served below, so they match the
        // download. The comma is written only before the second entry.
        entries += std::string(entries.empty() ? "" : ",") + R"({"name":")" + name + R"(","type":1,"md5Code":")" +
                   Md5Hex(patch) + R"(","len":)" + std::to_string(patch.size()) + "}";
        size += patch.size();
        m_patch.Serve(std::string("/") + name, {200, patch});
    }
    // An optional new version: its notice offers "later".
    const fs::path notice = m_work / "notice.zip";
    BuildNotice(notice);
    if (!m_error.empty()) {
        return;
    }
    // Kept in memory because FailNoticeFirst serves the same bytes again.
    m_notice = ReadAll(notice);
    m_patch.Serve("/notice.zip", {200, m_notice});
    m_patch.Serve("/resList.do", {200, R"({"result":0,"version":"1","size":)" + std::to_string(size) +
                                           R"(,"clientPakeageUrl":"","updateType":"2","noticeFileUrl":"notice.zip",)"
                                           R"("datas":[)" + entries + "]}"});
    // Without an entry here the patch server would answer the reports with its default 404; their
    // bodies are recorded either way.
    m_patch.Serve(std::string("/") + kReportPath, {200, "OK"});
    ServeLogin();
}

// With attempts 2 the requests get 404, 404 and then the notice, which stays as the answer because
// the last turn is kept. Turns go before the fixed answer set by the constructor. Zero or a
// negative number serves the notice at once.
void SamplePeers::FailNoticeFirst(int attempts) {
    std::vector<PatchServer::Answer> turns(static_cast<std::size_t>(std::max(attempts, 0)), {404, "not yet"});
    turns.push_back({200, m_notice});
    m_patch.ServeInTurn("/notice.zip", std::move(turns));
}

std::vector<std::string> SamplePeers::Reports() const {
    std::vector<std::string> bodies;
    for (const PatchServer::Request& r : m_patch.Requests()) {
        // The whole target must match, so a request with a query string would not count as a
        // report.
        if (r.target == std::string("/") + kReportPath) {
            bodies.push_back(r.body);
        }
    }
    return bodies;
}

int SamplePeers::PatchRequests() const {
    const auto requests = m_patch.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const PatchServer::Request& r) {
        // A prefix match, so a query string does not hide a request. Repeated and ranged requests
        // for the archive count one by one.
        return r.target.rfind(std::string("/") + kPatchName, 0) == 0;
    }));
}

// The sample package with a "setup.xml" that turns the update on and names the loopback host;
// the port comes with the client's --platform-server.
void SamplePeers::WritePackage(const fs::path& data) {
    const fs::path package = Package();
    std::error_code ec;
    // A package left by an earlier run has to go first: the copy below does not overwrite, so an
    // existing file would make it fail.
    fs::remove_all(package, ec);
    fs::copy(fs::absolute(data), package, fs::copy_options::recursive, ec);
    if (ec) {
        m_error = "cannot copy " + data.string() + " to " + package.string() + ": " + ec.message();
        return;
    }
    const std::string xml = "<Setup><SDK active=\"1\"><sdkSetting1 serverIP=\"127.0.0.1\" res_version=\"0\"/></SDK>"
                            "<Log url=\"" + m_patch.Base() + kReportPath +
                            "\"/><Public updateMode=\"true\" game_version=\"1\"/></Setup>";
    // Enciphered with the deployment's scramble key, which the settings file gives the client
    // together with the private key that unwraps the game server's session key.
    std::string privateKey;
    // Makes both halves at once: the private key goes into the settings file here, and the wrapped
    // session key stays in m_sessionKey for ServeLogin.
    if (!MakeKeys(privateKey)) {
        return;
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement.
    // The same holds for the two written below.
    std::ofstream(Settings()) << R"({"customEncryptKey":")" << kScrambleKey << R"(","rsaPrivateKey":")" << privateKey
                              << "\"}\n";
    const fs::path setup = package / "setup.xml";
    const std::vector<uint8_t> bytes =
        DataEncrypt::CustomEncrypt(kScrambleKey).Encrypt(std::vector<uint8_t>(xml.begin(), xml.end()), setup.string());
    std::ofstream(setup, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    // The packaged archive the first start of a version unpacks: the whole sample package.
    fs::create_directories(package / "Data", ec);
    // Packed from the source data, not from the copy, so neither the enciphered setup.xml nor this
    // archive ends up inside. The returned bytes are not needed; a failure shows in m_error, which
    // the constructor checks next.
    BuildArchive(data, package / "Data/Data.zip", [](const fs::path&) { return true; });
    std::ofstream(Player()) << "maybe click GameUpdate/UI_Tip/Btn_Exit\n"
                               "maybe click GameUpdate/UI_NewVersion/Btn_Turn/Btn_Right\n"
                               "maybe click GameUpdate/UI_NewVersion/Btn_Late\n"
                               "maybe click GameLoginPanel/UI_UserAgreement/Window1/Btn_Accept\n"
                               "type GameLoginPanel/UI_Login/UI_UserName/Btn_Enter pilot07\n"
                               "type GameLoginPanel/UI_Login/UI_PassWord/Btn_Enter secret88\n"
                               "toggle GameLoginPanel/UI_Login/UI_Agree/Btn_Select on\n"
                               "click GameLoginPanel/UI_Login/Btn_Start\n"
                               "toggle GameLoginPanel/UI_Service/UI_Agreement/Btn_Agree on\n"
                               "click GameLoginPanel/UI_Service/Btn_Login\n"
                               "tap GalaxyBigMap/Stars/Star_Sol\n"
                               // The battle's opening drama: a tap finishes a page's typing, the
                               // next turns it; a page typed out already turns at the first.
                               "click BattleScreen/DialogPlane/UI_Collider\n"
                               "click BattleScreen/DialogPlane/UI_Collider\n"
                               "maybe click BattleScreen/DialogPlane/UI_Collider\n"
                               "maybe click BattleScreen/DialogPlane/UI_Collider\n";
}

// Makes an RSA pair, returns its private half as Base64 of the PKCS#8 DER form, and uses the
// public half to wrap a random session key. On failure it sets m_error and returns false.
bool SamplePeers::MakeKeys(std::string& privateKey) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pair(EVP_RSA_gen(2048), &EVP_PKEY_free);
    // Each step passes a failure on: no pair gives a null info, and that gives the length -1, so
    // one check below covers all three.
    PKCS8_PRIV_KEY_INFO* info = pair ? EVP_PKEY2PKCS8(pair.get()) : nullptr;
    unsigned char* der = nullptr;
    // With der null on entry, OpenSSL allocates the buffer itself, which is why it is released
    // with OPENSSL_free once encoded.
    const int derLength = info != nullptr ? i2d_PKCS8_PRIV_KEY_INFO(info, &der) : -1;
    PKCS8_PRIV_KEY_INFO_free(info);
    if (derLength <= 0) {
        m_error = "cannot make the session key pair";
        return false;
    }
    privateKey = detail::Base64Encode(std::span<const uint8_t>(der, static_cast<std::size_t>(derLength)));
    OPENSSL_free(der);
    // A Triple-DES key; the game server names no enciphered command, so frames stay in clear.
    std::vector<uint8_t> desKey(24);
    // The key's Base64 text is what gets wrapped, not its raw bytes: 24 bytes become 32
    // characters, well under the 245 that a 2048-bit key takes with this padding. If no random
    // bytes can be had, the text stays empty and the wrapping is reported as failed.
    const std::string inner =
        RAND_bytes(desKey.data(), static_cast<int>(desKey.size())) == 1 ? detail::Base64Encode(desKey) : std::string();
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(pair.get(), nullptr),
                                                                    &EVP_PKEY_CTX_free);
    std::size_t size = 0;
    // The encrypt call with a null output only asks for the largest result size, which is then
    // used for the buffer.
    bool ok = !inner.empty() && ctx && EVP_PKEY_encrypt_init(ctx.get()) == 1 &&
              EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) == 1 &&
              EVP_PKEY_encrypt(ctx.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(inner.data()),
                               inner.size()) == 1;
    std::vector<uint8_t> wrapped(size);
    ok = ok && EVP_PKEY_encrypt(ctx.get(), wrapped.data(), &size, reinterpret_cast<const unsigned char*>(inner.data()),
                                inner.size()) == 1;
    if (!ok) {
        m_error = "cannot wrap the session key";
        return false;
    }
    // The second call has set size to the number of bytes really written, so the buffer is cut to
    // that before it is encoded.
    wrapped.resize(size);
    m_sessionKey = detail::Base64Encode(wrapped);
    return true;
}

// The new version's notice: a text page and a picture page.
void SamplePeers::BuildNotice(const fs::path& archivePath) {
    // Both contents are static because libzip does not copy the buffers and reads them only when
    // the archive is closed. The picture is given an explicit length since it holds zero bytes, at
    // which a plain C string would end. The link's path names the picture that lies beside the
    // text in the archive.
    static const std::string text =
        R"({"Version":"2","Content":"Version 2 is out: new ships.","Link":[{"path":"ships.png"}]})";
    // A 4 x 2 picture in the notice's blue.
    static const std::string picture(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x02\x08"
        "\x02\x00\x00\x00\xf0\xca\xea\x34\x00\x00\x00\x10\x49\x44\x41\x54\x78\xda\x63\x30\xaf\x5d\x05\x47\x0c"
        "\xc8\x1c\x00\x8a\xb2\x0a\xf1\xbb\x20\x66\xd4\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        73);
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    bool ok = archive != nullptr;
    for (const auto& [name, bytes] : {std::pair{"notice/notice.txt", &text}, std::pair{"notice/ships.png", &picture}}) {
        // Once one step has failed, source stays null for the remaining entries, and freeing null
        // does nothing. After a successful add the archive owns the source; after a failed one it
        // must be freed here.
        zip_source_t* source = ok ? zip_source_buffer(archive, bytes->data(), bytes->size(), 0) : nullptr;
        if (source == nullptr || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            ok = false;
        }
    }
    // After an earlier failure zip_close is not called, so nothing is written. A failed close
    // leaves the archive open, hence the discard in both cases.
    if (!ok || zip_close(archive) != 0) {
        if (archive != nullptr) {
            zip_discard(archive);
        }
        m_error = "cannot write " + archivePath.string();
    }
}

// An archive of the sample package's files that `take` accepts (by their path under the
// package), each under the write folder's "data/"; its bytes, or empty with m_error set.
std::string SamplePeers::BuildArchive(const fs::path& data, const fs::path& archivePath,
                                      const std::function<bool(const fs::path&)>& take) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code passed, a folder that cannot be opened gives an empty walk here, not an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(data, ec)) {
        if (entry.is_regular_file() && take(entry.path().lexically_relative(data))) {
            files.push_back(entry.path());
        }
    }
    // A directory walk has no fixed order; sorting makes the order of the entries the same for the
    // same files.
    std::sort(files.begin(), files.end());
    int error = 0;
    // Truncating drops the entries of an archive that an earlier run left at this path.
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        m_error = "cannot create " + archivePath.string();
        return {};
    }
    std::vector<std::string> contents; // libzip reads the buffers at close
    // The reserve is needed for correctness, not just speed: short strings keep their characters
    // inside the object, so growing the vector would move them and leave libzip with stale
    // pointers.
    contents.reserve(files.size());
    for (const fs::path& file : files) {
        contents.push_back(ReadAll(file));
        zip_source_t* source = zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0);
        // The file lua/main.lua under the package is stored as "data/lua/main.lua", with forward
        // slashes on any platform.
        const std::string name = "data/" + file.lexically_relative(data).generic_string();
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // The failed add did not take the source over, so it is freed separately before the
            // archive is dropped.
            zip_source_free(source);
            zip_discard(archive);
            m_error = "cannot add " + name + " to the patch";
            return {};
        }
    }
    // The file is written only here, so it can be read back only after a successful close, and
    // contents must live until then.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        m_error = "cannot write " + archivePath.string();
        return {};
    }
    return ReadAll(archivePath);
}

// Must run after WritePackage, which sets m_sessionKey. The rules run on the servers' threads, so
// they capture copies of what they need and do not reach into this object. Commands without a
// branch are recorded but get no answer.
void SamplePeers::ServeLogin() {
    // Every client run is a new session on both servers.
    m_platform.SetSessionPerClient(true);
    m_game.SetSessionPerClient(true);
    const std::string base = m_patch.Base();
    const int gamePort = m_game.Port();
    m_platform.SetRule([base, gamePort](testsupervisor::FakeGameServer& s, const testsupervisor::ClientFrame& f) {
        if (f.cmd == 10003) {
            S2CLoginServerCheck reply;
            // Both addresses lead to the patch server, so the client's downloads come from there.
            reply.resUrl = base;
            reply.cdnUrl = base;
            reply.maxServerId = 1;
            s.SendRecord(10003, reply);
        } else if (f.cmd == 10001) {
            // The payload is not looked at: any name and password get this same account and token.
            S2CLogin reply;
            reply.accountId = 4242;
            reply.token = std::string("peer-token");
            s.SendRecord(10001, reply);
        } else if (f.cmd == 10002) {
            S2CAreaList reply;
            MArea area;
            area.id = 1;
            area.name = std::string("Orion 1");
            area.areaIp = std::string("127.0.0.1");
            // This sends the client on from the platform server to the game server, whose port the
            // system chose at start.
            area.areaPort = gamePort;
            area.status = 3;
            area.tag = 1; // recommended: the panel selects it
            reply.areaList.push_back(area);
            s.SendRecord(10002, reply);
        }
    });
    // The wrapped key is copied when the rule is set; a later change of m_sessionKey would not
    // reach it.
    m_game.SetRule([key = m_sessionKey](testsupervisor::FakeGameServer& s, const testsupervisor::ClientFrame& f) {
        if (f.cmd == 20001) {
            S2CCheckLogin accepted;
            accepted.tip = 0;
            s.SendRecord(20001, accepted);
        } else if (f.cmd == 20005) {
            S2CGetEncryptInfo keys;
            keys.desKey = key; // and no rule: no command is enciphered
            s.SendRecord(20005, keys);
        } else if (f.cmd == 20002) {
            // One request gets two empty frames, in this order. If a session asks for 20001, 20005
            // and 20002 with nothing between, these two carry the indexes 3 and 4.
            s.Send(20002, {});
            s.Send(20027, {});
        } else if (f.cmd == static_cast<uint32_t>(CmdCode::COMMON_HEART_BEAT)) {
            // The heartbeat is answered with its own command and no payload.
            s.Send(f.cmd, {});
        }
    });
}

} // namespace vor::test
