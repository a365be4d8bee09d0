// The selected ship's panel: the same ship changes nothing, the energy preview bars, the
// energy percentage cut to a whole number, the name markup escaped, and a dead ship hides it.
#include <functional>
#include <string>
#include <vector>

#include "battle/hud/panels/SpaceshipPlane.h"
#include "battle/hud/widgets/HintPlane.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/BufferTrigger.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIEventListener.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor {
namespace {

// Makes a named object under the parent, or at the root when the parent is null.
engine::GameObject* Node(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent != nullptr ? parent->transform() : nullptr);
}

// Fixture that builds the panel's object tree by hand and keeps pointers to the labels and bars
// the tests read. Ships come from HudTest, and most tests select one with SetContent, then step
// frames and look at those widgets.
class ShipPanelTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        panel = MakePanel();
    }
    // A panel in the layout's shape; one made after a ship runs its frame passes after the ship's.
    SpaceshipPlane* MakePanel() {
        // Each call points the label and bar fields at the newest panel, while panel itself
        // changes only where it is assigned. A test that makes a second panel must not read the
        // first one through those fields.
        engine::GameObject* go = engine::GameObject::Create("SpaceshipPlane");
        name = Node(go, "Label_Name")->AddComponent<ui::UILabel>();
        type = Node(go, "Label_ShipType")->AddComponent<ui::UILabel>();
        engine::GameObject* energy = Node(go, "UI_Bg_Energy");
        amount = Node(energy, "Label_Amount")->AddComponent<ui::UILabel>();
        engine::GameObject* fg = Node(energy, "UI_Fg");
        // Three bars share one place: the main one, and under it two overlays for a cost the ship
        // can pay and one it cannot.
        bar = fg->AddComponent<ui::UISlider>();
        enough = Node(fg, "UI_Fg_Enough")->AddComponent<ui::UISlider>();
        notEnough = Node(fg, "UI_Fg_NotEnough")->AddComponent<ui::UISlider>();
        engine::GameObject* state = Node(go, "UI_State");
        tipLabel = Node(Node(state, "UI_Tooltip"), "Label")->AddComponent<ui::UILabel>();
        // Five slots set the limit on icons shown at once. Icon index 0 belongs to Buff_1.
        for (const char* slot : {"Buff_1", "Buff_2", "Buff_3", "Buff_4", "Buff_5"}) {
            Node(state, slot);
        }
        // The buff button is copied, so it comes from a template like the layout's.
        engine::TemplateNode button;
        button.name = "Btn_State";
        button.components.push_back(engine::MakeComponent<ui::TweenAlpha>());
        engine::TemplateNode icon;
        icon.name = "Icon";
        icon.components.push_back(engine::MakeComponent<ui::UITexture>());
        engine::TemplateNode label;
        label.name = "Label";
        label.components.push_back(engine::MakeComponent<ui::UILabel>());
        button.children = {icon, label};
        engine::MakeClonable(button);
        engine::GameObject* made = engine::Object::Instantiate(engine::Template(button), state->transform());
        // Named by hand, so the lookup does not depend on what the instantiated copy is called.
        made->SetName("Btn_State");
        // The button serves only as the pattern for the icons, so it stays hidden itself.
        made->SetActive(false);
        Node(go, "Target_Highlight");
        // Added last, when all the children it works with are in place.
        return go->AddComponent<SpaceshipPlane>();
    }
    void Frame() { engine::Engine::Step(0.1f); }

    SpaceshipPlane* panel = nullptr;
    ui::UILabel *name = nullptr, *type = nullptr, *amount = nullptr, *tipLabel = nullptr;
    ui::UISlider *bar = nullptr, *enough = nullptr, *notEnough = nullptr;
};

