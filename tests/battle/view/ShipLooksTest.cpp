/*
 * Checks how a battle ship's looks change by driving its highlight, dressing and decal controllers
 * and reading back renderers, hint slots and screen lines. Ships come from Ship(), whose callback
 * adds child objects before the controllers gather them, so names, materials and active flags must
 * be settled inside it. Tints and dissolve amounts are read from a renderer's property block,
 * while the hull looks swap its material. The dressing tests also write into the Aux of the one
 * FightRoot, which the dressing reads when called.
 */
#include <functional>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/rules/Aux.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/view/DecalController.h"
#include "battle/view/HightlightController.h"
#include "battle/view/HintController.h"
#include "battle/view/ShipDressing.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/ui/ScreenLog.h"
#include "tests/battle/view/LookTestSupport.h"

namespace vor {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using Logic::Fight::DecalController;
using Logic::Fight::HightlightController;

class ShipLooksTest : public test::LookTest {
protected:
    // A null material is allowed: the hull search passes over such a renderer, but the leap steps
    // still write to it.
    static MeshRenderer* Part(GameObject* parent, const char* name, engine::Material* material) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    static Color Tint(const engine::Renderer* r) {
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        return block.GetColor(engine::Shader::PropertyToID("_TintColor"));
    }
    // Read by the names the dissolve shaders declare.
    static float Amount(const engine::Renderer* r) {
        // A renderer whose block was not written reads as 0 here; TheHullAndTheDissolvedRenderers
        // relies on that to show that a switched-off part was left alone.
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        return block.GetFloat(engine::Shader::PropertyToID("_DisintegrateAmount"));
    }
    // The edge is 0.01 while a leap is under way and 0 once its end call has run, so it tells a
    // finished leap out from one merely clamped at amount 1.
    static float Edge(const engine::Renderer* r) {
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        return block.GetFloat(engine::Shader::PropertyToID("_EdgeRange"));
    }
};

// FlashingOn switches the whole Highlight object on, yet it tints just the renderers gathered when
// the ship was built. Switching the object on later does not add its renderers to that set.
TEST_F(ShipLooksTest, HighlightTintsOnlyWhatWasActiveWhenBuilt) {
    MeshRenderer* shell = nullptr;
    MeshRenderer* hidden = nullptr;
    Core* ship = Ship({}, [&](GameObject* go) {
        GameObject* h = GameObject::Create("Highlight");
        h->transform()->SetParent(go->transform());
        shell = Part(h, "shell", nullptr);
        hidden = Part(h, "off", nullptr);
        hidden->gameObject()->SetActive(false);
        // Switching the parent off makes the shell inactive in the hierarchy although its own flag
        // stays on. It has to happen inside the callback, before the renderers are gathered.
        h->SetActive(false);
    });
    auto* hl = static_cast<HightlightController*>(ship->Hightlight());
    hl->FlashingOn();
    EXPECT_TRUE(hl->hightlight->activeSelf());
    EXPECT_FALSE(shell->HasPropertyBlock()); // inactive when built: untinted
}

// SetColor stores the colour for FlashingOn without an argument, while a colour passed to
// FlashingOn serves that one call: green is stored, red shows once, and the next plain call brings
// green back.
TEST_F(ShipLooksTest, HighlightColourStoredAndOneOff) {
    MeshRenderer* shell = nullptr;
    Core* ship = Ship({}, [&](GameObject* go) {
        GameObject* h = GameObject::Create("Highlight");
        h->transform()->SetParent(go->transform());
        shell = Part(h, "shell", nullptr);
    });
    auto* hl = static_cast<HightlightController*>(ship->Hightlight());
    hl->FlashingOn();
    EXPECT_EQ(Tint(shell), Color(0, 0, 0, 0));
    hl->SetColor({0, 1, 0, 1});
    hl->FlashingOn({1, 0, 0, 1});
    EXPECT_EQ(Tint(shell), Color(1, 0, 0, 1));
    hl->FlashingOn();
    EXPECT_EQ(Tint(shell), Color(0, 1, 0, 1));
    hl->FlashingOff();
    EXPECT_FALSE(hl->hightlight->activeSelf());
    EXPECT_EQ(Tint(shell), Color(0, 1, 0, 1)); // the tint stays
}

// The tint has to be merged into the block already on the renderer. Setting a new block that held
// just the tint would replace the old one and lose _Glow.
TEST_F(ShipLooksTest, HighlightKeepsTheOtherValuesOfTheRenderer) {
    MeshRenderer* shell = nullptr;
    Core* ship = Ship({}, [&](GameObject* go) {
        GameObject* h = GameObject::Create("Highlight");
        h->transform()->SetParent(go->transform());
        shell = Part(h, "shell", nullptr);
    });
    engine::MaterialPropertyBlock block;
    block.SetFloat(engine::Shader::PropertyToID("_Glow"), 0.7f);
    shell->SetPropertyBlock(block);
    auto* hl = static_cast<HightlightController*>(ship->Hightlight());
    hl->FlashingOn({0, 0, 1, 1});
    engine::MaterialPropertyBlock read;
    shell->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat(engine::Shader::PropertyToID("_Glow")), 0.7f);
    EXPECT_EQ(Tint(shell), Color(0, 0, 1, 1));
}

