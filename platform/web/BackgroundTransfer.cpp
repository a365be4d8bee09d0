#include "platform/web/BackgroundTransfer.h"

#include "platform/web/Http.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace vor::web {
namespace fs = std::filesystem;

namespace {
// The value of a header line ("Name: value"), matched without case; empty when absent.
std::string_view HeaderValue(std::string_view headers, std::string_view name) {
    std::size_t start = 0;
    while (start < headers.size()) {
        std::size_t end = headers.find('\n', start);
        if (end == std::string_view::npos) {
            end = headers.size();
        }
        std::string_view line = headers.substr(start, end - start);
        start = end + 1;
        if (line.size() <= name.size() || line[name.size()] != ':') {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            same =
                std::tolower(static_cast<unsigned char>(line[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        }
        if (!same) {
            continue;
        }
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        return line;
    }
    return {};
}

#if defined(__linux__)
// Makes the body durable while it still arrives. Starting writeback is cheap on a disk with a
// write cache (a virtual one above all); the cost is the cache flush that fsync asks for, and
// it grows with what was written since the last one. So a helper thread flushes completed
// ranges as they come, and the final fsync finds little left. The writer waits only when too
// much is still not durable, which bounds the dirty pages.
class Flusher {
public:
    Flusher(int fd, uint64_t start) : m_fd(fd), m_ready(start), m_durable(start) {
        m_thread = std::thread([this] { Run(); });
    }
    Flusher(const Flusher&) = delete;
    Flusher& operator=(const Flusher&) = delete;
    ~Flusher() { Stop(); }

    // The file's first `end` bytes are handed to writeback. The errno of a failed flush, else 0.
    int Ready(uint64_t end) {
        std::unique_lock lock(m_mutex);
        m_ready = end;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_error != 0 || m_ready - m_durable <= kMaxPending; });
        return m_error;
    }
    // Ends the helper; the errno of a failed flush, else 0.
    int Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable()) {
            m_thread.join();
        }
        return m_error;
    }

private:
    static constexpr uint64_t kStep = 16u << 20;
    static constexpr uint64_t kMaxPending = 64u << 20;

    void Run() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_changed.wait(lock, [&] { return m_stop || m_ready - m_durable >= kStep; });
            if (m_stop) {
                return; // the final fsync does the rest
            }
            const uint64_t from = m_durable, to = m_ready;
            lock.unlock();
            // Waiting on the range first keeps fdatasync from chasing pages the writer adds.
            const bool ok = ::sync_file_range(m_fd, static_cast<off_t>(from), static_cast<off_t>(to - from),
                                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                                  SYNC_FILE_RANGE_WAIT_AFTER) == 0 &&
                            ::fdatasync(m_fd) == 0;
            const int error = ok ? 0 : errno;
            lock.lock();
            m_error = error;
            m_durable = to;
            m_changed.notify_all();
            if (!ok) {
                return;
            }
        }
    }

    const int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    uint64_t m_ready;   // handed to writeback up to here
    uint64_t m_durable; // flushed to the device up to here
    int m_error = 0;
    bool m_stop = false;
    std::thread m_thread;
};
#endif

// The body's file, written in large blocks (libcurl hands the body over in small pieces) and
// made durable behind the write position where the system allows it.
class FileSink {
public:
    using Observer = std::function<void(std::vector<uint8_t>& block)>;

    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    ~FileSink() { Close(); }

