// Warnings handed over from four threads while the main thread steps frames: one warning per
// frame, none lost, each thread's texts in the order it sent them. Run under ThreadSanitizer.

#include <atomic>
#include <map>
#include <thread>

#include "tests/ui/support/NoticeFixture.h"

namespace vor::test {
namespace {

using SynWarmingThreads = NoticeFixture;

TEST_F(SynWarmingThreads, OneWarningPerFrameEachThreadInOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 50; // within the queue's bound
    std::atomic<int> ready{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kEach; ++i) {
                mm->AddSynWarming(std::to_string(t) + ":" + std::to_string(i));
            }
            finished.fetch_add(1);
        });
    }
    std::size_t shownBefore = 0;
    int frames = 0;
    // Frames run while the threads post (however late they start), then until the queue drains.
    while (frames < 1000000 && (finished.load() < kThreads || shownBefore < kThreads * kEach)) {
        engine::Engine::Step(0.01f);
        ++frames;
        const std::size_t shown = screen.Lines().size(); // only warnings are shown here
        EXPECT_LE(shown - shownBefore, 1u) << "more than one warning in a frame";
        shownBefore = shown;
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const auto lines = LinesWith("MessageManager: warningMessage ");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
    std::map<int, int> next;
    for (const std::string& line : lines) {
        const std::string text = line.substr(line.rfind(' ') + 1);
        const int thread = std::stoi(text.substr(0, text.find(':')));
        const int index = std::stoi(text.substr(text.find(':') + 1));
        EXPECT_EQ(index, next[thread]++) << line;
    }
}

} // namespace
} // namespace vor::test
