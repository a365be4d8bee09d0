// The overhead display of a ship and the location display: the per-frame gate, placement,
// the warning, bubble and command lines, the shield pulse, the healing-blocked look, the
// ally mark, the camera change and disposal.
#include <cmath>

#include "battle/hud/ships/HUDPlane.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/Optimize.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/ShipExtensions.h"
#include "battle/units/ships/ShipViews.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITextureWidgets.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor {
namespace {

// The ship's message queues as the display reads them.
class ScriptedMsg final : public MsgController {
public:
    const std::string& PushWarning() const override { return warning; }
    // A bubble is handed out once: the exchange leaves an empty string behind, so the next read
    // gives nothing and one scripted text makes one copy. The warning and the command are plain
    // reads and stay up until the test clears them.
    std::string QueueWarning() override { return std::exchange(bubble, {}); }
    const std::string& CommandMsg() const override { return command; }
    std::string warning, bubble, command;
};

// Gives a newly built ship a scripted message channel and remembers it. The ship's side owns the
// object. `last` is a bare pointer to the newest one, so it must be read right after the ship is
// built and not used once that ship is gone.
class ScriptedViews final : public ShipViewFactory {
public:
    std::unique_ptr<MsgController> CreateMsg(Core*) override {
        auto msg = std::make_unique<ScriptedMsg>();
        last = msg.get();
        return msg;
    }
    ScriptedMsg* last = nullptr;
};

// A null parent makes a root object, anything else a child of that parent.
engine::GameObject* Node(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent != nullptr ? parent->transform() : nullptr);
}

