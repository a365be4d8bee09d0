/*
 * Drives the generic state machine with small scripted states and compares the exact order of the
 * Enter, Execute and Exit calls it makes. The states write into a log held by the owner, which the
 * machine passes to their hooks. A table case builds a new machine, runs its setup, clears the
 * log, acts, and then checks both the log and the machine's state. Registered states belong to the
 * machine, while global states are lent to it by pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/ships/FSMStateMachine.h"
#include "platform/log/Log.h"

namespace vor {
namespace {

using Logic::Fight::FSM::FSMState;
using Logic::Fight::FSM::FSMStateMachine;

// A and B are registered by Machine. G belongs to the global states, which are set directly and
// not registered, and H is unknown to Machine, so it serves for the unregistered id.
enum class Id { A, B, G, H };

struct Owner {
    std::vector<std::string> log;
};

// Writes "<name>.<Call>" into its owner's log.
class Scripted : public FSMState<Owner*, Id> {
public:
    Scripted(Id id, std::string name) : m_id(id), m_name(std::move(name)) {}
    Id StateID() const override { return m_id; }
    void Enter(Owner* o) override { o->log.push_back(m_name + ".Enter"); }
    void Execute(Owner* o) override { o->log.push_back(m_name + ".Execute"); }
    void Exit(Owner* o) override { o->log.push_back(m_name + ".Exit"); }

private:
    Id m_id;
    std::string m_name;
};

// States that keep the defaults of FSMState.
class Silent : public FSMState<Owner*, Id> {
public:
    Id StateID() const override { return Id::H; }
};

// The owner is declared before the machine that receives its address, since members are built in
// order of declaration. a and b point at states the machine owns and are kept to compare with what
// it reports; g and g2 are owned here because the machine merely borrows its global state.
struct Machine {
    Owner owner;
    FSMStateMachine<Owner*, Id> fsm{&owner};
    Scripted* a;
    Scripted* b;
    Scripted g{Id::G, "G"};
    Scripted g2{Id::G, "G2"};
    Machine() {
        // RegisterState hands back the stored state as its base type, or null for an id already
        // taken. Both ids are new here, so the casts have a real Scripted to work on.
        a = static_cast<Scripted*>(fsm.RegisterState(std::make_unique<Scripted>(Id::A, "A")));
        b = static_cast<Scripted*>(fsm.RegisterState(std::make_unique<Scripted>(Id::B, "B")));
    }
};

TEST(FSMStateMachineTest, ScriptedEdgeCases) {
    struct Case {
        const char* name;
        std::function<void(Machine&)> setup; // its calls are not logged
        std::function<void(Machine&)> act;
        std::vector<std::string> log;
        std::function<bool(Machine&)> after;
    };
    const std::vector<Case> cases = {
        {"a new machine does nothing",
         nullptr,
         [](Machine& m) {
             m.fsm.Update();
             m.fsm.RevertToPreviousState();
         },
         {},
         [](Machine& m) {
             // With no current state the query answers false for both ids instead of reading
             // through a null pointer.
             return m.fsm.GetCurrentState() == nullptr && !m.fsm.IsInState(Id::A) && !m.fsm.IsInState(Id::B);
         }},
        {"first change enters only",
         nullptr,
         [](Machine& m) { m.fsm.ChangeState(Id::A); },
         {"A.Enter"},
         [](Machine& m) { return m.fsm.IsInState(Id::A) && m.fsm.GetPreviousState() == nullptr; }},
        {"A to B exits before entering",
         [](Machine& m) { m.fsm.ChangeState(Id::A); },
         [](Machine& m) { m.fsm.ChangeState(Id::B); },
         {"A.Exit", "B.Enter"},
         [](Machine& m) { return m.fsm.GetPreviousState() == m.a && m.fsm.GetCurrentState() == m.b; }},
        {"revert swaps current and previous",
         [](Machine& m) {
             m.fsm.ChangeState(Id::A);
             m.fsm.ChangeState(Id::B);
         },
         [](Machine& m) { m.fsm.RevertToPreviousState(); },
         {"B.Exit", "A.Enter"},
         [](Machine& m) { return m.fsm.IsInState(Id::A) && m.fsm.GetPreviousState() == m.b; }},
        {"two reverts return to where they began",
         [](Machine& m) {
             m.fsm.ChangeState(Id::A);
             m.fsm.ChangeState(Id::B);
         },
         [](Machine& m) {
             // The second revert goes back to the state just left, because a revert makes that one
             // the previous state: B to A, then A to B. It is a swap of two and no deeper history.
             m.fsm.RevertToPreviousState();
             m.fsm.RevertToPreviousState();
         },
         {"B.Exit", "A.Enter", "A.Exit", "B.Enter"},
         [](Machine& m) { return m.fsm.IsInState(Id::B); }},
        {"A to A exits and enters again",
         [](Machine& m) { m.fsm.ChangeState(Id::A); },
         [](Machine& m) { m.fsm.ChangeState(Id::A); },
         {"A.Exit", "A.Enter"},
         [](Machine& m) { return m.fsm.GetPreviousState() == m.a && m.fsm.GetCurrentState() == m.a; }},
        {"global runs before current",
         [](Machine& m) {
             m.fsm.SetGlobalState(&m.g);
             m.fsm.ChangeState(Id::A);
         },
         [](Machine& m) { m.fsm.Update(); },
         {"G.Execute", "A.Execute"},
         nullptr},
        {"replacing the global enters the new one only",
         [](Machine& m) { m.fsm.SetGlobalState(&m.g); },
         [](Machine& m) {
             // The old global state gets no Exit call, so one that needs tidying up must be tidied
             // by whoever replaces it.
             m.fsm.SetGlobalState(&m.g2);
             m.fsm.Update();
         },
         {"G2.Enter", "G2.Execute"},
         nullptr},
        {"an empty global is skipped",
         [](Machine& m) { m.fsm.SetGlobalState(&m.g); },
         [](Machine& m) {
             m.fsm.SetGlobalState(nullptr);
             m.fsm.Update();
         },
         {},
         nullptr},
        {"an unregistered id is ignored",
         [](Machine& m) { m.fsm.ChangeState(Id::A); },
         [](Machine& m) { m.fsm.ChangeState(Id::H); },
         {},
         [](Machine& m) { return m.fsm.IsInState(Id::A); }},
        {"an unregistered current state stays current and executed",
         [](Machine& m) {
             // Removal takes the state out of the table but does not destroy it while it is
             // current: Update still executes it. The change to A afterwards finds no entry and is
             // ignored, so no second A.Enter is logged, and removing the unknown H does nothing.
             m.fsm.ChangeState(Id::A);
             m.fsm.UnRegisterState(Id::A);
         },
         [](Machine& m) {
             m.fsm.Update();
             m.fsm.ChangeState(Id::A);
             m.fsm.UnRegisterState(Id::H);
         },
         {"A.Execute"},
         [](Machine& m) { return m.fsm.IsInState(Id::A); }},
        {"clearing the table keeps current and previous",
         [](Machine& m) {
             m.fsm.ChangeState(Id::A);
             m.fsm.ChangeState(Id::B);
             m.fsm.ClearAllState();
         },
         [](Machine& m) {
             // This change looks A up in the emptied table and is ignored. The revert works all
             // the same, since it uses the remembered state and not the table.
             m.fsm.ChangeState(Id::A);
             m.fsm.RevertToPreviousState();
             m.fsm.Update();
         },
         {"B.Exit", "A.Enter", "A.Execute"},
         [](Machine& m) { return m.fsm.GetPreviousState() == m.b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        // An empty std::function tests false; calling one would throw, so cases without a setup or
        // a final check are skipped here and below.
        if (c.setup) {
            c.setup(m);
        }
        // Drops what the setup logged, so that the list in a case holds the calls of act alone.
        m.owner.log.clear();
        c.act(m);
        EXPECT_EQ(m.owner.log, c.log);
        if (c.after) {
            EXPECT_TRUE(c.after(m));
        }
    }
}

TEST(FSMStateMachineTest, DuplicateRegistrationIsRefusedAndTheFirstKept) {
    Machine m;
    // The capture has to exist before the second registration, or the message would be gone by the
    // time it is looked for.
    log::Capture capture;
    EXPECT_EQ(m.fsm.RegisterState(std::make_unique<Scripted>(Id::A, "A2")), nullptr) << "the caller learns it";
    EXPECT_TRUE(capture.Contains("FSMStateMachine.RegisterState : state id already registered"));
    m.fsm.ChangeState(Id::A);
    // A2.Enter in the log would mean that the later state had replaced the first.
    EXPECT_EQ(m.owner.log, (std::vector<std::string>{"A.Enter"}));
}

// Silent overrides nothing but the id, so entering and updating it runs the base class hooks,
// which must leave the owner's log empty.
TEST(FSMStateMachineTest, DefaultHooksDoNothing) {
    Owner owner;
    FSMStateMachine<Owner*, Id> fsm(&owner);
    ASSERT_NE(fsm.RegisterState(std::make_unique<Silent>()), nullptr);
    fsm.ChangeState(Id::H);
    fsm.Update();
    EXPECT_TRUE(fsm.IsInState(Id::H));
    EXPECT_TRUE(owner.log.empty());
}

} // namespace
} // namespace vor
