// The dialogue box, the quick chat and the damage statistics window on their layouts.

#include <gtest/gtest.h>

#include "battle/hud/panels/DialogPlane.h"
#include "battle/hud/panels/QuickChat.h"
#include "battle/hud/ships/DamageCountViewPresenter.h"
#include "battle/rules/SupportData.h"
#include "battle/rules/WaveData.h"
#include "core/util/HelpTools.h"
#include "net/FightDAL.h"
#include "net/WolfDAL.h"
#include "platform/hook/Hook.h"
#include "platform/ui/TypewriterEffect.h"
#include "platform/ui/UISlider.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/battle/hud/HudTestSupport.h"
#include "ui/notice/MessageManager.h"

namespace vor::test {
namespace {

// Base fixture for the panel tests here. It adds only frame stepping to HudTest, and the chat and
// damage window fixtures below build on it.
class ScreenPanelsTest : public HudTest {
protected:
    // Runs whole steps of dt until the given time is covered, so a time that is no multiple of dt
    // is rounded up: 0.05 s at the default step would run 0.1 s.
    static void Frames(float seconds, float dt = 0.1f) {
        // The small slack keeps rounding in the summed float from adding a step: 0.4 s at 0.1 s
        // gives four steps, not five.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            engine::Engine::Step(dt);
        }
    }
};

TEST_F(ScreenPanelsTest, ATapFinishesTheLineThenAdvancesTheDrama) {
    Open();
    DialogPlane* dialog = presenter->uiDialogPlane.get();
    ASSERT_NE(dialog, nullptr);
    dialog->gameObject()->SetActive(true);
    int boosts = 0;
    hook::Scoped<&GameProxy::UIRequestBoostDrama> boost([&](GameProxy*) { ++boosts; });
    std::vector<std::string> portraits;
    // Records each texture name asked for, so a portrait loaded a second time would show up as a
    // second entry.
    hook::Scoped<&ResourcesManager::SetUITexture> portrait(
        [&](ResourcesManager*, std::string_view name, engine::GameObject*) { portraits.emplace_back(name); });
    ui::ScreenLog::Capture lines;
    dialog->SetContent("Textures/Head/vega", "Vega", "Ready.");
    // Drops the log line of "Ready.", so the check at the end sees just the two later lines.
    lines.Clear();
    dialog->SetContent("", "Vega", "All ships, [b]hold[/b] the line."); // keeps the portrait
    EXPECT_EQ(portraits, std::vector<std::string>{"Textures/Head/vega"});
    EXPECT_EQ(dialog->nameLabel()->text(), "Vega");
    // Two steps of 0.1 s are too short to type the whole sentence, so the first tap below lands
    // while the writer is still running.
    Frames(0.2f);
    EXPECT_TRUE(dialog->writer()->isActive());
    EXPECT_LT(dialog->contentLabel()->text().size(), dialog->writer()->mFullText.size());
    // A tap during typing must only complete the text. The drama moves on with the next tap, once
    // the writer has stopped, which is why boosts is still 0 in between.
    EXPECT_TRUE(Clicked("DialogPlane/UI_Collider"));
    EXPECT_FALSE(dialog->writer()->isActive());
    // Escaping turns each "[" into "[[]", so "[b]" is stored as "[[]b]" and the label does not
    // take it for a bold tag.
    EXPECT_EQ(dialog->contentLabel()->text(), "All ships, [[]b]hold[[]/b] the line."); // markup shows as written
    EXPECT_EQ(boosts, 0);
    EXPECT_TRUE(Clicked("DialogPlane/UI_Collider"));
    EXPECT_EQ(boosts, 1);
    // The next line types from its start again.
    dialog->SetContent("", "Vega", "Go.");
    // One step of 0.05 s may or may not reach the first letter, so both results pass. Anything
    // longer would mean typing did not restart.
    Frames(0.05f, 0.05f);
    EXPECT_TRUE(dialog->contentLabel()->text().empty() || dialog->contentLabel()->text() == "G");
    // The log holds each line whole and escaped from the moment it is set, however little of it
    // has been typed: "Go." is there in full.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"DialogPlane: Vega: All ships, [[]b]hold[[]/b] the line.",
                                                       "DialogPlane: Vega: Go."}));
}

