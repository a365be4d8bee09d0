/*
 * Drives a per-frame coroutine scheduler by hand and records on which frame each routine step
 * lands. Starting a routine registers it under an id and runs none of its body. The update pass
 * then resumes it, honours what it yielded (null for the next frame, a wait in seconds, or a load
 * operation) and calls its completion callback once it ends normally. The fixture's frame helper
 * advances engine time before that pass, so waits see the new frame's delta.
 */
#include "core/time/CoroutineManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/log/Log.h"

namespace vor {
namespace {

// Exposes the id counter, to reach the wrap without two billion starts.
class Manager : public CoroutineManager {
public:
    using CoroutineManager::mCorID;
    using CoroutineManager::routineCount;
};

// Expected frame numbers are values of `frame`, which is raised before the pass, so the first pass
// is frame 1. gtest builds a new fixture for each test, so ids begin afresh too.
class CoroutineManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }

    // One frame: the engine's time advances, then the manager's pass.
    void Frame(float dt = 0.25f) {
        engine::Engine::Step(dt);
        ++frame;
        mgr.Update();
    }

    Manager mgr;
    int frame = 0;
};

// Not a coroutine, as it has no co_ keyword: the Routine it returns has no body behind it, and
// StartCoroutine answers it with id 0.
Routine EmptyRoutine() {
    return Routine{};
}

// Logs yields + 1 entries, since the code after the last yield needs one more step: 3 yields log
// frames 1, 2, 3, 4. `frame` is a reference so that each step reads the live count.
Routine Steps(std::vector<int>& log, const int& frame, int yields) {
    for (int i = 0; i < yields; ++i) {
        log.push_back(frame);
        co_yield nullptr;
    }
    log.push_back(frame);
}

TEST_F(CoroutineManagerTest, IdsStartAtTwoAndWrapBackToTwo) {
    auto done = []() -> Routine { co_return; };
    EXPECT_EQ(mgr.StartCoroutine(done()), 2);
    EXPECT_EQ(mgr.StartCoroutine(done()), 3);
    // mCorID holds the last id handed out, so the next is INT_MAX and the one after wraps to 2.
    // The wrap skips 0, which reports a start that was turned down.
    mgr.mCorID = INT_MAX - 1;
    EXPECT_EQ(mgr.StartCoroutine(done()), INT_MAX);
    {
        log::Capture capture;
        EXPECT_EQ(mgr.StartCoroutine(done()), 0) << "2 is still registered";
        EXPECT_TRUE(capture.Contains("CoroutineManager.StartCoroutine : the id 2 is still in use"));
    }
    Frame(); // every routine finishes
    mgr.mCorID = INT_MAX;
    EXPECT_EQ(mgr.StartCoroutine(done()), 2);
    EXPECT_EQ(mgr.StartCoroutine(EmptyRoutine()), 0);
}

TEST_F(CoroutineManagerTest, NoStepRunsOnStartAndEachFrameStepsOnce) {
    std::vector<int> steps;
    int callbackFrame = 0;
    int id = mgr.StartCoroutine(Steps(steps, frame, 3), [&] { callbackFrame = frame; });
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(mgr.HasCoroutine(id));
    // Six frames for four steps: the last two show that a finished routine is not resumed.
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(callbackFrame, 4);
    EXPECT_FALSE(mgr.HasCoroutine(id));
    EXPECT_EQ(mgr.routineCount, 0);
}

