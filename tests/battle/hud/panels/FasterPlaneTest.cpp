// The quick ship-select strip on the screen layout of data/: cards made and taken over, the
// hull stages, the tactic device marks, the warning tip off the view's centre, clicks,
// wrecks and the selection frame.

#include <gtest/gtest.h>

#include <array>

#include "battle/hud/panels/FasterPlane.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/skills/PreviewManager.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UITextureWidgets.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor::test {
namespace {

using Logic::Fight::FasterIt;
using Logic::Fight::FasterPlane;

// The cast picks one exact signature of LoadOriginal, and constexpr lets the resulting member
// pointer serve as the template argument of hook::Scoped below.
constexpr auto kLoadOriginal =
    static_cast<void (ResourcesManager::*)(const std::type_info&, AssetType, std::string_view, LoadCB, lua::Function,
                                           eResourceType, bool, LoadParams)>(&ResourcesManager::LoadOriginal);

// Each test gets an opened battle HUD with the strip switched on. The strip pointer is borrowed
// from the presenter's uiFasterPanel, so tests must not delete it.
class FasterPlaneTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Open();
        strip = presenter->uiFasterPanel.get();
        ASSERT_NE(strip, nullptr);
        strip->SetActive(true);
    }
    // One refresh of the strip (its period is 0.45 s).
    static void Refresh() { engine::Engine::Step(0.5f); }
    // Makes a ship of the player "Client" with the given number of tactic devices. The model name
    // is built from the ship's index, so the highlight picture path shows which ship it was asked
    // for.
    Core* Own(int tactics = 0) {
        Core* ship = Ship("Client", tactics);
        ship->Data()->model = "m" + std::to_string(ship->Index());
        return ship;
    }
    // Gives the ship a captain. The tests call this before SetFaster, because the head picture is
    // requested while the card is being filled.
    static void Captain(Core* ship, const char* icon) {
        ship->Data()->captain = std::make_shared<CaptainData>();
        ship->Data()->captain->icon = icon;
    }
    // Ids in the strip's own card order, so comparing the list checks count, order and numbering
    // at once.
    std::vector<std::int32_t> Ids() const {
        std::vector<std::int32_t> ids;
        for (const auto& card : strip->cards()) {
            ids.push_back(card->id);
        }
        return ids;
    }
    // Reads the object's own flag, not its parents': a mark can be on inside a hidden slot. An
    // empty reference counts as off.
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    template <class T> static bool On(const engine::Ref<T>& widget) {
        return widget && widget->gameObject()->activeSelf();
    }

    FasterPlane* strip = nullptr;
};

// How the ship of an earlier card left decides whether a newcomer may take the card over.
enum class Leaves { Nobody, Dies, Goes, Wrecked };

