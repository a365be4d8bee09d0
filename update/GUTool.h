#pragma once
// Small text-file and JSON helpers of the resource update, and its update log.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace vor {

class GUTool {
public:
    // None when the file is missing or cannot be read.
    static std::optional<std::string> ReadTxt(const std::string& path);
    // Creates the folder when missing and replaces the file atomically; false (with an error
    // line) when that fails.
    static bool WriteTxt(const std::string& path, std::string_view text);
    // Appends the line and a line break, flushed to the device before it returns true.
    static bool WriteTxtLine(const std::string& path, std::string_view line);
    // The member's value from its text form (a JSON number or a string of digits); 0 when it
    // is none, absent or does not parse.
    static int32_t GetIntDataByJson(std::string_view key, const nlohmann::json& json);
    static int64_t GetLongDataByJson(std::string_view key, const nlohmann::json& json);
    // Strict forms: none when the member is absent or not a whole number of that width.
    static std::optional<int64_t> ParseLong(const nlohmann::json& value);
    // Appends to "update_log.txt" under the base path, only while isLog is on.
    static void Log(std::string_view line);
    static std::string md5Bytes(std::span<const uint8_t> bytes);
    // Lower-case hexadecimal, two digits a byte.
    static std::string HexDigest(std::span<const unsigned char> digest);
    // The file's MD5 read in 1 MiB steps; none when it cannot be read.
    static std::optional<std::string> md5File(const std::string& path);
    // A name from outside (a server or a packaged list) as a relative path that stays under its
    // folder: none for an empty name, "..", a backslash, a drive prefix, NUL or a root.
    static std::optional<std::string> SafeRelativePath(std::string_view name);
    // One decimal, locale-free ("#0.0", "{0:f1}").
    static std::string Fixed1(double value);
    // The pre-update string table's text for the key, or the key itself when it has none.
    static std::string Text(std::string_view key);
};

} // namespace vor