TEST_F(ShipLooksTest, WithoutAHighlightChildNothingHappens) {
    Core* ship = Ship();
    auto* hl = static_cast<HightlightController*>(ship->Hightlight());
    hl->FlashingOn();
    hl->FlashingOff();
    EXPECT_FALSE(hl->hightlight);
}

// The trail and damaged-engine steps of the dressing, by side, with and without the battle
// root's templates: the colour is kept for the drones in every case, a trail is put under each
// nozzle only from a template, and each look is one screen line when it turns on.
TEST_F(ShipLooksTest, EngineTrailBySideAndTheDamagedEngineOnce) {
    FightRoot* root = FightRoot::Instance();
    engine::Engine::Step(0.02f); // the root's start sets the side colours
    // A reference, so the templates and colours changed below reach the dressing, which is given
    // no settings of its own and must take them from the root when Dress is called.
    Aux& aux = root->GetAux();
    ui::ScreenLog::Capture screen;
    Logic::Fight::ShipDressing dressing;
    const auto ship = [&] {
        return Ship({}, [](GameObject* go) { GameObject::Create("Target_Engine", go->transform()); });
    };
    const auto nozzle = [](Core* c) { return c->Engine()->Target_Engine().front().get(); };

    Core* bare = ship();
    dressing.Dress(*bare, Aux::Dressing::Trail, "Rivalry");
    dressing.Dress(*bare, Aux::Dressing::Damaged, "Rivalry");
    EXPECT_EQ(bare->Engine()->GetTrailColor(), aux.enemyEngineColor) << "kept without a template";
    EXPECT_EQ(nozzle(bare)->childCount(), 0);
    EXPECT_TRUE(bare->Engine()->EngineDamageds().empty());
    aux.TrailEnginePrefab = GameObject::Create("NotATemplate");
    dressing.Dress(*bare, Aux::Dressing::Trail, "Rivalry");
    EXPECT_EQ(nozzle(bare)->childCount(), 0) << "an object not kept for copying is no template";
    EXPECT_TRUE(screen.Lines().empty());

    aux.TrailEnginePrefab = Prefab("Trail");
    aux.DamagedEnginePrefab = Prefab("Smoke");
    // Points at a colour member of Aux instead of copying its value, so a row reads whatever the
    // settings hold when it is checked.
    struct Case {
        const char* tag;
        Color Aux::*color;
    };
    const Case cases[] = {{"Client", &Aux::playerEngineColor},
                          {"Rivalry", &Aux::enemyEngineColor},
                          {"RivalryNeutral", &Aux::enemyEngineColor},
                          {"Friend", &Aux::neutralEngineColor},
                          {"SelfNeutral", &Aux::neutralEngineColor}};
    // Set after the Step above, since the root's start writes the side colours and would replace
    // it.
    aux.neutralEngineColor = {1, 0.5f, 0, 1}; // told apart from the enemy's
    for (const Case& c : cases) {
        Core* s = ship();
        s->gameObject()->SetName(c.tag);
        const std::size_t before = screen.Lines().size();
        dressing.Dress(*s, Aux::Dressing::Trail, c.tag);
        EXPECT_EQ(s->Engine()->GetTrailColor(), aux.*(c.color)) << c.tag;
        ASSERT_EQ(nozzle(s)->childCount(), 1) << c.tag;
        EXPECT_EQ(nozzle(s)->GetChild(0)->gameObject()->name(), "Trail(Clone)");
        EXPECT_TRUE(nozzle(s)->GetChild(0)->gameObject()->activeSelf());
        ASSERT_EQ(screen.Lines().size(), before + 1) << c.tag;
        const Color k = aux.*(c.color);
        char text[64];
        std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", k.r, k.g, k.b, k.a);
        EXPECT_EQ(screen.Lines().back(), std::string("ShipDressing: ") + c.tag + " engine trail on " + text);
    }

    Core* hit = ship();
    // The object is named differently from its side, which shows that the damaged line takes the
    // object's name: the side is Client, yet the line says hit.
    hit->gameObject()->SetName("hit");
    dressing.Dress(*hit, Aux::Dressing::Damaged, "Client");
    ASSERT_EQ(hit->Engine()->EngineDamageds().size(), 1u);
    GameObject* smoke = hit->Engine()->EngineDamageds().front().get();
    EXPECT_FALSE(smoke->activeSelf());
    const std::size_t before = screen.Lines().size();
    hit->Engine()->ActiveDamaged(true);
    hit->Engine()->ActiveDamaged(true);
    EXPECT_TRUE(smoke->activeSelf());
    ASSERT_EQ(screen.Lines().size(), before + 1) << "one line however often the engine is told";
    EXPECT_EQ(screen.Lines().back(), "ShipDressing: hit damaged engine on");
    root->Clear();
}