TEST_F(ShipPanelTest, TheEnergyPreviewSplitsTheBarIntoEnoughAndNotEnough) {
    float energy = 0.5f;
    // The hook reads the local variable at every call, so a test can change the ship's energy
    // between frames just by assigning it.
    hook::Scoped<&Core::EnergyPercent> e([&](const Core*) { return energy; });
    Core* ship = Ship("Client");
    panel->SetContent(ship);
    // main is the expected value of the main bar. enough is the expected value of whichever
    // overlay is shown, and is not compared when both are hidden.
    struct Case {
        bool preview;
        float cost;
        float main, enough;
        bool enoughShown, notShown;
    };
    // With energy at 0.5, a cost of 0.3 leaves the main bar at 0.2 and the overlay at 0.5, so the
    // stretch between them is what would be spent. A cost of 0.6 empties the main bar and shows
    // the other overlay. A cost of exactly 0.5 still counts as enough.
    const Case cases[] = {{false, 0.3f, 0.5f, 0.0f, false, false},
                          {true, 0.3f, 0.2f, 0.5f, true, false},
                          {true, 0.6f, 0.0f, 0.5f, false, true},
                          {true, 0.5f, 0.0f, 0.5f, true, false},
                          {false, 0.5f, 0.5f, 0.0f, false, false}}; // the preview ends: both overlays go
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        panel->SetPreview(c.preview, c.cost);
        Frame();
        // Compared with a tolerance because 0.5 minus 0.3 in floats need not be the same number as
        // 0.2.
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
    // Just below full: rounding would show 100%, while cutting gives 99%.
    float energy = 0.999f;
    hook::Scoped<&Core::EnergyPercent> e([&](const Core*) { return energy; });
    // The name and the sub type have to be set before Ship is called, since they go into the ship
    // as it is built.
    shipUserName = "[b]Ace[/b]";
    beforeBuild = [](SpaceshipData& d) { d.subType = 2; };
    Core* ship = Ship("Client");
    panel->SetContent(ship);
    EXPECT_EQ(amount->text(), "99%");
    EXPECT_EQ(name->text(), "[ " + ui::UILabel::EscapeSymbols("[b]Ace[/b]") + " ]");
    // Without this, two empty texts would pass the comparison below.
    ASSERT_FALSE(ship->ShipType().empty());
    EXPECT_EQ(type->text(), ship->ShipType());
    energy = 0.25f;
    // The label has to follow the energy through frames alone, without a new SetContent. Half a
    // second is allowed for it.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(amount->text(), "25%");
    // Five more frames and a changed percentage have added no line: the ship is logged when it is
    // selected.
    ASSERT_EQ(screen.Lines().size(), 1u);
    EXPECT_EQ(screen.Lines()[0], "SpaceshipPlane: " + ship->ShipType() + " " + name->text());

    panel->SetContent(ship); // the same ship: nothing
    EXPECT_EQ(screen.Lines().size(), 1u);
}

// Makes the data of one buff. The kind, value and stack limit are fixed, so tests vary the id, the
// icon and the duration.
std::shared_ptr<BufferData> Buff(std::int32_t id, const char* icon, float duration = 10.0f) {
    auto b = std::make_shared<BufferData>(BufferType::KineHurtRise_int);
    b->id = id;
    b->value = 10;
    b->duration = duration;
    b->maxNum = 5;
    b->state = 1;
    b->icon = icon;
    return b;
}

