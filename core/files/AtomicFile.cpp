#include "core/files/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vor::detail {

bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    const std::string temp = path + ".temp";
    auto fail = [&](const char* step) {
        error = std::string(step) + " " + temp + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
            int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("cannot flush");
    }
    if (::close(fd) != 0) {
        return fail("cannot close");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return fail("cannot replace");
    }
    return true;
}

} // namespace vor::detail