// Drives a display by hand. Shown() builds a ship and its display, Frame() steps the engine and
// calls the display's update methods in order, and the tests script the message channel or the
// ship in between and read the widgets back through the pointers below.
class OverheadTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The current factory has to be read before the next line replaces it, and the replacement
        // has to be in place before Ship() runs, or the ship would get its channel from elsewhere
        // and `views.last` would stay null.
        previous = &ShipViewFactory::Current(); // the installed pieces come back for later tests
        ShipViewFactory::Register(&views);
        engine::Screen::SetResolution(800, 600);
        camObj = engine::GameObject::Create("Main");
        camObj->SetTag("MainCamera");
        main = camObj->AddComponent<engine::Camera>();
        uiCam = engine::GameObject::Create("UICam")->AddComponent<engine::Camera>();
        uiCam->orthographic = true;
        // The y value is the height the placement test expects above the ship: 4 units, or 4 * 0.6
        // = 2.4 for a titan.
        shipBulk = {2.0f, 4.0f, 2.0f};
    }
    void TearDown() override {
        // `views` is a member of the fixture and dies with it, so the factory must not stay
        // registered past this point.
        ShipViewFactory::Register(previous);
        HudTest::TearDown();
    }
    ShipViewFactory* previous = nullptr;
    // A display with every child the display looks up.
    engine::GameObject* Display() {
        // The names below are the keys the children are found by, so a renamed node is a node the
        // display cannot find. The widget pointers of the fixture are overwritten on each call and
        // then refer to the newest display.
        engine::GameObject* go = engine::GameObject::Create("Hud");
        root = go->AddComponent<ui::UISprite>();
        engine::GameObject* hp = Node(go, "Hp");
        hpSprite = hp->AddComponent<ui::UISprite>();
        hpSprite->spriteName = "Hp_green";
        hpBlink = hp->AddComponent<ui::TweenAlpha>();
        hpBlink->SetEnabled(false);
        hpBar = hp->AddComponent<ui::UISlider>();
        engine::GameObject* energy = Node(go, "Energy");
        shieldBar = energy->AddComponent<ui::UISlider>();
        shieldFill = energy->AddComponent<ui::UISprite>();
        warning = Node(go, "Text")->AddComponent<ui::UILabel>();
        special = Node(go, "Plane_SpecialMark");
        Node(go, "Plane_SystemMark");
        bubble = Node(go, "Bubble");
        // The bubble template is copied, so it comes from a template like the layout's.
        engine::TemplateNode msgNode;
        msgNode.name = "Msg";
        msgNode.active = false; // the layout keeps the template switched off
        msgNode.components.push_back(engine::MakeComponent<ui::UILabel>());
        engine::MakeClonable(msgNode);
        // The template becomes child 0 of the bubble node, so the copies made from it start at
        // index 1.
        engine::Object::Instantiate(engine::Template(msgNode), bubble->transform())->SetName("Msg");
        tips = Node(go, "TalentTips");
        command = Node(tips, "Label_tips")->AddComponent<ui::UILabel>();
        head = Node(tips, "Texture")->AddComponent<ui::UITexture>();
        effects = Node(tips, "TalentTips_effects");
        effects->SetActive(false);
        Node(go, "Label_SelfRegulation");
        Node(go, "HarmUp")->SetActive(false);
        team = Node(go, "PVETeam");
        team->SetActive(false);
        Node(team, "bg");
        Node(team, "Label");
        Node(team, "bg_green")->SetActive(false);
        return go;
    }
    // A ship in front of the camera with its display set up, and one frame validated.
    Core* Shown(std::string_view tag = "Client", bool shield = true) {
        // Building the ship goes through `views`, which is why its channel can be picked up on the
        // next line. When a test calls this in a loop, it gets a new ship and display each time,
        // and the assignment to `plane` drops the previous one.
        Core* ship = Ship(tag, 0, shield);
        msg = views.last;
        ship->transform()->SetPosition({0.0f, 0.0f, 20.0f});
        plane = std::make_unique<HUDPlane>();
        plane->SetContent(Display(), ship, uiCam);
        Frame();
        return ship;
    }
    // One frame as the presenter steps it; true when the gate let it through.
    bool Frame() {
        // Time moves on before the gate is asked, so a test that wants to know the frame number
        // the gate will see has to add one to the current count. When the gate refuses, position,
        // messages and content stay as they were.
        engine::Engine::Step(0.1f);
        if (!plane->UpdateValide()) {
            return false;
        }
        plane->UpdatePosition();
        plane->UpdateMessage();
        plane->UpdateContent();
        return true;
    }
    // Display() puts no fade on the warning or tips nodes, so the tween found there is one that
    // was added after the display was built. Ask for it after the first frame has run.
    ui::TweenAlpha* FadeOf(engine::GameObject* go) const { return go->GetComponent<ui::TweenAlpha>(); }

public:
    // These members are public because the case tables hold lambdas that reach them through an
    // OverheadTest reference, and protected access does not work through a reference to the base
    // class.
    ScriptedViews views;
    ScriptedMsg* msg = nullptr;
    engine::GameObject* camObj = nullptr;
    engine::Camera* main = nullptr;
    engine::Camera* uiCam = nullptr;
    std::unique_ptr<HUDPlane> plane;
    ui::UISprite* root = nullptr;
    ui::UISprite* hpSprite = nullptr;
    ui::TweenAlpha* hpBlink = nullptr;
    ui::UISlider* hpBar = nullptr;
    ui::UISlider* shieldBar = nullptr;
    ui::UISprite* shieldFill = nullptr;
    ui::UILabel* warning = nullptr;
    ui::UILabel* command = nullptr;
    ui::UITexture* head = nullptr;
    engine::GameObject *special = nullptr, *bubble = nullptr, *tips = nullptr, *effects = nullptr, *team = nullptr;
};

