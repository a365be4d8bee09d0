// The duel loading view on the sample loading template: slots by side, the client's bar,
// robots running ahead, relays (clamped) and the half-second reports.
#include "tests/shell/ShellFixture.h"

#include "platform/ui/UISlider.h"

#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "net/FightDAL.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "shell/loading/LoadingController.h"
#include "shell/loading/LoadingDuel.h"
#include "shell/startup/LuaBindings.h"

namespace vor::test {
namespace {

// Runs the loading screen from the template in the source tree's data folder on a FightData with
// two players a side. The tests swap GameProxy's LogicRequestGameData for one that returns the
// fixture's data, and do so before the duel is shown, because the slots already hold their players
// when MaskShow returns. After that the label text feeds the client and the robots on an engine
// step, while relayed messages feed the human players. The outcome is mostly read back from the
// slots' percent labels.
class LoadingDuelTest : public ShellTest {
protected:
    // The resource root is set before LoadTemplate, which finds the prefab by a path relative to
    // it. Each ASSERT ends the set-up on failure, so the screen is not dereferenced when the
    // template or its controller did not come.
    void SetUp() override {
        ShellTest::SetUp();
        InstallLuaHost();
        engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
        const engine::Template* t = engine::Resources::LoadTemplate("Prefabs/ui1020p_Loading");
        ASSERT_NE(t, nullptr);
        screen = engine::Object::Instantiate(*t)->GetComponent<LoadingController>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->loadingDuel(), nullptr) << "the template's duel root";
        // Id 11 is both the client and the first player on its own side, and the last rival
        // carries the robot flag. That makes slot 0 the client, slots 1 and 2 humans and slot 3
        // the robot.
        data.clientId = 11;
        data.oneSelfDatas = {MakePlayer(11, "Me", 0), MakePlayer(12, "Ally", 0)};
        data.rivalryDatas = {MakePlayer(21, "Human", 0), MakePlayer(22, "Robot", 1)};
    }
    // The root is static state, so it is replaced here instead of being left on the source tree's
    // data folder.
    void TearDown() override {
        engine::Resources::SetRoot("");
        ShellTest::TearDown();
    }
    // Players differ in id, name and robot flag only. They share the score 1200, which the trophy
    // test expects as the label text "1200".
    static std::shared_ptr<Player> MakePlayer(int64_t id, std::string name, int32_t robot) {
        auto p = std::make_shared<Player>();
        p->uniqueId = id;
        p->name = std::move(name);
        p->isRobot = robot;
        p->score = 1200;
        return p;
    }
    // The scene type is set before MaskShow. The tests read slots and players straight after this
    // call, with no engine step in between.
    void ShowDuel() {
        screen->sceneType = 4;
        screen->MaskShow(false, false, true);
    }
    // This text is the progress input: the next engine step takes the number from it for the
    // client's bar, and for a robot's bar with the lead added.
    void Label(std::string_view text) { screen->progress->SetText(text); }
    // Reads the widget and not the slot's own state, so a value that is stored but not drawn fails
    // the test. The slot must be 0 to 3, as it indexes the names: own side first, then the enemy.
    // A path that is not found gives "?", which equals none of the expected texts.
    std::string Shown(int slot) const {
        const char* names[] = {"UI_Self/Self1", "UI_Self/Self2", "UI_Enemy/Enemy1", "UI_Enemy/Enemy2"};
        engine::Transform* t =
            screen->transform()->Find(std::string("UI_Duel/") + names[slot] + "/ProgressBar/Label_Progress");
        return t != nullptr ? t->gameObject()->GetComponent<ui::UILabel>()->text() : "?";
    }
    // The broadcast takes effect within the call: the clamping checks read the label right after
    // it without stepping the engine.
    static void Relay(int64_t id, int32_t progress) {
        S2CReceiveLoadProgress r;
        r.playerId = id;
        r.progress = progress;
        GameProxy::Instance().Broadcast(FIGHT_MESSAGE::RECEIVE_LOAD_PROGRESS, r);
    }

