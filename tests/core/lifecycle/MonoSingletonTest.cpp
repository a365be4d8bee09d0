#include "core/lifecycle/MonoSingleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lifecycle/CachedMonoBehaviour.h"
#include "core/lifecycle/ObjectDestroyer.h"
#include "core/lifecycle/SingetonMono.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/Engine.h"

namespace vor {
namespace {

using engine::Engine;
using engine::GameObject;

struct Probe : MonoSingleton<Probe> {
    static inline int woken = 0;
    static inline Probe* seenDuringAwake = nullptr;
    void Awake() override {
        MonoSingleton::Awake();
        ++woken;
        seenDuringAwake = Instance(); // no second creation from inside the first
    }
};

struct Solo : SingetonMono<Solo> {};

struct Other : engine::MonoBehaviour {};

class BehaviourSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        engine::SceneManager::RegisterScene("Next", [](engine::Scene) {});
        Probe::woken = 0;
        Probe::seenDuringAwake = nullptr;
    }
    void TearDown() override { ObjectDestroyer::Set(nullptr); }
};

TEST_F(BehaviourSingletonTest, InstanceCreatesANamedObjectOnce) {
    Probe* p = Probe::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->name(), "_Probe");
    EXPECT_EQ(p->Root(), p->gameObject());
    EXPECT_EQ(Probe::Instance(), p);
    EXPECT_EQ(Probe::woken, 1);
    EXPECT_EQ(Probe::seenDuringAwake, nullptr) << "registered, not yet filled, while it wakes";
    EXPECT_EQ(GameObject::Find("_Probe"), p->gameObject());
}

TEST_F(BehaviourSingletonTest, FirstComponentToWakeBecomesTheInstance) {
    GameObject* placed = GameObject::Create("Placed");
    Probe* first = placed->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_EQ(first->Root(), placed);
    EXPECT_EQ(GameObject::Find("_Probe"), nullptr) << "no object was created";

    Probe* second = GameObject::Create("Second")->AddComponent<Probe>();
    EXPECT_NE(second, nullptr) << "stays alive";
    EXPECT_EQ(second->Root(), nullptr);
    EXPECT_EQ(Probe::Instance(), first);
    engine::Object::Destroy(second->gameObject());
    Engine::Step(0.016f);
    EXPECT_EQ(Probe::Instance(), first) << "destroying the other one leaves the registration";
}

TEST_F(BehaviourSingletonTest, DestroyedInstanceIsMadeAgainOnNextUse) {
    struct Case {
        const char* name;
        void (*destroy)(Probe*);
    };
    const Case cases[] = {
        {"destroyed", [](Probe* p) { engine::Object::Destroy(p->gameObject()); }},
        {"its scene went", [](Probe*) { engine::SceneManager::LoadScene("Next"); }},
        {"component only", [](Probe* p) { engine::Object::Destroy(p); }},
    };
    for (const Case& c : cases) {
        SetUp();
        Probe* p = Probe::Instance();
        engine::Ref<Probe> old(p);
        c.destroy(p);
        Engine::Step(0.016f);
        EXPECT_FALSE(old) << c.name;
        Probe* again = Probe::Instance();
        ASSERT_NE(again, nullptr) << c.name;
        EXPECT_EQ(again->gameObject()->name(), "_Probe") << c.name;
        EXPECT_EQ(Probe::woken, 2) << c.name;
    }
}

TEST_F(BehaviourSingletonTest, SingetonMonoDestroyInstanceGoesThroughTheDestroyer) {
    Solo::DestroyInstance(); // none yet: nothing
    Solo* s = Solo::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Solo::GetInstance(), s);
    EXPECT_EQ(s->gameObject()->name(), "New Game Object");

    std::vector<std::string> destroyed;
    ObjectDestroyer::Set([&](GameObject* go) {
        destroyed.push_back(go->name());
        engine::Object::Destroy(go);
    });
    Solo::DestroyInstance();
    Engine::Step(0.016f);
    EXPECT_EQ(destroyed, std::vector<std::string>{"New Game Object"});
    Solo::DestroyInstance(); // reads as absent now
    EXPECT_EQ(destroyed.size(), 1u);
    Solo* again = Solo::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(engine::Ref<Solo>(again));
}

