/*
 * Registers hand-driven operations with the shared AsyncOperationMgr, advances time one tick at a
 * time, and checks how often, in what order and for how long the callbacks run. Callbacks made by
 * Record append to one list of strings, so an expected vector states both the order and the number
 * of calls. Pool checks take a PoolCount reading first and compare against it, because the pools
 * are static and keep records from earlier tests. The manager is a singleton too, so each test
 * starts from the state the previous teardown left.
 */
#include "resources/async/AsyncOperationMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/time/TimerMgr.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/files/AsyncLoadKey.h"

namespace vor {
namespace {

// An engine operation whose progress the test drives.
class ScriptedOp : public engine::AsyncOperation {
public:
    void Finish() { Complete(); }
    void Advance(float p) { SetProgress(p); }
};

using SceneItem = AsyncOperationMgr::AsyncOperationItem<engine::AsyncOperation, std::any>;
using BundleItem = AsyncOperationMgr::AsyncOperationItem<engine::AsyncOperation, AsyncLoadKey>;

// Registrations live in the singleton, not in the fixture, and Record's callbacks point back into
// the fixture.
class AsyncOperationMgrTest : public ::testing::Test {
protected:
    // Must run before the fixture goes away: a registration left behind would be polled by a later
    // test's Frame and push into a destroyed calls vector.
    void TearDown() override { Mgr().Clear(); }

    static AsyncOperationMgr& Mgr() { return AsyncOperationMgr::Instance(); }
    // Steps the timers by hand, so polls happen when a test calls this and the results don't
    // depend on real time.
    static void Frame() { TimerMgr::Instance().ScaleTick(0.016f); }
    static std::shared_ptr<ScriptedOp> Op() { return std::make_shared<ScriptedOp>(); }

    // A callback that records "<tag>:<done>" for each call.
    SceneItem::OnProcess Record(const char* tag) {
        // The tag is captured as a bare pointer, so it must outlive the registration; string
        // literals do.
        return [this, tag](const std::shared_ptr<engine::AsyncOperation>& op) {
            calls.push_back(std::string(tag) + (op->isDone() ? ":done" : ":run"));
        };
    }

    std::vector<std::string> calls;
};

TEST_F(AsyncOperationMgrTest, AnOperationAlreadyDoneReachesItsCallbackOnceAtTheNextTick) {
    auto op = Op();
    op->Finish();
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    ASSERT_NE((Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(op, Record("a"))), nullptr);
    EXPECT_TRUE(calls.empty()) << "nothing is called while registering";
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"a:done"});
    EXPECT_EQ(Mgr().Count(), 0u);
    // A second tick proves that the done call ended the registration instead of repeating.
    Frame();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AsyncOperationMgrTest, TwoRegistrationsShareOneRecordCalledInOrderEachFrame) {
    auto op = Op();
    auto* first = Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(op, Record("a"));
    auto* second = Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(op, Record("b"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Mgr().Count(), 1u);
    Frame();
    Frame();
    // Two frames times two callbacks gives four entries, grouped by frame and not by callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:run", "b:run", "a:run", "b:run"}));
    calls.clear();
    op->Finish();
    Frame();
    // Finishing leads to one last call per callback; this extra frame would add more entries if
    // the record were still polled.
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:done", "b:done"}));
    EXPECT_EQ(Mgr().Count(), 0u);
}

TEST_F(AsyncOperationMgrTest, TheDoneFrameStillFindsTheRecordAndThenItGoesBackToItsPool) {
    auto op = Op();
    auto* item = Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(op, nullptr);
    // Runs inside Frame, while the record is being polled for the last time, so the lookup must
    // still give the same pointer.
    item->AddProcess([&](const std::shared_ptr<engine::AsyncOperation>& o) {
        EXPECT_EQ((Mgr().FindItem<engine::AsyncOperation, std::any>(o.get())), item);
    });
    // Read after registering, since the registration may itself have taken a record out of the
    // pool; the later +1 then counts this record's return alone.
    const int pooled = SceneItem::PoolCount();
    op->Finish();
    Frame();
    EXPECT_EQ(SceneItem::PoolCount(), pooled + 1);
    EXPECT_EQ((Mgr().FindItem<engine::AsyncOperation, std::any>(op.get())), nullptr);
    auto again = Op();
    EXPECT_EQ((Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(again, nullptr)), item)
        << "the pooled record is handed out again";
    EXPECT_EQ(item->opt, again);
    // The callback chained during the first use is gone, and the null callback passed on reuse
    // added no entry.
    EXPECT_TRUE(item->onProcess.empty());
}

TEST_F(AsyncOperationMgrTest, RemovingFromInsideTheCallbackStopsPolling) {
    auto op = Op();
    int count = 0;
    Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(op,
                                                              [&](const std::shared_ptr<engine::AsyncOperation>& o) {
                                                                  ++count;
                                                                  // The operation isn't done yet at this point, so the
                                                                  // removal alone ends the polling. Three frames and a
                                                                  // Finish still leave count at 1.
                                                                  Mgr().RemoveAsyncOperation(o.get());
                                                              });
    const int pooled = SceneItem::PoolCount();
    Frame();
    Frame();
    op->Finish();
    Frame();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Mgr().Count(), 0u);
    EXPECT_EQ(SceneItem::PoolCount(), pooled + 1) << "the dropped record is not lost";
}

