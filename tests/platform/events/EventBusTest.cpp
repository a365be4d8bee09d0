/*
 * Exercises a bus that keeps an ordered list of typed listeners under each text name and calls
 * them before Broadcast returns. The listeners write down what they receive, and the tests compare
 * those records with the expected calls. While a name has listeners it holds to their argument
 * types, and a mismatch goes to the log, where a Capture picks it up, instead of reaching a
 * listener. Each test makes its own bus; the free function's counter is the one piece of state
 * that outlives a test.
 */
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Counts allocations of this test program, to show a broadcast makes none.
#include "tests/support/AllocationCounter.h"

namespace {
using vor::events::BroadcastMode;
using vor::events::Delegate;
using vor::events::EventBus;
using vor::log::Capture;

enum class BattleState { PVE = 1, PVP = 2 };

struct Core {
    int id = 0;
};

// Records every call it receives, in order.
struct Panel {
    std::vector<std::string> calls;
    void OnEmpty() { calls.push_back("empty"); }
    void OnText(const std::string& text) { calls.push_back("text:" + text); }
    void OnFlag(bool flag) { calls.push_back(flag ? "flag:1" : "flag:0"); }
    // A null pointer is recorded as -1, which keeps it apart from a Core with the default id 0.
    void OnCore(Core* core) { calls.push_back("core:" + std::to_string(core ? core->id : -1)); }
    void OnFour(int a, BattleState s, bool b, float f) {
        calls.push_back("four:" + std::to_string(a) + "," + std::to_string(static_cast<int>(s)) + "," +
                        (b ? "1" : "0") + "," + std::to_string(f));
    }
    // This one is const so that registering const methods is covered too, which is why the field
    // it changes is mutable.
    void OnLong(std::int64_t id) const { seen += static_cast<int>(id); }
    mutable int seen = 0;
};

// A free function has no object to record into, so the test that uses it must set this back to
// zero first.
int g_freeCalls = 0;
void FreeListener(int v) {
    g_freeCalls += v;
}

TEST(EventBus, DeliversTypedArgumentsInOrderOfAdding) {
    EventBus bus;
    Panel a, b;
    Core core{7};
    bus.AddListener("LOGIC_2_UI_EMPTY", &a, &Panel::OnEmpty);
    bus.AddListener("Logic_2_UI_Play_Emoji", &a, &Panel::OnText);
    bus.AddListener("Logic_2_UI_Play_Emoji", &b, &Panel::OnText);
    bus.AddListener("FLAG", &a, &Panel::OnFlag);
    bus.AddListener("CORE", &a, &Panel::OnCore);
    bus.AddListener("FOUR", &b, &Panel::OnFour);

    Capture capture;
    bus.Broadcast("LOGIC_2_UI_EMPTY");
    bus.Broadcast("Logic_2_UI_Play_Emoji", "Smile"); // a literal travels as std::string
    bus.Broadcast("Logic_2_UI_Play_Emoji", std::string("Cry"));
    bus.Broadcast("FLAG", true);
    bus.Broadcast("CORE", &core);
    // The type is spelled out because a bare nullptr would be deduced as std::nullptr_t, which is
    // not the Core* the listener takes.
    bus.Broadcast<Core*>("CORE", nullptr);
    // The enum travels as its own type and is turned into 2 only by the listener's text;
    // std::to_string writes the float with six decimals.
    bus.Broadcast("FOUR", 3, BattleState::PVP, false, 0.5f);

    EXPECT_EQ(capture.Count(vor::log::Level::Error), 0u);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"empty", "text:Smile", "text:Cry", "flag:1", "core:7", "core:-1"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"text:Smile", "text:Cry", "four:3,2,0,0.500000"}));
}

