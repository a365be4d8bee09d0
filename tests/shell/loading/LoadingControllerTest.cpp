// The loading screen frame by frame: the bar fed by a scene load and glided or held, the
// variants' panels, and the picture and tip drawn from the library when the mask shows.
#include "tests/shell/ShellFixture.h"

#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"

#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/Texture.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/loading/LoadingController.h"
#include "shell/loading/LoadingPictureLibrary.h"
#include "shell/loading/LoadingProgress.h"
#include "shell/scenes/LevelLoadTask.h"
#include "ui/localize/LocalizationSimple.h"

namespace vor::test {
namespace {

// Time in these tests is counted in whole frames of this length, so a speed of 0.2 per second
// moves a bar by about 0.0033 a frame.
constexpr float kFrame = 1.0f / 60.0f;

// Builds a controller by hand on an empty object tree, so a test can set its public fields and
// read the widgets directly. SetUp leaves waitCircle and the GVE icon and label unassigned; a test
// that needs them creates them itself.
class LoadingControllerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetResources();
        // The library is a singleton that outlives a test. A row left behind would join the next
        // test's draw, so it is emptied here and again in TearDown.
        Manager::LoadingPictureLibrary::Instance().Clear();
        root = engine::GameObject::Create("ui1020p_Loading");
        loading = root->AddComponent<LoadingController>();
        auto child = [this](const char* name) { return engine::GameObject::Create(name, root->transform()); };
        loading->maskBg = child("MaskBg");
        loading->pveTipsGo = child("Tips");
        loading->gveTipsGo = child("GveTips");
        loading->uiPVPGo = child("PVP");
        loading->uiDuelGo = child("Duel");
        loading->uiProgressbBarObj = child("Bar");
        loading->progress = child("Progress")->AddComponent<ui::UILabel>();
        loading->progressSprite = child("Fill")->AddComponent<ui::UISprite>();
        loading->tipValue = child("Tip")->AddComponent<ui::UILabel>();
        loading->tipPicture = child("TipPicture")->AddComponent<ui::UITexture>();
        loading->loadingPicture = child("Picture")->AddComponent<ui::UITexture>();
        loading->uiTitle = child("Title")->AddComponent<ui::UILabel>();
        loading->uismallTitle = child("SubTitle")->AddComponent<ui::UILabel>();
        // Two title anchors at (100, 50) and (200, 50). They differ in x so that a position check
        // can tell which index was picked.
        for (float x : {100.0f, 200.0f}) {
            engine::GameObject* anchor = child("Anchor");
            anchor->transform()->SetLocalPosition({x, 50.0f, 0.0f});
            loading->uipos.emplace_back(anchor->transform());
        }
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        Manager::LoadingPictureLibrary::Instance().Clear();
        ShellTest::TearDown();
    }
    // Loads are delivered after the engine step, so a picture that arrives in frame n is first
    // seen by the controller's update in frame n + 1. The picture test relies on this order when
    // it expects the background to be hidden still after one frame.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(kFrame);
            ResourcesManager::Instance().LoadedCB();
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame. Without it a quotient such as
    // 14.9999 for 0.25 s would be cut to 14 frames instead of 15.
    static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    std::string Shown() const { return loading->progress->text(); }
    // The raw pointer is taken before the move, because Resources owns the texture afterwards.
    // Tests use it only to compare identity with what a widget holds.
    static engine::Texture* Texture(const std::string& path) {
        auto texture = std::make_unique<engine::Texture2D>(path, 4, 4);
        engine::Texture* raw = texture.get();
        engine::Resources::AddAsset(path, std::move(texture));
        return raw;
    }
    // The returned reference outlives the local shared_ptr because the library holds the same row,
    // so it is good until the library is cleared. Tests change the row through it after adding it,
    // and the next MaskShow sees the change. The defaults ask for no tip picture ("0") and no
    // titles ("-1").
    static Manager::LoadingPictureData& AddRow(int picture, std::string tipPic = "0") {
        auto row = std::make_shared<Manager::LoadingPictureData>();
        row->pictureId = picture;
        row->groupId = 1;
        // A test adds one row at most, so with a positive weight and a wide level range the random
        // draw has a single candidate and the result is fixed.
        row->weights = 1;
        row->levelInterval = {0, 99};
        row->content = "a tip";
        row->tipPic = std::move(tipPic);
        row->str_title1 = row->str_title2 = "-1";
        Manager::LoadingPictureLibrary::Instance().addLoadingPictureData(row);
        return *row;
    }

