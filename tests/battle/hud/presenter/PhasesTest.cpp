// The screen's phases by battle mode, its clocks, lines and the rage-mode clock.
#include <algorithm>
#include <map>
#include <tuple>

#include "battle/core/GameManager.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/RageModeBuffData.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor {
namespace {

using test::HudTest;
using F = FIGHT_MESSAGE;

// What a phase leaves shown among the widgets whose visibility depends on the mode.
const char* const kWatched[] = {
    "Btn_Start",
    "Btn_Exit",
    "UI_View/Btn_View",
    "UI_Mission",
    "UI_TimePos_Fight/UI_CountDownTime",
    "UI_TimePos_Train/UI_CountDownTime",
    "TrainInfoPlane",
    "UI_PlayerMsg/Panel",
    "UI_SceneMsg/Panel",
    "Fight_Other/UI_ArenaFace",
    "Fight_Other/UI_TacticeDamage",
    "Btn_Lineup",
    "WolfPlane",
};

// Walks kWatched in table order and joins the shown names with single blanks, so an expected
// string must list its widgets in that order. With nothing shown the result is the empty text,
// which is what the playing column of the duel row expects.
std::string Visible(const HudTest& t, const std::function<bool(std::string_view)>& shown) {
    std::string out;
    for (const char* w : kWatched) {
        if (shown(w)) {
            // The blank goes in front of a name once something has been written, so there is none
            // at either end and the result can be compared with a literal exactly.
            out += (out.empty() ? "" : " ") + std::string(w);
        }
    }
    (void)t;
    return out;
}

// Fixture for tests that drive the screen by broadcasting the battle's messages and then read back
// widgets, recorded panel calls and Lua calls. It starts with both feature switches on, so a test
// about a switch being off has to turn it off itself.
class PhasesTest : public HudTest {
protected:
    // The switches are static and outlive a test: emptying the screen, for one, turns
    // SwitchEnjoyCamera off. Setting them here, after the base set-up, gives the next test the
    // same start whatever ran before it.
    void SetUp() override {
        HudTest::SetUp();
        FightRuntimes::SwitchEnjoyCamera = true;
        FightRuntimes::SwitchFasterSelectShip = true;
    }
    // Builds a new screen for one mode, so a loop over modes carries no widget state from one case
    // to the next. Refresh messages such as LOGIC_2_UI_REFRESH_PLAYING bring no mode with them,
    // which is why a test of a mode-dependent clock must come through here and not just call Open.
    void Reopen(BattleState mode) {
        if (screen != nullptr) {
            // Immediate destruction matters here: the old widgets must be gone before Open builds
            // new ones under the same paths, or a lookup by path could find the old ones. Pointers
            // taken from the earlier screen are dead after this.
            engine::Object::DestroyImmediate(screen);
            engine::Object::DestroyImmediate(engine::GameObject::Find("UI Root"));
        }
        // Stored before Open, so the new screen finds the mode in place from its first moment.
        Data().battleState = mode;
        // Clearing the recorded Lua calls lets a loop expect an exact count for each case, such as
        // one FightCtrl.BeginPrepare per mode.
        lua.calls.clear();
        Open();
    }
    std::string VisibleNow() {
        return Visible(*this, [this](std::string_view w) { return Shown(w); });
    }
};

// One row of the layout table. Both phases run on one screen, so the playing text is what remains
// after prepare and playing together, not what playing would give alone. The panel text gathers
// the calls of both phases without a mark between them.
struct PhaseCase {
    BattleState mode;
    const char* prepare; // visible after the prepare phase opens
    const char* playing; // visible after the playing phase opens
    const char* panels;  // panel calls of the two phases, beyond the common ones
};

// Runs prepare and then playing for each row and compares the visible widgets after each phase,
// then the calls made on the panels. A widget that one phase leaves on by mistake shows up as an
// extra name in the text.
TEST_F(PhasesTest, PrepareAndPlayingLayoutsByMode) {
    // The prepare layout shared by several modes. The rows keep pointers into this string, so it
    // has to outlive the table and stay unmodified, which const and its place above the table
    // ensure.
    const std::string base = "Btn_Start Btn_Exit UI_Mission UI_TimePos_Fight/UI_CountDownTime";
    const PhaseCase cases[] = {
        {BattleState::TVE, "Btn_Start Btn_Exit UI_TimePos_Train/UI_CountDownTime TrainInfoPlane",
         "Btn_Exit UI_TimePos_Train/UI_CountDownTime TrainInfoPlane", ""},
        {BattleState::PVE, base.c_str(),
         "Btn_Exit UI_View/Btn_View UI_TimePos_Fight/UI_CountDownTime UI_SceneMsg/Panel", "Faster:SetActive(true)"},
        {BattleState::PVD, "Btn_Start UI_PlayerMsg/Panel UI_SceneMsg/Panel",
         "Btn_Exit UI_View/Btn_View UI_PlayerMsg/Panel UI_SceneMsg/Panel", "Faster:SetActive(true)"},
        {BattleState::PVP, "Btn_Start UI_PlayerMsg/Panel UI_SceneMsg/Panel Fight_Other/UI_ArenaFace",
         "Btn_Exit UI_PlayerMsg/Panel UI_SceneMsg/Panel Fight_Other/UI_ArenaFace",
         "Face:SetActive(true) Face:SetActive(true) Faster:SetActive(true)"},
        {BattleState::GVE, "UI_Mission UI_TimePos_Fight/UI_CountDownTime",
         "Btn_Exit UI_View/Btn_View UI_TimePos_Fight/UI_CountDownTime", ""},
        {BattleState::GVG, "Btn_Start UI_PlayerMsg/Panel Fight_Other/UI_ArenaFace",
         "UI_PlayerMsg/Panel Fight_Other/UI_ArenaFace",
         "Face:SetActive(true) Face:SetActive(true) Faster:SetActive(true)"},
        {BattleState::PVB, base.c_str(),
         "Btn_Exit UI_View/Btn_View UI_TimePos_Fight/UI_CountDownTime UI_SceneMsg/Panel", "Faster:SetActive(true)"},
        {BattleState::PVM, "Btn_Start Btn_Exit UI_Mission UI_PlayerMsg/Panel",
         "Btn_Exit UI_View/Btn_View UI_PlayerMsg/Panel", "Faster:SetActive(true)"},
        {BattleState::PGB, base.c_str(),
         "Btn_Exit UI_View/Btn_View UI_TimePos_Fight/UI_CountDownTime UI_SceneMsg/Panel",
         "Faster:SetActive(true) Boss:SetActive(true) Boss:SetDamageActive(false) Boss:SetActive(true) "
         "Boss:SetDamageActive(true)"},
        {BattleState::PTE, base.c_str(),
         "Btn_Exit UI_View/Btn_View UI_TimePos_Fight/UI_CountDownTime UI_SceneMsg/Panel",
         "Faster:SetActive(true) Team:SetActive(true) Team:SetActive(true)"},
        {BattleState::ROUTE, base.c_str(),
         "Btn_Exit UI_View/Btn_View UI_TimePos_Fight/UI_CountDownTime UI_SceneMsg/Panel",
         "Faster:SetActive(true) Route:SetActive(true) Route:SetDamageActive(false) Route:SetActive(true) "
         "Route:SetDamageActive(true)"},
        {BattleState::Military, base.c_str(), "Btn_Exit UI_View/Btn_View UI_TimePos_Fight/UI_CountDownTime",
         "Team:SetActive(true)"},
        {BattleState::WOLF, "Btn_Start UI_TimePos_Fight/UI_CountDownTime",
         "UI_TimePos_Fight/UI_CountDownTime UI_SceneMsg/Panel WolfPlane",
         "Faster:SetActive(true) Wolf:SetActive(true) Wolf:SetActive(false)"},
        {BattleState::DUEL, "Btn_Start", "", "Faster:SetActive(true) Duel:SetState(1) Duel:SetState(2)"},
        {BattleState::VVV, "Btn_Start UI_Mission UI_TimePos_Fight/UI_CountDownTime",
         "UI_TimePos_Fight/UI_CountDownTime UI_SceneMsg/Panel", ""},
        {BattleState::PVT, base.c_str(),
         "Btn_Exit UI_View/Btn_View UI_TimePos_Fight/UI_CountDownTime UI_SceneMsg/Panel Fight_Other/UI_TacticeDamage",
         "Faster:SetActive(true)"},
        {static_cast<BattleState>(77), base.c_str(), "Btn_Exit UI_View/Btn_View UI_TimePos_Fight/UI_CountDownTime", ""},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(std::string(hud::BattleStateText(c.mode)));
        Reopen(c.mode);
        // The recording panels keep their calls; the others are watched at their entry points.
        std::vector<PanelRecord*> panels{presenter->uiFasterPanel.get(), presenter->uiTeamFightPlane.get(),
                                         presenter->uiWolfPlane.get()};
        // Opening the screen may already have put calls on these panels. Dropping them leaves just
        // what the two phases do.
        for (PanelRecord* p : panels) {
            p->ClearCalls();
        }
        // Declared before the hooks whose lambdas write into it, so the hooks are destroyed first
        // and none can write into a map that is gone.
        std::map<std::string, std::vector<std::string>> watched;
        using Logic::Fight::BossPlane;
        // The boss and the route panel are objects of one class, so a hook on a BossPlane method
        // catches both. The object's address tells them apart: whatever is not uiBossPlane is
        // filed as Route.
        const auto bossName = [this](BossPlane* p) { return p == presenter->uiBossPlane.get() ? "Boss" : "Route"; };
        hook::Scoped<&Logic::Fight::FacePlane::SetActive> face([&](Logic::Fight::FacePlane*, bool v) {
            watched["Face"].push_back("SetActive(" + PanelRecord::ArgText(v) + ")");
        });
        hook::Scoped<&BossPlane::SetActive> boss([&](BossPlane* p, bool v) {
            watched[bossName(p)].push_back("SetActive(" + PanelRecord::ArgText(v) + ")");
        });
        hook::Scoped<&BossPlane::SetDamageActive> bossDamage([&](BossPlane* p, bool v) {
            watched[bossName(p)].push_back("SetDamageActive(" + PanelRecord::ArgText(v) + ")");
        });
        hook::Scoped<&Logic::Fight::DuelPlane::SetState> duel(
            [&](Logic::Fight::DuelPlane*, Logic::Fight::DuelPlane::State v) {
                watched["Duel"].push_back("SetState(" + PanelRecord::ArgText(v) + ")");
            });
        presenter->uiWolfPlane->gameObject()->SetActive(false); // as the opening move leaves it
        // Fixes the side for the guild war row, whose playing phase offers the exit to an
        // attacker. With false here, that row expects no Btn_Exit.
        hook::Scoped<&GameProxy::IsAttacker> attacker([](GameProxy*) { return false; });
        // After the mission text and the mode come two flags: the guide battle, then the hidden
        // escape. Both are off here, so the table describes the plain case; other tests turn on
        // one of them at a time.
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PREPARE, std::string("Destroy the fleet"), c.mode, false,
                                        false);
        EXPECT_EQ(VisibleNow(), c.prepare) << "prepare";
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, c.mode, false, false);
        EXPECT_EQ(VisibleNow(), c.playing) << "playing";
        std::string calls;
        // Per panel, in this order.
        const std::map<std::string, PanelRecord*> recording{
            {"Faster", panels[0]}, {"Team", panels[1]}, {"Wolf", panels[2]}};
        // Calls are grouped by panel in this fixed order, so the expected text does not depend on
        // how the presenter interleaves different panels. The order of calls within one panel is
        // still checked.
        for (const char* name : {"Face", "Faster", "Boss", "Route", "Team", "Wolf", "Duel"}) {
            const auto it = recording.find(name);
            // Indexing the map creates an empty list for a panel that was not called, so such a
            // panel adds nothing to the text and needs no special case.
            const std::vector<std::string>& list = it != recording.end() ? it->second->calls() : watched[name];
            for (const std::string& call : list) {
                calls += (calls.empty() ? "" : " ") + std::string(name) + ":" + call;
            }
        }
        EXPECT_EQ(calls, c.panels) << "panels";
        // Exactly one across both phases: the playing phase must not announce the prepare phase to
        // Lua again.
        EXPECT_EQ(LuaCount("FightCtrl.BeginPrepare/0"), 1);
    }
}

