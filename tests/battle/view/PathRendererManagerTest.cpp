// The path display: what each ship's display shows, the target line's pose, colour and
// reveal, the blink, and the pools.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/rules/FightRuntimes.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/ShipPathSystem.h"
#include "battle/view/PathRendererManager.h"
#include "platform/ui/ScreenLog.h"
#include "tests/battle/view/ViewTestSupport.h"

namespace vor::test {
namespace {

using engine::Vector3;
using Display = PathRendererManager::InternalRenderer;

// Each test starts with a new manager and two ships, own at the origin and enemy 300 ahead on z,
// so a line from own to enemy begins with a length of 300 along the forward axis.
class PathDisplayTest : public ViewTest {
protected:
    // PathMode is static and outlives a test, so it is cleared both here and in TearDown. Both
    // templates are registered before the first Show.
    void SetUp() override {
        ViewTest::SetUp();
        FightRuntimes::PathMode = false;
        manager = engine::GameObject::Create("MGR")->AddComponent<PathRendererManager>();
        manager->InitAssist(IPathRendererManager::AssistType::Track, TrackTemplate());
        manager->InitAssist(IPathRendererManager::AssistType::Target, TargetTemplate());
        Frames(1);
        own = Unit({0, 0, 0});
        enemy = Unit({0, 0, 300}, 7, 10.0f, "Rivalry");
    }
    void TearDown() override {
        FightRuntimes::PathMode = false;
        ViewTest::TearDown();
    }

    // The ribbon is asked for first, so "target" also says that no ribbon is held. "gone" means
    // the manager has no display for the ship; "none" means it has one that holds nothing.
    static std::string Shows(const Display* d) {
        if (d == nullptr) {
            return "gone";
        }
        return d->TrackPath() != nullptr ? "ribbon" : d->TargetPath() != nullptr ? "target" : "none";
    }
    // TargetPath() is used unchecked, so call this only once the display is known to hold a target
    // line.
    static engine::Material* LineMaterial(const Display* d) {
        return d->TargetPath()->GetComponent<engine::Renderer>()->material();
    }