// Each case makes two cards, lets one ship leave in its own way, then adds a newcomer. For "a dead
// ship's card" the limit is 2 and two cards exist, so no third is made; ship 1 lives and ship 2 is
// dead, so the newcomer lands on card 2 and the ids stay 1, 2.
TEST_F(FasterPlaneTest, OverlayAtTheLimitTakesTheFirstFreeCardOverElseNoCard) {
    struct Case {
        const char* name;
        bool overlay;
        // The limit has an effect only together with the overlay flag: the first case has a limit
        // of 2 and still ends with three cards.
        int max;
        int second; // the card whose ship leaves (1-based; the first two are made first)
        Leaves how;
        std::vector<std::int32_t> ids;
        int shipOf; // the card that shows the newcomer, 0 for none
    };
    const Case cases[] = {
        {"without the flag every ship gets a card", false, 2, 1, Leaves::Dies, {1, 2, 3}, 3},
        {"at the limit with no free card", true, 2, 1, Leaves::Nobody, {1, 2}, 0},
        {"below the limit a new card", true, 4, 1, Leaves::Dies, {1, 2, 3}, 3},
        {"a dead ship's card", true, 2, 2, Leaves::Dies, {1, 2}, 2},
        {"a destroyed ship's card", true, 2, 1, Leaves::Goes, {1, 2}, 1},
        {"a wreck's card", true, 2, 2, Leaves::Wrecked, {1, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the strip afresh, so that each case can count its card ids from 1.
        strip->Initialize();
        engine::Engine::Step(0.1f); // the old cards go at the end of the frame
        Core* ships[2] = {Own(), Own()};
        for (Core* s : ships) {
            strip->SetFaster(s, c.overlay, c.max);
        }
        Core* leaving = ships[c.second - 1];
        if (c.how == Leaves::Dies) {
            leaving->SetIsDead(true);
        } else if (c.how == Leaves::Goes) {
            // No frame runs between here and the newcomer's SetFaster, so the ship has to be gone
            // at once and not at the end of the frame.
            engine::Object::DestroyImmediate(leaving->gameObject());
        } else if (c.how == Leaves::Wrecked) {
            // This ship stays alive: its card is free because it became a wreck, not because the
            // ship died.
            strip->UnSetFaster(leaving);
        }
        // Capturing starts after the first two cards, so their lines stay out and the newcomer's
        // line must be the only one.
        ui::ScreenLog::Capture lines;
        Core* newcomer = Own();
        newcomer->Data()->isSystemShip = true; // lent by the system: its card carries the help mark
        strip->SetFaster(newcomer, c.overlay, c.max);
        EXPECT_EQ(Ids(), c.ids);
        for (const auto& other : strip->cards()) {
            if (other->core.get() != newcomer && other->core) {
                EXPECT_FALSE(On(other->help)) << "card " << other->id; // the fleet's own ships
            }
        }
        FasterIt* card = strip->CardOf(newcomer);
        // Zero can stand for "no card" because card ids start at 1.
        EXPECT_EQ(card != nullptr ? card->id : 0, c.shipOf);
        if (card != nullptr) {
            EXPECT_EQ(lines.Lines(), std::vector<std::string>{"FasterPlane: card " + std::to_string(c.shipOf) + " " +
                                                              newcomer->gameObject()->name()});
            EXPECT_EQ(card->object->name(), std::to_string(card->id));
            EXPECT_FALSE(On(card->broken)); // a fresh look: full high bar, no wreck, no marks
            EXPECT_TRUE(On(card->hp1));
            EXPECT_FLOAT_EQ(card->hp1->fillAmount, 1.0f);
            EXPECT_TRUE(On(card->help));
        } else {
            EXPECT_TRUE(lines.Lines().empty());
        }
    }
    // Ids are never reused: the strip counts on after takeovers.
    strip->SetFaster(Own(), false, 2);
    // The last case ended with cards 1 and 2, the second taken over under its old id. The next new
    // card is therefore 3 and sits at the end of the list.
    EXPECT_EQ(strip->cards().back()->id, 3);
}

// With a limit of 1 the second ship must take over the first one's card. Picture loads are held
// back and answered by hand, which lets an old answer arrive after the takeover.
TEST_F(FasterPlaneTest, ATakenOverCardShowsTheNewShipsCaptainAndDropsTheOldOnesTexts) {
    struct Load {
        std::string path;
        LoadCB done;
    };
    std::vector<Load> heads;
    // Texture requests are kept with their callbacks, and none completes until the test calls
    // done. Other asset types are dropped without an answer.
    hook::Scoped<kLoadOriginal> loads([&](ResourcesManager*, const std::type_info&, AssetType type,
                                          std::string_view path, LoadCB cb, lua::Function, eResourceType, bool,
                                          LoadParams) {
        if (type == AssetType::AT_Texture) {
            heads.push_back({std::string(path), std::move(cb)});
        }
    });
    std::vector<std::string> pictures;
    hook::Scoped<&FightResourceFactory::LoadResourceAsync> picture(
        [&](std::string_view name, FightResourceFactory::OnObject, FightResourceType, eResourceType) {
            pictures.emplace_back(name);
        });
    Core* old = Own();
    Captain(old, "vega");
    strip->SetFaster(old, true, 1);
    FasterIt* card = strip->CardOf(old);
    ASSERT_NE(card, nullptr);
    engine::Texture texture;
    heads[0].done(&texture, {});
    EXPECT_EQ(card->captainHead->mainTexture(), &texture);
    // Both texts are filled by hand, so the takeover has something to clear.
    card->captainTip->SetText("Shields down");
    card->tip->SetText("Hull breach");
    old->SetIsDead(true);

    Core* next = Own();
    Captain(next, "orion");
    // The name carries a markup tag. In the expected line its opening bracket is written as "[[]",
    // which keeps "[b]" from being taken as formatting.
    next->Data()->name = "[b]Orion";
    ui::ScreenLog::Capture lines;
    strip->SetFaster(next, true, 1);
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{"FasterPlane: card 1 [[]b]Orion"}); // shown as written
    // The very same card object is reused, so the pointer taken before the takeover still holds.
    ASSERT_EQ(strip->CardOf(next), card);
    // The old head goes at once, before the new captain's picture has arrived.
    EXPECT_EQ(card->captainHead->mainTexture(), nullptr);
    EXPECT_EQ(card->captainTip->text(), "");
    EXPECT_EQ(card->tip->text(), "");
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[1].path, "Textures/Icon/RoleIcon/Head_3/orion");
    EXPECT_EQ(pictures, (std::vector<std::string>{"Prefabs/ShipHighlight/" + old->Data()->model + "_Highlight",
                                                  "Prefabs/ShipHighlight/" + next->Data()->model + "_Highlight"}));
    engine::Texture late;
    heads[0].done(&late, {}); // the old captain's head, arriving again late: never shown
    EXPECT_EQ(card->captainHead->mainTexture(), nullptr);
    // The stale answer must not use up the current request: the new captain's own picture is still
    // accepted after it.
    heads[1].done(&texture, {});
    EXPECT_EQ(card->captainHead->mainTexture(), &texture);
}

