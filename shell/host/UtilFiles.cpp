// Util: files, directories, text loading, digests and XML.
#include "shell/host/Util.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/crypto/EncryptTool.h"
#include "core/files/AtomicFile.h"
#include "core/time/CoroutineManager.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/web/WWW.h"
#include "shell/host/AppConst.h"

namespace vor {

namespace {

namespace fs = std::filesystem;

// Written as a line of its own, so its own line feed leaves an empty line after the hyphens.
constexpr std::string_view kSeparator = "-------------------------------------------------------------\n";

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return bytes;
}

std::string Hex(const unsigned char* digest, unsigned size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (unsigned i = 0; i < size; ++i) {
        out[2 * i] = kDigits[digest[i] >> 4];
        out[2 * i + 1] = kDigits[digest[i] & 15];
    }
    return out;
}

std::string Md5Of(std::span<const uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        return {};
    }
    return Hex(digest, size);
}

bool IsWebAddress(std::string_view path) {
    return path.starts_with("http://") || path.starts_with("https://");
}

Routine LoadTextRoutine(std::shared_ptr<engine::WWW> www, std::function<void(std::string)> onSuccess,
                        std::function<void(std::string)> onFailure) {
    co_yield www;
    std::string error = www->error();
    std::vector<uint8_t> bytes = www->bytes();
    www->Dispose();
    if (error.empty() && bytes.size() > Util::maxLoadTextBytes) {
        error = "the body is larger than " + std::to_string(Util::maxLoadTextBytes) + " bytes";
    }
    if (!error.empty()) {
        if (onFailure) {
            onFailure(std::move(error));
        }
        co_return;
    }
    if (AppConst::Encry()) {
        bytes = DataEncrypt::EncryptTool::Decrypt(std::move(bytes), "");
    }
    if (onSuccess) {
        onSuccess(std::string(bytes.begin(), bytes.end()));
    }
}

} // namespace

void Util::DeleteFile(std::string_view path) {
    VOR_HOOK(&Util::DeleteFile, path);
    auto real = ConfinedPath(path, true, "Util.DeleteFile");
    std::error_code ec;
    if (real && fs::is_regular_file(*real, ec)) {
        fs::remove(*real, ec);
        VOR_FAIL_COND(ec, *real + " : " + ec.message());
    }
}

void Util::CreateDirectory(std::string_view path) {
    VOR_HOOK(&Util::CreateDirectory, path);
    auto real = ConfinedPath(path, true, "Util.CreateDirectory");
    std::error_code ec;
    if (real && !fs::exists(*real, ec)) {
        fs::create_directories(*real, ec);
        VOR_FAIL_COND(ec, *real + " : " + ec.message());
    }
}

void Util::DeleteDirectory(std::string_view path) {
    VOR_HOOK(&Util::DeleteDirectory, path);
    auto real = ConfinedPath(path, true, "Util.DeleteDirectory");
    std::error_code ec;
    // remove_all removes links below the folder, never what they point to.
    if (real && fs::is_directory(*real, ec)) {
        fs::remove_all(*real, ec);
        VOR_FAIL_COND(ec, *real + " : " + ec.message());
    }
}

void Util::CreateOrOPenFile(std::string_view folder, std::string_view name, std::string_view info, bool isAppend) {
    VOR_HOOK(&Util::CreateOrOPenFile, folder, name, info, isAppend);
    const std::string joined = std::string(folder) + "//" + std::string(name);
    auto real = ConfinedPath(joined, true, "Util.CreateOrOPenFile");
    if (!real) {
        return;
    }
    std::vector<uint8_t> bytes;
    std::error_code ec;
    const bool exists = fs::is_regular_file(*real, ec);
    if (exists && isAppend) {
        std::string error;
        auto old = ReadAll(*real, error);
        VOR_FAIL_COND(!old, error);
        bytes = std::move(*old);
    }
    if (isAppend) {
        bytes.insert(bytes.end(), kSeparator.begin(), kSeparator.end());
        bytes.push_back('\n');
    }
    bytes.insert(bytes.end(), info.begin(), info.end());
    bytes.push_back('\n');
    std::string error;
    VOR_FAIL_COND(!detail::ReplaceFileAtomically(*real, bytes, error), error);
}

