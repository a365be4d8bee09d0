// The handlers that build the ships' displays and markers, the location displays and the
// selected ship's panels, and the events no part of the battle raises.
#include "battle/rules/CharacterData.h"
#include "battle/rules/SupportData.h"
#include "battle/hud/panels/QuickChat.h"
#include <functional>
#include <tuple>
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor {
namespace {

using test::HudTest;
using F = FIGHT_MESSAGE;

// Raises battle events through the GameProxy singleton and checks what the presenter's handlers
// leave behind: cloned displays and markers, panel calls, and objects switched on or off. A
// broadcast runs its handlers before it returns, so the checks follow it directly. Many panels
// record their calls as text, which the tests compare; others are watched through scoped hooks
// that stand in for a method while they live. The screen must be open before an event is raised,
// because opening creates the presenter and its subscriptions. Tests that need a new screen for
// each case destroy the old one together with its UI Root before they open the next.
class HandlersTest : public HudTest {
protected:
    // Sends the ship's game object and not its Core; the handler looks for the Core itself and
    // ignores an object without one.
    void Announce(Core* core) { GameProxy::Instance().Broadcast(F::LOGIC_ADD_GAMEOBJECT, core->gameObject()); }
    // Uses at, so a missing display throws and fails the test instead of reading past the end of
    // the list.
    engine::GameObject* HudOf(std::size_t i) const { return presenter->uiHudPlaneList.at(i)->gameObject(); }
    engine::GameObject* MarkerOf(std::size_t i) const { return presenter->uiMaskPlaneList.at(i)->gameObject(); }
};

// One row of the template table: the side's tag, the battle mode and the retinue answer go in, and
// the names of the two copied templates are expected. The "(Clone)" suffix comes from
// instantiation, so the name tells which template was copied.
struct SideCase {
    const char* tag;
    BattleState mode;
    bool retinue;
    const char* hud;
    const char* marker;
};

// The rows share one open screen, so the lists grow by one per row, and i is both the row's number
// and the index of its display and marker.
TEST_F(HandlersTest, TemplatesBySideAndThePlayerScaleForEverySide) {
    const SideCase cases[] = {
        {"Client", BattleState::PVE, false, "PlayerHp(Clone)", "Icon_Point_Player(Clone)"},
        {"Client", BattleState::GVG, true, "NeutralHp(Clone)", "Icon_Point_Player(Clone)"},
        {"Client", BattleState::PVE, true, "PlayerHp(Clone)", "Icon_Point_Player(Clone)"}, // retinue only in GVG
        {"SelfNeutral", BattleState::PVE, false, "NeutralHp(Clone)", "Icon_Point_Neutral(Clone)"},
        {"Friend", BattleState::PVE, false, "NeutralHp(Clone)", "Icon_Point_Neutral(Clone)"},
        {"Rivalry", BattleState::PVE, false, "EnemyHp(Clone)", "Icon_Point_Enemy(Clone)"},
        {"RivalryNeutral", BattleState::PVE, false, "EnemyHp(Clone)", "Icon_Point_Enemy(Clone)"},
    };
    Open();
    std::size_t i = 0;
    for (const SideCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.retinue ? " retinue" : ""));
        // Set on the presenter because the screen is already open and the handler reads the mode
        // from there.
        presenter->battleState = c.mode;
        // Lives for one row, so the next row starts with its own answer.
        hook::Scoped<&Core::IsClientTitanRetinue> retinue([&](const Core*) { return c.retinue; });
        Core* ship = Ship(c.tag);
        Announce(ship);
        ASSERT_EQ(presenter->uiHudPlaneList.size(), i + 1);
        engine::GameObject* hud = HudOf(i);
        EXPECT_EQ(hud->name(), c.hud);
        EXPECT_TRUE(hud->activeSelf());
        EXPECT_EQ(hud->transform()->parent(), Find("UI_Hp")->transform());
        // The scale is 0.8 in every row, whichever template was copied.
        EXPECT_EQ(hud->transform()->localScale().x, 0.8f);
        engine::GameObject* marker = MarkerOf(i);
        EXPECT_EQ(marker->name(), c.marker);
        EXPECT_TRUE(marker->activeSelf());
        EXPECT_EQ(marker->transform()->parent(), Find("UI_Point_Arrow")->transform());
        // The ship gets pointers back to its display and marker, so battle code can reach them
        // without searching the lists.
        EXPECT_EQ(ship->hudplane, presenter->uiHudPlaneList[i].get());
        EXPECT_EQ(ship->maskPlane, presenter->uiMaskPlaneList[i].get());
        // The whole list is compared, so this also shows that the marker gets a single call while
        // it is made.
        EXPECT_EQ(presenter->uiMaskPlaneList[i]->calls(),
                  std::vector<std::string>{"SetContent(" + ship->gameObject()->name() + ",camera,null)"});
        ++i;
    }
}