    static std::unique_ptr<FileSink> Open(const std::string& path, bool append, uint64_t start, Observer observer,
                                          std::string& error) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
        if (fd < 0) {
            error = "cannot open " + path + ": " + std::strerror(errno);
            return nullptr;
        }
        return std::unique_ptr<FileSink>(new FileSink(fd, start, std::move(observer)));
    }

    bool Append(std::span<const uint8_t> bytes, std::string& error) {
        while (!bytes.empty()) {
            const std::size_t n = std::min(bytes.size(), kBlock - m_block.size());
            m_block.insert(m_block.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            bytes = bytes.subspan(n);
            if (m_block.size() == kBlock && !WriteBlock(error)) {
                return false;
            }
        }
        return true;
    }
    // Writes out the bytes held back, so a stalled transfer's file holds all that arrived.
    bool Drain(std::string& error) { return m_block.empty() || WriteBlock(error); }
    // Writes what is left, makes the file durable and closes it; the first failure wins.
    bool Close(std::string* error = nullptr) {
        if (m_fd < 0) {
            return true;
        }
        std::string failure;
        bool ok = m_block.empty() || WriteBlock(failure);
#if defined(__linux__)
        if (m_flusher) {
            const int flushError = m_flusher->Stop();
            m_flusher.reset();
            if (ok && flushError != 0) {
                ok = false;
                failure = std::string("flush failed: ") + std::strerror(flushError);
            }
        }
#endif
        if (ok && ::fsync(m_fd) != 0) {
            ok = false;
            failure = std::string("flush failed: ") + std::strerror(errno);
        }
        if (::close(m_fd) != 0 && ok) {
            ok = false;
            failure = std::string("flush failed: ") + std::strerror(errno);
        }
        m_fd = -1;
        if (!ok && error != nullptr) {
            *error = failure;
        }
        return ok;
    }

private:
    static constexpr std::size_t kBlock = 1u << 20;
    static constexpr uint64_t kKickStep = 8u << 20;

    FileSink(int fd, uint64_t start, Observer observer)
        : m_fd(fd), m_start(start), m_written(start), m_kicked(start), m_observer(std::move(observer)) {
        m_block.reserve(kBlock);
    }

    bool WriteBlock(std::string& error) {
        std::size_t done = 0;
        while (done < m_block.size()) {
            const ssize_t n = ::write(m_fd, m_block.data() + done, m_block.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                error = std::string("write failed: ") + std::strerror(n < 0 ? errno : EIO);
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        m_written += m_block.size();
#if defined(__linux__)
        // Only starts the writes; the flusher waits for them. Small files never get one.
        if (m_written - m_kicked >= kKickStep) {
            if (::sync_file_range(m_fd, static_cast<off_t>(m_kicked), static_cast<off_t>(m_written - m_kicked),
                                  SYNC_FILE_RANGE_WRITE) != 0) {
                error = std::string("write failed: ") + std::strerror(errno);
                return false;
            }
            if (!m_flusher) {
                m_flusher = std::make_unique<Flusher>(m_fd, m_start);
            }
            if (const int flushError = m_flusher->Ready(m_written); flushError != 0) {
                error = std::string("flush failed: ") + std::strerror(flushError);
                return false;
            }
            m_kicked = m_written;
        }
#endif
        if (m_observer) {
            m_observer(m_block); // may take the storage
        }
        m_block.clear();
        m_block.reserve(kBlock);
        return true;
    }

    int m_fd;
    [[maybe_unused]] const uint64_t m_start; // the resumed prefix
    uint64_t m_written;                      // bytes in the file
    [[maybe_unused]] uint64_t m_kicked;      // handed to writeback up to here
    Observer m_observer;
    std::vector<uint8_t> m_block;
#if defined(__linux__)
    std::unique_ptr<Flusher> m_flusher;
#endif
};

int64_t ParseNumber(std::string_view text) {
    int64_t v = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : -1;
}
} // namespace

std::unique_ptr<BackgroundTransfer> BackgroundTransfer::Start(Options options) {
    std::unique_ptr<BackgroundTransfer> transfer(new BackgroundTransfer());
    transfer->m_options = std::move(options);
    Http::GlobalInit();
    transfer->m_thread = std::thread([t = transfer.get()] { t->Run(); });
    return transfer;
}

BackgroundTransfer::~BackgroundTransfer() {
    Cancel();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

float BackgroundTransfer::progress() const {
    const int64_t total = expected();
    if (total <= 0) {
        return isDone() && m_ok ? 1.0f : 0.0f;
    }
    return static_cast<float>(static_cast<double>(received()) / static_cast<double>(total));
}

const std::string& BackgroundTransfer::error() const {
    static const std::string none;
    return isDone() ? m_error : none;
}

const std::vector<uint8_t>& BackgroundTransfer::bytes() const {
    static const std::vector<uint8_t> none;
    return isDone() ? m_body : none;
}

void BackgroundTransfer::Run() {
    const bool toFile = !m_options.filePath.empty();
    const uint64_t bound = m_options.maxBytes;
    uint64_t offset = 0;
    std::error_code ec;
    if (toFile && fs::is_regular_file(m_options.filePath, ec)) {
        offset = fs::file_size(m_options.filePath, ec);
        if (ec) {
            offset = 0;
        }
        // A file that already holds the whole bound has nothing left to resume: a range from
        // its end is unsatisfiable on an ordinary server, and any byte more passes the bound.
        if (bound > 0 && offset >= bound) {
            fs::remove(m_options.filePath, ec);
            offset = 0;
        }
    }
    std::unique_ptr<FileSink> file;
    std::string failure;
    bool tooLong = false;
    bool unsatisfiable = false;
    uint64_t have = 0;
    HttpResponse response;
    // A resume answered "range not satisfiable" goes again once, from the start.
    for (int pass = 0; pass < 2; ++pass) {
        HttpRequest request;
        request.url = m_options.url;
        request.connectTimeoutMs = m_options.connectTimeoutMs;
        request.timeoutMs = m_options.timeoutMs;
        request.cancel = &m_cancel;
        request.bufferSize = 256 * 1024;
        if (offset > 0) {
            request.headers.push_back("Range: bytes=" + std::to_string(offset) + "-");
        }
        unsatisfiable = false;
        const auto refuseLonger = [&] {
            tooLong = true;
            failure = "body longer than " + std::to_string(bound) + " bytes";
            return false;
        };
        request.onHead = [&](long status, std::string_view headers) {
            m_status = status;
            if (status == 416 && offset > 0) {
                unsatisfiable = true;
                return false;
            }
            if (status >= 400) {
                return true; // the error body is read into memory below and reported
            }
            const int64_t length = ParseNumber(HeaderValue(headers, "content-length"));
            bool resume = false;
            if (status == 206 && offset > 0) {
                const std::string prefix = "bytes " + std::to_string(offset) + "-";
                resume = HeaderValue(headers, "content-range").substr(0, prefix.size()) == prefix;
                if (!resume) {
                    failure = "unexpected range in the answer";
                    return false;
                }
            }
            have = resume ? offset : 0;
            m_received.store(have, std::memory_order_release);
            if (length >= 0) {
                m_expected.store(static_cast<int64_t>(have) + length, std::memory_order_release);
                if (bound > 0 && have + static_cast<uint64_t>(length) > bound) {
                    return refuseLonger();
                }
            }
            if (m_options.onStart && !m_options.onStart(have)) {
                failure = "abandoned at the start of the body";
                return false;
            }
            if (toFile) {
                file = FileSink::Open(m_options.filePath, resume, have, m_options.onBody, failure);
                if (!file) {
                    return false;
                }
            }
            return true;
        };
        request.onData = [&](std::span<const uint8_t> bytes) {
            if (m_status >= 400) {
                return true;
            }
            if (bound > 0 && have + bytes.size() > bound) {
                return refuseLonger();
            }
            if (file) {
                if (!file->Append(bytes, failure)) {
                    return false;
                }
            } else {
                m_body.insert(m_body.end(), bytes.begin(), bytes.end());
            }
            have += bytes.size();
            m_received.store(have, std::memory_order_release);
            return true;
        };
        request.onIdle = [&] {
            if (file && failure.empty() && !file->Drain(failure)) {
                m_cancel.store(true, std::memory_order_release);
            }
        };
        response = Http::Perform(request);
        if (!unsatisfiable || m_cancel.load(std::memory_order_acquire)) {
            break;
        }
        // What the file holds is not a prefix of what the server has.
        fs::remove(m_options.filePath, ec);
        offset = 0;
    }
    bool ok = response.ok && failure.empty() && !unsatisfiable;
    if (file) {
        std::string closeFailure;
        if (!file->Close(&closeFailure)) {
            ok = false;
            if (failure.empty()) {
                failure = closeFailure;
            }
        }
    }
    // A body that passes the bound is not the file asked for: none of it is kept to resume.
    if (tooLong && toFile) {
        fs::remove(m_options.filePath, ec);
    }
    m_ok = ok;
    m_error = ok ? std::string() : (!failure.empty() ? failure : response.error);
    if (!ok && m_error.empty()) {
        m_error = "HTTP status " + std::to_string(m_status);
    }
    m_done.store(true, std::memory_order_release);
}

} // namespace vor::web
