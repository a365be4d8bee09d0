// The emoji, training, boss and mode panels on the screen layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/hud/modes/BossPlane.h"
#include "battle/hud/modes/TrainInfoPlane.h"
#include "battle/hud/panels/FacePlane.h"
#include "battle/hud/panels/ModePlane.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/Optimize.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISpriteAnimation.h"
#include "platform/ui/UIToggle.h"
#include "tests/battle/hud/HudTestSupport.h"
#include "tests/support/ScopedLocale.h"

namespace vor::test {
namespace {

using namespace Logic::Fight;

// Sets up battle data and ships, drives the panels through their own calls, clicks or game
// messages, steps the engine, and reads the outcome back from labels, sprites and the screen log.
// A panel pointer is taken from the presenter only after Open(). The emoji and boss tests that
// check points in time share RunTo and its clock. The training and mode tests call Engine::Step
// directly, which leaves that clock where it is, so the two ways of stepping do not mix within one
// timeline.
class ModePanelsTest : public HudTest {
protected:
    // Frames of `dt` until `seconds` of engine time have passed since `since`.
    void RunTo(float seconds, float dt = 0.05f) {
        // The target is a point on the test's clock, not a duration: RunTo(1.0f) after RunTo(0.9f)
        // adds 0.1 s. The half-frame margin rounds to the nearest frame and absorbs float error.
        // With 0.05 s frames a target of 0.15 takes three steps, and a sum a hair below 0.15 does
        // not cause a fourth.
        while (m_clock + dt / 2 < seconds) {
            engine::Engine::Step(dt);
            m_clock += dt;
        }
    }
    // Counts the frames of RunTo alone. It starts at 0 in each test because gtest builds a new
    // fixture object for every one.
    float m_clock = 0.0f;
};

// --- emoji ---

struct FaceState {
    float alpha;
    bool playing;
    // Points into the sprite's own name, so it holds only until that name changes; take a new
    // FaceState after each step.
    const char* sprite;
};

class FacePlaneTest : public ModePanelsTest {
protected:
    FacePlane* Face() {
        // Set before Open(), so the screen opens with a PVP battle already in the data.
        Data().battleState = BattleState::PVP;
        Open();
        FacePlane* face = presenter->uiFacePlane.get();
        face->SetActive(true); // made on its first switch-on
        return face;
    }
    // The alpha comes from the Face widget, the frames and the sprite name from its child. A
    // faded-out slot therefore still reports the last sprite it had.
    FaceState Slot(std::string_view pos) const {
        const std::string face = std::string(pos) + "/Face";
        engine::GameObject* sprite = Find("FacePlane/" + face + "/Sprite");
        return {Find("FacePlane/" + face)->GetComponent<ui::UIWidget>()->alpha(),
                sprite->GetComponent<ui::UISpriteAnimation>()->isPlaying(),
                sprite->GetComponent<ui::UISprite>()->spriteName.c_str()};
    }
};

// One click has to do four things at once: send the name, flip the menu toggle, fill the player's
// own slot and write one log line. The timeline then follows the fade and the lock together, since
// the toggle stays disabled until the slot is hidden again.
TEST_F(FacePlaneTest, AClickSendsTheEmojiAndLocksTheMenuUntilItHasFadedOut) {
    FacePlane* face = Face();
    std::vector<std::string> sent;
    // Stands in for the request while the test runs and records each name. It is declared after
    // `sent`, which it captures by reference, so it is removed before the vector goes.
    hook::Scoped<&GameProxy::LogicRequestPlayEmoji> send(
        [&sent](GameProxy*, const std::string& name) { sent.push_back(name); });
    auto* toggle = Find("FacePlane/UI_MenuPos/UI_Menu/Btn_Toggle")->GetComponent<ui::UIToggle>();
    // Only the flip is checked, so the test does not depend on whether the menu starts open or
    // closed.
    const bool before = toggle->value();
    ui::ScreenLog::Capture lines;
    ASSERT_TRUE(Clicked("FacePlane/UI_MenuPos/UI_Menu/UI_Content/Sad"));
    EXPECT_EQ(sent, std::vector<std::string>{"Sad"});
    EXPECT_EQ(toggle->value(), !before);
    EXPECT_EQ(face->m_myFaceItem.face, "Sad");
    EXPECT_EQ(Find("FacePlane/UI_MeFacePos/Face/Sprite")->GetComponent<ui::UISpriteAnimation>()->namePrefix, "Sad");
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{"FacePlane: self Sad"});
    // Times count from the click, as no RunTo came before it. An alpha of -1 marks the row inside
    // the fade-out, where only a value strictly between 0 and 1 is asked for, because the exact
    // one depends on the frame.
    const struct {
        float at;
        float alpha;
        bool locked;
    } timeline[] = {
        {0.15f, 0.0f, true}, {0.8f, 1.0f, true}, {2.9f, 1.0f, true}, {3.4f, -1.0f, true}, {3.7f, 0.0f, false}};
    for (const auto& t : timeline) {
        RunTo(t.at);
        const FaceState s = Slot("UI_MeFacePos");
        if (t.alpha >= 0.0f) {
            EXPECT_FLOAT_EQ(s.alpha, t.alpha) << t.at;
        } else {
            EXPECT_GT(s.alpha, 0.0f) << t.at << ": fading out";
            EXPECT_LT(s.alpha, 1.0f) << t.at;
        }
        EXPECT_EQ(!toggle->enabled(), t.locked) << t.at;
        // 3.5 merely separates the rows at 3.4 and 3.7. The own emoji already plays at 0.15 s,
        // while its alpha is still 0; an opponent's emoji starts its frames after the fade-in.
        EXPECT_EQ(s.playing, t.at < 3.5f) << t.at;
        EXPECT_STREQ(s.sprite, "Sad_1");
    }
}

TEST_F(FacePlaneTest, TwoOpponentEmojisOneSecondApartFollowTheirOwnFades) {
    FacePlane* face = Face();
    ui::ScreenLog::Capture lines;
    face->PlayEmoji("Angry");
    const struct {
        float at;
        float alpha;
        bool playing;
        const char* sprite;
    } timeline[] = {
        {0.15f, 0.0f, false, "Angry_1"}, // waiting for its fade-in
        {0.9f, 1.0f, true, "Angry_1"},   // faded in at 0.7 s, then playing
        {1.3f, 1.0f, true, "Happy_1"},   // the second emoji takes the slot
        {3.7f, 0.0f, false, "Happy_1"},  // the first fade-out hides it and stops the frames
        {4.2f, 0.0f, false, "Happy_1"},  // the second fade-out runs on the hidden slot
        {4.8f, 0.0f, false, "Happy_1"},
    };
    bool second = false;
    for (const auto& t : timeline) {
        // Stops at exactly 1.0 s before the first later row, so the second emoji starts there and
        // not at 0.9 or 1.3 s.
        if (!second && t.at > 1.0f) {
            RunTo(1.0f);
            face->PlayEmoji("Happy");
            second = true;
        }
        RunTo(t.at);
        const FaceState s = Slot("UI_OtherFacePos");
        EXPECT_FLOAT_EQ(s.alpha, t.alpha) << t.at;
        EXPECT_EQ(s.playing, t.playing) << t.at;
        EXPECT_STREQ(s.sprite, t.sprite) << t.at;
    }
    EXPECT_EQ(face->m_otherFaceItem.face, "Happy");
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"FacePlane: opponent Angry", "FacePlane: opponent Happy"}));
}

