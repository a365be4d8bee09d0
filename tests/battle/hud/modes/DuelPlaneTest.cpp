// The duel panel on its layout: the clock, the teammate's connection tips, the reinforcement
// counter, the rage stages and the opposing players' cards.

#include <gtest/gtest.h>

#include "battle/hud/modes/DuelPlane.h"
#include "battle/hud/widgets/HudFormat.h"
#include "battle/rules/RageModeBuffData.h"
#include "battle/rules/SupportData.h"
#include "messages/AllRecords.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ToolkitTweens.h"
#include "platform/ui/UITweener.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor::test {
namespace {

using Logic::Fight::DuelCountDown;
using Logic::Fight::DuelPlane;
using F = FIGHT_MESSAGE;

// Tests here reach the panel by direct calls on DuelPlane and by GameProxy broadcasts, then read
// the result back from the layout by node path. Two clocks are in play: Data().realPlayingTime,
// which moves only when a test adds to it, and engine frames run by Engine::Step. The tips follow
// the first and the join effect the second, so a test has to advance the right one.
class DuelPlaneTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // This must be in place before the screen opens: in a battle state such as PVP the panel
        // stays uninitialised and its calls have no effect.
        Data().battleState = BattleState::DUEL;
        Data().realPlayingTime = 0;
        // The opposing players' cards are filled from this list, so a test that wants names on
        // them adds players before it calls Duel().
        Data().rivalryDatas.clear();
    }
    void TearDown() override {
        // Localisation tables are shared by the whole process. Without the reset, the format
        // loaded by the tip name test would change the texts the later tests expect.
        ui::Localization::Reset();
        HudTest::TearDown();
    }
    // The screen open and the panel made by the prepare phase's switch-on.
    DuelPlane* Duel() {
        // The presenter keeps ownership of the panel, so the returned pointer is good only while
        // this screen exists. Data the panel reads when it is first switched on, such as friends'
        // ships and opponents, must be set before this call.
        Open();
        DuelPlane* duel = presenter->uiDuelPlane.get();
        EXPECT_NE(duel, nullptr);
        EXPECT_FALSE(duel->isInit) << "made on its first switch-on only";
        duel->SetState(DuelPlane::State::Prepare);
        EXPECT_TRUE(duel->isInit);
        return duel;
    }
    // Frames of playing time: the battle's whole seconds move with them.
    void PlayUntil(std::int32_t second) {
        // Each whole second is followed by two frames of half a second, so the panel gets to see
        // every value on the way. From 0, PlayUntil(10) runs 20 frames; a target that is not ahead
        // of the current time does nothing.
        while (Data().realPlayingTime < second) {
            Data().realPlayingTime += 1;
            engine::Engine::Step(0.5f);
            engine::Engine::Step(0.5f);
        }
    }
    static void Off(const char* name) {
        // A null name leaves playerName unset, as in a record that came without it. The notice
        // goes straight onto the bus, with no server or side check before it.
        S2CNoticeOfflinePvP m;
        if (name != nullptr) {
            m.playerName = std::string(name);
        }
        GameProxy::Instance().Broadcast(F::PVP_NOTICE_PLAYER_OFF_LINE, m);
    }
    static void On(const char* name) {
        S2CNoticeReconnectPvP m;
        if (name != nullptr) {
            m.playerName = std::string(name);
        }
        GameProxy::Instance().Broadcast(F::PVP_NOTICE_PLAYER_ON_LINE, m);
    }
    static std::shared_ptr<SpaceshipData> ShipRecord(std::int64_t uniqueId) {
        auto d = std::make_shared<SpaceshipData>();
        // The id is the one field the reinforcement total needs, since it tells ships apart.
        d->uniqueId = uniqueId;
        return d;
    }
};