// Two outcomes are kept apart: a closed gate, where Frame() returns false and no update runs, and
// an open gate with alpha 0, where the display is invisible but still updated. A dead ship gives
// the first, hpCell 0 the second.
TEST_F(OverheadTest, TheGateDecidesAlphaUpdatesAndPosition) {
    struct Case {
        const char* name;
        std::function<void(Core*, OverheadTest&)> set;
        bool passes;
        float alpha;
    };
    const Case cases[] = {
        {"visible", [](Core*, OverheadTest&) {}, true, 1.0f},
        {"dead ship", [](Core* c, OverheadTest&) { c->SetIsDead(true); }, false, 0.0f},
        {"inactive ship object", [](Core* c, OverheadTest&) { c->gameObject()->SetActive(false); }, false, 0.0f},
        {"hpCell 0", [](Core* c, OverheadTest&) { c->Data()->hpCell = 0; }, true, 0.0f},
        {"hud switch off", [](Core* c, OverheadTest&) { c->Switch()->hudSwitch = false; }, true, 0.0f},
        {"shown false", [](Core*, OverheadTest& t) { t.plane->Show(false); }, true, 0.0f},
        {"beside the camera",
         [](Core* c, OverheadTest&) {
             // At (20, 0, 0) the ship is at a right angle to the view direction, which gives a dot
             // product of 0. That counts as not in front for this display, while the location
             // display further down still shows at 0.
             c->transform()->SetPosition({20.0f, 0.0f, 0.0f});
         },
         true, 0.0f}, // the previous frame's direction is still in front: alpha 1 first
        {"missing camera transform",
         [](Core*, OverheadTest& t) {
             // The camera has to be gone before the next Frame(), so it is destroyed at once.
             // Clearing the pointer tells the end of the loop to build a new one.
             engine::Object::DestroyImmediate(t.camObj);
             t.camObj = nullptr;
         },
         false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core* ship = Shown();
        ASSERT_TRUE(Frame()); // the second validation sees the first direction
        ASSERT_EQ(root->alpha(), 1.0f);
        c.set(ship, *this);
        EXPECT_EQ(Frame(), c.passes);
        if (std::string_view(c.name) == "beside the camera") {
            EXPECT_EQ(root->alpha(), 1.0f);
            // Validation runs before the position update that stores the direction, so a move
            // shows in the alpha one frame late: the first frame after the move still judges the
            // old direction, this one the new.
            Frame(); // now the stored direction is beside: dot 0
        }
        EXPECT_EQ(root->alpha(), c.alpha);
        // Shown() and the placement need a tagged main camera, so it is put back in case another
        // row follows the one that destroyed it.
        if (camObj == nullptr) {
            camObj = engine::GameObject::Create("Main");
            camObj->SetTag("MainCamera");
            main = camObj->AddComponent<engine::Camera>();
        }
    }
}

TEST_F(OverheadTest, ANewDisplayIsInvisibleOnItsFirstValidatedFrame) {
    // Shown() runs one frame, and its validation comes before the first position update. No
    // direction is stored yet, so alpha is 0, and the second frame brings it to 1.
    Shown();
    EXPECT_EQ(root->alpha(), 0.0f);
    Frame();
    EXPECT_EQ(root->alpha(), 1.0f);
}

TEST_F(OverheadTest, WithTheOptimiseSwitchOnlyEvenFramesMoveAndRefresh) {
    Core* ship = Shown();
    Frame();
    ship->Switch()->hudOptimizeSwitch = true;
    for (int i = 0; i < 4; ++i) {
        // On the first pass this is the place where Shown() already put the ship. That pass has to
        // fall on a skipped frame, because a refresh would put the display on the same point and
        // the position check would fail.
        ship->transform()->SetPosition({static_cast<float>(i), 0.0f, 20.0f});
        const engine::Vector3 before = plane->gameObject()->transform()->position();
        // Frame() steps before it validates, hence the + 1: with a count of 2 now, the gate sees 3
        // and refuses.
        const bool even = (engine::Time::frameCount() + 1) % 2 == 0;
        EXPECT_EQ(Frame(), even) << i;
        EXPECT_EQ(plane->gameObject()->transform()->position() == before, !even) << i;
        // A frame skipped by the switch keeps the alpha, unlike a gate closed by a dead ship,
        // which sets it to 0.
        EXPECT_EQ(root->alpha(), 1.0f);
    }
}

TEST_F(OverheadTest, PlacementGoesWorldToScreenToUiWorldWithZeroDepthAndTitansSitLower) {
    for (bool titan : {false, true}) {
        SCOPED_TRACE(titan);
        // The hook is set before Shown(), so set-up and the first frame already see the titan
        // answer, and it ends with each pass of the loop.
        hook::Scoped<&Core::IsTitan> isTitan([titan](const Core*) { return titan; });
        Core* ship = Shown();
        const float h = titan ? 4.0f * 0.6f : 4.0f;
        // The expected place is worked out in the same two steps: the main camera turns the raised
        // world point into a screen point, then the UI camera turns that into its own world. The
        // depth that comes out is not compared, because the display sets z to 0.
        const engine::Vector3 s = main->WorldToScreenPoint(ship->transform()->position() + engine::Vector3{0, h, 0});
        const engine::Vector3 w = uiCam->ScreenToWorldPoint(s);
        const engine::Vector3 at = plane->gameObject()->transform()->position();
        EXPECT_NEAR(at.x, w.x, 1e-4f);
        EXPECT_NEAR(at.y, w.y, 1e-4f);
        EXPECT_EQ(at.z, 0.0f);
    }
}

TEST_F(OverheadTest, ChangeCameraMovesProjectionOnlyAndNonFinitePointsHide) {
    Core* ship = Shown();
    Frame();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->transform()->SetPosition({6.0f, -3.0f, 100.0f}); // the ship is behind this one
    engine::Camera* cam = other->AddComponent<engine::Camera>();
    plane->ChangeCamera(cam);
    Frame();
    EXPECT_EQ(root->alpha(), 1.0f); // facing still from the camera of set-up
    const engine::Vector3 w = uiCam->ScreenToWorldPoint(cam->WorldToScreenPoint(ship->transform()->position() +
                                                                                 engine::Vector3{0, 4, 0}));
    EXPECT_NEAR(plane->gameObject()->transform()->position().x, w.x, 1e-3f);
    EXPECT_NEAR(plane->gameObject()->transform()->position().y, w.y, 1e-3f);

    // The NaN would run through both projections. The display has to hide, and its own transform
    // has to stay finite.
    ship->transform()->SetPosition({NAN, 0.0f, 20.0f});
    Frame();
    EXPECT_EQ(root->alpha(), 0.0f);
    EXPECT_TRUE(std::isfinite(plane->gameObject()->transform()->position().x));
}

TEST_F(OverheadTest, TheWarningFadesInAndOutAndSwapsTextWithoutFade) {
    // The capture has to exist before the first warning is shown, since the last check compares
    // the complete list of lines.
    ui::ScreenLog::Capture screen;
    Shown();
    msg->warning = "Engine hit";
    Frame();
    ui::TweenAlpha* fade = FadeOf(warning->gameObject());
    EXPECT_EQ(warning->text(), "Engine hit");
    EXPECT_FLOAT_EQ(fade->duration, 0.5f);
    EXPECT_EQ(fade->to, 1.0f);
    // The fade in lasts 0.5 s, so these 0.6 s bring it to its end and the next text arrives at a
    // fully visible label.
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    msg->warning = "Shield down";
    Frame();
    EXPECT_EQ(warning->text(), "Shield down");
    EXPECT_EQ(fade->to, 1.0f); // no new fade
    EXPECT_FLOAT_EQ(fade->duration, 0.5f);
    // The duration tells the two fades apart: 0.5 s towards 1 when a text appears, 0.3 s towards 0
    // when it goes.
    msg->warning.clear();
    Frame();
    EXPECT_FLOAT_EQ(fade->duration, 0.3f);
    EXPECT_EQ(fade->to, 0.0f);
    Frame();
    // One line per text: the first warning stood for seven frames and is logged once, and the
    // cleared warning adds no line.
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"HUDPlane: ship1 warning Engine hit",
                                                        "HUDPlane: ship1 warning Shield down"}));
}

