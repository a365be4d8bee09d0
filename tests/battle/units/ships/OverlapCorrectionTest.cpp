// Overlap correction: depths from the check pass, registration rules, and the glide of the
// movement pass.

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/OverlapCorrectionManager.h"
#include "platform/engine/physics/Physics.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;

class OverlapCorrectionTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        overlap = GameObject::Create("MGR")->AddComponent<OverlapCorrectionManager>();
    }
    // A ship whose box gives its volume (x·y·z), step height (0.4·y) and radius (half the
    // longest side), standing at `at`, out of its jump-in (its overlap switch off).
    Core* Ship(engine::Vector3 box, engine::Vector3 at, std::int32_t index = 0, std::int32_t subType = 1) {
        GameObject* go = GameObject::Create("ship");
        go->AddComponent<engine::BoxCollider>()->size = box;
        Core* core = go->AddComponent<Core>();
        auto record = std::make_shared<SpaceshipData>();
        record->index = index;
        record->subType = subType;
        record->maxHp = 100;
        record->SetCurHp(100);
        core->Build(nullptr, record, "", {1600, 0, 1200});
        core->ChangeState(ShipStatus::Idle);
        go->transform()->SetPosition(at);
        return core;
    }
    // Runs one check now (the timer passes the interval) without moving anyone.
    void Check() {
        FightTime::timeScale = 0.0f;
        overlap->Tick(0.51f);
        FightTime::timeScale = 1.0f;
    }
    OverlapCorrectionManager* overlap = nullptr;
};

TEST_F(OverlapCorrectionTest, TheSmallerSinksTheBiggerRisesAndBothReturnOnceApart) {
    Core* small = Ship({10, 1, 1}, {0, 0, 0});
    Core* big = Ship({10, 2, 1}, {5, 0, 0});
    overlap->Add(small);
    overlap->Add(big);
    overlap->Toggle(true);
    EXPECT_EQ(overlap->Entries()[0].core.get(), big) << "largest first";
    struct Step {
        bool apart;
        float small, big;
    };
    for (const Step s : {Step{false, -1, 1}, Step{false, -1, 1}, Step{true, 0, 0}}) {
        if (s.apart) {
            big->transform()->SetPosition({100, 0, 0});
        }
        Check();
        EXPECT_EQ(overlap->DepthOf(small), s.small);
        EXPECT_EQ(overlap->DepthOf(big), s.big);
    }
}

TEST_F(OverlapCorrectionTest, TiesByIndexClampsAndWhoTakesPart) {
    Core* three = Ship({4, 4, 4}, {0, 0, 0}, 3);
    Core* five = Ship({4, 4, 4}, {1, 0, 0}, 5);
    Core* big = Ship({8, 8, 8}, {0, 0, 30});
    std::vector<Core*> smalls{Ship({2, 2, 2}, {2, 0, 30}), Ship({2, 2, 2}, {-2, 0, 30}), Ship({2, 2, 2}, {0, 0, 32})};
    Core* titan = Ship({4, 4, 4}, {0, 0, 0}, 9, 7);
    Core* exempt = Ship({1, 1, 1}, {0, 0, 0});
    exempt->Switch()->overlapSwitch = true;
    for (Core* c : {three, five, big, smalls[0], smalls[1], smalls[2], titan, exempt}) {
        overlap->Add(c);
    }
    overlap->Add(three);
    EXPECT_EQ(overlap->Entries().size(), 7u) << "no titan, no second entry";
    overlap->Toggle(true);
    Check();
    EXPECT_EQ(overlap->DepthOf(five), -1.0f) << "equal volumes: the higher index sinks";
    EXPECT_EQ(overlap->DepthOf(three), 1.0f);
    EXPECT_EQ(overlap->DepthOf(big), 2.0f) << "three overlaps, clamped at +2";
    EXPECT_EQ(overlap->DepthOf(exempt), 0.0f) << "an overlap switch keeps a ship out of the check";
    five->Switch()->overlapSwitch = true;
    engine::Engine::Step(0.1f);
    EXPECT_LT(five->transform()->position().y, 0.0f) << "but not out of the movement";
}

// The check looks only at ships near each other, yet every ship meets its neighbours in list
// order (largest first), as with every pair: the clamp makes the order show.
TEST_F(OverlapCorrectionTest, NeighboursMeetInListOrderWhereverTheShipsStand) {
    Core* middle = Ship({3, 3, 3}, {0, 0, 0}, 1); // reach 2.175
    Core* smaller = Ship({2, 2, 2}, {-3, 0, 0}, 2);
    std::vector<Core*> bigger{Ship({4, 4, 4}, {2, 0, 0}, 10), Ship({4, 4, 4}, {3, 0, 0}, 11),
                              Ship({4, 4, 4}, {4, 0, 0}, 12)};
    for (Core* c : {middle, smaller, bigger[0], bigger[1], bigger[2]}) {
        overlap->Add(c);
    }
    overlap->Toggle(true);
    Check();
    // Three bigger ones first (-1, -2, clamped -2), then the smaller one (+1); met in the order
    // they stand along x it would end at -2.
    EXPECT_EQ(overlap->DepthOf(middle), -1.0f);
    EXPECT_EQ(overlap->DepthOf(smaller), -1.0f) << "the bigger ones are out of its reach";
}

