// The presenter's life: start-up, listeners, set-up, buttons, speed step, frame step, clean-up.
#include <algorithm>
#include <cmath>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/GameManager.h"
#include "battle/rules/FightTime.h"
#include "messages/AllRecords.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "platform/ui/UIEventListener.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor {
namespace {

using test::HudTest;

// Every event value the screen listens to.
const char* const kListened[] = {
    "Logic_Add_Faster_Spaceship",
    "Logic_Remove_Faster_Spaceship",
    "Logic_Add_GameObject",
    "UI_Game_Damage",
    "Logic_2_UI_Location_Point",
    "Logic_2_UI_Operate_Drag_SlowDown_Spaceship",
    "Logic_2_UI_Refresh_BattleLog",
    "Logic_2_UI_Update_Preview_Skill_Energy",
    "Logic_2_UI_Translate_Camera",
    "Logic_2_UI_Active_ViewCamera",
    "Logic_2_UI_Acitve_Loading",
    "Logic_2_UI_Refresh_Boss",
    "Logic_2_UI_Refresh_BossDamage",
    "LOGIC_2_UI_WAVE",
    "LOGIC_2_UI_SHOW_BOSS_HUB",
    "LOGIC_2_UI_HIDE_BOSS_HUB",
    "LOGIC_2_UI_BOSS_WARN",
    "Logic_2_UI_Open_Animation",
    "Logic_2_UI_Close_Animation",
    "Logic_2_UI_Open_Drama",
    "Logic_2_UI_Boost_Drama",
    "Logic_2_UI_Close_Drama",
    "Logic_2_UI_Open_Prepare",
    "Logic_2_UI_Close_Prepare",
    "Logic_2_UI_Open_Playing",
    "Logic_2_UI_Close_Playing",
    "Logic_2_Refresh_Prepare",
    "Logic_2_Refresh_Playing",
    "LOGIC_2_UI_RAGEMODE",
    "Logic_2_UI_Empty",
    "Logic_2_UI_Active",
    "LOGIC_2_UI_AR_EMPTY",
    "LOGIC_2_UI_AR_TIPS",
    "LOGIC_2_UI_AR_ENTER",
    "LOGIC_2_UI_ARPVP_EMPTY",
    "LOGIC_2_UI_ARPVP_GETMAPFINISH",
    "LOGIC_2_UI_ARPVP_QUIT",
    "Logic_2_UI_Refresh_SceneMessage",
    "Logic_2_UI_Refresh_Support",
    "Logic_2_UI_Refresh_Support_CountDown",
    "Logic_2_UI_Refresh_TacticeDamage",
    "Logic_2_UI_Init_TeamFight",
    "Logic_2_UI_Active_TeamFight",
    "Logic_2_UI_Destory_TeamFight",
    "Logic_2_UI_Refresh_TeamFight",
    "Logic_2_UI_Show_TeamFight_Join",
    "Logic_2_UI_Refresh_CountDownTime",
    "Logic_2_UI_Refresh_MissionDes",
    "LOGIC_2_UI_SHOW_HUD",
    "Logic_2_UI_Selected_Spaceship",
    "Logic_2_UI_Release_Spaceship",
    "Logic_2_UI_Refresh_ShipChat",
    "Logic_2_UI_Refresh_PrepareSpaceship",
    "Logic_2_UI_Play_Emoji",
    "Logic_2_UI_Active_Special_SkillPlane",
    "LOGIC_2_UI_REPLAY_FIGHT",
    "LOGIC_GAME_STATE",
    "SHOW_FAST_TALK",
    "RESET_ALL_SKILL",
    "MINE_SPACESHIP_ALL_DEAD",
    "REMOVE_SKILL",
};
// The count is pinned, so a name added or dropped in the table stops the build until this number
// is changed as well. The start-up and clean-up tests check nothing beyond this table, so it has
// to keep pace with what the presenter registers.
static_assert(std::size(kListened) == 61);

// Sums the listeners over the whole table. A result of 0 proves that none of the names is listened
// to, since counts cannot be negative. A total of 61 would not prove one listener each, because a
// doubled name could hide a missing one; that check needs a loop over the names.
std::size_t Listening() {
    std::size_t n = 0;
    for (const char* name : kListened) {
        n += events::EventBus::Instance().ListenerCount(name);
    }
    return n;
}

// Adds nothing to HudTest but gives these tests their own suite name. GoogleTest builds a new
// fixture object for each test, not for each round of a loop inside one, so a test that opens
// several screens has to remove them between rounds itself.
class PresenterTest : public HudTest {};

// Checks the order inside start-up: the battle data must be in the proxy before the first listener
// is registered. Destroying the screen must then take every listener in the table away again.
TEST_F(PresenterTest, StartHandsOverTheBattleBeforeListeningAndListensToEachEventOnce) {
    Data().battleState = BattleState::PVP;
    // Empties the proxy first, so the data found there after Open can only have come through this
    // start-up.
    GameProxy::Instance().SetGameData(nullptr);
    // 99 is a marker that cannot pass for the expected 0: if the hook below is never called, the
    // check fails instead of passing unnoticed.
    std::size_t listeningAtBuild = 99;
    {
        // The hook takes the place of BuildGameData and counts the listeners at that very moment.
        // It still hands the creator's data to the proxy, because the rest of the set-up and the
        // checks below rely on it. The inner block ends the hook right after Open.
        hook::Scoped<&LuaFighterCreator::BuildGameData> build([&](LuaFighterCreator* creator) {
            listeningAtBuild = Listening();
            GameProxy::Instance().BuildGameData(&creator->Data());
        });
        Open();
    }
    EXPECT_EQ(listeningAtBuild, 0u);
    EXPECT_EQ(GameProxy::Instance().LogicRequestGameData(), &Data());
    EXPECT_EQ(presenter->battleState, BattleState::PVP);
    // Asks name by name, so a listener registered twice shows up under its own name and cannot
    // make up for a missing one.
    for (const char* name : kListened) {
        EXPECT_EQ(events::EventBus::Instance().ListenerCount(name), 1u) << name;
    }
    engine::Object::DestroyImmediate(screen);
    // The pointer would dangle after the destruction, so it is cleared before anything can use it
    // again.
    screen = nullptr;
    EXPECT_EQ(Listening(), 0u);
}

TEST_F(PresenterTest, WithoutUiRootNothingListensButTheSetUpRuns) {
    // Capturing has to begin before Open, since the line looked for is written during the set-up.
    ui::ScreenLog::Capture lines;
    Open(false);
    EXPECT_EQ(Listening(), 0u);
    EXPECT_TRUE(presenter->initialized);
    EXPECT_EQ(LuaCount("FightCtrl.Open/2"), 1);
    // Calling back() on an empty vector is undefined, so the test must stop here when nothing was
    // logged.
    ASSERT_FALSE(lines.Lines().empty());
    EXPECT_EQ(lines.Lines().back(), "MainViewPresenter: open PVE");
}

// The scripts' "Open" comes last, once the AR parts are set too, with the screen object and
// the battle's description as the scripts' own values.
// A "UI Root" without a camera on or below it leaves the screen as deaf as no root at all.
TEST_F(PresenterTest, AUiRootWithoutCameraListensToNothing) {
    // The root is given one child, so a search through the root and what lies below it has
    // something to visit and still finds no camera.
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    engine::GameObject::Create("Child", root->transform());
    Open(false);
    EXPECT_EQ(Listening(), 0u);
    EXPECT_TRUE(presenter->initialized);
}

// Start: only wolf and duel battles write "已准备" on the ready button; every start closes an
// open exit question first.
TEST_F(PresenterTest, StartSaysReadyOnlyInWolfAndDuelAndClosesTheExitQuestion) {
    // Two states that write the label and two that leave it alone, so both outcomes are covered on
    // the same open screen.
    const std::pair<BattleState, bool> cases[] = {
        {BattleState::WOLF, true}, {BattleState::DUEL, true}, {BattleState::PVP, false}, {BattleState::PVE, false}};
    Open();
    hook::Scoped<&GameProxy::UIReqeustBeginGame> begin([](GameProxy*) {});
    for (const auto& [state, ready] : cases) {
        SCOPED_TRACE(static_cast<int>(state));
        // Written anew in each round: otherwise the text left by the WOLF and DUEL rounds would
        // still stand on the label in the PVP and PVE rounds and look like a fresh write.
        LabelAt("Btn_Prepare/Prepare_Label")->SetText("before");
        presenter->battleState = state;
        // The press itself hides the start button, so each round has to show it again. The exit
        // question is opened for the same reason, as the previous round closed it.
        Find("Btn_Start")->SetActive(true);
        Find("UI_Confirm")->SetActive(true);
        Clicked("Btn_Start");
        EXPECT_FALSE(Shown("UI_Confirm"));
        EXPECT_EQ(LabelAt("Btn_Prepare/Prepare_Label")->text(), ready ? "已准备" : "before");
    }
}

TEST_F(PresenterTest, TheScriptsOpenLastWithTheScreenAndTheBattle) {
    lua::State state;
    InstallBattleLua(state);
    lua.state = &state;
    bool arSetAtOpen = false;
    // Looks at the presenter while the scripts' Open is running. A check after Open() returned
    // could not tell whether the AR parts were set before the call or after it.
    lua.onCall = [&](const std::string& call) {
        if (call == "FightCtrl.Open/2") {
            arSetAtOpen = presenter->goAR && presenter->btnOpenAR && presenter->goARTips &&
                          !presenter->goARTips->activeSelf();
        }
    };
    Open();
    // The handler holds a reference to the local arSetAtOpen, so it is removed before that
    // variable goes out of scope and a later script call could still reach it.
    lua.onCall = nullptr;
    EXPECT_TRUE(arSetAtOpen) << "the AR parts are looked up and reset before the scripts open";
    const auto open = std::find(lua.calls.begin(), lua.calls.end(), "FightCtrl.Open/2");
    ASSERT_NE(open, lua.calls.end());
    // calls and callArgs run in parallel: the position of a name in the first is the position of
    // its arguments in the second. The assertion above is needed, because end() would give an
    // index past the last entry.
    const std::vector<lua::Value>& args = lua.callArgs[static_cast<std::size_t>(open - lua.calls.begin())];
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].AsString(), "object:" + screen->name());
    ASSERT_EQ(args[1].GetType(), lua::Type::Userdata);
    EXPECT_EQ(args[1].AsUserdata().As<FightData>(), GameProxy::Instance().LogicRequestGameData());
    // The comparison above would also hold if both sides were null, so the pointer is checked on
    // its own too.
    EXPECT_NE(args[1].AsUserdata().As<FightData>(), nullptr);
    lua.callArgs.clear(); // the values go before their state
    lua.state = nullptr;
}

