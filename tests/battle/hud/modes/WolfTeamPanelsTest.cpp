// The wolf battle's panel (waves, reinforcements, the boss hub and its effects) and the team
// fight panel's slots, on the screen layout of data/.

#include <gtest/gtest.h>

#include <array>

#include "battle/hud/modes/TeamFightPlane.h"
#include "battle/hud/modes/WolfPlane.h"
#include "battle/rules/SupportData.h"
#include "platform/ui/UISlider.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor::test {
namespace {

using Logic::Fight::TeamFightPlane;
using Logic::Fight::WolfPlane;

// Runs the wolf and team fight panels through their public calls and compares the objects switched
// on, the label texts and the screen log after chosen frames. Both fixtures open the screen and
// switch their panel on before the test body starts. Effects are timed by whole engine steps, and
// numbers that a panel writes in its frame refresh need one step after the change. The boss hub
// and the team slots are checked as tables of steps in which every row builds on the state the row
// before it left, so the rows cannot be reordered.
class WolfPlaneTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Open();
        wolf = presenter->uiWolfPlane.get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use `wolf`
        // without checking it.
        ASSERT_NE(wolf, nullptr);
        wolf->SetActive(true);
        ASSERT_TRUE(wolf->IsInit());
    }
    static void Seconds(float s, float dt = 0.5f) {
        // Takes whole frames and rounds up: 0.7 s in steps of 0.5 would run 1.0 s. The small
        // margin keeps float error in `t` from adding a frame when `s` is a multiple of `dt`.
        for (float t = 0.0f; t < s - 1e-4f; t += dt) {
            engine::Engine::Step(dt);
        }
    }
    // Tells the object's own switch, which can be on while the panel around it is off; the effects
    // test relies on this for UI_Filling.
    bool On(std::string_view path) const { return Shown("WolfPlane/" + std::string(path)); }
    std::string Text(std::string_view path) const { return LabelAt("WolfPlane/" + std::string(path))->text(); }
    // One reinforcement entry: a player with the given ship ids. The same player or ship may come
    // up in several entries, which the counter test uses.
    static std::shared_ptr<SupportData> Support(std::int64_t player, std::vector<std::int64_t> ships) {
        auto support = std::make_shared<SupportData>();
        support->player = std::make_shared<Player>();
        support->player->uniqueId = player;
        for (std::int64_t id : ships) {
            auto d = std::make_shared<SpaceshipData>();
            d->uniqueId = id;
            support->player->AddSpaceshipData(d);
        }
        return support;
    }
    Core* Boss(int cur, int max) {
        Core* boss = Ship("Enemy");
        boss->Data()->maxHp = max;
        boss->Data()->SetCurHp(cur);
        return boss;
    }

    // A plain pointer to the presenter's panel; the fixture does not own it.
    WolfPlane* wolf = nullptr;
};

// A hidden panel keeps the new wave but neither writes it nor plays the effect, and switching it
// on does not make up for the effect. The number itself waits for the next frame. On a visible
// panel the effect starts inside the call and lasts 3 s: still on after 2.5 s, gone after another
// 0.5 s.
TEST_F(WolfPlaneTest, AWaveChangeWhileHiddenIsWrittenOnTheNextActiveRefresh) {
    wolf->SetActive(false);
    ui::ScreenLog::Capture lines;
    wolf->RefreshWaveNum(2, 5);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(Text("UI_Wavenumber"), "");
    wolf->SetActive(true);
    EXPECT_FALSE(On("UI_Wavenumber/UI_effect")); // stored without the effect
    engine::Engine::Step(0.1f);
    EXPECT_EQ(Text("UI_Wavenumber"), "2/5");
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{"WolfPlane: wave 2/5"});
    wolf->RefreshWaveNum(3, 5);
    EXPECT_TRUE(On("UI_Wavenumber/UI_effect"));
    Seconds(2.5f);
    EXPECT_EQ(Text("UI_Wavenumber"), "3/5");
    EXPECT_TRUE(On("UI_Wavenumber/UI_effect"));
    Seconds(0.5f);
    EXPECT_FALSE(On("UI_Wavenumber/UI_effect"));
}

