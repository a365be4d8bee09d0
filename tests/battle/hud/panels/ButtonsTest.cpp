// The selected ship's buttons: the skill button's states, guard, releases and badges; the
// shield and drone buttons' states, presses and reset flash; the captain, engine and AI mode
// buttons' looks and requests.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/hud/panels/AIPlane.h"
#include "battle/hud/panels/CaptainPlane.h"
#include "battle/hud/panels/DronePlane.h"
#include "battle/hud/panels/EnginePlane.h"
#include "battle/hud/panels/ShieldPlane.h"
#include "battle/hud/panels/SkillPlane.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/view/MaterialAlpha.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UICamera.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/battle/hud/HudTestSupport.h"
#include "ui/widgets/GrayWidgets.h"

namespace vor {
namespace {

// The ship's battle as the buttons reach it: every request recorded.
class RequestRoot final : public GameManager {
public:
    // Must be set before the first request, because the overrides below write through it without a
    // null check. ButtonsTest::SetUp points it at its own list right after creating the component,
    // so the list stays owned by the fixture.
    std::vector<std::string>* log = nullptr;
    // Empty by default: a release is then recorded but the device's cool-down is not started,
    // which the skill button treats as a refusal. A test that wants an accepted release assigns a
    // callback that starts the cool-down.
    std::function<void(DeviceData*)> onRelease; // what the battle does with an accepted release
    // The request is recorded before the callback runs, so whatever the callback or the button
    // adds to the same list, such as the cue, comes after "ReleaseSkill".
    void ReleaseSkill(Core*, DeviceData* device) override {
        log->push_back("ReleaseSkill");
        if (onRelease) {
            onRelease(device);
        }
    }
    void HintSkill(bool show, Core*, DeviceData*) override {
        log->push_back(show ? "HintSkill(on)" : "HintSkill(off)");
    }
    void ReleaseShield(Core*, bool) override { log->push_back("ReleaseShield"); }
    void CancelShield(Core*) override { log->push_back("CancelShield"); }
    // The mode is written as its enum number, so a request for AiType::Caution reads "AIType1" in
    // the list.
    void SwtichAIType(Core*, AiType type) override {
        log->push_back("AIType" + std::to_string(static_cast<int>(type)));
    }

protected:
    void Awake() override {} // no battle to load
};

// A null parent is allowed and gives a null parent transform; Button relies on this for buttons
// that stand on their own.
engine::GameObject* Node(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent != nullptr ? parent->transform() : nullptr);
}

// Shared base of the button suites. It puts a UI camera, a recording battle and a touch hint in
// place, then lets tests move the touch and step frames. Requests to the battle and the cue land
// in one list, so their order can be compared; what the touch hint is told goes into a second
// list.
class ButtonsTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A fixed resolution, set before the camera exists, keeps the screen points that TouchAt
        // computes the same on any machine.
        engine::Screen::SetResolution(800, 600);
        engine::GameObject* camObj = engine::GameObject::Create("UICam");
        cam = camObj->AddComponent<engine::Camera>();
        // The UI camera's state is static, so it is reset before this test's camera is installed;
        // otherwise touches or a hovered object could carry over from an earlier test.
        ui::UICamera::Reset();
        ui::UICamera::SetCurrentCamera(cam);
        auto* root = engine::GameObject::Create("GM")->AddComponent<RequestRoot>();
        root->log = &requests;
        // The same object is kept twice over: the battle code sees it as the ship's GameManager,
        // and a test that needs onRelease casts shipRoot back to RequestRoot.
        shipRoot = root;
        // The drone cue writes into the request list rather than a list of its own, so a test can
        // tell that it came before "ReleaseShield" or after "ReleaseSkill".
        BattleHost::Instance().PlayRealseDrone = [this] { requests.push_back("cue"); };
        hint = engine::GameObject::Create("Tip")->AddComponent<HintPlane>();
    }
    // What the touch hint is told, as "SetPressFadeIn(true,text)".
    std::vector<std::string> hints;
    // Both hooks are fixture members declared after the list they fill. Members are destroyed in
    // reverse order, so the list outlives the hooks. The bool is written as a word and the text
    // follows it, giving entries like "SetClickFadeIn(true,Captain busy)".
    hook::Scoped<&HintPlane::SetClickFadeIn> clickHint{[this](HintPlane*, bool on, const std::string& text) {
        hints.push_back(std::string("SetClickFadeIn(") + (on ? "true," : "false,") + text + ")");
    }};
    hook::Scoped<&HintPlane::SetPressFadeIn> pressHint{[this](HintPlane*, bool on, const std::string& text) {
        hints.push_back(std::string("SetPressFadeIn(") + (on ? "true," : "false,") + text + ")");
    }};
    // Counts entries equal to the whole string, arguments included; a part of an entry such as
    // "SetClickFadeIn" alone matches nothing.
    int HintCount(std::string_view h) const { return static_cast<int>(std::count(hints.begin(), hints.end(), h)); }
    void TearDown() override {
        // Runs before the base tears the scene down, because the static UI camera state was
        // pointed at this test's camera in SetUp.
        ui::UICamera::Reset();
        HudTest::TearDown();
    }
    // A button object in front of the UI camera at (x, 0, 10), on the layer "UI", hit by rays.
    engine::GameObject* Button(const char* name, float x = 0.0f, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = Node(parent, name);
        // The position is set after parenting and in world space, so x is the same place with or
        // without a parent: Btn_Cancel is a child of the skill button yet stands at x = 3 in the
        // world.
        go->transform()->SetPosition({x, 0.0f, 10.0f});
        go->SetLayer(engine::LayerMask::NameToLayer("UI"));
        // The box reaches half a unit to each side. A button at x = 0 covers -0.5 to 0.5 and one
        // at x = 3 covers 2.5 to 3.5, so a touch on one cannot hit the other.
        go->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
        return go;
    }
    // The touch over a world point.
    void TouchAt(engine::Vector3 world) {
        // The point goes through the same camera that the UI casts its rays from, so aiming at a
        // button's position hits its collider. Only x and y are kept. Tests use (0, 50, 10) for
        // "nowhere", far above any button. The touch stays there until it is set again.
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        ui::UICamera::SetActiveTouches({{{s.x, s.y}, {}}});
    }
    // One frame is 0.1 s, which makes the waits in the tests easy to read: Step(12) is 1.2 s and
    // Step(6) is 0.6 s.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(0.1f);
        }
    }
    // The skill button refreshes its state on odd frames, so tests stop there before looking. At
    // least one frame runs: from an even frame it takes one step, from an odd frame two, so a
    // change made just before the call has been seen by a refresh when it returns.
    void StepToOdd() {
        do {
            Step();
        } while (engine::Time::frameCount() % 2 == 0);
    }
    // Compares whole entries, so Count("HintSkill(on)") leaves out the "HintSkill(off)" ones.
    int Count(std::string_view r) const { return static_cast<int>(std::count(requests.begin(), requests.end(), r)); }

    engine::Camera* cam = nullptr;
    HintPlane* hint = nullptr;
    std::vector<std::string> requests;
};