TEST_F(PresenterTest, TheLayoutOfDataNamesEveryWidgetAndLinksEveryPanel) {
    Open();
    const MainViewPresenter& p = *presenter;
    // Each entry joins the links of one area of the screen with &&, so a single missing link turns
    // its whole group false. Counting starts at 0: "group 5" in a failure is the exit question
    // with its buttons, for example.
    const bool found[] = {
        p.uiPointRoot && p.uiDecoration && p.uiPlayerPoint && p.uiEnemyPoint && p.uiNeutralPoint && p.uiOtherPoint,
        p.uiCountDown && p.uiFightTimeLabel && p.uiCountDownLabel && p.uiCountDownTweenAlpha && p.uiCountDownTweenColor,
        p.uiTrainTime && p.uiTrainTimeLabel && p.uiTrainTimeFinalLabel && p.uiFinalTime && p.uiFinalTimeLabel &&
            p.uiFinalTimeLabel2,
        p.uiStartButton && p.uiReadyButton && p.uiSceneMsgTweenAlpha && p.uiSceneMsgWidget && p.uiSceneMsgRoot &&
            p.uiSceneMsgDescribLabel && p.uiSceneMsgNameLabel && p.uiSceneMsgMissionEffect && p.lbAutoFight,
        p.uiMissionRoot && p.uiMissionBottomLabel && p.uiOperateRoot && p.uiMoveButton && p.uiMoveBg && p.uiMoveIcon &&
            p.uiRotateButton && p.uiRotateBg && p.uiRotateIcon,
        p.uiExitConfirmDig && p.uiExitConfirmButton && p.uiExitBackground && p.uiExitButton,
        p.uiSkillRoot && p.uiSkillGrid && p.uiSkillTooltip && p.uiSkillTemplate && p.uiViewTipRoot && p.uiViewButton &&
            p.uiViewPauseButton && p.uiViewPlayButton && p.uiFasterSpeedButton && p.spFasterSpeedButton &&
            p.lbFasterSpeedButton && p.uiDarkRoot,
        p.uiHudRoot && p.uiPlayerHud && p.uiNeutralHud && p.uiEnemyHud && p.uiLocationRescue && p.uiLocationEnemy &&
            p.uiLoadingObject && p.uiSystemGrid,
        p.uiPlayerMsgRoot && p.uiTimeRoot && p.uiPlayerTimeLabel && p.uiPlayerTimeTweenAlpha &&
            p.uiPlayerTimeTweenColor && p.uiRageArenaRoot && p.uiRagePlayerTimeLabel && p.uiRagePlayerTimeTweenColor &&
            p.uiRagePlayerTimeBg && p.uiRagePlayerTimeLabelDesc && p.uiRagePlayerTimeLabelDescBg &&
            p.uiRagePlayerTimeLabelDescBgTweenColor && p.uiRageAnim2 && p.uiRageAnim3,
        p.uiLineUpButton && p.uiLineUpWindowRoot && p.uiModeGrid && p.uiModePlane && p.uiCautionPlane &&
            p.uiMovePlane && p.uiEnginePlane && p.uiCaptainPlane,
        p.uiTacticeDamageRoot && p.uiOutputCurDamageLabel && p.uiAssistMsgRoot && p.uiAssistMsgLabel &&
            p.uiAssistMsgAmountLabel && p.uiAssistCountDownRoot && p.uiAssistCountDownLabel && p.uiAreaFaceObject,
        p.uiDialogPlane && p.uiSpaceshipPlane && p.uiDamagePlane && p.uiTrainData && p.uiBattleLogPlane &&
            p.uiShieldPlane && p.uiDronePlane && p.uiFasterPanel && p.uiFacePlane && p.uiBossPlane &&
            p.uiRouteBossPlane && p.uiTeamFightPlane && p.uiWolfPlane && p.uiDuelPlane,
    };
    for (std::size_t i = 0; i < std::size(found); ++i) {
        EXPECT_TRUE(found[i]) << "group " << i;
    }
    // Being found is not enough for these pairs: both members could be linked to the same object
    // and still pass the groups above. Comparing the addresses rules that out.
    EXPECT_NE(p.uiBossPlane.get(), p.uiRouteBossPlane.get());
    EXPECT_NE(p.uiMovePlane.get(), p.uiCautionPlane.get());
}