    engine::GameObject* root = nullptr;
    LoadingController* loading = nullptr;
};

// A scene report counts for half of the bar and is applied at once: 0.5 gives 0.25, and 1.0 gives
// 0.5. The report of 1.0 also starts the glide over the other half, at 0.2 per second, which takes
// 2.5 s.
TEST_F(LoadingControllerTest, TheSceneLoadFillsHalfAtOnceThenTheBarGlides) {
    loading->MaskShow(false, false, false);
    loading->SetRealProgress(0.0f);
    EXPECT_EQ(Shown(), "0");
    loading->SetRealProgress(0.01f);
    EXPECT_EQ(Shown(), "1") << "0.5 % shows rounded";
    loading->SetRealProgress(0.5f);
    EXPECT_EQ(Shown(), "25");
    loading->SetRealProgress(1.0f);
    EXPECT_EQ(Shown(), "50");
    EXPECT_FLOAT_EQ(loading->progressSprite->fillAmount, 0.5f);
    Seconds(1.25f);
    EXPECT_NEAR(loading->GetProgress(), 0.75f, 0.01f);
    // The remaining quarter takes 1.25 s. The extra frame covers the rounding of many summed 1/60
    // steps, which could leave the bar a hair short of 1.
    Seconds(1.25f + kFrame);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 1.0f);
    EXPECT_EQ(Shown(), "100");

    loading->SetRealProgress(0.2f);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.1f) << "a lower report lowers the bar";
}

// The block is set before the load ends, so the end of the load starts a slow crawl instead of the
// normal glide: 0.5 + 10 s * 0.01 = 0.6. Lifting it then switches to 0.7 per second: 0.6 + 0.35 =
// 0.95 after half a second, and the next 0.2 s would overshoot, so the bar is cut off at 1.
TEST_F(LoadingControllerTest, ABlockCrawlsTowardsNinetyAndItsRemovalRunsToTheEnd) {
    loading->MaskShow(false, false, false);
    loading->SetIsCompleteLoad(false);
    loading->SetRealProgress(1.0f);
    Seconds(10.0f);
    EXPECT_NEAR(loading->GetProgress(), 0.6f, 0.002f) << "1 point per second";
    loading->SetIsCompleteLoad(true);
    Seconds(0.5f);
    EXPECT_NEAR(loading->GetProgress(), 0.95f, 0.01f) << "0.7 per second";
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 1.0f);
}

// SetProgress takes the target, the normal speed, a jump limit and the fast speed. The jump is
// measured from the shown value: from 0.3 to 0.8 is 0.5, above the limit of 0.4, so 0.6 per second
// applies; from 0.3 to 0.6 is 0.3, so 0.2 stays. After 0.25 s the bars stand at 0.45 and 0.35.
TEST_F(LoadingControllerTest, ALargeJumpRunsFaster) {
    struct Case {
        float target, speed;
    };
    for (const Case c : {Case{0.8f, 0.6f}, Case{0.6f, 0.2f}}) {
        loading->MaskShow(false, false, false);
        loading->SetRealProgress(0.6f); // 0.3 shown
        loading->SetProgress(c.target, 0.2f, 0.4f, 0.6f);
        EXPECT_FLOAT_EQ(loading->speed, c.speed) << c.target;
        Seconds(0.25f);
        EXPECT_NEAR(loading->GetProgress(), 0.3f + 0.25f * c.speed, 0.005f) << c.target;
    }
    // A jump of exactly the limit is not larger than it.
    loading->SetRealProgress(0.5f); // 0.25 shown
    // 0.75, 0.25 and 0.5 are exact in binary, so the difference equals the limit without rounding
    // and the test really checks the strict comparison.
    loading->SetProgress(0.75f, 0.2f, 0.5f, 0.6f);
    EXPECT_FLOAT_EQ(loading->speed, 0.2f);
}