TEST_F(ShipPanelTest, TheFirstFiveIconsInHolderOrderSkipEmptyAndZeroIcons) {
    Core* ship = Ship("Client");
    BufferTrigger* holder = BufferTrigger::Get(ship->gameObject());
    // Keeps the buff data alive for the whole test, because the holder is handed plain pointers.
    std::vector<std::shared_ptr<BufferData>> buffs;
    // The second and third have no usable icon and must not take up a slot. Six are left for five
    // slots, so 2008 is the one that finds no room.
    const std::pair<int, const char*> defs[] = {{2001, "a"}, {2002, ""}, {2003, "0"}, {2004, "b"}, {2005, "c"},
                                                {2006, "d"}, {2007, "e"}, {2008, "f"}};
    for (const auto& [id, icon] : defs) {
        buffs.push_back(Buff(id, icon));
        holder->ApplyBufferByServer(nullptr, ship, buffs.back().get(), 1, -1, BuffAction::Normal, -1);
    }
    panel->SetContent(ship);
    ASSERT_EQ(panel->buffs().Count(), 5);
    const std::string index = std::to_string(ship->Index());
    const char* const ids[] = {"2001", "2004", "2005", "2006", "2007"};
    for (int i = 0; i < 5; ++i) {
        BuffPlane* icon = panel->buffs().Get(i);
        ASSERT_NE(icon, nullptr);
        // An icon's object is named after the ship's index and the buff's id, which lets the test
        // tell which buff sits in which slot.
        EXPECT_EQ(icon->gameObject()->name(), index + "__" + ids[i]);
        EXPECT_EQ(icon->index, i);
        EXPECT_EQ(icon->transform()->parent()->gameObject()->name(), "Buff_" + std::to_string(i + 1));
    }
    // Asking past the last icon gives null.
    EXPECT_EQ(panel->buffs().Get(5), nullptr);
}

TEST_F(ShipPanelTest, AnIconIsNamedOnScreenOnceWhenItAppearsNotWhenTheIconsAreRebuilt) {
    Core* ship = Ship("Client");
    BufferTrigger* holder = BufferTrigger::Get(ship->gameObject());
    auto first = Buff(4001, "a");
    auto second = Buff(4002, "b");
    holder->ApplyBufferByServer(nullptr, ship, first.get(), 1, -1, BuffAction::Normal, -1);
    ui::ScreenLog::Capture screen;
    panel->SetContent(ship);
    const std::string index = std::to_string(ship->Index());
    // Applying the first buff again and adding the second both make the panel build its icons
    // anew. The first icon must not be logged again either time.
    holder->ApplyBufferByServer(nullptr, ship, first.get(), 1, -1, BuffAction::Normal, -1); // again: a rebuild
    Frame();
    holder->ApplyBufferByServer(nullptr, ship, second.get(), 1, -1, BuffAction::Normal, -1);
    Frame();
    std::vector<std::string> buffLines;
    for (const std::string& line : screen.Lines()) {
        // The panel writes its own line when the ship is selected, so only the icons' lines are
        // compared.
        if (line.rfind("BuffPlane: ", 0) == 0) {
            buffLines.push_back(line);
        }
    }
    EXPECT_EQ(buffLines, (std::vector<std::string>{"BuffPlane: " + index + "__4001 1",
                                                   "BuffPlane: " + index + "__4002 1"}));
    EXPECT_EQ(panel->buffs().Count(), 2);
}

// The picture is the highlight template of the ship's model; each buff's icon comes from the
// buff icons.
TEST_F(ShipPanelTest, TheHighlightAndTheBuffIconsAreLoadedByName) {
    // LoadOriginal is overloaded, and the hook needs one exact function as its template argument.
    // The cast picks this overload.
    constexpr auto kLoadTexture = static_cast<void (ResourcesManager::*)(
        const std::type_info&, AssetType, std::string_view, LoadCB, lua::Function, eResourceType, bool, LoadParams)>(
        &ResourcesManager::LoadOriginal);
    std::vector<std::string> loads;
    hook::Scoped<kLoadTexture> textures([&](ResourcesManager*, const std::type_info&, AssetType type,
                                            std::string_view path, LoadCB, lua::Function, eResourceType, bool,
                                            LoadParams) {
        if (type == AssetType::AT_Texture) {
            loads.emplace_back(path);
        }
    });
    // Both hooks write to the same list, so the check also covers the order: the highlight first,
    // then the buff icon. Neither calls back, so no asset ever arrives.
    hook::Scoped<&FightResourceFactory::LoadResourceAsync> pictures(
        [&](std::string_view name, FightResourceFactory::OnObject, FightResourceType, eResourceType) {
            loads.emplace_back(name);
        });
    beforeBuild = [](SpaceshipData& d) { d.model = "frigate7"; };
    Core* ship = Ship("Client");
    BufferTrigger* holder = BufferTrigger::Get(ship->gameObject());
    auto buff = Buff(7001, "armour_up");
    holder->ApplyBufferByServer(nullptr, ship, buff.get(), 1, -1, BuffAction::Normal, -1);
    panel->SetContent(ship);
    EXPECT_EQ(loads, (std::vector<std::string>{"Prefabs/ShipHighlight/frigate7_Highlight",
                                               "Textures/Icon/BuffIcon/armour_up"}));
}