TEST_F(FacePlaneTest, AnEmptyNameShowsNothing) {
    FacePlane* face = Face();
    ui::ScreenLog::Capture lines;
    // Sent as the game message instead of through PlayEmoji, so the panel's subscription is part
    // of the check.
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_PLAY_EMOJI, std::string());
    // One second is past the 0.7 s at which an opponent's emoji is fully faded in, so an alpha of
    // 0 here means that nothing was started.
    RunTo(1.0f);
    EXPECT_EQ(face->m_otherFaceItem.face, "");
    EXPECT_EQ(Slot("UI_OtherFacePos").alpha, 0.0f);
    EXPECT_TRUE(lines.Lines().empty());
}

// --- training numbers ---

TEST_F(ModePanelsTest, TrainingNumbersShowTheSelectedShipWithTwoDecimalsForTheCost) {
    ScopedLocale comma("de_DE.UTF-8"); // "." whatever the locale
    // Speeds are cut, not rounded: 10.9 shows 10 and 0.99 shows 0. The turn speeds fit 80% of the
    // move speed, cut the same way: 8.72 gives 8 and 0.792 gives 0. The cost is rounded to two
    // places instead, so 12.345 shows 12.35.
    const struct {
        float speed;
        float cost;
        const char* move;
        const char* turn;
        const char* energy;
    } cases[] = {
        {10.9f, 1.5f, "移速:10", "转速:8", "能量消耗:1.50/秒"},
        {0.99f, 0.0f, "移速:0", "转速:0", "能量消耗:0.00/秒"},
        {100.0f, 12.345f, "移速:100", "转速:80", "能量消耗:12.35/秒"},
    };
    Open();
    TrainInfoPlane* train = presenter->uiTrainData.get();
    for (const auto& c : cases) {
        Core* ship = Ship("Client");
        ship->Engine()->SetCurrSpeed(c.speed);
        ship->Data()->perEnergyConsume = c.cost;
        ship->Data()->critDamage = 77;
        ui::ScreenLog::Capture lines;
        train->SetContent(ship);
        EXPECT_EQ(LabelAt("TrainInfoPlane/UI_SpeedData/Label_MoveSpeed")->text(), c.move);
        EXPECT_EQ(LabelAt("TrainInfoPlane/UI_SpeedData/Label_TurnSpeed")->text(), c.turn);
        EXPECT_EQ(LabelAt("TrainInfoPlane/UI_DamageData/Label_Cost")->text(), c.energy);
        EXPECT_EQ(LabelAt("TrainInfoPlane/UI_DamageData/Label_CritDamage")->text(), "暴击伤害:77");
        // An ASSERT, because back() on an empty list would be undefined. The capture is made anew
        // for each case, so the count covers a single SetContent.
        ASSERT_EQ(lines.Lines().size(), 11u);
        // The log puts a space after the colon and the label does not, so the prefix is cut off
        // and written again. size() and substr() both count bytes, which makes the cut exact for
        // the UTF-8 text.
        EXPECT_EQ(lines.Lines().back(),
                  "TrainInfoPlane: 能量消耗: " + std::string(c.energy).substr(std::string("能量消耗:").size()));
    }
}

