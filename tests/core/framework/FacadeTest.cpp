/*
 * Covers the façade's registry of managers by name, which holds three kinds of entry: behaviours
 * it creates itself on the "GameManager" scene object, components passed in by pointer, and plain
 * objects held by shared pointer. The kinds differ in what removal does to them, and engine
 * objects can also die while still registered. The registry is shared by all façade objects, so
 * the fixture clears it together with the engine around each test.
 */
#include "core/framework/Facade.h"
#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace {
using namespace vor;

// Two separate behaviour classes, so a lookup can ask for the wrong one of two types that are both
// valid managers.
struct NetMgr : engine::Behaviour {};
struct LuaMgr : engine::Behaviour {};
struct PlainComponent : engine::Component {};
struct PlainManager {
    int value = 5;
};

class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        Facade::ClearManagers();
    }
    void TearDown() override {
        // The registry is emptied while the engine objects it points to still exist, the reverse
        // of the order in SetUp.
        Facade::ClearManagers();
        engine::Engine::Reset();
    }
    Facade facade;
};

TEST_F(FacadeTest, TypedAddCreatesOnTheGameManagerObject) {
    vor::log::Capture capture;
    EXPECT_EQ(facade.AddManager<NetMgr>("NetworkManager"), nullptr) << "no GameManager object yet";
    EXPECT_TRUE(capture.Contains("Facade.AddManager : no \"GameManager\" scene object"));

    engine::GameObject* root = engine::GameObject::Create("GameManager");
    NetMgr* net = facade.AddManager<NetMgr>("NetworkManager");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->gameObject(), root);
    EXPECT_EQ(facade.AddManager<NetMgr>("NetworkManager"), net) << "a registered name returns its manager";
    EXPECT_EQ(facade.GetManager<NetMgr>("NetworkManager"), net);
    EXPECT_EQ(Facade().GetManager<NetMgr>("NetworkManager"), net) << "the registry is shared by every façade";
    // The repeated add above must not have attached a second component.
    EXPECT_EQ(root->GetComponents<NetMgr>().size(), 1u);
}

TEST_F(FacadeTest, LookupsOfAnotherClassAreCastErrors) {
    engine::GameObject::Create("GameManager");
    facade.AddManager<NetMgr>("NetworkManager");
    facade.AddManager("Plain", std::make_shared<PlainManager>());
    vor::log::Capture capture;
    EXPECT_EQ(facade.GetManager<LuaMgr>("NetworkManager"), nullptr);
    EXPECT_EQ(facade.AddManager<LuaMgr>("NetworkManager"), nullptr);
    EXPECT_EQ(facade.AddManager<LuaMgr>("Plain"), nullptr);
    EXPECT_EQ(facade.GetManager<int>("Plain"), nullptr);
    // One error for each of the four calls above. A typed add under a name held by another class
    // fails like a lookup does; it does not replace the entry.
    EXPECT_EQ(capture.Errors().size(), 4u);
    EXPECT_TRUE(capture.Contains("Facade.GetManager : the manager \"NetworkManager\" is of another class"));
    // Drops the four errors so that the emptiness check below sees only the lookup of the unknown
    // name.
    capture.Clear();
    EXPECT_EQ(facade.GetManager<NetMgr>("Unknown"), nullptr);
    EXPECT_TRUE(capture.Errors().empty()) << "an unregistered name is no error";
    ASSERT_NE(facade.GetManager<PlainManager>("Plain"), nullptr);
    EXPECT_EQ(facade.GetManager<PlainManager>("Plain")->value, 5);
}

TEST_F(FacadeTest, AddUnderATakenNameKeepsTheFirst) {
    auto first = std::make_shared<PlainManager>();
    facade.AddManager("M", first);
    facade.AddManager("M", std::make_shared<PlainManager>());
    EXPECT_EQ(facade.GetManager<PlainManager>("M"), first.get());
    engine::GameObject* go = engine::GameObject::Create("Other");
    auto* comp = go->AddComponent<PlainComponent>();
    // The first entry also wins across kinds: a component offered under a plain object's name is
    // ignored, and the same component is accepted under the free name "C" below.
    facade.AddManager("M", comp);
    EXPECT_EQ(facade.GetManager<PlainManager>("M"), first.get());
    facade.AddManager("C", comp);
    EXPECT_EQ(facade.GetManager<PlainComponent>("C"), comp);
}

TEST_F(FacadeTest, RemoveDestroysBehavioursAndFreesNames) {
    engine::GameObject::Create("GameManager");
    engine::Application::SetIsPlaying(true); // destruction waits for the end of the frame
    LuaMgr* lua = facade.AddManager<LuaMgr>("LuaScriptMgr");
    // The Ref turns false once its object is destroyed, so the test can ask about the behaviour
    // later without touching a dead pointer.
    engine::Ref<LuaMgr> luaRef(lua);
    auto plain = std::make_shared<PlainManager>();
    std::weak_ptr<PlainManager> plainAlive = plain;
    facade.AddManager("Plain", plain);
    // Leaves the registry as the last owner. While this local pointer held a share, the weak
    // pointer could not expire and the check below would fail.
    plain.reset();
    auto* comp = engine::GameObject::Create("X")->AddComponent<PlainComponent>();
    facade.AddManager("Comp", comp);

    facade.RemoveManager("LuaScriptMgr");
    facade.RemoveManager("Plain");
    facade.RemoveManager("Comp");
    facade.RemoveManager("Unknown");
    // Ends the frame, which carries out the pending destruction; before this step the behaviour
    // could still be alive.
    engine::Engine::Step(0.016f);
    EXPECT_FALSE(luaRef) << "the behaviour is destroyed";
    EXPECT_TRUE(engine::Ref<PlainComponent>(comp)) << "a component that is no behaviour stays";
    EXPECT_TRUE(plainAlive.expired()) << "the registry let go of the plain object";
    EXPECT_FALSE(facade.HasManager("LuaScriptMgr") || facade.HasManager("Plain") || facade.HasManager("Comp"));
    EXPECT_EQ(facade.GetManager<LuaMgr>("LuaScriptMgr"), nullptr);
    LuaMgr* again = facade.AddManager<LuaMgr>("LuaScriptMgr");
    EXPECT_NE(again, nullptr) << "a new component after removal";
}

TEST_F(FacadeTest, DestroyedManagersReadAsAbsentAndTheGameManagerIsFoundAgain) {
    engine::GameObject* root = engine::GameObject::Create("GameManager");
    NetMgr* net = facade.AddManager<NetMgr>("NetworkManager");
    // Destroys the component behind the registry's back, so the name is still registered but its
    // object is dead.
    engine::Object::DestroyImmediate(net);
    EXPECT_EQ(facade.GetManager<NetMgr>("NetworkManager"), nullptr);
    EXPECT_NE(facade.AddManager<NetMgr>("NetworkManager"), nullptr) << "a dead entry is replaced";
    engine::Object::DestroyImmediate(root);
    EXPECT_EQ(Facade::GameManager(), nullptr);
    // A new object with the same name must be found, so the lookup may not hold on to the
    // destroyed one.
    engine::GameObject* second = engine::GameObject::Create("GameManager");
    EXPECT_EQ(Facade::GameManager(), second);
}

} // namespace