// Each dressing takes its template from the display settings: the own ones for own ships, the
// foe variants of line, sectors and rings for the others; the highlight colour by side.
TEST_F(ShipLooksTest, EachDressingTakesItsTemplateBySide) {
    FightRoot* root = FightRoot::Instance();
    engine::Engine::Step(0.02f);
    Aux& aux = root->GetAux();
    aux.RingWeaponPrefab = Prefab("Ring");
    aux.RingWeaponPrefab_Foe = Prefab("RingFoe");
    aux.LineHintPrefab = Prefab("Line");
    aux.LineHintPrefab_Foe = Prefab("LineFoe");
    aux.SectorHintPrefab = Prefab("Sector");
    aux.SectorHintPrefab_Foe = Prefab("SectorFoe");
    aux.RangeHintPrefab = Prefab("Range");
    aux.RangeHintPrefab_Foe = Prefab("RangeFoe");
    aux.PointerHintPrefab = Prefab("Pointer");
    aux.InGamePlanePrefab = Prefab("InPlane");
    aux.OutGamePlanePrefab = Prefab("OutPlane");
    using D = Aux::Dressing;
    using H = Logic::Fight::HintController;
    // A slot may hold a component or a game object, so both casts are tried. Casting a null
    // pointer gives null, so an empty slot ends as "none", which matches no row and fails the
    // check instead of crashing.
    auto name = [](const engine::Object* o) {
        const auto* c = dynamic_cast<const engine::Component*>(o);
        const engine::GameObject* go = c != nullptr ? c->gameObject() : dynamic_cast<const engine::GameObject*>(o);
        return go != nullptr ? go->name() : std::string("none");
    };
    // A row names the slot as well as the template, because several kinds share a template:
    // WeaponHint, RingHint, FullRingHint and FreeHint are all made from Ring for Client and differ
    // in the slot they fill.
    struct Case {
        D what;
        const char* tag;
        std::function<const engine::Object*(H&)> made;
        std::string from;
    };
    // The two jump kinds are the reverse case: they share the slot m_jumpObject and are told apart
    // by template, InPlane for JumpObjectIn and OutPlane for JumpObjectOut.
    const std::vector<Case> cases = {
        {D::WeaponHint, "Client", [](H& h) { return h.m_weaponHint.get(); }, "Ring(Clone)"},
        {D::LineHint, "Client", [](H& h) { return h.m_lineTacticalHint.get(); }, "Line(Clone)"},
        {D::LineHint, "Rivalry", [](H& h) { return h.m_lineTacticalHint.get(); }, "LineFoe(Clone)"},
        {D::SidesHint, "Client", [](H& h) { return h.m_leftSidesTacticalHint.get(); }, "Sector(Clone)"},
        {D::SidesHint, "Rivalry", [](H& h) { return h.m_rightSidesTacticalHint.get(); }, "SectorFoe(Clone)"},
        {D::RangeHint, "Client", [](H& h) { return h.m_rangeTacticalHint.get(); }, "Range(Clone)"},
        {D::RingHint, "Client", [](H& h) { return h.m_ringTacticalHint.get(); }, "Ring(Clone)"},
        {D::RingHint, "Rivalry", [](H& h) { return h.m_ringTacticalHint.get(); }, "RingFoe(Clone)"},
        {D::FullRingHint, "Client", [](H& h) { return h.m_fullTacticalHint.get(); }, "Ring(Clone)"},
        {D::FullRingHint, "RivalryNeutral", [](H& h) { return h.m_fullTacticalHint.get(); }, "RingFoe(Clone)"},
        {D::FreeHint, "Client", [](H& h) { return h.m_freeTacticalHint.get(); }, "Ring(Clone)"},
        {D::PointerHint, "Client", [](H& h) { return h.m_pointerTacticalHint.get(); }, "Pointer(Clone)"},
        {D::JumpObjectIn, "Friend", [](H& h) { return h.m_jumpObject.get(); }, "InPlane(Clone)"},
        {D::JumpObjectOut, "Rivalry", [](H& h) { return h.m_jumpObject.get(); }, "OutPlane(Clone)"},
    };
    Logic::Fight::ShipDressing dressing;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.from);
        // A new ship for each row, so that a slot filled by an earlier row cannot satisfy a later
        // one.
        Core* ship = Ship({});
        dressing.Dress(*ship, c.what, c.tag);
        auto* hints = dynamic_cast<H*>(ship->Hint());
        ASSERT_NE(hints, nullptr);
        EXPECT_EQ(name(c.made(*hints)), c.from);
    }
    aux.neutralHightlightColor = {1, 0.5f, 0, 0.2f}; // told apart from the enemy's
    // Within this test the name hides the fixture's Tint() reader. The check below compares the
    // colour stored in the controller, not the one in a renderer's block.
    struct Tint {
        const char* tag;
        Color Aux::*color;
    };
    for (const Tint t : {Tint{"Client", &Aux::playerHightlightColor}, Tint{"Rivalry", &Aux::enemyHightlightColor},
                         Tint{"Friend", &Aux::neutralHightlightColor}}) {
        SCOPED_TRACE(t.tag);
        Core* ship = Ship({});
        dressing.Dress(*ship, D::Highlight, t.tag);
        auto* highlight = dynamic_cast<Logic::Fight::HightlightController*>(ship->Hightlight());
        ASSERT_NE(highlight, nullptr);
        EXPECT_EQ(highlight->hightlightColor, aux.*(t.color));
    }
    root->Clear();
}