TEST_F(AsyncOperationMgrTest, RemovingTheRecordInsideItsOwnCallbackWaitsUntilTheCallbacksReturn) {
    auto op = Op();
    auto* item = Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(op, nullptr);
    item->AddProcess([&](const std::shared_ptr<engine::AsyncOperation>&) {
        // The cast picks the overload that takes a record instead of an operation. The second
        // callback still runs in this frame, so the record can't be recycled until the whole chain
        // has returned.
        Mgr().RemoveAsyncOperation(static_cast<AsyncOperationMgr::IAsyncOperationItem*>(item));
        calls.push_back("first");
    });
    item->AddProcess(Record("second"));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second:run"}));
    Frame();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AsyncOperationMgrTest, ClearCallsNothingAndReturnsEveryRecordToItsPool) {
    auto a = Op();
    auto b = Op();
    Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(a, Record("a"));
    Mgr().AddAsyncOperation<engine::AsyncOperation, AsyncLoadKey>(b, Record("b"))->SetUserData({"ui/main", nullptr});
    // The two closed types keep separate pools, so each count should rise by exactly one.
    const int scenes = SceneItem::PoolCount();
    const int bundles = BundleItem::PoolCount();
    Mgr().Clear();
    EXPECT_EQ(Mgr().Count(), 0u);
    EXPECT_EQ(SceneItem::PoolCount(), scenes + 1);
    EXPECT_EQ(BundleItem::PoolCount(), bundles + 1);
    a->Finish();
    Frame();
    EXPECT_TRUE(calls.empty());
    // The operation was registered with std::any before; Clear ended that, so it may now be
    // registered with another type.
    auto* reused = Mgr().AddAsyncOperation<engine::AsyncOperation, AsyncLoadKey>(a, nullptr);
    EXPECT_EQ(reused->UserData().fileName, "") << "a pooled record comes back without the old key";
}

// A running callback chains more behind itself, past the inline first one: it stays valid
// while the list grows, and the chained ones run in the same frame, in order.
TEST_F(AsyncOperationMgrTest, ACallbackChainsMoreBehindItselfWhileRunning) {
    auto op = Op();
    int chained = 0;
    Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(
        op, [this, op, &chained, tag = std::string("first")](const std::shared_ptr<engine::AsyncOperation>&) {
            // The limit on chained holds across calls, so a second poll would add nothing more.
            for (int i = 0; i < 8 && chained < 8; ++i, ++chained) {
                Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(op, Record("c"));
            }
            calls.push_back(tag); // the captures are read after the list grew
        });
    Frame();
    // One entry from the running callback plus eight chained ones: nine calls in a single frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "c:run", "c:run", "c:run", "c:run", "c:run", "c:run", "c:run",
                                               "c:run"}));
}