// Switching the screen off and on must run the closing and the set-up again without a second
// look-up of widgets. What was found and the chosen speed stay, while the visibility of the parts
// goes back to its starting state.
TEST_F(PresenterTest, SecondSwitchOnKeepsWidgetsAndSpeedAndResetsVisibility) {
    Open();
    // One press moves the speed level from 0 to 1, and entry 1 of "1,2,3" is 2. Hence level 1 and
    // the label "×2" after the screen returns.
    lua.answer = {lua::Value("1,2,3")};
    Find("UI_View/Btn_faster")->SetActive(true);
    Clicked("UI_View/Btn_faster");
    engine::GameObject* firstMask = Find("UI_Point_Arrow/Icon_Point_Player");
    // Shown on purpose before the switch, so finding it hidden afterwards proves that the
    // visibility was reset and not merely left as it was.
    Find("Btn_Start")->SetActive(true);
    screen->SetActive(false);
    EXPECT_FALSE(presenter->initialized);
    EXPECT_EQ(LuaCount("FightCtrl.Close/0"), 1);
    const auto cached = presenter->uiCacheGo.get();
    screen->SetActive(true);
    // Compares addresses: the same object must still be held, not an equal one found or made
    // again.
    EXPECT_EQ(presenter->uiCacheGo.get(), cached);
    EXPECT_EQ(presenter->uiPlayerPoint.get(), firstMask);
    EXPECT_EQ(presenter->fasterLv, 1);
    EXPECT_EQ(LabelAt("UI_View/Btn_faster/Label")->text(), "×2");
    EXPECT_FALSE(Shown("Btn_Start"));
    EXPECT_TRUE(Shown("Btn_Exit"));
    // The count covers the whole test: one call from the first Open and one from the second
    // switch-on.
    EXPECT_EQ(LuaCount("FightCtrl.Open/2"), 2);
}

