// The façade's phase notices: which screen events and processer requests each sends, in order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/rules/DramaData.h"
#include "battle/rules/SupportData.h"
#include "platform/lua/State.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// Screen events, processer requests and script calls land in one journal as text lines, in the
// order they are sent, so comparing the whole journal checks content, order and the absence of
// further lines at once. Built() binds the proxy with a processer but no scene root; MakeRoot()
// serves the tests that need the scene, its viewer or the passing of time.
class PhaseNoticesTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        // An event is journalled under the name stored in its key, which may differ from the
        // constant: LOGIC_2_UI_REFRESH_PLAYING is expected as Logic_2_Refresh_Playing. Listening
        // for the whole set here lets a test notice an event it did not expect.
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_WAVE);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BATTLELOG);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PLAYING);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_SUPPORT);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_SUPPORT_COUNTDOWN);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_TACTICEDAMAGE);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PREPARE);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_SCENEMESSAGE);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_REPLAY_FIGHT);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_INITIALIZE_DIALOG);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_RELEASE_SPACESHIP);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_TEAMFIGHT);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_INIT_TEAMFIGHT);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE_LOADING);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_PLAYING);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP);
        battle.battleName = "Orion";
    }
    // A built battle (its processer held), without a scene root unless asked.
    GameProxy& Built(BattleState type) {
        // The proxy works on the fixture's own battle object, so a field changed after this call,
        // such as replayMode in the middle of a test, still takes effect.
        battle.battleState = type;
        GameProxy::Instance().SetGameData(&battle);
        GameProxy::Instance().BuildGameData(&battle);
        journal.clear();
        return GameProxy::Instance();
    }
    ProcesserJournal processer{journal};
};

TEST_F(PhaseNoticesTest, WaveNoticesAddTheNewEnemyLineAfterTheFirstWave) {
    GameProxy& proxy = Built(BattleState::PVE);
    // The wave argument counts from 0 and the event shows it plus one: wave 0 of 5 is sent as 1 5,
    // and wave 1 of 5 as 2 5.
    proxy.NoticeUpdatePveWave(0, 5);
    EXPECT_EQ(journal, Journal{"Event LOGIC_2_UI_WAVE 1 1 5"});
    journal.clear();
    proxy.NoticeUpdatePveWave(1, 5);
    // The log line comes before the wave event. Its text is looked up rather than written out, so
    // a change of wording does not break the test.
    EXPECT_EQ(journal, (Journal{"Event Logic_2_UI_Refresh_BattleLog " + Text(FightRuntimes::Text().Log_NewEnemy) + " 1",
                                "Event LOGIC_2_UI_WAVE 1 2 5"}));
}

