// The AR overlays of the battle screen: the door overlay, the scan pictures, the open action
// guarded until the door reports open, the exit with and without a network, the scan overlays
// of host and guest, and the quit sequence.
#include "battle/core/ARKitManager.h"
#include "battle/core/GameManager.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "core/time/HostCoroutineManager.h"
#include "net/FightDAL.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor {
namespace {

// Runs the presenter's AR handlers and the overlay's button events, then checks the switched
// objects, the scan state and a journal of the calls that leave the presenter. The fixture opens
// the screen first and then points the host callbacks at the journal, so the order of calls across
// both hosts can be compared as one list. A counting manager, bound through a bare game root,
// receives the requests to open the door. An overlay has to be shown before its buttons are used,
// since showing it brings the scan state to preScan and lets a new open request through. Time
// moves only by explicit engine steps, which lets a test place a release before or after the
// one-second mark.
class DoorAR final : public ARKitManager {
public:
    // Counts the request and reports nothing back, so the presenter stays in its opening state
    // until a test calls onOpenARDoor itself.
    void OpenARDoor() override { ++opened; }
    int opened = 0;
};

// Gives a test access to the manager list, which it fills by hand. The empty Awake keeps the base
// class's own start-up from running on this root.
class ARRoot final : public GameManager {
public:
    void Add(BattleManager* manager) { m_battleManagers.push_back(manager); }

protected:
    void Awake() override {}
};

using Scan = MainViewPresenter::eScane;

class ARTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The callbacks below are set after the screen is open, so calls made during opening do
        // not land in the journal, which the tests compare as a whole.
        Open();
        Network::HostServices& host = Network::NetworkHost::Host();
        host.ShowWarning = [this](const std::string& text) { journal.push_back("warning " + text); };
        host.RemoveBlockToScene = [this] { journal.push_back("RemoveBlockToScene"); };
        host.ResetLoading = [this] { journal.push_back("Reset"); };
        // The flag becomes part of the text, so an expected "Pop SCENE animated" also fails when
        // the pop comes without animation.
        host.Pop = [this](const std::string& name, bool anim) {
            journal.push_back("Pop " + name + (anim ? " animated" : ""));
        };
        BattleHost& battle = BattleHost::Instance();
        battle.ARPVPDispose = [this] { journal.push_back("Dispose"); };
        battle.ARPVPQuitAR = [this](std::int64_t id) { journal.push_back("QuitAR " + std::to_string(id)); };
        battle.ARPVPOpenAR = [this] { journal.push_back("OpenAR"); };
    }
    // Registers the counting manager with the root before the proxy is bound to that root, so the
    // list is already filled when the proxy receives it. Call it before the first press of a test
    // that counts openings.
    DoorAR* BindAR() {
        auto* root = engine::GameObject::Create("GM")->AddComponent<ARRoot>();
        DoorAR* ar = BattleManager::Create<DoorAR>(root);
        root->Add(ar);
        GameProxy::Instance().Binding(root);
        return ar;
    }
    engine::Camera* Cam(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    }
    // Takes a path below UI_AR, while Find wants the full one. The answer is about the object's
    // own flag and not its parents': a child of a hidden Fight_ARScan can still count as on.
    bool On(const char* path) const { return Shown(std::string("UI_AR/") + path); }
    // One list for the callbacks of both hosts, in the order they were called.
    std::vector<std::string> journal;
};