// Runs the leap calls as one sequence on one ship. A step moves the amount by its argument,
// downwards on the way in until -1 and upwards on the way out until 1.
TEST_F(ShipLooksTest, DissolveTable) {
    engine::Material* hullMaterial = NewMaterial();
    MeshRenderer* hull = nullptr;
    MeshRenderer* bare = nullptr;
    Core* ship = Ship({}, [&](GameObject* go) {
        GameObject* model = GameObject::Create("Ship");
        model->transform()->SetParent(go->transform());
        hull = Part(model, "Ship_0", hullMaterial);
        bare = Part(model, "engine", nullptr);
    });
    auto* decal = static_cast<DecalController*>(ship->Decal());
    ASSERT_EQ(decal->m_renderers.size(), 2u);
    EXPECT_EQ(decal->m_shipRenderer.get(), hull);

    struct Step {
        const char* what;
        std::function<void()> call;
        float hullAmount, bareAmount, edge;
    };
    // Order matters, since a step starts from the amount the previous row left. In: -0.01 less
    // 0.25 gives -0.26, less 9 stops at -1, and a NaN step changes nothing. EndLeapIn then sets
    // 0.001 with no edge. Out: 0.01 plus 5 stops at 1, and a step of -0.5 goes back to 0.5.
    const std::vector<Step> steps = {
        {"begin in", [&] { decal->BeginLeapIn(); }, -0.01f, -0.01f, 0.01f},
        {"step in", [&] { decal->LeapIning(0.25f); }, -0.26f, -0.26f, 0.01f},
        {"step in clamped", [&] { decal->LeapIning(9.0f); }, -1.0f, -1.0f, 0.01f},
        {"step not finite", [&] { decal->LeapIning(std::nanf("")); }, -1.0f, -1.0f, 0.01f},
        {"end in", [&] { decal->EndLeapIn(); }, 0.001f, 0.001f, 0.0f},
        {"begin out", [&] { decal->BeginLeapOut(); }, 0.01f, 0.01f, 0.01f},
        {"step out clamped", [&] { decal->LeapOuting(5.0f); }, 1.0f, 1.0f, 0.01f},
        {"step out back", [&] { decal->LeapOuting(-0.5f); }, 0.5f, 0.5f, 0.01f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.call();
        EXPECT_FLOAT_EQ(Amount(hull), s.hullAmount);
        EXPECT_FLOAT_EQ(Amount(bare), s.bareAmount);
        EXPECT_FLOAT_EQ(Edge(hull), s.edge);
    }
    // The last row left both parts at 0.5 and not at the limit, so a write to the part without
    // material would show: the hull goes to 1 with edge 0, while the engine part keeps 0.5 and
    // 0.01.
    decal->EndLeapOut(); // only renderers with a material
    EXPECT_FLOAT_EQ(Amount(hull), 1.0f);
    EXPECT_FLOAT_EQ(Edge(hull), 0.0f);
    EXPECT_FLOAT_EQ(Amount(bare), 0.5f);
    EXPECT_FLOAT_EQ(Edge(bare), 0.01f);

    ui::ScreenLog::Capture capture;
    decal->Sneak();
    EXPECT_FALSE(ship->gameObject()->activeSelf());
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"DecalController: ship hidden"});
}