// Fixes the state a battle screen starts in, part by part. A part missing from the set-up would
// show whatever state the layout data gives it.
TEST_F(PresenterTest, SetUpHidesTheScreenPartsAndIntroducesThePanels) {
    Open();
    for (const char* hidden : {"Btn_Start",
                               "Btn_Prepare",
                               "UI_Mission",
                               "UI_Move&Rotate",
                               "UI_Confirm",
                               "UI_ViewTip",
                               "UI_Decoration",
                               "UI_Hp/PlayerHp",
                               "UI_Hp/EnemyHp",
                               "Loading_Collider",
                               "UI_PlayerMsg/Panel",
                               "Btn_Lineup",
                               "Window_Lineup",
                               "UI_View/Btn_watch",
                               "UI_View/Btn_stop",
                               "UI_View/Btn_faster",
                               "UI_Point_Arrow/Icon_Point_Other",
                               "UI_FinalTime/Label_FinalTime_1",
                               "Fight_Other/UI_ArenaFace",
                               "UI_Skill/Btn_Skill"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }
    for (const char* shown : {"Btn_Exit", "UI_Point_Arrow", "UI_Dark", "UI_Skill/UI_Tooltip", "BattleLogPlane"}) {
        EXPECT_TRUE(Shown(shown)) << shown;
    }
    // UI_Dark is active but fully transparent, so it is ready for a fade without having to be
    // switched on first.
    EXPECT_EQ(Find("UI_Dark")->GetComponent<ui::UISprite>()->alpha(), 0.0f);
    // The set-up writes "× 1" with a space, while a press that comes round to the first speed
    // writes "×1" without one. The tests compare the exact text, so the two forms must not be
    // mixed.
    EXPECT_EQ(LabelAt("UI_View/Btn_faster/Label")->text(), "× 1");
    EXPECT_EQ(Find("UI_View/Btn_faster/UI_Bg")->GetComponent<ui::UISprite>()->spriteName, "common_icon_jiasu1");
    EXPECT_EQ(LabelAt("Fight_Other/UI_AssistMsg/Label_Amount")->text(), "0");
    EXPECT_TRUE(presenter->uiDamagePlane->hudQueue().empty());
    // The order matters here: the panel is initialised first and switched off second, and each
    // happens exactly once.
    EXPECT_EQ(presenter->uiFasterPanel->calls(), (std::vector<std::string>{"Initialize()", "SetActive(false)"}));
    EXPECT_EQ(presenter->uiTeamFightPlane->calls(), (std::vector<std::string>{"Initialize()", "SetActive(false)"}));
    EXPECT_FALSE(presenter->uiBossPlane->gameObject()->activeSelf());
    EXPECT_FALSE(presenter->uiRouteBossPlane->gameObject()->activeSelf());
    ASSERT_NE(presenter->uiSkillTooltip->label(), nullptr);
    EXPECT_FALSE(presenter->uiSkillTooltip->label()->gameObject()->activeSelf()); // faded out
    EXPECT_EQ(presenter->uiSkillTooltip->widget()->alpha(), 0.0f);
    ASSERT_TRUE(presenter->uiModePlane);
    EXPECT_FALSE(presenter->uiModePlane->gameObject()->activeSelf());
}

// A screen switched on again hides what the last battle left shown.
TEST_F(PresenterTest, EachSetUpHidesWhatTheLastBattleLeftShown) {
    Open();
    MainViewPresenter& p = *presenter;
    std::vector<engine::GameObject*> panels = {p.uiDialogPlane->gameObject(),     p.uiSpaceshipPlane->gameObject(),
                                               p.uiShieldPlane->gameObject(),     p.uiDronePlane->gameObject(),
                                               p.uiBossPlane->gameObject(),       p.uiRouteBossPlane->gameObject(),
                                               p.uiModePlane->gameObject(),       Find("Btn_Start"),
                                               Find("Btn_Prepare"),               Find("UI_Confirm")};
    for (engine::GameObject* go : panels) {
        go->SetActive(true);
    }
    // The opposite direction of the loop above: the exit button is hidden by hand and has to come
    // back shown.
    Find("Btn_Exit")->SetActive(false);
    LabelAt("Fight_Other/UI_AssistMsg/Label_Amount")->SetText("7");
    p.uiSkillTooltip->SetClickFadeIn(true, "tip");
    screen->SetActive(false);
    screen->SetActive(true);
    for (engine::GameObject* go : panels) {
        EXPECT_FALSE(go->activeSelf()) << go->name();
    }
    EXPECT_TRUE(Shown("Btn_Exit"));
    EXPECT_EQ(LabelAt("Fight_Other/UI_AssistMsg/Label_Amount")->text(), "0");
    EXPECT_FALSE(p.uiSkillTooltip->label()->gameObject()->activeSelf());
}

TEST_F(PresenterTest, Buttons) {
    Open();
    int begins = 0, ends = 0, moves = 0, rotates = 0, views = 0;
    // The hooks replace the proxy's requests with counters. The presses are followed as far as the
    // request, and the battle behind it does not react.
    hook::Scoped<&GameProxy::UIReqeustBeginGame> begin([&](GameProxy*) { ++begins; });
    hook::Scoped<&GameProxy::UIRequestEndGame> end([&](GameProxy*) { ++ends; });
    hook::Scoped<&GameProxy::UIRequestDragMoveSpaceship> move([&](GameProxy*) { ++moves; });
    hook::Scoped<&GameProxy::UIRequestDragRotateSpaceship> rotate([&](GameProxy*) { ++rotates; });
    // The cast selects the overload without parameters as the one to hook.
    hook::Scoped<static_cast<void (GameProxy::*)()>(&GameProxy::UIRequestActiveViewCamera)> view(
        [&](GameProxy*) { ++views; });
    using L = ui::UIEventListener;

    // Start: the ready button replaces it; in WOLF and DUEL the ready label says so.
    presenter->battleState = BattleState::WOLF;
    Find("Btn_Start")->SetActive(true);
    Clicked("Btn_Start");
    EXPECT_EQ(begins, 1);
    EXPECT_FALSE(Shown("Btn_Start"));
    EXPECT_TRUE(Shown("Btn_Prepare"));
    EXPECT_EQ(LabelAt("Btn_Prepare/Prepare_Label")->text(), "已准备");

    // Move and rotate drags hide the four backgrounds and icons until the drag ends.
    Find("UI_Move&Rotate")->SetActive(true);
    // Each drag is checked on parts of both buttons, so dragging one must also hide and restore
    // the parts of the other.
    for (const char* btn : {"UI_Move&Rotate/Btn_Move", "UI_Move&Rotate/Btn_Rotate"}) {
        L::Drag(Find(btn), {1.0f, 0.0f});
        EXPECT_FALSE(Shown("UI_Move&Rotate/Btn_Move/UI_Bg")) << btn;
        EXPECT_FALSE(Shown("UI_Move&Rotate/Btn_Rotate/Icon")) << btn;
        L::DragEnd(Find(btn));
        EXPECT_TRUE(Shown("UI_Move&Rotate/Btn_Move/Icon")) << btn;
        EXPECT_TRUE(Shown("UI_Move&Rotate/Btn_Rotate/UI_Bg")) << btn;
    }
    // One drag of each button gives one request of its own kind; ending the drag sends no further
    // one.
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(rotates, 1);

    // Exit asks first; the background only closes the question, by tap or drag.
    ui::ScreenLog::Capture lines;
    // Round 0 closes the question with a tap on the background, round 1 with a drag. Both must
    // bring the exit button back and send no end request.
    for (int way = 0; way < 2; ++way) {
        Clicked("Btn_Exit");
        EXPECT_TRUE(Shown("UI_Confirm"));
        EXPECT_FALSE(Shown("Btn_Exit"));
        if (way == 0) {
            Clicked("UI_Confirm/UI_Background");
        } else {
            L::Drag(Find("UI_Confirm/UI_Background"), {3.0f, 0.0f});
        }
        EXPECT_FALSE(Shown("UI_Confirm"));
        EXPECT_TRUE(Shown("Btn_Exit"));
    }
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(lines.Lines(),
              (std::vector<std::string>{"MainViewPresenter: confirm exit", "MainViewPresenter: confirm exit"}));
    Clicked("Btn_Exit");
    Clicked("UI_Confirm/Btn_ExitConfirm");
    EXPECT_EQ(ends, 1);
    // Three presses on the exit button give three times "Pullout", the two closed questions
    // included. The confirmation then adds "Yes" and "RunningDub". Closing by the background adds
    // no cue, nor do the start button and the drags before it.
    EXPECT_EQ(cues, (std::vector<std::string>{"Pullout", "Pullout", "Pullout", "Yes", "RunningDub"}));

    Clicked("UI_View/Btn_View");
    EXPECT_EQ(views, 1);

    // The replay's pause and play.
    Find("UI_View/Btn_watch")->SetActive(true);
    Clicked("UI_View/Btn_watch");
    // Pausing works on timeMultiple, with 0 for standing still and 1 for running. The speed button
    // changes timeScale instead, so the two settings do not overwrite each other.
    EXPECT_EQ(FightTime::timeMultiple, 0.0f);
    EXPECT_TRUE(Shown("UI_View/Btn_stop"));
    Clicked("UI_View/Btn_stop");
    EXPECT_EQ(FightTime::timeMultiple, 1.0f);
    EXPECT_TRUE(Shown("UI_View/Btn_watch"));

    // Line-up: yes begins and remembers; no brings the button back only while preparing.
    Find("Btn_Lineup")->SetActive(true);
    Clicked("Btn_Lineup");
    EXPECT_TRUE(Shown("Window_Lineup"));
    Clicked("Window_Lineup/Btn_Yes");
    // The second begin request: the first came from the start button at the top of this test.
    EXPECT_EQ(begins, 2);
    EXPECT_TRUE(lineUp);
    EXPECT_FALSE(Shown("Window_Lineup"));
    for (bool preparing : {true, false}) {
        presenter->isPrepareing = preparing;
        Find("Window_Lineup")->SetActive(true);
        Clicked("Window_Lineup/Btn_No");
        EXPECT_FALSE(Shown("Window_Lineup"));
        EXPECT_EQ(Shown("Btn_Lineup"), preparing);
        // The first round leaves the button shown. Without hiding it here, the second round would
        // find it still shown and could not tell that "no" left it alone.
        Find("Btn_Lineup")->SetActive(false);
    }
}

TEST_F(PresenterTest, TweenFinishesHideTheRageLabelsAndScaleTheMissionEffect) {
    Open();
    // The set-up hides this panel and both labels lie below it, so the levels above them are
    // switched on before a tween is played.
    Find("UI_PlayerMsg/Panel")->SetActive(true);
    Find("UI_PlayerMsg/Panel/UI_Arena")->SetActive(true);
    for (const char* name : {"UI_PlayerMsg/Panel/UI_Arena/Label_hurt", "UI_PlayerMsg/Panel/UI_Arena/Label_violent"}) {
        engine::GameObject* go = Find(name);
        go->SetActive(true);
        auto* tween = go->GetComponent<ui::TweenScale>();
        // The duration is shorter than one step of 0.2, so the tween reaches its end within the
        // steps below and its finish handler gets its turn.
        tween->duration = 0.1f;
        tween->ResetToBeginning();
        tween->PlayForward();
        engine::Engine::Step(0.2f);
        engine::Engine::Step(0.2f);
        EXPECT_FALSE(go->activeSelf()) << name;
    }
    engine::GameObject* msg = Find("UI_SceneMsg");
    msg->GetComponent<ui::UISprite>()->SetAlpha(0.5f);
    auto* alpha = msg->GetComponent<ui::TweenAlpha>();
    // Start and end are both 0.5, so the alpha is exactly 0.5 when the tween finishes, whatever
    // the curve. The effect's scale must then be 0.5 too, which allows an exact comparison.
    alpha->from = 0.5f;
    alpha->to = 0.5f;
    alpha->duration = 0.1f;
    alpha->PlayForward();
    engine::Engine::Step(0.2f);
    engine::Engine::Step(0.2f);
    EXPECT_EQ(Find("UI_SceneMsg/Panel/UI_SceneMsg_effect_01")->transform()->localScale().x, 0.5f);
}

// One row of the speed table: the scripts' answer, the number of presses and what the button and
// the battle time must show afterwards.
struct SpeedCase {
    const char* list;
    int presses;
    const char* sprite;
    const char* label; // nullptr: unchanged
    float scale;       // 0: unchanged
};

TEST_F(PresenterTest, SpeedStep) {
    // The level goes up by one per press and wraps after three: with "1,2,3", three presses give
    // levels 1, 2 and 0, so the sprite ends in 1 and the speed is 1 again. In the other rows the
    // list is empty, too short, not numeric, negative or NaN. There the sprite still moves on, but
    // label and time scale stay. "1,2" is refused although an entry for level 1 exists.
    const SpeedCase cases[] = {
        {"1,2,3", 1, "common_icon_jiasu2", "×2", 2.0f},     {"1,2,3", 2, "common_icon_jiasu3", "×3", 3.0f},
        {"1,2,3", 3, "common_icon_jiasu1", "×1", 1.0f},     {"", 1, "common_icon_jiasu2", nullptr, 0.0f},
        {"1,2", 1, "common_icon_jiasu2", nullptr, 0.0f},    {"1,x,3", 1, "common_icon_jiasu2", nullptr, 0.0f},
        {"1,-2,3", 1, "common_icon_jiasu2", nullptr, 0.0f}, {"1,nan,3", 1, "common_icon_jiasu2", nullptr, 0.0f},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " x" + std::to_string(c.presses));
        Open();
        // 0.5 is a speed that no list in the table contains, so an untouched scale can be told
        // from one set to 1. It is written after Open, so the set-up cannot replace it.
        FightTime::timeScale = 0.5f;
        lua.answer = {lua::Value(c.list)};
        Find("UI_View/Btn_faster")->SetActive(true);
        log::Capture errors;
        for (int i = 0; i < c.presses; ++i) {
            Clicked("UI_View/Btn_faster");
        }
        EXPECT_EQ(Find("UI_View/Btn_faster/UI_Bg")->GetComponent<ui::UISprite>()->spriteName, c.sprite);
        EXPECT_EQ(LabelAt("UI_View/Btn_faster/Label")->text(), c.label != nullptr ? c.label : "× 1");
        EXPECT_EQ(FightTime::timeScale, c.scale != 0.0f ? c.scale : 0.5f);
        // The error is required for a list that has text but cannot be used. For the empty list
        // this test demands no message.
        if (c.label == nullptr && c.list[0] != '\0') {
            EXPECT_TRUE(errors.Contains("MainViewPresenter.onFasterSpeedClick : "));
        }
        // The next round calls Open again, so the screen and its "UI Root" are both removed first.
        // A leftover root could otherwise be found in place of the new one.
        engine::Object::DestroyImmediate(screen);
        engine::Object::DestroyImmediate(engine::GameObject::Find("UI Root"));
        screen = nullptr;
    }
}

