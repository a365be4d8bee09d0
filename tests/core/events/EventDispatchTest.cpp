/*
 * Checks a dispatcher that keeps, under each event name, a chain of listeners sharing one
 * signature, and calls that chain in order when the name is triggered. Adding or removing with
 * another signature returns false and logs an error, while triggering with one silently reaches
 * nobody. The tests record calls in local counters or strings and use log::Capture to see which
 * errors were logged or to show that there were none.
 */
#include "core/events/EventDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace vor {
namespace {

// A fresh dispatcher per test; the single instance is the same class.
class Dispatcher : public EventDispatch {};

TEST(EventDispatch, TriggerWithoutListenersDoesNothing) {
    Dispatcher d;
    log::Capture capture;
    d.TriggerEvent("none");
    d.TriggerEvent<int>("none", 1);
    // Removing from an unused name returns true, so the result does not tell whether a listener
    // was really taken out.
    EXPECT_TRUE(d.RemoveEvent("none", EventDispatch::Listener<>([] {})));
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(EventDispatch, ListenersRunInOrderOncePerOccurrence) {
    Dispatcher d;
    std::vector<std::string> calls;
    EventDispatch::Listener<int> a = [&](int v) { calls.push_back("a" + std::to_string(v)); };
    EventDispatch::Listener<int> b = [&](int v) { calls.push_back("b" + std::to_string(v)); };
    EXPECT_TRUE(d.AddEvent("e", a));
    EXPECT_TRUE(d.AddEvent("e", b));
    // Duplicates are kept rather than merged: the chain is now a, b, a, and one trigger runs a
    // twice.
    EXPECT_TRUE(d.AddEvent("e", a));
    d.TriggerEvent("e", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));

    calls.clear();
    EXPECT_TRUE(d.RemoveEvent("e", a)); // the last occurrence goes
    d.TriggerEvent("e", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));

    calls.clear();
    // The signature fits but the delegate is unknown, so the call succeeds and leaves the chain as
    // a, b.
    EXPECT_TRUE(d.RemoveEvent("e", EventDispatch::Listener<int>([](int) {}))); // not in the chain
    d.TriggerEvent("e", 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));

    calls.clear();
    EXPECT_TRUE(d.RemoveEvent("e", a)); // one of two left: the name stays with the other
    d.TriggerEvent("e", 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"b4"}));
}

TEST(EventDispatch, MethodListenersCompareByObjectAndMethod) {
    struct Owner {
        int hits = 0;
        void OnEvt(std::string) { ++hits; }
    } owner;
    Dispatcher d;
    EXPECT_TRUE(d.AddEvent("m", EventDispatch::Listener<std::string>::Bind(&owner, &Owner::OnEvt)));
    // The type is spelled out because the literal would not be deduced as std::string, and a
    // trigger with another signature would miss the listener.
    d.TriggerEvent<std::string>("m", "x");
    EXPECT_TRUE(
        d.RemoveEvent("m", EventDispatch::Listener<std::string>::Bind(&owner, &Owner::OnEvt))); // a new delegate
    d.TriggerEvent<std::string>("m", "x");
    EXPECT_EQ(owner.hits, 1);
}

TEST(EventDispatch, SignatureMismatchIsRefusedWithTheExactErrorText) {
    Dispatcher d;
    int zero = 0, one = 0;
    // This first listener fixes the signature of "s" as taking no arguments; the calls below are
    // judged against it.
    EXPECT_TRUE(d.AddEvent("s", EventDispatch::Listener<>([&] { ++zero; })));
    {
        log::Capture capture;
        EXPECT_FALSE(d.AddEvent("s", EventDispatch::Listener<int>([&](int) { ++one; })));
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_EQ(capture.Errors()[0], "EventDispatch.AddEvent : EventDispatch evt type is null");
    }
    {
        log::Capture capture;
        // The signature is checked even for a listener that was never added, so this fails where
        // an unknown listener of the right signature would succeed.
        EXPECT_FALSE(d.RemoveEvent("s", EventDispatch::Listener<int>([&](int) {})));
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_EQ(capture.Errors()[0], "EventDispatch.RemoveEvent : EventDispatch evt type is null");
    }
    log::Capture capture;
    d.TriggerEvent<int>("s", 5); // other signature: nobody runs, no message
    d.TriggerEvent<int, int>("s", 1, 2);
    EXPECT_EQ(one, 0);
    EXPECT_EQ(zero, 0);
    d.TriggerEvent("s");
    EXPECT_EQ(zero, 1);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(EventDispatch, RemovingTheLastListenerFreesTheName) {
    Dispatcher d;
    EventDispatch::Listener<> zero = [] {};
    EXPECT_TRUE(d.AddEvent("n", zero));
    // Emptying the chain also drops its signature. That is why the same name can next take a
    // listener of int and float, and why 2 and 3.0f reach it and give 5.
    EXPECT_TRUE(d.RemoveEvent("n", zero));
    log::Capture capture;
    int got = 0;
    EXPECT_TRUE(
        d.AddEvent("n", EventDispatch::Listener<int, float>([&](int a, float b) { got = a + static_cast<int>(b); })));
    d.TriggerEvent("n", 2, 3.0f);
    EXPECT_EQ(got, 5);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(EventDispatch, UpToFourArgumentsAndAbsentListenersIgnored) {
    Dispatcher d;
    std::string seen;
    EXPECT_TRUE(d.AddEvent(
        "four", EventDispatch::Listener<int, std::string, double, char>([&](int a, std::string b, double c, char e) {
            seen = std::to_string(a) + b + std::to_string(static_cast<int>(c)) + e;
        })));
    // An empty listener is accepted without an error and must not be called by the trigger, which
    // still reaches the real one and builds "1b3z".
    EXPECT_TRUE(d.AddEvent("four", EventDispatch::Listener<int, std::string, double, char>{}));
    d.TriggerEvent<int, std::string, double, char>("four", 1, "b", 3.0, 'z');
    EXPECT_EQ(seen, "1b3z");
}

TEST(EventDispatch, ChangesDuringATriggerApplyToLaterTriggers) {
    Dispatcher d;
    int self = 0, added = 0;
    EventDispatch::Listener<> late = [&] { ++added; };
    // Declared before it is assigned, because the lambda captures the variable by reference in
    // order to remove itself.
    EventDispatch::Listener<> once;
    once = [&] {
        ++self;
        // The running trigger keeps to the chain it started with. The first trigger gives self 1
        // and added 0, since late joins too late for it; the second finds only late and gives self
        // 1 and added 1.
        EXPECT_TRUE(d.RemoveEvent("t", once));
        EXPECT_TRUE(d.AddEvent("t", late));
    };
    EXPECT_TRUE(d.AddEvent("t", once));
    d.TriggerEvent("t");
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 0);
    d.TriggerEvent("t");
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 1);
}

} // namespace
} // namespace vor