TEST_F(PhaseNoticesTest, PlayingTicks) {
    struct Case {
        const char* name;
        BattleState type;
        bool second;
        // Seconds left. The countdown flag is true at 15 and false at 16, so the two PVM rows pin
        // its edge.
        std::int32_t left;
        Journal expected;
    };
    // Each row is called with 3, 2, the time left, 7 and 9. The 7 goes to the sync requests and,
    // with the 9, to the playing event; 3 and 2 go to the support event. The ping comes first and
    // the frame sync last, while the second sync and the screen events between them need a whole
    // second.
    const std::vector<Case> cases = {
        {"not a whole second: no screen event",
         BattleState::PVM,
         false,
         15,
         {"Processer RequestPing", "Processer RequestFrameSyncState 7"}},
        {"support countdown with 15 s left",
         BattleState::PVM,
         true,
         15,
         {"Processer RequestPing", "Processer RequestSecondSyncState 7", "Event Logic_2_Refresh_Playing 15 7 9",
          "Event Logic_2_UI_Refresh_Support 3 2", "Event Logic_2_UI_Refresh_Support_CountDown 15 true",
          "Processer RequestFrameSyncState 7"}},
        {"with 16 s left",
         BattleState::PVM,
         true,
         16,
         {"Processer RequestPing", "Processer RequestSecondSyncState 7", "Event Logic_2_Refresh_Playing 16 7 9",
          "Event Logic_2_UI_Refresh_Support 3 2", "Event Logic_2_UI_Refresh_Support_CountDown 16 false",
          "Processer RequestFrameSyncState 7"}},
        {"tactic damage",
         BattleState::PVT,
         true,
         16,
         {"Processer RequestPing", "Processer RequestSecondSyncState 7", "Event Logic_2_Refresh_Playing 16 7 9",
          "Event Logic_2_UI_Refresh_TacticeDamage 4400", "Processer RequestFrameSyncState 7"}},
        {"a level",
         BattleState::PVE,
         true,
         16,
         {"Processer RequestPing", "Processer RequestSecondSyncState 7", "Event Logic_2_Refresh_Playing 16 7 9",
          "Processer RequestFrameSyncState 7"}},
    };
    // Only the PVT row shows this total; on a whole second the PVM rows show the support events in
    // its place and the PVE row shows neither.
    battle.maxServerTotalDamage = 4400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built(c.type).NoticePlaying(c.second, 3, 2, c.left, 7, 9);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(PhaseNoticesTest, ManeuverBattlesAskTheScriptsOnEverySecond) {
    GameProxy& proxy = Built(BattleState::MNV);
    // Of these three calls the whole second and the beginning of play each ask the scripts; the
    // tick within a second does not, which gives the 2.
    proxy.NoticePlaying(true, 0, 0, 50, 1, 1);
    proxy.NoticePlaying(false, 0, 0, 50, 1, 1);
    proxy.NoticeBeginPlay(BattleState::MNV, "m");
    EXPECT_EQ(Lines("Lua FightCtrl.CheckManeuver").size(), 2u);

    // The scripts are handed the battle description itself.
    lua::State scripts;
    // The binding has to be in place before the notices run, since the script reads d.battleName
    // from the native battle data.
    InstallBattleLua(scripts);
    ASSERT_TRUE(scripts
                    .DoString("seen = {} FightCtrl = { CheckManeuver = function(d) "
                              "seen[#seen + 1] = d.battleName end }")
                    .ok);
    // From here the script calls are passed on to this real state, so the Lua function sees the
    // argument itself and not just a journal line.
    lua.forward = &scripts;
    proxy.NoticeBeginPlay(BattleState::MNV, "m");
    proxy.NoticePlaying(true, 0, 0, 50, 1, 1);
    // The state is a local and is destroyed before the fixture's lua member, so the pointer is
    // cleared before it could dangle.
    lua.forward = nullptr;
    const lua::Results seen = scripts.DoString("return #seen, seen[1], seen[2]");
    ASSERT_TRUE(seen.ok);
    ASSERT_EQ(seen.values.size(), 3u);
    EXPECT_EQ(seen.values[0].AsInteger(), 2);
    EXPECT_EQ(seen.values[1].AsString(), "Orion");
    EXPECT_EQ(seen.values[2].AsString(), "Orion");
}

TEST_F(PhaseNoticesTest, BeginPrepare) {
    struct Case {
        const char* name;
        ReplayMode replay;
        std::string dialog;
        Journal expected;
    };
    // The same three events open each row in a fixed order; the dialogue or the replay event
    // follows only in the row that asks for it. In 'false true' the first flag follows isGuide and
    // the second hideEscape; a tutorial with hideEscape off gives 'true false'.
    const std::vector<Case> cases = {
        {"plain",
         ReplayMode::None,
         "",
         {"Event Logic_2_UI_Release_Spaceship", "Event Logic_2_UI_Open_Prepare 'Win' 1 false true",
          "Event Logic_2_UI_Refresh_SceneMessage 'Win' 1 'Orion'"}},
        {"with a dialogue",
         ReplayMode::None,
         "Hold the line",
         {"Event Logic_2_UI_Release_Spaceship", "Event Logic_2_UI_Open_Prepare 'Win' 1 false true",
          "Event Logic_2_UI_Refresh_SceneMessage 'Win' 1 'Orion'",
          "Event Logic_2_UI_Initialize_Dialog 'Hold the line'"}},
        {"in a replay",
         ReplayMode::Replay,
         "",
         {"Event Logic_2_UI_Release_Spaceship", "Event Logic_2_UI_Open_Prepare 'Win' 1 false true",
          "Event Logic_2_UI_Refresh_SceneMessage 'Win' 1 'Orion'", "Event LOGIC_2_UI_REPLAY_FIGHT"}},
    };
    battle.hideEscape = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.replayMode = c.replay;
        GameProxy& proxy = Built(BattleState::PVE);
        journal.clear();
        proxy.NoticeBeginPrepare(BattleState::PVE, "Win", c.dialog);
        EXPECT_EQ(journal, c.expected);
        // The proxy is one shared instance, so its binding is released before the next row builds
        // again with another replay mode.
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(PhaseNoticesTest, InitGameSetsUpTheTeamFightPanelOnlyInPTE) {
    GameProxy& proxy = Built(BattleState::PTE);
    proxy.NoticeInitGame();
    EXPECT_EQ(journal, Journal{"Event Logic_2_UI_Refresh_TeamFight ''"});

    auto friendPlayer = std::make_shared<Player>();
    friendPlayer->name = "Wing";
    for (std::int32_t index : {4, 6}) {
        auto ship = std::make_shared<SpaceshipData>();
        friendPlayer->AddSpaceshipData(ship);
        // The index is set after the ship joins the player, so 4 and 6 hold whatever the add does
        // with it.
        ship->index = index;
    }
    auto support = std::make_shared<SupportData>();
    support->player = friendPlayer;
    battle.friendPlayerDatas.push_back(support);
    journal.clear();
    // The battle already held now has a friend player, so no second build is needed. The panel
    // gets the player's name first, then one line per ship with its index, in the order the ships
    // were added.
    proxy.NoticeInitGame();
    EXPECT_EQ(journal, (Journal{"Event Logic_2_UI_Refresh_TeamFight 'Wing'", "Event Logic_2_UI_Init_TeamFight 4 false",
                                "Event Logic_2_UI_Init_TeamFight 6 false"}));

    // The friend player is still in the battle data, so the silence comes from the PVE type alone.
    Built(BattleState::PVE).NoticeInitGame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhaseNoticesTest, TheEndOfABattle) {
    GameProxy& proxy = GameProxy::Instance();
    // Nothing has been built yet, so the proxy has no processer at this point.
    proxy.NoticeBeforeCancelGame();
    EXPECT_TRUE(journal.empty()) << "without a processer the screen stays";

    battle.battleState = BattleState::PVE;
    // MakeRoot brings the processer and the viewer. Whatever it records in either is cleared, so
    // the lists below hold only the notice's own calls.
    MakeRoot();
    journal.clear();
    viewer->calls.clear();
    proxy.NoticeBeforeCancelGame();
    EXPECT_EQ(journal,
              (Journal{"Event Logic_2_UI_Empty", "Event Logic_2_UI_Release_Spaceship", "Processer SetInterrupt true"}));
    EXPECT_EQ(viewer->calls, std::vector<std::string>{"UnSetViewTransform false"});

    journal.clear();
    proxy.NoticeAfterCancelGame(true, false);
    EXPECT_EQ(journal, Journal{"Processer RequestEndBattle true false"}) << "the battle ends at once";
    // 49 steps of 0.1 s make 4.9 s, just short of the delay. Two more follow because fifty
    // additions of 0.1 in floating point need not reach 5 exactly; the list then also shows that
    // the event came once, not on both steps.
    for (int i = 0; i < 49; ++i) {
        Step(0.1f);
    }
    EXPECT_TRUE(Lines("Event Logic_2_UI_Acitve_Loading").empty());
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(Lines("Event Logic_2_UI_Acitve_Loading"), Journal{"Event Logic_2_UI_Acitve_Loading true"})
        << "loading 5 s later";
}

TEST_F(PhaseNoticesTest, EndOfPlayRestoresTheDragSlowDown) {
    MakeRoot();
    journal.clear();
    GameProxy::Instance().NoticeEndPlay();
    // The slow-down is switched off first, then the held ship is released, and the playing screen
    // closes last.
    EXPECT_EQ(journal, (Journal{"Event Logic_2_UI_Operate_Drag_SlowDown_Spaceship false",
                                "Event Logic_2_UI_Release_Spaceship", "Event Logic_2_UI_Close_Playing"}));
}

// Each screen notice sends its event with the arguments it is given.
TEST_F(PhaseNoticesTest, ScreenNoticesCarryTheirArguments) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_Aniamtion);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_Animation);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_Drama);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_BOOST_Drama);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_Drama);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_PREPARE);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PLAYING);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_BOSS_WARN);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN);
    Listen(FIGHT_MESSAGE::MINE_SPACESHIP_ALL_DEAD);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_LOCATION_POINT);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_MISSIONDES);
    // Builds the start of a journal line from the key, so the rows below follow its stored name
    // without spelling it out.
    const auto E = [](const auto& key) { return "Event " + std::string(key.name); };
    DramaData line;
    line.icon = "face";
    line.name = "Vega";
    line.content = "Hold";
    // The journal writes an object as obj, so the row for the objective's place shows that one was
    // passed, not which.
    engine::GameObject* point = engine::GameObject::Create("point");
    battle.isGuide = true;
    battle.hideEscape = false;
    GameProxy& proxy = Built(BattleState::PVE);
    struct Case {
        const char* name;
        std::function<void()> notice;
        Journal expected;
    };
    // The lambdas capture by reference and run in the loop below, not while the table is built, so
    // each sees the battle as the rows before it left it.
    const std::vector<Case> cases = {
        {"opening",
         [&] { proxy.NoticeBeginAnimation("m", 7); },
         {E(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_Aniamtion) + " 'm' 7"}},
        {"opening's end", [&] { proxy.NoticeEndAnimation(); }, {E(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_Animation)}},
        {"dialogue",
         [&] { proxy.NoticeBeginDrama(line); },
         {E(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_Drama) + " 'face' 'Vega' 'Hold'"}},
        {"next line",
         [&] { proxy.NoticeBootDrame(line); },
         {E(FIGHT_MESSAGE::LOGIC_2_UI_BOOST_Drama) + " 'face' 'Vega' 'Hold'"}},
        {"dialogue's end", [&] { proxy.NoticeEndDrama(); }, {E(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_Drama)}},
        {"prepare in a tutorial",
         [&] { proxy.NoticeBeginPrepare(BattleState::PVE, "Win", ""); },
         {"Event Logic_2_UI_Release_Spaceship", "Event Logic_2_UI_Open_Prepare 'Win' 1 true false",
          "Event Logic_2_UI_Refresh_SceneMessage 'Win' 1 'Orion'"}},
        {"prepare's end",
         [&] { proxy.NoticeEndPrepare(); },
         {"Event Logic_2_UI_Release_Spaceship", E(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_PREPARE)}},
        {"playing in a tutorial",
         [&] { proxy.NoticeBeginPlay(BattleState::PVE, "Win"); },
         {"Event Logic_2_UI_Release_Spaceship", E(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PLAYING) + " 1 true false",
          "Event Logic_2_UI_Refresh_SceneMessage 'Win' 1 'Orion'"}},
        {"playing in a replay",
         [&] {
             // These changes reach the proxy without a rebuild. Only replayMode is put back;
             // isGuide and hideEscape stay changed, so the tutorial rows have to come before this
             // one.
             battle.replayMode = ReplayMode::Replay;
             battle.isGuide = false;
             battle.hideEscape = true;
             proxy.NoticeBeginPlay(BattleState::PVE, "Win");
             battle.replayMode = ReplayMode::None;
         },
         {"Event Logic_2_UI_Release_Spaceship", E(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PLAYING) + " 1 false true",
          "Event Logic_2_UI_Refresh_SceneMessage 'Win' 1 'Orion'", "Event LOGIC_2_UI_REPLAY_FIGHT"}},
        {"fighting begins", [&] { proxy.NoticeBeginPlayingAfter(); }, {"Processer RequestBeginFight"}},
        {"retreat", [&] { proxy.NoticeRetreat(); }, {"Event Logic_2_UI_Empty", "Event Logic_2_UI_Release_Spaceship"}},
        {"boss shown", [&] { proxy.NoticBossCome(true); }, {E(FIGHT_MESSAGE::LOGIC_2_UI_BOSS_WARN) + " 1 true"}},
        {"boss gone", [&] { proxy.NoticBossCome(false); }, {E(FIGHT_MESSAGE::LOGIC_2_UI_BOSS_WARN) + " 1 false"}},
        {"a support for the client",
         [&] { proxy.NoticeUpdateSupportPlayer(true); },
         {E(FIGHT_MESSAGE::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN) + " true"}},
        {"a support for another",
         [&] { proxy.NoticeUpdateSupportPlayer(false); },
         {E(FIGHT_MESSAGE::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN) + " false"}},
        {"fleet lost", [&] { proxy.NoticeMineSpaceshipAllDead(); }, {E(FIGHT_MESSAGE::MINE_SPACESHIP_ALL_DEAD)}},
        {"objective's place",
         [&] { proxy.NoticeMissionLocation(point, 2, 1.5f); },
         {E(FIGHT_MESSAGE::LOGIC_2_UI_LOCATION_POINT) + " obj 2 1.500000"}},
        {"objective's text",
         [&] { proxy.NoticeMissionDes("Hold"); },
         {E(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_MISSIONDES) + " 'Hold'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        c.notice();
        EXPECT_EQ(journal, c.expected);
    }
}

// A joining rival support is named in its battle-log line, which is marked 0.
TEST_F(PhaseNoticesTest, AJoiningSupportIsNamedInTheLog) {
    GameProxy& proxy = Built(BattleState::PVM);
    Player vega;
    vega.name = "Vega";
    proxy.NoticeUpdateSupports(&vega);
    // The checks look for the name and for the closing quote followed by the mark, not for the
    // full sentence. The new-enemy line of a wave is marked 1 instead.
    const Journal lines = Lines("Event Logic_2_UI_Refresh_BattleLog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Vega"), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("' 0")) << lines[0];
}

