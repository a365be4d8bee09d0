/*
 * Checks where a log line goes: to the innermost live Capture, or to the sink from SetSink when
 * nothing captures. The sink outlasts the test that sets it, so that test has to take it away
 * again.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <thread>

namespace {
using vor::log::Capture;
using vor::log::Level;

TEST(Log, CaptureCollectsLinesByLevel) {
    Capture capture;
    vor::log::Info("hello");
    vor::log::Warning("careful");
    vor::log::ErrorAt("Ship.Fire", "no target");
    EXPECT_EQ(capture.Count(Level::Info), 1u);
    EXPECT_EQ(capture.Count(Level::Warning), 1u);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0], "Ship.Fire : no target");
    EXPECT_TRUE(capture.Contains("careful", Level::Warning));
    EXPECT_FALSE(capture.Contains("careful", Level::Error));
}

TEST(Log, NestedCaptureTakesLinesUntilItEnds) {
    Capture outer;
    {
        Capture inner;
        vor::log::Error("inner");
        EXPECT_EQ(inner.Errors().size(), 1u);
    }
    vor::log::Error("outer");
    ASSERT_EQ(outer.Errors().size(), 1u);
    EXPECT_EQ(outer.Errors()[0], "outer");
}

TEST(Log, SinkReceivesUncapturedLinesFromManyThreads) {
    std::atomic<int> lines{0};
    // The sink can run on several threads at once, hence the atomic counter: 4 threads of 100
    // lines give 400.
    vor::log::SetSink([&](Level, std::string_view) { lines.fetch_add(1); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) {
                vor::log::Info("x");
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // The sink refers to a local counter, so it is removed before that goes out of scope, and
    // after the joins so no line is missed.
    vor::log::SetSink(nullptr);
    EXPECT_EQ(lines.load(), 400);
}

}  // namespace