// --- the skill button ---

constexpr auto kLoadTexture =
    static_cast<void (ResourcesManager::*)(const std::type_info&, AssetType, std::string_view, LoadCB, lua::Function,
                                           eResourceType, bool, LoadParams)>(&ResourcesManager::LoadOriginal);

// Builds the skill button's object tree by hand and pairs it with a ship and its first device. The
// tests then call Show themselves, since several of them must change the device before it.
class SkillButtonTest : public ButtonsTest {
protected:
    void SetUp() override {
        ButtonsTest::SetUp();
        go = Button("Btn_Skill");
        for (const char* label : {"Label_Amount", "Label_Time", "Label_State"}) {
            Node(go, label)->AddComponent<ui::UILabel>();
        }
        Node(go, "UI_Bg_Dark");
        Node(go, "Icon_Skill")->AddComponent<UISuperTexture>();
        Node(go, "UI_Bg")->AddComponent<UISuperSprite>();
        Node(go, "UI_Bg_Border")->AddComponent<UISuperSprite>();
        Node(Node(go, "UI_New"), "fx")->AddComponent<MaterialAlpha>();
        Node(go, "UI_Bg_Auto");
        // The reset flash starts switched off, so a test that finds it on knows that a broadcast
        // lit it.
        Node(go, "Btn_Shield_sx_effect")->SetActive(false);
        engine::GameObject* cancel = Button("Btn_Cancel", 3.0f, go);
        // Btn_Cancel stands three units to the side, clear of the skill button's collider, so a
        // release can end on either one without touching the other. Its scale tween is off until
        // the button wants it.
        cancel->AddComponent<ui::TweenScale>()->SetEnabled(false);
        // Added last, so the children the component looks for are in place by the time it exists.
        plane = go->AddComponent<SkillPlane>();
        ship = Ship("Client", 1);
        // A plain pointer into the ship's data, which owns the device. It is valid only while the
        // device stays on the ship; the test that removes the device sets this to null.
        device = ship->Data()->devices()[0].get();
        // The {0} is filled with the energy cost set on the next line, so the tooltip reads "Costs
        // 30 energy".
        device->Skill()->description = "Costs {0} energy";
        device->Skill()->SetEnergyCost(30);
    }
    // Find's result is used without a check, so the name must be one of the children made in
    // SetUp. It also reaches children that are switched off, which the checks on hidden nodes
    // need.
    engine::GameObject* Child(const char* name) const { return go->transform()->Find(name)->gameObject(); }
    const std::string& Label(const char* name) const { return Child(name)->GetComponent<ui::UILabel>()->text(); }
    bool Dark() const { return Child("UI_Bg_Dark")->activeSelf(); }

    engine::GameObject* go = nullptr;
    SkillPlane* plane = nullptr;
    Core* ship = nullptr;
    DeviceData* device = nullptr;
};

// The combined rows fix which state wins when several apply: a freeze hides the cool-down, a
// cool-down hides stiffness, and having no uses left also hides stiffness. Having no uses is the
// one blocked state without the dark overlay; that case is shown by grey pictures instead.
TEST_F(SkillButtonTest, TheStateFollowsTheDeviceInItsOrder) {
    // Read by the hook through a reference, so a row can switch the ship's energy off while the
    // hook stays in place.
    bool energy = true;
    hook::Scoped<static_cast<bool (Core::*)(const DeviceData*) const>(&Core::CanEnergy)> pay(
        [&](const Core*, const DeviceData*) { return energy; });
    struct Case {
        const char* name;
        std::function<void()> set;
        SkillPlane::SkillState state;
        bool dark;
        std::string time, text;
    };
    const FightRuntimes::Texts& t = FightRuntimes::Text();
    const Case cases[] = {
        {"ready", [] {}, SkillPlane::SkillState::Normal, false, "", ""},
        {"short of energy", [&] { energy = false; }, SkillPlane::SkillState::NoEnergy, true, "",
         t.Tactic_NotEnoughEnergy},
        {"cooling", [&] { device->SetCurrentCoolDownTimer(2.2f); }, SkillPlane::SkillState::Cooling, true, "3", ""},
        {"frozen while cooling",
         [&] {
             // The cool-down is set together with the freeze to show that the freeze wins: the
             // time label must stay empty, where the plain cooling row set to 2.2 s shows it
             // rounded up as "3".
             device->SetCurrentCoolDownTimer(2.2f);
             ship->Properties()->isFreezeTactic = true;
         },
         SkillPlane::SkillState::Freeze, true, "", t.Freeze_Tactic},
        {"weapons frozen", [&] { ship->Properties()->isFreezeWeapon = true; }, SkillPlane::SkillState::Freeze, true, "",
         t.Freeze_Tactic},
        {"stiff", [&] { device->SetRigidityTimer(0.5f); }, SkillPlane::SkillState::Rigidity, true, "", ""},
        {"cooling while stiff",
         [&] {
             device->SetCurrentCoolDownTimer(2.2f);
             device->SetRigidityTimer(0.5f);
         },
         SkillPlane::SkillState::Cooling, true, "3", ""},
        {"no uses", [&] { device->resetUsageCounter(0); }, SkillPlane::SkillState::NoAvail, false, "", ""},
        {"stiff without uses",
         [&] {
             device->SetRigidityTimer(0.5f);
             device->resetUsageCounter(0);
         },
         SkillPlane::SkillState::NoAvail, false, "", ""},
    };
    // The rows share one ship and one device, so each pass first puts back energy, timers, uses
    // and freezes. Without that, the freeze of one row would still hide the cool-down or stiffness
    // of a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        energy = true;
        device->SetCurrentCoolDownTimer(0.0f);
        device->SetRigidityTimer(0.0f);
        device->resetUsageCounter(1);
        ship->Properties()->isFreezeTactic = false;
        ship->Properties()->isFreezeWeapon = false;
        plane->Show(ship, device, hint);
        // The change comes after Show, so the row tests the button's own refresh and not just what
        // Show sets up. StepToOdd then guarantees that one refresh has run.
        c.set();
        StepToOdd();
        EXPECT_EQ(plane->skillState(), c.state);
        EXPECT_EQ(Dark(), c.dark);
        EXPECT_EQ(Label("Label_Time"), c.time);
        EXPECT_EQ(Label("Label_State"), c.text);
        plane->Hide();
    }
}