// Lifting a block before the scene has loaded only records it; a block holds the bar at 90.
TEST_F(LoadingControllerTest, TheBlockHoldsAtNinetyAndALiftBeforeTheLoadOnlyRecords) {
    loading->MaskShow(false, false, false);
    loading->SetRealProgress(0.5f);
    loading->SetIsCompleteLoad(false);
    loading->SetIsCompleteLoad(true);
    // percent is the glide's target. It still equals the value shown, so the bar stands still
    // until the next report.
    EXPECT_FLOAT_EQ(loading->percent, 0.25f) << "no new target before the load ends";
    EXPECT_FLOAT_EQ(loading->speed, 0.2f);
    loading->SetIsCompleteLoad(false);
    loading->SetRealProgress(1.0f);
    // From 0.5 to 0.9 at 0.01 per second takes 40 s. The 5 s beyond that would bring an unlimited
    // crawl to 0.95, so the check proves the stop and not just the speed.
    Seconds(45.0f);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.9f) << "held at 90 while blocked";
}

// Showing starts the bar empty at 0.2 and shows the spinner as asked.
TEST_F(LoadingControllerTest, ShowingStartsEmptyAndFollowsTheSpinnerFlag) {
    loading->waitCircle = engine::GameObject::Create("Wait", root->transform());
    // Bar and speed are first moved off their starting values (0.3 and 0.9), otherwise the checks
    // after MaskShow would pass without any reset.
    loading->SetRealProgress(0.6f);
    loading->speed = 0.9f;
    loading->MaskShow(true, true, true);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.0f);
    EXPECT_FLOAT_EQ(loading->percent, 0.0f);
    EXPECT_FLOAT_EQ(loading->speed, 0.2f);
    EXPECT_TRUE(loading->waitCircle->activeSelf());
    loading->MaskShow(true, false, true);
    EXPECT_FALSE(loading->waitCircle->activeSelf());
}

// One frame at 0.2 per second gives 0.33 of a point, which rounds up to 1. At the end, 0.3f is
// slightly more than 0.3, so a plain ceiling of its product with 100 could give 31; the label has
// to drop that noise before it rounds up.
TEST_F(LoadingControllerTest, TheGlidingPercentRoundsUpWithoutFloatNoise) {
    loading->MaskShow(false, false, false);
    loading->SetRealProgress(0.0f);
    loading->SetProgress(0.3f, 0.2f, 0.4f, 0.6f);
    Frames(1);
    EXPECT_EQ(Shown(), "1") << "a third of a point shows as one";
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.3f);
    EXPECT_EQ(Shown(), "30");
}

TEST_F(LoadingControllerTest, WithoutItsBackgroundTheScreenShowsAFullBarAndNoMask) {
    // Set active first, so that finding it hidden shows that MaskShow switched it off.
    loading->maskBg->SetActive(true);
    loading->MaskShow(false, false, true);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 1.0f);
    EXPECT_FALSE(loading->maskBg->activeSelf());
    EXPECT_TRUE(root->activeSelf());
    loading->MaskClose();
    EXPECT_FALSE(root->activeSelf());
}