// A tap on a buff icon shows the effect's text in the tooltip.
TEST_F(ShipPanelTest, ATapOnABuffShowsItsText) {
    Core* ship = Ship("Client");
    BufferTrigger* holder = BufferTrigger::Get(ship->gameObject());
    auto buff = Buff(6001, "a");
    buff->describe = "Kinetic damage +%s";
    holder->ApplyBufferByServer(nullptr, ship, buff.get(), 1, -1, BuffAction::Normal, -1);
    panel->SetContent(ship);
    ASSERT_EQ(panel->buffs().Count(), 1);
    // The expected text is taken from the effect itself, so the test checks that the tap shows
    // that text and not how the text is worded.
    const std::string text = ui::Localization::Get(holder->GetEffect(6001)->ToString());
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(ui::UIEventListener::Click(panel->buffs().Get(0)->gameObject()));
    EXPECT_EQ(tipLabel->text(), text);
}

// Another ship's selection takes the tooltip of the last one away.
TEST_F(ShipPanelTest, ANewShipFadesTheTooltipOut) {
    Core* first = Ship("Client");
    Core* second = Ship("Client");
    panel->SetContent(first);
    // The fixture adds no HintPlane to the tooltip, so finding one here shows that the panel has
    // set it up.
    HintPlane* tip = tipLabel->transform()->parent()->GetComponent<HintPlane>();
    ASSERT_NE(tip, nullptr);
    tip->SetClickFadeIn(true, "Shield boost");
    ASSERT_EQ(tipLabel->text(), "Shield boost");
    panel->SetContent(second);
    // Checked without a frame in between: the text and the label must be gone as soon as
    // SetContent returns.
    EXPECT_EQ(tipLabel->text(), "");
    EXPECT_FALSE(tipLabel->gameObject()->activeSelf());
}

// Effects sharing an id get one icon, named on screen once; an effect that is not enabled gets
// none.
TEST_F(ShipPanelTest, EffectsSharingAnIdGetOneIconAndDisabledOnesNone) {
    Core* ship = Ship("Client");
    BufferTrigger* holder = BufferTrigger::Get(ship->gameObject());
    auto kinetic = Buff(5001, "a");
    auto stronger = std::make_shared<BufferData>(*kinetic); // another value: another effect, the same id
    stronger->value = 20;
    auto off = Buff(5002, "b");
    for (BufferData* b : {kinetic.get(), stronger.get(), off.get()}) {
        holder->ApplyBufferByServer(nullptr, ship, b, 1, -1, BuffAction::Normal, -1);
    }
    // The holder does keep three separate effects, so the single icon below is the panel's doing.
    ASSERT_EQ(holder->Effects().size(), 3u);
    // Effects are listed in the order they were applied, so the third is the one with id 5002.
    holder->Effects()[2]->SetIsEnable(false);
    ui::ScreenLog::Capture screen;
    panel->SetContent(ship);
    ASSERT_EQ(panel->buffs().Count(), 1);
    const std::string index = std::to_string(ship->Index());
    EXPECT_EQ(panel->buffs().Get(0)->gameObject()->name(), index + "__5001");
    std::vector<std::string> buffLines;
    for (const std::string& line : screen.Lines()) {
        if (line.rfind("BuffPlane: ", 0) == 0) {
            buffLines.push_back(line);
        }
    }
    EXPECT_EQ(buffLines, std::vector<std::string>{"BuffPlane: " + index + "__5001 1"});
}