TEST_F(WolfPlaneTest, TheReinforcementCounterCountsTheOwnShipsOnceAndIgnoresOtherPlayers) {
    // Player 1 is the own player here. Ship 12 stands in both of that player's entries, so 11, 12
    // and 13 make a total of 3, and the two ships of player 2 are left out.
    Data().friendPlayerDatas = {Support(1, {11, 12}), Support(2, {21, 22}), Support(1, {12, 13})};
    // The panel was already on when the data was set, so it is switched off and on to count again.
    wolf->SetActive(false);
    wolf->SetActive(true); // switched on: recounted
    EXPECT_EQ(Text("Reinforce/Label_Quantity"), "0/3");
    ui::ScreenLog::Capture lines;
    presenter->onShowTeamFightJoin(false); // another player's ship
    EXPECT_EQ(Text("Reinforce/Label_Quantity"), "0/3");
    EXPECT_FALSE(On("xzjjr_effect"));
    presenter->onShowTeamFightJoin(true);
    EXPECT_EQ(Text("Reinforce/Label_Quantity"), "1/3");
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{"WolfPlane: reinforce 1/3"});
    // Without game data the total falls to 0, while the number already joined is the panel's own
    // count and stays at 1.
    GameProxy::Instance().SetGameData(nullptr);
    wolf->RefreshReinforce();
    EXPECT_EQ(Text("Reinforce/Label_Quantity"), "1/0");
}

TEST_F(WolfPlaneTest, EffectsShowForTheirOwnTimeAndEndWhenThePanelIsSwitchedOff) {
    wolf->AddReinforce();
    EXPECT_TRUE(On("xzjjr_effect"));
    Seconds(2.0f);
    EXPECT_TRUE(On("xzjjr_effect")) << "it shows 3 s";
    // Called 2 s into the first run. The effect still goes at 3 s, and the check at 5 s, when a
    // second run would end, finds nothing left over.
    wolf->AddReinforce(); // restarts nothing: the first run hides at its own time
    Seconds(1.0f);
    EXPECT_FALSE(On("xzjjr_effect"));
    Seconds(2.0f);
    EXPECT_FALSE(On("xzjjr_effect"));

    wolf->ShowResetAllSkill();
    EXPECT_TRUE(On("UI_Filling"));
    Seconds(4.5f);
    EXPECT_TRUE(On("UI_Filling"));
    Seconds(0.5f);
    EXPECT_FALSE(On("UI_Filling"));

    // Off and on again within one frame: the running effects end where they are.
    wolf->AddReinforce();
    wolf->SetActive(false);
    wolf->SetActive(true);
    // Longer than the effect's 3 s, so a hide timer that had survived the switch would have turned
    // it off by now.
    Seconds(4.0f);
    EXPECT_TRUE(On("xzjjr_effect")); // nobody hides it until the next run
    wolf->SetActive(false);
    wolf->ShowResetAllSkill(); // switched off: no effect
    wolf->SetActive(true);
    EXPECT_FALSE(On("UI_Filling"));

    // Switched on, the panel shows its reinforcements and no reset effect, whatever was left.
    wolf->ShowResetAllSkill();
    // Switched off by hand, so that seeing it again below proves that the panel turned it on.
    Find("WolfPlane/Reinforce")->SetActive(false);
    wolf->SetActive(false);
    // Makes sure the effect really was left on by the switch-off; its absence after the next line
    // is then the work of switching on.
    ASSERT_TRUE(On("UI_Filling"));
    wolf->SetActive(true);
    EXPECT_FALSE(On("UI_Filling"));
    EXPECT_TRUE(On("Reinforce"));
}