TEST_F(ARTest, TheDoorOverlaySetsUpThePreScanAndBindsTheMarker) {
    ui::ScreenLog::Capture screen;
    engine::Camera* ui = Cam("ARUI");
    // What the last overlay left: the overlay's layer, its buttons, the follower and the marker off.
    for (const char* w : {"UI_AR", "UI_AR/Fight_AR/Btn_Exit", "UI_AR/Fight_AR/Btn_Open"}) {
        // Everything the overlay must switch on starts switched off, otherwise the checks below
        // would pass for an overlay that does nothing.
        Find(w)->SetActive(false);
    }
    presenter->openPoint->SetActive(false);
    presenter->doorPoint->SetActive(false);
    // The first argument is the hide flag: false shows the overlay, true hides it.
    presenter->onEmptyARUI(false, ui, Cam("ARMain"));
    EXPECT_TRUE(Shown("UI_AR")) << "the overlay's parent is switched on";
    EXPECT_TRUE(On("Fight_AR"));
    EXPECT_TRUE(On("Fight_AR/Btn_Exit"));
    EXPECT_TRUE(On("Fight_AR/Btn_Open"));
    EXPECT_TRUE(On("Fight_AR/Btn_Open/UI_Bg_kpf"));
    EXPECT_FALSE(On("Fight_AR/Btn_Open/yanzhengzhong"));
    EXPECT_FALSE(On("Fight_AR/Label_Info"));
    EXPECT_EQ(presenter->curScanState, Scan::preScan);
    ASSERT_TRUE(presenter->doorPoint);
    EXPECT_TRUE(presenter->doorPoint->isActive());
    EXPECT_TRUE(presenter->openPoint->m_isShow);
    EXPECT_EQ(presenter->openPoint->m_uiCamera.get(), ui);
    EXPECT_NE(std::find(screen.Lines().begin(), screen.Lines().end(), "MainViewPresenter: AR preScan"),
              screen.Lines().end());

    // The marker goes off and the tip on, so the hide has a tip to remove, and a hide that touched
    // the marker by switching it on would show.
    presenter->doorPoint->SetActive(false);
    Find("UI_AR/Fight_AR/Label_Info")->SetActive(true);
    presenter->onEmptyARUI(true, ui, nullptr); // hides the overlay and the tip; the marker's own flag stays
    EXPECT_FALSE(On("Fight_AR"));
    EXPECT_FALSE(On("Fight_AR/Label_Info"));
    EXPECT_FALSE(presenter->doorPoint->isActive());
    presenter->onEnterDoor(true);
    EXPECT_TRUE(presenter->doorPoint->isActive());
    presenter->onEnterDoor(false);
    EXPECT_FALSE(presenter->doorPoint->isActive());
}

// The release and the delayed routine both ask for the door. The first request sets
// m_isOpeningDoor, which refuses the others until onOpenARDoor clears it.
TEST_F(ARTest, APressAndReleaseWithinASecondOpenTheDoorOnce) {
    DoorAR* ar = BindAR();
    presenter->onEmptyARUI(false, Cam("ARUI"), nullptr);
    engine::GameObject* open = Find("UI_AR/Fight_AR/Btn_Open");
    ui::UIEventListener::Press(open, true);
    EXPECT_EQ(presenter->curScanState, Scan::scanning);
    EXPECT_TRUE(On("Fight_AR/Btn_Open/yanzhengzhong"));
    // Still short of one second, so the routine has not opened the door and the change to scaned
    // below comes from the release.
    engine::Engine::Step(0.3f);
    ui::UIEventListener::Press(open, false); // the release and its click
    EXPECT_EQ(presenter->curScanState, Scan::scaned);
    EXPECT_TRUE(On("Fight_AR/Btn_Open/guanbi"));
    // Ten steps of 0.2 bring the time since the press to 2.3 seconds, well past the point where
    // the routine makes its own request.
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(0.2f); // the routine's open comes later and is refused
    }
    EXPECT_EQ(ar->opened, 1);

    // Stands for the door's report, which the counting manager does not send. It clears the guard,
    // shows the tip and stops the follower.
    presenter->onOpenARDoor(Cam("Other"));
    EXPECT_FALSE(presenter->m_isOpeningDoor);
    EXPECT_TRUE(On("Fight_AR/Label_Info"));
    EXPECT_FALSE(presenter->openPoint->m_isShow);
    presenter->btnOpenARAction(open); // open again once the door reported open
    EXPECT_EQ(ar->opened, 2);
}

TEST_F(ARTest, AScanStateEqualToTheCurrentOneChangesNoPicture) {
    presenter->onEmptyARUI(false, Cam("ARUI"), nullptr);
    Find("UI_AR/Fight_AR/Btn_Open/UI_Bg_kpf")->SetActive(false); // a picture changed by hand
    // The overlay already left the state at preScan, so the call returns before touching a
    // picture. Had it redrawn them, the picture switched off by hand would be back.
    presenter->scanAction(Scan::preScan);
    EXPECT_FALSE(On("Fight_AR/Btn_Open/UI_Bg_kpf"));
    presenter->scanAction(Scan::scaned);
    EXPECT_TRUE(On("Fight_AR/Btn_Open/yanzhengtongguo"));
    EXPECT_FALSE(On("Fight_AR/Btn_Open/UI_Bg_kpf"));
}