// One card runs through all cases in order, so each expected line depends on the stage the case
// before left. Both limits belong to the middle stage: 0.61 is high and 0.6 middle, 0.2 is still
// middle and 0.19 low.
TEST_F(FasterPlaneTest, TheHullShowsOneBarByStageAndTellsEachChange) {
    std::vector<const SpaceshipData*> parts; // each refresh lights the picture's damaged parts
    hook::Scoped<&previewData::Update> marked([&](previewData*, const SpaceshipData* d) { parts.push_back(d); });
    Core* ship = Own();
    strip->SetFaster(ship, false, 4);
    FasterIt* card = strip->CardOf(ship);
    struct Case {
        float hull;
        int bar; // 1 high, 2 middle, 3 low
        // Null where the stage stays the same, in which case nothing may be logged.
        const char* line;
    };
    // The last step jumps from low straight to high and logs one line, with none for the middle
    // stage it skips.
    const Case cases[] = {{0.9f, 1, nullptr},
                          {0.61f, 1, nullptr},
                          {0.6f, 2, "FasterPlane: card 1 hull middle"},
                          {0.2f, 2, nullptr},
                          {0.19f, 3, "FasterPlane: card 1 hull low"},
                          {0.0f, 3, nullptr},
                          {1.0f, 1, "FasterPlane: card 1 hull high"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hull);
        ui::ScreenLog::Capture lines;
        ship->SetHpPercent(c.hull);
        Refresh();
        EXPECT_EQ(On(card->hp1), c.bar == 1);
        EXPECT_EQ(On(card->hp2), c.bar == 2);
        EXPECT_EQ(On(card->hp3), c.bar == 3);
        // All three bars get the fill, the hidden ones too; only their active flags differ.
        for (ui::UISprite* bar : {card->hp1.get(), card->hp2.get(), card->hp3.get()}) {
            EXPECT_FLOAT_EQ(bar->fillAmount, c.hull);
        }
        EXPECT_EQ(lines.Lines(), c.line != nullptr ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
    // One entry per refresh, even when the stage did not change, and none from SetFaster itself,
    // since the hook was in place before it.
    EXPECT_EQ(parts, std::vector<const SpaceshipData*>(std::size(cases), ship->Data()));
}

TEST_F(FasterPlaneTest, TacticSlotsFollowTheDevicesAndMarkTheUsableOnes) {
    bool usable = true;
    // The hook reads the local flag by reference, so each case changes the answer for every device
    // by setting it.
    hook::Scoped<&DeviceData::canUse> canUse([&](const DeviceData*) { return usable; });
    struct Case {
        int devices;
        bool usable;
        std::array<bool, 3> slots;
        bool marks;
    };
    // Slots follow the number of devices and marks follow usability: three unusable devices show
    // three slots with no mark or effect lit.
    const Case cases[] = {{0, true, {false, false, false}, false},
                          {2, true, {true, true, false}, true},
                          {3, false, {true, true, true}, false},
                          {1, true, {true, false, false}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devices);
        usable = c.usable;
        Core* ship = Own(c.devices);
        strip->SetFaster(ship, false, 4);
        FasterIt* card = strip->CardOf(ship);
        Refresh();
        const engine::Ref<engine::GameObject>* marks[] = {&card->skill1, &card->skill2, &card->skill3};
        const engine::Ref<engine::GameObject>* effects[] = {&card->skill1Effect, &card->skill2Effect,
                                                            &card->skill3Effect};
        for (int n = 0; n < 3; ++n) {
            // The slot is the parent of the mark, so it can be shown while the mark inside it is
            // off.
            EXPECT_EQ((*marks[n])->transform()->parent()->gameObject()->activeSelf(), c.slots[n]) << n;
            if (c.slots[n]) {
                EXPECT_EQ(On(*marks[n]), c.marks) << n;
                EXPECT_EQ(On(*effects[n]), c.marks) << n;
            }
        }
    }
}

TEST_F(FasterPlaneTest, APushedWarningReplaysItsTipWhileTheShipIsOffTheViewsCentre) {
    engine::Time::SetRealClock([] { return 100.0; });
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    Core* ahead = Own();
    Core* aside = Own();
    Core* captained = Own();
    Core* at30 = Own(); // within about 34.9 degrees of the view's centre
    Core* at40 = Own(); // beyond it
    Captain(captained, "");
    // Seen from the origin along +z, this ship is at 0 degrees. The next two are about 84 degrees
    // to the right and left (100 across, 10 ahead), and the last two at 30 and 40 degrees, either
    // side of the limit.
    ahead->transform()->SetPosition({0.0f, 0.0f, 100.0f});
    aside->transform()->SetPosition({100.0f, 0.0f, 10.0f});
    captained->transform()->SetPosition({-100.0f, 0.0f, 10.0f});
    at30->transform()->SetPosition({50.0f, 0.0f, 86.6f});
    at40->transform()->SetPosition({64.3f, 0.0f, 76.6f});
    for (Core* s : {ahead, aside, captained, at30, at40}) {
        strip->SetFaster(s, false, 4);
        ASSERT_NE(s->Msg(), nullptr);
        s->Msg()->Push("Evade");
    }
    // Waits at most 40 frames of 0.1 s, about 4 seconds, for the pushed warning to become the
    // current one.
    for (int frame = 0; frame < 40 && aside->Msg()->PushWarning().empty(); ++frame) {
        engine::Engine::Step(0.1f); // the ships' queues pace the warnings in
    }
    ASSERT_EQ(aside->Msg()->PushWarning(), "Evade");
    FasterIt* a = strip->CardOf(ahead);
    FasterIt* b = strip->CardOf(aside);
    FasterIt* c = strip->CardOf(captained);
    // The second round shows that a warning still standing restarts its tip at each refresh, not
    // just when it first appears.
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        Refresh(); // the fades ran on in the frame's updates before the strip's refresh
        EXPECT_EQ(a->tip->text(), "");
        EXPECT_NE(a->tipTween->tweenFactor(), 0.0f); // straight ahead: never replayed
        EXPECT_EQ(b->tip->text(), "Evade");
        EXPECT_EQ(b->tipTween->tweenFactor(), 0.0f); // restarted
        EXPECT_TRUE(b->tipTween->enabled());
        // A ship with a captain shows the warning in the captain's tip and leaves the plain one
        // empty.
        EXPECT_EQ(c->captainTip->text(), "Evade");
        EXPECT_EQ(c->tip->text(), "");
        EXPECT_EQ(c->captainTipTween->tweenFactor(), 0.0f);
        EXPECT_EQ(strip->CardOf(at30)->tip->text(), "");
        EXPECT_EQ(strip->CardOf(at40)->tip->text(), "Evade");
    }
    engine::Time::SetRealClock(nullptr);
}

TEST_F(FasterPlaneTest, ClicksFollowLiveShipsAndADeadOneClearsTheSelection) {
    std::vector<Core*> followed;
    hook::Scoped<&GameProxy::LogicRequestFollowSpaceship> follow(
        [&](GameProxy*, Core* core) { followed.push_back(core); });
    Core* a = Own();
    Core* b = Own();
    strip->SetFaster(a, false, 4);
    strip->SetFaster(b, false, 4);
    FasterIt* ca = strip->CardOf(a);
    FasterIt* cb = strip->CardOf(b);
    EXPECT_TRUE(ui::UIEventListener::Click(ca->object.get()));
    EXPECT_TRUE(ui::UIEventListener::Click(ca->object.get())); // already selected: asks again
    EXPECT_EQ(followed, (std::vector<Core*>{a, a}));
    EXPECT_TRUE(On(ca->selection));
    EXPECT_FALSE(On(cb->selection));
    // Selecting from code moves the frame but sends no follow request: the count is still 2
    // further down.
    strip->Selection(b);
    EXPECT_FALSE(On(ca->selection));
    EXPECT_TRUE(On(cb->selection));
    b->SetIsDead(true);
    // The click still reaches the card, but a dead ship is not followed and the frame goes out on
    // both cards.
    EXPECT_TRUE(ui::UIEventListener::Click(cb->object.get()));
    EXPECT_EQ(followed.size(), 2u);
    EXPECT_FALSE(On(ca->selection));
    EXPECT_FALSE(On(cb->selection));
    strip->Selection(b); // a dead ship is never selected
    EXPECT_FALSE(On(cb->selection));

    // A card renamed by layout data is not parsed into another card's id.
    strip->Selection(a);
    log::Capture errors;
    // The click finds its card by the object's name. Reading just the leading digit of "1x" would
    // give card 1 and follow its ship; the whole name has to be a number.
    ca->object->SetName("1x");
    EXPECT_TRUE(ui::UIEventListener::Click(ca->object.get()));
    EXPECT_TRUE(errors.Contains("FasterPlane.onFasterClick : "));
    EXPECT_EQ(followed.size(), 2u);
    // A name that cannot be read leaves the selection as it was, unlike a click on a dead ship's
    // card.
    EXPECT_TRUE(On(ca->selection));
}

TEST_F(FasterPlaneTest, ARemovedShipLeavesAWreckAndOneWithoutACardChangesNothing) {
    Core* ship = Own(2);
    strip->SetFaster(ship, false, 4);
    FasterIt* card = strip->CardOf(ship);
    // Brings up the two device slots first, so that finding them hidden later proves the wreck hid
    // them.
    Refresh();
    strip->Selection(ship);
    ui::ScreenLog::Capture lines;
    strip->UnSetFaster(Own()); // no card
    strip->UnSetFaster(nullptr);
    EXPECT_TRUE(lines.Lines().empty());
    EXPECT_TRUE(On(card->hp1));
    strip->UnSetFaster(ship);
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{"FasterPlane: card 1 wreck"});
    EXPECT_TRUE(On(card->broken));
    EXPECT_FALSE(On(card->selection));
    for (ui::UISprite* bar : {card->hp1.get(), card->hp2.get(), card->hp3.get()}) {
        EXPECT_FALSE(bar->gameObject()->activeSelf());
        EXPECT_EQ(bar->fillAmount, 0.0f);
    }
    EXPECT_FALSE(card->skill1->transform()->parent()->gameObject()->activeSelf());
    // Half hull would light the middle bar if the card were still refreshed.
    ship->SetHpPercent(0.5f);
    Refresh(); // a wreck is no longer refreshed, even while its ship still exists
    EXPECT_FALSE(On(card->hp2));
    EXPECT_TRUE(ui::UIEventListener::Click(card->object.get()));
    EXPECT_FALSE(On(card->selection));
    // The wreck keeps its place in the list, where a later ship can take it over.
    EXPECT_EQ(strip->cards().size(), 1u);
}

TEST_F(FasterPlaneTest, EachOpeningResetClearsTheSelection) {
    Core* ship = Own();
    strip->SetFaster(ship, false, 4);
    strip->Selection(ship);
    ASSERT_TRUE(On(strip->CardOf(ship)->selection));
    BattleHost::Instance().PlayScreenAnimation = [](engine::GameObject*, int, bool) { return true; };
    // The prepare message goes out after a ship was selected, so the frame can only have been
    // cleared by this new opening.
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PREPARE, std::string("Go"), BattleState::PVE, false,
                                    false);
    EXPECT_FALSE(On(strip->CardOf(ship)->selection));
    EXPECT_GE(strip->CountOf("Free"), 1);
}

} // namespace
} // namespace vor::test