// Fixture for the quick chat with a clock the test sets by hand, a cool-down of 5 answered by the
// scripts, and five sentences of which the third has no text.
class QuickChatTest : public ScreenPanelsTest {
protected:
    void SetUp() override {
        ScreenPanelsTest::SetUp();
        // The clock reads the fixture's own field through this, so TearDown has to take it out
        // before the fixture is destroyed.
        engine::Time::SetRealClock([this] { return now; });
        // The cool-down is static and outlives a test. Starting from 0 shows that the 5 seen later
        // was really read from the scripts.
        QuickChat::chatCD = 0;
        lua.answer = {lua::Value(5)};
        msgs = {{1, "Attack"}, {2, "Retreat"}, {3, ""}, {4, "Hold"}, {5, "Go"}};
        notices = engine::GameObject::Create("Notices")->AddComponent<MessageManager>();
    }
    void TearDown() override {
        engine::Time::SetRealClock(nullptr);
        ScreenPanelsTest::TearDown();
    }
    // Opens the HUD, adds the chat component to its node and switches it on. The frame run here
    // must come before a test looks at the panel's content.
    QuickChat* Chat() {
        Open();
        QuickChat* chat = Find("Fight_Other/UI_QuickChat")->AddComponent<QuickChat>(); // as in a team mode
        chat->Show(true);
        engine::Engine::Step(0.1f); // the panel's first frame
        return chat;
    }
    // Finds a sentence's row by its number. The ids in msgs run from 1 to 5 without gaps, so id
    // and position agree: Row(4) is "Hold".
    engine::GameObject* Row(int n) { return Find("Fight_Other/UI_QuickChat/bg/Scroll View/Grid/" + std::to_string(n)); }
    std::map<std::int32_t, std::string> msgs;
    double now = 0.0;
    MessageManager* notices = nullptr;
};

TEST_F(QuickChatTest, SentencesAreRateLimitedByTheCoolDown) {
    // The return type has to be spelled out as a reference. A deduced one would hand back a copy
    // of the map, and the caller's reference to it would dangle.
    hook::Scoped<&WolfDAL::GetMsg> get([this](WolfDAL*) -> const std::map<std::int32_t, std::string>& { return msgs; });
    std::vector<std::string> sent, hints;
    hook::Scoped<&FightDAL::C2SFastTalk> talk([&](FightDAL*, const std::string& t) { sent.push_back(t); });
    hook::Scoped<&MessageManager::CommonHint> hint([&](MessageManager*, std::string_view t) { hints.emplace_back(t); });
    QuickChat* chat = Chat();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(QuickChat::chatCD, 5);
    const auto asked = std::find(lua.calls.begin(), lua.calls.end(), "DefineParameterLibrary.GetValueByKey/1");
    ASSERT_NE(asked, lua.calls.end());
    // Calls and their arguments are kept in two parallel lists, so the position of the name gives
    // the arguments of that same call.
    const std::size_t call = static_cast<std::size_t>(asked - lua.calls.begin());
    EXPECT_EQ(lua.callArgs[call][0].AsString(), "WOLF_TEAM_QUICK_TALK_CD");
    EXPECT_TRUE(Clicked("Fight_Other/UI_QuickChat/Btn_Sentence"));
    EXPECT_TRUE(Shown("Fight_Other/UI_QuickChat/bg"));
    EXPECT_TRUE(Clicked("Fight_Other/UI_QuickChat/Btn_Sentence")); // closes; the rows stay
    EXPECT_FALSE(Shown("Fight_Other/UI_QuickChat/bg"));
    EXPECT_TRUE(Clicked("Fight_Other/UI_QuickChat/Btn_Sentence"));
    // The list has been opened twice by now. Six children, not eleven, show that the second
    // opening added no rows, and the sentence without text has a row too.
    EXPECT_EQ(Find("Fight_Other/UI_QuickChat/bg/Scroll View/Grid")->transform()->childCount(), 6); // template + 5
    EXPECT_EQ(Row(4)->GetComponent<ui::UILabel>()->text(), "Hold");
    EXPECT_TRUE(Clicked("Fight_Other/UI_QuickChat/bg/Btn_jiantou")); // the arrow closes the list
    EXPECT_FALSE(Shown("Fight_Other/UI_QuickChat/bg"));
    EXPECT_TRUE(Clicked("Fight_Other/UI_QuickChat/Btn_Sentence"));
    chat->Show(false);
    chat->Show(true);
    EXPECT_FALSE(Shown("Fight_Other/UI_QuickChat/bg")) << "a panel switched on starts with the list closed";
    EXPECT_TRUE(Clicked("Fight_Other/UI_QuickChat/Btn_Sentence"));

    // The expected values are running totals after the tap, not what the single tap adds.
    struct Tap {
        double at;
        int row;
        std::vector<std::string> sent;
        std::size_t hints;
    };
    // With a cool-down of 5 s, the tap at 13 comes 3 s after the one at 10 and only gives a hint.
    // It does not restart the wait, or 16 would be refused too. The empty sentence at 22 does
    // restart it: 24 is 8 s after the last one sent but only 2 s after 22.
    for (const Tap& tap : std::vector<Tap>{{10.0, 1, {"Attack"}, 0},
                                           {13.0, 2, {"Attack"}, 1},
                                           {16.0, 2, {"Attack", "Retreat"}, 1},
                                           {22.0, 3, {"Attack", "Retreat"}, 1},    // no text: nothing sent
                                           {24.0, 4, {"Attack", "Retreat"}, 2}}) { // ...but the cool-down restarted
        now = tap.at;
        EXPECT_TRUE(ui::UIEventListener::Click(Row(tap.row)));
        EXPECT_EQ(sent, tap.sent) << tap.at;
        EXPECT_EQ(hints.size(), tap.hints) << tap.at;
    }
    EXPECT_EQ(hints.front(), "通讯冷却中，请稍后");
}