// The handler keeps no record of ships it has seen: two announcements make two pairs. Whoever
// raises the event must do so once per ship.
TEST_F(HandlersTest, AShipAnnouncedTwiceGetsTwoDisplaysAndTwoMarkers) {
    Open();
    Core* ship = Ship("Rivalry");
    Announce(ship);
    Announce(ship);
    EXPECT_EQ(presenter->uiHudPlaneList.size(), 2u);
    EXPECT_EQ(presenter->uiMaskPlaneList.size(), 2u);
    engine::GameObject* plain = engine::GameObject::Create("rock");
    GameProxy::Instance().Broadcast(F::LOGIC_ADD_GAMEOBJECT, plain);
    // The cast gives the null the argument type the handler expects; a bare nullptr would have a
    // type of its own.
    GameProxy::Instance().Broadcast(F::LOGIC_ADD_GAMEOBJECT, static_cast<engine::GameObject*>(nullptr));
    EXPECT_EQ(presenter->uiHudPlaneList.size(), 2u);
}

TEST_F(HandlersTest, WithoutAHudTemplateTheMarkerIsStillMade) {
    Open();
    // A Rivalry ship uses the enemy template, so this is the one its display would need.
    presenter->uiEnemyHud = nullptr;
    log::Capture errors;
    Core* ship = Ship("Rivalry");
    Announce(ship);
    EXPECT_TRUE(errors.Contains("MainViewPresenter.onAddFightObject : uiHud is null"));
    // The display list stays empty while the marker list gets its entry. The two lists can
    // therefore differ in length, and the same index in both need not mean the same ship.
    EXPECT_TRUE(presenter->uiHudPlaneList.empty());
    EXPECT_EQ(presenter->uiMaskPlaneList.size(), 1u);
    EXPECT_NE(ship->maskPlane, nullptr);
}

// The rescue mark needs both cp 1 and its template. With cp 1 and no template, or with cp 0, the
// enemy mark is used, and each display has its own template's scale of 1.0 or 0.5.
TEST_F(HandlersTest, LocationDisplaysByCpAndTemplate) {
    struct Case {
        std::int32_t cp;
        bool rescue;
        const char* display;
        float scale;
    };
    const Case cases[] = {
        {1, true, "Plane_LocationRescueMark(Clone)", 1.0f},
        {1, false, "Plane_LocationEnemyMark(Clone)", 0.5f},
        {0, true, "Plane_LocationEnemyMark(Clone)", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cp) + (c.rescue ? " with rescue" : " without"));
        // Opened anew for every case, because one of them removes a template from the presenter.
        Open();
        if (!c.rescue) {
            presenter->uiLocationRescue = nullptr;
        }
        engine::GameObject* spot = engine::GameObject::Create("spot");
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_LOCATION_POINT, spot, c.cp, 4.0f);
        ASSERT_EQ(presenter->uiSpecialPlaneList.size(), 1u);
        SpecialPlane* special = presenter->uiSpecialPlaneList[0].get();
        EXPECT_EQ(special->gameObject()->name(), c.display);
        EXPECT_EQ(special->transform()->parent(), Find("UI_Hp")->transform());
        EXPECT_EQ(special->transform()->localScale().x, c.scale);
        // The order counts: the display is initialized, then filled, and switched on last, so it
        // does not appear without content. The 4.0 of the event arrives as a height of 6 in the
        // offset.
        EXPECT_EQ(special->calls(),
                  (std::vector<std::string>{"Initialize()", "SetContent(spot,camera,(0 6 0))", "SetActive(true)"}));
        ASSERT_EQ(presenter->uiMaskPlaneList.size(), 1u);
        // A location's marker uses the neutral-sided "Other" template, whichever mark its display
        // shows.
        EXPECT_EQ(presenter->uiMaskPlaneList[0]->gameObject()->name(), "Icon_Point_Other(Clone)");
        // The screen and its root both have to go before the next round, or a search by name could
        // find the old objects. The pointer is cleared because it would refer to a destroyed
        // object.
        engine::Object::DestroyImmediate(screen);
        engine::Object::DestroyImmediate(engine::GameObject::Find("UI Root"));
        screen = nullptr;
    }
}

