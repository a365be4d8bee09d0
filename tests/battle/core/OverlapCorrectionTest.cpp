// Overlap correction: depths from the check pass, registration rules, and the glide of the
// movement pass.

#include <memory>
#include <string>
#include <vector>

#include "battle/core/FightRuntimes.h"
#include "battle/core/FightTime.h"
#include "battle/core/OverlapCorrectionManager.h"
#include "battle/core/SpaceshipData.h"
#include "battle/ships/Core.h"
#include "platform/engine/Physics.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;

// Tests register ships with one manager, then read DepthOf, which the check pass sets, and the
// ships' heights, which the movement pass changes. Check() runs the first pass with movement
// frozen, while Engine::Step drives the manager through ordinary frames.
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
        // The collider goes on before Core, because a ship measures its collider as it wakes; a
        // box added later would not count towards volume, step height or radius.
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
        // A zero time scale holds the ships still, while the 0.51 handed to Tick still carries the
        // check timer past 0.5. The scale is static, so it goes back to 1 or later steps would
        // move nothing.
        FightTime::timeScale = 0.0f;
        overlap->Tick(0.51f);
        FightTime::timeScale = 1.0f;
    }
    OverlapCorrectionManager* overlap = nullptr;
};

TEST_F(OverlapCorrectionTest, TheSmallerSinksTheBiggerRisesAndBothReturnOnceApart) {
    // Volumes are 10 and 20, and both radii are 5 (half of the longest side, 10). The centres lie
    // 5 apart, less than 5 + 5, so the two overlap.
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
    // The second identical step shows that a check works the depth out afresh: still -1 and 1, not
    // -2 and 2. At x = 100 the distance exceeds the radius sum of 10 and both go back to 0.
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
    // Big has radius 4 and each small radius 1, so a distance of 2 is under 5 and overlaps. The
    // smalls are at least 2.8 apart, over their own sum of 2, so they affect big but not each
    // other.
    Core* big = Ship({8, 8, 8}, {0, 0, 30});
    std::vector<Core*> smalls{Ship({2, 2, 2}, {2, 0, 30}), Ship({2, 2, 2}, {-2, 0, 30}), Ship({2, 2, 2}, {0, 0, 32})};
    Core* titan = Ship({4, 4, 4}, {0, 0, 0}, 9, 7);
    // Exempt shares the centre of three and has a far smaller volume. Had it counted, three would
    // have risen to 2 instead of 1.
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

    overlap->Toggle(true);
    high->Switch()->overlapSwitch = false;
    Check(); // high rises to depth 1 and stays there while the two overlap; low sinks to -1
    std::vector<float> heights;
    float last = 0.0f;
    // These 6 s span further checks as well. High ends near 8, well above the radius sum of 3 + 1
    // = 4, yet keeps depth 1, so a gap in height does not count as being apart. At 3 units per
    // second the climb takes at least 27 frames, which leaves time to settle.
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
    EXPECT_LT(low->transform()->position().y, 0.0f);
    EXPECT_EQ(resting->transform()->position().y, 0.0f) << "at depth 0 and height 0: untouched";
}

TEST_F(OverlapCorrectionTest, TheCheckRunsOnlyAfterMoreThanHalfASecond) {
    Core* a = Ship({4, 4, 4}, {0, 0, 0}, 1);
    Core* b = Ship({4, 4, 4}, {1, 0, 0}, 2);
    overlap->Add(a);
    overlap->Add(b);
    overlap->Toggle(true);
    FightTime::timeScale = 0.0f;
    // 0.25 is exact in binary, so two ticks make precisely 0.5 and the strict comparison is tested
    // rather than rounding.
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
        // The manager goes at once, otherwise it would keep gliding the two shared ships during
        // the next measurement.
        engine::Object::DestroyImmediate(m->gameObject());
        return frames;
    };
    const int reference = framesToCheck(0);
    // A reference above 1 means the timer still had time to run when the pause fell, so a pause
    // that counted would show as a smaller number.
    EXPECT_GT(reference, 1);
    EXPECT_LT(reference, 100);
    for (const int paused : {1, 3, 40}) {
        EXPECT_EQ(framesToCheck(paused), reference) << paused << " paused frames";
    }
}

} // namespace
} // namespace vor::test