// The first flag after the mode marks a guide battle and takes the exit away in both phases. In
// PVE, for example, the layout table has Btn_Exit in prepare and playing, while here the same
// messages with that flag set must leave it hidden.
TEST_F(PhasesTest, GuideBattlesHideExitInEveryMode) {
    for (BattleState mode : {BattleState::PVE, BattleState::PGB, BattleState::PTE, BattleState::ROUTE, BattleState::PVB,
                             BattleState::PVM, BattleState::Military, BattleState::PVP}) {
        SCOPED_TRACE(std::string(hud::BattleStateText(mode)));
        Reopen(mode);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PREPARE, std::string("m"), mode, true, false);
        EXPECT_FALSE(Shown("Btn_Exit")) << "prepare";
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, mode, true, false);
        EXPECT_FALSE(Shown("Btn_Exit")) << "playing";
    }
}

// The button follows show && mode && !guide. The first case meets all three conditions and the
// others break one each, so a failure points at the condition that was lost.
TEST_F(PhasesTest, LineUpButtonNeedsBothSwitchesAndNoGuide) {
    struct Case {
        bool show, mode, guide, expect;
    };
    for (const Case& c : {Case{true, true, false, true}, Case{false, true, false, false},
                          Case{true, false, false, false}, Case{true, true, true, false}}) {
        Reopen(BattleState::PVB);
        // Set after the screen has opened and before the message, so the prepare phase must read
        // the switches when it runs and not rely on values taken at opening.
        FightRuntimes::LineUpModeShow = c.show;
        FightRuntimes::LineUpMode = c.mode;
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PREPARE, std::string("m"), BattleState::PVB, c.guide, false);
        EXPECT_EQ(Shown("Btn_Lineup"), c.expect) << c.show << c.mode << c.guide;
    }
}

// The text sent with the message must not be kept: the line stays hidden and its label stays
// empty, so a later step that shows the line has no leftover mission to display. The wolf panel
// must end switched off as well.
TEST_F(PhasesTest, WolfPrepareLeavesTheWolfPanelAndMissionHidden) {
    Reopen(BattleState::WOLF);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PREPARE, std::string("Hold out"), BattleState::WOLF, false,
                                    false);
    EXPECT_FALSE(Shown("UI_Mission"));
    EXPECT_EQ(LabelAt("UI_Mission/Label_Mission")->text(), "");
    EXPECT_EQ(presenter->uiWolfPlane->calls().back(), "SetActive(false)");
}