TEST_F(HandlersTest, ReselectingTheShownShipOnlyRefreshesTipTrainingQuickSelectAndFleetPanels) {
    int fadeOuts = 0;
    // The skill tooltip's fades; the selected ship's panel fades a tooltip of its own.
    hook::Scoped<&HintPlane::SetFadeOut> fadeOut(
        [&](HintPlane* hint) { fadeOuts += presenter == nullptr || hint == presenter->uiSkillTooltip.get() ? 1 : 0; });
    Open();
    Core* ship = Ship("Client", 2);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, true, ship);
    EXPECT_EQ(presenter->skillCore.get(), ship);
    ASSERT_EQ(presenter->uiSkillList.size(), 2u);
    // Both counts are taken after the first selection. Selecting the same ship again must leave
    // them unchanged, while the panels checked further down go up to two.
    const int shows = presenter->uiSkillList[0]->CountOf("Show");
    const int captain = presenter->uiCaptainPlane->CountOf("SetContent");
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, true, ship);
    EXPECT_EQ(presenter->uiSkillList[0]->CountOf("Show"), shows);
    EXPECT_EQ(presenter->uiCaptainPlane->CountOf("SetContent"), captain);
    // The recorded calls name a ship by its index, so the text is built from the ship at hand.
    const std::string name = "SetContent(ship" + std::to_string(ship->Index()) + ")";
    EXPECT_EQ(fadeOuts, 3); // set-up and two selections
    EXPECT_EQ(presenter->uiTrainData->core.get(), ship);
    EXPECT_EQ(presenter->uiFasterPanel->CountOf("Selection"), 2);
    EXPECT_EQ(presenter->uiSpaceshipPlane->CountOf(name), 2);

    // Another side's ship clears the own panels and previews the ship.
    Core* enemy = Ship("Rivalry");
    // The first argument tells whether the ship is the player's own. With false the skill ship is
    // dropped and the own panels are hidden, but the fleet ship panel still shows the other ship.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, false, enemy);
    EXPECT_EQ(presenter->skillCore.get(), nullptr);
    EXPECT_FALSE(Shown("UI_Skill"));
    EXPECT_FALSE(Shown("UI_Mode/UI_SelfBattle"));
    EXPECT_FALSE(presenter->uiModePlane->gameObject()->activeSelf());
    EXPECT_EQ(presenter->uiSpaceshipPlane->calls().back(), "SetContent(ship" + std::to_string(enemy->Index()) + ")");
    // A release empties the fleet ship panel by passing it a null ship.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_RELEASE_SPACESHIP);
    EXPECT_EQ(presenter->uiSpaceshipPlane->calls().back(), "SetContent(null)");
}

TEST_F(HandlersTest, SkillGridPlaceAndButtonReuse) {
    Open();
    Core* five = Ship("Client", 5);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, true, five);
    // A ship with neither shield nor drones puts the grid at x -256. The shield ship below moves
    // it to -168, with y unchanged.
    EXPECT_EQ(presenter->uiSkillGrid->transform()->localPosition(), (engine::Vector3{-256.0f, -78.0f, 0.0f}));
    ASSERT_EQ(presenter->uiSkillList.size(), 5u);
    // Remembers the button objects themselves, so the second selection can be shown to reuse them
    // and not build new ones.
    std::vector<SkillPlane*> buttons;
    for (auto& b : presenter->uiSkillList) {
        buttons.push_back(b.get());
        EXPECT_EQ(b->transform()->parent(), presenter->uiSkillGrid->transform());
        EXPECT_TRUE(b->gameObject()->activeSelf());
    }
    EXPECT_TRUE(Shown("UI_Skill"));
    // The layout count is compared as a difference, so layouts done earlier do not matter.
    const int layouts = presenter->uiSkillGrid->repositionCount();

    Core* three = Ship("Client", 3, true);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, true, three);
    EXPECT_EQ(presenter->uiSkillGrid->transform()->localPosition(), (engine::Vector3{-168.0f, -78.0f, 0.0f}));
    // The list keeps its longest length. For three skills, buttons 0 to 2 are shown again and
    // buttons 3 and 4 are only hidden, so the list's size says nothing about the current ship's
    // skills.
    ASSERT_EQ(presenter->uiSkillList.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(presenter->uiSkillList[i].get(), buttons[i]) << i;
        // Cuts the recorded call at its bracket, so "Show(ship3,true,true)" is compared as "Show".
        const std::string last = buttons[i]->calls().back();
        EXPECT_EQ(last.substr(0, last.find('(')), i < 3 ? "Show" : "Hide") << i;
    }
    EXPECT_EQ(buttons[0]->calls().back(), "Show(ship" + std::to_string(three->Index()) + ",true,true)");
    EXPECT_EQ(presenter->uiSkillGrid->repositionCount(), layouts + 1);
    // The shield ship fills and shows the shield panel; the drone panel only ever hides.
    EXPECT_EQ(presenter->uiShieldPlane->calls().back(), "SetActiveSelf(true)");
    EXPECT_EQ(presenter->uiDronePlane->calls().back(), "SetActiveSelf(false)");
}