// The hull is the last active mesh renderer whose name holds "ship_0" in any case and that has a
// material; renderers switched off when the ship woke take no part in the dissolve.
TEST_F(ShipLooksTest, TheHullAndTheDissolvedRenderers) {
    // The underscore keeps the name apart from the fixture's Part(), which the loop below calls
    // and which a local type of the same name would hide.
    struct Part_ {
        const char* name;
        bool material;
        bool active;
    };
    struct Case {
        const char* what;
        std::vector<Part_> parts;
        int hull; // index into parts, -1 for none
        std::size_t gathered;
    };
    // The gathered count takes active parts with or without a material. In the first row
    // ship_0_lod has a fitting name but no material, so the hull stays index 0 while 2 are
    // gathered; in the last row the later part is off, leaving index 0 and a count of 1.
    const std::vector<Case> cases = {
        {"a later one without material", {{"Ship_0", true, true}, {"ship_0_lod", false, true}}, 0, 2},
        {"the last of two", {{"ship_0", true, true}, {"Ship_01", true, true}}, 1, 2},
        {"upper case", {{"SHIP_0", true, true}}, 0, 1},
        {"none named", {{"hull", true, true}}, -1, 1},
        {"a later one switched off", {{"Ship_0", true, true}, {"ship_0", true, false}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled in the order of c.parts, so one index serves both lists.
        std::vector<MeshRenderer*> made;
        Core* ship = Ship({}, [&](GameObject* go) {
            GameObject* model = GameObject::Create("Ship");
            model->transform()->SetParent(go->transform());
            for (const Part_& p : c.parts) {
                made.push_back(Part(model, p.name, p.material ? NewMaterial() : nullptr));
                made.back()->gameObject()->SetActive(p.active);
            }
        });
        auto* decal = static_cast<DecalController*>(ship->Decal());
        EXPECT_EQ(decal->m_shipRenderer.get(), c.hull < 0 ? nullptr : made[static_cast<std::size_t>(c.hull)]);
        EXPECT_EQ(decal->m_renderers.size(), c.gathered);
        decal->BeginLeapOut();
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_FLOAT_EQ(Amount(made[i]), c.parts[i].active ? 0.01f : 0.0f) << c.parts[i].name;
        }
        // Removes the ship before the next row is built; the Step gives the destruction a frame to
        // take effect.
        engine::Object::Destroy(ship->gameObject());
        engine::Engine::Step(0.01f);
    }
}

// Gives the tests a ship with one hull of known material, and two special shaders registered by
// name. The decal controller remembers the material the hull had when the ship woke, here own, and
// goes back to it when a special look ends.
class HullMaterialTest : public ShipLooksTest {
protected:
    void SetUp() override {
        ShipLooksTest::SetUp();
        engine::Shader::Add("Custom/Hero/VF-CubeBumpSpep_Invisible");
        engine::Shader::Add("Custom/Ship/Ghost");
        texture = engine::Object::Adopt(std::make_unique<engine::Texture2D>("hull", 4, 4));
        own = NewMaterial("Ship/Hull");
        own->SetMainTexture(texture);
        ship = Ship({}, [&](GameObject* go) {
            GameObject* model = GameObject::Create("Ship");
            model->transform()->SetParent(go->transform());
            hull = Part(model, "ship_0", own);
        });
        decal = static_cast<DecalController*>(ship->Decal());
    }
    void TearDown() override {
        engine::Shader::Remove("Custom/Hero/VF-CubeBumpSpep_Invisible");
        engine::Shader::Remove("Custom/Ship/Ghost");
        ShipLooksTest::TearDown();
    }
    // Runs a frame first, so that materials already given up are gone before the count. A test of
    // what happens within one frame must therefore not call it. The comparison yields a bool,
    // adding 1 for a material and 0 otherwise.
    int LiveMaterials() {
        engine::Engine::Step(0.01f);
        int n = 0;
        engine::detail::ForEachLiveObject([&n](engine::Object* o) {
            n += dynamic_cast<engine::Material*>(o) != nullptr;
            return true;
        });
        return n;
    }
    engine::Texture* texture = nullptr;
    engine::Material* own = nullptr;
    MeshRenderer* hull = nullptr;
    Core* ship = nullptr;
    DecalController* decal = nullptr;
};

// Both looks share one material slot and do not nest. The second begin replaces the first
// material, and the first end already puts own back, so the live count goes up by one and returns
// to its start value.
TEST_F(HullMaterialTest, OverlappingInvisibleAndInvincible) {
    const int before = LiveMaterials();
    ui::ScreenLog::Capture capture;
    decal->BeginInvisible();
    // The look goes on a separate material that takes over the hull's texture; own has to stay as
    // it was, because the ends restore it.
    engine::Material* ghostly = hull->material();
    EXPECT_NE(ghostly, own);
    EXPECT_EQ(ghostly->shader()->name(), "Custom/Hero/VF-CubeBumpSpep_Invisible");
    EXPECT_EQ(ghostly->mainTexture(), texture);
    for (const char* rim : {"_RimColor", "_RimPower", "_Brightness"}) {
        EXPECT_FALSE(ghostly->HasProperty(rim)) << rim << ": the ghost's alone";
    }

    decal->BeginInvincible("model");
    engine::Material* ghost = hull->material();
    EXPECT_EQ(ghost->shader()->name(), "Custom/Ship/Ghost");
    EXPECT_EQ(ghost->GetColor("_RimColor"), Color(1, 1, 8.0f / 255.0f, 1));
    EXPECT_FLOAT_EQ(ghost->GetFloat("_RimPower"), 1.5f);
    EXPECT_FLOAT_EQ(ghost->GetFloat("_Brightness"), 2.0f);
    EXPECT_EQ(LiveMaterials(), before + 1); // the first one went when the second came

    decal->EndInvisible();
    EXPECT_EQ(hull->material(), own);
    EXPECT_EQ(LiveMaterials(), before);
    decal->EndInvincible();
    EXPECT_EQ(hull->material(), own);
    EXPECT_EQ(LiveMaterials(), before);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                   "DecalController: ship invisible on", "DecalController: ship invincible on",
                                   "DecalController: ship invisible off", "DecalController: ship invincible off"}));
}