TEST_F(ModePanelsTest, TrainingNumbersFollowTheShipEveryFifthFrameAndKeepTheLastWhenItGoes) {
    Open();
    TrainInfoPlane* train = presenter->uiTrainData.get();
    Core* ship = Ship("Client");
    ship->Data()->totalDamage = 10;
    train->SetContent(ship);
    train->SetContent(nullptr); // a missing ship changes nothing
    EXPECT_EQ(train->core.get(), ship);
    // Hidden (any battle but training), it fills its labels and shows nothing.
    train->gameObject()->SetActive(false);
    {
        ui::ScreenLog::Capture lines;
        train->SetContent(ship);
        EXPECT_TRUE(lines.Lines().empty());
    }
    train->gameObject()->SetActive(true);
    ui::UILabel* total = LabelAt("TrainInfoPlane/UI_DamageData/Label_TotalDamage");
    // Fixes the position in the five-frame cycle whatever the count was before. From frame 21, for
    // example, the three steps below reach 22 to 24, where the old number must stay, and the next
    // two reach 25 and 26.
    do {
        engine::Engine::Step(0.02f);
    } while (Optimize::frameCount() % 5 != 1); // just past a fifth frame
    // Changed in the ship's data without another SetContent, so only the panel's own refresh can
    // bring it to the label.
    ship->Data()->totalDamage = 250;
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(0.02f);
        EXPECT_EQ(total->text(), "累计伤害:10") << "frame " << Optimize::frameCount();
    }
    engine::Engine::Step(0.02f);
    engine::Engine::Step(0.02f); // the next fifth frame
    EXPECT_EQ(total->text(), "累计伤害:250");
    engine::Object::DestroyImmediate(ship->gameObject());
    // Five frames hold a full refresh cycle, so at least one refresh falls after the ship is gone,
    // and the label must keep its number.
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_EQ(total->text(), "累计伤害:250");
}