TEST_F(DuelPlaneTest, TheClockWritesMinutesAndSecondsAsThePresenterDoes) {
    // The formatting needs no scene object, so the clock is made on a null one.
    DuelCountDown clock(nullptr);
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {3600, "60:00"}, {75, "01:15"}, {6000, "100:00"}, {-5, "00:00"}};
    // Minutes never roll over into hours: 3600 gives 60:00, and 6000 gives 100:00 with a third
    // digit. 75 splits into 1 minute and 15 seconds, and a negative time is held at 00:00. The
    // panel and the presenter each have a formatter, and both must agree on every case.
    for (const auto& c : cases) {
        EXPECT_EQ(clock.BuildTime(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(MainViewPresenter::onBuildTime(c.seconds), c.text) << c.seconds;
    }
    DuelPlane* duel = Duel();
    duel->UpdateCountDown(75);
    EXPECT_EQ(LabelAt("DuelPlane/UI_CountDownTime")->text(), "01:15");
    EXPECT_TRUE(Shown("DuelPlane/UI_CountDownTime"));
}

TEST_F(DuelPlaneTest, TheBackOnlineTipHidesAfterThreeSecondsOfPlayingTime) {
    DuelPlane* duel = Duel();
    ui::ScreenLog::Capture lines;
    PlayUntil(10);
    // The opening bracket of the name is escaped to "[[]", so the label prints "[b]" as text and
    // does not take it for markup.
    Off("[b]Vega");
    EXPECT_TRUE(Shown("DuelPlane/UI_Tips1"));
    EXPECT_FALSE(Shown("DuelPlane/UI_Tips2"));
    EXPECT_EQ(LabelAt("DuelPlane/UI_Tips1/Label")->text(), "[[]b]Vega正在断线重连中\n战舰自律作战中");
    PlayUntil(30);
    EXPECT_TRUE(Shown("DuelPlane/UI_Tips1")) << "the offline tip stays until the teammate is back";
    On("[b]Vega");
    EXPECT_FALSE(Shown("DuelPlane/UI_Tips1"));
    EXPECT_TRUE(Shown("DuelPlane/UI_Tips2"));
    EXPECT_EQ(LabelAt("DuelPlane/UI_Tips2/Label")->text(), "[[]b]Vega已回到战场");
    PlayUntil(32);
    EXPECT_TRUE(Shown("DuelPlane/UI_Tips2"));
    // Engine frames alone do not count: the battle's playing time does.
    for (int i = 0; i < 20; ++i) {
        // These frames add up to ten engine seconds while playing time stays at 32. A countdown
        // fed by frame time would have hidden the tip by now.
        engine::Engine::Step(0.5f);
    }
    EXPECT_TRUE(Shown("DuelPlane/UI_Tips2"));
    // The tip showed at second 30, so second 33 is the first at which three seconds have been
    // played.
    PlayUntil(33);
    EXPECT_FALSE(Shown("DuelPlane/UI_Tips2"));
    // The log holds one line per tip, with the line break written as a backslash and an n, while
    // the label above has a real line break.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"DuelPlane: tip [[]b]Vega正在断线重连中\\n战舰自律作战中",
                                                       "DuelPlane: tip [[]b]Vega已回到战场"}));
    EXPECT_FALSE(duel->duelTips2->isCountDown);
}

TEST_F(DuelPlaneTest, ASecondOfflineNoticeWithinTheThreeSecondsShowsTheOfflineTipAgain) {
    Duel();
    PlayUntil(5);
    Off("Vega");
    On("Vega");
    PlayUntil(6);
    // The back-online tip from second 5 would run out at second 8. The new offline notice replaces
    // it at 6, and playing on to 12 passes the old end to show that the earlier countdown touches
    // neither tip.
    Off("Vega");
    EXPECT_FALSE(Shown("DuelPlane/UI_Tips2"));
    EXPECT_TRUE(Shown("DuelPlane/UI_Tips1"));
    PlayUntil(12);
    EXPECT_TRUE(Shown("DuelPlane/UI_Tips1"));
    EXPECT_FALSE(Shown("DuelPlane/UI_Tips2"));
}

TEST_F(DuelPlaneTest, TipNamesAreCappedEscapedOrEmptyAndTheLocalisedFormatKeepsOtherBraces) {
    // The table is keyed by the untranslated format. Only {0} is filled: {x} is kept as it stands,
    // and the doubled braces come out as single ones, giving "{ok}".
    ui::Localization::AddTable("t", {{"{0}已回到战场", "{x} {0} is back {{ok}}"}});
    ui::Localization::LoadDictionary("t");
    Duel();
    // Eight characters over the cap, so the tip is expected to keep the first 32.
    const std::string longName(40, 'n');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"Vega", "{x} Vega is back {ok}"},
        {nullptr, "{x}  is back {ok}"},          // a record without the name
        {"{1}[i]", "{x} {1}[[]i] is back {ok}"}, // a name never fills a pattern
        {longName.c_str(), "{x} " + std::string(32, 'n') + " is back {ok}"},
    };
    for (const auto& c : cases) {
        // No playing time passes between the cases, so each notice must rewrite the text of a tip
        // that is still showing.
        On(c.name);
        EXPECT_EQ(LabelAt("DuelPlane/UI_Tips2/Label")->text(), c.text) << (c.name ? c.name : "(none)");
    }
    // The cap is a setting, counted in characters.
    const std::size_t saved = hud::FormatNameLength();
    hud::FormatNameLength() = 2;
    // Each accented letter takes two bytes in UTF-8, so "Ün" is two characters but three bytes. A
    // cap counted in bytes would fail here.
    EXPECT_EQ(hud::FormatName("Ünïcödé"), "Ün");
    // The setting is a reference to a shared value, so it has to be put back for the tests that
    // follow.
    hud::FormatNameLength() = saved;
}