// Follows the button from usable to used up and back. The pictures recover with the next refresh,
// but the amount label keeps its grey until Hide.
TEST_F(SkillButtonTest, OutOfUsesGreysTheAmountUntilHideEvenWhenUsesReturn) {
    hook::Scoped<static_cast<bool (Core::*)(const DeviceData*) const>(&Core::CanEnergy)> pay(
        [](const Core*, const DeviceData*) { return true; });
    // Which of the button's pictures are grey: the icon, the background and its border.
    std::map<const void*, bool> grey;
    // The four hooks only note the last call for each widget, keyed by its address, so the test
    // sees the button's decision without depending on shaders or materials.
    hook::Scoped<&UISuperSprite::SetGray> spriteGrey([&](UISuperSprite* w) { grey[w] = true; });
    hook::Scoped<&UISuperSprite::SetNormal> spriteNormal([&](UISuperSprite* w) { grey[w] = false; });
    hook::Scoped<&UISuperTexture::SetGray> iconGrey([&](UISuperTexture* w) { grey[w] = true; });
    hook::Scoped<&UISuperTexture::SetNormal> iconNormal([&](UISuperTexture* w) { grey[w] = false; });
    const std::vector<const void*> pictures = {Child("Icon_Skill")->GetComponent<UISuperTexture>(),
                                               Child("UI_Bg")->GetComponent<UISuperSprite>(),
                                               Child("UI_Bg_Border")->GetComponent<UISuperSprite>()};
    // The answers come in the order icon, background, border. A widget that was never told
    // anything reads as not grey, because the map creates a false entry on first use; the later
    // all-false check still means something, since all three were true just before.
    auto greyed = [&] {
        std::vector<bool> out;
        for (const void* w : pictures) {
            out.push_back(grey[w]);
        }
        return out;
    };
    // Capturing starts before Show, so the two lines expected at the end also prove that showing
    // the button in its first Normal state logs nothing; only the changes to NoAvail and back are
    // logged.
    ui::ScreenLog::Capture screen;
    plane->Show(ship, device, hint);
    StepToOdd();
    device->resetUsageCounter(0);
    StepToOdd();
    ui::UILabel* amount = Child("Label_Amount")->GetComponent<ui::UILabel>();
    EXPECT_EQ(amount->color, (engine::Color{0.87f, 0.87f, 0.87f, 1.0f}));
    EXPECT_EQ(amount->text(), "0");
    EXPECT_EQ(greyed(), (std::vector<bool>{true, true, true}));
    device->resetUsageCounter(1);
    StepToOdd();
    EXPECT_EQ(plane->skillState(), SkillPlane::SkillState::Normal);
    EXPECT_EQ(greyed(), (std::vector<bool>{false, false, false}));
    // The state is Normal again and the pictures are plain, yet the label has not changed; the
    // white colour comes back only through Hide below.
    EXPECT_EQ(amount->color, (engine::Color{0.87f, 0.87f, 0.87f, 1.0f}));
    plane->Hide();
    EXPECT_EQ(amount->color, engine::Color::white());
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"SkillPlane: 700 NoAvail", "SkillPlane: 700 Normal"}));
}

TEST_F(SkillButtonTest, ShownOnAnEvenFrameItsStateComesOnTheNextOddOne) {
    device->SetCurrentCoolDownTimer(5.0f);
    // Runs on to an even frame, so that Show happens on a frame without a refresh. The state then
    // still reads Normal in spite of the 5 s cool-down, and the single step that follows lands on
    // an odd frame and corrects it.
    do {
        Step();
    } while (engine::Time::frameCount() % 2 != 0);
    plane->Show(ship, device, hint);
    EXPECT_EQ(plane->skillState(), SkillPlane::SkillState::Normal);
    Step();
    EXPECT_EQ(plane->skillState(), SkillPlane::SkillState::Cooling);
}

TEST_F(SkillButtonTest, TwoTapsInOneGuardPeriodFireOnceAndALaterTapFiresAgain) {
    plane->Show(ship, device, hint);
    StepToOdd();
    // No frame runs between the two clicks, so the guard cannot reopen and the second one must be
    // dropped.
    ui::UIEventListener::Click(go);
    ui::UIEventListener::Click(go);
    EXPECT_EQ(Count("ReleaseSkill"), 1);
    Step(12); // more than one guard period of odd frames
    ui::UIEventListener::Click(go);
    EXPECT_EQ(Count("ReleaseSkill"), 2);
}

TEST_F(SkillButtonTest, AReleaseOverTheButtonFiresAndHintsFollowThePress) {
    plane->Show(ship, device, hint);
    StepToOdd();
    // The touch has to be placed before the press, because the release fires only if the touch
    // lies over the button when it ends.
    TouchAt(go->transform()->position());
    ui::UIEventListener::Press(go, true);
    ui::UIEventListener::Press(go, false); // the release, then its click: the guard lets one through
    // The order matters: the aiming hint is taken away before the release is sent, and the release
    // appears once although both the release and its click ask for it.
    EXPECT_EQ(requests, (std::vector<std::string>{"HintSkill(on)", "HintSkill(off)", "ReleaseSkill"}));
    EXPECT_EQ(hints, (std::vector<std::string>{"SetPressFadeIn(true,Costs 30 energy)",
                                               "SetPressFadeIn(false,Costs 30 energy)"}));
}

// A release is a fire request by itself when it ends over the button, even after a drag (no tap
// follows); one that ends elsewhere sends nothing. With the ship's operate switch off nothing is
// sent and no tooltip shows.
TEST_F(SkillButtonTest, AReleaseAloneFiresOverTheButtonAndTheOperateSwitchStopsEverything) {
    hook::Scoped<static_cast<bool (Core::*)(const DeviceData*) const>(&Core::CanEnergy)> pay(
        [](const Core*, const DeviceData*) { return true; });
    plane->Show(ship, device, hint);
    StepToOdd();
    for (bool over : {false, true}) {
        SCOPED_TRACE(over);
        requests.clear();
        // Lets the guard from the previous round run out, so a missing request can only come from
        // where the release ended.
        Step(12);
        TouchAt(over ? go->transform()->position() : engine::Vector3{0.0f, 50.0f, 10.0f});
        ui::UIEventListener::Press(go, true);
        ui::UIEventListener::Drag(go, {10.0f, 0.0f});
        ui::UIEventListener::Press(go, false);
        EXPECT_EQ(Count("ReleaseSkill"), over ? 1 : 0);
    }
    // The wait after this is needed here too. Without it the guard of the last release could
    // swallow the input, and the empty lists would say nothing about the switch. A press, a
    // release and a separate click are then tried, as each could send something.
    ship->Switch()->opertateSwitch = false;
    requests.clear();
    hints.clear();
    Step(12);
    TouchAt(go->transform()->position());
    ui::UIEventListener::Press(go, true);
    ui::UIEventListener::Press(go, false);
    ui::UIEventListener::Click(go);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(hints.empty());
}