// --- boss ---

class BossPlaneTest : public ModePanelsTest {
protected:
    BossPlane* Boss() {
        Data().battleState = BattleState::PGB;
        Open();
        BossPlane* boss = presenter->uiBossPlane.get();
        boss->SetActive(true);
        return boss;
    }
    // Gives each boss its three numbers directly in its data; the panel does not know the ship
    // until SetContent is called with it.
    Core* BossShip(std::int32_t hp, std::int32_t maxHp, std::int32_t damage) {
        Core* core = Ship("Rivalry");
        core->Data()->maxHp = maxHp;
        core->Data()->SetCurHp(hp);
        core->Data()->affordDamage = damage;
        return core;
    }
    // Current hull, maximum and damage in one string, so a single comparison covers all three.
    // Label_MapHp is the one that holds the maximum.
    std::string Sums() const {
        return LabelAt("BossPlane/Label_CurHp")->text() + " " + LabelAt("BossPlane/Label_MapHp")->text() + " " +
               LabelAt("BossPlane/UI_Damage/Label_Damage")->text();
    }
    float Bar() const { return Find("BossPlane/UI_Hp")->GetComponent<ui::UISlider>()->value(); }
};

// The sums are 600 + 100 of 1000 + 500, with damage 400 + 400. Passing null adds no boss but still
// recomputes, which is how the destroyed ships drop out of the totals. Adding `a` a second time
// changes no sum and writes no log line, hence three lines for four calls.
TEST_F(BossPlaneTest, TheSumsOverTheListedBossesThatStillExist) {
    BossPlane* boss = Boss();
    boss->SetContent(nullptr);
    EXPECT_EQ(Sums(), "0 0 0");
    EXPECT_EQ(Bar(), 0.0f) << "no boss: an empty bar, never NaN";
    Core* a = BossShip(600, 1000, 400);
    Core* b = BossShip(100, 500, 400);
    ui::ScreenLog::Capture lines;
    boss->SetContent(a);
    boss->SetContent(b);
    boss->SetContent(a); // listed once
    EXPECT_EQ(boss->m_bossCoreList.size(), 2u);
    EXPECT_EQ(Sums(), "700 1500 800");
    EXPECT_FLOAT_EQ(Bar(), 700.0f / 1500.0f);
    engine::Object::DestroyImmediate(b->gameObject());
    engine::Object::DestroyImmediate(a->gameObject());
    boss->SetContent(nullptr);
    EXPECT_EQ(Sums(), "0 0 0");
    EXPECT_EQ(Bar(), 0.0f);
    EXPECT_EQ(lines.Lines(),
              (std::vector<std::string>{"BossPlane: 600/1000", "BossPlane: 700/1500", "BossPlane: 0/0"}));
}

// The panel polls its bosses on the battle clock. The hull drops to 400 at 0.1 s, is still shown
// as 1000 at 0.5 s and is updated by 0.7 s.
TEST_F(BossPlaneTest, TheSumsFollowTheBattleClockEveryHalfSecond) {
    BossPlane* boss = Boss();
    Core* a = BossShip(1000, 1000, 0);
    boss->SetContent(a);
    RunTo(0.1f, 0.1f);
    a->Data()->SetCurHp(400);
    RunTo(0.5f, 0.1f);
    EXPECT_EQ(Sums(), "1000 1000 0") << "not before half a second";
    RunTo(0.7f, 0.1f);
    EXPECT_EQ(Sums(), "400 1000 0");
    // Engine frames go on but battle time stands still, so 1.3 s of frames bring no refresh. The
    // scale is static and outlives the test's objects, so it has to be set back to 1.
    FightTime::timeScale = 0.0f; // paused
    a->Data()->SetCurHp(100);
    RunTo(2.0f, 0.1f);
    EXPECT_EQ(Sums(), "400 1000 0");
    FightTime::timeScale = 1.0f;
    // 0.8 s of running battle time is longer than one interval, so a refresh is due wherever the
    // pause caught the timer.
    RunTo(2.8f, 0.1f);
    EXPECT_EQ(Sums(), "100 1000 0");
}