// The expected numbers are running totals over the three clicks: the first only warns, the next
// two each end the battle, giving 0, 1, 2 endings and one warning throughout.
TEST_F(ARTest, TheExitEndsTheBattleOnlyWithANetworkAndAlwaysClosesTheConfirmation) {
    int ends = 0;
    hook::Scoped<&GameProxy::UIRequestEndGame> end([&](GameProxy*) { ++ends; });
    presenter->onEmptyARUI(false, Cam("ARUI"), nullptr);
    engine::GameObject* exit = Find("UI_AR/Fight_AR/Btn_Exit");
    struct Case {
        engine::NetworkReachability net;
        int ends;
        std::size_t warnings;
    };
    const Case cases[] = {{engine::NetworkReachability::NotReachable, 0, 1},
                          {engine::NetworkReachability::ReachableViaCarrierDataNetwork, 1, 1},
                          {engine::NetworkReachability::ReachableViaLocalAreaNetwork, 2, 1}};
    for (const Case& c : cases) {
        engine::Application::SetInternetReachability(c.net);
        // The confirmation and the stopped clock are restored for each case, so the closing and
        // the restart of time belong to this click and not to the one before.
        Find("UI_Confirm")->SetActive(true);
        FightTime::timeScale = 0.0f;
        ui::UIEventListener::Click(exit);
        EXPECT_EQ(ends, c.ends);
        // The journal takes the quit callbacks too, so a size of one also shows that an exit with
        // a network runs none of them here.
        EXPECT_EQ(journal.size(), c.warnings);
        EXPECT_FALSE(Shown("UI_Confirm"));
        // The total of endings doubles as the sign of a network because the one case without it
        // comes first. In another order this condition would no longer fit.
        EXPECT_EQ(FightTime::timeScale, c.ends > 0 ? 1.0f : 0.0f);
    }
    EXPECT_EQ(journal[0], "warning 网络异常，请检查网络连接");
    // The setting belongs to the application and outlives the test, so it is put back whatever
    // case runs last.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ARTest, TheScanOverlaysDifferForHostAndGuestAndTheFinishOffersTheMap) {
    // The host goes first, so the guest's overlay must also switch off the prompt that the host's
    // overlay left on.
    for (bool master : {true, false}) {
        SCOPED_TRACE(master);
        presenter->onEmptyARPVPUI(false, Cam("ARUI"), Cam("ARMain"), master);
        EXPECT_TRUE(On("Fight_ARScan"));
        EXPECT_TRUE(On("Fight_ARScan/Btn_Exit"));
        EXPECT_EQ(On("Fight_ARScan/UI_ScanBegin"), master);
        EXPECT_EQ(On("Fight_ARScan/Label_BeginTips"), !master);
        EXPECT_FALSE(On("Fight_ARScan/UI_ScanSucess"));
        EXPECT_FALSE(On("Fight_ARScan/Btn_Show"));
    }
    Find("UI_AR/Fight_ARScan/UI_ScanBegin")->SetActive(true); // the host's prompt
    presenter->onARPVPScanFinish();
    EXPECT_TRUE(On("Fight_ARScan/Btn_Show"));
    EXPECT_TRUE(On("Fight_ARScan/UI_ScanSucess"));
    EXPECT_FALSE(On("Fight_ARScan/UI_ScanBegin"));
    ui::UIEventListener::Click(Find("UI_AR/Fight_ARScan/Btn_Show"));
    EXPECT_EQ(journal, (std::vector<std::string>{"OpenAR"}));
    // Switched off by hand so that the hide below is what turns it on again. Hiding resets the
    // children as well as the overlay, and it accepts null cameras.
    Find("UI_AR/Fight_ARScan/UI_ScanSucess")->SetActive(false);
    presenter->onEmptyARPVPUI(true, nullptr, nullptr, true);
    EXPECT_FALSE(On("Fight_ARScan"));
    EXPECT_FALSE(On("Fight_ARScan/Btn_Exit"));
    EXPECT_TRUE(On("Fight_ARScan/UI_ScanSucess"));
    EXPECT_FALSE(On("Fight_ARScan/Btn_Show"));
}