// What comes back is the material recorded when the ship woke, not the one on the hull at the time
// of the call. A material set from outside in between leaves the hull but is not destroyed.
TEST_F(HullMaterialTest, EndWithoutBeginRestoresTheWakeTimeMaterial) {
    const int before = LiveMaterials();
    engine::Material* later = NewMaterial();
    hull->SetSharedMaterial(later);
    decal->EndInvisible();
    EXPECT_EQ(hull->material(), own);
    EXPECT_EQ(LiveMaterials(), before + 1); // only the test's own
}

// An end empties the slot at once: a later begin without its shader, in the same frame, finds
// nothing left to put on.
TEST_F(HullMaterialTest, AnEndEmptiesTheSlotAtOnce) {
    decal->BeginInvisible();
    // An assert, because if the first begin had changed nothing, the final check would pass
    // without proving anything.
    ASSERT_NE(hull->material(), own);
    decal->EndInvisible();
    // No Step runs between the end and the next begin; a frame in between would hide a slot that
    // is emptied late.
    engine::Shader::Remove("Custom/Hero/VF-CubeBumpSpep_Invisible");
    decal->BeginInvisible();
    EXPECT_EQ(hull->material(), own);
}

TEST_F(HullMaterialTest, AMissingShaderLeavesTheHull) {
    engine::Shader::Remove("Custom/Ship/Ghost");
    decal->BeginInvincible("model");
    EXPECT_EQ(hull->material() == own || hull->material()->shader() == own->shader(), true);
    // The invincible look uses this slot too, despite its name, so a begin that finds no shader
    // must leave it empty.
    EXPECT_EQ(decal->m_invisibleMaterial.get(), nullptr);
}

} // namespace
} // namespace vor