TEST_F(DuelPlaneTest, ReinforcementsCountDistinctOwnShipsAndShowOnlyWhilePlaying) {
    auto own = std::make_shared<Player>();
    own->uniqueId = 1; // the client
    own->AddSpaceshipData(ShipRecord(501));
    own->AddSpaceshipData(ShipRecord(502));
    own->AddSpaceshipData(ShipRecord(501)); // the same ship twice
    auto mate = std::make_shared<Player>();
    mate->uniqueId = 2;
    mate->AddSpaceshipData(ShipRecord(503));
    Data().friendPlayerDatas.clear();
    // The expected total is 2: ships 501 and 502 count once each, 503 belongs to the teammate, and
    // the entry with a null player must be passed over without a crash.
    for (const auto& player : {own, mate, std::shared_ptr<Player>()}) {
        Data().friendPlayerDatas.push_back(std::make_shared<SupportData>());
        Data().friendPlayerDatas.back()->player = player;
    }
    DuelPlane* duel = Duel();
    EXPECT_EQ(LabelAt("DuelPlane/UI_Reinforce/Label_Quantity")->text(), "0/2");
    EXPECT_FALSE(Shown("DuelPlane/UI_Reinforce")) << "the prepare phase leaves the counter alone";
    ui::ScreenLog::Capture lines;
    duel->SetState(DuelPlane::State::Playing);
    EXPECT_TRUE(Shown("DuelPlane/UI_Reinforce"));
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN, true); // the presenter forwards own joins
    EXPECT_EQ(LabelAt("DuelPlane/UI_Reinforce/Label_Quantity")->text(), "1/2");
    EXPECT_TRUE(Shown("DuelPlane/UI_Reinforce/xzjjr_effect"));
    // The effect runs on frame time, with playing time left alone. 29 steps reach 2.9 seconds and
    // the next 0.2 goes to 3.1, so the check straddles three seconds without depending on an exact
    // floating-point sum.
    for (int i = 0; i < 29; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_TRUE(Shown("DuelPlane/UI_Reinforce/xzjjr_effect"));
    engine::Engine::Step(0.2f);
    EXPECT_FALSE(Shown("DuelPlane/UI_Reinforce/xzjjr_effect"));
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"DuelPlane: reinforce 0/2", "DuelPlane: reinforce 1/2"}));
    GameProxy::Instance().Broadcast(F::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN, false); // another player's ship
    EXPECT_EQ(LabelAt("DuelPlane/UI_Reinforce/Label_Quantity")->text(), "1/2");
}

