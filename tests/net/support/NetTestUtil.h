#pragma once
// Small helpers of the connection tests: status and frame recorders, a gate that holds the
// network thread, and wire frames as a server sends them.

#include "net/NetThread.h"
#include "net/NetworkStatus.h"
#include "peers/WireFrames.h"

#include <asio/io_context.hpp>
#include <asio/post.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <span>
#include <vector>

namespace vor::testnet {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

class StatusRecorder {
public:
    void Add(NetworkStatus status) {
        std::lock_guard lock(m_mutex);
        m_list.push_back(status);
        m_changed.notify_all();
    }
    bool WaitFor(NetworkStatus status, std::chrono::milliseconds timeout = 5s) {
        return WaitForCount(status, 1, timeout);
    }
    // Waits until the status has been reported at least `count` times.
    bool WaitForCount(NetworkStatus status, std::size_t count, std::chrono::milliseconds timeout = 5s) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] {
            return static_cast<std::size_t>(std::count(m_list.begin(), m_list.end(), status)) >= count;
        });
    }
    std::vector<NetworkStatus> List() const {
        std::lock_guard lock(m_mutex);
        return m_list;
    }
    std::size_t Count(NetworkStatus status) const {
        std::lock_guard lock(m_mutex);
        return static_cast<std::size_t>(std::count(m_list.begin(), m_list.end(), status));
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_list.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<NetworkStatus> m_list;
};

// The body (bytes after the length field) of every frame the splitter delivers.
class FrameRecorder {
public:
    void Add(std::span<const uint8_t> buffer, int pos, uint32_t head) {
        std::lock_guard lock(m_mutex);
        m_frames.emplace_back(buffer.begin() + pos + 4, buffer.begin() + pos + 4 + static_cast<std::ptrdiff_t>(head));
        m_changed.notify_all();
    }
    bool WaitFor(std::size_t count, std::chrono::milliseconds timeout = 5s) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_frames.size() >= count; });
    }
    std::vector<Bytes> Frames() const {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Bytes> m_frames;
};

// Holds the network thread until Open (or destruction), so a test sees the state between a
// call and its completion.
class NetThreadGate {
public:
    NetThreadGate() {
        std::shared_future<void> opened = m_open.get_future().share();
        asio::post(Network::NetThread::Instance().Context(), [opened] { opened.wait(); });
    }
    ~NetThreadGate() { Open(); }
    void Open() {
        if (!m_opened) {
            m_opened = true;
            m_open.set_value();
        }
    }

private:
    std::promise<void> m_open;
    bool m_opened = false;
};

// Waits until every completion queued on the network thread so far has run.
inline void DrainNetThread() {
    std::promise<void> done;
    asio::post(Network::NetThread::Instance().Context(), [&done] { done.set_value(); });
    done.get_future().wait();
}

} // namespace vor::testnet

namespace vor::testnet {

// One frame as the client writes it.
struct ClientFrame {
    uint32_t cmd = 0;
    int32_t crc = 0;
    int32_t index = 0;
    int16_t seconds = 0;
    Bytes payload;
};

// Cuts the client's frames out of what a server received; `indexWidth` is 2 to the platform
// server, else 4.
inline std::vector<ClientFrame> ParseClientFrames(const Bytes& bytes, int indexWidth = 4) {
    auto le = [&](std::size_t at, int width) {
        uint32_t v = 0;
        for (int i = 0; i < width; ++i) {
            v |= uint32_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
        }
        return v;
    };
    std::vector<ClientFrame> out;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
        if (at + 4 + length > bytes.size()) {
            break;
        }
        ClientFrame f;
        f.cmd = le(at + 4, 4);
        f.crc = static_cast<int32_t>(le(at + 8, 4));
        f.index = indexWidth == 2 ? static_cast<int16_t>(le(at + 12, 2)) : static_cast<int32_t>(le(at + 12, 4));
        const std::size_t secAt = at + 12 + static_cast<std::size_t>(indexWidth);
        f.seconds = static_cast<int16_t>(le(secAt, 2));
        f.payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(secAt + 2),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + 4 + length));
        out.push_back(std::move(f));
        at += 4 + length;
    }
    return out;
}

} // namespace vor::testnet
