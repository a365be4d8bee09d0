// Damage numbers on the screen layout: hit timelines (merges, kinds, keys), aging speeds,
// motion and the pools' reuse.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/hud/ships/DamageFactory.h"
#include "battle/hud/ships/DamagePlane.h"
#include "platform/engine/core/Time.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor::test {
namespace {

using T = UIDamageType;
constexpr float kFrame = 0.05f;
constexpr engine::Vector3 kAhead{0.0f, 0.0f, 100.0f};

class DamagePlaneTest : public HudTest {
protected:
    DamagePlane* Plane() {
        Open();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        uiCamera = engine::GameObject::Find("UI Root")->GetComponentInChildren<engine::Camera>();
        DamagePlane* plane = presenter->uiDamagePlane.get();
        plane->SetSeed(7);
        return plane;
    }
    // Values of a key's live numbers, newest first.
    static std::vector<std::int32_t> Values(const DamagePlane& plane, std::int32_t key) {
        std::vector<std::int32_t> out;
        if (auto it = plane.hudQueue().find(key); it != plane.hudQueue().end()) {
            for (const auto& hud : it->second) {
                out.push_back(hud->value());
            }
        }
        return out;
    }
    engine::Camera* uiCamera = nullptr;
};

struct Hit {
    float t;
    T type;
    std::int32_t value;
    std::int32_t key = 1;
    engine::Vector3 pos = kAhead;
};
struct Sample {
    float t;
    std::int32_t key;
    std::vector<std::int32_t> values; // newest first
};

TEST_F(DamagePlaneTest, HitTimelinesMergeByKindAndKey) {
    struct Case {
        const char* name;
        std::vector<Hit> hits;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        // A merge restarts the timer: the sum lives until 1.5 + 2.
        {"normal merges within its life",
         {{0.0f, T::Normal, 10}, {1.5f, T::Normal, 5}, {1.5f, T::Normal, 7, 2}},
         {{1.55f, 1, {15}}, {1.55f, 2, {7}}, {3.4f, 1, {15}}, {3.6f, 1, {}}}},
        {"critical, shield, miss and immunity never merge",
         {{0.0f, T::CRI, 50},
          {0.1f, T::CRI, 60},
          {0.0f, T::Shield, 3, 2},
          {0.1f, T::Shield, 4, 2},
          {0.0f, T::Miss, 0, 3},
          {0.1f, T::Miss, 0, 3},
          {0.0f, T::Immunity, 0, 4},
          {0.1f, T::Immunity, 0, 4}},
         {{0.15f, 1, {60, 50}}, {0.15f, 2, {4, 3}}, {0.15f, 3, {0, 0}}, {0.15f, 4, {0, 0}}}},
        {"multiple merges within 0.25 s only, a normal after it starts anew",
         {{0.0f, T::Multiple, 10}, {0.1f, T::Multiple, 20}, {0.3f, T::Multiple, 5}, {0.35f, T::Normal, 1}},
         {{0.15f, 1, {30}}, {0.4f, 1, {1, 5, 30}}}},
        // Only the newest number may take a hit: an older normal one that could still merge does not.
        {"a normal hit behind a newer multiple starts anew",
         {{0.0f, T::Normal, 10}, {0.1f, T::Multiple, 20}, {0.2f, T::Normal, 5}},
         {{0.25f, 1, {5, 20, 10}}}},
        {"behind the camera nothing shows",
         {{0.0f, T::Normal, 10, 1, engine::Vector3{0.0f, 0.0f, -50.0f}}},
         {{0.05f, 1, {}}}},
    };
    DamagePlane* plane = Plane();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plane->Initialize();
        float now = 0.0f;
        std::size_t hit = 0;
        for (const Sample& s : c.samples) {
            while (true) {
                while (hit < c.hits.size() && c.hits[hit].t <= now + 1e-4f) {
                    const Hit& h = c.hits[hit++];
                    plane->Addition(h.type, h.value, h.key, h.pos, uiCamera);
                }
                if (now >= s.t - 1e-4f) {
                    break;
                }
                engine::Engine::Step(kFrame);
                now += kFrame;
            }
            EXPECT_EQ(Values(*plane, s.key), s.values) << "key " << s.key << " at " << s.t;
        }
    }
}