TEST_F(PresenterTest, TheChosenSpeedReachesTheBattleManager) {
    engine::GameObject* root = engine::GameObject::Create("GameManager");
    // Adding the component is what makes GameManager::Instance() available, as the assertion below
    // confirms. It is in place before the screen opens and the button is pressed.
    root->AddComponent<GameManager>();
    ASSERT_NE(GameManager::Instance(), nullptr);
    std::vector<float> speeds;
    hook::Scoped<&GameManager::ChangeBattleSpeed> change([&](GameManager*, float speed) { speeds.push_back(speed); });
    Open();
    lua.answer = {lua::Value("1,2,3")};
    Find("UI_View/Btn_faster")->SetActive(true);
    Clicked("UI_View/Btn_faster");
    Clicked("UI_View/Btn_faster");
    // The manager is given the value from the list, not the level: presses to levels 1 and 2 pass
    // on 2 and 3.
    EXPECT_EQ(speeds, (std::vector<float>{2.0f, 3.0f}));
    engine::Object::DestroyImmediate(root);
}

TEST_F(PresenterTest, SpeedListOfAnotherTypeIsOneErrorAndNoSpeed) {
    Open();
    Find("UI_View/Btn_faster")->SetActive(true);
    lua.answer = {lua::Value(true)};
    log::Capture errors;
    Clicked("UI_View/Btn_faster");
    EXPECT_TRUE(errors.Contains("MainViewPresenter.onFasterSpeedClick : the speed list is not text"));
    EXPECT_EQ(FightTime::timeScale, 1.0f);
    // Now the scripts give no answer at all. The press still counts: it is the second one, so the
    // level is 2 and the sprite is the third, even though neither press found a usable speed.
    lua.answer = {};
    Clicked("UI_View/Btn_faster");
    EXPECT_EQ(Find("UI_View/Btn_faster/UI_Bg")->GetComponent<ui::UISprite>()->spriteName, "common_icon_jiasu3");
}