// On the layer "Guild" a free-aim button ignores taps; other buttons fire there as anywhere.
TEST_F(SkillButtonTest, OnTheGuildLayerOnlyFreeAimButtonsIgnoreTaps) {
    hook::Scoped<static_cast<bool (Core::*)(const DeviceData*) const>(&Core::CanEnergy)> pay(
        [](const Core*, const DeviceData*) { return true; });
    go->SetLayer(engine::LayerMask::NameToLayer("Guild"));
    for (TacticalLaunchType type : {TacticalLaunchType::FreeRingNone, TacticalLaunchType::FreeSpecificRange,
                                    TacticalLaunchType::SpecificDir, TacticalLaunchType::None}) {
        SCOPED_TRACE(static_cast<int>(type));
        device->Skill()->SetTacticalLaunchType(type);
        requests.clear();
        // The launch type was just changed on the same skill, so the button is shown again for
        // each row. None comes last: the same click that did nothing for the three aimed types now
        // fires.
        plane->Show(ship, device, hint);
        Step(12);
        ui::UIEventListener::Click(go);
        EXPECT_EQ(Count("ReleaseSkill"), type == TacticalLaunchType::None ? 1 : 0);
    }
}

// The aiming hints of the ship, counting the free-aim resets.
class CountingHint final : public HintController {
public:
    // The count lives in the test and is held by reference, because SetHint hands the object
    // itself over to the ship.
    explicit CountingHint(int& resets) : m_resets(resets) {}
    void ResetFreeTactial() override { ++m_resets; }

private:
    int& m_resets;
};