// Every Prepare tick pings; whole seconds refresh the countdown, every second frame the ships.
TEST_F(PhaseNoticesTest, PrepareTicks) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARE);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARESPACESHIP);
    GameProxy& proxy = Built(BattleState::PVE);
    const std::string ships = "Event " + std::string(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARESPACESHIP.name);
    proxy.NoticePreparing(true, nullptr, true, 5, 9);
    EXPECT_EQ(Lines("Processer"), Journal{"Processer RequestPing"});
    // The trailing space ends the event name, so a longer name with the same beginning is not
    // matched.
    EXPECT_EQ(Lines("Event " + std::string(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARE.name) + " "),
              Journal{"Event " + std::string(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARE.name) + " 5 9"});
    journal.clear();
    for (int frame = 0; frame < 4; ++frame) {
        proxy.NoticePreparing(false, nullptr, true, 5, 9);
        // Step moves the battle on to the next frame. Without it the four calls would fall in one
        // frame and the every-second-frame rule would not show.
        Step();
    }
    EXPECT_EQ(Lines("Processer").size(), 4u);
    // Four consecutive frames give two ship lines whichever frame of a pair sends them. The none
    // is the null object passed in, and true the flag after it.
    EXPECT_EQ(Lines(ships), (Journal{ships + " none true", ships + " none true"})) << "every second frame";
    EXPECT_TRUE(Lines("Event " + std::string(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARE.name) + " ").empty())
        << "not a whole second";
}

} // namespace
} // namespace vor::test