// The hull is summed over the bosses listed; the maximum is summed as they come and kept until
// the last one leaves; the labels are written when the hull sum changes.
TEST_F(WolfPlaneTest, TheBossHubSumsTheBossesStillListed) {
    Core* a = Boss(500, 1000);
    Core* b = Boss(0, 0);
    Core* c = Boss(300, 1000);
    // Mark overwrites the labels from outside, so that a later rewrite by the panel can be told
    // from no write at all.
    enum Op { Show, Hide, Hull, Mark };
    struct Step {
        // `boss` is null only for Mark, `hull` is read only by Hull, and a null `line` means that
        // the step must log nothing.
        const char* name;
        Op op;
        Core* boss;
        int hull;
        bool hub;
        const char* cur;
        const char* max;
        float bar;
        const char* line;
    };
    // The list holds entries, not distinct ships: `a` shown twice gives 1000/2000, and one Hide
    // takes a single entry away, leaving 500/2000 and a bar of 0.25. When the last entry goes, the
    // maximum starts over. `c` then brings a sum of 300, equal to the last one written, so "x",
    // "y" and the old 0.15 stay although the log reports 300/1000. Only the change to 200 rewrites
    // them.
    const Step steps[] = {
        {"one boss", Show, a, 0, true, "500", "1000", 0.5f, "WolfPlane: boss 500/1000"},
        {"announced twice counts twice", Show, a, 0, true, "1000", "2000", 0.5f, "WolfPlane: boss 1000/2000"},
        {"one entry hidden, the maximum kept", Hide, a, 0, true, "500", "2000", 0.25f, "WolfPlane: boss 500/2000"},
        {"a boss without hull adds nothing", Show, b, 0, true, "500", "2000", 0.25f, nullptr},
        {"and takes nothing when it leaves", Hide, b, 0, true, "500", "2000", 0.25f, nullptr},
        {"a hull change", Hull, a, 300, true, "300", "2000", 0.15f, "WolfPlane: boss 300/2000"},
        {"the last one leaves", Hide, a, 0, false, "300", "2000", 0.15f, nullptr},
        {"marked so a rewrite would show", Mark, nullptr, 0, false, "x", "y", 0.15f, nullptr},
        {"a new boss equal to the last sum", Show, c, 0, true, "x", "y", 0.15f, "WolfPlane: boss 300/1000"},
        {"its hull changes", Hull, c, 200, true, "200", "1000", 0.2f, "WolfPlane: boss 200/1000"},
        {"an empty hull", Hull, c, 0, true, "0", "1000", 0.0f, "WolfPlane: boss 0/1000"},
    };
    ui::UILabel* cur = LabelAt("WolfPlane/UI_Boss/Label_Hp/Label_CurHp");
    ui::UILabel* max = LabelAt("WolfPlane/UI_Boss/Label_Hp/Label_MapHp");
    ui::UISlider* bar = Find("WolfPlane/UI_Boss/UI_Hp")->GetComponent<ui::UISlider>();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ui::ScreenLog::Capture lines;
        switch (s.op) {
        case Show:
            wolf->ShowBossHub(s.boss);
            break;
        case Hide:
            wolf->HideBossHub(s.boss);
            break;
        case Hull:
            s.boss->Data()->SetCurHp(s.hull);
            break;
        case Mark:
            cur->SetText("x");
            max->SetText("y");
            break;
        }
        // One frame after every operation, because a hull change reaches the labels only through
        // the panel's refresh.
        engine::Engine::Step(0.1f);
        EXPECT_EQ(On("UI_Boss"), s.hub);
        EXPECT_EQ(cur->text(), s.cur);
        EXPECT_EQ(max->text(), s.max);
        EXPECT_FLOAT_EQ(bar->value(), s.bar);
        EXPECT_EQ(lines.Lines(), s.line != nullptr ? std::vector<std::string>{s.line} : std::vector<std::string>{});
    }
    // Only bosses without a maximum: an empty bar, never a division by 0.
    wolf->HideBossHub(c);
    wolf->ShowBossHub(Boss(40, 0));
    engine::Engine::Step(0.1f);
    EXPECT_EQ(cur->text(), "40");
    EXPECT_EQ(max->text(), "0");
    EXPECT_EQ(bar->value(), 0.0f);
    // The 1000 that `c` brought was dropped when it left as the last entry; otherwise it would
    // still be counted here.
    EXPECT_EQ(wolf->AllMaxHp(), 0);
}

// Asking for the warning twice logs it once. The background of the rules works as a toggle, while
// the exit collider closes the open panel.
TEST_F(WolfPlaneTest, TheBossWarningAndTheRulesPopUp) {
    ui::ScreenLog::Capture lines;
    wolf->IsShowBossWarn(true);
    wolf->IsShowBossWarn(true);
    EXPECT_TRUE(On("UI_Caveat"));
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{"WolfPlane: boss warning"});
    wolf->IsShowBossWarn(false);
    EXPECT_FALSE(On("UI_Caveat"));
    EXPECT_TRUE(Clicked("WolfPlane/UI_Mechanism/Bg"));
    EXPECT_TRUE(On("UI_Mechanism/Panel_Tip"));
    EXPECT_TRUE(Clicked("WolfPlane/UI_Mechanism/Panel_Tip/widget/Exit_Collider"));
    EXPECT_FALSE(On("UI_Mechanism/Panel_Tip"));
    EXPECT_TRUE(Clicked("WolfPlane/UI_Mechanism/Bg"));
    EXPECT_TRUE(Clicked("WolfPlane/UI_Mechanism/Bg"));
    EXPECT_FALSE(On("UI_Mechanism/Panel_Tip"));
}

TEST_F(WolfPlaneTest, BeforeItsCreationStepThePanelOnlyStoresTheWave) {
    engine::GameObject* go = engine::GameObject::Create("Wolf");
    // Switched off before the component is added, so the creation step does not run yet. The calls
    // that follow meet a panel that has not been set up and must neither fail nor list the boss.
    go->SetActive(false);
    auto* early = go->AddComponent<WolfPlane>();
    early->AddReinforce();
    early->ShowBossHub(Boss(1, 2));
    early->RefreshWaveNum(1, 4);
    EXPECT_FALSE(early->IsInit());
    EXPECT_EQ(early->BossCount(), 0u);
    early->SetActive(true); // the creation step runs inside the first switch-on
    EXPECT_TRUE(early->IsInit());
}