// Runs the variants one after another on the same controller, so panels left over from one case
// are part of the next. The corps war follows the duel on purpose of the table order: the duel
// panel must be gone and the bar back by then.
TEST_F(LoadingControllerTest, EachVariantShowsItsPanels) {
    struct Case {
        int variant;
        bool pvp, duel, bar, gve;
    };
    const Case cases[] = {{1, false, false, true, false},
                          {2, false, false, true, true},
                          {3, true, false, true, false},
                          {4, true, true, false, true},   // the duel leaves the overlay and the GVE panel
                          {5, false, false, true, true}}; // the corps war leaves the panels
    for (const Case& c : cases) {
        // what the variant sets starts the other way; the duel leaves both, the corps war the GVE panel
        loading->gveTipsGo->SetActive(c.variant >= 4 || !c.gve);
        // For the corps war the overlay starts shown and has to be cleared, while for the duel it
        // starts shown and has to stay.
        loading->uiPVPGo->SetActive(c.variant == 4 || !c.pvp);
        loading->pveTipsGo->SetActive(true);
        loading->sceneType = c.variant;
        loading->MaskShow(true, false, true);
        Frames(1);
        EXPECT_EQ(loading->uiPVPGo->activeSelf(), c.pvp) << c.variant;
        EXPECT_EQ(loading->uiDuelGo->activeSelf(), c.duel) << c.variant;
        EXPECT_EQ(loading->uiProgressbBarObj->activeSelf(), c.bar) << c.variant;
        EXPECT_EQ(loading->gveTipsGo->activeSelf(), c.gve) << c.variant;
        EXPECT_EQ(loading->pveTipsGo->activeSelf(), c.variant != 4) << "the duel hides the tips";
        loading->MaskClose();
        // Closing puts the variant back to 1, except for 5, which survives the close. Code that
        // wants another variant must therefore set sceneType before every MaskShow.
        EXPECT_EQ(loading->sceneType, c.variant == 5 ? 5 : 1);
    }
}

// Follows three shows of one row. Picture 7 is registered and is used as it is; tip picture 8 is
// not, so the tip widget gets Loading1. The background appears and LoadFinish is set only after
// both have been dealt with.
TEST_F(LoadingControllerTest, ThePictureIsDrawnAndAMissingOneFallsBack) {
    engine::Texture* seven = Texture("Textures/UI/Loading7");
    engine::Texture* fallback = Texture("Textures/Loading/Loading1");
    Manager::LoadingPictureData& row = AddRow(7, "8");
    // titlePos is an index into uipos and titlePosMove an offset added to that anchor: (200, 50)
    // plus (12, -4) gives the (212, 46) checked below.
    row.titlePos = 1;
    row.titlePosMove = "12,-4";
    row.str_title1 = "Title";
    loading->maskBg->SetActive(false);
    loading->MaskShow(true, false, true);
    EXPECT_FALSE(loading->maskBg->activeSelf()) << "the background waits for the pictures";
    EXPECT_FALSE(loading->LoadFinish) << "the tip picture alone does not finish";
    Frames(1); // the picture arrives after this frame's end, where the background was still waiting
    EXPECT_FALSE(loading->maskBg->activeSelf()) << "no background before the pictures are in";
    Frames(3);
    EXPECT_EQ(loading->loadingPicture->mainTexture(), seven);
    EXPECT_EQ(loading->tipPicture->mainTexture(), fallback) << "no Loading8";
    EXPECT_TRUE(loading->maskBg->activeSelf());
    EXPECT_TRUE(loading->LoadFinish);
    EXPECT_FALSE(loading->isLoadPictureFinish || loading->isLoadTipPictureFinish || loading->isLoadGveIconFinish)
        << "the three flags start over";
    EXPECT_EQ(loading->tipValue->text(), "a tip");
    EXPECT_EQ(loading->uiTitle->text(), "Title");
    const engine::Vector3 at = loading->uiTitle->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, 212.0f);
    EXPECT_FLOAT_EQ(at.y, 46.0f);
    loading->MaskClose();

    Texture("Textures/Secret");
    row.tipPic = "../../Secret";
    loading->loadingPicture->SetMainTexture(nullptr);
    // The background was switched on by the first show. It is hidden again so that the later check
    // shows this show's own loads finished.
    loading->maskBg->SetActive(false);
    loading->MaskShow(true, false, true);
    Frames(3);
    EXPECT_EQ(loading->tipPicture->mainTexture(), fallback) << "a path out of the loading pictures finds nothing";
    EXPECT_TRUE(loading->maskBg->activeSelf());
    loading->MaskClose();

    row.tipPic = "";
    // The widget still holds the fallback from the show before. Emptied here, a null texture
    // afterwards means that nothing was assigned.
    loading->tipPicture->SetMainTexture(nullptr);
    loading->maskBg->SetActive(false);
    loading->MaskShow(true, false, true);
    Frames(3);
    EXPECT_FALSE(loading->tipPicture->gameObject()->activeSelf()) << "a row without a tip picture has none";
    EXPECT_EQ(loading->tipPicture->mainTexture(), nullptr);
    EXPECT_TRUE(loading->maskBg->activeSelf());
}

