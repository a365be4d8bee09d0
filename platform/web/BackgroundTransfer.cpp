#include "platform/web/BackgroundTransfer.h"

#include "platform/web/Http.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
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

// Hands a file's body to the disk's writeback while it still arrives, step by step, so the
// sync that makes it durable before it is renamed into place finds little left to write.
class WriteBehind {
public:
    explicit WriteBehind(uint64_t start) : m_kicked(start) {}

    bool Due(uint64_t end) const {
#if defined(__linux__)
        return end - m_kicked >= kStep;
#else
        (void)end;
        return false; // the final sync does it all
#endif
    }
    // Once Due, after the file's first `end` bytes are flushed to the kernel. Only starts the
    // writes: waiting for them here would hold the transfer back.
    bool Written(int fd, uint64_t end) {
#if defined(__linux__)
        if (::sync_file_range(fd, static_cast<off_t>(m_kicked), static_cast<off_t>(end - m_kicked),
                              SYNC_FILE_RANGE_WRITE) != 0) {
            return false;
        }
#else
        (void)fd;
#endif
        m_kicked = end;
        return true;
    }

private:
    static constexpr uint64_t kStep = 8u << 20;
    uint64_t m_kicked; // handed to writeback up to here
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
    uint64_t offset = 0;
    std::error_code ec;
    if (toFile && fs::is_regular_file(m_options.filePath, ec)) {
        offset = fs::file_size(m_options.filePath, ec);
        if (ec) {
            offset = 0;
        }
    }
    std::FILE* file = nullptr;
    std::string failure;
    HttpRequest request;
    request.url = m_options.url;
    request.connectTimeoutMs = m_options.connectTimeoutMs;
    request.timeoutMs = m_options.timeoutMs;
    request.cancel = &m_cancel;
    request.bufferSize = 256 * 1024;
    if (offset > 0) {
        request.headers.push_back("Range: bytes=" + std::to_string(offset) + "-");
    }
    uint64_t have = 0;
    std::optional<WriteBehind> behind;
    request.onHead = [&](long status, std::string_view headers) {
        m_status = status;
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
        }
        if (m_options.onStart && !m_options.onStart(have)) {
            failure = "abandoned at the start of the body";
            return false;
        }
        if (toFile) {
            file = std::fopen(m_options.filePath.c_str(), resume ? "ab" : "wb");
            if (file == nullptr) {
                failure = "cannot open " + m_options.filePath + ": " + std::strerror(errno);
                return false;
            }
            behind.emplace(have);
        }
        return true;
    };
    request.onData = [&](std::span<const uint8_t> bytes) {
        if (m_status >= 400) {
            return true;
        }
        if (m_options.maxBytes > 0 && have + bytes.size() > m_options.maxBytes) {
            failure = "body longer than " + std::to_string(m_options.maxBytes) + " bytes";
            return false;
        }
        if (file != nullptr) {
            if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
                failure = std::string("write failed: ") + std::strerror(errno);
                return false;
            }
            const uint64_t end = have + bytes.size();
            if (behind->Due(end) && (std::fflush(file) != 0 || !behind->Written(::fileno(file), end))) {
                failure = std::string("write failed: ") + std::strerror(errno);
                return false;
            }
        } else {
            m_body.insert(m_body.end(), bytes.begin(), bytes.end());
        }
        if (m_options.onBody) {
            m_options.onBody(bytes);
        }
        have += bytes.size();
        m_received.store(have, std::memory_order_release);
        return true;
    };
    HttpResponse response = Http::Perform(request);
    bool ok = response.ok && failure.empty();
    if (file != nullptr) {
        if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) {
            ok = false;
            if (failure.empty()) {
                failure = std::string("flush failed: ") + std::strerror(errno);
            }
        }
        std::fclose(file);
    }
    m_ok = ok;
    m_error = ok ? std::string() : (!failure.empty() ? failure : response.error);
    if (!ok && m_error.empty()) {
        m_error = "HTTP status " + std::to_string(m_status);
    }
    m_done.store(true, std::memory_order_release);
}

} // namespace vor::web