TEST_F(DamagePlaneTest, OlderNumbersAgeFasterAndNumbersMoveByKind) {
    DamagePlane* plane = Plane();
    for (int i = 0; i < 5; ++i) {
        plane->Addition(T::CRI, 10 + i, 1, kAhead, uiCamera);
    }
    const auto& list = plane->hudQueue().at(1);
    std::vector<float> before;
    for (const auto& hud : list) {
        before.push_back(hud->timer());
    }
    engine::Engine::Step(kFrame);
    ASSERT_EQ(list.size(), 5u);
    const float newest = list[0]->timer() - before[0];
    const float oldest = list[4]->timer() - before[4];
    EXPECT_NEAR(oldest / newest, 13.0f, 1e-3f);
    // A critical number sits at once at its random lateral and height offsets.
    const engine::Vector3 crit = list[0]->worldOffset();
    EXPECT_LE(std::abs(crit.x), 0.9f * 45.0f + 1e-3f);
    EXPECT_GE(crit.y, 25.0f);
    EXPECT_LE(crit.y, 0.97f * 20.0f + 25.0f + 1e-3f);

    plane->Initialize();
    plane->Addition(T::Normal, 5, 2, kAhead, uiCamera);
    plane->Addition(T::Miss, 0, 3, kAhead, uiCamera);
    plane->Addition(T::Immunity, 0, 4, kAhead, uiCamera);
    const DamageHUD& normal = *plane->hudQueue().at(2).front();
    const DamageHUD& miss = *plane->hudQueue().at(3).front();
    const DamageHUD& immune = *plane->hudQueue().at(4).front();
    EXPECT_GE(normal.worldOffset().y, 25.0f);
    EXPECT_LE(normal.worldOffset().y, 27.0f); // one frame eased from 25
    for (int i = 0; i < 38; ++i) {
        engine::Engine::Step(kFrame);
    }
    EXPECT_GT(normal.worldOffset().y, 42.0f);
    EXPECT_LE(normal.worldOffset().y, 45.0f);
    for (const DamageHUD* word : {&miss, &immune}) {
        const engine::Vector3 drift = word->screenOffset();
        EXPECT_GT(drift.y, 0.0f);                              // upwards
        EXPECT_GT(std::hypot(drift.x, drift.y), 0.8f * 85.0f); // toward its 85 px
        EXPECT_LE(std::hypot(drift.x, drift.y), 85.0f + 1e-3f);
        EXPECT_EQ(word->worldOffset().y, 25.0f);
    }
    EXPECT_EQ(miss.gameObject()->GetComponent<ui::UILabel>()->text(), "规避");
    EXPECT_EQ(immune.gameObject()->GetComponent<ui::UILabel>()->text(), "免疫");
}

TEST_F(DamagePlaneTest, AfterWarmUpNumbersReuseParkedObjects) {
    DamagePlane* plane = Plane();
    auto wave = [&] {
        for (int k = 0; k < 6; ++k) {
            plane->Addition(k % 2 == 0 ? T::Normal : T::CRI, 10, k, kAhead, uiCamera);
        }
        for (int i = 0; i < 50; ++i) {
            engine::Engine::Step(kFrame);
        }
    };
    wave();
    EXPECT_EQ(plane->LiveCount(), 0u);
    const std::size_t objects = engine::Object::FindObjectsOfType<engine::GameObject>(true).size();
    const int records = DamageFactory::GetHUDCount();
    wave();
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::GameObject>(true).size(), objects);
    EXPECT_EQ(DamageFactory::GetHUDCount(), records);
    EXPECT_EQ(DamageFactory::ParkedCount(hud::Common), 3);
    EXPECT_EQ(DamageFactory::ParkedCount(hud::Crit), 3);
}