TEST_F(HandlersTest, CaptainAndModePanelsFollowTheAiSwitch) {
    for (bool ai : {false, true}) {
        SCOPED_TRACE(ai);
        // Set before opening, so the set-up and the selection both work with the same value.
        FightRuntimes::SwitchAiMode = ai;
        Open();
        Core* ship = Ship("Client", 1);
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, true, ship);
        const std::string s = "ship" + std::to_string(ship->Index());
        // The move, caution, engine and captain panels are filled with the ship whether or not the
        // AI switch is on. What follows the switch is the visibility of the buttons and of the
        // mode panel.
        EXPECT_EQ(presenter->uiMovePlane->calls().back(), "SetContent(" + s + ",0)");
        EXPECT_EQ(presenter->uiCautionPlane->calls().back(), "SetContent(" + s + ",1)");
        EXPECT_EQ(presenter->uiEnginePlane->calls().back(), "SetContent(" + s + ")");
        EXPECT_EQ(presenter->uiCaptainPlane->calls().back(), "SetContent(" + s + ")");
        EXPECT_EQ(Shown("UI_Mode/UI_Btn/Btn_Warn"), ai);
        EXPECT_EQ(Shown("UI_Mode/UI_Btn/Btn_Move"), ai);
        EXPECT_EQ(Shown("UI_Mode/UI_Btn/Btn_Flameout"), ai);
        EXPECT_EQ(presenter->uiModePlane->gameObject()->activeSelf(), ai);
        // The mode panel receives the ship even while it is hidden.
        EXPECT_EQ(presenter->uiModePlane->core.get(), ship);
        engine::Object::DestroyImmediate(screen);
        engine::Object::DestroyImmediate(engine::GameObject::Find("UI Root"));
        screen = nullptr;
    }
}

TEST_F(HandlersTest, AllOwnShipsDeadInADuelShowsExitOnlyWhenEverySupportShipIsSent) {
    // A count below zero leaves out the own entry; otherwise it is the number of support ships
    // already sent. With three ships in the entry, 2 keeps the exit hidden in a duel and 3 shows
    // it. Without an own entry there is nothing left to wait for, so the exit shows too.
    struct Case {
        BattleState mode;
        std::int32_t count; // -1: no own support entry
        bool exit;
    };
    const Case cases[] = {
        {BattleState::DUEL, 2, false},
        {BattleState::DUEL, 3, true},
        {BattleState::DUEL, -1, true},
        {BattleState::PVE, 2, false}, // other modes leave it alone
        {BattleState::PVE, -1, false},
        {BattleState::PVE, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " count " + std::to_string(c.count));
        Data().battleState = c.mode;
        // The battle data outlives the screen, so entries from the case before are removed.
        Data().friendPlayerDatas.clear();
        // Another player's entry stands first in the list, so the handler has to find the own one
        // by comparing unique ids with clientId and cannot take the front entry.
        auto other = std::make_shared<SupportData>();
        other->player = std::make_shared<Player>();
        other->player->uniqueId = 5;
        Data().friendPlayerDatas.push_back(other);
        if (c.count >= 0) {
            auto own = std::make_shared<SupportData>();
            own->player = std::make_shared<Player>();
            own->player->uniqueId = Data().clientId;
            // Three ships set the limit that the count is measured against.
            for (int i = 0; i < 3; ++i) {
                own->player->AddSpaceshipData(std::make_shared<SpaceshipData>());
            }
            own->count = c.count;
            Data().friendPlayerDatas.push_back(own);
        }
        Open();
        presenter->uiWolfPlane = nullptr; // a wolf panel shows exit in any mode
        // Starts hidden, so an exit that is shown at the end was switched on by the event.
        Find("Btn_Exit")->SetActive(false);
        GameProxy::Instance().Broadcast(F::MINE_SPACESHIP_ALL_DEAD);
        EXPECT_EQ(Shown("Btn_Exit"), c.exit);
        engine::Object::DestroyImmediate(screen);
        engine::Object::DestroyImmediate(engine::GameObject::Find("UI Root"));
        screen = nullptr;
    }
}

TEST_F(HandlersTest, EventsNoBattlePartRaisesStillReachTheirHandlers) {
    Open();
    int hud = 0, chat = 0;
    std::vector<std::int32_t> removed;
    // The hooks stand in for the handlers, so only the arrival of the event is counted and the
    // handlers' own work does not run.
    hook::Scoped<&MainViewPresenter::onShowHUD> showHud([&](MainViewPresenter*, bool) { ++hud; });
    hook::Scoped<&MainViewPresenter::onActiveShipChat> shipChat([&](MainViewPresenter*, std::int32_t) { ++chat; });
    // This event ends in the proxy itself, and the hook catches the skill index on the way.
    hook::Scoped<&GameProxy::RemoveSkill> remove([&](GameProxy*, std::int32_t i) { removed.push_back(i); });
    GameProxy& proxy = GameProxy::Instance();
    proxy.Broadcast(F::LOGIC_2_UI_SHOW_HUD, true);
    proxy.Broadcast(F::LOGIC_2_UI_REFRESH_SHIPCHAT, 4);
    proxy.Broadcast(F::REMOVE_SKILL, 2);
    // No hook here: the real handler runs, writes the same 9 into both labels and, with the flag
    // true, shows them.
    proxy.Broadcast(F::LOGIC_2_UI_REFRESH_COUNTDOWNTIME, 9, true);
    EXPECT_EQ(hud, 1);
    EXPECT_EQ(chat, 1);
    EXPECT_EQ(removed, std::vector<std::int32_t>{2});
    EXPECT_EQ(LabelAt("UI_FinalTime/Label_FinalTime_1")->text(), "9");
    EXPECT_EQ(LabelAt("UI_FinalTime/Label_FinalTime_2")->text(), "9");
    EXPECT_TRUE(Shown("UI_FinalTime/Label_FinalTime_1"));
}