TEST(EventBus, BroadcastWithoutListenersIsSilentUnlessRequired) {
    EventBus bus;
    Panel p;
    Capture capture;
    bus.Broadcast("NOBODY", 1, 2);
    bus.AddListener("GONE", &p, &Panel::OnFlag);
    bus.RemoveListener("GONE", &p, &Panel::OnFlag);
    bus.Broadcast("GONE", 5); // no listener left: even other types are dropped silently
    EXPECT_EQ(capture.Count(vor::log::Level::Error), 0u);

    // Only this mode turns a missing listener into a logged error; the same name was silent above.
    bus.Broadcast(BroadcastMode::RequireListener, "NOBODY");
    EXPECT_TRUE(capture.Contains("EventBus.Broadcast : event \"NOBODY\" has no listener"));
}

TEST(EventBus, MismatchedTypesAreReportedNotDelivered) {
    EventBus bus;
    Panel p;
    bus.AddListener("Battle_Status_Changed", &p, &Panel::OnFlag);

    struct Case {
        const char* what;
        void (*send)(EventBus&);
    };
    // Types must match exactly: the int 1 is not converted to bool, and too few or too many
    // arguments are refused as well. The lambdas capture nothing, so they fit the plain function
    // pointer.
    const Case cases[] = {
        {"int for bool", [](EventBus& b) { b.Broadcast("Battle_Status_Changed", 1); }},
        {"no argument", [](EventBus& b) { b.Broadcast("Battle_Status_Changed"); }},
        {"two arguments", [](EventBus& b) { b.Broadcast("Battle_Status_Changed", true, true); }},
        {"text", [](EventBus& b) { b.Broadcast("Battle_Status_Changed", "true"); }},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps the count of one error tied to a single send.
        Capture capture;
        c.send(bus);
        auto errors = capture.Errors();
        // Fatal, since errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("EventBus.Broadcast : event \"Battle_Status_Changed\" carries (bool)"),
                  std::string::npos)
            << errors[0];
    }
    EXPECT_TRUE(p.calls.empty());

    Capture capture;
    // The refused listener leaves the name as it was: one listener, still taking a bool, as the
    // broadcast below confirms.
    bus.AddListener("Battle_Status_Changed", &p, &Panel::OnText);
    EXPECT_TRUE(capture.Contains("EventBus.AddListener : event \"Battle_Status_Changed\" carries (bool)"));
    EXPECT_EQ(bus.ListenerCount("Battle_Status_Changed"), 1u);
    bus.Broadcast("Battle_Status_Changed", false);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"flag:0"}));
}

TEST(EventBus, NameTakesNewSignatureOnceItsListenersAreGone) {
    EventBus bus;
    Panel p;
    bus.AddListener("E", &p, &Panel::OnFlag);
    bus.RemoveListener("E", &p, &Panel::OnFlag);
    Capture capture;
    // Removing the last listener released the name from (bool), so a text listener is now accepted
    // without an error.
    bus.AddListener("E", &p, &Panel::OnText);
    bus.Broadcast("E", "x");
    EXPECT_EQ(capture.Count(vor::log::Level::Error), 0u);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"text:x"}));
}

TEST(EventBus, RemoveMatchesOwnerAndMethodAndTakesLastOccurrence) {
    EventBus bus;
    Panel a, b;
    bus.AddListener("T", &a, &Panel::OnText);
    bus.AddListener("T", &a, &Panel::OnText); // twice: fires twice
    bus.AddListener("T", &b, &Panel::OnText);
    bus.Broadcast("T", "1");
    EXPECT_EQ(a.calls.size(), 2u);

    bus.RemoveListener("T", &b, &Panel::OnFlag); // another signature on a live name: reported
    // Only one of the two equal entries goes, so three listeners become two and a still hears the
    // next broadcast once.
    bus.RemoveListener("T", &a, &Panel::OnText);
    EXPECT_EQ(bus.ListenerCount("T"), 2u);
    bus.RemoveListener("MISSING", &a, &Panel::OnText); // silent

    bus.Broadcast("T", "2");
    EXPECT_EQ(a.calls, (std::vector<std::string>{"text:1", "text:1", "text:2"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"text:1", "text:2"}));
}