struct Cacher : Utils::CachedMonoBehaviour {};

struct IShield {
    virtual ~IShield() = default;
    virtual int Strength() const = 0;
};
struct Shield : engine::MonoBehaviour, IShield {
    int Strength() const override { return 3; }
};

TEST_F(BehaviourSingletonTest, CachedComponentsRememberHitsAndMisses) {
    GameObject* go = GameObject::Create("Holder");
    Cacher* c = go->AddComponent<Cacher>();
    EXPECT_EQ(c->CachedGameObject(), go);
    EXPECT_EQ(c->CachedTransform(), go->transform());

    EXPECT_EQ(c->GetCachedComponent<Other>(), nullptr);
    go->AddComponent<Other>();
    EXPECT_EQ(c->GetCachedComponent<Other>(), nullptr) << "a miss is remembered";

    EXPECT_EQ(c->GetCachedComponent<Cacher>(), c);
    Shield* shield = go->AddComponent<Shield>();
    ASSERT_NE(c->GetCachedComponent<IShield>(), nullptr) << "looked up by an interface";
    EXPECT_EQ(c->GetCachedComponent<IShield>(), static_cast<IShield*>(shield));
    engine::Ref<Cacher> self(c);
    GameObject* go2 = GameObject::Create("Holder2");
    Cacher* c2 = go2->AddComponent<Cacher>();
    Probe* probe = go2->AddComponent<Probe>();
    EXPECT_EQ(c2->GetCachedComponent<Probe>(), probe);
    engine::Object::Destroy(probe);
    Engine::Step(0.016f);
    EXPECT_EQ(c2->GetCachedComponent<Probe>(), nullptr) << "a destroyed cached component reads as absent";
}

// ---- HostCoroutineManager ----

Routine Counting(std::vector<int>& log, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(engine::Time::frameCount());
        co_yield nullptr;
    }
    log.push_back(engine::Time::frameCount());
}

TEST_F(BehaviourSingletonTest, HostRunsTheFirstStepAtOnceAndTheRestEachFrame) {
    HostCoroutineManager* host = HostCoroutineManager::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->name(), "_HostCoroutineManager");
    std::vector<int> log;
    int id = host->DoStartCoroutine(Counting(log, 2));
    EXPECT_GT(id, 0);
    EXPECT_EQ(log, std::vector<int>{0});
    for (int i = 0; i < 4; ++i) {
        Engine::Step(0.1f);
    }
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(host->DoStartCoroutine([]() -> Routine { co_return; }()), 0) << "finished in its first step";
}

TEST_F(BehaviourSingletonTest, HostWaitsStopsAndDiesWithItsScene) {
    HostCoroutineManager* host = HostCoroutineManager::Instance();
    int resumed = 0;
    host->DoStartCoroutine([](int& resumed) -> Routine {
        co_yield WaitForSeconds(0.25f);
        resumed = engine::Time::frameCount();
    }(resumed));
    std::vector<int> stopped;
    int stop = host->DoStartCoroutine(Counting(stopped, 10));
    Engine::Step(0.1f);
    host->DoStopCoroutine(stop);
    std::vector<int> orphan;
    host->DoStartCoroutine(Counting(orphan, 10));
    for (int i = 0; i < 3; ++i) {
        Engine::Step(0.1f);
    }
    EXPECT_EQ(resumed, 3);
    EXPECT_EQ(stopped, (std::vector<int>{0, 1}));

    engine::SceneManager::LoadScene("Next");
    Engine::Step(0.1f);
    std::size_t steps = orphan.size();
    Engine::Step(0.1f);
    EXPECT_EQ(orphan.size(), steps) << "its routines went with its object";
    EXPECT_NE(HostCoroutineManager::Instance(), nullptr) << "and a new one is made";
}

} // namespace
} // namespace vor
