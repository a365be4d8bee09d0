// The marquee: when texts start, when the next may follow, when the strip switches off, how
// many cells it takes and how a cell comes back for reuse.

#include "platform/engine/assets/TemplateSource.h"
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
    // The cell that started last.
    HorseCell* Running() const { return lamp->temp.get(); }
    static std::string TextOf(HorseCell* cell) { return cell->GetComponentInChildren<ui::UILabel>(true)->text(); }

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

// A cell given back is hidden, emptied and put back at the start point; taken again, it runs its
// new text from there and starts the next text as a new cell would.
TEST_F(HorseLampTest, AReusedCellRunsLikeANewOne) {
    // A text template laid out off the start point.
    engine::TemplateNode node = lamp->txtCell->GetComponent<engine::TemplateSource>()->node();
    node.localPosition = {50.0f, 0.0f, 0.0f};
    engine::MakeClonable(node);
    engine::GameObject* placed = engine::Object::Instantiate(engine::Template(node), lamp->transform());
    placed->SetActive(false);
    lamp->txtCell = placed->GetComponent<HorseCell>();
    mm->ShowHorse("ABCD");
    StartOf(1);
    HorseCell* cell = Running();
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(cell->transform()->localPosition().x, 0.0f, 1.0f) << "a new cell starts at the start point";
    Until([&] { return !lamp->gameObject()->activeSelf(); });
    EXPECT_FALSE(cell->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(cell), "");
    EXPECT_EQ(cell->transform()->localPosition(), engine::Vector3::zero());

    mm->ShowHorse("ABCD");
    mm->ShowHorse("second");
    const float first = StartOf(2);
    EXPECT_EQ(Running(), cell);
    EXPECT_EQ(lamp->horsePoolRealCount, 1);
    EXPECT_TRUE(cell->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(cell), "ABCD");
    EXPECT_NEAR(cell->transform()->localPosition().x, 0.0f, 1.0f);
    const float second = StartOf(3);
    EXPECT_NEAR(second - first, 40.0f / 30.0f + 2.0f, 2 * dt + 1e-3f);
    EXPECT_EQ(lamp->horsePoolRealCount, 2);
}

TEST_F(HorseLampTest, EachTextStartsTheNextOnlyOnce) {
    for (int i = 0; i < 3; ++i) {
        mm->ShowHorse("ABCD");
    }
    const float first = StartOf(1);
    const float second = StartOf(2);
    const float third = StartOf(3);
    EXPECT_NEAR(second - first, 40.0f / 30.0f + 2.0f, 2 * dt + 1e-3f);
    EXPECT_NEAR(third - second, 40.0f / 30.0f + 2.0f, 2 * dt + 1e-3f);
    EXPECT_EQ(lamp->horsePoolRealCount, 3);
}

// On a strip narrower than 2 s of travel a text is recycled before its 2 s are up: the
// recycling starts the next text then.
TEST_F(HorseLampTest, ATextRecycledEarlyStartsTheNextThen) {
    lamp->transform()->Find("Notice_Panel")->GetComponent<ui::UIPanel>()->baseClipRegion = {0.0f, 0.0f, 10.0f, 40.0f};
    mm->ShowHorse("ABCD");
    mm->ShowHorse("second");
    const float first = StartOf(1);
    const float second = StartOf(2);
    EXPECT_NEAR(second - first, (10.0f + 40.0f) / 30.0f + 0.5f, 2 * dt + 1e-3f);
}

// With frames of 0.25 s the 2 s after the text passed its start point are met exactly, and the
// next text starts on that very frame.
TEST_F(HorseLampTest, TheNextTextStartsOnTheFrameTheTwoSecondsAreMet) {
    mm->ShowHorse("ABCD");
    mm->ShowHorse("second");
    int frame = 0;
    int firstFrame = -1;
    int passedFrame = -1;
    for (; frame < 200 && LinesWith("horseLampMessage").size() < 2; ++frame) {
        Engine::Step(0.25f);
        if (firstFrame < 0 && !LinesWith("horseLampMessage").empty()) {
            firstFrame = frame;
        }
        HorseCell* cell = Running();
        if (passedFrame < 0 && cell != nullptr && cell->Timer > 0.0f) {
            passedFrame = frame; // counts 0.25 s on the frame it passed
        }
    }
    ASSERT_GE(firstFrame, 0);
    ASSERT_GE(passedFrame, 0);
    EXPECT_EQ(frame - 1 - passedFrame, 7); // 8 frames of 0.25 s counted: 2 s
}

} // namespace
} // namespace vor::test