// The rule is attacker || replay. A defender, {false, false}, gets no exit, while the same
// defender in a replay, {false, true}, does.
TEST_F(PhasesTest, GvgExitIsTheAttackersUnlessItIsAReplay) {
    struct Case {
        bool attacker, replay, exit;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.attacker) + std::to_string(c.replay));
        Reopen(BattleState::GVG);
        hook::Scoped<&GameProxy::IsAttacker> attacker([&](GameProxy*) { return c.attacker; });
        hook::Scoped<&GameManager::IsReplayMode> replay([&](const GameManager*) { return c.replay; });
        // Replay mode is a question to a GameManager object, so one must exist for the hooked
        // answer to be reached. The assertion below stops the test if creating the component did
        // not register the instance.
        engine::GameObject* gm = engine::GameObject::Create("GameManager");
        gm->AddComponent<GameManager>();
        ASSERT_NE(GameManager::Instance(), nullptr);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, BattleState::GVG, false, false);
        EXPECT_EQ(Shown("Btn_Exit"), c.exit);
        // Destroyed inside the loop so that the next case creates its own manager and does not run
        // with two of them.
        engine::Object::DestroyImmediate(gm);
    }
}

// The text is minutes and seconds with no hour part: 75 gives 75 / 60 = 1 and 75 % 60 = 15, so
// 01:15. An hour stays in minutes as 60:00, 6000 seconds widen the field to 100:00, and a negative
// time is clamped to 00:00.
TEST_F(PhasesTest, BuildTime) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {65, "01:05"}, {75, "01:15"}, {3600, "60:00"}, {6000, "100:00"}, {-65, "00:00"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(MainViewPresenter::onBuildTime(value), text) << value;
    }
}

// The message carries two times: the first goes to the fight clock, the second to the train clock.
// So 6 and 75 read 00:06 and 01:15 at once. The final count label and its sound depend on the
// first number and start at 5.
TEST_F(PhasesTest, PrepareCountShowsTheLabelAndCueBelowSixOnly) {
    Open();
    ui::ScreenLog::Capture lines;
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PREPARE, 6, 75);
    EXPECT_FALSE(Shown("UI_FinalTime/Label_FinalTime_1"));
    EXPECT_TRUE(cues.empty());
    EXPECT_EQ(LabelAt("UI_TimePos_Fight/UI_CountDownTime/Label_Time")->text(), "00:06");
    EXPECT_EQ(LabelAt("UI_TimePos_Train/UI_CountDownTime/Label_Time")->text(), "01:15");
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PREPARE, 5, 75);
    EXPECT_TRUE(Shown("UI_FinalTime/Label_FinalTime_1"));
    EXPECT_EQ(cues, std::vector<std::string>{"BattleCount"});
    // At 4 the count goes on, yet the log below still holds one line, the one for 5. The line
    // marks the start of the final count and is not repeated per second.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PREPARE, 4, 75);
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{"MainViewPresenter: prepare 5"});
}

TEST_F(PhasesTest, RefreshTimeRestsTheClockAndStopsItsTweens) {
    Open();
    ui::UILabel* clock = LabelAt("UI_TimePos_Fight/UI_CountDownTime/Label_Time");
    // Four seconds left lies in the final stretch, so both tweens run. This is the state that the
    // later message with 75 seconds has to undo.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PLAYING, 4, 0, 0);
    EXPECT_TRUE(clock->gameObject()->GetComponent<ui::TweenAlpha>()->enabled());
    EXPECT_TRUE(clock->gameObject()->GetComponent<ui::TweenColor>()->enabled());
    // Stands in for the colour a running tween may leave behind. Without it the colour check below
    // would also pass for code that merely stops the tweens and forgets to restore the resting
    // colour.
    clock->color = engine::Color::red();
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PLAYING, 75, 0, 0);
    EXPECT_EQ(clock->text(), "01:15");
    EXPECT_EQ(LabelAt("UI_PlayerMsg/Panel/UI_Time/Label_Time")->text(), "01:15");
    EXPECT_EQ(clock->color, engine::Color(55.0f / 255.0f, 185.0f / 255.0f, 210.0f / 255.0f, 1.0f));
    EXPECT_FALSE(clock->gameObject()->GetComponent<ui::TweenAlpha>()->enabled());
    EXPECT_FALSE(clock->gameObject()->GetComponent<ui::TweenColor>()->enabled());
}

// A duel shows totalPlayingTime minus the time played, the third number of the message. With a
// total of 100, 30 played gives 70, and 130 played gives -30, which is clamped to 0. In the
// prepare phase the count is passed on unchanged, so 3 stays 3.
TEST_F(PhasesTest, DuelCountDownClampsTheTimeLeft) {
    Reopen(BattleState::DUEL);
    Data().totalPlayingTime = 100;
    std::vector<std::int32_t> shown;
    {
        // The list is declared outside this block and the hook inside it, so the hook is gone
        // before the prepare message at the end, which runs with the real method.
        hook::Scoped<&Logic::Fight::DuelPlane::UpdateCountDown> count(
            [&shown](Logic::Fight::DuelPlane*, std::int32_t v) { shown.push_back(v); });
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PLAYING, 0, 0, 30);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PLAYING, 0, 0, 130);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PREPARE, 3, 0);
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{70, 0, 3}));
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PREPARE, std::string("m"), BattleState::DUEL, false, false);
    EXPECT_FALSE(Shown("UI_TimePos_Fight/UI_CountDownTime")) << "a duel never shows the battle clock";
}

