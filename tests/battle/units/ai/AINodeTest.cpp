/*
 * Evaluates and runs the composite AI nodes by hand, with scripted leaves that log their calls,
 * and compares the logs. A node works in two steps: OnCalculate answers an AIObject, where empty
 * means not met, and OnAction then acts on what the evaluation kept. The order matters, since
 * composites remember the chosen or met children between the two steps. Children are added as raw
 * pointers to objects on the test's stack, and the ship is passed as null because the nodes used
 * here do not need one. Delays advance through the engine's frame time.
 */
#include "battle/units/ai/AINode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/rules/FightTime.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Random.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::AINamespace {
namespace {

using Log = std::vector<std::string>;

// A leaf whose evaluation answers a scripted result and that writes down every call.
template <class Base> class Scripted : public Base {
public:
    Scripted(Log* log, std::string name, AIObject result) : m_log(log), m_name(std::move(name)), m_result(result) {}
    AIObject OnCalculate(Core*) override {
        m_log->push_back("calc " + m_name);
        return m_result;
    }
    void OnAction(Core*, const AIObject& cdt) override {
        // An empty object logs as "-", an integer as its digits and anything else as "obj", so a
        // false Bool can be told apart from an empty result.
        std::string what =
            cdt.empty() ? "-" : (cdt.kind() == AIObject::Kind::Int ? std::to_string(cdt.AsInt()) : "obj");
        m_log->push_back("act " + m_name + " " + what);
    }
    void OnReset() override { m_log->push_back("reset " + m_name); }
    void Set(AIObject r) { m_result = r; }

private:
    Log* m_log;
    std::string m_name;
    AIObject m_result;
};
using Cond = Scripted<ConditionNode>;
using Act = Scripted<ActionNode>;

const AIObject kNone;
AIObject X(int v) {
    return AIObject::Int(v);
}

class AINodeTest : public test::BattleTest {
protected:
    Log log;
    void Step(float dt) { engine::Engine::Step(dt); }
};

TEST_F(AINodeTest, SelectorTakesTheFirstMetChildAndHandsItsResultToTheActions) {
    struct Case {
        const char* name;
        bool bIsAction; // a non-condition child's own action step runs with an empty object
        Log expect;
    };
    // C is missing from both logs: evaluation ends at B, the first met child. Z receives B's
    // result 2 in either case.
    const Case cases[] = {
        {"condition child", false, {"calc A", "calc B", "act Z 2"}},
        {"action child", true, {"calc A", "calc B", "act B -", "act Z 2"}},
    };
    for (const Case& c : cases) {
        log.clear();
        SelectorNode sel;
        Cond a(&log, "A", kNone), cnd(&log, "B", X(2)), cc(&log, "C", X(3));
        Act act(&log, "B", X(2)), z(&log, "Z", kNone);
        sel.AddCondition(&a);
        sel.AddCondition(c.bIsAction ? static_cast<AINode*>(&act) : &cnd);
        sel.AddCondition(&cc);
        sel.AddAction(&z);
        const AIObject r = sel.OnCalculate(nullptr);
        // The selector answers itself and not B's result, so a parent can run it later; the 2 it
        // hands to Z is kept inside.
        EXPECT_EQ(r.AsNode(), &sel) << c.name;
        sel.OnAction(nullptr, r);
        EXPECT_EQ(log, c.expect) << c.name;
    }
}

TEST_F(AINodeTest, SelectorChoosesOBJECT_FALSEAndDoesNothingWithoutAChoice) {
    SelectorNode sel;
    Cond f(&log, "F", AIResult::OBJECT_FALSE);
    Act z(&log, "Z", kNone);
    sel.AddAction(&z);
    // Fresh and childless: not met, and the action step does nothing.
    EXPECT_TRUE(sel.OnCalculate(nullptr).empty());
    sel.OnAction(nullptr, {});
    EXPECT_TRUE(log.empty());
    sel.AddCondition(&f);
    // OBJECT_FALSE is an object and not an empty one, so a child that answers it counts as met and
    // is chosen.
    EXPECT_FALSE(sel.OnCalculate(nullptr).empty());
    sel.OnAction(nullptr, {});
    EXPECT_EQ(log, (Log{"calc F", "act Z obj"}));
}

// A selector whose children are no longer met forgets the child it chose before.
TEST_F(AINodeTest, SelectorForgetsItsEarlierChoice) {
    SelectorNode sel;
    Cond b(&log, "B", X(2));
    Act z(&log, "Z", kNone);
    sel.AddCondition(&b);
    sel.AddAction(&z);
    sel.OnAction(nullptr, sel.OnCalculate(nullptr));
    b.Set(kNone);
    log.clear();
    // Without clearing the choice, the action step below would run Z with the old 2.
    EXPECT_TRUE(sel.OnCalculate(nullptr).empty());
    sel.OnAction(nullptr, {});
    EXPECT_EQ(log, (Log{"calc B"}));
}

// Removing a child takes out its first occurrence only.
TEST_F(AINodeTest, CompositesRemoveTheFirstOccurrenceOfAChild) {
    SequenceNode seq;
    Cond a(&log, "A", X(1)), b(&log, "B", X(2));
    Act y(&log, "Y", kNone), z(&log, "Z", kNone);
    for (AINode* n : {static_cast<AINode*>(&a), static_cast<AINode*>(&b), static_cast<AINode*>(&a)}) {
        seq.AddCondition(n);
    }
    for (AINode* n : {static_cast<AINode*>(&y), static_cast<AINode*>(&z), static_cast<AINode*>(&y)}) {
        seq.AddAction(n);
    }
    seq.RemoveCondition(&a);
    seq.RemoveAction(&y);
    seq.OnAction(nullptr, seq.OnCalculate(nullptr));
    // The conditions A, B, A become B, A and the actions Y, Z, Y become Z, Y: the later duplicate
    // stays, in its place. Z and Y log "obj" because they receive the sequence itself, which is
    // what its evaluation returned.
    EXPECT_EQ(log, (Log{"calc B", "calc A", "act B 2", "act A 1", "act Z obj", "act Y obj"}));
}

TEST_F(AINodeTest, SequenceRunsEveryMetChildWithItsOwnResult) {
    SequenceNode seq;
    Act a(&log, "A", X(1)), c(&log, "C", X(3));
    Cond b(&log, "B", kNone);
    Act z(&log, "Z", kNone);
    seq.AddCondition(&a);
    seq.AddCondition(&b);
    seq.AddCondition(&c);
    seq.AddAction(&z);
    const AIObject r = seq.OnCalculate(nullptr);
    EXPECT_EQ(r.AsNode(), &seq);
    // The 9 goes to the child actions alone. Met children get the results they gave themselves, 1
    // and 3, and the unmet B is passed over without ending the sequence.
    seq.OnAction(nullptr, X(9));
    EXPECT_EQ(log, (Log{"calc A", "calc B", "calc C", "act A 1", "act C 3", "act Z 9"}));

    // As a root after an empty evaluation only the child actions run.
    log.clear();
    a.Set(kNone);
    c.Set(kNone);
    EXPECT_TRUE(seq.OnCalculate(nullptr).empty());
    seq.OnAction(nullptr, {});
    EXPECT_EQ(log, (Log{"calc A", "calc B", "calc C", "act Z -"}));
}

TEST_F(AINodeTest, ParallelStopsAtTheFirstUnmetChildAndIsMetWithoutChildren) {
    ParallelNode empty;
    EXPECT_EQ(empty.OnCalculate(nullptr).AsNode(), &empty);

    ParallelNode par;
    Cond a(&log, "A", X(1)), b(&log, "B", kNone), c(&log, "C", X(3));
    par.AddCondition(&a);
    par.AddCondition(&b);
    par.AddCondition(&c);
    EXPECT_TRUE(par.OnCalculate(nullptr).empty());
    // C is never evaluated, since one unmet child settles the result.
    EXPECT_EQ(log, (Log{"calc A", "calc B"}));
}

TEST_F(AINodeTest, DelayParallelWaitsOutItsTimeThenEvaluatesEveryFrameUntilReset) {
    DelayParallelNode node;
    node.time = 2.0f;
    // Frame time of the battle clock: 0.5 s per step.
    const bool expect[] = {false, false, false, false, true, true};
    for (bool e : expect) {
        Step(0.5f);
        EXPECT_EQ(!node.OnCalculate(nullptr).empty(), e) << node.m_timer;
    }
    node.OnReset();
    Step(0.5f);
    EXPECT_TRUE(node.OnCalculate(nullptr).empty());
}

TEST_F(AINodeTest, ParallelActsThroughEveryChildWithTheCallersObject) {
    ParallelNode par;
    Act a(&log, "A", X(1)), b(&log, "B", X(2)), z(&log, "Z", kNone), w(&log, "W", kNone);
    par.AddCondition(&a);
    par.AddCondition(&b);
    par.AddAction(&z);
    par.AddAction(&w); // child actions run in the order they were added
    ASSERT_FALSE(par.OnCalculate(nullptr).empty());
    log.clear();
    par.OnAction(nullptr, X(5));
    // Unlike a sequence, a parallel node passes the caller's object to its condition children too:
    // A and B log 5, not their own 1 and 2.
    EXPECT_EQ(log, (Log{"act A 5", "act B 5", "act Z 5", "act W 5"}));
}

// The start delay must be exceeded, counted over the frames.
TEST_F(AINodeTest, DelayQueueWaitsUntilItsDelayIsExceeded) {
    DelayQueueNode q;
    q.delayTime = 0.5f;
    q.waitTime = 0.0f;
    Cond a(&log, "A", X(1));
    q.AddCondition(&a);
    std::vector<bool> met;
    for (int frame = 0; frame < 3; ++frame) {
        Step(0.25f);
        met.push_back(static_cast<bool>(q.OnCalculate(nullptr)));
    }
    // The timer reads 0.25, 0.5 and 0.75 over the three frames, and 0.5 does not exceed a delay of
    // 0.5.
    EXPECT_EQ(met, (std::vector<bool>{false, false, true}));
}

TEST_F(AINodeTest, DelayQueueTriesOneChildPerSuccessAndPausesBetweenPasses) {
    DelayQueueNode q;
    q.delayTime = 0.0f;
    q.waitTime = 1.0f;
    Cond a(&log, "A", X(1)), b(&log, "B", X(2)), c(&log, "C", X(3));
    q.AddCondition(&a);
    q.AddCondition(&b);
    q.AddCondition(&c);
    std::vector<std::string> chosen;
    for (int frame = 0; frame < 9; ++frame) {
        Step(0.25f);
        // Cleared per frame, so the last entry of a met frame is the action just run.
        log.clear();
        if (q.OnCalculate(nullptr)) {
            q.OnAction(nullptr, X(0));
            chosen.push_back(log.back());
        } else {
            // An unmet frame is named by its first entry. The fourth frame resets the children for
            // a new pass and shows as "reset A"; a frame with an empty log is a pure wait.
            chosen.push_back(log.empty() ? "wait" : log.front());
        }
    }
    // Three passes of one child each, then the reset of a new pass, then 1 s of pause.
    EXPECT_EQ(chosen, (std::vector<std::string>{"act A 0", "act B 0", "act C 0", "reset A", "wait", "wait", "act A 0",
                                                "act B 0", "act C 0"}));
}

TEST_F(AINodeTest, RandomSelectorTriesEveryChildOnceAndAnswersFalseWhenNoneIsMet) {
    RandomSelectorNode rs;
    Cond a(&log, "A", kNone), b(&log, "B", kNone), c(&log, "C", kNone);
    Act z(&log, "Z", kNone);
    rs.AddCondition(&a);
    rs.AddCondition(&b);
    rs.AddCondition(&c);
    engine::Random::InitState(7);
    const AIObject r = rs.OnCalculate(nullptr);
    ASSERT_FALSE(r.empty()); // never empty: a parent counts it as met
    EXPECT_FALSE(r.AsBool());
    // The order of trying is random, so the log is sorted to check that each child was evaluated
    // once, whatever the order.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"calc A", "calc B", "calc C"}));
    log.clear();
    rs.OnAction(nullptr, r);
    EXPECT_TRUE(log.empty());

    b.Set(X(5));
    const AIObject met = rs.OnCalculate(nullptr);
    EXPECT_TRUE(met.AsBool());
    // How many children were tried before B depends on the random order, so those entries are
    // dropped before looking at the action.
    log.clear();
    // B gets its own result 5 from the evaluation, although the caller passes an empty object.
    rs.OnAction(nullptr, {});
    EXPECT_EQ(log, (Log{"act B 5"}));

    b.Set(kNone); // nothing met any more: the earlier choice is forgotten
    rs.OnCalculate(nullptr);
    log.clear();
    rs.OnAction(nullptr, {});
    EXPECT_TRUE(log.empty());
}

// A reset rewinds a delay queue: no child acts, the delay and the pause are waited out again,
// and the first child comes first.
TEST_F(AINodeTest, DelayQueueResetRewindsEverything) {
    DelayQueueNode q;
    q.delayTime = 0.5f;
    q.waitTime = 1.0f;
    Cond a(&log, "A", X(1)), b(&log, "B", X(2));
    q.AddCondition(&a);
    q.AddCondition(&b);
    for (int frame = 0; frame < 3; ++frame) {
        Step(0.25f);
        q.OnCalculate(nullptr);
    }
    ASSERT_EQ(log, (Log{"calc A"})); // the first pass starts without a pause
    q.OnReset();
    log.clear();
    q.OnAction(nullptr, X(0));
    EXPECT_TRUE(log.empty());
    std::vector<std::string> frames;
    for (int frame = 0; frame < 6; ++frame) {
        Step(0.25f);
        log.clear();
        frames.push_back(q.OnCalculate(nullptr) ? log.back() : "wait");
    }
    // The delay is exceeded in the third frame, at 0.75 s, and the pause then holds the queue
    // until the sixth. A is evaluated there and not B, although A had already had its turn before
    // the reset.
    EXPECT_EQ(frames, (std::vector<std::string>{"wait", "wait", "wait", "wait", "wait", "calc A"}));
}

// An action evaluates to a false value, which is still met: a selector picks it like any met child.
TEST_F(AINodeTest, AnActionEvaluatesAsAMetFalseValue) {
    ActionNode action;
    const AIObject r = action.OnCalculate(nullptr);
    ASSERT_EQ(r.kind(), AIObject::Kind::Bool);
    EXPECT_FALSE(r.AsBool());

    SelectorNode sel;
    Cond unmet(&log, "U", kNone);
    sel.AddCondition(&unmet);
    sel.AddCondition(&action);
    // The first child is empty and passed over; the action's false is a value, so the selector
    // stops there.
    EXPECT_EQ(sel.OnCalculate(nullptr).AsNode(), &sel);

    const AIObject always = Unconditional().OnCalculate(nullptr);
    ASSERT_EQ(always.kind(), AIObject::Kind::Bool);
    EXPECT_TRUE(always.AsBool());
}

TEST_F(AINodeTest, BaseNodeRunsAKeptNodeResultAndItsOwnAction) {
    AINode node;
    SelectorNode inner;
    Cond leaf(&log, "L", X(4));
    Act own(&log, "O", kNone);
    Act innerAct(&log, "I", kNone);
    inner.AddCondition(&leaf);
    inner.AddAction(&innerAct);
    EXPECT_TRUE(node.OnCalculate(nullptr).empty()); // no condition
    node.AddCondition(&inner);
    node.AddAction(&own);
    // The base node has one condition and one action. It returns its condition's result unchanged,
    // here the selector, and keeps it for the action step.
    EXPECT_EQ(node.OnCalculate(nullptr).AsNode(), &inner);
    node.OnAction(nullptr, X(8));
    // The kept selector runs first and hands its leaf's 4 to its own action; then the node's own
    // action runs with the caller's 8.
    EXPECT_EQ(log, (Log{"calc L", "act I 4", "act O 8"}));
}

} // namespace
} // namespace vor::AINamespace