TEST_F(QuickChatTest, TeamMatesFillTwoBubblesAndAThirdIsDropped) {
    QuickChat* chat = Chat();
    ui::ScreenLog::Capture lines;
    // The last two numbers go to the scripts as the portrait and the frame: 11 reaches SetHeadIcon
    // and 2 reaches SetHeadFrame.
    chat->ShowFastTalk("Ace[b]", "Cover me", 11, 2);
    chat->ShowFastTalk("Bo", "On it", 12, 3);
    // Both bubbles are still up, so this message is neither queued nor put over an older one, and
    // it leaves no line in the log.
    chat->ShowFastTalk("Cy", "Dropped", 13, 4);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"QuickChat: Ace[[]b]: Cover me", "QuickChat: Bo: On it"}));
    EXPECT_TRUE(Shown("Fight_Other/UI_QuickChat/UI_Chat/Grid/UI_Chat1/Tex_head/Tex_frame"));
    EXPECT_EQ(chat->itemChat2->nameText->text(), "Bo");
    EXPECT_EQ(chat->itemChat2->chatText->text(), "On it");
    EXPECT_EQ(LuaCount("ToolHelper.SetHeadIcon/3"), 2);
    // The portrait and its frame reach the scripts as the bubble's objects.
    std::vector<std::string> portraits;
    // The scripts are also asked for other things, such as the cool-down, so only the ToolHelper
    // calls are collected, in the order they were made.
    for (std::size_t i = 0; i < lua.calls.size(); ++i) {
        if (lua.calls[i].starts_with("ToolHelper.")) {
            portraits.push_back(lua.calls[i] + " " + std::to_string(lua.callArgs[i][0].AsInteger()) + " " +
                                std::string(lua.callArgs[i][1].AsString()));
        }
    }
    for (std::size_t i = 0; i < lua.calls.size(); ++i) {
        if (lua.calls[i].starts_with("ToolHelper.")) {
            EXPECT_EQ(lua.callArgs[i][2].AsInteger(), lua.calls[i].starts_with("ToolHelper.SetHeadIcon") ? 3 : 1);
        }
    }
    EXPECT_EQ(portraits, (std::vector<std::string>{"ToolHelper.SetHeadIcon/3 11 object:Tex_head",
                                                   "ToolHelper.SetHeadFrame/3 2 object:Tex_frame",
                                                   "ToolHelper.SetHeadIcon/3 12 object:Tex_head",
                                                   "ToolHelper.SetHeadFrame/3 3 object:Tex_frame"}));
    // The test's clock stands at 0 throughout, so it is the stepped frames that time a bubble. 5.1
    // s takes both past their 5 s.
    Frames(5.1f); // chatCD seconds
    EXPECT_FALSE(Shown("Fight_Other/UI_QuickChat/UI_Chat/Grid/UI_Chat1"));
    // With the bubbles free again, the next message goes to the first one.
    chat->ShowFastTalk("Cy", "Again", 13, 4);
    EXPECT_TRUE(Shown("Fight_Other/UI_QuickChat/UI_Chat/Grid/UI_Chat1"));
    // Switched off, nothing shows.
    chat->Show(false);
    lines.Clear();
    chat->ShowFastTalk("Dee", "Hidden", 1, 1);
    EXPECT_TRUE(lines.Lines().empty());
}

