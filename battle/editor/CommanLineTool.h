#pragma once
// Runs a command line for the editor's scripts, and the version-control client's commands.
// A command line goes through the command interpreter, which is this tool's job; the client's
// commands start the client directly with one argument per value, so no blank, quote or
// control character in a path or a message can add a command.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

struct CommanLineSettings {
#ifdef _WIN32
    std::string interpreter = "C:\\Windows\\System32\\cmd.exe";
    std::string interpreterSwitch = "/C";
#else
    std::string interpreter = "sh";
    std::string interpreterSwitch = "-c";
#endif
    std::string versionControlClient = "svn";
    // Standard error kept for the log line; the rest is dropped and the line says so.
    std::size_t maxErrorBytes = 1u << 20;

    static CommanLineSettings& Current();
};

class CommanLineTool {
public:
    // True when the command ends with exit code 0 within `seconds` (0: no limit).
    static bool Execute(std::string_view command, std::int32_t seconds);
    // The client with `option`, `path` and `subOption` (empty ones left out), no time limit.
    static bool SvnCommand(std::string_view option, std::string_view path, std::string_view subOption);
    // The client's commit of `path` with `commitMsg` as its message, no time limit.
    static bool SvnCommit(std::string_view commitMsg, const std::vector<std::string>& path);

private:
    static bool Run(const std::vector<std::string>& argv, std::string_view shown, std::int64_t timeoutMs);
};

} // namespace vor