    LoadingController* screen = nullptr;
    FightData data;
};

TEST_F(LoadingDuelTest, TheClientRobotsAndRelaysEachMoveTheirOwnBar) {
    hook::Scoped<&GameProxy::LogicRequestGameData> game([this](GameProxy*) { return &data; });
    ShowDuel();
    LoadingDuel* duel = screen->loadingDuel();
    EXPECT_EQ(duel->Slot(0)->player()->uniqueId, 11);
    EXPECT_EQ(duel->Slot(1)->player()->uniqueId, 12);
    // The lead is normally random, so it is pinned after showing to make the sum known: 37% and
    // 0.05 give the 42% expected for slot 3.
    duel->Slot(3)->randomAddProgress = 0.05f;
    Relay(21, 60);
    Relay(99, 10); // no slot shows that player
    Label("37");
    engine::Engine::Step(0.05f);
    EXPECT_EQ(Shown(0), "37%");
    EXPECT_EQ(Shown(1), "0%") << "a human ally keeps what was relayed";
    EXPECT_EQ(Shown(2), "60%") << "the last relay";
    EXPECT_EQ(Shown(3), "42%") << "a robot runs its lead ahead";
    // 98% and a lead of 0.09 would make 107%, so this drives the robot's bar past its end, and it
    // has to stop at 100%.
    duel->Slot(3)->randomAddProgress = 0.09f;
    Label("98");
    engine::Engine::Step(0.05f);
    EXPECT_EQ(Shown(3), "100%");
    Relay(21, 250);
    EXPECT_EQ(Shown(2), "100%") << "relays are clamped";
    Relay(21, -5);
    EXPECT_EQ(Shown(2), "0%");
    // Slot 0 still holds 98 from the step before. Seeing 98% again shows that the bar was left
    // alone and not set to 0 for unreadable text.
    Label("n/a");
    engine::Engine::Step(0.05f);
    EXPECT_EQ(Shown(0), "98%") << "a label without a number skips the frame";
}

// Showing activates the view; a slot shows the trophies, and its value on the slider and as a
// rounded percentage.
TEST_F(LoadingDuelTest, ASlotShowsTrophiesAndItsValueOnBothWidgets) {
    hook::Scoped<&GameProxy::LogicRequestGameData> game([this](GameProxy*) { return &data; });
    engine::GameObject* root = screen->transform()->Find("UI_Duel")->gameObject();
    // Switched off first, so that finding it active afterwards can only come from showing the
    // view.
    root->SetActive(false);
    ShowDuel();
    EXPECT_TRUE(root->activeSelf());
    const auto* trophy =
        screen->transform()->Find("UI_Duel/UI_Self/Self1/Label_Trophy")->gameObject()->GetComponent<ui::UILabel>();
    EXPECT_EQ(trophy->text(), "1200");
    LoadingDuel* duel = screen->loadingDuel();
    // Cutting off the fraction would show 52%, so this value tells rounding and truncation apart.
    duel->Slot(0)->SetLoadProgress(0.53f); // 52.99999 in single precision
    EXPECT_EQ(Shown(0), "53%");
    const auto* bar =
        screen->transform()->Find("UI_Duel/UI_Self/Self1/ProgressBar")->gameObject()->GetComponent<ui::UISlider>();
    EXPECT_FLOAT_EQ(bar->value(), 0.53f);
    // A robot's lead is drawn anew from 0.04 to 0.09, and the bar starts at 0.
    for (int i = 0; i < 100; ++i) {
        duel->Slot(3)->InitLoadProgress();
        EXPECT_GE(duel->Slot(3)->randomAddProgress, 0.04f);
        EXPECT_LE(duel->Slot(3)->randomAddProgress, 0.09f);
    }
    EXPECT_EQ(Shown(3), "0%");
}

// Each slot's two head images are set by the scripts: ToolHelper.SetHeadIcon(face icon, image, 7).
TEST_F(LoadingDuelTest, EachSlotAsksTheScriptsForItsHeadImages) {
    // Set before the duel is shown, since the icon calls are made while it is being shown. No
    // other player gets 305 here, so the number ties a call to slot 0.
    data.oneSelfDatas[0]->faceIcon = 305;
    hook::Scoped<&GameProxy::LogicRequestGameData> game([this](GameProxy*) { return &data; });
    std::vector<std::string> calls;
    // Takes the place of the call into the scripts, so nothing runs in Lua, and modules other than
    // ToolHelper are answered but not recorded. A line holds the function, the first argument, the
    // argument count and the third argument. The image, the second argument, is left out because
    // it has no plain number to compare.
    hook::Scoped<&Util::CallMethod> lua(
        [&](std::string_view module, std::string_view func, std::span<const lua::Value> args) {
            if (module == "ToolHelper") {
                calls.push_back(std::string(func) + " " + std::to_string(args[0].AsInteger()) + " " +
                                std::to_string(args.size()) + " " + std::to_string(args[2].AsInteger()));
            }
            return lua::Results{};
        });
    ShowDuel();
    // Only a lower bound, because other slots may ask for icons too. The first two calls are the
    // ones that matter here.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "SetHeadIcon 305 3 7");
    EXPECT_EQ(calls[1], "SetHeadIcon 305 3 7") << "the head and its texture";
}

TEST_F(LoadingDuelTest, ReportsGoOutEveryHalfSecondTheFirstHalfASecondAfterShow) {
    hook::Scoped<&GameProxy::LogicRequestGameData> game([this](GameProxy*) { return &data; });
    std::vector<int32_t> sent;
    hook::Scoped<&FightDAL::C2SSendLoadProgress> send([&](FightDAL*, int32_t p) { sent.push_back(p); });
    // The text is in place before the view is shown, so the first report already has 29 to send.
    Label("29");
    ShowDuel();
    // Thirteen steps of 0.1 s cover 1.3 s. That takes in the reports at 0.6 s and 1.1 s and stops
    // before another one half a second later, at 1.6 s.
    for (int i = 0; i < 13; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_EQ(sent, (std::vector<int32_t>{29, 29})) << "at 0.6 s and 1.1 s of engine time";
}

TEST_F(LoadingDuelTest, SlotsFollowTheSidesOfTheDescription) {
    hook::Scoped<&GameProxy::LogicRequestGameData> game([this](GameProxy*) { return &data; });
    // The hook returns a pointer to the fixture's data, so lists replaced after hooking still
    // reach the slots as long as ShowDuel comes later. The client stands second in its list and
    // still gets slot 0; 12 and 13 both fall to slot 1, where 13 stays.
    data.oneSelfDatas = {MakePlayer(12, "First", 0), MakePlayer(11, "Me", 0), MakePlayer(13, "Later", 0)};
    data.rivalryDatas = {MakePlayer(21, "Only", 0)};
    ShowDuel();
    LoadingDuel* duel = screen->loadingDuel();
    EXPECT_EQ(duel->Slot(0)->player()->uniqueId, 11);
    EXPECT_EQ(duel->Slot(1)->player()->uniqueId, 13) << "the later one wins";
    EXPECT_EQ(duel->Slot(2)->player()->uniqueId, 21);
    EXPECT_EQ(duel->Slot(3)->player(), nullptr) << "one rival leaves the last slot empty";
    engine::Transform* name = screen->transform()->Find("UI_Duel/UI_Self/Self2/Label_Name");
    EXPECT_EQ(name->gameObject()->GetComponent<ui::UILabel>()->text(), "Later");
    // No player here is a robot and slot 3 is empty, yet a lead within the range is expected in
    // all four slots.
    for (int i = 0; i < 4; ++i) {
        const float lead = duel->Slot(i)->randomAddProgress;
        EXPECT_GE(lead, 0.04f);
        EXPECT_LE(lead, 0.09f);
    }
}

} // namespace
} // namespace vor::test