TEST_F(ShipPanelTest, ASingleStackBlinksNearItsEndAndAStackOfThreeShowsItsCountAndNeverBlinks) {
    Core* ship = Ship("Client");
    BufferTrigger* holder = BufferTrigger::Get(ship->gameObject());
    // All three last 1 s, so the elapsed time reads directly as a share: 0.65 s gone is 35 % left.
    // They differ in their stacks: 1, 3 and 2.
    auto single = Buff(3001, "s", 1.0f);
    auto triple = Buff(3002, "t", 1.0f);
    auto twice = Buff(3003, "w", 1.0f);
    holder->ApplyBufferByServer(nullptr, ship, single.get(), 1, -1, BuffAction::Normal, -1);
    holder->ApplyBufferByServer(nullptr, ship, triple.get(), 3, -1, BuffAction::Normal, -1);
    holder->ApplyBufferByServer(nullptr, ship, twice.get(), 2, -1, BuffAction::Normal, -1);
    panel->SetContent(ship);
    ASSERT_EQ(panel->buffs().Count(), 3);
    BuffPlane* one = panel->buffs().Get(0);
    BuffPlane* three = panel->buffs().Get(1);
    EXPECT_EQ(three->additionLabel->text(), "3");
    EXPECT_EQ(panel->buffs().Get(2)->additionLabel->text(), "2");
    // A single stack shows no number.
    EXPECT_EQ(one->additionLabel->text(), "");
    // Steps of 0.05 s, so the blink's start is seen within 30 % of the end, not only at 20 %.
    auto runTo = [&](float elapsed) {
        // Compares with the effect's own timer rather than counting steps, with 0.01 s of room for
        // rounding. The null check ends the loop if the effect runs out first.
        while (holder->GetEffect(3001) != nullptr && holder->GetEffect(3001)->durationTimer() < elapsed - 0.01f) {
            engine::Engine::Step(0.05f);
        }
    };
    runTo(0.65f);
    EXPECT_FALSE(one->animationing) << "35 % left";
    runTo(0.75f);
    EXPECT_TRUE(one->animationing) << "25 % left";
    // The stack of three is just as close to its end, so it is the count that keeps it from
    // blinking.
    EXPECT_FALSE(three->animationing);
    EXPECT_EQ(three->additionLabel->text(), "3");
    EXPECT_EQ(panel->buffs().Get(2)->additionLabel->text(), "2") << "kept by every frame";
    // Renewed, the buff has its whole time again: above 70 % the blink stops at full alpha.
    ui::TweenAlpha* blink = one->alpha.get();
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->enabled());
    // Puts the timer back to the start. The icon notices in its next frame, hence the Frame before
    // the checks.
    holder->GetEffect(3001)->RefreshBuffer();
    Frame();
    EXPECT_FALSE(one->animationing);
    EXPECT_FALSE(blink->enabled());
    // The blink may stop at any point of its fade, so the alpha must be set back to full or the
    // icon would stay half faded.
    EXPECT_EQ(blink->value(), 1.0f);
}