TEST_F(OverlapCorrectionTest, PairsFarApartMeetOnlyEachOther) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        engine::Vector3 step;   // from one pair to the next
        engine::Vector3 offset; // of the smaller ship from its bigger one
    };
    const Case cases[] = {
        {"a row along z", {0, 0, 1000}, {0, 0, 3}},
        {"a row along x", {700, 0, 0}, {2, 0, 1}},
        {"a diagonal", {40, 0, 40}, {1, 0, -1}},
        {"pairs stacked in height", {0, 0, 20}, {0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        overlap->Reset();
        std::vector<std::pair<Core*, Core*>> pairs;
        for (int i = 0; i < 6; ++i) {
            const engine::Vector3 at = c.step * static_cast<float>(i);
            pairs.emplace_back(Ship({4, 4, 4}, at, 2 * i), Ship({2, 2, 2}, at + c.offset, 2 * i + 1));
            overlap->Add(pairs.back().first);
            overlap->Add(pairs.back().second);
        }
        overlap->Toggle(true);
        Check();
        for (const auto& [big, small] : pairs) {
            EXPECT_EQ(overlap->DepthOf(big), 1.0f);
            EXPECT_EQ(overlap->DepthOf(small), -1.0f);
        }
    }
    // A ship off the number line meets every ship, as the rule over every pair has it.
    overlap->Reset();
    Core* lost = Ship({4, 4, 4}, {nan, 0, 0}, 1);
    Core* left = Ship({2, 2, 2}, {-1000, 0, 0}, 2);
    Core* right = Ship({2, 2, 2}, {1000, 0, 0}, 3);
    for (Core* c : {lost, left, right}) {
        overlap->Add(c);
    }
    Check();
    EXPECT_EQ(overlap->DepthOf(lost), 2.0f);
    EXPECT_EQ(overlap->DepthOf(left), -1.0f);
    EXPECT_EQ(overlap->DepthOf(right), -1.0f);
}

TEST_F(OverlapCorrectionTest, AShipGlidesToItsStepHeightAtMostThreeUnitsPerBattleSecond) {
    Core* low = Ship({2, 1, 2}, {0, 0, 0});
    Core* high = Ship({6, 20, 6}, {0, 0, 0}); // step height 0.4 × 20 = 8
    Core* resting = Ship({2, 1, 2}, {500, 0, 0});
    for (Core* c : {low, high, resting}) {
        overlap->Add(c);
    }
    overlap->Toggle(false);
    Check();
    overlap->Tick(0.1f);
    EXPECT_EQ(high->transform()->position().y, 0.0f) << "nothing moves while disabled";
    EXPECT_EQ(overlap->DepthOf(high), 0.0f) << "nor is anything checked";

    overlap->Toggle(true);
    high->Switch()->overlapSwitch = false;
    Check(); // high rises to depth 1 and stays there while the two overlap; low sinks to -1
    std::vector<float> heights;
    float last = 0.0f;
    for (int i = 0; i < 60; ++i) {
        engine::Engine::Step(0.1f);
        const float y = high->transform()->position().y;
        EXPECT_LE(y - last, 3.0f * 0.1f + 1e-4f);
        last = y;
        heights.push_back(y);
    }
    EXPECT_GT(heights[2], 0.0f);
    EXPECT_GT(heights.back(), 1.0f) << "past the depth number 1, towards 8";
    EXPECT_NEAR(heights.back(), 8.0f, 0.05f);
    EXPECT_EQ(high->transform()->position().x, 0.0f) << "only the height changes";
    EXPECT_EQ(high->transform()->position().z, 0.0f);
    EXPECT_LT(low->transform()->position().y, 0.0f);
    EXPECT_EQ(resting->transform()->position().y, 0.0f) << "at depth 0 and height 0: untouched";

    // A ship standing exactly at the height of its depth number is not at its step height yet.
    high->transform()->SetPosition({0, 1, 0});
    engine::Engine::Step(0.1f);
    EXPECT_GT(high->transform()->position().y, 1.0f);
}

// Who takes part in the check (not the dead, not the hidden), who is moved (not the dead), which
// clock each pass counts, and that the interval starts again from zero after a check.
TEST_F(OverlapCorrectionTest, WhoTakesPartAndWhichClockCounts) {
    struct Case {
        const char* name;
        bool dead, hidden;
        float depth;
    } cases[] = {{"alive", false, false, 1.0f}, {"dead", true, false, 0.0f}, {"hidden", false, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        overlap->Reset();
        Core* big = Ship({4, 4, 4}, {0, 0, 0}, 1);
        Core* small = Ship({2, 2, 2}, {1, 0, 0}, 2);
        overlap->Add(big);
        overlap->Add(small);
        overlap->Toggle(true);
        small->SetIsDead(c.dead);
        small->gameObject()->SetActive(!c.hidden);
        Check();
        EXPECT_EQ(overlap->DepthOf(big), c.depth);
    }

    // A dead ship keeps its height.
    overlap->Reset();
    Core* big = Ship({4, 20, 4}, {0, 0, 0}, 1);
    Core* small = Ship({2, 2, 2}, {1, 0, 0}, 2);
    overlap->Add(big);
    overlap->Add(small);
    Check();
    big->SetIsDead(true);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(big->transform()->position().y, 0.0f);
    big->SetIsDead(false);

    // At a quarter battle speed the glide is a quarter as fast; the check still counts engine time.
    FightTime::timeScale = 0.25f;
    engine::Engine::Step(0.1f);
    EXPECT_NEAR(big->transform()->position().y, 1.5f * 0.025f * 2.0f, 1e-4f);
    overlap->Reset();
    FightTime::timeScale = 0.0f;
    overlap->Tick(0.51f); // the interval starts now
    FightTime::timeScale = 0.25f;
    Core* a = Ship({4, 4, 4}, {100, 0, 0}, 1);
    Core* b = Ship({2, 2, 2}, {101, 0, 0}, 2);
    overlap->Add(a);
    overlap->Add(b);
    engine::Engine::Step(0.2f);
    engine::Engine::Step(0.2f);
    EXPECT_EQ(overlap->DepthOf(a), 0.0f) << "0.4 s of engine time: no check yet";
    engine::Engine::Step(0.2f);
    EXPECT_EQ(overlap->DepthOf(a), 1.0f);
    FightTime::timeScale = 1.0f;

    // After a check the interval starts from zero: 0.45 s later there is none.
    b->transform()->SetPosition({300, 0, 0});
    FightTime::timeScale = 0.0f;
    overlap->Tick(0.45f);
    EXPECT_EQ(overlap->DepthOf(a), 1.0f);
    FightTime::timeScale = 1.0f;
}

// Two ships exactly at their reach do not overlap.
TEST_F(OverlapCorrectionTest, ShipsExactlyAtTheirReachDoNotOverlap) {
    const float factor = OverlapCorrectionManager::sRadiusFactor;
    OverlapCorrectionManager::sRadiusFactor = 1.0f;
    Core* a = Ship({5, 5, 5}, {0, 0, 0}, 1); // radius 2.5 each: reach 5
    Core* b = Ship({5, 5, 5}, {3, 0, 4}, 2); // 5 apart
    overlap->Add(a);
    overlap->Add(b);
    overlap->Toggle(true);
    Check();
    EXPECT_EQ(overlap->DepthOf(a), 0.0f);
    b->transform()->SetPosition({3, 0, 3.9f});
    Check();
    EXPECT_EQ(overlap->DepthOf(a), 1.0f);
    b->transform()->SetPosition({0, 6, 0});
    Check();
    EXPECT_EQ(overlap->DepthOf(a), 0.0f) << "the height counts in the distance";
    OverlapCorrectionManager::sRadiusFactor = factor;
}

TEST_F(OverlapCorrectionTest, TheCheckRunsOnlyAfterMoreThanHalfASecond) {
    Core* a = Ship({4, 4, 4}, {0, 0, 0}, 1);
    Core* b = Ship({4, 4, 4}, {1, 0, 0}, 2);
    overlap->Add(a);
    overlap->Add(b);
    overlap->Toggle(true);
    FightTime::timeScale = 0.0f;
    overlap->Tick(0.25f);
    overlap->Tick(0.25f);
    EXPECT_EQ(overlap->DepthOf(a), 0.0f) << "exactly 0.5 s: not yet";
    overlap->Tick(0.01f);
    EXPECT_EQ(overlap->DepthOf(a), 1.0f);
    overlap->Remove(a);
    overlap->Remove(a);
    EXPECT_EQ(overlap->Entries().size(), 1u);
}

// Paused frames do not count towards the check: the heights reach the fight, so a pause of any
// length must leave the first check on the same battle frame.
TEST_F(OverlapCorrectionTest, PausedFramesDoNotBringTheCheckCloser) {
    Core* a = Ship({4, 4, 4}, {0, 0, 0}, 1);
    Core* b = Ship({4, 4, 4}, {1, 0, 0}, 2);
    const auto framesToCheck = [&](int paused) {
        auto* m = GameObject::Create("MGR")->AddComponent<OverlapCorrectionManager>();
        m->Add(a);
        m->Add(b);
        m->Toggle(true);
        engine::Engine::Step(0.125f); // the manager's first frame
        FightTime::timeScale = 0.0f;
        for (int i = 0; i < paused; ++i) {
            engine::Engine::Step(0.125f);
        }
        FightTime::timeScale = 1.0f;
        int frames = 0;
        while (m->DepthOf(a) == 0.0f && frames < 100) {
            engine::Engine::Step(0.125f);
            ++frames;
        }
        engine::Object::DestroyImmediate(m->gameObject());
        return frames;
    };
    const int reference = framesToCheck(0);
    EXPECT_GT(reference, 1);
    EXPECT_LT(reference, 100);
    for (const int paused : {1, 3, 40}) {
        EXPECT_EQ(framesToCheck(paused), reference) << paused << " paused frames";
    }
}

} // namespace
} // namespace vor::test
