/*
 * Exercises the slot that VOR_HOOK opens at the top of a method: while the slot is empty the
 * method's own body runs, and once it is filled the replacement runs instead. A slot can be filled
 * by method pointer with Set, for a block with Scoped, or by text such as "Gun.Fire" through the
 * Registry. A slot belongs to the method, not to an object, and outlives a test, so every test
 * here that fills one empties it again before it ends.
 */
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace vor::testhook {

class Gun {
public:
    int Fire(int shots) {
        // The hook stands before the first change to m_fired, so a replacement leaves the object
        // untouched.
        VOR_HOOK(&Gun::Fire, this, shots);
        m_fired += shots;
        return m_fired;
    }
    int Fired() const {
        VOR_HOOK(&Gun::Fired, this);
        return m_fired;
    }
    void Reset() {
        VOR_HOOK(&Gun::Reset, this);
        m_fired = 0;
    }
    static std::string Label(const std::string& prefix) {
        // A static method has no object, so its replacement takes just the prefix.
        VOR_HOOK(&Gun::Label, prefix);
        return prefix + "gun";
    }
    bool Check(int value) {
        VOR_HOOK(&Gun::Check, this, value);
        VOR_FAIL_COND_V(value < 0, false, "value is negative");
        return true;
    }
    int m_fired = 0;
};

}  // namespace vor::testhook

namespace {
using vor::testhook::Gun;
namespace hook = vor::hook;

TEST(HookName, DerivesClassDotMethodFromSpelling) {
    struct Case {
        hook::Name name;
        const char* expected;
    };
    // The last two parts of the spelling survive: namespaces and a surrounding cast are dropped,
    // and a free function keeps its bare name without a dot.
    const Case cases[] = {
        {hook::Name("&GameProxy::UIRequestEndGame"), "GameProxy.UIRequestEndGame"},
        {hook::Name("&vor::Logic::Fight::FSM::FSMStateMachine::Update"), "FSMStateMachine.Update"},
        {hook::Name("static_cast<void (X::*)(int)>(&vor::X::F)"), "X.F"},
        {hook::Name("&Free"), "Free"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name.view(), c.expected);
    }
}

TEST(HookSlot, EmptySlotRunsOwnBody) {
    Gun gun;
    EXPECT_EQ(gun.Fire(2), 2);
    EXPECT_EQ(gun.Fire(3), 5);
    EXPECT_EQ(Gun::Label("big "), "big gun");
}

TEST(HookSlot, SetSlotReplacesBodyUntilCleared) {
    Gun gun;
    // On a fresh gun this gives 0 * 100 + 7 = 7, which the body would return as well, so the check
    // that m_fired stays 0 is what tells the two apart.
    hook::Set<&Gun::Fire>([](Gun* self, int shots) { return self->m_fired * 100 + shots; });
    EXPECT_TRUE(hook::IsSet<&Gun::Fire>());
    EXPECT_EQ(gun.Fire(7), 7);
    EXPECT_EQ(gun.m_fired, 0) << "the body must not run while the hook is set";
    hook::Clear<&Gun::Fire>();
    EXPECT_EQ(gun.Fire(7), 7);
    EXPECT_EQ(gun.m_fired, 7);
}

TEST(HookSlot, ConstVoidAndStaticMethods) {
    Gun gun;
    gun.m_fired = 4;
    int resets = 0;
    {
        hook::Scoped<&Gun::Fired> fired([](const Gun* self) { return -self->m_fired; });
        // The replacement counts through a reference, so the counter is declared outside the block
        // and outlives the guard.
        hook::Scoped<&Gun::Reset> reset([&](Gun*) { ++resets; });
        hook::Scoped<&Gun::Label> label([](const std::string&) { return std::string("hooked"); });
        EXPECT_EQ(gun.Fired(), -4);
        gun.Reset();
        EXPECT_EQ(gun.m_fired, 4);
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(Gun::Label("x"), "hooked");
    }
    EXPECT_EQ(gun.Fired(), 4);
    gun.Reset();
    EXPECT_EQ(gun.m_fired, 0);
}

TEST(HookRegistry, SetAndClearByName) {
    auto& registry = hook::Registry::Instance();
    ASSERT_TRUE(registry.Contains("Gun.Fire")) << "slots register before the method first runs";
    Gun gun;
    // The signature spells out the object pointer first. A lookup by text cannot be checked by the
    // compiler, so the type has to match the slot's at run time.
    std::function<int(Gun*, int)> fn = [](Gun*, int) { return 42; };
    ASSERT_TRUE(registry.Set("Gun.Fire", fn));
    EXPECT_TRUE(registry.IsSet("Gun.Fire"));
    EXPECT_EQ(gun.Fire(1), 42);
    EXPECT_TRUE(registry.Clear("Gun.Fire"));
    EXPECT_FALSE(registry.IsSet("Gun.Fire"));
    EXPECT_EQ(gun.Fire(1), 1);
}

TEST(HookRegistry, RefusesUnknownNameAndWrongType) {
    auto& registry = hook::Registry::Instance();
    vor::log::Capture capture;
    EXPECT_FALSE(registry.Set("Gun.Missing", std::function<void()>([] {})));
    EXPECT_FALSE(registry.Set("Gun.Fire", std::function<void()>([] {})));
    // A refused Set leaves the slot empty.
    EXPECT_FALSE(registry.IsSet("Gun.Fire"));
    EXPECT_TRUE(capture.Contains("Registry.Set : Gun.Missing has no slot"));
    EXPECT_TRUE(capture.Contains("Registry.Set : Gun.Fire has no slot of that type"));
    EXPECT_FALSE(registry.Clear("Gun.Missing"));
}

TEST(HookFailMacros, ErrorLineNamesClassAndOperation) {
    Gun gun;
    vor::log::Capture capture;
    EXPECT_FALSE(gun.Check(-1));
    EXPECT_TRUE(gun.Check(1));
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0], "Gun.Check : value is negative");
}

}  // namespace