// Whatever takes a shown buff away, its icon never reads it again: not in its own frame pass
// (which still runs in the frame its panel rebuilds, as the old icons go only at the frame's
// end), nor in a tap or the release of a press held meanwhile. Both pass orders: a panel made
// before the ship runs before the holder, one made after runs after it.
TEST_F(ShipPanelTest, AnIconNeverReadsABuffItsHolderNoLongerLists) {
    // One way for a buff to go. shipDies marks the case where the holder goes with the ship and
    // must not be touched afterwards.
    struct Case {
        const char* what;
        std::function<void(Core*, BufferTrigger*)> takeAway; // none: the buff runs out
        bool shipDies;
    };
    const Case cases[] = {
        {"it runs out", nullptr, false},
        {"the server clears it",
         [](Core*, BufferTrigger* holder) { holder->ClearBufferByServer(5001, 1, -1, BuffAction::Normal, -1); }, false},
        {"the holder is cleared", [](Core*, BufferTrigger* holder) { holder->Clear(); }, false},
        {"the ship dies",
         [](Core* ship, BufferTrigger*) {
             ship->SetIsDead(true);
             // The object lives on until the end of the frame, so the panel and the icon still run
             // once with a dead ship.
             engine::Object::Destroy(ship->gameObject());
         },
         true},
    };
    // Clicks and presses both report here, so any text shown for the lost buff ends up in one
    // list.
    std::vector<std::string> tips;
    hook::Scoped<&HintPlane::SetClickFadeIn> click(
        [&](HintPlane*, bool, const std::string& text) { tips.push_back(text); });
    hook::Scoped<&HintPlane::SetPressFadeIn> press(
        [&](HintPlane*, bool, const std::string& text) { tips.push_back(text); });
    for (const Case& c : cases) {
        for (const bool panelFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (panelFirst ? ", panel made first" : ", panel made after the ship"));
            Core* ship = Ship("Client");
            // The fixture's panel was made in SetUp, before this ship. A new one made here comes
            // after it, which gives the other pass order.
            SpaceshipPlane* shown = panelFirst ? panel : MakePanel();
            BufferTrigger* holder = BufferTrigger::Get(ship->gameObject());
            // Long enough to outlast the first frame of 0.1 s, and short enough to run out within
            // the five frames below.
            auto power = Buff(5001, "p", 0.25f);
            holder->ApplyBufferByServer(nullptr, ship, power.get(), 1, -1, BuffAction::Normal, -1);
            shown->SetContent(ship);
            Frame();
            ASSERT_EQ(shown->buffs().Count(), 1);
            // A Ref instead of a plain pointer, because the icon's object is destroyed during the
            // loop and each round has to ask whether it still exists.
            engine::Ref<ui::UIEventListener> icon = ui::UIEventListener::Get(shown->buffs().Get(0)->gameObject());
            icon->onPress(icon->gameObject(), true);
            ASSERT_EQ(tips.size(), 1u) << "the held icon shows its buff";
            // From here on the list must stay empty: any entry would be a text of the buff that
            // was taken away.
            tips.clear();

            if (c.takeAway) {
                c.takeAway(ship, holder);
            }
            for (int frame = 0; frame < 5; ++frame) {
                // A dying ship goes at the end of its frame, with its holder.
                const bool gone = c.shipDies ? frame > 0 : holder->GetEffect(5001) == nullptr;
                // Tap and release are sent only once the buff is gone but the icon still exists.
                // That short overlap is when an icon could read a buff that is no longer there.
                if (ui::UIEventListener* l = icon.get(); l != nullptr && gone) {
                    l->onClick(l->gameObject());
                    l->onPress(l->gameObject(), false);
                }
                Frame();
            }
            EXPECT_TRUE(tips.empty()) << "a tooltip of a buff that is gone";
            // After the ship's death the holder has been destroyed with it, so it is asked only in
            // the other cases.
            if (!c.shipDies) {
                EXPECT_EQ(holder->GetEffect(5001), nullptr);
                EXPECT_EQ(shown->buffs().Count(), 0);
            }
            // Lets go of the ship before the next round, since the fixture's panel is used again
            // and would otherwise still show this one.
            shown->SetContent(nullptr);
            tips.clear();
        }
    }
}

TEST_F(ShipPanelTest, ADeadShipOrNoShipHidesThePanel) {
    Core* ship = Ship("Client");
    panel->SetContent(ship);
    Frame();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    ship->SetIsDead(true);
    // Death hides the panel in its next frame, while SetContent below shows or hides it at once.
    Frame();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    Core* other = Ship("Client");
    // A panel hidden by a dead ship must come back for the next living one.
    panel->SetContent(other);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    panel->SetContent(nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

} // namespace
} // namespace vor
