// The battle log on the screen layout: the column's places, warnings, expiry and reset.

#include <gtest/gtest.h>

#include "battle/hud/panels/BattleLogPlane.h"
#include "platform/engine/core/Time.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor::test {
namespace {

class BattleLogTest : public HudTest {
protected:
    BattleLogPlane* Log() {
        Open();
        return presenter->uiBattleLogPlane.get();
    }
    static void Frames(float seconds, float dt = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            engine::Engine::Step(dt);
        }
    }
    static float LabelY(const BattleLog& line) { return line.label->transform()->localPosition().y; }
};

TEST_F(BattleLogTest, LinesStackNewestOnTopAndAResetStartsOver) {
    BattleLogPlane* log = Log();
    ASSERT_NE(log, nullptr);
    ui::ScreenLog::Capture lines;
    for (const char* msg : {"Ship lost", "Wave 2", "Support arrived"}) {
        log->Addition(msg, 0);
    }
    Frames(0.6f);
    ASSERT_EQ(log->logQueue().size(), 3u);
    EXPECT_FLOAT_EQ(LabelY(*log->logQueue()[0]), -78.0f);
    EXPECT_FLOAT_EQ(LabelY(*log->logQueue()[1]), -42.0f);
    EXPECT_FLOAT_EQ(LabelY(*log->logQueue()[2]), -6.0f);
    EXPECT_EQ(log->logQueue()[2]->label->text(), "Support arrived");
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"BattleLogPlane: Ship lost", "BattleLogPlane: Wave 2",
                                                       "BattleLogPlane: Support arrived"}));

    const engine::Ref<engine::GameObject> row(log->logQueue()[0]->go.get()); // held before it goes
    log->Reset();
    EXPECT_TRUE(log->logQueue().empty());
    Frames(1.1f); // faded, then destroyed
    EXPECT_FALSE(row);
    log->Addition("Next", 0);
    Frames(0.6f);
    ASSERT_EQ(log->logQueue().size(), 1u);
    EXPECT_FLOAT_EQ(LabelY(*log->logQueue()[0]), -6.0f);
}

// Lines age on even frames only, so 6 s of life take about 12 s; a warning blinks about 4.4 s.
TEST_F(BattleLogTest, WarningsBlinkThenStayAndLinesExpireInPlace) {
    BattleLogPlane* log = Log();
    log->Addition("old", 0);
    Frames(1.0f);
    log->Addition("Boss incoming", 1);
    const BattleLog& plain = *log->logQueue()[0];
    const BattleLog& warn = *log->logQueue()[1];
    EXPECT_FALSE(plain.go->transform()->Find("Warn_Sprite")->gameObject()->activeSelf());
    EXPECT_TRUE(warn.go->transform()->Find("Warn_Sprite")->gameObject()->activeSelf());
    EXPECT_TRUE(warn.tweenAlpha->enabled());
    EXPECT_FALSE(plain.tweenAlpha->enabled());
    Frames(4.0f);
    EXPECT_TRUE(warn.tweenAlpha->enabled());
    Frames(1.0f);
    EXPECT_FALSE(warn.tweenAlpha->enabled());
    EXPECT_EQ(warn.tweenAlpha->value(), 1.0f);
    // The older line runs out first; the newer one keeps its place until something is added.
    Frames(6.5f);
    ASSERT_EQ(log->logQueue().size(), 1u);
    EXPECT_EQ(log->logQueue()[0]->msg, "Boss incoming");
    EXPECT_FLOAT_EQ(LabelY(*log->logQueue()[0]), -6.0f);
    Frames(1.5f);
    EXPECT_TRUE(log->logQueue().empty());
}

// Lines age on real time, also while the engine's time stands; a removed row fades out over 0.5 s.
TEST_F(BattleLogTest, LinesAgeOnRealTimeAndARemovedRowFadesOverHalfASecond) {
    BattleLogPlane* log = Log();
    engine::Time::SetTimeScale(0.0f);
    log->Addition("Paused", 0);
    Frames(13.0f);
    EXPECT_TRUE(log->logQueue().empty()) << "a paused battle still clears its log";
    engine::Time::SetTimeScale(1.0f);
    log->Addition("Gone", 0);
    engine::GameObject* row = log->logQueue()[0]->go.get();
    log->Reset();
    auto* fade = row->GetComponent<ui::TweenAlpha>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration, 0.5f);
    EXPECT_EQ(fade->from, 1.0f);
    EXPECT_EQ(fade->to, 0.0f);
}

} // namespace
} // namespace vor::test
