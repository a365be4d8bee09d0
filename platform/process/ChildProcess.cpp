/*
 * Runs one child process at a time and collects what it writes to standard error through a pipe.
 * Start spawns it and keeps the read end; Wait alternates between emptying the pipe and checking
 * for an exit, and kills the child at the deadline. A positive m_pid means there is a child still
 * to be reaped.
 */
#include "platform/process/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vor::process {
namespace {

constexpr int kPollSliceMs = 10; // how often an exit is noticed while the pipe stays quiet

// Folds both kinds of ending into one number, as shells do: exit(3) gives 3, death by SIGKILL (9)
// gives 137.
int StatusCode(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

} // namespace

ChildProcess::~ChildProcess() {
    Kill();
    CloseError();
}

void ChildProcess::CloseError() {
    if (m_errorFd >= 0) {
        ::close(m_errorFd);
        m_errorFd = -1;
    }
}

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string& error) {
    if (m_pid > 0) {
        error = "a child is already running";
        return false;
    }
    if (argv.empty() || argv[0].empty()) {
        error = "no program";
        return false;
    }
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy made on its standard
    // error does not carry the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Group 0 makes the child leader of a new group with its own pid as id, which Kill relies on
    // to signal -m_pid.
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so SIGPIPE is put back to its default for the
    // child.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // A bare name such as "ls" is searched for in PATH; a name with a slash is taken as a path.
    const int rc = argv[0].find('/') == std::string::npos
                       ? ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ)
                       : ::posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        error = argv[0] + ": " + std::strerror(rc);
        return false;
    }
    m_pid = pid;
    // The read end is made non-blocking because drain reads until nothing is left and would
    // otherwise hang on a quiet child.
    m_errorFd = fds[0];
    ::fcntl(m_errorFd, F_SETFL, ::fcntl(m_errorFd, F_GETFL) | O_NONBLOCK);
    return true;
}

// A negative timeout waits without limit; zero kills the child on the first pass.
ChildProcess::Outcome ChildProcess::Wait(std::int64_t timeoutMs, std::size_t maxErrorBytes) {
    Outcome out;
    if (m_pid <= 0) {
        return out;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    char buf[16384];
    auto drain = [&] {
        while (m_errorFd >= 0) {
            const ssize_t n = ::read(m_errorFd, buf, sizeof buf);
            if (n > 0) {
                // Reading goes on past the limit so that a full pipe cannot stall the child. With
                // a limit of 100 and 90 bytes held, a read of 30 keeps 10 and adds 20 to dropped.
                const std::size_t room = maxErrorBytes - out.errorText.size();
                const std::size_t keep = static_cast<std::size_t>(n) < room ? static_cast<std::size_t>(n) : room;
                out.errorText.append(buf, keep);
                out.dropped += static_cast<std::size_t>(n) - keep;
            } else if (n == 0) {
                CloseError(); // every writer has closed it
            } else if (errno != EINTR) {
                return; // nothing more for now
            }
        }
    };
    for (;;) {
        int slice = kPollSliceMs;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                drain();
                Kill();
                return out;
            }
            // Shortens the last sleep to the deadline: with 4 ms left the slice is 4, not 10.
            slice = left < slice ? static_cast<int>(left) : slice;
        }
        // Once the pipe is closed, poll gets no descriptors and merely sleeps for the slice.
        pollfd p{m_errorFd, POLLIN, 0};
        ::poll(&p, m_errorFd >= 0 ? 1 : 0, slice);
        drain();
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        // ECHILD means the status was already collected elsewhere; the child is gone, but its exit
        // code is unknown and reported as -1.
        if (r == m_pid || (r < 0 && errno == ECHILD)) {
            // Cleared as soon as the child is reaped, since the system may reuse the pid and Kill
            // must not signal a stranger.
            m_pid = -1;
            drain(); // what it wrote just before it ended; a grandchild keeping the pipe is not waited for
            CloseError();
            out.exited = r > 0;
            out.exitCode = r > 0 ? StatusCode(status) : -1;
            return out;
        }
    }
}

// Signals the whole group to reach descendants that stayed in it, then blocks until the child
// itself is reaped, so no zombie remains.
void ChildProcess::Kill() {
    if (m_pid <= 0) {
        return;
    }
    ::kill(-m_pid, SIGKILL);
    ::kill(m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

} // namespace vor::process