TEST_F(OverheadTest, BubbleCopiesGoAfterThreeSecondsAndCommandsShowTheirEffect) {
    Shown();
    msg->bubble = "Fearless";
    Frame();
    // Child 0 is the switched-off template and child 1 the copy, which has to be switched on to be
    // seen.
    ASSERT_EQ(bubble->transform()->childCount(), 2);
    engine::GameObject* copy = bubble->transform()->GetChild(1)->gameObject();
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->GetComponent<ui::UILabel>()->text(), "Fearless");
    // The reference turns false once the object is destroyed, whereas `copy` would then be a
    // dangling pointer.
    engine::Ref<engine::GameObject> kept(copy);
    // These 29 frames of 0.1 s make 2.9 s, so the copy is still there. The two frames after them
    // make 3.1 s, which keeps the check off the exact 3 s mark, where float sums may fall on
    // either side.
    for (int i = 0; i < 29; ++i) {
        Frame();
    }
    EXPECT_TRUE(kept);
    Frame();
    Frame();
    EXPECT_FALSE(kept);

    msg->command = "Full assault";
    Frame();
    EXPECT_EQ(command->text(), "Full assault");
    EXPECT_TRUE(effects->activeSelf());
    EXPECT_EQ(FadeOf(tips)->to, 1.0f);
    // Clearing the command switches the effect off on that frame, while the tips begin a fade
    // towards 0.
    msg->command.clear();
    Frame();
    EXPECT_FALSE(effects->activeSelf());
    EXPECT_EQ(FadeOf(tips)->to, 0.0f);
}