// The specific tip replaces the row's tip for one show and is then used up. The addition is not
// joined to it but kept for the next row tip, set off by a blank line, and used up there, so the
// third show has the bare row text.
TEST_F(LoadingControllerTest, ASpecificTipShowsOnceAndTheAdditionWaits) {
    AddRow(0);
    loading->specificTipsValue = "Tip_Key";
    loading->tipValueAddition = "more";
    const std::vector<std::string> expected{"Tip_Key", "a tip\n\nmore", "a tip"};
    for (const std::string& text : expected) {
        loading->MaskShow(true, false, true);
        Frames(1);
        EXPECT_EQ(loading->tipValue->text(), text);
        loading->MaskClose();
    }
    // The close above has put the variant back to 1, so the versus variant is chosen just before
    // the show.
    loading->sceneType = 3;
    loading->MaskShow(true, false, true);
    EXPECT_EQ(loading->tipValue->text(), "") << "no tip in the versus variant";
}

// Types 0 and 1 map straight to a key, type 2 picks key 2 for the attacker and 3 for the defender,
// and type 3 picks 4 or 5 in the same way but needs a delegate. Without a delegate, or with a type
// outside these such as 7, the row's tip stays.
TEST_F(LoadingControllerTest, CorpsWarTipsFollowTheFightTypeAndSide) {
    AddRow(0);
    Player delegate;
    delegate.name = "Vex";
    struct Case {
        int fightType;
        bool attacker;
        bool withDelegate;
        const char* tip;
    };
    const Case cases[] = {
        {0, true, false, "军团战_战斗加载提示_0"},
        {1, false, false, "军团战_战斗加载提示_1"},
        {2, true, false, "军团战_战斗加载提示_2"},
        {2, false, false, "军团战_战斗加载提示_3"},
        {3, true, true, "Vex fights for Rook"},
        {3, false, true, "Vex holds"},
        {3, true, false, "a tip"},
        {7, true, false, "a tip"},
    };
    delegate.SetRFIPlayerName(std::string("Rook"));
    // Only keys 4 and 5 get a text, so the first four cases expect the key itself. {0} is filled
    // with the delegate's name and {1} with the RFI player name.
    LocalizationSimple::Set(
        "ZH_Hans", std::string_view("军团战_战斗加载提示_4 = {0} fights for {1}\n军团战_战斗加载提示_5 = {0} holds\n"));
    for (const Case& c : cases) {
        // The hooks live inside the loop body, so they are gone before the next case begins and
        // the reference they capture to c stays valid for as long as they are in place.
        hook::Scoped<&GameProxy::getBattleState> state([](GameProxy*) { return BattleState::GVG; });
        hook::Scoped<&GameProxy::GetFightType> type([&](GameProxy*) { return c.fightType; });
        hook::Scoped<&GameProxy::IsAttacker> side([&](GameProxy*) { return c.attacker; });
        hook::Scoped<&GameProxy::GetDelegatePlayer> who(
            [&](GameProxy*) { return c.withDelegate ? &delegate : nullptr; });
        loading->sceneType = 5;
        loading->MaskShow(true, false, true);
        Frames(1);
        EXPECT_EQ(loading->tipValue->text(), c.tip) << "fight type " << c.fightType << " attacker " << c.attacker;
        loading->MaskClose();
    }
    // Outside a corps-war battle the variant keeps the row's tip.
    hook::Scoped<&GameProxy::getBattleState> state([](GameProxy*) { return BattleState::PVE; });
    // Type 0 would select the first corps-war tip in a GVG battle, so the battle state alone
    // decides this result.
    hook::Scoped<&GameProxy::GetFightType> type([](GameProxy*) { return 0; });
    loading->sceneType = 5;
    loading->MaskShow(true, false, true);
    Frames(1);
    EXPECT_EQ(loading->tipValue->text(), "a tip");
    // The string table is shared beyond this test, so it is put back for the tests that follow.
    LocalizationSimple::Reset();
}