// A bubble shown again while up waits its whole cool-down again.
TEST_F(QuickChatTest, ABubbleShownAgainWaitsItsCoolDownAgain) {
    QuickChat* chat = Chat();
    QuickChat::ChatItem* bubble = chat->itemChat1.get();
    ASSERT_NE(bubble, nullptr);
    bubble->Show("Ace", "One", 1, 1);
    Frames(4.0f);
    // Shown again after 4 s, the bubble must count from here. On the first count alone it would go
    // 1 s from now, before the check below.
    bubble->Show("Ace", "Two", 1, 1);
    Frames(3.0f);
    EXPECT_TRUE(bubble->IsActive()) << "7 s after the first, 3 s after the second";
    // Brings the time since the second showing to 5.1 s, just past the cool-down.
    Frames(2.1f);
    EXPECT_FALSE(bubble->IsActive());
}

// Fixture for the damage window: helpers to make ships and their owners, and the real layout
// loaded from the data folder.
class DamageCountTest : public ScreenPanelsTest {
protected:
    static std::shared_ptr<SpaceshipData> Ship(int templateId, std::string name, int damage, std::string mark = "") {
        auto d = std::make_shared<SpaceshipData>();
        d->templateId = templateId;
        d->name = std::move(name);
        d->totalDamage = damage;
        // One sub type for all ships, so every expected row carries the same type text.
        d->subType = 1;
        d->mark = std::move(mark);
        return d;
    }
    static std::shared_ptr<Player> Owner(std::vector<std::shared_ptr<SpaceshipData>> ships) {
        auto p = std::make_shared<Player>();
        for (auto& s : ships) {
            p->AddSpaceshipData(s);
        }
        return p;
    }
    DamageCountViewPresenter* Window() {
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        const engine::Template* layout = engine::Resources::LoadTemplate("Prefabs/UI/DamageCount");
        EXPECT_NE(layout, nullptr);
        window = engine::Object::Instantiate(*layout);
        return window->GetComponent<DamageCountViewPresenter>();
    }
    // Opens the window and returns what that opening wrote to the log. The window must be switched
    // off beforehand, so that switching it on counts as an opening.
    std::vector<std::string> Open3(ui::ScreenLog::Capture& lines) {
        lines.Clear();
        window->SetActive(true);
        Frames(0.4f);
        return lines.Lines();
    }
    engine::GameObject* window = nullptr;
};

