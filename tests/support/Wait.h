#pragma once
// Polls `done` every 2 ms until it holds or `limit` has passed; true when it held.

#include <chrono>
#include <functional>
#include <thread>

namespace vor::test {

inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace vor::test