// Without a tip picture the screen still waits for its background picture.
TEST_F(LoadingControllerTest, TheBackgroundPictureIsAlwaysWaitedFor) {
    engine::Texture* seven = Texture("Textures/UI/Loading7");
    // With "0" no tip picture is requested, which leaves the background picture as the one load
    // that can hold LoadFinish back.
    AddRow(7, "0");
    loading->MaskShow(true, false, true);
    EXPECT_FALSE(loading->LoadFinish) << "the picture is still on its way";
    Frames(3);
    EXPECT_EQ(loading->loadingPicture->mainTexture(), seven);
    EXPECT_TRUE(loading->LoadFinish);
}

// A title of "-1" is hidden, a subtitle is localised; a picture of -1 is none, like 0.
TEST_F(LoadingControllerTest, TitlesAndTheNoPictureNumbers) {
    // The fallback is registered so that a load tried for -1 would leave a texture in the widget.
    // Without it the null check below could pass after a failed load too.
    Texture("Textures/Loading/Loading1");
    Manager::LoadingPictureData& row = AddRow(-1);
    // Only the subtitle is replaced; str_title1 keeps the "-1" from AddRow, which is what hides
    // the title.
    row.str_title2 = "Sub";
    LocalizationSimple::Set("ZH_Hans", std::string_view("Sub = the subtitle\n"));
    loading->uiTitle->gameObject()->SetActive(true);
    loading->MaskShow(true, false, true);
    Frames(3);
    EXPECT_FALSE(loading->uiTitle->gameObject()->activeSelf());
    EXPECT_EQ(loading->uismallTitle->text(), "the subtitle");
    EXPECT_EQ(loading->loadingPicture->mainTexture(), nullptr) << "no picture is loaded for -1";
    EXPECT_TRUE(loading->maskBg->activeSelf());
    LocalizationSimple::Reset();
}

// Picture 0 and tip picture "0" leave the icon as the only load. SetGVETips stores path and text
// for the next show, so it has to come before MaskShow.
TEST_F(LoadingControllerTest, TheGveVariantLoadsItsIconAndText) {
    AddRow(0);
    loading->gveTipsIcon = engine::GameObject::Create("Icon", root->transform())->AddComponent<ui::UITexture>();
    loading->gveTipsLbl = engine::GameObject::Create("Describe", root->transform())->AddComponent<ui::UILabel>();
    engine::Texture* icon = Texture("Textures/Gve/Boss");
    loading->SetGVETips("Textures/Gve/Boss", "Hold the gate");
    loading->sceneType = 2;
    loading->MaskShow(true, false, true);
    Frames(1);
    EXPECT_EQ(loading->gveTipsIcon->mainTexture(), icon);
    EXPECT_EQ(loading->gveTipsLbl->text(), "Hold the gate");
    EXPECT_FALSE(loading->tipValue->gameObject()->activeSelf()) << "the GVE tip replaces the tip label";
    EXPECT_TRUE(loading->LoadFinish);
    loading->MaskClose();
    // No texture is registered under this path. Unlike a missing tip picture, a missing icon
    // brings no replacement, so the widget keeps the one from the first show.
    loading->SetGVETips("Textures/Gve/None", "");
    loading->sceneType = 2;
    loading->MaskShow(true, false, true);
    Frames(1);
    EXPECT_EQ(loading->gveTipsIcon->mainTexture(), icon) << "no fallback: the widget stays";
    EXPECT_TRUE(loading->LoadFinish) << "the flag is still set";
}

} // namespace
} // namespace vor::test