void Util::SaveFileEncrypt(std::string_view path) {
    VOR_HOOK(&Util::SaveFileEncrypt, path);
    if (path.empty()) {
        return;
    }
    auto real = ConfinedPath(path, true, "Util.SaveFileEncrypt");
    std::error_code ec;
    if (!real || !fs::is_regular_file(*real, ec) || !AppConst::Encry()) {
        return;
    }
    std::string error;
    auto bytes = ReadAll(*real, error);
    VOR_FAIL_COND(!bytes, error);
    std::vector<uint8_t> ciphered = DataEncrypt::EncryptTool::Encrypt(std::move(*bytes), path);
    VOR_FAIL_COND(!detail::ReplaceFileAtomically(*real, ciphered, error), error);
}

void Util::LoadText(std::string_view path, std::function<void(std::string)> onSuccess,
                    std::function<void(std::string)> onFailure) {
    VOR_HOOK(&Util::LoadText, path, onSuccess, onFailure);
    std::string url;
    if (IsWebAddress(path)) {
        url = std::string(path);
    } else if (auto real = ConfinedPath(path, false, "Util.LoadText")) {
        url = "file://" + *real;
    } else {
        if (onFailure) {
            onFailure("refused: " + std::string(path));
        }
        return;
    }
    std::shared_ptr<engine::WWW> www = engine::WWW::Create(url);
    if (!www) {
        if (onFailure) {
            onFailure("cannot request " + url);
        }
        return;
    }
    CoroutineManager::Instance().StartCoroutine(
        LoadTextRoutine(std::move(www), std::move(onSuccess), std::move(onFailure)));
}

std::string Util::md5(std::string_view text) {
    VOR_HOOK(&Util::md5, text);
    return Md5Of(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Util::md5file(std::string_view path) {
    VOR_HOOK(&Util::md5file, path);
    std::string error;
    std::optional<std::string> digest = ReadMd5File(path, error);
    VOR_FAIL_COND_V(!digest, {}, error);
    return std::move(*digest);
}

std::optional<std::string> Util::ReadMd5File(std::string_view path, std::string& error) {
    VOR_HOOK(&Util::ReadMd5File, path, error);
    auto real = ConfinedPath(path, false, "Util.md5file");
    if (!real) {
        error = "md5file() fail, error:the path is not one a script may read";
        return std::nullopt;
    }
    std::string cause;
    auto bytes = ReadAll(*real, cause);
    if (!bytes) {
        error = "md5file() fail, error:" + cause;
        return std::nullopt;
    }
    return Md5Of(*bytes);
}

std::string Util::ToString(std::span<const uint8_t> bytes) {
    VOR_HOOK(&Util::ToString, bytes);
    std::size_t n = 0;
    while (n < bytes.size() && bytes[n] != 0) {
        ++n;
    }
    return std::string(reinterpret_cast<const char*>(bytes.data()), n);
}

std::string Util::ToStringRemoveBom(std::span<const uint8_t> bytes) {
    VOR_HOOK(&Util::ToStringRemoveBom, bytes);
    if (bytes.size() > 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        bytes = bytes.subspan(3);
    }
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::unique_ptr<XmlParser::XMLNode> Util::LoadXml(std::string_view path) {
    VOR_HOOK(&Util::LoadXml, path);
    auto real = ConfinedPath(path, false, "Util.LoadXml");
    std::error_code ec;
    if (!real || !fs::is_regular_file(*real, ec)) {
        return nullptr;
    }
    std::string error;
    auto bytes = ReadAll(*real, error);
    VOR_FAIL_COND_V(!bytes, nullptr, error);
    XmlParser::XMLParser parser;
    return parser.Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

XmlParser::XMLNode* Util::SelectSingleNode(const XmlParser::XMLNode* node, const char* name) {
    VOR_HOOK(&Util::SelectSingleNode, node, name);
    if (node == nullptr || name == nullptr) {
        return nullptr;
    }
    XmlParser::XMLNodeList* list = node->GetNodeList(name);
    return list != nullptr && list->Count() > 0 ? (*list)[0] : nullptr;
}

const std::string* Util::Attribute(const XmlParser::XMLNode* node, std::string_view name) {
    VOR_HOOK(&Util::Attribute, node, name);
    static const std::string kEmpty;
    return node == nullptr ? &kEmpty : node->GetValue(name);
}

bool Util::HasAttribute(const XmlParser::XMLNode* node, std::string_view name) {
    VOR_HOOK(&Util::HasAttribute, node, name);
    const std::string* value = Attribute(node, name);
    return value != nullptr && !value->empty();
}

} // namespace vor
