/*
 * Checks a state manager that looks states up by key in a table shared per pair of types and moves
 * a target between them. A change first asks for permission, then exits the old state and enters
 * the new one. The test states append each such call to the target's list, so comparing that list
 * proves both which calls ran and in what order.
 */
#include "core/events/StateMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vor {
namespace {

// Prepare is the zero value, which is the key a new manager starts under whether or not a state is
// registered there. Absent is never registered, so it stands for a failed lookup.
enum class Step { Prepare = 0, Check = 1, Download = 2, Absent = 9 };

struct Target {
    std::vector<std::string> calls;
};

// Permissions are fixed at construction, and calls are logged on the target passed in rather than
// in the state. One registered instance can therefore serve several managers, and the lists still
// show which target was acted on.
template <class V> class State : public Utils::IState<Step, V> {
public:
    State(std::string name, bool canEnter = true, bool canExit = true)
        : m_canEnter(canEnter), m_canExit(canExit), m_name(std::move(name)) {}
    bool CanEnter(V*) override { return m_canEnter; }
    bool CanExit(V*) override { return m_canExit; }
    void Enter(V* t) override { t->calls.push_back("enter " + m_name); }
    void Exit(V* t) override { t->calls.push_back("exit " + m_name); }
    void Process(V* t) override { t->calls.push_back("process " + m_name); }
    Step Id() const override { return m_id; }
    void SetId(Step value) override { m_id = value; }

    bool m_canEnter, m_canExit;

private:
    std::string m_name;
    Step m_id = Step::Prepare;
};

// The state table is shared by every manager of one pair of types, so each test has its own.
template <int N> struct TargetOf : Target {};

TEST(StateMgr, FirstChangeLeavesTheStateUnderTheZeroKey) {
    using Mgr = Utils::StateMgr<Step, TargetOf<1>>;
    using S = State<TargetOf<1>>;
    Mgr::Register(Step::Prepare, std::make_shared<S>("prepare"));
    Mgr::Register(Step::Check, std::make_shared<S>("check"));
    TargetOf<1> target;
    Mgr mgr(&target);
    EXPECT_EQ(mgr.CurrStateKey(), Step::Prepare);
    ASSERT_NE(mgr.CurrState(), nullptr);
    EXPECT_TRUE(mgr.ChangeState(Step::Check));
    // The starting state is exited although it was never entered: there is no "enter prepare"
    // before this.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"exit prepare", "enter check"}));
    EXPECT_EQ(mgr.CurrStateKey(), Step::Check);

    target.calls.clear();
    EXPECT_TRUE(mgr.ChangeState(Step::Check)) << "the current key is not special";
    EXPECT_EQ(target.calls, (std::vector<std::string>{"exit check", "enter check"}));

    TargetOf<1> other;
    mgr.Process(&other);
    EXPECT_EQ(other.calls, std::vector<std::string>{"process check"}) << "Process acts on its argument";
}

TEST(StateMgr, RefusedChangesKeepTheCurrentKeyAndRunNothing) {
    using Mgr = Utils::StateMgr<Step, TargetOf<2>>;
    using S = State<TargetOf<2>>;
    // The flags are entry, then exit: blocking can be entered but not left, while closed can never
    // be entered.
    auto blocking = std::make_shared<S>("blocking", true, false);
    auto closed = std::make_shared<S>("closed", false, true);
    auto open = std::make_shared<S>("open");
    Mgr::Register(Step::Check, blocking);
    Mgr::Register(Step::Download, closed);
    Mgr::Register(Step::Prepare, open);
    struct Case {
        const char* name;
        bool nullTarget;
        Step from, to;
    };
    const Case cases[] = {
        {"absent target", true, Step::Prepare, Step::Check},
        {"absent state", false, Step::Prepare, Step::Absent},
        {"refuses entry", false, Step::Prepare, Step::Download},
        {"blocked exit", false, Step::Check, Step::Prepare},
    };
    for (const Case& c : cases) {
        TargetOf<2> target;
        Mgr mgr(c.nullTarget ? nullptr : &target);
        // A new manager already stands at Prepare, so only the blocked exit row has to move first.
        // The calls logged by that move are cleared below, leaving just what the refused change
        // might add.
        if (c.from != Step::Prepare) {
            ASSERT_TRUE(mgr.ChangeState(c.from));
        }
        target.calls.clear();
        // Permission is settled before anything runs. Even when Download refuses entry, Prepare
        // has not been exited, so the target is never left between two states.
        EXPECT_FALSE(mgr.ChangeState(c.to)) << c.name;
        EXPECT_EQ(mgr.CurrStateKey(), c.from) << c.name;
        EXPECT_TRUE(target.calls.empty()) << c.name;
    }
}

TEST(StateMgr, NoStateUnderTheZeroKeyMeansNoExitAndNoProcess) {
    using Mgr = Utils::StateMgr<Step, TargetOf<3>>;
    using S = State<TargetOf<3>>;
    Mgr::Register(Step::Check, std::make_shared<S>("check"));
    TargetOf<3> target;
    Mgr mgr(&target);
    // With nothing under the starting key, Process does nothing and the first change goes straight
    // to entering Check, with no exit call.
    EXPECT_EQ(mgr.CurrState(), nullptr);
    mgr.Process(&target);
    EXPECT_TRUE(mgr.ChangeState(Step::Check));
    EXPECT_EQ(target.calls, std::vector<std::string>{"enter check"});
}

TEST(StateMgr, RegisteringAgainReplacesTheStateForEveryManager) {
    using Mgr = Utils::StateMgr<Step, TargetOf<4>>;
    using S = State<TargetOf<4>>;
    Mgr::Register(Step::Check, std::make_shared<S>("first"));
    TargetOf<4> a, b;
    Mgr ma(&a), mb(&b);
    // Replaced after both managers exist. Both still enter "second", so the state is looked up
    // when the change happens and not held from construction.
    Mgr::Register(Step::Check, std::make_shared<S>("second"));
    EXPECT_TRUE(ma.ChangeState(Step::Check));
    EXPECT_TRUE(mb.ChangeState(Step::Check));
    EXPECT_EQ(a.calls, std::vector<std::string>{"enter second"});
    EXPECT_EQ(b.calls, std::vector<std::string>{"enter second"});
    std::shared_ptr<Mgr::State> found;
    EXPECT_TRUE(Mgr::FindState(Step::Check, found));
    // A failed lookup also clears the output: found held the Check state from the call before and
    // is null afterwards.
    EXPECT_FALSE(Mgr::FindState(Step::Absent, found));
    EXPECT_EQ(found, nullptr);
}

} // namespace
} // namespace vor