TEST_F(HandlersTest, PanelEventsByModeAndPresence) {
    Open();
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    GameProxy& proxy = GameProxy::Instance();
    Core* boss = Ship("Rivalry");
    const std::string b = "ship" + std::to_string(boss->Index());
    std::vector<std::string> emojis;
    int duelReinforcements = 0;
    hook::Scoped<&Logic::Fight::FacePlane::PlayEmoji> emoji(
        [&emojis](Logic::Fight::FacePlane*, const std::string& name) { emojis.push_back(name); });
    hook::Scoped<&Logic::Fight::DuelPlane::AddReinforce> reinforce(
        [&duelReinforcements](Logic::Fight::DuelPlane*) { ++duelReinforcements; });
    // The boss panel writes its damage lines to the screen log, so the capture has to begin before
    // the events are raised.
    ui::ScreenLog::Capture lines;
    // The mode in the event chooses the panel: ROUTE fills the route boss panel, while the PGB
    // damage lines go to the other one, whose ship list stays empty.
    proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BOSS, BattleState::ROUTE, boss);
    proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BOSSDAMAGE, BattleState::PGB, std::vector<std::string>{"a", "b"});
    proxy.Broadcast(F::LOGIC_2_UI_WAVE, BattleState::PVE, 1, 3); // only in WOLF
    proxy.Broadcast(F::LOGIC_2_UI_WAVE, BattleState::WOLF, 2, 3);
    proxy.Broadcast(F::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN, true);
    // The 3 is the key under which the number is queued; the check below looks it up again with
    // at(3).
    proxy.Broadcast(F::UI_GAME_DAMAGE, 120, UIDamageType::CRI, 3, engine::Vector3{1.0f, 0.0f, 2.0f});
    proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BATTLELOG, std::string(), 1); // empty lines are dropped
    proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BATTLELOG, std::string("kill"), 2);
    proxy.Broadcast(F::LOGIC_2_UI_PLAY_EMOJI, std::string("Happy"));
    ASSERT_EQ(presenter->uiRouteBossPlane->m_bossCoreList.size(), 1u);
    EXPECT_EQ(presenter->uiRouteBossPlane->m_bossCoreList[0].get(), boss);
    EXPECT_TRUE(presenter->uiBossPlane->m_bossCoreList.empty());
    EXPECT_EQ(std::count(lines.Lines().begin(), lines.Lines().end(), "BossPlane: a"), 1);
    EXPECT_EQ(std::count(lines.Lines().begin(), lines.Lines().end(), "BossPlane: b"), 1);
    // The PVE wave leaves no trace: the list starts with the WOLF wave of 2 out of 3, followed by
    // the reinforcement from the support event.
    EXPECT_EQ(presenter->uiWolfPlane->calls(), (std::vector<std::string>{"RefreshWaveNum(2,3)", "AddReinforce()"}));
    EXPECT_EQ(presenter->uiTeamFightPlane->calls().back(), "ShowJoin(3)");
    EXPECT_EQ(duelReinforcements, 0); // not a duel
    ASSERT_EQ(presenter->uiDamagePlane->LiveCount(), 1u);
    // at throws if no number was queued under that key. The live count before it has already made
    // sure there is exactly one.
    const DamageHUD& number = *presenter->uiDamagePlane->hudQueue().at(3).front();
    EXPECT_EQ(number.damageType(), UIDamageType::CRI);
    EXPECT_EQ(number.value(), 120);
    ASSERT_EQ(presenter->uiBattleLogPlane->logQueue().size(), 1u);
    EXPECT_EQ(presenter->uiBattleLogPlane->logQueue()[0]->msg, "kill");
    EXPECT_EQ(emojis, std::vector<std::string>{"Happy"});

    // A missing panel skips the work.
    presenter->uiWolfPlane = nullptr;
    presenter->uiDamagePlane = nullptr;
    // There is no result to compare; the test passes if the wave, damage and reset events get
    // through with their panels gone.
    proxy.Broadcast(F::LOGIC_2_UI_WAVE, BattleState::WOLF, 3, 3);
    proxy.Broadcast(F::UI_GAME_DAMAGE, 1, UIDamageType::Normal, 0, engine::Vector3{});
    proxy.Broadcast(F::RESET_ALL_SKILL);
}