TEST(EventBus, FreeFunctionsConstMethodsAndFunctorsUnderOwner) {
    EventBus bus;
    g_freeCalls = 0;
    Panel p;
    int owner = 0;
    int lambdaSum = 0;
    bus.AddListener("INT", &FreeListener);
    // A functor is registered under an owner address, which takes part in matching when it is
    // removed.
    bus.AddListener("INT", Delegate<int>::From(&owner, [&](int v) { lambdaSum += v; }));
    bus.AddListener("Skill_Specail_Effect", &p, &Panel::OnLong);
    bus.Broadcast("INT", 4);
    // The argument needs the exact type: a plain 9 would be an int and would not match the
    // std::int64_t listener.
    bus.Broadcast("Skill_Specail_Effect", std::int64_t{9});
    EXPECT_EQ(g_freeCalls, 4);
    EXPECT_EQ(lambdaSum, 4);
    EXPECT_EQ(p.seen, 9);

    bus.RemoveListener("INT", &FreeListener);
    auto other = Delegate<int>::From(&p, [&](int v) { lambdaSum += v; });
    bus.RemoveListener("INT", other); // another owner: not the same listener
    // The free function is gone, so its count stays at 4; the first lambda was not removed and
    // brings the sum to 4 + 1 = 5.
    bus.Broadcast("INT", 1);
    EXPECT_EQ(g_freeCalls, 4);
    EXPECT_EQ(lambdaSum, 5);
}

// A listener that, while it runs, removes others or itself, or adds new ones.
struct Mutator {
    EventBus* bus = nullptr;
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::vector<Mutator*> removeOnCall;
    Mutator* addOnCall = nullptr;
    bool removeSelf = false;
    bool clearBus = false;

    // The call is logged before anything changes, so a listener that removes itself or clears the
    // bus still shows up in the log of that broadcast.
    void On(int v) {
        log->push_back(name + ":" + std::to_string(v));
        for (Mutator* m : removeOnCall) {
            bus->RemoveListener("E", m, &Mutator::On);
        }
        if (removeSelf) {
            bus->RemoveListener("E", this, &Mutator::On);
        }
        if (addOnCall != nullptr) {
            bus->AddListener("E", addOnCall, &Mutator::On);
            // Cleared after use, so the second broadcast does not add the same listener again.
            addOnCall = nullptr;
        }
        if (clearBus) {
            bus->Clear();
        }
    }
};