// The second constructor number is the stage. Stage 2 turns the arena block yellow with its hurt
// call-out, stage 3 turns it red with the violent one, and stage 1 sends the time back to the
// normal clock. The stages go out in the order 2, 3, 1 because each check builds on the state left
// by the one before.
TEST_F(PhasesTest, RageStagesColourTheClockAndRedirectIt) {
    Open();
    RageModeBuffDetailData two(1, 2), three(1, 3), one(1, 1);
    // Square brackets are markup for the label. An escaped opening bracket is written as [[], so
    // the text must appear as typed and must not switch the label to bold.
    two.BuffDescribe = "[b]hurt";
    ui::UILabel* rage = LabelAt("UI_PlayerMsg/Panel/UI_Arena/Label_Time");
    ui::UILabel* normal = LabelAt("UI_PlayerMsg/Panel/UI_Time/Label_Time");
    ui::UILabel* desc = LabelAt("UI_PlayerMsg/Panel/UI_Arena/Label_Description");
    auto* rageBg = Find("UI_PlayerMsg/Panel/UI_Arena/Label_Time/UI_Bg")->GetComponent<ui::UISprite>();
    auto* descBg = Find("UI_PlayerMsg/Panel/UI_Arena/Label_Description/bg")->GetComponent<ui::UISprite>();
    // A known time in the normal clock, to show that entering a stage copies the running time into
    // the rage clock. The rage clock then has a time at once, without waiting for the next
    // refresh.
    normal->SetText("00:42");
    Find("UI_PlayerMsg/Panel/UI_Arena/Label_hurt")->SetActive(false); // each stage switches its own call-out on
    Find("UI_PlayerMsg/Panel/UI_Arena/Label_violent")->SetActive(false);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_RAGEMODE, &two);
    EXPECT_FALSE(Shown("UI_PlayerMsg/Panel/UI_Arena/Label_violent"));
    EXPECT_TRUE(Shown("UI_PlayerMsg/Panel/UI_Arena"));
    EXPECT_FALSE(Shown("UI_PlayerMsg/Panel/UI_Time"));
    EXPECT_TRUE(Shown("UI_PlayerMsg/Panel/UI_Arena/Label_hurt"));
    EXPECT_EQ(desc->text(), "[[]b]hurt") << "outside text is escaped";
    EXPECT_EQ(desc->color, presenter->m_yellow);
    EXPECT_EQ(rage->color, presenter->m_yellow);
    EXPECT_EQ(rageBg->color, presenter->m_yellow);
    EXPECT_EQ(descBg->color, presenter->m_yellowbg);
    EXPECT_EQ(rage->text(), "00:42");
    // The redirect at work: 61 seconds become 01:01 in the rage label, while the normal label
    // keeps the old 00:42 because nothing writes to it during a stage.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PLAYING, 61, 0, 0);
    EXPECT_EQ(rage->text(), "01:01");
    EXPECT_EQ(normal->text(), "00:42");

    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_RAGEMODE, &three);
    EXPECT_TRUE(Shown("UI_PlayerMsg/Panel/UI_Arena/Label_violent"));
    // In stage 3 the digits turn white while their background turns red. In stage 2 both have the
    // same yellow, so the two stages must be checked apart.
    EXPECT_EQ(rage->color, presenter->m_white);
    EXPECT_EQ(desc->color, presenter->m_red);
    EXPECT_EQ(rageBg->color, presenter->m_red);
    auto* tween = descBg->gameObject()->GetComponent<ui::TweenColor>();
    EXPECT_TRUE(tween->enabled());
    // The description's background blends between the stage 2 and stage 3 backgrounds, so the end
    // points of the tween matter here and not the sprite's current colour.
    EXPECT_EQ(tween->from, presenter->m_yellowbg);
    EXPECT_EQ(tween->to, presenter->m_redbg);

    // A switch-off shows the normal clock again, but the clock keeps writing into the rage label.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_TRUE(Shown("UI_PlayerMsg/Panel/UI_Time"));
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PLAYING, 62, 0, 0);
    EXPECT_EQ(rage->text(), "01:02");
    // Stage 1 ends the redirect, which the switch-off alone did not: 62 still went to the rage
    // label, and 63 now reaches the normal one as 01:03.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_RAGEMODE, &one);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PLAYING, 63, 0, 0);
    EXPECT_EQ(normal->text(), "01:03");
}

// The screen is kept between battles and the rage stage it was told of belongs to a battle's
// schedule: closed, the schedule freed and opened again, its clocks still write where the
// stage said, frame after frame.
TEST_F(PhasesTest, ARageStageOutlivesItsScheduleOnAScreenKeptBetweenBattles) {
    Open();
    ui::UILabel* rage = LabelAt("UI_PlayerMsg/Panel/UI_Arena/Label_Time");
    ui::UILabel* normal = LabelAt("UI_PlayerMsg/Panel/UI_Time/Label_Time");
    normal->SetText("00:42");
    auto schedule = std::make_shared<RageModeBuffData>(1);
    // The test keeps no reference of its own to the stage, so its lifetime hangs on the schedule
    // and ends with it unless something else shares it.
    schedule->SetRageModeBuffDetailData(std::make_shared<RageModeBuffDetailData>(1, 2));
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_RAGEMODE, schedule->GetRageModeBuffDetailData(2));
    // A frame runs after each change: with the stage set, with the screen off, and with the
    // schedule gone. Work done per frame thus meets each of these states, and not just the message
    // handlers.
    engine::Engine::Step(0.1f);
    screen->SetActive(false);
    engine::Engine::Step(0.1f);
    schedule.reset();
    engine::Engine::Step(0.1f);
    screen->SetActive(true);
    // Counts 9, 8, 7. Single digits let the expected text be built as 00:0 plus the number, and
    // staying above 5 keeps the final count label and its sound out of this test.
    for (std::int32_t left = 9; left > 6; --left) {
        engine::Engine::Step(0.1f);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PREPARE, left, 75);
        EXPECT_EQ(rage->text(), "00:0" + std::to_string(left));
    }
    EXPECT_EQ(normal->text(), "00:42");
}

// Four messages, one restart. The first text is new and the message fully opaque, so the effect
// restarts. The repeated text changes nothing, half opacity updates the text alone, and so does an
// empty text. The log follows another rule: it has a line for each new text that is not empty,
// even at half opacity.
TEST_F(PhasesTest, MissionEffectRestartsOnlyForANewTextOnAFullyShownMessage) {
    Open();
    engine::GameObject* effect = Find("UI_SceneMsg/Panel/UI_SceneMsg_effect_01");
    int restarts = 0;
    // Counts how often the effect object is enabled, which is how a restart shows from outside.
    struct Watch : engine::MonoBehaviour {
        int* n = nullptr;
        void OnEnable() override {
            // Adding a component to an active object runs OnEnable at once, before the caller can
            // set the pointer, so that first call has to be ignored.
            if (n != nullptr) {
                ++*n;
            }
        }
    };
    effect->AddComponent<Watch>()->n = &restarts;
    Find("UI_SceneMsg/Panel")->SetActive(true); // the scene message shows
    // Switching the parent panel on may itself enable the effect, so the count starts again here
    // and covers just the messages.
    restarts = 0;
    ui::ScreenLog::Capture lines;
    const auto mission = [](const char* text) {
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_MISSIONDES, std::string(text));
    };
    mission("Take the gate"); // fully shown: restarts
    mission("Take the gate"); // same text: nothing
    Find("UI_SceneMsg")->GetComponent<ui::UISprite>()->SetAlpha(0.5f);
    mission("Hold the gate"); // half shown: only the text
    Find("UI_SceneMsg")->GetComponent<ui::UISprite>()->SetAlpha(1.0f);
    mission(""); // empty: only the text
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(cues, std::vector<std::string>{"MissionChange"});
    EXPECT_EQ(LabelAt("UI_SceneMsg/Panel/Label_Mission")->text(), "");
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"MainViewPresenter: mission Take the gate",
                                                       "MainViewPresenter: mission Hold the gate"}));

    // The scene message keeps the mission only in the modes that show one.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_SCENEMESSAGE, std::string("Win"), BattleState::PVP,
                                    std::string("Arena"));
    // A player battle shows no mission in its scene message, so the scene name changes to Arena
    // but the effect stays at one restart.
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(LabelAt("UI_SceneMsg/Panel/Label_SceneName")->text(), "Arena");
    // The same text as before, now in a mode that has a mission: the effect restarts, which makes
    // two, and the log line carries the scene name and the mission.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_SCENEMESSAGE, std::string("Win"), BattleState::PVE,
                                    std::string("Outpost"));
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(lines.Lines().back(), "MainViewPresenter: scene Outpost Win");
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_SCENEMESSAGE, std::string("Hold"), BattleState::WOLF,
                                    std::string("Den"));
    EXPECT_EQ(restarts, 3) << "wolf battles keep their mission";
}