TEST_F(OverheadTest, AClosedShieldThatFillsPulsesOnceUntilItDrops) {
    float life = 0.5f;
    bool open = false;
    // Both hooks capture by reference, so changing `life` or `open` between frames is enough to
    // change what the display reads.
    hook::Scoped<&DefenseController::LifePercent> lifeHook([&](const DefenseController*) { return life; });
    hook::Scoped<&DefenseController::IsOpen> openHook([&](const DefenseController*) { return open; });
    Shown();
    EXPECT_FLOAT_EQ(shieldBar->value(), 0.5f);
    // The 0.5 here is the look of a closed shield, not its share of life: at a share of 0.9
    // further down the alpha is 0.5 again.
    EXPECT_FLOAT_EQ(shieldFill->alpha(), 0.5f);
    life = 1.0f;
    Frame();
    const float start = shieldFill->alpha();
    Frame(); // 0.1 s into the first beat
    EXPECT_GT(shieldFill->alpha(), start);
    for (int i = 0; i < 45; ++i) {
        Frame(); // four beats of 1 s, then it rests
    }
    // By now 4.7 s have passed since the shield filled, more than the four beats. It is still
    // full, so an unchanged alpha means that staying full does not start another pulse.
    const float rested = shieldFill->alpha();
    Frame();
    EXPECT_EQ(shieldFill->alpha(), rested);
    // Any drop below full ends the resting state and brings back the plain closed colour; opening
    // the shield then makes it fully white.
    life = 0.9f;
    Frame();
    EXPECT_EQ(shieldFill->color, (engine::Color{1.0f, 1.0f, 1.0f, 0.5f}));
    open = true;
    Frame();
    EXPECT_EQ(shieldFill->color, engine::Color::white());
}

TEST_F(OverheadTest, HealingBlockedShowsPurpleAndBlinksUntilCleared) {
    Core* ship = Shown();
    // Display() starts with the green sprite and the blink off, so both the change to purple and
    // the way back are visible to the checks.
    ship->Properties()->isOffCurative = true;
    Frame();
    EXPECT_EQ(hpSprite->spriteName, "Hp_purple");
    EXPECT_TRUE(hpBlink->enabled());
    EXPECT_FLOAT_EQ(hpBlink->from, 0.7f);
    ship->Properties()->isOffCurative = false;
    Frame();
    EXPECT_EQ(hpSprite->spriteName, "Hp_green");
    EXPECT_FALSE(hpBlink->enabled());
}

