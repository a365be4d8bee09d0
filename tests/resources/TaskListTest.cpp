/*
 * Runs task lists over scripted tasks and checks how entries are stepped, ended, dropped and
 * released. A list works from its head: it steps a running task it owns, only waits for one it
 * does not own, and takes out one that has finished. Ownership, given when the task is added, also
 * decides whether result handlers and Release are run by the list. The last tests use real pooled
 * tasks, where a handle must tell a reused object from its earlier life.
 */
#include "resources/tasks/TaskList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "resources/tasks/BundleCreateAsyncTask.h"
#include "resources/tasks/WWWFileLoadTask.h"

namespace vor {
namespace {

// A task whose steps and end the test scripts; it counts what the list does to it.
class StepTask final : public ITask {
public:
    // With the default of 0 the task never finishes by stepping, because steps is already 1 at the
    // first comparison. Such a task ends only through Finish or SetResult.
    explicit StepTask(int finishAtStep = 0) : m_finishAt(finishAtStep) {}
    void Process() override {
        ++steps;
        if (steps == m_finishAt) {
            TaskOk();
        }
    }
    // Counts the call and gives nothing back, so a task on the stack can still be inspected after
    // a list has released it.
    void Release() override { ++releases; }
    // Ends the task without a step, so steps stays 0 and tests can tell whether a list stepped it.
    void Finish() { SetResult(1); }