TEST_F(PresenterTest, FrameStepUpdatesLiveDisplaysAndADisposedOneLeavesTheList) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    // The tag marks this camera as the main one. The displays in this test run their real position
    // updates, and the camera is there before they are made.
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    Open();
    Core* a = Ship("Client");
    Core* b = Ship("Rivalry");
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT, a->gameObject());
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT, b->gameObject());
    // The test must stop here if a display is missing, because the next line takes the first entry
    // by index.
    ASSERT_EQ(presenter->uiHudPlaneList.size(), 2u);
    HUDPlane* first = presenter->uiHudPlaneList[0].get();
    const int placed = first->updateCount(); // its set-up places it once
    int duelUpdates = 0;
    // Counts the frame steps that reach the duel panel; the presenter passes its own frame step on
    // to it as well as to the displays.
    hook::Scoped<&Logic::Fight::DuelPlane::CustomUpdate> duel(
        [&duelUpdates](Logic::Fight::DuelPlane*) { ++duelUpdates; });
    engine::Engine::Step(0.02f);
    EXPECT_EQ(first->updateCount(), placed + 1);
    EXPECT_EQ(duelUpdates, 1);
    b->DestoryHubPlane(); // the ship's death disposes its display
    EXPECT_EQ(b->hudplane, nullptr);
    // The disposed display has to leave the list at once, not in the next frame, or the next step
    // would still work through it.
    EXPECT_EQ(presenter->uiHudPlaneList.size(), 1u);
    engine::Engine::Step(0.02f);
    // Exactly one more update for the display that stays: removing its neighbour must make the
    // loop neither skip it nor visit it twice.
    EXPECT_EQ(first->updateCount(), placed + 2);
}