TEST_F(ARTest, LeavingTellsTheServerAndAQuitRunsTheSequenceInOrder) {
    int quits = 0;
    // Counts the message to the server in place of sending it. The sequence follows within the
    // same click, without waiting for an answer.
    hook::Scoped<&FightDAL::C2SQuitAR> sent([&](FightDAL*) { ++quits; });
    presenter->onEmptyARPVPUI(false, nullptr, nullptr, true);
    FightTime::timeScale = 0.0f;
    ui::UIEventListener::Click(Find("UI_AR/Fight_ARScan/Btn_Exit"));
    EXPECT_EQ(quits, 1);
    const std::vector<std::string> sequence{"Dispose", "RemoveBlockToScene", "Reset", "Pop SCENE animated"};
    EXPECT_EQ(journal, sequence);
    EXPECT_EQ(FightTime::timeScale, 1.0f);
    journal.clear();
    // The quit event carries a 64-bit id, as ARPVPQuitAR takes it. It reports that id first and
    // then runs the same four calls as the exit button.
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_QUIT, std::int64_t{42});
    std::vector<std::string> expected{"QuitAR 42"};
    expected.insert(expected.end(), sequence.begin(), sequence.end());
    EXPECT_EQ(journal, expected);
}

// A press held on the open button opens the door by itself after one second.
TEST_F(ARTest, APressHeldOpensTheDoorAfterOneSecond) {
    DoorAR* ar = BindAR();
    presenter->onEmptyARUI(false, Cam("ARUI"), nullptr);
    ui::UIEventListener::Press(Find("UI_AR/Fight_AR/Btn_Open"), true);
    // Four steps of 0.2 make 0.8 seconds, still inside the wait.
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Step(0.2f);
    }
    EXPECT_EQ(ar->opened, 0);
    EXPECT_EQ(presenter->curScanState, Scan::scanning);
    EXPECT_FALSE(On("Fight_AR/Btn_Open/guanbi"));
    // The time reaches 1.1 seconds here. The further step of 0.1 gives a routine that has fallen
    // due another frame to run in.
    engine::Engine::Step(0.3f);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(ar->opened, 1);
    EXPECT_EQ(presenter->curScanState, Scan::scaned);
    EXPECT_TRUE(On("Fight_AR/Btn_Open/guanbi"));
}

// The open action plays the button's closing animation from its start; the door overlay and the
// opened door put the button's pictures back to scale one; the opened door and the scan overlay
// hand every display and location display the camera they bring; the markers keep theirs.
TEST_F(ARTest, TheDoorAndTheScanOverlayHandTheDisplaysTheirCamera) {
    BindAR();
    Core* ship = Ship("Rivalry");
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT, ship->gameObject());
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_LOCATION_POINT, ship->gameObject(), 1, 2.0f);
    // Later checks index both lists at zero, so the test stops here if either display is missing.
    ASSERT_EQ(presenter->uiHudPlaneList.size(), 1u);
    ASSERT_EQ(presenter->uiSpecialPlaneList.size(), 1u);
    engine::GameObject* open = Find("UI_AR/Fight_AR/Btn_Open");
    engine::GameObject* bg = Find("UI_AR/Fight_AR/Btn_Open/UI_Bg");
    // Any scale other than one would do; it makes the reset visible.
    bg->transform()->SetLocalScale(engine::Vector3{0.5f, 0.5f, 0.5f});
    engine::Camera* main = Cam("ARMain");
    presenter->onEmptyARUI(false, Cam("ARUI"), main);
    EXPECT_EQ(bg->transform()->localScale().x, 1.0f);
    // Being the last call, the switch-on comes after the marker has received its cameras.
    EXPECT_EQ(presenter->doorPoint->calls().back(), "SetActive(true)");
    const std::vector<std::string>& door = presenter->doorPoint->calls();
    EXPECT_EQ(std::count_if(door.begin(), door.end(), [](const std::string& c) { return c.ends_with(",camera,camera)"); }), 1);

    auto* close = bg->GetComponent<ui::TweenScale>();
    ASSERT_NE(close, nullptr);
    // Puts the animation in the state of one that has finished: disabled and at factor one. A mere
    // enable would leave it at the end, so the factor must also return to zero.
    close->SetEnabled(false);
    close->SetTweenFactor(1.0f);
    presenter->btnOpenARAction(open);
    EXPECT_TRUE(close->enabled());
    EXPECT_EQ(close->tweenFactor(), 0.0f) << "restarted from its beginning";

    FightRuntimes::SwitchEnjoyCamera = true;
    open->transform()->SetLocalScale(engine::Vector3{0.5f, 0.5f, 0.5f});
    presenter->onOpenARDoor(Cam("Door"));
    EXPECT_FALSE(FightRuntimes::SwitchEnjoyCamera);
    EXPECT_EQ(open->transform()->localScale().x, 1.0f);
    EXPECT_EQ(presenter->uiHudPlaneList[0]->calls().back(), "ChangeCamera(camera)");
    EXPECT_EQ(presenter->uiSpecialPlaneList[0]->calls().back(), "ChangeCamera(camera)");
    EXPECT_EQ(presenter->uiMaskPlaneList[0]->CountOf("ChangeCamera"), 0);

    // The opened door has already left a ChangeCamera(camera) as the last entry, so without
    // clearing the list the next check would pass on that old call.
    presenter->uiHudPlaneList[0]->ClearCalls();
    presenter->onEmptyARPVPUI(false, nullptr, Cam("Map"), true);
    EXPECT_EQ(presenter->uiHudPlaneList[0]->calls().back(), "ChangeCamera(camera)");
}