// Each mode panel's event reaches its panel, in the battle modes that panel belongs to only.
TEST_F(HandlersTest, ModePanelEventsReachTheirPanelInTheirModesOnly) {
    Open();
    GameProxy& proxy = GameProxy::Instance();
    Core* ship = Ship("Rivalry");
    const std::string s = "ship" + std::to_string(ship->Index());
    std::vector<std::string> boss; // "boss ..." or "route ..."
    // Both panels have the same type and share the hook, so they are told apart by address: a
    // match with uiBossPlane is "boss", anything else "route".
    hook::Scoped<&Logic::Fight::BossPlane::SetContent> bossContent([&](Logic::Fight::BossPlane* b, Core*) {
        boss.push_back((b == presenter->uiBossPlane.get() ? "boss" : "route") + std::string(" content"));
    });
    hook::Scoped<&Logic::Fight::BossPlane::SetMessage> bossMessage(
        [&](Logic::Fight::BossPlane* b, const std::vector<std::string>&) {
            boss.push_back((b == presenter->uiBossPlane.get() ? "boss" : "route") + std::string(" message"));
        });
    const std::vector<std::string> lines{"a"};
    // The two lists hold the complete expected calls. An empty list means that nothing may arrive,
    // so each row also checks that the other panel stays quiet.
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::vector<std::string> boss;
        std::vector<std::string> wolf;
    };
    // Ships and damage lines follow different rules. A ship reaches the boss panel in WOLF and
    // PGB, but damage lines reach it in PGB and are dropped in WOLF. ROUTE sends both to the route
    // panel.
    const Case cases[] = {
        {"boss in wolf", [&] { proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BOSS, BattleState::WOLF, ship); }, {"boss content"}, {}},
        {"boss in PGB", [&] { proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BOSS, BattleState::PGB, ship); }, {"boss content"}, {}},
        {"boss in route", [&] { proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BOSS, BattleState::ROUTE, ship); }, {"route content"}, {}},
        {"boss in PVE", [&] { proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BOSS, BattleState::PVE, ship); }, {}, {}},
        {"damage in PGB", [&] { proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BOSSDAMAGE, BattleState::PGB, lines); }, {"boss message"}, {}},
        {"damage in route", [&] { proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BOSSDAMAGE, BattleState::ROUTE, lines); }, {"route message"}, {}},
        {"damage in wolf", [&] { proxy.Broadcast(F::LOGIC_2_UI_REFRESH_BOSSDAMAGE, BattleState::WOLF, lines); }, {}, {}},
        {"hub shown", [&] { proxy.Broadcast(F::LOGIC_2_UI_SHOW_BOSS_HUB, BattleState::WOLF, ship); }, {}, {"ShowBossHub(" + s + ")"}},
        {"hub hidden", [&] { proxy.Broadcast(F::LOGIC_2_UI_HIDE_BOSS_HUB, BattleState::WOLF, ship); }, {}, {"HideBossHub(" + s + ")"}},
        {"hub outside wolf", [&] { proxy.Broadcast(F::LOGIC_2_UI_SHOW_BOSS_HUB, BattleState::PGB, ship); }, {}, {}},
        {"warning", [&] { proxy.Broadcast(F::LOGIC_2_UI_BOSS_WARN, BattleState::WOLF, true); }, {}, {"IsShowBossWarn(true)"}},
        {"warning outside wolf", [&] { proxy.Broadcast(F::LOGIC_2_UI_BOSS_WARN, BattleState::PVE, true); }, {}, {}},
        {"reset of skills", [&] { proxy.Broadcast(F::RESET_ALL_SKILL); }, {}, {"ShowResetAllSkill()"}},
        {"another's support", [&] { proxy.Broadcast(F::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN, false); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both records are emptied before each row, since the comparison covers the whole list.
        boss.clear();
        presenter->uiWolfPlane->ClearCalls();
        c.raise();
        EXPECT_EQ(boss, c.boss);
        EXPECT_EQ(presenter->uiWolfPlane->calls(), c.wolf);
    }
}