// The tip needs both a time and a support count. With 65 seconds and 2 left, the time is formatted
// as 01:05 and put into the translated sentence; with 0 left the tip is emptied although the time
// is unchanged.
TEST_F(PhasesTest, SupportLineIsFormattedOrEmpty) {
    // Maps the sentence to itself, so the lookup succeeds and the expected text does not depend on
    // the game's own language tables.
    ui::Localization::AddTable("zh", {{"{0}后支援抵达", "{0}后支援抵达"}});
    Open();
    ui::UILabel* tip = LabelAt("Fight_Other/UI_AssistMsg/Label_Tip");
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_SUPPORT, 65, 2);
    EXPECT_EQ(tip->text(), "01:05后支援抵达");
    EXPECT_EQ(LabelAt("Fight_Other/UI_AssistMsg/Label_Amount")->text(), "2");
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_SUPPORT, 65, 0);
    EXPECT_EQ(tip->text(), "");
    EXPECT_FALSE(Shown("Fight_Other/UI_AssistMsg")) << "the screen never shows it itself";
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_SUPPORT_COUNTDOWN, 12, true);
    EXPECT_TRUE(Shown("Fight_Other/UI_CountDown"));
    // This count-down shows plain seconds, 12, and not the 00:12 of the battle clocks.
    EXPECT_EQ(LabelAt("Fight_Other/UI_CountDown/Label_FinalTime")->text(), "12");
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_TACTICEDAMAGE, 4321);
    EXPECT_EQ(LabelAt("Fight_Other/UI_TacticeDamage/CurDamage_Label/Label_Amount")->text(), "4321");
}

// The two directions differ. Fading in waits first: after 1.4 + 0.2 = 1.6 seconds the overlay is
// still clear, at 2.1 it has begun, and by 3.1 it is full. Fading out starts without a wait,
// stands near one half after 0.5 seconds and has reached zero after 1.1.
TEST_F(PhasesTest, DarkOverlayFadesInLateAndOutOverASecond) {
    Open();
    auto* dark = Find("UI_Dark")->GetComponent<ui::UISprite>();
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP, true);
    engine::Engine::Step(1.4f);
    engine::Engine::Step(0.2f);
    EXPECT_EQ(dark->alpha(), 0.0f) << "still waiting";
    engine::Engine::Step(0.5f);
    EXPECT_GT(dark->alpha(), 0.0f);
    engine::Engine::Step(1.0f);
    EXPECT_EQ(dark->alpha(), 1.0f);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP, false);
    EXPECT_EQ(dark->alpha(), 1.0f) << "no delay, but a fade";
    engine::Engine::Step(0.5f);
    EXPECT_NEAR(dark->alpha(), 0.5f, 0.05f);
    engine::Engine::Step(0.6f);
    EXPECT_EQ(dark->alpha(), 0.0f);
}

// Emptying hides the widgets but keeps their content, and showing again brings back what belongs
// to the current phase. The mission label therefore still reads Destroy while its line is hidden.
TEST_F(PhasesTest, EmptiedAndShownAgain) {
    Open();
    ui::ScreenLog::Capture lines;
    // Sent before the rest so that the screen knows it is in the prepare phase when it is shown
    // again; the start button and the mission line belong to that phase.
    GameProxy::Instance().Broadcast(F::LOGIC_GAME_STATE, GameState::Prepare);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PREPARE, std::string("Destroy"), BattleState::PVE, false, false);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_EMPTY);
    EXPECT_TRUE(presenter->isStopAllUi);
    EXPECT_FALSE(FightRuntimes::SwitchEnjoyCamera);
    EXPECT_FALSE(Shown("Btn_Start"));
    EXPECT_FALSE(Shown("UI_Mission"));
    EXPECT_FALSE(Shown("UI_Point_Arrow"));
    EXPECT_FALSE(Shown("BattleLogPlane"));
    EXPECT_EQ(LabelAt("UI_Mission/Label_Mission")->text(), "Destroy");
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_ACTIVE);
    EXPECT_FALSE(presenter->isStopAllUi);
    EXPECT_TRUE(Shown("Btn_Start"));
    EXPECT_TRUE(Shown("UI_Mission"));
    EXPECT_TRUE(Shown("UI_Point_Arrow"));
    EXPECT_EQ(LuaCount("FightCtrl.onEmptyUI/0"), 1);
    EXPECT_EQ(LuaCount("FightCtrl.onActiveUI/0"), 1);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"MainViewPresenter: empty", "MainViewPresenter: active"}));
}

// Shown again in the prepare phase, the mission line comes back only for a text of more than
// two characters, counted as characters, not bytes.
TEST_F(PhasesTest, MissionLineComesBackForMoreThanTwoCharacters) {
    struct Case {
        const char* mission;
        bool shown;
    };
    // The Chinese pair is what separates the two ways of counting: two characters take six bytes
    // in UTF-8, so a byte count would show the line. Adding a third character brings it back, just
    // as abc does where ab does not.
    for (const Case c : {Case{"歼灭", false}, Case{"歼灭敌", true}, Case{"ab", false}, Case{"abc", true}}) {
        SCOPED_TRACE(c.mission);
        Reopen(BattleState::PVE);
        GameProxy::Instance().Broadcast(F::LOGIC_GAME_STATE, GameState::Prepare);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PREPARE, std::string(c.mission), BattleState::PVE, false,
                                        false);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_EMPTY);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_ACTIVE);
        EXPECT_EQ(Shown("UI_Mission"), c.shown);
    }
}

TEST_F(PhasesTest, ScreenAnimationsPlayOnlyWithASceneController) {
    Open();
    std::vector<std::string> played;
    bool hasController = false;
    // The host answers whether it could play the animation, and the presenter must heed that
    // answer. While it is false, the camera message makes no onGameView call to Lua.
    BattleHost::Instance().PlayScreenAnimation = [&](engine::GameObject* go, int index, bool forward) {
        EXPECT_EQ(go, screen);
        if (hasController) {
            played.push_back(std::to_string(index) + (forward ? "+" : "-"));
        }
        return hasController;
    };
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_TRANSLATE_CAMERA, true);
    EXPECT_EQ(LuaCount("FightCtrl.onGameView/1"), 0);
    hasController = true;
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_TRANSLATE_CAMERA, true);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_CLOSE_PREPARE);
    // Index and direction per animation, with + for forward. The camera message plays 1 forward,
    // and closing the prepare phase plays 0 and then 2 backward. The camera message sent without a
    // controller left no entry.
    EXPECT_EQ(played, (std::vector<std::string>{"1+", "0-", "2-"}));
    EXPECT_EQ(LuaCount("FightCtrl.onGameView/1"), 1);
    EXPECT_EQ(LuaCount("FightCtrl.EndPrepare/0"), 1);
    EXPECT_EQ(presenter->uiFasterPanel->calls().back(), "Free()");
}

TEST_F(PhasesTest, ReplayShowsThePauseButton) {
    Open();
    // Zero is a stopped battle. Starting from there shows that a replay sets the speed back to 1
    // and does not just leave it as it was.
    FightTime::timeMultiple = 0.0f;
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REPLAY_FIGHT);
    EXPECT_TRUE(Shown("UI_View/Btn_watch"));
    EXPECT_FALSE(Shown("UI_View/Btn_stop"));
    EXPECT_EQ(FightTime::timeMultiple, 1.0f);
}

