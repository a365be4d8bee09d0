/*
 * Builds argument lists and runs them as child processes, blocking until each has ended or run out
 * of time. Execute wraps a text for the command interpreter, the two Svn functions name the client
 * directly, and Run starts the process and reduces its outcome to a bool. What runs is the
 * argument list; the shown text serves the log alone. The settings are read anew at each call, so
 * a change to them applies from the next command.
 */
#include "battle/editor/CommanLineTool.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/process/ChildProcess.h"
#include "resources/common/ResourceSettings.h"

namespace vor {

// One instance, created at the first call and returned by reference, so changes made through it
// last for the whole process.
CommanLineSettings& CommanLineSettings::Current() {
    VOR_HOOK(&CommanLineSettings::Current);
    static CommanLineSettings settings;
    return settings;
}

bool CommanLineTool::Run(const std::vector<std::string>& argv, std::string_view shown, std::int64_t timeoutMs) {
    VOR_HOOK(&CommanLineTool::Run, argv, shown, timeoutMs);
    log::Write(log::Level::Info, "command " + std::string(shown));
    process::ChildProcess child;
    std::string error;
    if (!child.Start(argv, error)) {
        ResourceSettings::LogErrorForce("CommanLineTool.Execute : " + error);
        return false;
    }
    const process::ChildProcess::Outcome outcome = child.Wait(timeoutMs, CommanLineSettings::Current().maxErrorBytes);
    // Tested first, so exitCode is read only for a process that ended within the limit.
    if (!outcome.exited) {
        ResourceSettings::LogErrorForce("CommanLineTool.Execute : no exit within " + std::to_string(timeoutMs) +
                                        " ms, the process was killed");
        return false;
    }
    if (outcome.exitCode == 0) {
        return true;
    }
    // A nonzero exit code is logged as information, not as an error; the caller learns of it
    // through the false result.
    std::string line = "output \n" + outcome.errorText;
    if (outcome.dropped > 0) {
        line += "\n(" + std::to_string(outcome.dropped) + " more bytes of error output dropped)";
    }
    log::Write(log::Level::Info, line);
    return false;
}

bool CommanLineTool::Execute(std::string_view command, std::int32_t seconds) {
    VOR_HOOK(&CommanLineTool::Execute, command, seconds);
    // An empty command is logged but starts no interpreter.
    if (command.empty()) {
        log::Write(log::Level::Info, "command ");
        return false;
    }
    const CommanLineSettings& s = CommanLineSettings::Current();
    // The wait takes milliseconds; the caller gives seconds.
    const std::int64_t timeoutMs = seconds > 0 ? static_cast<std::int64_t>(seconds) * 1000 : -1;
    // Seconds are widened before the multiplication: 3000000 s gives 3000000000 ms, which would
    // not fit in 32 bits. Zero and negative seconds both become -1, no limit.
    return Run({s.interpreter, s.interpreterSwitch, std::string(command)}, command, timeoutMs);
}

bool CommanLineTool::SvnCommand(std::string_view option, std::string_view path, std::string_view subOption) {
    VOR_HOOK(&CommanLineTool::SvnCommand, option, path, subOption);
    std::vector<std::string> argv{CommanLineSettings::Current().versionControlClient};
    // An empty string would still reach the client as an argument of its own, so it is left out.
    // For "update", "a b" and "" the list is svn, update, a b.
    for (std::string_view a : {option, path, subOption}) {
        if (!a.empty()) {
            argv.emplace_back(a);
        }
    }
    std::string shown;
    for (const std::string& a : argv) {
        shown += (shown.empty() ? "" : " ") + a;
    }
    return Run(argv, shown, -1);
}

bool CommanLineTool::SvnCommit(std::string_view commitMsg, const std::vector<std::string>& path) {
    VOR_HOOK(&CommanLineTool::SvnCommit, commitMsg, path);
    std::vector<std::string> argv{CommanLineSettings::Current().versionControlClient, "commit", "-m",
                                  std::string(commitMsg)};
    argv.insert(argv.end(), path.begin(), path.end());
    // These quotes appear in the logged text alone; argv carries the message and the paths without
    // them.
    std::string shown = argv[0] + " commit -m \"" + std::string(commitMsg) + "\"";
    for (const std::string& p : path) {
        shown += " \"" + p + "\"";
    }
    return Run(argv, shown, -1);
}

} // namespace vor