    PathRendererManager* manager = nullptr;
    Core* own = nullptr;
    Core* enemy = nullptr;
};

TEST_F(PathDisplayTest, TheDisplayChoosesRibbonTargetOrNothing) {
    struct Case {
        const char* what;
        bool pathMode;
        int points;
        bool custom;
        bool pathSwitch;
        bool pathTarget;
        bool attackTarget;
        bool invisible;
        const char* shows;
    };
    // With PathMode on, a ribbon needs three points and the switch, and a path target does not
    // count. With it off, a live path target goes before a custom path, a custom path needs the
    // switch but only one point, and a visible attack target shows when neither applies.
    const Case cases[] = {
        {"command mode: 3 points, switch on", true, 3, false, true, false, false, false, "ribbon"},
        {"command mode: 2 points", true, 2, false, true, false, false, false, "none"},
        {"command mode: switch off", true, 3, false, false, false, false, false, "none"},
        {"command mode: a path target is no line", true, 0, false, true, true, false, false, "none"},
        {"a live path target", false, 1, true, true, true, false, false, "target"},
        {"a custom path of one point", false, 1, true, true, false, false, false, "ribbon"},
        {"a path that is not custom", false, 3, false, true, false, false, false, "none"},
        {"a custom path, switch off, attack target", false, 3, true, false, false, true, false, "target"},
        {"no path, a live attack target", false, 0, false, true, false, true, false, "target"},
        {"an invisible attack target", false, 0, false, true, false, true, true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the display of the previous row, so that what Show leaves behind comes from this
        // row's settings alone.
        manager->HideAll();
        FightRuntimes::PathMode = c.pathMode;
        EnginePath& path = own->Engine()->Path();
        path.Reset();
        for (int i = 0; i < c.points; ++i) {
            // AddPoints makes the path a custom one and AddPoint does not; the rows with one
            // custom point and with three plain points differ through this. Both give points at
            // 100, 200, 300 along z.
            if (c.custom) {
                path.AddPoints({{0, 0, 100.0f * static_cast<float>(i + 1)}});
            } else {
                path.AddPoint({0, 0, 100.0f * static_cast<float>(i + 1)});
            }
        }
        own->Switch()->pathSwitch = c.pathSwitch;
        // The order matters: SetTarget first, then ClearTarget, then AddTarget if the row asks for
        // it. Clearing last would wipe the path target, and not clearing would turn each attack
        // target row into a path target row.
        own->SetTarget(c.attackTarget ? enemy : nullptr);
        path.ClearTarget(); // the order above also set the path's target
        if (c.pathTarget) {
            path.AddTarget(enemy);
        }
        // Written for each row, false included, because the same enemy serves the whole table.
        enemy->Properties()->isHiding = c.invisible;
        manager->Show(own);
        EXPECT_EQ(Shows(manager->Find(own)), c.shows);
        EXPECT_EQ(manager->ActiveCount(), 1u) << "an empty display is kept";
    }
}

// A target that is switched off empties the display, which stays to show again.
TEST_F(PathDisplayTest, ATargetSwitchedOffEmptiesTheDisplayWhichStays) {
    own->SetTarget(enemy);
    own->Engine()->Path().ClearTarget();
    manager->Show(own);
    ASSERT_EQ(Shows(manager->Find(own)), "target");
    // Show is not called again in this test. The frame's own pass empties the display and, once
    // the enemy is active, fills it again.
    enemy->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(Shows(manager->Find(own)), "none");
    enemy->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shows(manager->Find(own)), "target");
}

TEST_F(PathDisplayTest, ThePathBeingDrawnShowsAsARibbonWhateverTheSwitches) {
    // The drawing system is a single shared instance, so what one round begins must be ended
    // before the next.
    ShipPathSystem* drawing = ShipPathSystem::Instance();
    for (bool mode : {true, false}) {
        SCOPED_TRACE(mode ? "command mode" : "plain mode");
        FightRuntimes::PathMode = mode;
        manager->HideAll();
        drawing->Begin(own);
        drawing->AddPoint({0, 0, 100});
        // With the switch off the table above gives no ribbon in either mode, so a ribbon here can
        // come only from the drawing in progress.
        own->Switch()->pathSwitch = false;
        manager->Show(own);
        EXPECT_EQ(Shows(manager->Find(own)), "ribbon");
        drawing->Interrupt();
    }
}

TEST_F(PathDisplayTest, ATransitioningOrDeadShipsDisplayIsRecycledAtTheNextPass) {
    own->Switch()->pathSwitch = true;
    own->Engine()->Path().AddPoints({{0, 0, 100}});
    manager->Show(own);
    ASSERT_EQ(Shows(manager->Find(own)), "ribbon");
    own->Properties()->isTransitioning = true;
    Frames(1);
    EXPECT_EQ(manager->Find(own), nullptr);
    // Cleared before the second Show, so that death is the one reason left for the display to go.
    own->Properties()->isTransitioning = false;
    manager->Show(own);
    own->SetIsDead(true);
    Frames(1);
    EXPECT_EQ(manager->ActiveCount(), 0u);
    // This Core is made bare, without the Unit helper. Show accepts it and counts a display for
    // it; it is the next pass that takes the display away.
    Core* unbuilt = engine::GameObject::Create("unbuilt")->AddComponent<Core>();
    manager->Show(unbuilt);
    ASSERT_EQ(manager->ActiveCount(), 1u);
    Frames(1);
    EXPECT_EQ(manager->ActiveCount(), 0u) << "a ship not built yet";
}

TEST_F(PathDisplayTest, TheTargetLineStretchesToTheTargetAndRevealsInHalfASecond) {
    own->SetTarget(enemy);
    // Set before the line is taken, since a line picks up the ship's colour, alpha included, when
    // it is shown.
    own->TargetPathColor = {1, 0, 0, 0.6f};
    manager->ShowSpecial(own);
    Display* d = manager->Find(own);
    ASSERT_EQ(Shows(d), "target");
    const engine::Transform* line = d->TargetPath()->transform();
    EXPECT_EQ(line->localScale(), (Vector3{1, 6, 3})) << "(1, |d| / 50, |d| / 100) for 300";
    EXPECT_NEAR(line->forward().z, 1.0f, 1e-5f);
    EXPECT_EQ(LineMaterial(d)->GetColor("_Color"), (engine::Color{1, 0, 0, 0.6f}))
        << "a fresh line shows the colour's own alpha";
    EXPECT_EQ(LineMaterial(d)->GetFloat("_Slider"), 0.0f);
    // Half a second is 30 frames at 60 a second, so 15 frames reach 0.5. The 16 after that make
    // 31, one more than needed, and the value must still be exactly 1: it stops there and does not
    // overshoot.
    Frames(15, 1.0f / 60.0f);
    EXPECT_NEAR(d->Animation(), 0.5f, 1e-4f);
    Frames(16, 1.0f / 60.0f);
    EXPECT_EQ(d->Animation(), 1.0f);
    EXPECT_EQ(LineMaterial(d)->GetFloat("_Slider"), 1.0f);

    // It follows both ends: it stands at the ship and faces the target.
    own->transform()->SetPosition({0, 0, -100});
    // Both ships now have z = -100, so the line is 400 long and points along x: 400 / 50 = 8 and
    // 400 / 100 = 4.
    enemy->transform()->SetPosition({400, 0, -100});
    Frames(1);
    EXPECT_EQ(line->position(), (Vector3{0, 0, -100}));
    EXPECT_NEAR(line->forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(line->localScale(), (Vector3{1, 8, 4}));
}

TEST_F(PathDisplayTest, AlphaAndColourReachTheHeldObjectAndTheNextOne) {
    own->SetTarget(enemy);
    manager->Show(own);
    Display* d = manager->Find(own);
    EXPECT_EQ(LineMaterial(d)->GetFloat("_Slider"), 1.0f) << "a line taken shows whole";
    // The display keeps the 1.5 as given and only the line's material gets the clamped 1. The kept
    // value matters later, when a ribbon takes it over unclamped.
    manager->SetAlpha(own, 1.5f);
    EXPECT_EQ(LineMaterial(d)->GetColor("_Color").a, 1.0f) << "the line's alpha is clamped";
    EXPECT_EQ(d->GetAlpha(), 1.5f);
    own->TargetPathColor = {0, 1, 0, 0.3f};
    // SetColor reads the ship's colour again with its alpha, so the 0.3 replaces the alpha set
    // just before.
    manager->SetColor(own);
    EXPECT_EQ(LineMaterial(d)->GetColor("_Color"), (engine::Color{0, 1, 0, 0.3f}));

    // Both targets have to go: either one alone could bring the line back in place of the ribbon.
    own->SetTarget(nullptr);
    own->Engine()->Path().ClearTarget();
    own->Switch()->pathSwitch = true;
    own->Engine()->Path().AddPoints({{0, 0, 100}});
    // Nothing has been redrawn yet, so the display has no ribbon at this moment. The alpha is
    // stored and handed on when Draw takes one.
    manager->SetAlpha(own, 0.5f);
    d->Draw();
    ASSERT_EQ(Shows(d), "ribbon");
    EXPECT_EQ(d->TrackPath()->m_Color.a, 0.5f) << "the ribbon taken later gets the display's alpha";
    manager->SetAlpha(own, 1.5f);
    EXPECT_EQ(d->TrackPath()->m_Color.a, 1.5f) << "a ribbon is not clamped";
    manager->ShowSpecial(own);
    EXPECT_EQ(d->Animation(), 1.0f) << "no line to grow";

    // A live path target goes before a custom path, so the ribbon gives way although its point and
    // the switch are still there.
    own->Engine()->Path().AddTarget(enemy);
    d->Draw();
    EXPECT_EQ(Shows(d), "target");
    EXPECT_EQ(d->TrackPath(), nullptr) << "the ribbon went back when the line came";
}

// A line taken again from the pool shows whole, though it went back half grown.
TEST_F(PathDisplayTest, ALineTakenAgainShowsWhole) {
    own->SetTarget(enemy);
    manager->ShowSpecial(own);
    // Makes sure the line really goes back at 0. Without this the last check could pass on a line
    // that had been whole all along.
    ASSERT_EQ(LineMaterial(manager->Find(own))->GetFloat("_Slider"), 0.0f);
    manager->Hide(own);
    manager->Show(own);
    EXPECT_EQ(LineMaterial(manager->Find(own))->GetFloat("_Slider"), 1.0f);
}

// What goes back to a pool is switched off.
TEST_F(PathDisplayTest, ObjectsGoBackToTheirPoolsSwitchedOff) {
    own->SetTarget(enemy);
    manager->Show(own);
    // The pointer stays usable after Hide because the object is kept in its pool, switched off,
    // and not destroyed.
    engine::GameObject* line = manager->Find(own)->TargetPath();
    manager->Hide(own);
    EXPECT_FALSE(line->activeSelf());
    own->SetTarget(nullptr);
    own->Engine()->Path().ClearTarget();
    own->Switch()->pathSwitch = true;
    own->Engine()->Path().AddPoints({{0, 0, 100}, {0, 0, 200}});
    manager->Show(own);
    PathRenderer* ribbon = manager->Find(own)->TrackPath();
    ASSERT_NE(ribbon, nullptr);
    manager->HideAll();
    EXPECT_FALSE(ribbon->gameObject()->activeSelf());
}

// The idle objects in the pools go with the manager.
TEST_F(PathDisplayTest, ThePoolsGoWithTheManager) {
    own->SetTarget(enemy);
    manager->Show(own);
    // A Ref turns false once its object is destroyed, which a plain pointer could not tell.
    const engine::Ref<engine::GameObject> line(manager->Find(own)->TargetPath());
    own->SetTarget(nullptr);
    own->Engine()->Path().ClearTarget();
    own->Switch()->pathSwitch = true;
    own->Engine()->Path().AddPoints({{0, 0, 100}, {0, 0, 200}});
    // Draw swaps the line for a ribbon, so the line is idle now and the ribbon follows at HideAll.
    // That leaves one idle object of each kind.
    manager->Find(own)->Draw();
    const engine::Ref<engine::GameObject> ribbon(manager->Find(own)->TrackPath()->gameObject());
    manager->HideAll();
    line->transform()->SetParent(nullptr); // idle ones need not sit under the manager
    ribbon->transform()->SetParent(nullptr);
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_FALSE(line);
    EXPECT_FALSE(ribbon);
}

TEST_F(PathDisplayTest, ShowOnlyHideAndHideAll) {
    own->SetTarget(enemy);
    // Gives the enemy's display a line of its own to show, back towards own.
    enemy->SetTarget(own);
    manager->Show(own);
    manager->Show(enemy);
    manager->Show(own);
    EXPECT_EQ(manager->ActiveCount(), 2u) << "one display per ship";
    manager->ShowOnly(enemy);
    EXPECT_EQ(manager->ActiveCount(), 1u);
    EXPECT_NE(manager->Find(enemy), nullptr);
    manager->Hide(enemy);
    EXPECT_EQ(manager->ActiveCount(), 0u);
    // A null ship is accepted by both calls and leaves the count as it was.
    manager->Show(nullptr);
    manager->Hide(nullptr);
    EXPECT_EQ(manager->ActiveCount(), 0u);
}

TEST_F(PathDisplayTest, TheBlinkFadesFiveTimesAndGoes) {
    own->SetTarget(enemy);
    manager->ShowFlicker(own);
    Display* d = manager->Find(own);
    ASSERT_NE(d, nullptr);
    std::vector<float> alphas;
    // Each reading is taken before its frame runs: alphas[0] is the start, alphas[10] the state
    // after ten frames. When the loop ends 21 frames have run, which is one whole fade.
    for (int i = 0; i < 21; ++i) {
        alphas.push_back(d->GetAlpha());
        Frames(1);
    }
    EXPECT_EQ(alphas.front(), 1.0f);
    EXPECT_NEAR(alphas[10], 0.5f, 1e-6f);
    EXPECT_EQ(d->GetAlpha(), 0.0f) << "each fade ends on its target";
    // Show sets the alpha back to full but does not end the blink, which still removes the display
    // at its own time.
    manager->Show(own);
    EXPECT_EQ(d->GetAlpha(), 1.0f) << "Show finds the blinking display";
    // Five fades of 21 frames and five pauses of 0.25 s: 180 frames at 60 a second.
    Frames(150);
    EXPECT_EQ(manager->Find(own), d);
    // 21 + 150 = 171 frames is short of the 180, so the display is still there above; with these
    // 30 it is 201 and the blink is over.
    Frames(30);
    EXPECT_EQ(manager->Find(own), nullptr) << "the blink removes its display";

    manager->ShowFlicker(own);
    manager->HideAll();
    EXPECT_EQ(manager->ActiveCount(), 0u);
    // Longer than a whole blink, so every later fade has had its chance to bring a display back.
    Frames(200);
    EXPECT_EQ(manager->ActiveCount(), 0u) << "the rest of the blink shows nothing";

    manager->Show(own);
    manager->ShowFlicker(own);
    // A running fade would stand at 0.5 after ten frames, as measured above, so a full alpha shows
    // that none was started.
    Frames(10);
    EXPECT_EQ(manager->ActiveCount(), 1u) << "a ship with a display does not blink";
    EXPECT_EQ(manager->Find(own)->GetAlpha(), 1.0f);
}

TEST_F(PathDisplayTest, PoolsReuseTheirObjectsAndTheScreenHearsChanges) {
    std::vector<std::string> lines;
    // The sink writes into a local vector. The old one is put back before the first ASSERT, which
    // could otherwise leave the test with a sink that refers to a dead vector.
    auto previous = ui::ScreenLog::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    own->SetTarget(enemy);
    for (int i = 0; i < 3; ++i) {
        manager->Show(own);
        manager->HideAll();
    }
    // The attack target stays set. With the switch on, the custom path goes before it, so the
    // second three rounds show a ribbon.
    own->Engine()->Path().ClearTarget();
    own->Switch()->pathSwitch = true;
    own->Engine()->Path().AddPoints({{0, 0, 100}});
    for (int i = 0; i < 3; ++i) {
        manager->Show(own);
        manager->HideAll();
    }
    ui::ScreenLog::SetSink(previous);
    EXPECT_EQ(manager->Instantiated(), 2) << "one line and one ribbon, then the pools";
    const std::string name = own->AliasName();
    // Only the first and last messages are compared, and these read them; how many come between is
    // left open.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "PathRendererManager: " + name + " target");
    EXPECT_EQ(lines.back(), "PathRendererManager: " + name + " ribbon");
}

} // namespace
} // namespace vor::test
