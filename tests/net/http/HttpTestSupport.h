#pragma once
// Frame driving and callback recording for the download tests.

#include "core/time/TimerMgr.h"
#include "net/http/HttpClientResponse.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vor::test {

// One frame of unscaled time for the timers.
inline void Frame(float dt = 1.0f / 60.0f) { TimerMgr::Instance().UnScaleTick(dt); }

// Frames on real time until `done` holds or `seconds` pass; true when it held.
inline bool FramesUntil(const std::function<bool()>& done, double seconds = 5.0) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!done()) {
        const auto now = Clock::now();
        if (now - start > std::chrono::duration<double>(seconds)) {
            return false;
        }
        Frame(std::chrono::duration<float>(now - last).count());
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// What a response's callbacks reported, from whichever thread.
struct Recorder {
    mutable std::mutex mutex;
    std::vector<int> errors;
    std::vector<float> progress; // at each read callback
    std::vector<int64_t> reads;
    int ends = 0;

    void Attach(NsHttpClient::HttpClientResponse& r) {
        r.OnErrorEvt = [this](NsHttpClient::HttpClientResponse&, int status) {
            std::lock_guard lock(mutex);
            errors.push_back(status);
        };
        r.OnEndEvt = [this](NsHttpClient::HttpClientResponse&) {
            std::lock_guard lock(mutex);
            ++ends;
        };
        r.OnReadEvt = [this](NsHttpClient::HttpClientResponse& self, int64_t read) {
            std::lock_guard lock(mutex);
            reads.push_back(read);
            progress.push_back(self.DownProcess());
        };
    }
    bool Finished() const {
        std::lock_guard lock(mutex);
        return ends > 0 || !errors.empty();
    }
    std::vector<int> Errors() const {
        std::lock_guard lock(mutex);
        return errors;
    }
    int Ends() const {
        std::lock_guard lock(mutex);
        return ends;
    }
};

} // namespace vor::test