TEST_F(DuelPlaneTest, RageStagesColourTheClockAndPlayTheirAnimation) {
    using C = engine::Color;
    const C yellowLabel(244.0f / 255.0f, 200.0f / 255.0f, 25.0f / 255.0f, 1.0f);
    const C redLabel(241.0f / 255.0f, 24.0f / 255.0f, 39.0f / 255.0f, 1.0f);
    const C yellowBg(97.0f / 255.0f, 77.0f / 255.0f, 39.0f / 255.0f, 1.0f);
    const C redBg(73.0f / 255.0f, 23.0f / 255.0f, 24.0f / 255.0f, 1.0f);
    const struct {
        std::int32_t stage;
        bool text;
        const char* anim; // the animation that plays, if any
        C clock;          // the clock label's colour
        const char* bgSprite;
        bool lights;
    } cases[] = {
        {1, false, nullptr, C::white(), "", false},
        {2, true, "Label_hurt", yellowLabel, "common_slale9_zhandoubg1", true},
        {3, true, "Label_violent", redLabel, "common_slale9_zhandoubg2", true},
        {4, true, nullptr, C::white(), "", false},
    };
    // Every stage gets a newly built screen, so white and an empty sprite name in stages 1 and 4
    // mean the clock was left untouched. Stage 4 still shows its text, but has no animation,
    // colour or lights.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        Duel();
        // Switched on by hand so that hiding it can be noticed: stages 2 and 3 must turn it off,
        // while 1 and 4 must leave it on.
        Find("DuelPlane/UI_Reinforce/xzjjr_effect")->SetActive(true); // as a join leaves it
        RageModeBuffDetailData data(1, c.stage);
        data.BuffDescribe = "[b]Fury";
        ui::ScreenLog::Capture lines;
        // The message carries a pointer to a local of this loop pass, so receivers must not keep
        // it beyond the pass.
        GameProxy::Instance().Broadcast(F::LOGIC_2_UI_RAGEMODE, &data);
        EXPECT_EQ(Shown("DuelPlane/Label_Description"), c.text);
        ui::UILabel* clock = LabelAt("DuelPlane/UI_CountDownTime");
        auto* bg = Find("DuelPlane/UI_CountDownTime/UI_Bg")->GetComponent<ui::UISprite>();
        EXPECT_EQ(clock->color, c.clock);
        EXPECT_EQ(bg->spriteName, c.bgSprite);
        EXPECT_EQ(Shown("DuelPlane/UI_CountDownTime/Spr_light1"), c.lights);
        EXPECT_EQ(Shown("DuelPlane/UI_CountDownTime/Spr_light2"), c.lights);
        EXPECT_EQ(Shown("DuelPlane/Label_hurt"), c.anim != nullptr && std::string(c.anim) == "Label_hurt");
        EXPECT_EQ(Shown("DuelPlane/Label_violent"), c.anim != nullptr && std::string(c.anim) == "Label_violent");
        EXPECT_EQ(Shown("DuelPlane/UI_Reinforce/xzjjr_effect"), c.anim == nullptr) << "a played stage hides the effect";
        auto* tween = Find("DuelPlane/Label_Description/bg")->GetComponent<ui::TweenColor>();
        if (c.stage == 3) {
            EXPECT_EQ(LabelAt("DuelPlane/Label_Description")->color, redLabel);
            EXPECT_EQ(bg->color, redBg);
            // The description's background moves from the stage 2 colour to the stage 3 colour.
            EXPECT_EQ(tween->from, yellowBg);
            EXPECT_EQ(tween->to, redBg);
            EXPECT_TRUE(tween->enabled());
        } else if (c.stage == 2) {
            EXPECT_EQ(LabelAt("DuelPlane/Label_Description")->color, yellowLabel);
            EXPECT_EQ(bg->color, yellowBg);
        }
        if (c.text) {
            EXPECT_EQ(LabelAt("DuelPlane/Label_Description")->text(), "[[]b]Fury");
            EXPECT_EQ(lines.Lines(),
                      std::vector<std::string>{"DuelPlane: rage " + std::to_string(c.stage) + " [[]b]Fury"});
        }
        if (c.anim != nullptr) {
            // The scale animation switches itself off when it ends.
            for (int i = 0; i < 30 && Shown(std::string("DuelPlane/") + c.anim); ++i) {
                // At most 30 steps, three seconds in all, so an animation that never ends fails
                // the check below and does not hang the test.
                engine::Engine::Step(0.1f);
            }
            EXPECT_FALSE(Shown(std::string("DuelPlane/") + c.anim));
        }
        // Immediate destruction matters: the next pass builds another screen with the same node
        // names, and lookups by name must not find the old one.
        engine::Object::DestroyImmediate(screen);
        engine::Object::DestroyImmediate(engine::GameObject::Find("UI Root"));
        screen = nullptr;
    }
}