    int steps = 0;
    int releases = 0;

private:
    int m_finishAt;
};

// The result codes: 0 running, any other done; above 0 succeeded, below 0 failed.
TEST(TaskListTest, AResultReadsAsRunningDoneSucceededOrFailed) {
    struct Case {
        int result;
        bool doing, ok, fail;
    };
    // The values 2 and -2 show that the sign decides, not the exact numbers 1 and -1.
    const Case cases[] = {
        {0, true, false, false},  {1, false, true, false},  {2, false, true, false},
        {-1, false, false, true}, {-2, false, false, true},
    };
    // One task runs through all the codes: setting a result again replaces the earlier one, even
    // when it had already finished.
    StepTask task;
    for (const Case& c : cases) {
        task.SetResult(c.result);
        EXPECT_EQ(task.IsDoing(), c.doing) << c.result;
        EXPECT_EQ(task.IsDone(), !c.doing) << c.result;
        EXPECT_EQ(task.IsOk(), c.ok) << c.result;
        EXPECT_EQ(task.IsFail(), c.fail) << c.result;
    }
}

// Both tasks are finished and owned; only the handlers differ. Without any, the entry is taken out
// and Release is not called, so such a task remains its creator's to release.
TEST(TaskListTest, AFinishedOwnedTaskIsReleasedOnlyWhenItHasResultHandlers) {
    StepTask quiet;
    StepTask heard;
    std::vector<std::string> events;
    heard.AddResultEvent([&](ITask* t) { events.push_back(t == &heard ? "first" : "?"); });
    heard.AddResultEvent([&](ITask*) { events.push_back("second"); });
    quiet.Finish();
    heard.Finish();
    TaskList list;
    list.AddTask(&quiet, true);
    list.AddTask(&heard, true);
    list.Process();
    // One pass handles one entry: the quiet head is gone and the heard task needs the second pass.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(quiet.releases, 0) << "no handlers: only taken out";
    list.Process();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(heard.releases, 1);
}

TEST(TaskListTest, ATaskTheListDoesNotOwnIsWaitedForAndNeverStepped) {
    // Would finish at its very first step, so a list that stepped it by mistake would empty itself
    // within the three passes below.
    StepTask foreign(1);
    int events = 0;
    foreign.AddResultEvent([&](ITask*) { ++events; });
    TaskList list;
    list.AddTask(&foreign, false);
    for (int i = 0; i < 3; ++i) {
        list.Process();
    }
    EXPECT_EQ(foreign.steps, 0);
    EXPECT_TRUE(list.Contains(&foreign));
    // Finishing the task from outside lets the next pass remove it, but the list runs neither its
    // handlers nor Release.
    foreign.Process(); // its own holder finishes it
    list.Process();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(events, 0) << "the holder ends a task the list does not own";
    EXPECT_EQ(foreign.releases, 0);
}

TEST(TaskListTest, AnOwnedRunningTaskIsSteppedOncePerPassAndEndedInThePassItFinishes) {
    // Finishes at step 3, so passes one and two leave it in the list. In the third the step sets
    // the result, and the handler and the removal follow without waiting for a fourth pass.
    StepTask task(3);
    int events = 0;
    task.AddResultEvent([&](ITask*) { ++events; });
    TaskList list;
    list.AddTask(&task, true);
    // Adding the task as owned also records the list as its owner.
    EXPECT_EQ(task._Owner(), &list);
    list.Process();
    list.Process();
    EXPECT_EQ(list.Count(), 1);
    list.Process();
    EXPECT_EQ(task.steps, 3);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(events, 1);
}

TEST(TaskListTest, ProcessDoneContinueEndsTheFinishedHeadAndStopsAtTheFirstRunningTask) {
    StepTask a;
    StepTask b;
    StepTask running;
    StepTask d;
    a.Finish();
    b.Finish();
    d.Finish();
    TaskList list;
    for (StepTask* t : {&a, &b, &running, &d}) {
        list.AddTask(t, true);
    }
    // a and b are ended, then the running task gets its one step and stops the call. d is already
    // finished but stays behind it, leaving two entries.
    list.ProcessDoneContinue();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_FALSE(list.Contains(&b));
    EXPECT_TRUE(list.Contains(&running));
    EXPECT_TRUE(list.Contains(&d)) << "handled in order, even though it finished first";
    EXPECT_EQ(running.steps, 1);

    StepTask e; // tasks outlive the lists that hold them
    StepTask f;
    // The contrast to the call above: with two finished tasks waiting, plain Process ends only the
    // first.
    TaskList single;
    e.Finish();
    f.Finish();
    single.AddTask(&e, true);
    single.AddTask(&f, true);
    single.Process();
    EXPECT_EQ(single.Count(), 1) << "Process handles one task per call";
}

TEST(TaskListTest, ACheckThatRejectsTheHeadDropsItWithoutEventOrRelease) {
    StepTask owned;
    int events = 0;
    owned.AddResultEvent([&](ITask*) { ++events; });
    owned.Finish();
    StepTask next;
    next.Finish();
    TaskList list;
    list.AddTask(&owned, true);
    list.AddTask(&next, true);
    // The check is asked about the head before anything is done to it. Returning false drops the
    // entry without a step, handler or Release, and this uses up the pass, so the next task stays.
    list.Process([&](ITask* t) { return t != &owned; });
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(owned.releases, 0);
    EXPECT_EQ(owned.steps, 0);
}

TEST(TaskListTest, TasksAreListedOnceAndRemovedWithoutSideEffects) {
    StepTask task;
    StepTask other;
    TaskList list;
    // A null task is ignored, and so is a second add of a task already listed, which leaves a
    // count of 1.
    list.AddTask(nullptr, true);
    list.AddTask(&task, true);
    list.AddTask(&task, true);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.Contains(nullptr));
    EXPECT_FALSE(list.Contains(&other));
    // Removing a task that is not listed, or null, changes nothing. Removing a listed one does not
    // release it, even if the list owns it.
    list.RemoveTask(&other);
    list.RemoveTask(nullptr);
    list.RemoveTask(&task);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(task.releases, 0);
    list.Process(); // nothing to do
}

TEST(TaskListTest, ClearReleasesOnlyTheTasksTheListOwns) {
    StepTask owned;
    StepTask foreign;
    TaskList list;
    list.AddTask(&owned, true);
    list.AddTask(&foreign, false);
    // Releases owned tasks whatever their state: this one is still running. The foreign task is
    // only forgotten, as its holder still has to release it.
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(owned.releases, 1);
    EXPECT_EQ(foreign.releases, 0);
}

TEST(TaskListTest, AReleasedPooledTaskReadsAsNoTaskAndItsReuseIsANewEntry) {
    WWWFileLoadTask* task = WWWFileLoadTask::Create("file:///none", engine::ThreadPriority::Low);
    ASSERT_NE(task, nullptr);
    task->SetUserData(std::string("record"));
    // Refers to this use of the pooled object and not just to its address, so it becomes empty on
    // release and stays so after the object is handed out again.
    TaskHandle old = task->Handle();
    TaskList list;
    list.AddTask(task, false);
    // Taken before the releases, because the pool is shared and its size depends on what ran
    // earlier. Two releases must raise it by exactly one, or the same object could later be handed
    // out twice.
    const int pooled = WWWFileLoadTask::GetPoolCount();
    task->Release();
    task->Release();
    EXPECT_EQ(WWWFileLoadTask::GetPoolCount(), pooled + 1) << "a second release stores nothing";
    EXPECT_FALSE(old);
    EXPECT_FALSE(old.UserData().has_value());
    EXPECT_FALSE(list.Contains(task));

    WWWFileLoadTask* reused = WWWFileLoadTask::Create("file:///other", engine::ThreadPriority::High);
    // The checks below mean something only if the address is the same, so the test stops here if
    // the pool returns another object.
    ASSERT_EQ(reused, task) << "the pool hands the same task out again";
    EXPECT_FALSE(old) << "the old handle stays stale";
    EXPECT_EQ(reused->Address(), "file:///other");
    EXPECT_FALSE(reused->UserData().has_value());
    list.AddTask(reused, false);
    // The stale entry and the new one share an address but count as two: the duplicate check does
    // not mistake the old use for the new one.
    EXPECT_EQ(list.Count(), 2);
    list.Process();
    EXPECT_EQ(list.Count(), 1) << "the stale entry is dropped; the new one waits for its holder";
    EXPECT_TRUE(list.Contains(reused));
    // The list does not own this task, so the test takes it out and then releases it itself.
    list.RemoveTask(reused);
    reused->Release();
}

// A list kept by a static made before the pool's first task, as the loader singletons keep
// their records: its end, while the program exits, still checks and releases the task.
TEST(TaskListDeathTest, AListKeptByAStaticEndsItsPooledTaskWhileTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: no pool made yet
    EXPECT_EXIT(
        {
            static TaskList list;
            list.AddTask(BundleCreateAsyncTask::Create("ships/corvette.ab", 0), true);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vor