TEST_F(SkillButtonTest, AFreeAimReleaseOverCancelOrGuildSendsNothingButClearsTheAim) {
    device->Skill()->SetTacticalLaunchType(TacticalLaunchType::FreeRingNone);
    int resets = 0;
    ship->SetHint(std::make_unique<CountingHint>(resets));
    engine::GameObject* guild = Button("Map", -3.0f);
    guild->SetLayer(engine::LayerMask::NameToLayer("Guild"));
    engine::GameObject* cancel = Child("Btn_Cancel");
    // "over" is where the touch lies, with null meaning far from any button, and "hovered" is the
    // object the UI camera reports under the pointer. Either one is enough to cancel: the first
    // row cancels by the touch, the second and third by the hovered object alone.
    struct Case {
        engine::GameObject* over;
        engine::GameObject* hovered;
        bool fires;
    };
    const Case cases[] = {
        {cancel, nullptr, false}, {nullptr, guild, false}, {nullptr, cancel, false}, {nullptr, nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        requests.clear();
        plane->Show(ship, device, hint);
        Step(12);
        TouchAt(c.over != nullptr ? c.over->transform()->position() : engine::Vector3{0, 50, 10});
        ui::UICamera::SetHoveredObject(c.hovered);
        ui::UIEventListener::Press(go, true);
        // Btn_Cancel is shown only while an aimed skill is held, so it is checked after the press
        // and again after the release, whether the skill fired or not.
        EXPECT_TRUE(cancel->activeSelf());
        ui::UIEventListener::Drag(go, {10.0f, 0.0f}); // aiming drags: the release is no tap
        ui::UIEventListener::Press(go, false);
        EXPECT_FALSE(cancel->activeSelf());
        EXPECT_EQ(Count("ReleaseSkill"), c.fires ? 1 : 0);
    }
    // One reset for each of the four rows. The row that fires clears the aim as well, not just the
    // three that cancel.
    EXPECT_EQ(resets, 4);
}

// The press and the click each show the warning, hence two hints. The request list must be empty
// as a whole, so not even the aiming hint of the press may reach the battle.
TEST_F(SkillButtonTest, AShipThatCannotBeControlledShowsTheWarCryAndSendsNothing) {
    hook::Scoped<&Core::CanControl> control([](const Core*) { return false; });
    ship->Properties()->warCryTips = "Captain busy";
    plane->Show(ship, device, hint);
    StepToOdd();
    ui::UIEventListener::Press(go, true);
    ui::UIEventListener::Click(go);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(HintCount("SetClickFadeIn(true,Captain busy)"), 2);
}

TEST_F(SkillButtonTest, TheNewBadgeShowsOnceForTwoSecondsThenFades) {
    device->neverUsed = true;
    plane->Show(ship, device, hint);
    engine::GameObject* badge = Child("UI_New");
    EXPECT_TRUE(badge->activeSelf());
    // Show clears the flag at once and does not wait for the badge to fade, so showing the same
    // device again later brings no badge.
    EXPECT_FALSE(device->neverUsed);
    ui::TweenAlpha* fade = badge->GetComponent<ui::TweenAlpha>();
    // Passing true includes inactive objects in the search, so the glow is found whatever the
    // badge's state.
    MaterialAlpha* glow = badge->GetComponentInChildren<MaterialAlpha>(true);
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(glow, nullptr);
    Step(15); // 1.5 s: still whole
    EXPECT_FLOAT_EQ(fade->value(), 1.0f);
    EXPECT_FLOAT_EQ(glow->Alpha, 1.0f);
    // The badge holds for 2 s and fades over the next one. At 2.5 s half of the fade is done, so
    // the alpha is about 0.5; a frame moves it by 0.1, so the tolerance of 0.06 allows for less
    // than one frame of drift.
    Step(10); // 2.5 s: both fading
    EXPECT_NEAR(fade->value(), 0.5f, 0.06f);
    EXPECT_GT(glow->Alpha, 0.0f);
    EXPECT_LT(glow->Alpha, 1.0f);
    EXPECT_TRUE(badge->activeSelf());
    Step(8); // 3.3 s
    EXPECT_FALSE(badge->activeSelf());
    plane->Show(ship, device, hint);
    EXPECT_FALSE(badge->activeSelf());
}

// A reset is matched on both the skill's id and the ship. The first broadcast has the right id on
// another ship, the second the right ship with another id, and neither may light the flash. Eleven
// frames are 1.1 s, just past its one second.
TEST_F(SkillButtonTest, TheResetFlashLastsOneSecondOnItsOwnDeviceOnly) {
    plane->Show(ship, device, hint);
    engine::GameObject* flash = Child("Btn_Shield_sx_effect");
    Core* other = Ship("Client", 1);
    GameProxy::Instance().Broadcast(IProcesser::SKILL_SPECAIL_EFFECT, device->Skill()->uniqueId, other);
    GameProxy::Instance().Broadcast(IProcesser::SKILL_SPECAIL_EFFECT, device->Skill()->uniqueId + 1, ship);
    EXPECT_FALSE(flash->activeSelf());
    GameProxy::Instance().Broadcast(IProcesser::SKILL_SPECAIL_EFFECT, device->Skill()->uniqueId, ship);
    EXPECT_TRUE(flash->activeSelf());
    Step(11);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(SkillButtonTest, TheIconIsLoadedFromThePlayersSkillIcons) {
    std::vector<std::string> paths;
    // The hook stands in for the loader, so no asset is needed and no callback runs. Other asset
    // types are ignored, which keeps the list to the icon's path: the folder plus the device's
    // icon name.
    hook::Scoped<kLoadTexture> loads([&](ResourcesManager*, const std::type_info&, AssetType type,
                                         std::string_view path, LoadCB, lua::Function, eResourceType, bool,
                                         LoadParams) {
        if (type == AssetType::AT_Texture) {
            paths.emplace_back(path);
        }
    });
    device->icon = "fx_burst";
    plane->Show(ship, device, hint);
    EXPECT_EQ(paths, std::vector<std::string>{"Textures/Icon/PlayerSkillIcon/fx_burst"});
}

TEST_F(SkillButtonTest, ADescriptionWithOtherBracesShowsAsText) {
    // The {0} becomes the cost of 30 from SetUp, while {1} and the lone brace have no value and
    // must come through unchanged; a strict formatter would fail on such text.
    device->Skill()->description = "Deal {1} damage } in {0}";
    plane->Show(ship, device, hint);
    EXPECT_EQ(plane->textContent(), "Deal {1} damage } in 30");
    EXPECT_EQ(go->name(), "700"); // the button is named after its skill
}

// The overlay is the proof here. Having no uses left does not darken the button, so when Dark()
// turns true on the last frame, the dead ship must have caused it, in the same frame that switches
// the object off.
TEST_F(SkillButtonTest, ADeadShipDarkensAndThenSwitchesTheButtonOff) {
    hook::Scoped<static_cast<bool (Core::*)(const DeviceData*) const>(&Core::CanEnergy)> pay(
        [](const Core*, const DeviceData*) { return true; });
    plane->Show(ship, device, hint);
    StepToOdd();
    EXPECT_FALSE(Dark());
    Step();                       // an even frame: no refresh
    device->resetUsageCounter(0); // out of uses as well, whose own look leaves the overlay off
    ship->SetIsDead(true);
    Step(); // the odd frame's refresh sees the dead ship before the button goes off
    EXPECT_TRUE(Dark());
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(SkillButtonTest, TheAutomaticControlMarkFollowsTheShipAndAnAcceptedReleasePlaysTheCue) {
    plane->Show(ship, device, hint);
    engine::GameObject* mark = Child("UI_Bg_Auto");
    for (bool on : {true, false, true}) {
        // The mark is driven on, off and on again, so both directions are seen. Ten frames in a
        // row include one whose number divides by ten, whatever the count was at the start.
        ship->AI()->ChangeSelfDiscipline(on);
        Step(10); // every tenth frame
        EXPECT_EQ(mark->activeSelf(), on);
    }
    // The cue follows a release that the battle took (its cool-down started), not a refused one.
    Step(12);
    ui::UIEventListener::Click(go);
    // The battle recorded this request but started no cool-down, so no cue may follow it.
    EXPECT_EQ(requests, std::vector<std::string>{"ReleaseSkill"});
    // The cast is valid because SetUp created shipRoot as a RequestRoot. Starting a cool-down
    // inside the call makes the release count as accepted by the time the button looks at the
    // device again.
    static_cast<RequestRoot*>(shipRoot)->onRelease = [](DeviceData* d) { d->SetCurrentCoolDownTimer(4.0f); };
    Step(12);
    ui::UIEventListener::Click(go);
    // The list was not cleared, so it holds the refused release, then the accepted one, then its
    // cue.
    EXPECT_EQ(requests, (std::vector<std::string>{"ReleaseSkill", "ReleaseSkill", "cue"}));
}

// A script may take a device off a live ship while its button shows: the button darkens, and
// neither its frames nor a tap or a press reach the freed record.
TEST_F(SkillButtonTest, ADeviceTakenOffTheShipWhileShownDarkensTheButtonAndFiresNothing) {
    hook::Scoped<static_cast<bool (Core::*)(const DeviceData*) const>(&Core::CanEnergy)> pay(
        [](const Core*, const DeviceData*) { return true; });
    plane->Show(ship, device, hint);
    StepToOdd();
    ASSERT_FALSE(Dark());
    // A weak pointer watches the record without keeping it alive. When it has expired below, no
    // owner is left, and a button that still used its old pointer would read freed memory.
    const std::weak_ptr<DeviceData> record = device->weak_from_this();
    // Taking the device out of the ship's data is not enough by itself: the device controller also
    // has to re-read the data before the record can go.
    ship->Data()->RemoveDeviceData(device);
    ASSERT_NE(ship->Device(), nullptr);
    ship->Device()->Initialize(ship); // re-read from the record: the device goes
    device = nullptr;
    ASSERT_TRUE(record.expired());
    StepToOdd();
    ui::UIEventListener::Click(go);
    // The press handler is called directly on the listener, after the click above, so that both
    // ways into the button are tried with the device gone.
    ui::UIEventListener* listener = ui::UIEventListener::Get(go);
    listener->onPress(go, true);
    listener->onPress(go, false);
    StepToOdd();
    EXPECT_TRUE(Dark());
    EXPECT_EQ(Count("ReleaseSkill"), 0);
    EXPECT_EQ(Count("HintSkill(on)"), 0);
}

// --- shield and drone ---

class SystemButtonsTest : public ButtonsTest {
protected:
    // Builds the tree both system buttons share. The time and state labels sit under UI_Bg_Dark,
    // so they are reached by a path such as "UI_Bg_Dark/Label_State". shieldLook adds the two
    // nodes that the shield button alone is given: its open effect and the dark picture.
    template <class T> T* Make(const char* name, bool shieldLook) {
        engine::GameObject* go = Button(name);
        Node(go, "Label_Amount")->AddComponent<ui::UILabel>();
        engine::GameObject* dark = Node(go, "UI_Bg_Dark");
        Node(dark, "Label_Time")->AddComponent<ui::UILabel>();
        Node(dark, "Label_State")->AddComponent<ui::UILabel>();
        Node(go, "UI_Bg_Auto");
        Node(go, "Btn_Shield_sx_effect");
        if (shieldLook) {
            Node(go, "Btn_Shield_sy_effect");
            Node(dark, "UI_Shield_Dark");
        }
        return go->AddComponent<T>();
    }
    static std::string Text(engine::Component* c, const char* path) {
        return c->transform()->Find(path)->gameObject()->GetComponent<ui::UILabel>()->text();
    }
    // Reads the node's own switch, not whether it is visible. UI_Shield_Dark may count as on while
    // its parent UI_Bg_Dark is off, and the shield table relies on that in its ready row.
    static bool On(engine::Component* c, const char* path) {
        return c->transform()->Find(path)->gameObject()->activeSelf();
    }
};

// IsLimit, IsFullPower and IsOpen are faked for each row, while IsReady stays real and is driven
// by launching and shutting the ship's own shield.
TEST_F(SystemButtonsTest, TheShieldButtonShowsItsStateInOrder) {
    // The ship's own shield is opened and shut for the rows of a shield that is not ready.
    enum class Phase { Free, Open, Cooling };
    struct Shield {
        Phase phase = Phase::Free;
        bool limit = false, full = true, open = false;
    } s;
    hook::Scoped<&DefenseController::IsLimit> limit([&](const DefenseController*) { return s.limit; });
    hook::Scoped<&DefenseController::IsFullPower> full([&](const DefenseController*) { return s.full; });
    hook::Scoped<&DefenseController::IsOpen> open([&](const DefenseController*) { return s.open; });
    const FightRuntimes::Texts& t = FightRuntimes::Text();
    struct Case {
        const char* name;
        Shield shield;
        bool dark, openEffect;
        std::string state, time;
    };
    // The order of the rows is part of the test. The real shield goes from free to open to cooling
    // and is not brought back, so the phases must come in that order. The plain ready row also
    // expects the "not enough life" text that the row before it left in the label.
    const Case cases[] = {
        {"unaffordable", {Phase::Free, false, false, false}, true, false, t.Tactic_NotEnoughEnergy, ""},
        {"closed below the limit", {Phase::Free, true, true, false}, true, false, t.Tactic_NotEnoughLife, ""},
        {"ready", {Phase::Free, false, true, false}, false, false, t.Tactic_NotEnoughLife, ""}, // labels kept
        {"ready, open below the limit", {Phase::Free, true, true, true}, true, true, t.Tactic_ShutDown, ""},
        {"open", {Phase::Open, false, true, true}, true, true, t.Tactic_ShutDown, ""},
        {"open and unaffordable", {Phase::Open, false, false, true}, true, true, t.Tactic_ShutDown, ""},
        {"cooling, rounded up", {Phase::Cooling, false, true, false}, true, false, "", "3"},
        {"cooling below the limit", {Phase::Cooling, true, true, false}, true, false, t.Tactic_NotEnoughLife, ""},
    };
    ShieldPlane* button = Make<ShieldPlane>("Btn_Shield", true);
    Core* ship = Ship("Client", 0, true);
    // Three seconds of cool-down, less the one or two frames run after the shut-down, leaves 2.9
    // or 2.8 s, which the label rounds up to "3".
    ship->Data()->shield->coolDown = 3;
    button->SetContent(ship, hint);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s = c.shield;
        if (c.shield.phase == Phase::Open) {
            ship->Defense()->LaunchImmediately();
        } else if (c.shield.phase == Phase::Cooling) {
            ship->Defense()->ShutDown();
            Step(); // part of a second gone: the count rounds up
        }
        // Makes sure the real shield has reached the phase the row is about; otherwise the faked
        // answers would be checked against the wrong branch.
        ASSERT_EQ(ship->Defense()->IsReady(), c.shield.phase == Phase::Free);
        Step();
        EXPECT_EQ(On(button, "UI_Bg_Dark"), c.dark);
        EXPECT_EQ(On(button, "Btn_Shield_sy_effect"), c.openEffect);
        // The dark picture and the open effect exclude each other in every row.
        EXPECT_EQ(On(button, "UI_Bg_Dark/UI_Shield_Dark"), !c.openEffect);
        EXPECT_EQ(Text(button, "UI_Bg_Dark/Label_State"), c.state);
        EXPECT_EQ(Text(button, "UI_Bg_Dark/Label_Time"), c.time);
    }
}

// The open shield hides the dark picture; a dead ship brings it back with the overlay, and the
// button then goes.
TEST_F(SystemButtonsTest, ADeadShipDarkensTheShieldButtonWithItsPictureThenSwitchesItOff) {
    hook::Scoped<&DefenseController::IsOpen> open([](const DefenseController*) { return true; });
    ShieldPlane* button = Make<ShieldPlane>("Btn_Shield", true);
    Core* ship = Ship("Client", 0, true);
    ship->Data()->shield->coolDown = 0;
    button->SetContent(ship, hint);
    ship->Defense()->LaunchImmediately();
    Step();
    // Needed as a starting point: the picture must be off while the shield is open, or finding it
    // on after the death would prove nothing.
    ASSERT_FALSE(On(button, "UI_Bg_Dark/UI_Shield_Dark"));
    ship->SetIsDead(true);
    Step();
    EXPECT_TRUE(On(button, "UI_Bg_Dark"));
    EXPECT_TRUE(On(button, "UI_Bg_Dark/UI_Shield_Dark"));
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

TEST_F(SystemButtonsTest, AShieldPressRaisesOrLowersOncePerGuardAndAnUncontrollableShipOnlyWarns) {
    bool isOpen = false;
    hook::Scoped<&DefenseController::IsOpen> open([&](const DefenseController*) { return isOpen; });
    ShieldPlane* button = Make<ShieldPlane>("Btn_Shield", true);
    Core* ship = Ship("Client", 0, true);
    button->SetContent(ship, hint);
    ui::UIEventListener::Click(button->gameObject());
    // Without a frame between them the second click falls inside the guard, so one cue and one
    // request are expected, with the cue first.
    ui::UIEventListener::Click(button->gameObject());
    EXPECT_EQ(requests, (std::vector<std::string>{"cue", "ReleaseShield"}));
    // 0.6 s, enough for the guard to open again. The same wait stands before the later presses, so
    // when one of them sends nothing the guard is not the reason.
    Step(6);
    // The same press now finds an open shield and lowers it: the button picks ReleaseShield or
    // CancelShield by what IsOpen answers at that moment.
    isOpen = true;
    TouchAt(button->transform()->position());
    ui::UIEventListener::Press(button->gameObject(), false); // a release over it presses
    EXPECT_EQ(Count("CancelShield"), 1);
    Step(6);
    TouchAt({0.0f, 50.0f, 10.0f});
    ui::UIEventListener::Press(button->gameObject(), false); // released away
    EXPECT_EQ(Count("CancelShield"), 1);

    hook::Scoped<&Core::CanControl> control([](const Core*) { return false; });
    ship->Properties()->warCryTips = "No";
    Step(6);
    ui::UIEventListener::Click(button->gameObject());
    // Two entries come from raising the shield and two from lowering it; the click on the ship
    // that cannot be controlled must leave the total at four.
    EXPECT_EQ(requests.size(), 4u);
    EXPECT_EQ(HintCount("SetClickFadeIn(true,No)"), 1);
}

// The rows fix the order of the checks: a freeze comes before missing energy or drones that are
// out, missing energy before drones that are out, and drones that are out before the cool-down.
// Only a cooling bay with no drones out shows a time, 1.2 s rounded up to "2".
TEST_F(SystemButtonsTest, TheDroneButtonShowsItsStateInOrder) {
    // The defaults describe a bay that is ready, affordable and has no drones out, so the frozen
    // row can leave its bay empty and change nothing but the freeze.
    struct Bay {
        bool ready = true, full = true, out = false;
        float cool = 0.0f;
    } b;
    hook::Scoped<&DroneController::IsReady> ready([&](const DroneController*) { return b.ready; });
    hook::Scoped<&DroneController::IsFullPower> full([&](const DroneController*) { return b.full; });
    hook::Scoped<&DroneController::CoolDownTimer> cool([&](const DroneController*) { return b.cool; });
    const FightRuntimes::Texts& t = FightRuntimes::Text();
    struct Case {
        const char* name;
        Bay bay;
        bool frozen, dark;
        std::string state, time, amount;
    };
    // The bay reports no launches left in this build: it never shows its ready look.
    const Case cases[] = {
        {"no launches left", {true, true, false, 0}, false, true, t.Tactic_NotAvailable, "", ""},
        {"frozen", {}, true, true, t.Freeze_Tactic, "", ""},
        {"frozen with drones out", {true, true, true, 0}, true, true, t.Freeze_Tactic, "", ""},
        {"unaffordable", {true, false, false, 0}, false, true, t.Tactic_NotEnoughEnergy, "", ""},
        {"unaffordable with drones out", {true, false, true, 0}, false, true, t.Tactic_NotEnoughEnergy, "", ""},
        {"drones out", {true, true, true, 0}, false, true, t.Tactic_Using, "", ""},
        {"drones out while cooling", {false, true, true, 1.2f}, false, true, t.Tactic_Using, "", ""},
        {"cooling", {false, true, false, 1.2f}, false, true, "", "2", ""},
    };
    DronePlane* button = Make<DronePlane>("Btn_Drone", false);
    Core* ship = Ship("Client");
    button->SetContent(ship, hint);
    // A drone of the bay's own, launched and recalled through the bay.
    engine::GameObject* uav = engine::GameObject::Create("uav");
    uav->SetActive(false); // counted by the bay, never flown
    UAVCore* drone = uav->AddComponent<UAVCore>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b = c.bay;
        // The drone is added or removed only when the row differs from the real bay. Two rows in a
        // row have drones out, and without this check the same drone would be added twice.
        if (c.bay.out != ship->Drone()->IsWorking()) {
            if (c.bay.out) {
                ship->Drone()->AddUav(drone);
            } else {
                ship->Drone()->RemoveUav(drone);
            }
        }
        ship->Properties()->isFreezeWeapon = c.frozen;
        Step();
        EXPECT_EQ(On(button, "UI_Bg_Dark"), c.dark);
        EXPECT_EQ(Text(button, "UI_Bg_Dark/Label_State"), c.state);
        EXPECT_EQ(Text(button, "UI_Bg_Dark/Label_Time"), c.time);
        EXPECT_EQ(Text(button, "Label_Amount"), c.amount);
    }
}

// The drone button shows its tooltip on press and release alike, and a release over it plays
// the cue.
TEST_F(SystemButtonsTest, TheDroneButtonsPressShowsItsTooltip) {
    DronePlane* button = Make<DronePlane>("Btn_Drone", false);
    Core* ship = Ship("Client");
    button->SetContent(ship, hint);
    Step(6);
    TouchAt(button->transform()->position());
    ui::UIEventListener::Press(button->gameObject(), true);
    ui::UIEventListener::Press(button->gameObject(), false);
    const std::string tip = FightRuntimes::Text().UAV_SkillCt;
    // The Chinese source text is the lookup key, so the check holds for whatever language the
    // tests run in.
    EXPECT_EQ(tip, ui::Localization::Get("舰载机：发动舰载机群！"));
    EXPECT_EQ(hints,
              (std::vector<std::string>{"SetPressFadeIn(true," + tip + ")", "SetPressFadeIn(false," + tip + ")"}));
    EXPECT_EQ(Count("cue"), 1);
}

TEST_F(SystemButtonsTest, AResetOnAnyShipFlashesBothButtonsForOneSecondNotExtended) {
    ShieldPlane* shield = Make<ShieldPlane>("Btn_Shield", true);
    DronePlane* drone = Make<DronePlane>("Btn_Drone", false);
    Core* ship = Ship("Client", 0, true);
    Core* other = Ship("Rivalry");
    shield->SetContent(ship, hint);
    drone->SetContent(ship, hint);
    // The id and the ship are arbitrary. Unlike the skill button, these two flash on a reset of
    // any skill on any ship, so a foreign ship is used on purpose.
    GameProxy::Instance().Broadcast(IProcesser::SKILL_SPECAIL_EFFECT, std::int64_t{5}, other);
    EXPECT_TRUE(On(shield, "Btn_Shield_sx_effect"));
    EXPECT_TRUE(On(drone, "Btn_Shield_sx_effect"));
    Step(6);
    // The second reset arrives at 0.6 s. Five frames later 1.1 s have passed since the first but
    // only 0.5 s since the second, so a flash that started over would still be on.
    GameProxy::Instance().Broadcast(IProcesser::SKILL_SPECAIL_EFFECT, std::int64_t{6}, other);
    Step(5);
    EXPECT_FALSE(On(shield, "Btn_Shield_sx_effect"));
    EXPECT_FALSE(On(drone, "Btn_Shield_sx_effect"));
    // A button that is switched off must miss the broadcast, while the drone button, still on,
    // gets the same one and flashes.
    shield->SetActiveSelf(false); // off: no longer listening
    GameProxy::Instance().Broadcast(IProcesser::SKILL_SPECAIL_EFFECT, std::int64_t{7}, other);
    EXPECT_FALSE(shield->resetFlashing());
    EXPECT_TRUE(drone->resetFlashing());
}

// --- captain, engine and AI ---

class ModeButtonsTest : public ButtonsTest {
protected:
    CaptainPlane* Captain() {
        engine::GameObject* go = Button("Btn_Captain");
        Node(go, "UI_open");
        Node(go, "UI_close");
        Node(Node(go, "head"), "Texture")->AddComponent<ui::UITexture>();
        Node(go, "Sprite_Mask");
        return go->AddComponent<CaptainPlane>();
    }
    // Builds the engine and AI mode buttons. Only the engine button gets UI_Bg_Dark; the AI button
    // shows its state with the light alone.
    template <class T> T* Lit(const char* name, bool dark) {
        engine::GameObject* go = Button(name);
        Node(go, "UI_Bg_Light");
        if (dark) {
            Node(go, "UI_Bg_Dark");
        }
        Node(go, "Sprite_Mask");
        return go->AddComponent<T>();
    }
    static bool On(engine::Component* c, const char* path) {
        return c->transform()->Find(path)->gameObject()->activeSelf();
    }
    // These buttons refresh every few frames, not on each one, so a change made behind their back
    // is looked for after five frames.
    void Frames5() { Step(5); }
};

TEST_F(ModeButtonsTest, TheCaptainLookFollowsAutomaticControlAndOffLineIgnoresPresses) {
    bool captain = false;
    hook::Scoped<&Core::ExistCaptain> exists([&](const Core*) { return captain; });
    CaptainPlane* button = Captain();
    Core* ship = Ship("Client");
    button->SetContent(ship);
    // Without a captain SetContent hides the whole button, and a second call once there is one
    // brings it back at once, with no frame in between.
    EXPECT_FALSE(button->gameObject()->activeSelf());
    captain = true;
    button->SetContent(ship);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_TRUE(On(button, "UI_open"));

    int toggles = 0;
    // The hook does the battle's part by really flipping automatic control, so the look after a
    // click can be checked against a state that has changed.
    hook::Scoped<&GameManager::SwtichSelfDiscipline> toggle([&](GameManager*, Core* c) {
        ++toggles;
        c->AI()->ChangeSelfDiscipline(!c->AI()->SelfDiscipline());
    });
    button->OnClick();
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(On(button, "UI_close"));
    // This change does not go through the button, so nothing tells it to redraw; it notices by its
    // own refresh within the five frames.
    ship->AI()->ChangeSelfDiscipline(false); // the battle turns it back
    Frames5();
    EXPECT_TRUE(On(button, "UI_open"));

    ship->AI()->ChangeAI(AiType::OffLine);
    button->OnClick();
    EXPECT_EQ(toggles, 1);

    // A dead ship's button goes within five frames.
    hook::Scoped<&Core::CanControl> control([](const Core*) { return true; });
    // CanControl is held true, so losing control cannot be what hides the button; only the death
    // is left as the cause.
    ship->SetIsDead(true);
    Frames5();
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

TEST_F(ModeButtonsTest, EngineAndAIRequestOnlyOnAReleaseOverTheButton) {
    EnginePlane* engineButton = Lit<EnginePlane>("Btn_Flameout", true);
    AIPlane* move = Lit<AIPlane>("Btn_Move", false);
    // Both buttons are created at x = 0 and would overlap; two units apart, a touch on one misses
    // the other.
    move->transform()->SetPosition({2.0f, 0.0f, 10.0f});
    Core* ship = Ship("Client");
    int engines = 0;
    hook::Scoped<&GameManager::SwtichEngine> toggle([&](GameManager*, Core*) { ++engines; });
    engineButton->SetContent(ship);
    move->SetContent(ship, AiType::Caution);
    for (engine::Component* b :
         {static_cast<engine::Component*>(engineButton), static_cast<engine::Component*>(move)}) {
        // For each button the release away from it comes first and the one over it second. Totals
        // of one engine switch and one AI request therefore show that only the second counted.
        TouchAt({0.0f, 50.0f, 10.0f});
        ui::UIEventListener::Press(b->gameObject(), true);
        ui::UIEventListener::Press(b->gameObject(), false);
        TouchAt(b->transform()->position());
        ui::UIEventListener::Press(b->gameObject(), true);
        ui::UIEventListener::Press(b->gameObject(), false);
    }
    EXPECT_EQ(engines, 1);
    EXPECT_EQ(requests, (std::vector<std::string>{"AIType1"}));
}

// Without control both buttons are masked, but their lights differ: the engine's keeps following
// the engine, while the AI light stays as it was when control was lost.
TEST_F(ModeButtonsTest, AnUncontrollableShipMasksTheButtonsKeepsTheAILightAndTheEngineLightsFollow) {
    EnginePlane* engineButton = Lit<EnginePlane>("Btn_Flameout", true);
    AIPlane* move = Lit<AIPlane>("Btn_Move", false);
    Core* ship = Ship("Client");
    ship->Engine()->Launch();
    ship->AI()->ChangeAI(AiType::Moving);
    engineButton->SetContent(ship);
    move->SetContent(ship, AiType::Moving);
    Frames5();
    EXPECT_TRUE(On(engineButton, "UI_Bg_Light"));
    EXPECT_TRUE(On(move, "UI_Bg_Light"));
    EXPECT_FALSE(On(move, "Sprite_Mask"));

    bool control = false;
    hook::Scoped<&Core::CanControl> can([&](const Core*) { return control; });
    ship->Engine()->ShutDown();
    // The ship leaves the mode this button stands for while it cannot be controlled. The light
    // stays on for now and goes out only after control returns, when the refresh compares Caution
    // with Moving.
    ship->AI()->ChangeAI(AiType::Caution);
    Frames5();
    EXPECT_TRUE(On(move, "Sprite_Mask"));
    EXPECT_TRUE(On(engineButton, "Sprite_Mask"));
    EXPECT_TRUE(On(move, "UI_Bg_Light")); // kept
    EXPECT_TRUE(On(engineButton, "UI_Bg_Dark"));
    EXPECT_FALSE(On(engineButton, "UI_Bg_Light"));
    control = true;
    Frames5();
    EXPECT_FALSE(On(move, "Sprite_Mask"));
    EXPECT_FALSE(On(move, "UI_Bg_Light"));
}

} // namespace
} // namespace vor
