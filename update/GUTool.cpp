/*
 * Stateless helpers for files, JSON numbers, digests, relative paths and display text. Failures
 * mostly come back as an empty optional, false or a default value, while md5Bytes throws. The two
 * JSON getters share ParseLong, both MD5 functions end in HexDigest, and Log goes through
 * WriteTxtLine, so each log line is flushed to the device.
 */
#include "update/GUTool.h"

#include "core/files/AtomicFile.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/host/Util.h"
#include "ui/localize/LocalizationSimple.h"
#include "update/GUManager.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <sstream>
#include <unistd.h>

namespace vor {
namespace fs = std::filesystem;

std::optional<std::string> GUTool::ReadTxt(const std::string& path) {
    VOR_HOOK(&GUTool::ReadTxt, path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it yields an empty string and not
    // none.
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
}

bool GUTool::WriteTxt(const std::string& path, std::string_view text) {
    VOR_HOOK(&GUTool::WriteTxt, path, text);
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent, so there is no folder to create. A failed creation is not
    // reported here; it shows up when the file is written.
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
    }
    std::string error;
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    if (!detail::ReplaceFileAtomically(path, std::span<const uint8_t>(data, text.size()), error)) {
        VOR_ERROR(path + ": " + error);
        return false;
    }
    return true;
}

bool GUTool::WriteTxtLine(const std::string& path, std::string_view line) {
    VOR_HOOK(&GUTool::WriteTxtLine, path, line);
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
    }
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return false;
    }
    // The chain stops at the first failure. fflush hands the buffer to the system and fsync pushes
    // it to the device; the unpack list relies on this before it deletes an archive.
    bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF &&
              std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // fclose stands on the left of && so that the file is closed even after a failed write.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

// Accepts whole numbers in three forms: 5, 5.0 and "5" all give 5, while 5.5, "5a" and true give
// none.
std::optional<int64_t> GUTool::ParseLong(const nlohmann::json& value) {
    VOR_HOOK(&GUTool::ParseLong, value);
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (d == static_cast<double>(static_cast<int64_t>(d))) {
            return static_cast<int64_t>(d);
        }
        return std::nullopt;
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const auto& text = value.get_ref<const std::string&>();
    int64_t out = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing characters: "12a" parses as 12 but stops before the "a". A
    // leading space or plus sign fails too, and so does a value too large for 64 bits.
    if (err != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return out;
}

// A stored 0 and a missing or malformed member look the same to the caller; ParseLong tells them
// apart.
int64_t GUTool::GetLongDataByJson(std::string_view key, const nlohmann::json& json) {
    VOR_HOOK(&GUTool::GetLongDataByJson, key, json);
    if (!json.is_object()) {
        return 0;
    }
    auto it = json.find(key);
    if (it == json.end()) {
        return 0;
    }
    return ParseLong(*it).value_or(0);
}

int32_t GUTool::GetIntDataByJson(std::string_view key, const nlohmann::json& json) {
    VOR_HOOK(&GUTool::GetIntDataByJson, key, json);
    if (!json.is_object()) {
        return 0;
    }
    auto it = json.find(key);
    if (it == json.end()) {
        return 0;
    }
    auto v = ParseLong(*it);
    // Without the range check 3000000000 would be narrowed to -1294967296; here it becomes 0.
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return static_cast<int32_t>(*v);
}

void GUTool::Log(std::string_view line) {
    VOR_HOOK(&GUTool::Log, line);
    if (GUManager::isLog) {
        WriteTxtLine(Util::BasePath() + "update_log.txt", line);
    }
}

std::string GUTool::md5Bytes(std::span<const uint8_t> bytes) {
    VOR_HOOK(&GUTool::md5Bytes, bytes);
    // The buffer has room for the largest digest; MD5 fills 16 bytes of it, and size carries that
    // count to HexDigest, which makes 32 digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("md5file() fail, error:EVP_Digest");
    }
    return HexDigest(std::span<const unsigned char>(digest, size));
}

// Rebuilds the name part by part, dropping empty and "." parts: "a//./b" becomes "a/b". A ".." is
// not resolved but rejects the whole name, so "a/../b" gives none.
std::optional<std::string> GUTool::SafeRelativePath(std::string_view name) {
    VOR_HOOK(&GUTool::SafeRelativePath, name);
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string out;
    std::size_t start = 0;
    // start may equal the size: for "a/" the second round sees an empty part, skips it and moves
    // start past the end.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            if (!out.empty()) {
                out += '/';
            }
            out += part;
        }
        start = end + 1;
    }
    // Names such as "." or "./" leave no part at all.
    if (out.empty()) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> GUTool::md5File(const std::string& path) {
    VOR_HOOK(&GUTool::md5File, path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
        return std::nullopt;
    }
    std::vector<char> buffer(1 << 20);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and sets the fail bit, so its bytes are hashed
        // before the loop tests the stream. A file of 2.5 MiB takes two full reads and one of half
        // a MiB.
        if (in.gcount() > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(in.gcount())) != 1) {
            return std::nullopt;
        }
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, where a
    // digest would cover part of the file.
    if (in.bad()) {
        return std::nullopt;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &n) != 1) {
        return std::nullopt;
    }
    return HexDigest(std::span<const unsigned char>(digest, n));
}

std::string GUTool::HexDigest(std::span<const unsigned char> digest) {
    VOR_HOOK(&GUTool::HexDigest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(digest.size() * 2, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // The high four bits come first: 0xAF gives "a", then "f".
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 15];
    }
    return out;
}

std::string GUTool::Fixed1(double value) {
    VOR_HOOK(&GUTool::Fixed1, value);
    char text[48];
    auto [end, ec] = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 1);
    // 3.14159 gives "3.1". A value too long for the buffer, such as 1e60, gives "0.0".
    return ec == std::errc() ? std::string(text, end) : std::string("0.0");
}

// Since the key is the fallback, callers pass readable text as the key.
std::string GUTool::Text(std::string_view key) {
    VOR_HOOK(&GUTool::Text, key);
    return LocalizationSimple::Get(key).value_or(std::string(key));
}

} // namespace vor