// Each case gives the listeners their roles, then lists the calls of two broadcasts and the number
// of listeners left. A removal takes effect at once, even for a listener the running broadcast has
// not reached, while an addition waits for the next broadcast. Clearing the bus ends the running
// broadcast after the current listener.
TEST(EventBus, ChangesDuringBroadcastAreSafe) {
    struct Case {
        const char* what;
        void (*arrange)(Mutator& a, Mutator& b, Mutator& c, Mutator& late);
        std::vector<std::string> first;
        std::vector<std::string> second;
        std::size_t listenersAfter;
    };
    const Case cases[] = {
        {"first removes a later one",
         [](Mutator& a, Mutator&, Mutator& c, Mutator&) { a.removeOnCall = {&c}; },
         {"a:1", "b:1"},
         {"a:2", "b:2"},
         2},
        {"a listener removes itself",
         [](Mutator&, Mutator& b, Mutator&, Mutator&) { b.removeSelf = true; },
         {"a:1", "b:1", "c:1"},
         {"a:2", "c:2"},
         2},
        {"last removes every one",
         [](Mutator& a, Mutator& b, Mutator& c, Mutator&) {
             // By the time c runs, a and b have already been called, so the first log is complete;
             // c's own entry is removed while it is executing.
             c.removeOnCall = {&a, &b, &c};
         },
         {"a:1", "b:1", "c:1"},
         {},
         0},
        {"an added listener waits for the next broadcast",
         [](Mutator& a, Mutator&, Mutator&, Mutator& late) { a.addOnCall = &late; },
         {"a:1", "b:1", "c:1"},
         {"a:2", "b:2", "c:2", "late:2"},
         4},
        {"the bus is cleared", [](Mutator& a, Mutator&, Mutator&, Mutator&) { a.clearBus = true; }, {"a:1"}, {}, 0},
    };
    for (const auto& c : cases) {
        EventBus bus;
        std::vector<std::string> log;
        Mutator a, b, cc, late;
        for (auto [m, name] : {std::pair{&a, "a"}, {&b, "b"}, {&cc, "c"}, {&late, "late"}}) {
            m->bus = &bus;
            m->log = &log;
            m->name = name;
        }
        c.arrange(a, b, cc, late);
        // "late" is left out on purpose: it can only join through a's addOnCall.
        for (Mutator* m : {&a, &b, &cc}) {
            bus.AddListener("E", m, &Mutator::On);
        }
        bus.Broadcast("E", 1);
        EXPECT_EQ(log, c.first) << c.what;
        log.clear();
        // The roles are switched off so that the second broadcast shows only what the first one
        // left behind.
        a.removeOnCall.clear();
        b.removeSelf = false;
        cc.removeOnCall.clear();
        a.clearBus = false;
        bus.Broadcast("E", 2);
        EXPECT_EQ(log, c.second) << c.what;
        EXPECT_EQ(bus.ListenerCount("E"), c.listenersAfter) << c.what;
    }
}

TEST(EventBus, NestedBroadcastOfTheSameName) {
    EventBus bus;
    std::vector<int> seen;
    int owner = 0;
    // The listener sends the same name again while the outer broadcast is still going through the
    // list; the depth test ends the chain after three calls.
    bus.AddListener("N", Delegate<int>::From(&owner, [&](int depth) {
                        seen.push_back(depth);
                        if (depth < 3) {
                            bus.Broadcast("N", depth + 1);
                        }
                    }));
    bus.Broadcast("N", 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(EventBus, BroadcastAllocatesNothingInSteadyState) {
    EventBus bus;
    Panel a, b;
    Core core{1};
    bus.AddListener("CORE", &a, &Panel::OnCore);
    bus.AddListener("FLAG", &b, &Panel::OnFlag);
    // Room is reserved so that growth of the recording vectors is not counted; eight calls stay
    // well below 64.
    a.calls.reserve(64);
    b.calls.reserve(64);
    // Taken after registering and reserving, which may allocate; only the broadcasts are measured.
    const long before = vor::test::allocations::Total();
    for (int i = 0; i < 8; ++i) {
        bus.Broadcast("CORE", &core);
        bus.Broadcast("FLAG", (i % 2) == 0);
        bus.Broadcast("NOBODY", i);
        bus.Broadcast("NOBODY_TEXT", "text long enough to need the heap as a std::string");
    }
    // Text sent to nobody never becomes a std::string; the listeners' own strings are short.
    EXPECT_EQ(vor::test::allocations::Total() - before, 0);
    // Shows that the listeners did run, so the zero above is not the result of undelivered events.
    EXPECT_EQ(a.calls.size(), 8u);
}

TEST(EventBus, OwnerOfADerivedClassRegistersItsBaseMethod) {
    struct Screen : Panel {
        int extra = 0;
    };
    EventBus bus;
    Screen screen;
    // The owner pointer is a Screen* while the method belongs to Panel. Adding and removing must
    // both accept this pair and resolve it to the same listener, or "b" would arrive as well.
    bus.AddListener("T", &screen, &Panel::OnText);
    bus.Broadcast("T", "a");
    bus.RemoveListener("T", &screen, &Panel::OnText);
    bus.Broadcast("T", "b");
    EXPECT_EQ(screen.calls, std::vector<std::string>{"text:a"});
}

} // namespace