// Works with slots addressed by id; each slot's object in the grid is named after its id, which is
// how Looks finds it.
class TeamFightPlaneTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Open();
        team = presenter->uiTeamFightPlane.get();
        ASSERT_NE(team, nullptr);
        team->SetActive(true);
    }
    // The looks of the slot: normal, activate, broken.
    std::array<bool, 3> Looks(int id) const {
        const std::string slot = "TeamFightPlane/UI_Grid/" + std::to_string(id) + "/";
        return {Shown(slot + "Bg_Normal"), Shown(slot + "Bg_Activate"), Shown(slot + "Bg_Destory")};
    }
    TeamFightPlane* team = nullptr;
};

TEST_F(TeamFightPlaneTest, SlotsAreMadeOnceAndTakeTheirLooks) {
    using L = std::array<bool, 3>;
    // Activating leaves the normal look on beneath the active one, while destroying turns both off
    // and shows the broken look alone.
    const L waiting{true, false, false}, active{true, true, false}, destroyed{false, false, true};
    enum Op { Init, Activate, Destroy };
    struct Step {
        Op op;
        int id;
        std::size_t slots;
        L look; // of slot 7
        const char* line;
    };
    const Step steps[] = {
        {Init, 7, 1, waiting, "TeamFightPlane: 7 waiting"},
        {Init, 7, 1, waiting, nullptr}, // twice: one slot
        {Activate, 9, 1, waiting, nullptr},
        {Destroy, 9, 1, waiting, nullptr}, // unknown ids change nothing
        {Activate, 7, 1, active, "TeamFightPlane: 7 active"},
        {Destroy, 7, 1, destroyed, "TeamFightPlane: 7 destroyed"},
        {Activate, 7, 1, active, "TeamFightPlane: 7 active"}, // active again after destroyed
        {Init, 8, 2, active, "TeamFightPlane: 8 waiting"},
    };
    // Slot 7 is looked at after every step, also those for 8 and 9, so a call that touched the
    // wrong slot would show.
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.op << " " << s.id);
        ui::ScreenLog::Capture lines;
        if (s.op == Init) {
            team->InitTeamCore(s.id, false);
        } else if (s.op == Activate) {
            team->ActviceTeamCore(s.id);
        } else {
            team->DestoryTeamCore(s.id);
        }
        EXPECT_EQ(team->slots().size(), s.slots);
        EXPECT_EQ(Looks(7), s.look);
        EXPECT_EQ(lines.Lines(), s.line != nullptr ? std::vector<std::string>{s.line} : std::vector<std::string>{});
    }
    EXPECT_EQ(Looks(8), waiting);
    // A fresh start: no slots, the grid emptied by the end of the frame.
    team->Initialize();
    // The slot list is empty right after Initialize, but the grid's children are gone only once a
    // frame has ended.
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(team->slots().empty());
    EXPECT_EQ(Find("TeamFightPlane/UI_Grid")->transform()->childCount(), 0);
}

// The first join runs from 0 to 3 s, and the one asked for at 1 s is refused. The steps of 0.9 and
// 0.2 s put the checks at 2.9 and 3.1 s, on either side of the end.
TEST_F(TeamFightPlaneTest, TheJoinEffectIsNotExtendedAndTheNameShowsAsWritten) {
    team->ShowJoin(3.0f);
    EXPECT_TRUE(Shown("TeamFightPlane/xzjjr_effect"));
    engine::Engine::Step(1.0f);
    team->ShowJoin(3.0f);
    engine::Engine::Step(1.0f);
    engine::Engine::Step(0.9f);
    EXPECT_TRUE(Shown("TeamFightPlane/xzjjr_effect"));
    engine::Engine::Step(0.2f);
    EXPECT_FALSE(Shown("TeamFightPlane/xzjjr_effect"));
    // The call refused while the effect showed left nothing behind: a join at 3.5 s shows its 3 s.
    engine::Engine::Step(0.4f);
    team->ShowJoin(3.0f);
    // Had the refused call left a timer, it would hide the effect at 4 s; at 4.5 s the new join
    // must still show.
    engine::Engine::Step(1.0f);
    EXPECT_TRUE(Shown("TeamFightPlane/xzjjr_effect")) << "4.5 s";
    team->SetPlayerName("[ff0000]Ace");
    // The opening bracket is escaped as "[[]", so the label prints the name and does not read it
    // as a colour tag.
    EXPECT_EQ(LabelAt("TeamFightPlane/Label_Name")->text(), "[[]ff0000]Ace");
    EXPECT_TRUE(team->GetActive());
}

} // namespace
} // namespace vor::test