TEST_F(AsyncOperationMgrTest, AnotherClosedTypeForTheSameOperationAnswersNone) {
    auto op = Op();
    auto* item = Mgr().AddAsyncOperation<engine::AsyncOperation, AsyncLoadKey>(op, Record("a"));
    item->SetUserData({"ui/main.prefab", &typeid(int)});
    log::Capture capture;
    EXPECT_EQ((Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(op, Record("b"))), nullptr);
    EXPECT_EQ((Mgr().FindItem<engine::AsyncOperation, std::any>(op.get())), nullptr);
    // One error comes from the refused registration and one from the refused lookup.
    EXPECT_EQ(capture.Errors().size(), 2u);
    EXPECT_TRUE(capture.Contains("registered with another record type"));
    EXPECT_EQ((Mgr().FindItem<engine::AsyncOperation, AsyncLoadKey>(op.get())), item);
    EXPECT_EQ(item->UserData().fileName, "ui/main.prefab");
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"a:run"}) << "the refused callback was not chained";
}

TEST_F(AsyncOperationMgrTest, NullOperationsAndUnknownOnesEndQuietly) {
    log::Capture capture;
    EXPECT_EQ((Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(nullptr, Record("a"))), nullptr);
    EXPECT_EQ((Mgr().FindItem<engine::AsyncOperation, std::any>(nullptr)), nullptr);
    auto op = Op();
    EXPECT_EQ((Mgr().FindItem<engine::AsyncOperation, std::any>(op.get())), nullptr);
    Mgr().RemoveAsyncOperation(op.get());
    // A bare nullptr would not say which overload is meant, hence the cast.
    Mgr().RemoveAsyncOperation(static_cast<AsyncOperationMgr::IAsyncOperationItem*>(nullptr));
    EXPECT_EQ(Mgr().GetAsyncOptionTimerOpr(TimerHandle()), nullptr);
    // An unknown operation is a normal answer and logs nothing, unlike a record type mismatch,
    // which logs an error.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(AsyncOperationMgrTest, TheOperationIsHeldUntilTheRegistrationEnds) {
    std::weak_ptr<ScriptedOp> weak;
    {
        auto op = Op();
        weak = op;
        Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(op, nullptr);
    }
    EXPECT_FALSE(weak.expired());
    // The locked pointer is a temporary that dies with this statement, so during Frame the
    // registration is again the sole holder.
    weak.lock()->Finish();
    Frame();
    EXPECT_TRUE(weak.expired());
}

// A registration ended mid-list leaves a place that the next one takes over: each of the
// remaining and the new registrations is polled once a frame, the ended one never again.
TEST_F(AsyncOperationMgrTest, ARegistrationTakingThePlaceOfAnEndedOneIsPolledAsItself) {
    auto a = Op();
    auto b = Op();
    auto c = Op();
    auto d = Op();
    Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(a, Record("a"));
    Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(b, Record("b"));
    Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(c, Record("c"));
    Mgr().RemoveAsyncOperation(b.get());
    // Uses the other record type on purpose: both types share one polling order.
    Mgr().AddAsyncOperation<engine::AsyncOperation, AsyncLoadKey>(d, Record("d"));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"d:run", "c:run", "a:run"})) << "newest first";
    calls.clear();
    d->Finish();
    Frame();
    Frame();
    // The finished one is called once, then the two others run in both frames: 1 + 2 + 2 entries.
    EXPECT_EQ(calls, (std::vector<std::string>{"d:done", "c:run", "a:run", "c:run", "a:run"}));
}

// A hot-fix of the timer event replaces every poll, as it replaces the method.
TEST_F(AsyncOperationMgrTest, AHotFixedTimerEventTakesThePoll) {
    auto op = Op();
    Mgr().AddAsyncOperation<engine::AsyncOperation, std::any>(op, Record("a"));
    int fixed = 0;
    auto& hooks = hook::Registry::Instance();
    ASSERT_TRUE(
        hooks.Set("AsyncOperationMgr.OnTimerEvent", std::function<void(AsyncOperationMgr*, TimerHandle, float)>(
                                                        [&](AsyncOperationMgr*, TimerHandle, float) { ++fixed; })));
    Frame();
    // Cleared before the checks, because the registry is shared and the hook refers to a local
    // counter.
    hooks.Clear("AsyncOperationMgr.OnTimerEvent");
    EXPECT_EQ(fixed, 1);
    EXPECT_TRUE(calls.empty());
    Frame();
    // The registration survived the hooked frame, and the missed poll isn't made up for: one
    // entry, not two.
    EXPECT_EQ(calls, std::vector<std::string>{"a:run"});
}

} // namespace
} // namespace vor