TEST_F(DamageCountTest, RowsBySideRebuiltOnEveryOpening) {
    InstallBattleHUD();
    FightData& d = Data();
    // A highest total of 0 is the edge case for the bars: the share must come out as 0, not as a
    // division by zero.
    d.maxTotalDamage = 0;
    d.oneSelfDatas = {Owner({Ship(11, "Lynx", 0)})};
    auto wave = std::make_shared<WaveData>();
    wave->spDatas().push_back(Ship(31, "Drone", 0));
    d.selfNeturalDatas = {wave};
    auto friendSupport = std::make_shared<SupportData>();
    friendSupport->player = Owner({Ship(21, "Ally", 0)});
    d.friendPlayerDatas = {friendSupport};
    auto enemyWave = std::make_shared<WaveData>();
    // This ship's mark is its own template id as text, and it must get no row. The next one has
    // another mark and is listed.
    enemyWave->spDatas().push_back(Ship(41, "Hidden", 0, "41"));
    enemyWave->spDatas().push_back(Ship(42, "Raider", 0, "x"));
    d.pveDatas = {enemyWave};
    auto support = std::make_shared<SupportData>();
    support->player = Owner({Ship(51, "Escort", 0)});
    // The opponent's support ships are set up for both cases but expected only in the duel.
    d.opponentSupportDatas = {support};
    DamageCountViewPresenter* view = Window();
    ASSERT_NE(view, nullptr);
    const std::string type = Common::HelpTools::SpaceshipTypeToString(1);
    ui::ScreenLog::Capture lines;
    struct Case {
        BattleState state;
        std::vector<std::string> rows;
    };
    for (const Case& c : std::vector<Case>{
             {BattleState::PVE,
              {"friend " + type + "[Lynx] 0", "friend " + type + "[Ally] 0", "friend " + type + "[Drone] 0",
               "enemy " + type + "[Raider] 0"}},
             {BattleState::DUEL,
              {"friend " + type + "[Lynx] 0", "friend " + type + "[Ally] 0", "friend " + type + "[Drone] 0",
               "enemy " + type + "[Raider] 0", "enemy " + type + "[Escort] 0"}}}) {
        d.battleState = c.state;
        // Closed before each case so that the opening builds the rows anew for the state just set.
        window->SetActive(false);
        std::vector<std::string> expected;
        for (const auto& r : c.rows) {
            expected.push_back("DamageCountViewPresenter: " + r);
        }
        EXPECT_EQ(Open3(lines), expected);
        // Still three in the second case, so the rows of the last opening were replaced, not added
        // to.
        EXPECT_EQ(view->uiPlayerGrid->transform()->childCount(), 3);
        EXPECT_EQ(view->uiEnemyGrid->transform()->childCount(), static_cast<int>(c.rows.size()) - 3);
        engine::GameObject* row = view->uiPlayerGrid->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(row->transform()->Find("Slider_Bg")->GetComponent<ui::UISlider>()->value(), 0.0f); // max 0
    }
    // A bar is the ship's share of the battle's highest total; the numbers show as they are.
    d.battleState = BattleState::PVE;
    d.maxTotalDamage = 800;
    // The list now has four rows, the two own ships before the ally and the drone. Against a
    // highest total of 800, 200 fills a quarter of the bar and 800 all of it.
    d.oneSelfDatas = {Owner({Ship(11, "Lynx", 200), Ship(12, "Wolf", 800)})};
    window->SetActive(false);
    Open3(lines);
    const float bars[] = {0.25f, 1.0f, 0.0f, 0.0f};
    const char* amounts[] = {"200", "800", "0", "0"};
    for (int i = 0; i < 4; ++i) {
        engine::Transform* row = view->uiPlayerGrid->transform()->GetChild(i);
        EXPECT_FLOAT_EQ(row->Find("Slider_Bg")->GetComponent<ui::UISlider>()->value(), bars[i]);
        EXPECT_EQ(row->Find("Label_DamageAmount")->GetComponent<ui::UILabel>()->text(), amounts[i]);
    }
    // A starting text that no expected call produces, so a window that was never popped fails the
    // check.
    std::string popped = "none";
    int clicks = 0;
    BattleHost::Instance().PlayClick = [&] { ++clicks; };
    BattleHost::Instance().PopWindow = [&](std::string_view name, bool a, bool b) {
        // Either flag would add a suffix to the name, so comparing one string also checks that
        // both flags are false.
        popped = std::string(name) + (a || b ? "+anim" : "");
    };
    view->onBackClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popped, "");
}

} // namespace
} // namespace vor::test