// A display that passes its gate places itself, reads its messages and refreshes its content,
// in this order; one that does not is left alone for the frame.
TEST_F(PresenterTest, FrameStepRunsTheThreeUpdatesInOrderOnlyPastTheGate) {
    Open();
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT, Ship("Client")->gameObject());
    ASSERT_EQ(presenter->uiHudPlaneList.size(), 1u);
    for (bool gate : {true, false}) {
        SCOPED_TRACE(gate);
        // Declared before the hooks that write to it, so it is destroyed after them. With one
        // display and one step, the list holds exactly one pass.
        std::vector<std::string> calls;
        hook::Scoped<&HUDPlane::UpdateValide> valid([&](HUDPlane*) {
            calls.push_back("valid");
            return gate;
        });
        hook::Scoped<&HUDPlane::UpdatePosition> position([&](HUDPlane*) { calls.push_back("position"); });
        hook::Scoped<&HUDPlane::UpdateMessage> message([&](HUDPlane*) { calls.push_back("message"); });
        hook::Scoped<&HUDPlane::UpdateContent> content([&](HUDPlane*) { calls.push_back("content"); });
        engine::Engine::Step(0.02f);
        EXPECT_EQ(calls, gate ? (std::vector<std::string>{"valid", "position", "message", "content"})
                              : std::vector<std::string>{"valid"});
    }
}