// A critical number lives 1 s, every other kind 2 s; a shield number stays on the hit point;
// critical and multiple numbers move sideways by their random amount; numbers age on the
// engine's frame time, so its time scale stretches their life.
TEST_F(DamagePlaneTest, LivesAndSidewaysMotionByKind) {
    DamagePlane* plane = Plane();
    plane->Addition(T::CRI, 50, 1, kAhead, uiCamera);
    plane->Addition(T::Shield, 5, 2, kAhead, uiCamera);
    for (int i = 0; i < 18; ++i) {
        engine::Engine::Step(kFrame);
    }
    EXPECT_EQ(Values(*plane, 1), std::vector<std::int32_t>{50}) << "0.9 s";
    EXPECT_EQ(plane->hudQueue().at(2).front()->worldOffset(), engine::Vector3{}) << "a shield number stays put";
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Step(kFrame);
    }
    EXPECT_TRUE(Values(*plane, 1).empty()) << "1.1 s";
    EXPECT_EQ(Values(*plane, 2), std::vector<std::int32_t>{5});

    // Across many draws the critical and multiple numbers leave the vertical line.
    plane->Initialize();
    for (int k = 0; k < 12; ++k) {
        plane->Addition(k % 2 == 0 ? T::CRI : T::Multiple, 1, 10 + k, kAhead, uiCamera);
    }
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(kFrame);
    }
    int sidewaysCrit = 0, sidewaysMulti = 0;
    for (int k = 0; k < 12; ++k) {
        const float x = plane->hudQueue().at(10 + k).front()->worldOffset().x;
        (k % 2 == 0 ? sidewaysCrit : sidewaysMulti) += x != 0.0f ? 1 : 0;
    }
    EXPECT_GT(sidewaysCrit, 0);
    EXPECT_GT(sidewaysMulti, 0);

    // Half the engine's speed: a normal number lives twice as long in steps.
    plane->Initialize();
    engine::Time::SetTimeScale(0.5f);
    plane->Addition(T::Normal, 9, 3, kAhead, uiCamera);
    for (int i = 0; i < 60; ++i) {
        engine::Engine::Step(kFrame);
    }
    EXPECT_EQ(Values(*plane, 3), std::vector<std::int32_t>{9}) << "3 s of steps at half speed";
    engine::Time::SetTimeScale(1.0f);
}

// A number sits where the main camera sees its point (with its offsets), brought into the UI at
// depth 0; a finished one is parked switched off, and the pool hands it out again switched on.
TEST_F(DamagePlaneTest, NumbersSitWhereTheMainCameraSeesThemAndParkSwitchedOff) {
    DamagePlane* plane = Plane();
    uiCamera->orthographic = true; // the screen's camera draws flat, so the screen point has a place
    engine::GameObject::Find("Main Camera")->transform()->SetPosition({0.0f, 10.0f, -20.0f});
    const engine::Vector3 hit{12.0f, 3.0f, 80.0f};
    plane->Addition(T::Normal, 5, 1, hit, uiCamera);
    plane->Addition(T::Miss, 0, 2, hit, uiCamera);
    engine::Engine::Step(kFrame);
    const engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    for (std::int32_t key : {1, 2}) {
        const DamageHUD& hud = *plane->hudQueue().at(key).front();
        const engine::Vector3 s = main->WorldToScreenPoint(hit + hud.worldOffset());
        const engine::Vector3 w = uiCamera->ScreenToWorldPoint(
            engine::Vector3{s.x, s.y, -uiCamera->transform()->localPosition().z} + hud.screenOffset());
        const engine::Vector3 at = hud.gameObject()->transform()->position();
        EXPECT_NEAR(at.x, w.x, 1e-3f) << key;
        EXPECT_NEAR(at.y, w.y, 1e-3f) << key;
        EXPECT_EQ(at.z, 0.0f) << key;
    }
    engine::GameObject* number = plane->hudQueue().at(1).front()->gameObject();
    EXPECT_TRUE(number->activeSelf());
    for (int i = 0; i < 50; ++i) {
        engine::Engine::Step(kFrame);
    }
    ASSERT_EQ(plane->LiveCount(), 0u);
    EXPECT_FALSE(number->activeSelf()) << "a finished number is parked switched off";

    plane->Initialize();
    DamageFactory::ReleaseGameobjectPool();
    number = DamageFactory::AllocateGameObject(hud::Common); // a fresh copy of the template
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->activeSelf());
    DamageFactory::ReleaseGameObject(hud::Common, number);
    EXPECT_FALSE(number->activeSelf());
    EXPECT_EQ(DamageFactory::AllocateGameObject(hud::Common), number) << "the parked object is taken again";
    EXPECT_TRUE(number->activeSelf()) << "and handed out switched on";
}