TEST_F(CoroutineManagerTest, WaitsForSecondsOfScaledFrameTime) {
    struct Case {
        const char* name;
        float seconds;
        std::vector<float> deltas;
        int resumeFrame; // counted from the frame that handed the wait back (frame 1)
    };
    // The delta of frame 1 is spent before the wait exists, so counting starts with frame 2. In
    // the uneven case 0.6 + 0.3 = 0.9 falls short and 0.2 more passes 1 on frame 4. A resumeFrame
    // of 0 means the routine never resumes.
    const Case cases[] = {
        {"1 s at 0.25", 1.0f, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 5},
        {"uneven", 1.0f, {0.1f, 0.6f, 0.3f, 0.2f, 0.2f}, 4},
        {"zero", 0.0f, {0.5f, 0.5f, 0.5f}, 2},
        {"paused time", 0.5f, {0.0f, 0.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        frame = 0;
        int resumed = 0;
        float seconds = c.seconds;
        // State goes in as parameters, not captures: parameters are kept in the coroutine frame,
        // while captures live in the lambda object, a temporary that is gone before the first
        // step.
        mgr.StartCoroutine([](int& resumed, const int& frame, float seconds) -> Routine {
            co_yield CoroutineManager::WaitForSeconds(seconds);
            resumed = frame;
        }(resumed, frame, seconds));
        if (c.resumeFrame == 0) {
            engine::Time::SetTimeScale(0.0f);
        }
        for (float d : c.deltas) {
            Frame(d);
        }
        EXPECT_EQ(resumed, c.resumeFrame) << c.name;
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(CoroutineManagerTest, WaitsForAnAsynchronousOperation) {
    engine::SceneManager::RegisterScene("Level", [](engine::Scene) {});
    int resumed = 0;
    float progress = -1.0f;
    mgr.StartCoroutine([](int& resumed, const int& frame, float& progress) -> Routine {
        auto op = engine::SceneManager::LoadSceneAsync("Level");
        co_yield op;
        progress = op->progress();
        resumed = frame;
    }(resumed, frame, progress));
    // The bound turns a load that never completes into a failed expectation instead of an endless
    // loop.
    for (int i = 0; i < 10 && resumed == 0; ++i) {
        Frame();
    }
    EXPECT_GT(resumed, 2) << "resumed only once the load was done";
    EXPECT_EQ(progress, 1.0f);
}

TEST_F(CoroutineManagerTest, DeletedRoutineIsNeverSteppedAgainNorCalledBack) {
    std::vector<int> steps;
    bool called = false;
    int id = mgr.StartCoroutine(Steps(steps, frame, 5), [&] { called = true; });
    Frame();
    EXPECT_TRUE(mgr.DeleteCoroutine(id));
    EXPECT_FALSE(mgr.DeleteCoroutine(id));
    for (int i = 0; i < 8; ++i) {
        Frame();
    }
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_FALSE(called);
    EXPECT_EQ(mgr.routineCount, 0) << "its id left the list";
}

TEST_F(CoroutineManagerTest, ChangesFromStepsAndCallbacksDuringAPass) {
    std::vector<std::string> log;
    int first = 0, second = 0, third = 0;
    first = mgr.StartCoroutine([](std::vector<std::string>& log) -> Routine {
        log.push_back("first");
        co_return;
    }(log));
    second = mgr.StartCoroutine(
        [](std::vector<std::string>& log) -> Routine {
            log.push_back("second");
            co_return;
        }(log),
        [&] {
            log.push_back("second done");
            mgr.DeleteCoroutine(first); // an earlier, already finished routine
            // Started by a callback: its first step runs in this same pass.
            mgr.StartCoroutine([](std::vector<std::string>& log) -> Routine {
                log.push_back("late");
                co_yield nullptr;
                log.push_back("late again");
            }(log));
        });
    // `third` is passed by reference and gets its id when StartCoroutine returns; the body can use
    // it because no step runs during the start. After deleting itself the step still runs on to
    // its yield, and is then not resumed.
    third = mgr.StartCoroutine([](std::vector<std::string>& log, Manager& mgr, int& third) -> Routine {
        log.push_back("third");
        mgr.DeleteCoroutine(third); // deletes itself while it runs
        co_yield nullptr;
        log.push_back("third again");
    }(log, mgr, third));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second done", "third", "late"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"late again"});
    EXPECT_FALSE(mgr.HasCoroutine(second));
    EXPECT_FALSE(mgr.HasCoroutine(third));
}

TEST_F(CoroutineManagerTest, FailingRoutineIsLoggedAndRemovedAndThePassGoesOn) {
    std::vector<int> steps;
    bool failedCallback = false;
    int bad = mgr.StartCoroutine(
        []() -> Routine {
            co_yield nullptr;
            throw std::runtime_error("file missing");
        }(),
        [&] { failedCallback = true; });
    int badCallback =
        mgr.StartCoroutine([]() -> Routine { co_return; }(), [] { throw std::runtime_error("listener broke"); });
    mgr.StartCoroutine(Steps(steps, frame, 2));
    log::Capture capture;
    // On frame 1 the callback of badCallback throws while `bad` merely yields; `bad` throws on
    // frame 2, hence the order of the error lines. A throwing routine gets no completion callback,
    // and neither failure stops the routine registered after them.
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"CoroutineManager.Update : the callback of routine " +
                                                              std::to_string(badCallback) + " failed: listener broke",
                                                          "CoroutineManager.Update : routine " + std::to_string(bad) +
                                                              " failed: file missing"}));
    EXPECT_FALSE(mgr.HasCoroutine(badCallback));
    EXPECT_FALSE(mgr.HasCoroutine(bad));
    EXPECT_FALSE(failedCallback);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace vor