// Each set-up hides the door tip, the check mark and the show button of the shared map.
TEST_F(ARTest, EachSetUpHidesTheTipTheCheckAndTheShowButton) {
    for (const char* w : {"Fight_AR/Label_Info", "Fight_AR/Btn_Open/guanbi", "Fight_ARScan/Btn_Show"}) {
        Find(std::string("UI_AR/") + w)->SetActive(true);
    }
    presenter->m_isOpeningDoor = true;
    // Switching the screen off and on runs the set-up again on objects that are already in use.
    screen->SetActive(false);
    screen->SetActive(true);
    for (const char* w : {"Fight_AR/Label_Info", "Fight_AR/Btn_Open/guanbi", "Fight_ARScan/Btn_Show"}) {
        EXPECT_FALSE(On(w)) << w;
    }
    // A guard left set would refuse the next open request. The state goes back to none, not
    // preScan, so that the next overlay's preScan counts as a change and draws its picture.
    EXPECT_FALSE(presenter->m_isOpeningDoor);
    EXPECT_EQ(presenter->curScanState, Scan::none);
}

// Each scan picture shows in its own state only.
TEST_F(ARTest, EachScanPictureShowsInItsStateOnly) {
    presenter->onEmptyARUI(false, Cam("ARUI"), nullptr);
    // Pictures and states are matched by index, so the two arrays must keep the same order.
    const char* const pictures[] = {"Fight_AR/Btn_Open/UI_Bg_kpf", "Fight_AR/Btn_Open/yanzhengzhong",
                                    "Fight_AR/Btn_Open/yanzhengtongguo"};
    const Scan states[] = {Scan::preScan, Scan::scanning, Scan::scaned};
    for (int s = 0; s < 3; ++s) {
        // Passing through none makes every state a real change. Without it the first round would
        // ask for the preScan the overlay already set, and nothing would be redrawn.
        presenter->scanAction(Scan::none);
        presenter->scanAction(states[s]);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(On(pictures[p]), p == s) << s << " " << pictures[p];
        }
    }
}

// A release that is no tap (the finger moved) and a plain tap each open the door at once.
TEST_F(ARTest, AReleaseAfterADragAndAPlainTapEachOpenTheDoor) {
    DoorAR* ar = BindAR();
    engine::GameObject* open = Find("UI_AR/Fight_AR/Btn_Open");
    presenter->onEmptyARUI(false, Cam("ARUI"), nullptr);
    ui::UIEventListener::Press(open, true);
    // The movement keeps the release from counting as a tap, so no click follows and the single
    // opening comes from the release alone.
    ui::UIEventListener::Drag(open, {10.0f, 0.0f});
    ui::UIEventListener::Press(open, false);
    EXPECT_EQ(ar->opened, 1) << "the release opens before the second is up";
    presenter->onEmptyARUI(false, Cam("ARUI"), nullptr); // the overlay shown again lets a request through
    // A click without a press skips the scanning state and goes from preScan straight to scaned.
    ui::UIEventListener::Click(open);
    EXPECT_EQ(ar->opened, 2);
    EXPECT_EQ(presenter->curScanState, Scan::scaned);
}

} // namespace
} // namespace vor