namespace vor::test {
namespace {

using Reports = std::vector<std::pair<float, int>>;

// Loads a registered and an unregistered scene, both asynchronously and at once. Whatever the
// route, the last report must carry the outcome: (1, 1) on success and (0, -1) on failure.
TEST(LevelLoadTaskTest, ReportsFailureProgressAndTheEnd) {
    engine::Engine::Reset();
    engine::SceneManager::RegisterScene("Hud", [](engine::Scene) {});
    struct Case {
        const char* name;
        bool async;
        bool ok;
    };
    for (const Case c : {Case{"Hud", true, true}, Case{"Hud", false, true}, Case{"Nowhere", true, false},
                         Case{"Nowhere", false, false}}) {
        Reports reports;
        LevelLoadTask task(c.name, true, c.async, [&](float p, int s) { reports.emplace_back(p, s); });
        // The limit of ten frames turns a task that does not end into a failed check instead of a
        // hang. The engine steps after Process, which gives an asynchronous load the chance to
        // advance between two polls.
        for (int frame = 0; frame < 10 && task.IsDoing(); ++frame) {
            task.Process();
            engine::Engine::Step(kFrame);
        }
        EXPECT_EQ(task.IsOk(), c.ok) << c.name << c.async;
        // An assertion and not an expectation, because back() on an empty vector is undefined
        // behaviour.
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), (c.ok ? std::pair{1.0f, 1} : std::pair{0.0f, -1})) << c.name << c.async;
        for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
            EXPECT_EQ(reports[i].second, 0) << "only progress before the end";
        }
        // Progress reports come only from an asynchronous load that succeeds. The other three
        // cases report once, with the outcome.
        EXPECT_EQ(reports.size() > 1, c.async && c.ok) << c.name;
    }
    // IsFail is asked before any Process call, so the constructor itself has to reject the name,
    // and it has to cope with a null callback.
    LevelLoadTask empty("", false, true, nullptr);
    EXPECT_TRUE(empty.IsFail());
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::test

namespace vor::test {
namespace {

// The label glides while the slider jumps to the target: 30 frames at 0.5 per second give 25%
// beside a slider at 0.5. A target of 1 is not glided to, since five frames would add only about 4
// points, yet the label reads 100%. Reaching the end calls back and switches the component off.
TEST(LoadingProgressTest, GlidesThenEndsAtAHundredAndCallsBackOnce) {
    engine::Engine::Reset();
    engine::GameObject* bar = engine::GameObject::Create("Progress");
    engine::GameObject* slider = engine::GameObject::Create("UI_Slider", bar->transform());
    slider->AddComponent<ui::UISlider>();
    engine::GameObject::Create("Label_Progress", slider->transform())->AddComponent<ui::UILabel>();
    engine::GameObject::Create("Label_Update", bar->transform())->AddComponent<ui::UILabel>();
    auto* progress = bar->AddComponent<LoadingProgress>();
    // No widget is assigned by hand: the component has found them by the time AddComponent
    // returns, so the children must be built first. The assertion stops the test before a null one
    // is dereferenced.
    ASSERT_TRUE(progress->sldWarning && progress->labWarningProgress && progress->labWarningUpdate);

    int calls = 0;
    progress->SetProgress("Checking", 0.5f, 0.5f, [&] { ++calls; });
    for (int i = 0; i < 30; ++i) {
        engine::Engine::Step(kFrame);
    }
    EXPECT_EQ(progress->labWarningUpdate->text(), "Checking");
    EXPECT_EQ(progress->labWarningProgress->text(), "25%");
    EXPECT_FLOAT_EQ(progress->sldWarning->value(), 0.5f) << "the slider shows the target";
    progress->SetProgress("Done", 1.0f, 0.5f, [&] { ++calls; });
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(kFrame);
    }
    EXPECT_EQ(progress->labWarningProgress->text(), "100%");
    EXPECT_FLOAT_EQ(progress->sldWarning->value(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(progress->active());

    // This bar has no update label and no slider component, so the glide must also work with those
    // missing.
    engine::GameObject* second = engine::GameObject::Create("Progress");
    engine::GameObject::Create("Label_Progress",
                               engine::GameObject::Create("UI_Slider", second->transform())->transform())
        ->AddComponent<ui::UILabel>();
    auto* glide = second->AddComponent<LoadingProgress>();
    glide->SetProgress("Checking", 0.3f, 0.5f, nullptr);
    // The glide to 0.3 needs 0.6 s at this speed; 60 frames leave it resting on its target when
    // the label is read.
    for (int i = 0; i < 60; ++i) {
        engine::Engine::Step(kFrame);
    }
    EXPECT_EQ(glide->labWarningProgress->text(), "30%") << "a bar at 0.3 shows thirty, whatever its float product";
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::test
