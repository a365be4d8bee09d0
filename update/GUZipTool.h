#pragma once
// Unpacking for the resource update, through the zip wrapper of core: every entry streamed
// into a temporary file renamed into place; entries that would land outside the target are
// skipped. Errors come back as text, never as exceptions.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vor {

class GUZipTool {
public:
    // None on success, else the error text.
    static std::optional<std::string> UnZipFile(const std::string& zipFilePath, const std::string& unZipDir);
    static std::optional<std::string> UnZipFileByBytes(std::span<const uint8_t> bytes, const std::string& unZipDir,
                                                       bool isSafeSave);
};

} // namespace vor
