/*
 * Small file and text helpers for the AR code: joining and checking names, reading with a size
 * bound, replacing a file whole, and formatting. The checks and file functions return false on
 * failure and put the cause in reason, which they leave alone on success.
 */
#include "ar/RVARFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/files/AtomicFile.h"

namespace vor {

std::string JoinPath(std::string_view folder, std::string_view name) {
    // An absolute name replaces the folder instead of being appended, so run IsPlainFileName on
    // names from outside first.
    return (std::filesystem::path(folder) / std::filesystem::path(name)).string();
}

bool IsPlainFileName(std::string_view name, std::string& reason) {
    if (name.empty()) {
        reason = "the name is empty";
    } else if (name.find('\0') != std::string_view::npos) {
        reason = "the name holds a NUL byte";
    } else if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        reason = "the name holds a path separator";
    } else if (name == "." || name == "..") {
        // Only the exact names are refused; "a..b" passes.
        reason = "the name is a folder reference";
    } else if (name.find(':') != std::string_view::npos) {
        reason = "the name holds a drive prefix";
    } else {
        return true;
    }
    return false;
}

bool ReadFileBounded(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                     std::string& reason) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        reason = "cannot read '" + path + "': " + ec.message();
        return false;
    }
    // A file of exactly maxBytes is accepted. The size is checked before the buffer grows, so an
    // oversized file costs no memory and leaves out unchanged.
    if (size > maxBytes) {
        reason = "'" + path + "' is larger than the bound of " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.resize(static_cast<std::size_t>(size));
    // A file that shrank after the size query ends the read early and fails here; out is emptied
    // so no partial data remains. An empty file succeeds with an empty out.
    if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
        reason = "cannot read '" + path + "'";
        out.clear();
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& reason) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // The error code overload keeps this from throwing; the result comes from the replace
        // below.
        std::filesystem::create_directories(parent, ec);
    }
    return detail::ReplaceFileAtomically(path, bytes, reason);
}

std::string VectorText(engine::Vector3 v) {
    char buf[96];
    // (1, 2.5, -3) gives "(1.00, 2.50, -3.00)".
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

std::string ReplaceFirstArg(std::string_view format, std::string_view arg) {
    std::string out(format);
    // Replaces the first placeholder alone: "{0}-{0}" with "a" gives "a-{0}". A format without one
    // comes back unchanged.
    if (const auto at = out.find("{0}"); at != std::string::npos) {
        out.replace(at, 3, arg);
    }
    return out;
}

} // namespace vor
