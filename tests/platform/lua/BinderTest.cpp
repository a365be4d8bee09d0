/*
 * Checks the binding of C++ classes to Lua from both sides: scripts call methods and use
 * properties, fields and statics, and the tests then compare the C++ objects, the logged errors
 * and the count of live objects. Much of it concerns lifetime, since an object may be borrowed,
 * shared, weakly held or owned by Lua, and each way has its own result once the object is gone.
 * The fixture binds a small class family and lends one gun and one armory to the state. Static
 * members outlive a test, so tests compare counts with a starting value and put changed statics
 * back.
 */
#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vor::testlua {

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

class Weapon {
public:
    virtual ~Weapon() = default;
    int Damage() const { return m_damage; }
    void SetDamage(int d) { m_damage = d; }
    virtual std::string Kind() const { return "weapon"; }
    int m_damage = 10;
};

// Counts its live instances in s_alive, which lets a test see when Lua has created or destroyed
// one.
class Gun : public Weapon {
public:
    explicit Gun(int ammo = 0) : m_ammo(ammo) { ++s_alive; }
    // Written out so that copies are counted too; a default copy would skip the increment while
    // the destructor still took one off.
    Gun(const Gun& other) : Weapon(other), m_ammo(other.m_ammo) { ++s_alive; }
    ~Gun() override { --s_alive; }

    int Fire(int shots) {
        m_ammo -= shots;
        return m_ammo;
    }
    std::string Kind() const override { return "gun"; }
    int Ammo() const { return m_ammo; }
    void SetAmmo(int a) { m_ammo = a; }
    // Returns a reference, so the binder has to find the userdata this object already has instead
    // of making another.
    Gun& Self() { return *this; }
    Vector3 Muzzle() const { return m_muzzle; }

    static std::string Label(const std::string& prefix) { return prefix + "gun"; }
    static int Count() { return s_alive; }

    int m_ammo;
    // Being const, this can be bound as a field but a script cannot write it.
    const int m_calibre = 9;
    Vector3 m_muzzle{1, 2, 3};
    static inline int s_alive = 0;
    static inline int s_limit = 5;
};

// A record that its owners share, as the battle's device and ship records are.
class Magazine : public std::enable_shared_from_this<Magazine> {
public:
    explicit Magazine(int rounds) : m_rounds(rounds) {}
    int Rounds() const { return m_rounds; }
    int m_rounds;
};

// Stricter alignment than Lua gives a userdata block.
struct alignas(16) Aligned {
    float lanes[4] = {};
};

// Stands for an engine reference: reads null once the object is gone.
struct WeakGun {
    std::weak_ptr<Gun> p;
};

struct Armory {
    std::vector<Weapon*> stored;
    // Keeps a plain pointer without owning the object, so whoever passes it must keep it alive.
    // Null is stored like any other pointer.
    void Store(Weapon* w) { stored.push_back(w); }
    std::string Inspect(const Weapon& w) const { return w.Kind(); }
};

} // namespace vor::testlua

template <> struct vor::lua::PointerTraits<vor::testlua::WeakGun> {
    using Element = vor::testlua::Gun;
    // Once the last owner is gone, lock() is empty and this yields null. The share taken here ends
    // with the statement, so the pointer stays good only while another owner holds the Gun.
    static Element* Get(const vor::testlua::WeakGun& w) { return w.p.lock().get(); }
};

