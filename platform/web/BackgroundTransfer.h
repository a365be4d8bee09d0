#pragma once
// A GET on a thread of its own, polled from the main thread: the body goes into memory or into
// a file, which is durable (fsync) before the transfer reports done. A file target that already
// holds bytes is resumed with a Range request when the server answers 206 from that offset, else
// written again from the start; one that already holds the whole bound, or whose range the server
// cannot satisfy (416), is deleted and fetched from the start. A body that passes the bound is
// refused as it does, and its file deleted. Progress, the end and the outcome are read through
// atomics; the destructor cancels and joins.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vor::web {

class BackgroundTransfer {
public:
    struct Options {
        std::string url;
        std::string filePath;  // empty: the body stays in memory
        uint64_t maxBytes = 0; // the whole body (with a resumed prefix) may not exceed it; 0: no bound
        long connectTimeoutMs = 15000;
        long timeoutMs = 0; // 0: none (the caller watches for stalls)
        // Observers on the transfer thread: onStart once the body's start is known (the length
        // of a resumed prefix, 0 when written from the start; false abandons), then, for a file
        // target, onBody with each block of the body once it is written. onBody may take the
        // block's storage (move it out, or swap in an empty vector); the transfer goes on with
        // whatever vector it is left.
        std::function<bool(uint64_t offset)> onStart;
        std::function<void(std::vector<uint8_t>& block)> onBody;
    };

    static std::unique_ptr<BackgroundTransfer> Start(Options options);
    ~BackgroundTransfer();
    BackgroundTransfer(const BackgroundTransfer&) = delete;
    BackgroundTransfer& operator=(const BackgroundTransfer&) = delete;

    bool isDone() const { return m_done.load(std::memory_order_acquire); }
    // Bytes of the body held so far (a resumed prefix included).
    uint64_t received() const { return m_received.load(std::memory_order_acquire); }
    // The whole body's length when the server gave it, else -1.
    int64_t expected() const { return m_expected.load(std::memory_order_acquire); }
    // received / expected, 0 while unknown.
    float progress() const;
    // Valid once done.
    bool ok() const { return isDone() && m_ok; }
    long status() const { return isDone() ? m_status : 0; }
    const std::string& error() const;
    const std::vector<uint8_t>& bytes() const;
    void Cancel() { m_cancel.store(true, std::memory_order_release); }

private:
    BackgroundTransfer() = default;
    void Run();

    Options m_options;
    std::thread m_thread;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_cancel{false};
    std::atomic<uint64_t> m_received{0};
    std::atomic<int64_t> m_expected{-1};
    // Written by the thread before m_done is set.
    bool m_ok = false;
    long m_status = 0;
    std::string m_error;
    std::vector<uint8_t> m_body;
};

} // namespace vor::web