TEST_F(HandlersTest, TeamSupportChatAndSkillGridEventsReachTheirPanels) {
    Open();
    GameProxy& proxy = GameProxy::Instance();
    Core* own = Ship("Client");
    const std::string s = "ship" + std::to_string(own->Index());
    proxy.Broadcast(F::LOGIC_ADD_FASTER_SPACESHIP, own, true, 4);
    proxy.Broadcast(F::LOGIC_REMOVE_FASTER_SPACESHIP, own);
    // A reference to the panel's own list, not a copy, so it is read as it stands after both
    // events.
    const std::vector<std::string>& faster = presenter->uiFasterPanel->calls();
    // Guards the index below: size is unsigned, and with a single entry size minus two would wrap
    // to a huge number.
    ASSERT_GE(faster.size(), 2u);
    EXPECT_EQ(faster[faster.size() - 2], "SetFaster(" + s + ",true,4)");
    EXPECT_EQ(faster.back(), "UnSetFaster(" + s + ")");

    presenter->uiTeamFightPlane->ClearCalls();
    proxy.Broadcast(F::LOGIC_2_UI_INIT_TEAMFIGHT, 2, true);
    proxy.Broadcast(F::LOGIC_2_UI_ACTIVE_TEAMFIGHT, 2);
    proxy.Broadcast(F::LOGIC_2_UI_DESTORY_TEAMFIGHT, 2);
    proxy.Broadcast(F::LOGIC_2_UI_REFRESH_TEAMFIGHT, std::string("Vega"));
    EXPECT_EQ(presenter->uiTeamFightPlane->calls(),
              (std::vector<std::string>{"InitTeamCore(2,true)", "ActviceTeamCore(2)", "DestoryTeamCore(2)",
                                        "SetPlayerName(Vega)"}));

    // The energy preview reaches the fleet ship panel, which stays hidden while the screen is emptied.
    proxy.Broadcast(F::LOGIC_2_UI_REFRESH_PREVIEW_SKILL_ENERGY, true, 30.0f);
    EXPECT_EQ(presenter->uiSpaceshipPlane->calls().back(), "SetPreview(true,30)");
    for (bool emptied : {false, true}) {
        // The panel is switched on by hand first, so with an emptied screen the event has to hide
        // it, and otherwise it has to leave it on.
        presenter->isStopAllUi = emptied;
        presenter->uiSpaceshipPlane->gameObject()->SetActive(true);
        proxy.Broadcast(F::LOGIC_2_UI_REFRESH_PREVIEW_SKILL_ENERGY, false, 0.0f);
        EXPECT_EQ(presenter->uiSpaceshipPlane->gameObject()->activeSelf(), !emptied) << emptied;
    }

    // The guide switches the skill grid either way.
    for (bool on : {false, true}) {
        proxy.Broadcast(F::LOGIC_2_UI_ACTIVE_SPECIAL_SKILL_PLANE, on);
        EXPECT_EQ(presenter->uiSkillGrid->gameObject()->activeSelf(), on);
    }

    // Team mates' sentences reach the quick chat once it exists.
    std::vector<std::string> talks;
    hook::Scoped<&QuickChat::ShowFastTalk> talk(
        [&](QuickChat*, const std::string& name, const std::string& text, std::int32_t head, std::int32_t frame) {
            talks.push_back(name + ":" + text + ":" + std::to_string(head) + ":" + std::to_string(frame));
        });
    // Without a quick chat the sentence is dropped, not kept for later: after the chat is added,
    // the list holds one entry from the second event and not two.
    proxy.Broadcast(F::SHOW_FAST_TALK, std::string("Vega"), std::string("go"), 3, 4);
    EXPECT_TRUE(talks.empty());
    presenter->uiQuickChat = Find("Fight_Other/UI_QuickChat")->AddComponent<QuickChat>();
    proxy.Broadcast(F::SHOW_FAST_TALK, std::string("Vega"), std::string("go"), 3, 4);
    EXPECT_EQ(talks, std::vector<std::string>{"Vega:go:3:4"});
}

// An own support reinforces the wolf panel in any mode, and the duel panel in duels only.
TEST_F(HandlersTest, AnOwnSupportReinforcesTheWolfPanelAndInDuelsTheDuelPanel) {
    Open();
    int duel = 0;
    hook::Scoped<&Logic::Fight::DuelPlane::AddReinforce> reinforce([&duel](Logic::Fight::DuelPlane*) { ++duel; });
    // Each row gives the mode, whether the support is the player's own, and the expected
    // reinforcements of the wolf panel and of the duel panel.
    const std::tuple<BattleState, bool, int, int> cases[] = {
        {BattleState::DUEL, true, 1, 1}, {BattleState::DUEL, false, 0, 0}, {BattleState::PVE, true, 1, 0}};
    for (const auto& [mode, self, wolf, duels] : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + (self ? " own" : " another's"));
        presenter->battleState = mode;
        // Both counters start from zero in every row, so the expected numbers are per event and
        // not running totals.
        presenter->uiWolfPlane->ClearCalls();
        duel = 0;
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN, self);
        EXPECT_EQ(presenter->uiWolfPlane->CountOf("AddReinforce"), wolf);
        EXPECT_EQ(duel, duels);
    }
}