TEST_F(DuelPlaneTest, OpposingPlayersFillTheCardsInOrderAndTheRestAreNotShown) {
    // Three opponents for two cards: the third, Tau, must be dropped, which is why each Lua helper
    // below is called exactly twice.
    for (const char* name : {"[b]Rho", "Sig", "Tau"}) {
        auto p = std::make_shared<Player>();
        p->name = std::string(name);
        p->score = 1200;
        p->faceIcon = 31;
        p->headFrameId = 4;
        Data().rivalryDatas.push_back(p);
    }
    Duel();
    EXPECT_EQ(LabelAt("DuelPlane/UI_player/Player1/Label_Name")->text(), "[[]b]Rho");
    EXPECT_EQ(LabelAt("DuelPlane/UI_player/Player2/Label_Name")->text(), "Sig");
    EXPECT_EQ(LabelAt("DuelPlane/UI_player/Player1/Label_Trophy")->text(), "1200");
    EXPECT_EQ(LuaCount("ToolHelper.SetHeadIcon/3"), 2);
    EXPECT_EQ(LuaCount("ToolHelper.SetHeadFrame/3"), 2);
    // The face in size 3 and the frame in size 1, each with the player's id and its card's object.
    const auto id = [this](const char* path) { return Find(path)->GetInstanceID(); };
    std::vector<std::string> heads;
    for (std::size_t i = 0; i < lua.calls.size(); ++i) {
        if (lua.calls[i].starts_with("ToolHelper.")) {
            // calls and callArgs run in parallel, so one index gives a call and its arguments: the
            // picture id, the target object's instance id and the size.
            const std::vector<lua::Value>& a = lua.callArgs[i];
            heads.push_back(lua.calls[i] + " " + std::to_string(a[0].AsInteger()) + " " +
                            std::to_string(a[1].AsInteger()) + " " + std::to_string(a[2].AsInteger()));
        }
    }
    ASSERT_EQ(heads.size(), 4u);
    EXPECT_EQ(heads[0],
              "ToolHelper.SetHeadIcon/3 31 " + std::to_string(id("DuelPlane/UI_player/Player1/Tex_Head")) + " 3");
    EXPECT_EQ(heads[1],
              "ToolHelper.SetHeadFrame/3 4 " + std::to_string(id("DuelPlane/UI_player/Player1/Tex_Frame")) + " 1");
    EXPECT_TRUE(Shown("DuelPlane/UI_player/Player2"));
    Data().rivalryDatas.clear();
}

// Prepare and Playing switch the panel on with the opposing players and the clock; Disable
// switches it off.
TEST_F(DuelPlaneTest, EachStateSwitchesThePanelAndShowsItsParts) {
    DuelPlane* duel = Duel();
    EXPECT_TRUE(Shown("DuelPlane/UI_player/Player1"));
    EXPECT_TRUE(Shown("DuelPlane/UI_CountDownTime"));
    // The cards are switched off first, so that seeing them afterwards proves the change to
    // Playing shows them again.
    duel->ShowDuelPlayers(false);
    duel->SetState(DuelPlane::State::Playing);
    EXPECT_TRUE(duel->gameObject()->activeSelf());
    EXPECT_TRUE(Shown("DuelPlane/UI_player/Player1"));
    EXPECT_TRUE(Shown("DuelPlane/UI_player/Player2"));
    duel->SetState(DuelPlane::State::Disable);
    EXPECT_FALSE(duel->gameObject()->activeSelf());
}

TEST_F(DuelPlaneTest, WithoutThePlayersNodeThereAreNoCards) {
    // The layout is built but not yet switched on, which leaves room to remove the node before the
    // panel looks for it. Going directly to Playing also shows that initialisation does not depend
    // on Prepare.
    Build();
    engine::Object::DestroyImmediate(Find("DuelPlane/UI_player"));
    screen->SetActive(true);
    presenter->uiDuelPlane->SetState(DuelPlane::State::Playing);
    EXPECT_TRUE(presenter->uiDuelPlane->duelPlayers.empty());
    EXPECT_TRUE(presenter->uiDuelPlane->isInit);
}

TEST_F(DuelPlaneTest, OutsideADuelThePanelIsNeverMadeAndItsCallsDoNothing) {
    Data().battleState = BattleState::PVP;
    Open();
    // The presenter holds a panel object even here, but one that was never initialised. Every call
    // below must therefore return early, without touching parts that do not exist or writing to
    // the screen log.
    DuelPlane* duel = presenter->uiDuelPlane.get();
    ui::ScreenLog::Capture lines;
    Off("Vega");
    duel->CustomUpdate();
    duel->UpdateCountDown(5);
    duel->AddReinforce();
    duel->Clear();
    EXPECT_FALSE(duel->isInit);
    EXPECT_FALSE(duel->gameObject()->activeSelf());
    EXPECT_TRUE(lines.Lines().empty());
}

} // namespace
} // namespace vor::test