// The opening move empties the screen down to the mission line (none in wolf battles), writes
// its time into the battle clock and plays the camera group.
TEST_F(PhasesTest, TheOpeningMoveLeavesTheMissionLineAndTheClockAndPlaysTheCameraGroup) {
    for (BattleState mode : {BattleState::PVE, BattleState::WOLF}) {
        SCOPED_TRACE(std::string(hud::BattleStateText(mode)));
        Reopen(mode);
        std::vector<std::string> played;
        BattleHost::Instance().PlayScreenAnimation = [&](engine::GameObject*, int index, bool forward) {
            played.push_back(std::to_string(index) + (forward ? "+" : "-"));
            return true;
        };
        std::vector<int> duel;
        hook::Scoped<&Logic::Fight::DuelPlane::SetState> state(
            [&duel](Logic::Fight::DuelPlane*, Logic::Fight::DuelPlane::State v) { duel.push_back(static_cast<int>(v)); });
        // A ship has to be on the field for the presenter to own a marker, or the list read below
        // as uiMaskPlaneList[0] would have no first entry.
        Core* ship = Ship("Rivalry");
        GameProxy::Instance().Broadcast(F::LOGIC_ADD_GAMEOBJECT, ship->gameObject());
        // Switched on by hand first, because a new screen may have some of them off already, and a
        // check for hidden would then prove nothing.
        for (const char* w : {"Btn_Start", "Btn_Exit", "UI_View/Btn_View", "UI_SceneMsg/Panel"}) {
            Find(w)->SetActive(true);
        }
        presenter->isPrepareing = true;
        // The second value is the time in seconds: 90 is written into the battle clock as 01:30.
        // The text goes to the mission line except in wolf battles, where the label stays empty.
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_Aniamtion, std::string("Hold the gate"), 90);
        EXPECT_FALSE(presenter->isPrepareing);
        for (const char* w : {"Btn_Start", "Btn_Exit", "UI_View/Btn_View", "UI_SceneMsg/Panel"}) {
            EXPECT_FALSE(Shown(w)) << w;
        }
        EXPECT_EQ(LabelAt("UI_TimePos_Fight/UI_CountDownTime/Label_Time")->text(), "01:30");
        EXPECT_EQ(Shown("UI_Mission"), mode != BattleState::WOLF);
        EXPECT_EQ(LabelAt("UI_Mission/Label_Mission")->text(), mode != BattleState::WOLF ? "Hold the gate" : "");
        EXPECT_EQ(presenter->uiMaskPlaneList[0]->calls().back(), "SetActive(false)");
        EXPECT_EQ(duel, std::vector<int>{0});
        ASSERT_TRUE(presenter->uiQuickChat);
        EXPECT_FALSE(presenter->uiQuickChat->gameObject()->activeSelf());
        EXPECT_EQ(played, std::vector<std::string>{"1+"});
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_CLOSE_Animation);
        EXPECT_EQ(played.back(), "1-");
        // One call for the opening and one for the closing of the move. Their arguments, true and
        // then false, are checked below, so the first and the last match must be different
        // entries.
        ASSERT_EQ(LuaCount("FightCtrl.onGameView/1"), 2);
        const auto last = std::find(lua.calls.rbegin(), lua.calls.rend(), "FightCtrl.onGameView/1");
        const auto first = std::find(lua.calls.begin(), lua.calls.end(), "FightCtrl.onGameView/1");
        EXPECT_TRUE(lua.callArgs[static_cast<std::size_t>(first - lua.calls.begin())][0].AsBool());
        // Turns the reverse iterator into a forward index. In a list of five calls with the match
        // at the very end, rend - last is 5, and minus 1 gives index 4.
        EXPECT_FALSE(lua.callArgs[static_cast<std::size_t>(lua.calls.rend() - last - 1)][0].AsBool());
    }
}

// The spectator camera hides the displays while it runs and the markers while its own screen shows.
TEST_F(PhasesTest, TheSpectatorCameraHidesTheDisplaysAndWithItsScreenTheMarkers) {
    Open();
    Core* ship = Ship("Rivalry");
    GameProxy::Instance().Broadcast(F::LOGIC_ADD_GAMEOBJECT, ship->gameObject());
    // The displays depend on the first flag alone. The markers hide, and the tip appears, when
    // both flags are set. The last row switches the camera off and must bring displays and markers
    // back, so the rows run in this order on one screen.
    const std::tuple<bool, bool, bool, const char*, const char*> cases[] = {
        {true, true, true, "Show(false)", "SetActive(false)"},
        {true, false, false, "Show(false)", "SetActive(true)"},
        {false, false, false, "Show(true)", "SetActive(true)"},
    };
    for (const auto& [state, uiState, tip, hud, marker] : cases) {
        SCOPED_TRACE(std::to_string(state) + std::to_string(uiState));
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_ACTIVE_VIEWCAMERA, state, uiState);
        EXPECT_EQ(Shown("UI_ViewTip"), tip);
        EXPECT_EQ(presenter->uiHudPlaneList[0]->calls().back(), hud);
        EXPECT_EQ(presenter->uiMaskPlaneList[0]->calls().back(), marker);
    }
}

// Opening the drama leaves the prepare state and shows the dialogue, the boost message replaces
// the line in the open dialogue, and closing hides it. The second and third texts are the speaker
// and the line, logged as Vega: Go.
TEST_F(PhasesTest, DramaShowsEachLineAndItsEndHidesTheDialogue) {
    Open();
    DialogPlane* dialog = presenter->uiDialogPlane.get();
    ui::ScreenLog::Capture lines;
    presenter->isPrepareing = true;
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_Drama, std::string(), std::string("Vega"), std::string("Go"));
    EXPECT_FALSE(presenter->isPrepareing);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_BOOST_Drama, std::string(), std::string("Vega"), std::string("On"));
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_CLOSE_Drama);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"DialogPlane: Vega: Go", "DialogPlane: Vega: On"}));
}

// The modes that offer the exit button leave it out when the battle asks to hide the escape.
TEST_F(PhasesTest, HiddenEscapeTakesTheExitAwayWhereTheModeOffersIt) {
    const std::tuple<BattleState, bool, bool> cases[] = {
        // mode, prepare exit with hidden escape, playing exit with hidden escape
        {BattleState::PVE, false, false}, {BattleState::MNV, false, false}, {BattleState::PVB, false, false},
        {BattleState::PVU, false, false}, {BattleState::PGB, true, true},   {BattleState::PTE, true, true},
    };
    for (const auto& [mode, prepare, playing] : cases) {
        SCOPED_TRACE(std::string(hud::BattleStateText(mode)));
        // The pass with false is the control: it proves that the mode offers the exit at all, so
        // that a missing button in the second pass comes from the flag. PGB and PTE ignore the
        // flag and keep the button.
        for (bool hide : {false, true}) {
            Reopen(mode);
            GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PREPARE, std::string("m"), mode, false, hide);
            EXPECT_EQ(Shown("Btn_Exit"), hide ? prepare : true) << "prepare " << hide;
            GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, mode, false, hide);
            EXPECT_EQ(Shown("Btn_Exit"), hide ? playing : true) << "playing " << hide;
        }
    }
}