namespace {
using namespace vor::testlua;
using vor::log::Capture;
using vor::lua::State;
using vor::lua::Value;

class LuaBinder : public ::testing::Test {
protected:
    void SetUp() override {
        lua.Bind<Vector3>("Vector3")
            .Constructor<>()
            .Field("x", &Vector3::x)
            .Field("y", &Vector3::y)
            .Field("z", &Vector3::z);
        lua.Bind<Weapon>("Battle.Weapon")
            .Property("Damage", &Weapon::Damage, &Weapon::SetDamage)
            .Method("Kind", &Weapon::Kind);
        // Damage and Kind are not bound here but reach a gun through its base. Empty and Count
        // have no setter and m_calibre is const, so these three are read-only to scripts.
        lua.Bind<Gun>("Battle.Gun")
            .Base<Weapon>()
            .Constructor<int>()
            .Method("Fire", &Gun::Fire)
            .Method("Self", &Gun::Self)
            .Method("Muzzle", &Gun::Muzzle)
            .Property("Ammo", &Gun::Ammo, &Gun::SetAmmo)
            .Property("Empty", [](const Gun& g) { return g.m_ammo <= 0; })
            .Field("m_ammo", &Gun::m_ammo)
            .Field("m_calibre", &Gun::m_calibre)
            .Field("m_muzzle", &Gun::m_muzzle)
            .Static("Label", &Gun::Label)
            .StaticProperty("Count", &Gun::Count)
            .StaticProperty(
                "Limit", [] { return Gun::s_limit; }, [](int v) { Gun::s_limit = v; });
        lua.Bind<Armory>("Armory").Method("Store", &Armory::Store).Method("Inspect", &Armory::Inspect);
        // Wrapping a plain pointer lends the object: the fixture still owns the gun, and closing
        // the state does not destroy it.
        lua.Set("gun", lua.Wrap(&gun));
        lua.Set("armory", lua.Wrap(&armory));
    }
    // Evaluates one expression, since "return" is put in front of it. Statements have to be
    // wrapped in a function that is called on the spot. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    Value Eval(const std::string& expr) {
        auto r = lua.DoString("return " + expr);
        EXPECT_TRUE(r.ok) << expr;
        return r[0];
    }

    State lua;
    Gun gun{12};
    Armory armory;
};

