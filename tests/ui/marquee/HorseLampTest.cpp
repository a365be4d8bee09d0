// The marquee: when texts start, when the next may follow, when the strip switches off, and
// how many cells it takes.

#include "platform/engine/core/Time.h"
#include "tests/ui/support/NoticeFixture.h"

namespace vor::test {
namespace {

using engine::Engine;
using engine::Time;

class HorseLampTest : public NoticeFixture {
protected:
    void SetUp() override {
        NoticeFixture::SetUp();
        screen.Clear();
        // The interface root's scale: 0.3 world units a second are 30 local units.
        root->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        lamp = mm->horseLampMessage.get();
        Engine::Step(dt);
    }
    // Steps until `done` holds (or 200 s); gives the game time then.
    template <class F> float Until(F done) {
        for (int i = 0; i < 10000; ++i) {
            Engine::Step(dt);
            if (done()) {
                return Time::time();
            }
        }
        return -1.0f;
    }
    float StartOf(std::size_t n) {
        return Until([&] { return LinesWith("horseLampMessage").size() >= n; });
    }

    static constexpr float dt = 0.02f;
    HorseLamp* lamp = nullptr;
};

TEST_F(HorseLampTest, OneTextStartsAndTheStripSwitchesOff) {
    const float pushed = Time::time();
    mm->ShowHorse("ABCD"); // 40 units wide
    EXPECT_TRUE(lamp->gameObject()->activeSelf());
    EXPECT_FALSE(lamp->IsFinishRunAllHorse());
    const float started = StartOf(1);
    EXPECT_NEAR(started - pushed, 0.5f, dt + 1e-3f);
    EXPECT_EQ(LinesWith("MessageManager: horseLampMessage ABCD").size(), 1u);
    // Leaves the strip after (600 + 40) / 30 s, off 0.5 s later.
    const float off = Until([&] { return !lamp->gameObject()->activeSelf(); });
    EXPECT_NEAR(off - started, 640.0f / 30.0f + 0.5f, 2 * dt + 1e-3f);
    EXPECT_TRUE(lamp->IsFinishRunAllHorse());
    EXPECT_EQ(lamp->horsePoolRealCount, 1);
}

TEST_F(HorseLampTest, SecondTextFollowsTwoSecondsAfterTheFirstClearedItsWidth) {
    struct Case {
        std::string first;
        float width; // of the first text, in local units
    } cases[] = {
        {"ABCD", 40.0f}, {std::string(80, 'W'), 800.0f}, // wider than the 600-unit strip
    };
    for (const Case& c : cases) {
        SetUp();
        mm->ShowHorse(c.first);
        mm->ShowHorse("second");
        const float first = StartOf(1);
        const float second = StartOf(2);
        EXPECT_NEAR(second - first, c.width / 30.0f + 2.0f, 2 * dt + 1e-3f) << c.width;
        EXPECT_FALSE(lamp->IsFinishRunAllHorse());
        EXPECT_EQ(lamp->horsePoolRealCount, 2);
        Until([&] { return !lamp->gameObject()->activeSelf(); });
        EXPECT_TRUE(lamp->IsFinishRunAllHorse());
        EXPECT_EQ(lamp->horsePool.size(), 2u);
        TearDown();
    }
}

TEST_F(HorseLampTest, ShowStateFollowsTheQueue) {
    mm->SetHorseShowState(true);
    EXPECT_FALSE(lamp->gameObject()->activeSelf()); // nothing to run
    mm->ShowHorse("text");
    mm->SetHorseShowState(false);
    EXPECT_FALSE(lamp->gameObject()->activeSelf());
    mm->SetHorseShowState(true);
    EXPECT_TRUE(lamp->gameObject()->activeSelf());
    EXPECT_GT(StartOf(1), 0.0f);
}

// A text queued behind a running start does not put the start off; the first cell is made at
// scale one under the start point, and a cell given back twice is pooled once.
TEST_F(HorseLampTest, ALaterTextLeavesTheFirstStartAndCellsArePooledOnce) {
    const float pushed = Time::time();
    mm->ShowHorse("ABCD");
    for (int i = 0; i < 15; ++i) { // 0.3 s
        Engine::Step(dt);
    }
    mm->ShowHorse("later");
    const float started = StartOf(1);
    EXPECT_NEAR(started - pushed, 0.5f, dt + 1e-3f);
    engine::Transform* start = lamp->transform()->Find("Notice_Panel/Position");
    ASSERT_NE(start, nullptr);
    ASSERT_GT(start->childCount(), 0);
    auto* cell = start->GetChild(start->childCount() - 1)->gameObject()->GetComponent<HorseCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->transform()->localScale(), engine::Vector3::one());
    const std::size_t pooled = lamp->horsePool.size();
    lamp->RecycleHorse(cell);
    lamp->RecycleHorse(cell);
    EXPECT_EQ(lamp->horsePool.size(), pooled + 1);
}

} // namespace
} // namespace vor::test
