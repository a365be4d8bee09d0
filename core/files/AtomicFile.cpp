/*
 * Writes the bytes to a fresh temporary file, flushes and closes it, and only then renames it over
 * the target. This order keeps the target's name from ever pointing at partly written content.
 * Each failing step goes through one handler that builds the message from errno and removes the
 * temporary file.
 */
#include "core/files/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include "platform/hook/Hook.h"

namespace vor::detail {

bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    VOR_HOOK(&ReplaceFileAtomically, path, bytes, error);
    // One temporary file per writer: two processes or threads saving the same file at once
    // must never write into each other's bytes; the last rename wins whole.
    static std::atomic<unsigned> s_counter{0};
    // It sits in the target's directory because rename cannot cross file systems.
    const std::string temp = path + ".temp." + std::to_string(::getpid()) + "." +
                             std::to_string(s_counter.fetch_add(1, std::memory_order_relaxed));
    auto fail = [&](const char* step) {
        error = std::string(step) + " " + temp + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("cannot open");
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // close may change errno, which the failure message still needs.
            int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("cannot write");
        }
        // write may take only part: if 4096 of 10000 bytes go out, the next round starts at offset
        // 4096.
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("cannot flush");
    }
    // A delayed write error can surface here, so the rename waits for this result.
    if (::close(fd) != 0) {
        return fail("cannot close");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return fail("cannot replace");
    }
    return true;
}

} // namespace vor::detail