TEST_F(LuaBinder, MethodsPropertiesFieldsAndStatics) {
    Capture capture;
    struct Case {
        const char* expr;
        Value expected;
    };
    // The cases share one gun and depend on their order: 12 rounds less 2 give 10, then Ammo is
    // set to 4 and one shot leaves 3, then m_ammo is set to 8, which the check after the loop
    // still finds.
    const Case cases[] = {
        {"gun:Fire(2)", 10},
        {"gun.Ammo", 10},
        {"(function() gun.Ammo = 4 return gun:Fire(1) end)()", 3},
        {"gun.m_ammo", 3},
        {"(function() gun.m_ammo = 8 return gun.Ammo end)()", 8},
        {"gun.Empty", false},
        {"gun.m_calibre", 9},
        {"gun:Kind()", "gun"}, // virtual through the base's binding
        {"gun.Damage", 10},    // property of the base
        {"(function() gun.Damage = 30 return gun.Damage end)()", 30},
        {"gun.m_muzzle.y", 2.0}, // a value member reads as a copy
        {"gun:Muzzle().z", 3.0},
        {"gun:Self() == gun", true},
        {"Battle.Gun.Label('big ')", "big gun"},
        {"Battle.Gun.Limit", 5},
        {"(function() Battle.Gun.Limit = 7 return Battle.Gun.Limit end)()", 7},
        {"armory:Inspect(gun)", "gun"}, // a Gun passes where a Weapon is wanted
        {"tostring(gun):match('^Battle.Gun: ') ~= nil", true},
        {"gun.NoSuchThing", Value()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
    }
    EXPECT_EQ(gun.m_ammo, 8);
    EXPECT_EQ(gun.m_damage, 30);
    EXPECT_EQ(Gun::s_limit, 7);
    // Reading a member that does not exist gives nil without an error, whereas writing one is an
    // error, as the next test shows.
    EXPECT_EQ(capture.Count(vor::log::Level::Error), 0u);
    // A static outlives the fixture, so the starting limit is put back for other tests.
    Gun::s_limit = 5;
}

TEST_F(LuaBinder, MisuseIsAScriptErrorNotACrash) {
    struct Case {
        const char* chunk;
        const char* fragment;
    };
    // Argument numbers count the object itself as #1, so gun:Fire('x') complains about #2. Methods
    // are not found on the class table, so Battle.Gun.Fire is nil and that call fails before its
    // arguments are looked at. The chunk gun:Fire.x = 1 does not even parse, so its message
    // carries the chunk name and line.
    const Case cases[] = {
        {"gun.Fire(2)", "bad argument #1 to 'Battle.Gun.Fire' (Battle.Gun expected, got number)"},
        {"gun:Fire('x')", "bad argument #2 to 'Battle.Gun.Fire' (number expected, got string)"},
        {"armory.Fire(armory, 1)", "attempt to call a nil value (field 'Fire')"},
        {"Battle.Gun.Fire(armory, 1)", "attempt to call a nil value (field 'Fire')"},
        {"gun:Fire.x = 1", "LuaState:1:"},
        {"gun.m_calibre = 1", "property 'm_calibre' of Battle.Gun is read-only"},
        {"gun.Empty = true", "property 'Empty' of Battle.Gun is read-only"},
        {"gun.Unknown = 1", "Battle.Gun has no member 'Unknown'"},
        {"Battle.Gun.Count = 2", "static property 'Count' is read-only"},
        {"armory:Inspect(nil)", "bad argument #2 to 'Armory.Inspect' (Battle.Weapon expected, got nil)"},
        {"armory:Inspect(Vector3.New())", "bad argument #2 to 'Armory.Inspect' (Battle.Weapon expected, got Vector3)"},
        {"armory:Inspect({})", "(Battle.Weapon expected, got table)"},
        {"armory:Inspect(io.stdout)", "(Battle.Weapon expected, got FILE*)"},
    };
    for (const auto& c : cases) {
        // A new capture for each chunk, so that the count of one error covers that chunk alone.
        Capture capture;
        EXPECT_FALSE(lua.DoString(c.chunk).ok) << c.chunk;
        auto errors = capture.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.chunk;
        EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << c.chunk << "\n" << errors[0];
    }
    // None of the failed calls reached Fire, or the ammo would have dropped.
    EXPECT_EQ(gun.m_ammo, 12);
}

TEST_F(LuaBinder, ObjectsMadeByLuaAreOwnedByLua) {
    // Already includes the fixture's own gun, so the checks below look at differences.
    const int before = Gun::s_alive;
    ASSERT_TRUE(lua.DoString(R"(
        local g = Battle.Gun.New(3)
        g:Fire(1)
        kept = Battle.Gun.New(9)
        armory:Store(kept)
        counted = Battle.Gun.Count
        v = Vector3.New() v.x = 1.5
        copy = kept:Self()
    )")
                    .ok);
    // The two are g and kept, counted while the chunk still held both.
    EXPECT_EQ(lua.Get("counted").AsInteger(), before + 2);
    lua.Collect();
    // The local g is out of reach once the chunk ends. That just one gun is left also shows that
    // copy refers to kept and is not a second Gun.
    EXPECT_EQ(Gun::s_alive, before + 1) << "the unreferenced gun is collected";
    ASSERT_EQ(armory.stored.size(), 1u);
    EXPECT_EQ(armory.stored[0]->Kind(), "gun");
    EXPECT_EQ(static_cast<Gun*>(armory.stored[0])->m_ammo, 9);
    EXPECT_EQ(lua.Get("v").AsUserdata().As<Vector3>()->x, 1.5f);
    // A userdata can be read as its own class or a declared base; an unrelated class gives null.
    EXPECT_EQ(lua.Get("kept").AsUserdata().As<Weapon>(), armory.stored[0]) << "seen through its base";
    EXPECT_EQ(lua.Get("kept").AsUserdata().As<Armory>(), nullptr);
    // The armory points at a gun that Lua owns, so the pointer is dropped before Close destroys
    // it.
    armory.stored.clear();
    lua.Close();
    EXPECT_EQ(Gun::s_alive, before) << "closing the state destroys what Lua owned";
}

TEST_F(LuaBinder, HeldObjectsReadAsAbsentOnceGone) {
    auto shared = std::make_shared<Gun>(4);
    lua.Set("held", lua.Wrap(shared));
    // One share is held here and one by the userdata.
    EXPECT_EQ(shared.use_count(), 2);
    EXPECT_EQ(Eval("held:Fire(1)").AsInteger(), 3);
    // Clearing the global only makes the userdata unreachable; its share is released when the
    // collector runs.
    lua.Set("held", Value());
    lua.Collect();
    EXPECT_EQ(shared.use_count(), 1) << "the userdata let go of its share";

    // A holder that reads null once its object is gone, as an engine reference to a
    // destroyed object does: pointer parameters see nil, calls on it fail.
    auto doomed = std::make_shared<Gun>(6);
    lua.Set("weak", lua.Wrap(WeakGun{doomed}));
    EXPECT_EQ(Eval("weak.Ammo").AsInteger(), 6);
    // The holder is weak, so this was the last share and the gun is destroyed here.
    doomed.reset();
    // Store returns nothing, so the wrapper function returns a number for Eval to read. The call
    // itself succeeds and stores null, where a method call on the same value fails.
    EXPECT_EQ(Eval("(function() armory:Store(weak) return #'' end)()").AsInteger(), 0);
    ASSERT_EQ(armory.stored.size(), 1u);
    EXPECT_EQ(armory.stored[0], nullptr);
    Capture capture;
    EXPECT_FALSE(lua.DoString("weak:Fire(1)").ok);
    EXPECT_TRUE(capture.Contains("bad argument #1 to 'Battle.Gun.Fire' (Battle.Gun object is destroyed)"));
    // Comparing two handles does not need the object, so it still works after the object is gone.
    EXPECT_TRUE(Eval("weak == weak").AsBool());
    EXPECT_TRUE(lua.Wrap(WeakGun{}).IsNil()) << "an empty holder is nil";
}

// A shared record handed to a script by pointer is kept by the script as a weak reference:
// once its owners let it go, calls fail and pointer parameters see nil; while they hold it, it
// is the one userdata of the object, also when Lua itself shares it.
TEST_F(LuaBinder, BorrowedSharedRecordsReadAsDestroyedOnceFreed) {
    lua.Bind<Magazine>("Battle.Magazine").Method("Rounds", &Magazine::Rounds);
    // Takes a pointer, so a script can show whether C++ receives the object or null.
    lua.Expose("Probe.Present", [](const Magazine* m) { return m != nullptr; });
    auto record = std::make_shared<Magazine>(30);
    Magazine* borrowed = record.get();
    // Magazine derives from enable_shared_from_this, which lets the binder get a weak reference
    // from a plain pointer. The use count therefore stays at 1.
    lua.Set("mag", lua.Wrap(borrowed));
    EXPECT_EQ(record.use_count(), 1) << "borrowed, not shared";
    EXPECT_EQ(Eval("mag:Rounds()").AsInteger(), 30);
    EXPECT_EQ(lua.Wrap(borrowed), lua.Get("mag")) << "one userdata per object";
    record.reset();
    Capture capture;
    EXPECT_FALSE(lua.DoString("return mag:Rounds()").ok);
    EXPECT_TRUE(capture.Contains("(Battle.Magazine object is destroyed)"));
    EXPECT_FALSE(Eval("Probe.Present(mag)").AsBool());

    // Not shared by anyone: borrowed as a plain pointer, as before.
    Magazine local(5);
    lua.Set("plain", lua.Wrap(&local));
    EXPECT_EQ(Eval("plain:Rounds()").AsInteger(), 5);
}

TEST_F(LuaBinder, OneUserdataPerObject) {
    const int before = Gun::s_alive;
    // rawequal and table keys both go by identity and ignore any __eq, so they prove there is a
    // single userdata. The first write stores 1 and the second finds it and makes it 2; with a
    // separate userdata from Self(), keyed would stay 1.
    ASSERT_TRUE(lua.DoString(R"(
        same = rawequal(gun, gun:Self())
        local seen = {}
        seen[gun] = 1
        seen[gun:Self()] = (seen[gun:Self()] or 0) + 1
        keyed = seen[gun]
        -- A reference handed out by a method on a Lua-owned object is that owner itself,
        -- so it keeps the object alive.
        survivor = Battle.Gun.New(4):Self()
        collectgarbage()
        collectgarbage()
        left = survivor:Fire(1)
    )")
                    .ok);
    EXPECT_TRUE(lua.Get("same").AsBool());
    EXPECT_EQ(lua.Get("keyed").AsInteger(), 2);
    EXPECT_EQ(lua.Get("left").AsInteger(), 3);
    // The one extra gun is survivor. It has outlived both collections, though the script kept just
    // what Self() returned.
    EXPECT_EQ(Gun::s_alive, before + 1);
    // Asked for through its base, the object still gives its one userdata.
    Weapon* asBase = &gun;
    // The pointer's static type is Weapon, yet the result has to be the userdata made earlier from
    // a Gun pointer.
    Value first = lua.Wrap(asBase);
    EXPECT_EQ(lua.Get("gun"), first) << "the Gun userdata serves the Weapon view";
}

TEST(LuaBinderAlignment, OverAlignedValuesAndCallablesKeepTheirAlignment) {
    State lua;
    lua.Bind<Aligned>("Aligned").Constructor<>();
    Aligned big;
    big.lanes[3] = 7.0f;
    std::vector<std::uintptr_t> addresses;
    // big is captured by value, so the callable that Lua stores needs 16-byte alignment as well.
    // Each call records the address of the argument and of that copy: 4 calls give 8 addresses.
    lua.Expose("Probe.Address", [&addresses, big](const Aligned& a) {
        addresses.push_back(reinterpret_cast<std::uintptr_t>(&a));
        addresses.push_back(reinterpret_cast<std::uintptr_t>(&big)); // the callable's own copy
    });
    lua.Expose("Probe.Make", [] { return Aligned{}; });
    ASSERT_TRUE(lua.DoString("for i = 1, 4 do Probe.Address(Probe.Make()) end").ok);
    ASSERT_EQ(addresses.size(), 8u);
    for (auto a : addresses) {
        EXPECT_EQ(a % alignof(Aligned), 0u);
    }
}

// Engine objects reach Lua as live references whichever way C++ hands them over.
TEST(LuaEngineObjects, DestroyedObjectsReadAsAbsentAndNeverDangle) {
    namespace engine = vor::engine;
    // Engine state is shared by the whole process, so it is reset before and after. The inner
    // block closes the Lua state before the last reset.
    engine::Engine::Reset();
    {
        State lua;
        lua.Bind<engine::Object>("Engine.Object")
            .Property("name", &engine::Object::name, [](engine::Object& o, std::string_view n) { o.SetName(n); });
        lua.Bind<engine::GameObject>("Engine.GameObject")
            .Base<engine::Object>()
            .Property("activeSelf", &engine::GameObject::activeSelf)
            .Method("SetActive", &engine::GameObject::SetActive)
            .Static("Find", [](std::string_view n) { return engine::GameObject::Find(n); });
        lua.Expose("Probe.Alive", [](engine::GameObject* go) { return go != nullptr; });
        // Sends the object through a Ref and back, which gives the script a second route to it.
        // Both routes have to compare equal and both have to read as gone later.
        lua.Expose("Probe.Keep", [](engine::Ref<engine::GameObject> go) { return go; });

        engine::GameObject* ship = engine::GameObject::Create("Ship");
        ASSERT_TRUE(lua.DoString(R"(
            ship = Engine.GameObject.Find("Ship")
            kept = Probe.Keep(ship)
            ship.name = "Flagship"
            found = ship == kept and Engine.GameObject.Find("Flagship") == ship
            ship:SetActive(false) -- only now: Find sees active objects only
        )")
                        .ok);
        EXPECT_FALSE(ship->activeSelf());
        EXPECT_EQ(ship->name(), "Flagship");
        EXPECT_TRUE(lua.Get("found").AsBool());

        // Destroys the object at once, so the C++ pointer is not used after this; the script's
        // ship and kept still exist as handles.
        engine::Object::DestroyImmediate(ship);
        Capture capture;
        EXPECT_FALSE(lua.DoString("return Probe.Alive(ship)")[0].AsBool()) << "a destroyed object passes as nil";
        EXPECT_FALSE(lua.DoString("return Probe.Alive(kept)")[0].AsBool());
        // A dead object passes as nil when it is an argument, but reading a property on it is an
        // error. The message names Engine.Object because name is bound on the base.
        EXPECT_FALSE(lua.DoString("return ship.name").ok);
        EXPECT_TRUE(capture.Contains("(Engine.Object object is destroyed)"));
        EXPECT_EQ(lua.Get("ship").AsUserdata().As<engine::GameObject>(), nullptr);
        EXPECT_TRUE(lua.DoString("return Engine.GameObject.Find('Flagship')")[0].IsNil());
    }
    engine::Engine::Reset();
}

} // namespace