TEST_F(OverheadTest, TheAllyMarkShowsOnlyInWolfAndDuelForAnAlliedPlayersShip) {
    struct Case {
        BattleState state;
        const char* tag;
        bool shown;
    };
    // Each refused row differs from a shown one in a known way: PVE has the wrong state, "Client"
    // is allied but has the wrong tag, and "Rivalry" has another tag and is not allied either.
    const Case cases[] = {{BattleState::WOLF, "Player", true}, {BattleState::DUEL, "Player", true},
                          {BattleState::PVE, "Player", false}, {BattleState::WOLF, "Client", false},
                          {BattleState::WOLF, "Rivalry", false}};
    bool allied = false;
    hook::Scoped<&ShipExtensions::IsPlayer> player([&](const ShipCore*) { return allied; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " " << c.tag);
        // The state and the allied answer must be set before Shown(), because the mark is checked
        // straight after set-up and one frame.
        Data().battleState = c.state;
        allied = std::string_view(c.tag) != "Rivalry";
        Shown(c.tag);
        engine::GameObject* t = plane->gameObject()->transform()->Find("PVETeam")->gameObject();
        EXPECT_EQ(t->activeSelf(), c.shown);
        EXPECT_EQ(t->transform()->Find("bg_green")->gameObject()->activeSelf(), c.shown);
        // The ally look replaces the plain one.
        EXPECT_EQ(t->transform()->Find("bg")->gameObject()->activeSelf(), !c.shown);
        EXPECT_EQ(t->transform()->Find("Label")->gameObject()->activeSelf(), !c.shown);
    }
}

TEST_F(OverheadTest, DisposeDestroysTheDisplayAndStopsHearingTheShip) {
    Core* ship = Shown();
    engine::Ref<engine::GameObject> display(plane->gameObject());
    engine::GameObject* harm = display->transform()->Find("HarmUp")->gameObject();
    ship->Switch()->specialAttackSwitch = true;
    // No Frame() runs here: the mark changes inside Change(), through the handler the display has
    // on the ship.
    ship->Change();
    EXPECT_TRUE(harm->activeSelf());
    ship->Switch()->specialAttackSwitch = false;
    ship->Change();
    EXPECT_FALSE(harm->activeSelf());
    // The switch is on again before the disposal, so a handler left behind would have a mark to
    // show when Change() is called. `harm` must not be read after the step below, since it goes
    // with the display.
    ship->Switch()->specialAttackSwitch = true;
    plane->Dispose();
    ship->Change(); // no handler left
    // The step lets the destruction take effect before the reference is checked. The plane object
    // itself outlives its display and has to answer the gate with false.
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(display);
    EXPECT_FALSE(plane->UpdateValide());
}

// A captain's portrait is loaded by its icon name and released with the display.
TEST_F(OverheadTest, TheCaptainsPortraitIsLoadedByIconAndReleasedOnDispose) {
    // The cast picks the overload with exactly this signature, and the result is constexpr because
    // the hook takes it as a template argument.
    constexpr auto kLoadOriginal = static_cast<void (ResourcesManager::*)(
        const std::type_info&, AssetType, std::string_view, LoadCB, lua::Function, eResourceType, bool, LoadParams)>(
        &ResourcesManager::LoadOriginal);
    std::vector<std::string> paths;
    LoadCB arrive;
    hook::Scoped<kLoadOriginal> loads([&](ResourcesManager*, const std::type_info&, AssetType type,
                                          std::string_view path, LoadCB cb, lua::Function, eResourceType, bool,
                                          LoadParams) {
        // Only texture loads are recorded. The callback is kept and not called, so the test
        // decides when the portrait arrives; loads of other types are swallowed and never
        // complete.
        if (type == AssetType::AT_Texture) {
            paths.emplace_back(path);
            arrive = std::move(cb);
        }
    });
    // The captain has to be in the data before the ship is built, so this is set ahead of Shown().
    beforeBuild = [](SpaceshipData& d) {
        d.captain = std::make_shared<CaptainData>();
        d.captain->icon = "vega";
    };
    Shown();
    ASSERT_EQ(paths, std::vector<std::string>{"Textures/Icon/RoleIcon/Head_3/vega"});
    engine::Texture texture;
    arrive(&texture, {});
    EXPECT_EQ(head->mainTexture(), &texture);
    // `head` belongs to the display, so it is read right after the disposal with no step between,
    // while the widget still exists. The texture lives on the test's stack, so the display has to
    // let go of it before the test returns.
    plane->Dispose();
    EXPECT_EQ(head->mainTexture(), nullptr) << "the portrait goes with the display";
}