// The move-and-rotate group follows the own ship the player handles until it is prepared.
TEST_F(PhasesTest, TheMoveGroupFollowsTheOwnShipUntilItIsPrepared) {
    // The group's place is computed through the main camera, which is found by its tag, so a
    // tagged camera has to stand in the scene. It is pulled back along z to have the ships in
    // front of it.
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition(engine::Vector3{0.0f, 0.0f, -100.0f});
    Open();
    shipBulk = {2.0f, 4.0f, 2.0f}; // a ship with a size, so the group sits below it
    Core* own = Ship("Client");
    Core* enemy = Ship("Rivalry");
    own->transform()->SetPosition(engine::Vector3{10.0f, 0.0f, 0.0f});
    // With a radius of zero the offset below the ship would vanish, and the position check could
    // not tell a missing offset from a correct one.
    ASSERT_GT(own->MaxRadius(), 0.0f);
    presenter->uiCamera->orthographic = true; // the screen's camera, as the layout has it
    const std::tuple<Core*, bool, bool> cases[] = {
        {own, false, true}, {own, true, false}, {enemy, false, false}, {nullptr, false, false}};
    for (const auto& [core, prepared, shown] : cases) {
        SCOPED_TRACE(std::string(core == own ? "own" : core == enemy ? "enemy" : "none") + (prepared ? " prepared" : ""));
        // Moved far off before each message, so a matching position can only come from that
        // message and not from an earlier case.
        Find("UI_Move&Rotate")->transform()->SetPosition(engine::Vector3{99.0f, 99.0f, 99.0f});
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PREPARESPACESHIP, core, prepared);
        EXPECT_EQ(Shown("UI_Move&Rotate"), shown);
        if (shown) {
            // Under the ship by 1.5 of its radius, seen through the main camera, placed by the UI camera.
            engine::Camera* ui = presenter->uiCamera.get();
            // Repeats the placement on the test's side: a point 1.5 radii below the ship is
            // projected to the screen by the main camera and then turned back into a world
            // position by the UI camera.
            engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(
                core->transform()->position() + engine::Vector3{0.0f, -1.5f * core->MaxRadius(), 0.0f});
            // The projected point carries the main camera's depth, which means nothing to the UI
            // camera. Its own distance to the plane z = 0 takes that place: a camera at local z
            // -10 gives a depth of 10.
            at.z = -ui->transform()->localPosition().z;
            const engine::Vector3 w = ui->ScreenToWorldPoint(at);
            const engine::Vector3 placed = Find("UI_Move&Rotate")->transform()->position();
            EXPECT_NEAR(placed.x, w.x, 1e-3f);
            EXPECT_NEAR(placed.y, w.y, 1e-3f);
            EXPECT_EQ(placed.z, 0.0f);
        }
    }
    hook::Scoped<&Core::IsClientTitanRetinue> retinue([](const Core*) { return true; });
    // Switched on first, so the message has to hide it. The same own, unprepared ship showed the
    // group in the first case above, and the retinue answer is all that differs.
    Find("UI_Move&Rotate")->SetActive(true);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PREPARESPACESHIP, own, false);
    EXPECT_FALSE(Shown("UI_Move&Rotate")) << "a titan's retinue is not moved by hand";
}

// The playing clock: wolf battles count the real playing time and show the fight time; the
// others animate the clock for the last five seconds.
TEST_F(PhasesTest, ThePlayingClockByMode) {
    Reopen(BattleState::WOLF);
    ui::UILabel* clock = LabelAt("UI_TimePos_Fight/UI_CountDownTime/Label_Time");
    LabelAt("UI_TimePos_Fight/UI_CountDownTime/Label_FightTime")->gameObject()->SetActive(false);
    // Three seconds left would start the tweens in other modes. A wolf battle takes the third
    // number instead, so the clock reads 01:15 for 75 and the tweens stay off.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PLAYING, 3, 0, 75);
    EXPECT_EQ(clock->text(), "01:15");
    EXPECT_TRUE(Shown("UI_TimePos_Fight/UI_CountDownTime/Label_FightTime"));
    EXPECT_FALSE(clock->gameObject()->GetComponent<ui::TweenAlpha>()->enabled());
    Reopen(BattleState::PVE);
    // Looked up again because Reopen destroyed the screen the earlier pointer belonged to.
    clock = LabelAt("UI_TimePos_Fight/UI_CountDownTime/Label_Time");
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PLAYING, 6, 0, 75);
    EXPECT_EQ(clock->text(), "00:06");
    EXPECT_FALSE(clock->gameObject()->GetComponent<ui::TweenAlpha>()->enabled()) << "6 s is not the end yet";
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_PLAYING, 5, 0, 75);
    EXPECT_TRUE(clock->gameObject()->GetComponent<ui::TweenAlpha>()->enabled());
}

// Guild wars fought automatically show the spectator button, the auto label and the speed button
// as the battle allows, and no emoji area; military battles show the speed button and auto label.
TEST_F(PhasesTest, AutomaticGuildWarsAndMilitaryBattlesShowTheirButtons) {
    // The first three flags after the mode are what the battle reports, the other five what the
    // playing phase must show. In a guild war an automatic fight brings the view button and the
    // label and takes the emoji area away, the speed button also needs speedUp, and a titan rules
    // out the quick select.
    struct Case {
        BattleState mode;
        bool autoFight, speedUp, titan;
        bool view, face, faster, label, quickSelect;
    };
    const Case cases[] = {
        {BattleState::GVG, true, true, false, true, false, true, true, true},
        {BattleState::GVG, true, false, true, true, false, false, true, false},
        {BattleState::GVG, false, true, false, false, true, false, false, true},
        {BattleState::Military, false, false, false, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(hud::BattleStateText(c.mode)) + (c.autoFight ? " auto" : ""));
        Reopen(c.mode);
        hook::Scoped<&GameProxy::IsAutoFight> autoFight([&](GameProxy*) { return c.autoFight; });
        hook::Scoped<&GameProxy::IsOpenGVGBattleSpeedUp> speed([&](GameProxy*) { return c.speedUp; });
        hook::Scoped<&GameProxy::IsClientUseTitan> titan([&](GameProxy*) { return c.titan; });
        // The panel may have been called while the screen opened, and the count below must cover
        // the playing phase alone.
        presenter->uiFasterPanel->ClearCalls();
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, c.mode, false, false);
        EXPECT_EQ(Shown("UI_View/Btn_View"), c.view);
        EXPECT_EQ(Shown("Fight_Other/UI_ArenaFace"), c.face);
        EXPECT_EQ(Shown("UI_View/Btn_faster"), c.faster);
        EXPECT_EQ(Shown("UI_SceneMsg/Label_AutoFight"), c.label);
        EXPECT_EQ(presenter->uiFasterPanel->CountOf("SetActive(true)"), c.quickSelect ? 1 : 0);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_CLOSE_PLAYING);
        // Closing the phase switches the panel off in all these cases, even where the phase had
        // not switched it on.
        EXPECT_EQ(presenter->uiFasterPanel->calls().back(), "SetActive(false)");
    }
}

TEST_F(PhasesTest, TheLoadingBlockerShowsAsTold) {
    Open();
    for (bool state : {true, false}) {
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_ACTIVE_LOADING, state);
        EXPECT_EQ(Shown("Loading_Collider"), state);
    }
}

// Emptying the screen also closes the support line and the count-down and clears the battle
// log; showing it again brings the battle clock back.
TEST_F(PhasesTest, EmptyingClosesTheSupportLineCountDownAndLogAndShowingBringsTheClock) {
    Open();
    // These two are put on screen by hand, so that emptying has something to close. Each of them
    // stays off unless the battle asks for it.
    Find("Fight_Other/UI_AssistMsg")->SetActive(true);
    Find("UI_FinalTime/Label_FinalTime_1")->SetActive(true);
    presenter->uiBattleLogPlane->Addition("kill", 0);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_EMPTY);
    EXPECT_FALSE(Shown("Fight_Other/UI_AssistMsg"));
    EXPECT_FALSE(Shown("UI_FinalTime/Label_FinalTime_1"));
    EXPECT_TRUE(presenter->uiBattleLogPlane->logQueue().empty());
    // Switched off after the emptying, so that finding it on again can only be the work of the
    // message that follows.
    Find("UI_TimePos_Fight/UI_CountDownTime")->SetActive(false);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_ACTIVE);
    EXPECT_TRUE(Shown("UI_TimePos_Fight/UI_CountDownTime"));
}