// Each text becomes a copy of the template label, with empty texts skipped and at most 20 made per
// call: three texts with one empty give 2 lines, and 25 give 20.
TEST_F(BossPlaneTest, DamageLinesFloatAtRandomPlacesAndGoAfterThreeAndAHalfSeconds) {
    BossPlane* boss = Boss();
    const std::vector<std::string> many(25, "-1(x)");
    const struct {
        std::vector<std::string> lines;
        std::size_t shown;
    } cases[] = {
        {{"-300([[]b]Bo)", "", "-20(Cy)"}, 2}, {{}, 0}, {many, 20}, // the bound
    };
    engine::Transform* panel = Find("BossPlane/UI_Message")->transform();
    for (const auto& c : cases) {
        ui::ScreenLog::Capture lines;
        boss->SetMessage(c.lines);
        // Child 0 is the template, hence the 1 added here and the loop that starts at 1. The
        // ASSERT keeps the indexed reads below within range.
        ASSERT_EQ(static_cast<std::size_t>(panel->childCount()), 1 + c.shown);
        EXPECT_EQ(lines.Lines().size(), c.shown);
        float left = 0.0f, right = 0.0f;
        for (int i = 1; i < panel->childCount(); ++i) {
            engine::GameObject* line = panel->GetChild(i)->gameObject();
            const engine::Vector3 at = line->transform()->localPosition();
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            EXPECT_TRUE(line->activeSelf());
            // Both ranges are half-open: x runs from -80 up to but not including 80, y from -45 up
            // to -8. x is also a whole number.
            EXPECT_GE(at.x, -80.0f);
            EXPECT_LT(at.x, 80.0f);
            EXPECT_GE(at.y, -45.0f);
            EXPECT_LT(at.y, -8.0f);
            EXPECT_EQ(at.x, std::floor(at.x));
            EXPECT_EQ(at.z, 1.0f);
        }
        // Asked only of the full 20 lines; two random places may well fall on the same side.
        if (c.shown == 20) {
            EXPECT_LT(left, 0.0f) << "lines spread to both sides";
            EXPECT_GT(right, 0.0f);
        }
        if (c.shown == 2) {
            // The text arrives with its bracket already escaped as "[[]" and must be passed on
            // unchanged, not escaped a second time.
            EXPECT_EQ(panel->GetChild(1)->GetComponent<ui::UILabel>()->text(), "-300([[]b]Bo)");
            EXPECT_EQ(lines.Lines()[0], "BossPlane: -300([[]b]Bo)");
        }
        // The clock runs on from case to case, so the lifetime is measured from here. The checks
        // at 3.4 and 3.7 s enclose the 3.5 s, and the child count shows that the lines are
        // removed, not just hidden.
        const float start = m_clock;
        RunTo(start + 3.4f, 0.1f);
        EXPECT_EQ(static_cast<std::size_t>(panel->childCount()), 1 + c.shown);
        RunTo(start + 3.7f, 0.1f);
        EXPECT_EQ(panel->childCount(), 1);
    }
    EXPECT_FALSE(Shown("BossPlane/UI_Message/Label")) << "the template stays off";
}

// --- mode buttons ---

TEST_F(ModePanelsTest, TheModePanelHidesWhenItsShipDies) {
    Open();
    ModePlane* mode = presenter->uiModePlane.get();
    Core* ship = Ship("Client");
    mode->SetCore(ship);
    mode->Show(true);
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(mode->gameObject()->activeSelf());
    ship->SetIsDead(true);
    engine::Engine::Step(0.02f);
    EXPECT_FALSE(mode->gameObject()->activeSelf());
    EXPECT_EQ(mode->core.get(), nullptr);
}

} // namespace
} // namespace vor::test