TEST_F(OverheadTest, TheLocationDisplayIsVisibleAtDotZeroAndHiddenBehindOrSwitchedOff) {
    engine::GameObject* markerObj = engine::GameObject::Create("Marker");
    ui::UISprite* sprite = markerObj->AddComponent<ui::UISprite>();
    SpecialPlane* marker = markerObj->AddComponent<SpecialPlane>();
    engine::GameObject* target = engine::GameObject::Create("Location");
    marker->Initialize();
    // The camera passed here is the one that turns screen points into UI positions. The main
    // camera serves for that too, as this test reads visibility and not place.
    marker->SetContent(target, main, {0.0f, 1.5f, 0.0f});
    struct Case {
        engine::Vector3 at;
        bool active, shown;
    };
    // The offset of 1.5 cancels the target's y of -1.5, so the judged point is level with the
    // camera: (0, 0, 10) gives a dot of 1, (10, 0, 0) gives 0 and (0, 0, -10) gives -1. The last
    // row is in front but has its target switched off.
    const Case cases[] = {{{0, -1.5f, 10}, true, true},
                          {{10, -1.5f, 0}, true, true}, // beside: dot 0
                          {{0, -1.5f, -10}, true, false},
                          {{0, -1.5f, 10}, false, false}};
    for (const Case& c : cases) {
        target->transform()->SetPosition(c.at);
        target->SetActive(c.active);
        // The marker is a component and updates within the engine step, so one step per case is
        // enough and no update method is called by hand.
        engine::Engine::Step(0.1f);
        EXPECT_EQ(sprite->enabled(), c.shown) << c.at.x << "," << c.at.z;
        // Hiding goes through the sprite; the marker object stays active and can show again on a
        // later frame.
        EXPECT_TRUE(markerObj->activeSelf());
    }
}

// The marks and bars a display keeps: the special mark follows its switch, an own ship shows its
// system mark, a ship without a shield hides its shield bar, the automatic-control mark follows
// the ship's AI every fifth frame, and the hull bar shows the hull's share.
TEST_F(OverheadTest, MarksAndBarsFollowTheShip) {
    // Shown() is not used here, because the ship's switches have to be set before SetContent() and
    // the ship needs to be built without a shield.
    Core* ship = Ship("Client", 0, false);
    ship->transform()->SetPosition({0.0f, 0.0f, 20.0f});
    ship->Data()->isSystemShip = true;
    ship->Switch()->specialSwitch = true;
    plane = std::make_unique<HUDPlane>();
    engine::GameObject* display = Display();
    engine::GameObject* system = display->transform()->Find("Plane_SystemMark")->gameObject();
    // Each node starts in the opposite of the state expected, so the checks after SetContent()
    // pass only if set-up itself changed it.
    system->SetActive(false);
    special->SetActive(false);
    shieldBar->gameObject()->SetActive(true);
    plane->SetContent(display, ship, uiCam);
    EXPECT_TRUE(special->activeSelf());
    EXPECT_TRUE(system->activeSelf());
    EXPECT_FALSE(shieldBar->gameObject()->activeSelf()) << "no shield, no shield bar";
    ship->Switch()->specialSwitch = false;
    Frame();
    EXPECT_FALSE(special->activeSelf());

    engine::GameObject* automatic = display->transform()->Find("Label_SelfRegulation")->gameObject();
    automatic->SetActive(false);
    ship->AI()->ChangeSelfDiscipline(true);
    // Five frames in a row include one whose count is a multiple of 5, whatever the count is at
    // the start.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(automatic->activeSelf());

    // Both bars get a wrong value first, so the next frame has to write them: the hull's share in
    // one, 0 in the other as the ship has no shield.
    hpBar->SetValue(0.3f);
    shieldBar->SetValue(0.3f);
    Frame();
    EXPECT_EQ(hpBar->value(), ship->HpPercent());
    EXPECT_EQ(shieldBar->value(), 0.0f);
}