// With a wolf panel the exit button comes back once every own ship is dead, in any mode.
TEST_F(HandlersTest, WithAWolfPanelAllOwnShipsDeadShowsTheExit) {
    Open();
    // Hidden first, so the event must bring it back. No support entry is prepared here, because
    // with a wolf panel the count of sent ships does not matter.
    Find("Btn_Exit")->SetActive(false);
    GameProxy::Instance().Broadcast(F::MINE_SPACESHIP_ALL_DEAD);
    EXPECT_TRUE(Shown("Btn_Exit"));
}

// A location display takes its template's scale as it is now, not as the layout saved it.
TEST_F(HandlersTest, ALocationDisplayTakesItsTemplatesCurrentScale) {
    Open();
    // 0.7 differs from the 0.5 this template has in the saved layout, so the two sources cannot be
    // confused. The cp of 2 used below also leads to the enemy mark.
    presenter->uiLocationEnemy->transform()->SetLocalScale(engine::Vector3{0.7f, 0.7f, 0.7f});
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_LOCATION_POINT, engine::GameObject::Create("spot"), 2, 1.0f);
    ASSERT_EQ(presenter->uiSpecialPlaneList.size(), 1u);
    EXPECT_FLOAT_EQ(presenter->uiSpecialPlaneList[0]->transform()->localScale().x, 0.7f);
}

// A ship with drones but no shield is not bare: its skill bar sits at -168. While the screen is
// emptied the shield and drone grid stays hidden.
TEST_F(HandlersTest, DronesMoveTheSkillBarAndAnEmptiedScreenKeepsTheSystemGridHidden) {
    Open();
    // The hook edits the ship's data before the ship is built. It is removed again right after, so
    // the ships made in the loop carry no drones.
    beforeBuild = [](SpaceshipData& d) { d.uavs().push_back(std::make_shared<UavData>()); };
    Core* carrier = Ship("Client", 1);
    beforeBuild = nullptr;
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, true, carrier);
    EXPECT_EQ(presenter->uiSkillGrid->transform()->localPosition(), (engine::Vector3{-168.0f, -78.0f, 0.0f}));
    // The emptied screen comes first, so the second round must also switch the grid back on.
    for (bool emptied : {true, false}) {
        SCOPED_TRACE(emptied);
        presenter->isStopAllUi = emptied;
        // A new shield ship for each round, because selecting the ship already shown would only
        // refresh a few panels and leave the grid as it was.
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, true, Ship("Client", 1, true));
        EXPECT_EQ(presenter->uiSystemGrid->gameObject()->activeSelf(), !emptied);
    }
}

// An own ship with a captain, a shield and skills fills every own panel; another side's ship
// then clears them all. A titan's retinue ship gets no skill buttons.
TEST_F(HandlersTest, AnotherSidesShipAfterAnOwnOneClearsEveryOwnPanel) {
    // The mode panel is visible only with the AI switch on, so without it the later check that the
    // panel disappears would prove nothing.
    FightRuntimes::SwitchAiMode = true;
    Open();
    beforeBuild = [](SpaceshipData& d) {
        d.captain = std::make_shared<CaptainData>();
        d.captain->id = 5;
    };
    Core* own = Ship("Client", 2, true);
    beforeBuild = nullptr;
    // Hidden by hand, so the selection itself has to show the skill bar.
    Find("UI_Skill")->SetActive(false);
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, true, own);
    const std::string s = "ship" + std::to_string(own->Index());
    EXPECT_TRUE(Shown("UI_Skill"));
    EXPECT_TRUE(Shown("UI_Mode/UI_SelfBattle"));
    EXPECT_TRUE(presenter->uiModePlane->gameObject()->activeSelf());
    EXPECT_TRUE(presenter->uiShieldPlane->gameObject()->activeSelf());
    EXPECT_EQ(presenter->uiShieldPlane->CountOf("SetContent(" + s + ",true)"), 1);

    // The own ship has filled the panels just before, so each one has something to lose here.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, false, Ship("Rivalry"));
    EXPECT_FALSE(Shown("UI_Skill"));
    EXPECT_FALSE(Shown("UI_Mode/UI_SelfBattle"));
    EXPECT_FALSE(presenter->uiModePlane->gameObject()->activeSelf());
    EXPECT_FALSE(presenter->uiShieldPlane->gameObject()->activeSelf());

    // From here on every ship counts as a retinue ship, whatever its tag.
    hook::Scoped<&Core::IsClientTitanRetinue> retinue([](const Core*) { return true; });
    // This ship has three skills, yet the list stays at the two buttons made for the first ship:
    // they are hidden and a third is not created.
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SELECTED_SPACESHIP, true, Ship("Client", 3));
    for (auto& button : presenter->uiSkillList) {
        EXPECT_FALSE(button->gameObject()->activeSelf()) << "a retinue ship shows no skill button";
    }
    EXPECT_EQ(presenter->uiSkillList.size(), 2u);
}

} // namespace
} // namespace vor