// What every prepare and playing phase sets beyond the mode tables.
TEST_F(PhasesTest, PrepareAndPlayingCommonSteps) {
    Reopen(BattleState::PVE);
    Core* ship = Ship("Rivalry");
    GameProxy::Instance().Broadcast(F::LOGIC_ADD_GAMEOBJECT, ship->gameObject());
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PREPARE, std::string("m"), BattleState::PVE, false, false);
    EXPECT_TRUE(presenter->isPrepareing);
    EXPECT_EQ(presenter->uiMaskPlaneList[0]->calls().back(), "SetActive(true)");
    // Shown by hand before the phase closes and, further down, together with Btn_Lineup before
    // playing opens: both transitions have to hide the prepare button on their own.
    Find("Btn_Prepare")->SetActive(true);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_CLOSE_PREPARE);
    EXPECT_FALSE(Shown("Btn_Prepare"));
    for (const char* w : {"Btn_Prepare", "Btn_Lineup"}) {
        Find(w)->SetActive(true);
    }
    // The prepare phase had already switched the marker on. Without clearing, the last entry could
    // be that older call and the check after playing would pass for nothing.
    presenter->uiMaskPlaneList[0]->ClearCalls();
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, BattleState::PVE, false, false);
    EXPECT_FALSE(presenter->isPrepareing);
    EXPECT_FALSE(Shown("Btn_Prepare"));
    EXPECT_FALSE(Shown("Btn_Lineup"));
    EXPECT_TRUE(Shown("UI_Decoration"));
    EXPECT_EQ(presenter->uiMaskPlaneList[0]->calls().back(), "SetActive(true)");
    for (BattleState mode : {BattleState::WOLF, BattleState::DUEL}) {
        SCOPED_TRACE(std::string(hud::BattleStateText(mode)));
        Reopen(mode);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, mode, false, false);
        ASSERT_TRUE(presenter->uiQuickChat);
        EXPECT_TRUE(presenter->uiQuickChat->gameObject()->activeSelf()) << "team modes chat";
    }
}

// The spectator button needs the enjoy camera and the quick ship-select panel its own switch.
TEST_F(PhasesTest, TheViewButtonAndQuickSelectNeedTheirSwitches) {
    // Overrides the fixture's defaults before the screen is built. With both on, the same PVE
    // message shows the view button and calls SetActive(true) on the panel, as the layout table
    // has it.
    FightRuntimes::SwitchEnjoyCamera = false;
    FightRuntimes::SwitchFasterSelectShip = false;
    Reopen(BattleState::PVE);
    presenter->uiFasterPanel->ClearCalls();
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, BattleState::PVE, false, false);
    EXPECT_FALSE(Shown("UI_View/Btn_View"));
    EXPECT_EQ(presenter->uiFasterPanel->CountOf("SetActive(true)"), 0);
}

// The prepare phase's emoji area: off in duel ranking, on in player battles, off in automatic
// guild wars; the exit of a player battle shows only in AR.
TEST_F(PhasesTest, PrepareFaceAreaAndArExitByMode) {
    struct Case {
        BattleState mode;
        bool autoFight, ar;
        bool face, exit;
    };
    const Case cases[] = {{BattleState::PVD, false, false, false, false}, {BattleState::PVP, false, false, true, false},
                          {BattleState::PVP, false, true, true, true},    {BattleState::GVG, true, false, false, false},
                          {BattleState::GVG, false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(hud::BattleStateText(c.mode)) + (c.autoFight ? " auto" : "") + (c.ar ? " AR" : ""));
        Reopen(c.mode);
        // The function refers to the loop variable, so it is taken back at the end of the
        // iteration, before that variable goes out of use. A later test must also not find AR
        // switched on.
        Network::NetworkHost::Host().IsAR = [&c] { return c.ar; };
        hook::Scoped<&GameProxy::IsAutoFight> autoFight([&](GameProxy*) { return c.autoFight; });
        // Starts from the opposite of the expected state, so the phase has to write the area's
        // visibility both ways. A mode that merely leaves it alone would fail.
        Find("Fight_Other/UI_ArenaFace")->SetActive(!c.face);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PREPARE, std::string("m"), c.mode, false, false);
        EXPECT_EQ(Shown("Fight_Other/UI_ArenaFace"), c.face);
        EXPECT_EQ(Shown("Btn_Exit"), c.exit);
        Network::NetworkHost::Host().IsAR = nullptr;
    }
}

// A guild war's playing phase shows the player head; a replay of it hides the emoji area.
TEST_F(PhasesTest, GuildWarPlayingShowsTheHeadAndItsReplayNoEmojiArea) {
    // Apart from the replay answer the two passes are alike. The player head must show in both,
    // and the emoji area must follow the negated replay flag.
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay);
        Reopen(BattleState::GVG);
        hook::Scoped<&GameManager::IsReplayMode> replayMode([&](const GameManager*) { return replay; });
        engine::GameObject* gm = engine::GameObject::Create("GameManager");
        gm->AddComponent<GameManager>();
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, BattleState::GVG, false, false);
        EXPECT_TRUE(Shown("UI_PlayerMsg/Panel"));
        EXPECT_EQ(Shown("Fight_Other/UI_ArenaFace"), !replay);
        engine::Object::DestroyImmediate(gm);
    }
}

// A scene message switched off restarts no mission effect; a replay hides the start button; a
// switch-off hides both rage call-outs.
TEST_F(PhasesTest, SmallRulesOfTheMissionReplayAndRageReset) {
    Open();
    Find("UI_SceneMsg/Panel")->SetActive(true);
    // The panel inside stays switched on, but with its parent off it is not visible. The mission
    // must look at the whole message: the new text arrives, yet no MissionChange sound is played.
    Find("UI_SceneMsg")->SetActive(false);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REFRESH_MISSIONDES, std::string("Take the gate"));
    EXPECT_TRUE(cues.empty());
    Find("UI_SceneMsg")->SetActive(true);

    Find("Btn_Start")->SetActive(true);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_REPLAY_FIGHT);
    EXPECT_FALSE(Shown("Btn_Start"));

    Find("UI_PlayerMsg/Panel/UI_Arena/Label_hurt")->SetActive(true);
    Find("UI_PlayerMsg/Panel/UI_Arena/Label_violent")->SetActive(true);
    // Switching the screen off is what resets the call-outs, so both are turned on just before. A
    // stage that was running when a battle ended leaves no call-out on the kept screen.
    screen->SetActive(false);
    EXPECT_FALSE(Shown("UI_PlayerMsg/Panel/UI_Arena/Label_hurt"));
    EXPECT_FALSE(Shown("UI_PlayerMsg/Panel/UI_Arena/Label_violent"));
}

// The standard playing layout brings the battle clock back even when the prepare phase hid it.
TEST_F(PhasesTest, TheStandardPlayingLayoutShowsTheBattleClock) {
    for (BattleState mode : {BattleState::PVE, BattleState::PGB, BattleState::PTE, BattleState::ROUTE}) {
        SCOPED_TRACE(std::string(hud::BattleStateText(mode)));
        Reopen(mode);
        // Set up by hand as the state a prepare phase may leave. Playing must turn the clock on
        // itself and not count on finding it shown.
        Find("UI_TimePos_Fight/UI_CountDownTime")->SetActive(false);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_OPEN_PLAYING, mode, false, false);
        EXPECT_TRUE(Shown("UI_TimePos_Fight/UI_CountDownTime"));
    }
}

} // namespace
} // namespace vor