// A closed shield that fills pulses four beats of 1 s; once it dropped, filling again pulses again.
TEST_F(OverheadTest, AShieldPulsesFourBeatsAndAgainAfterItDropped) {
    float life = 0.5f;
    hook::Scoped<&DefenseController::LifePercent> lifeHook([&](const DefenseController*) { return life; });
    hook::Scoped<&DefenseController::IsOpen> openHook([](const DefenseController*) { return false; });
    Shown();
    // Compares the alpha across one frame. Each call therefore moves time on by 0.1 s, which
    // counts in the timing below.
    const auto beating = [this] {
        const float before = shieldFill->alpha();
        Frame();
        return shieldFill->alpha() != before;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        life = 1.0f;
        Frame();
        for (int i = 0; i < 34; ++i) {
            Frame(); // 3.5 s in: the fourth beat
        }
        EXPECT_TRUE(beating());
        // With the frame inside beating(), these bring the time to 4.5 s after the fill, past the
        // end of the fourth beat at 4 s.
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
        EXPECT_FALSE(beating());
        // One frame below full arms the pulse again; without it the second round would find a
        // shield that has already pulsed and rests.
        life = 0.5f;
        Frame();
    }
}

// A location display sits at its offset above the target and projects through the camera it is given.
TEST_F(OverheadTest, TheLocationDisplaySitsAtItsOffsetAndFollowsANewCamera) {
    engine::GameObject* markerObj = engine::GameObject::Create("Marker");
    markerObj->AddComponent<ui::UISprite>();
    SpecialPlane* marker = markerObj->AddComponent<SpecialPlane>();
    engine::GameObject* target = engine::GameObject::Create("Location");
    target->transform()->SetPosition({3.0f, 0.0f, 20.0f});
    marker->Initialize();
    // Only the UI camera is passed. The first projection is expected to come from the main camera,
    // and the point is the target plus the offset: (3, 0, 20) becomes (3, 6, 20).
    marker->SetContent(target, uiCam, {0.0f, 6.0f, 0.0f});
    engine::Engine::Step(0.1f);
    const engine::Vector3 w = uiCam->ScreenToWorldPoint(main->WorldToScreenPoint({3.0f, 6.0f, 20.0f}));
    EXPECT_NEAR(markerObj->transform()->position().y, w.y, 1e-3f);
    EXPECT_NEAR(markerObj->transform()->position().x, w.x, 1e-3f);
    engine::GameObject* other = engine::GameObject::Create("Other");
    // The new camera differs from the main one only in height, so the change shows in y.
    other->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    engine::Camera* cam = other->AddComponent<engine::Camera>();
    marker->ChangeCamera(cam);
    engine::Engine::Step(0.1f);
    const engine::Vector3 w2 = uiCam->ScreenToWorldPoint(cam->WorldToScreenPoint({3.0f, 6.0f, 20.0f}));
    EXPECT_NEAR(markerObj->transform()->position().y, w2.y, 1e-3f);
    engine::Ref<engine::GameObject> kept(markerObj);
    marker->Dispose();
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(kept) << "disposing destroys the marker";
}

} // namespace
} // namespace vor