// Closing a screen removes everything tied to the battle but keeps up to eight skill buttons for
// the next one. With 8 buttons all stay; with 9 the whole list is destroyed, not cut down to 8.
TEST_F(PresenterTest, CleanUpOrderAndSkillButtonsKeptUpToEight) {
    for (int buttons : {8, 9}) {
        SCOPED_TRACE(buttons);
        Open();
        Core* ship = Ship("Client", buttons);
        // The three broadcasts fill the lists the closing has to empty: the first makes the
        // overhead display, the second the location display, and the selection of the ship makes
        // its skill buttons.
        GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT, ship->gameObject());
        GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_LOCATION_POINT, ship->gameObject(), 1, 2.0f);
        GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_SELECTED_SPACESHIP, true, ship);
        ASSERT_EQ(presenter->uiSkillList.size(), static_cast<std::size_t>(buttons));
        // These references are taken while the lists are still full, since the lists cannot be
        // asked afterwards. A Ref turns false once its object is destroyed, so it shows whether
        // the object itself is gone and not just its entry.
        std::vector<engine::Ref<SkillPlane>> kept(presenter->uiSkillList);
        engine::Ref<Logic::Fight::MaskPlane> marker = presenter->uiMaskPlaneList[0];
        engine::Ref<engine::GameObject> display(presenter->uiHudPlaneList[0]->gameObject());
        engine::Ref<engine::GameObject> location(presenter->uiSpecialPlaneList[0]->gameObject());
        presenter->uiBattleLogPlane->Addition("kill", 0);
        presenter->uiSkillTooltip->SetClickFadeIn(true, "tip");
        // Drops the calls made while opening, so the list compared below contains the closing
        // alone.
        lua.calls.clear();
        ui::ScreenLog::Capture lines;
        screen->SetActive(false);
        engine::Engine::Step(0.02f); // destruction is deferred to the frame's end
        EXPECT_TRUE(presenter->uiHudPlaneList.empty());
        EXPECT_TRUE(presenter->uiMaskPlaneList.empty());
        EXPECT_TRUE(presenter->uiSpecialPlaneList.empty());
        EXPECT_FALSE(marker);
        EXPECT_FALSE(display) << "the overhead display goes with the screen";
        EXPECT_FALSE(location) << "and so does the location display";
        // The ship outlives the screen, so its links to the display and the marker must be
        // cleared, or they would point to destroyed objects.
        EXPECT_EQ(ship->hudplane, nullptr);
        EXPECT_EQ(ship->maskPlane, nullptr);
        EXPECT_TRUE(presenter->uiBattleLogPlane->logQueue().empty());
        EXPECT_EQ(presenter->uiSkillTooltip->label()->text(), "");
        EXPECT_EQ(presenter->uiSkillList.size(), buttons > 8 ? 0u : 8u);
        for (auto& k : kept) {
            EXPECT_EQ(static_cast<bool>(k), buttons <= 8);
        }
        // The message panel goes back to its time part, so a rage battle leaves nothing of its own
        // shown for the next one.
        EXPECT_TRUE(Shown("UI_PlayerMsg/Panel/UI_Time"));
        EXPECT_FALSE(Shown("UI_PlayerMsg/Panel/UI_Arena"));
        // An exact list, so the order counts: the chat window is reset before the scripts are told
        // to close.
        EXPECT_EQ(lua.calls, (std::vector<std::string>{"ChatCtrl.SetCurrentMessageWindow/0", "FightCtrl.Close/0"}));
        EXPECT_EQ(lines.Lines(), std::vector<std::string>{"MainViewPresenter: close"});
        engine::Object::DestroyImmediate(screen);
        engine::Object::DestroyImmediate(engine::GameObject::Find("UI Root"));
        screen = nullptr;
    }
}

TEST_F(PresenterTest, DestroyClearsTheDuelPanel) {
    Data().battleState = BattleState::DUEL;
    Open();
    Logic::Fight::DuelPlane* duel = presenter->uiDuelPlane.get();
    // Puts the panel into a state in which it is initialised; otherwise the checks after the
    // destruction would pass without anything having been cleared.
    duel->SetState(Logic::Fight::DuelPlane::State::Prepare);
    ASSERT_TRUE(duel->isInit);
    // The panel has to be taken out of the screen before the screen is destroyed. It would be
    // destroyed along with it, and its fields could no longer be read.
    engine::GameObject* keep = duel->gameObject();
    keep->transform()->SetParent(nullptr, false); // outlives the screen
    engine::Object::DestroyImmediate(screen);
    screen = nullptr;
    EXPECT_FALSE(duel->isInit);
    EXPECT_EQ(duel->duelTips1, nullptr);
    // It no longer listens: a notice reaches nothing.
    ui::ScreenLog::Capture lines;
    S2CNoticeOfflinePvP off;
    off.playerName = std::string("Vega");
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::PVP_NOTICE_PLAYER_OFF_LINE, off);
    // The presenter that stepped the panel is gone, so the test steps it by hand. A notice that
    // had been stored for the next frame would show up here.
    duel->CustomUpdate();
    EXPECT_TRUE(lines.Lines().empty());
    // Nothing owns the detached panel any more, so the test has to remove it itself.
    engine::Object::DestroyImmediate(keep);
}

} // namespace
} // namespace vor