// A critical number's place comes from two fixed tables: sideways 45 times one of 18 values,
// upwards 25 plus 20 times one of 10; across many numbers every value turns up, and no other.
TEST_F(DamagePlaneTest, CriticalNumbersTakeTheirPlaceFromTheTwoTables) {
    const std::set<int> sideways = {-90, -80, -70, -60, -50, -40, -30, -20, -10, 0, 10, 30, 40, 50, 60, 70, 80, 90};
    const std::set<int> upwards = {0, 125, 250, 375, 500, 625, 750, 875, 900, 970};
    DamagePlane* plane = Plane();
    std::set<int> seenSideways, seenUpwards;
    for (int k = 0; k < 400; ++k) {
        plane->Addition(T::CRI, 1, k, kAhead, uiCamera);
        const engine::Vector3 at = plane->hudQueue().at(k).front()->worldOffset();
        seenSideways.insert(static_cast<int>(std::lround(at.x / 45.0f * 100.0f)));
        seenUpwards.insert(static_cast<int>(std::lround((at.y - 25.0f) / 20.0f * 1000.0f)));
    }
    EXPECT_EQ(seenSideways, sideways);
    EXPECT_EQ(seenUpwards, upwards);
}

// A merge fades the number from 1 to 0 over its life.
TEST_F(DamagePlaneTest, AMergeFadesTheNumberOverItsLife) {
    DamagePlane* plane = Plane();
    plane->Addition(T::Normal, 5, 1, kAhead, uiCamera);
    plane->Addition(T::Normal, 6, 1, kAhead, uiCamera);
    ASSERT_EQ(Values(*plane, 1), std::vector<std::int32_t>{11});
    auto* fade = plane->hudQueue().at(1).front()->gameObject()->GetComponentInChildren<ui::TweenAlpha>(true);
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->enabled());
    EXPECT_EQ(fade->from, 1.0f);
    EXPECT_EQ(fade->to, 0.0f);
    EXPECT_EQ(fade->duration, 2.0f);
}

// Parked objects: a reused one is back at scale one; the same layer switched off or on trims each
// list to 20; a layer with new templates flushes them; a destroyed layer keeps 20 records.
TEST_F(DamagePlaneTest, ParkedObjectsAreTrimmedAndFlushed) {
    DamagePlane* plane = Plane();
    for (int k = 0; k < 25; ++k) {
        plane->Addition(T::Normal, 1, k, kAhead, uiCamera);
    }
    plane->hudQueue().at(0).front()->gameObject()->transform()->SetLocalScale(engine::Vector3{3.0f, 3.0f, 3.0f});
    for (int i = 0; i < 50; ++i) {
        engine::Engine::Step(kFrame);
    }
    ASSERT_EQ(plane->LiveCount(), 0u);
    EXPECT_GE(DamageFactory::ParkedCount(hud::Common), 25);
    for (int k = 0; k < 25; ++k) {
        plane->Addition(T::Normal, 1, k, kAhead, uiCamera);
    }
    for (const auto& [key, list] : plane->hudQueue()) {
        EXPECT_EQ(list.front()->gameObject()->transform()->localScale().x, 1.0f) << key;
    }
    for (int i = 0; i < 50; ++i) {
        engine::Engine::Step(kFrame);
    }
    plane->gameObject()->SetActive(false);
    EXPECT_EQ(DamageFactory::ParkedCount(hud::Common), 20);
    DamageFactory::CheckGameobjectPool(nullptr, nullptr, nullptr, nullptr, nullptr); // another layer's templates
    EXPECT_EQ(DamageFactory::ParkedCount(hud::Common), 0);
    plane->gameObject()->SetActive(true);
    for (int k = 0; k < 3; ++k) {
        plane->Addition(T::Normal, 1, k, kAhead, uiCamera);
    }
    for (int i = 0; i < 50; ++i) {
        engine::Engine::Step(kFrame);
    }
    ASSERT_EQ(DamageFactory::ParkedCount(hud::Common), 3);
    engine::Object::DestroyImmediate(plane->gameObject());
    EXPECT_LE(DamageFactory::GetHUDCount(), 20);
    EXPECT_EQ(DamageFactory::ParkedCount(hud::Common), 0) << "a destroyed layer empties the parked objects";
}

} // namespace
} // namespace vor::test
