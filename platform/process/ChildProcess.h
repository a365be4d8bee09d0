#pragma once
// A program run as a child process: started from an argument vector (no shell, so nothing in
// an argument is ever read as a command), its standard error read while it runs (a child that
// fills the pipe would otherwise never end), waited for with a time-out, killed and reaped.
//
//     ChildProcess child;
//     if (child.Start({"svn", "commit", "-m", message}, error)) {
//         ChildProcess::Outcome o = child.Wait(1000, 1 << 20);
//     }
//
// The child runs in a process group of its own, so a kill ends what it started too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vor::process {

class ChildProcess {
public:
    struct Outcome {
        bool exited = false;     // ended on its own (else it ran out of time and was killed)
        int exitCode = -1;       // its exit status, or 128 + the signal that ended it
        std::string errorText;   // standard error, at most the bound asked for
        std::size_t dropped = 0; // bytes of standard error beyond the bound
    };

    ChildProcess() = default;
    // A child still running is killed and reaped.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // argv[0] is the program (looked up on PATH when it has no "/"); standard input reads
    // nothing, standard output is the parent's. False with the reason when it cannot start.
    bool Start(const std::vector<std::string>& argv, std::string& error);
    // Waits until the child ends, or at most timeoutMs (negative: no limit), then kills and
    // reaps it. Keeps the first maxErrorBytes of its standard error.
    Outcome Wait(std::int64_t timeoutMs, std::size_t maxErrorBytes);
    // Ends the child's process group and reaps the child; nothing when none runs.
    void Kill();

    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

private:
    void CloseError();

    pid_t m_pid = -1;
    int m_errorFd = -1;
};

} // namespace vor::process
