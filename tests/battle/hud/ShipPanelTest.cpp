// The selected ship's panel: the same ship changes nothing, the energy preview bars, the
// energy percentage cut to a whole number, the name markup escaped, and a dead ship hides it.
#include "battle/hud/SpaceshipPlane.h"
#include "platform/engine/Engine.h"
#include "platform/hook/Hook.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor {
namespace {

// A panel is put together by hand from named child objects and given ships, and the tests read its
// labels, sliders and active state. The ship's energy comes from a hook that returns a local
// variable, so a test sets the energy by assigning to it. Some changes show as soon as the content
// is set, others only after a frame is stepped.
engine::GameObject* Node(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent != nullptr ? parent->transform() : nullptr);
}

class ShipPanelTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("SpaceshipPlane");
        name = Node(go, "Label_Name")->AddComponent<ui::UILabel>();
        type = Node(go, "Label_ShipType")->AddComponent<ui::UILabel>();
        engine::GameObject* energy = Node(go, "UI_Bg_Energy");
        amount = Node(energy, "Label_Amount")->AddComponent<ui::UILabel>();
        engine::GameObject* fg = Node(energy, "UI_Fg");
        bar = fg->AddComponent<ui::UISlider>();
        enough = Node(fg, "UI_Fg_Enough")->AddComponent<ui::UISlider>();
        notEnough = Node(fg, "UI_Fg_NotEnough")->AddComponent<ui::UISlider>();
        engine::GameObject* state = Node(go, "UI_State");
        Node(state, "UI_Tooltip");
        Node(state, "Buff_1");
        Node(go, "Target_Highlight");
        // Added last, when all the named children and their widgets already exist for it to find.
        panel = go->AddComponent<SpaceshipPlane>();
    }
    void Frame() { engine::Engine::Step(0.1f); }

    SpaceshipPlane* panel = nullptr;
    ui::UILabel *name = nullptr, *type = nullptr, *amount = nullptr;
    ui::UISlider *bar = nullptr, *enough = nullptr, *notEnough = nullptr;
};

TEST_F(ShipPanelTest, TheEnergyPreviewSplitsTheBarIntoEnoughAndNotEnough) {
    float energy = 0.5f;
    hook::Scoped<&Core::EnergyPercent> e([&](const Core*) { return energy; });
    Core* ship = Ship("Client");
    panel->SetContent(ship);
    struct Case {
        bool preview;
        float cost;
        // `enough` is the value expected on whichever of the two preview bars is shown, not only
        // on the one with that name.
        float main, enough;
        bool enoughShown, notShown;
    };
    // With energy 0.5, a cost of 0.3 leaves 0.2 on the main bar, and the "enough" bar shows the
    // full 0.5 behind it. A cost of 0.6 cannot be paid: the main bar drops to 0 and the "not
    // enough" bar shows 0.5. A cost equal to the energy still counts as enough.
    const Case cases[] = {{false, 0.3f, 0.5f, 0.0f, false, false},
                          {true, 0.3f, 0.2f, 0.5f, true, false},
                          {true, 0.6f, 0.0f, 0.5f, false, true},
                          {true, 0.5f, 0.0f, 0.5f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        panel->SetPreview(c.preview, c.cost);
        Frame();
        EXPECT_NEAR(bar->value(), c.main, 1e-6f);
        EXPECT_EQ(enough->gameObject()->activeSelf(), c.enoughShown);
        EXPECT_EQ(notEnough->gameObject()->activeSelf(), c.notShown);
        if (c.enoughShown) {
            EXPECT_FLOAT_EQ(enough->value(), c.enough);
        }
        if (c.notShown) {
            EXPECT_FLOAT_EQ(notEnough->value(), c.enough);
        }
    }
}

TEST_F(ShipPanelTest, TheLabelsShowTheShipAndTheEnergyCutToAWholePercent) {
    ui::ScreenLog::Capture screen;
    // Rounding would give 100%; cutting gives 99%.
    float energy = 0.999f;
    hook::Scoped<&Core::EnergyPercent> e([&](const Core*) { return energy; });
    shipUserName = "[b]Ace[/b]";
    Core* ship = Ship("Client");
    panel->SetContent(ship);
    EXPECT_EQ(amount->text(), "99%");
    EXPECT_EQ(name->text(), "[ " + ui::UILabel::EscapeSymbols("[b]Ace[/b]") + " ]");
    energy = 0.25f;
    // Half a second of frames; the test leaves open on which of them the label catches up.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(amount->text(), "25%");
    // The energy change added no line of its own. This is an assertion because the next check
    // indexes the first line.
    ASSERT_EQ(screen.Lines().size(), 1u);
    EXPECT_EQ(screen.Lines()[0], "SpaceshipPlane: " + ship->ShipType() + " " + name->text());

    panel->SetContent(ship); // the same ship: nothing
    EXPECT_EQ(screen.Lines().size(), 1u);
}

TEST_F(ShipPanelTest, ADeadShipOrNoShipHidesThePanel) {
    Core* ship = Ship("Client");
    panel->SetContent(ship);
    Frame();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    ship->SetIsDead(true);
    // Death is picked up by the next frame, whereas setting a ship or null below takes effect
    // without one.
    Frame();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    Core* other = Ship("Client");
    panel->SetContent(other);
    // A live ship brings back a panel that a dead one had hidden.
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    panel->SetContent(nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

} // namespace
} // namespace vor
