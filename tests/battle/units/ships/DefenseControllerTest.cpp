/*
 * Drives a ship's shield controller through launch, damage, recovery and disposal, and checks its
 * state, energy, hit points and hit ripples after simulated frames. The fixture replaces resource
 * loading with a hook that builds a plain object with one child, so a ship gets a shield visual
 * without real assets. Most tests build a ship from a shield record, call the controller directly,
 * then step the engine to let timers run. Energy is read back from the ship's data, and requests
 * to close the shield from the journal of the fixture's views.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/FightMessage.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/LayerManager.h"
#include "battle/units/effects/TalentOccasion.h"
#include "battle/units/ships/DefenseController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/rendering/Renderer.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;
using test::ShipTest;

class DefenseControllerTest : public ShipTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the hook is installed, and TearDown undoes the two in
        // reverse. The hook ignores the requested name and type, so every load made while it is in
        // place returns a new "shield" object with a "ring" child.
        ShipTest::SetUp();
        load.emplace([this](std::string_view, FightResourceType, eResourceType) {
            engine::GameObject* go = engine::GameObject::Create("shield");
            engine::GameObject::Create("ring", go->transform());
            if (withRenderer) {
                go->AddComponent<engine::Renderer>();
                go->AddComponent<engine::MeshFilter>();
            }
            return go;
        });
    }
    void TearDown() override {
        load.reset();
        ShipTest::TearDown();
    }
    // Each call makes a fresh record, so a test can change a value, such as the opening cost,
    // without touching another ship's shield. The expected numbers below rest on these values:
    // recovery is 5 a second open and 3 closed, and opening takes 10 energy plus 5 for each second
    // paid.
    static std::shared_ptr<ShieldData> Shield() {
        auto s = std::make_shared<ShieldData>();
        s->maxHp = 100;
        s->hpRecover = 5;
        s->offHpRecover = 3;
        s->hpLimit = 30;
        s->coolDown = 2;
        s->energyCost = 10;
        s->energyCostPerSec = 5;
        s->effect = "shield";
        return s;
    }
    // The record gets its shield before Ship builds the controllers from it. The networking flag
    // lives in the shared fight object, so each call sets it again; a call without the argument
    // puts it back to offline.
    Core* Shielded(std::shared_ptr<ShieldData> shield = Shield(), bool networked = false) {
        auto d = Record();
        d->shield = std::move(shield);
        fight.isNetworking = networked;
        return Ship({}, d, Root());
    }
    // Counts exact matches over the whole journal, which keeps growing. A test that wants the
    // requests from a certain moment on clears the journal first.
    int Cancels() const {
        return static_cast<int>(std::count(views.journal.begin(), views.journal.end(), "CancelShield"));
    }
    // Ten steps of 0.1 s land almost exactly on one second, where float rounding could decide the
    // result. The tests therefore use 11 frames to be clearly past a second and stay well below it
    // when nothing may happen yet.
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            Engine::Step(dt);
        }
    }
    bool withRenderer = true;
    std::optional<hook::Scoped<&FightResourceFactory::LoadResource>> load;
};

TEST_F(DefenseControllerTest, StateTransitions) {
    Core* core = Shielded();
    DefenseController* shield = core->Defense();
    EXPECT_TRUE(shield->IsReady());
    EXPECT_FALSE(shield->IsOpen());
    shield->Launch();
    EXPECT_EQ(shield->State(), DefenseState::Using);
    EXPECT_TRUE(shield->IsOpen());
    EXPECT_TRUE(core->Properties()->isShieldProtecting);
    shield->ShutDown();
    EXPECT_EQ(shield->State(), DefenseState::Cooling);
    EXPECT_FALSE(shield->IsOpen());
    EXPECT_FALSE(core->Properties()->isShieldProtecting);
    EXPECT_FLOAT_EQ(shield->CoolDownTimer(), 2.0f);
    shield->Launch(); // cooling: refused
    EXPECT_EQ(shield->State(), DefenseState::Cooling);
    shield->LaunchImmediately(); // ends the cool-down
    EXPECT_EQ(shield->State(), DefenseState::Using);
    EXPECT_FLOAT_EQ(shield->CoolDownTimer(), 0.0f);
    shield->ShutDown();
    // 19 frames make 1.9 s, just short of the 2 s cool-down; the two after them bring it to 2.1 s,
    // so the shield must be free again.
    Frames(19);
    EXPECT_EQ(shield->State(), DefenseState::Cooling);
    Frames(2);
    EXPECT_EQ(shield->State(), DefenseState::Free);
}

TEST_F(DefenseControllerTest, OpeningUpkeepAndClosingChargeEnergy) {
    Core* core = Shielded();
    DefenseController* shield = core->Defense();
    shield->Launch();
    EXPECT_EQ(core->Data()->curEnergy(), 85); // cost 10 and the first second 5
    Frames(11);                               // the charge comes once more than 1 s has run
    EXPECT_EQ(core->Data()->curEnergy(), 80);
    // Closing costs one more per-second charge of 5, which takes 80 down to 75.
    shield->ShutDown();
    EXPECT_EQ(core->Data()->curEnergy(), 75);

    // Energy for the opening cost only: opens, and the energy stops at 0.
    auto s = Shield();
    // The opening cost leaves 100 - 98 = 2, less than the 5 due for the first second. The shield
    // opens all the same, and the remainder is taken down to 0, not to -3.
    s->energyCost = 98;
    Core* poor = Shielded(s);
    poor->Data()->SetCurEnergy(100);
    poor->Defense()->Launch();
    EXPECT_TRUE(poor->Defense()->IsOpen());
    EXPECT_EQ(poor->Data()->curEnergy(), 0);
    // Cleared here so that the count covers just the frames after the opening, when the unpaid
    // second leads to a request to cancel.
    views.journal.clear();
    Frames(11);
    EXPECT_EQ(Cancels(), 1); // the next second cannot be paid
}

TEST_F(DefenseControllerTest, HpLimitBlocksLaunchButNotLaunchImmediately) {
    Core* core = Shielded();
    DefenseController* shield = core->Defense();
    // Leaves 100 - 75 = 25 hit points, under the limit of 30. Launch respects that limit,
    // LaunchImmediately does not.
    shield->ApplyDamage(75);
    EXPECT_TRUE(shield->IsLimit());
    shield->Launch();
    EXPECT_FALSE(shield->IsOpen());
    shield->LaunchImmediately();
    EXPECT_TRUE(shield->IsOpen());
}

TEST_F(DefenseControllerTest, RecoveryOpenAndClosedOfflineAndOnline) {
    struct Case {
        bool networked;
        bool open;
        bool unmendable;
        int hpAfter;
    };
    // Every case starts from 50 hit points. After 1.1 s one recovery has run: 50 + 5 = 55 for an
    // open shield, 50 + 3 = 53 for a closed one. Online, an open shield gets nothing locally and
    // stays at 50, while a closed one still recovers. The unmendable flag stops both kinds.
    for (const Case& c : {Case{false, true, false, 55}, Case{false, false, false, 53}, Case{true, true, false, 50},
                          Case{true, false, false, 53}, Case{false, false, true, 50}, Case{false, true, true, 50}}) {
        SCOPED_TRACE(std::to_string(c.networked) + std::to_string(c.open) + std::to_string(c.unmendable));
        Core* core = Shielded(Shield(), c.networked);
        DefenseController* shield = core->Defense();
        core->Properties()->isDefenseUnmendable = c.unmendable;
        shield->ApplyDamage(50);
        if (c.open) {
            shield->LaunchImmediately();
        }
        Frames(11);
        EXPECT_EQ(shield->GetCurHp(), c.hpAfter);
        Frames(11);
        if (!c.unmendable) {
            // By 2.2 s a second recovery must have raised the value above hpAfter. For the open
            // online shield the bound drops by one, so an unchanged 50 passes as 50 > 49.
            EXPECT_GT(shield->GetCurHp(), c.hpAfter - (c.networked && c.open ? 1 : 0));
        } else {
            EXPECT_EQ(shield->GetCurHp(), 50); // the timer restarts, nothing is healed
        }
        // The next case builds another ship in the same engine, so the finished one is switched
        // off first.
        core->gameObject()->SetActive(false);
    }
}

TEST_F(DefenseControllerTest, AtZeroHpTheCloseIsAskedOncePerOpening) {
    Core* core = Shielded();
    DefenseController* shield = core->Defense();
    int destroyed = 0;
    // Adds one only when the occasion is the shield's destruction and the ship is this one, so
    // other talent triggers do not disturb the count.
    events::Delegate<TalentOccasion, Core*> onTalent = [&](TalentOccasion occasion, Core* ship) {
        destroyed += occasion == TalentOccasion::ShieldDestory && ship == core ? 1 : 0;
    };
    GameProxy::Instance().RegisterListener(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, onTalent);
    shield->LaunchImmediately();
    shield->ApplyDamage(1000);
    EXPECT_EQ(shield->GetCurHp(), 0);
    views.journal.clear();
    // The shield stays open at 0 hit points during these five frames, yet the request and the
    // talent trigger must each come once, not once a frame.
    Frames(5);
    EXPECT_EQ(Cancels(), 1);
    EXPECT_EQ(destroyed, 1);
    // Closing and opening again arms the request anew. The hit points are still 0, so the new
    // opening asks at once; the journal was not cleared in between, hence a total of 2.
    shield->ShutDown();
    shield->LaunchImmediately();
    Frames(3);
    EXPECT_EQ(Cancels(), 2);
    EXPECT_EQ(destroyed, 2);
    // The delegate captures locals of this test by reference, so it has to leave the shared proxy
    // before they go out of scope.
    GameProxy::Instance().UnRegisterListener(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, onTalent);
}

TEST_F(DefenseControllerTest, RipplesUseSixSlotsAndHoldBackNearHitsUntilCleared) {
    Core* core = Shielded();
    DefenseController* shield = core->Defense();
    shield->LaunchImmediately();
    engine::Renderer* renderer = shield->ShieldGo()->GetComponent<engine::Renderer>();
    // Each hit comes 0.07 s after the one before and 100 units further out, beyond the 40 units
    // within which a hit is held back. All seven therefore make a ripple, and with six slots the
    // last one wraps round to slot 0.
    for (int i = 0; i < 7; ++i) {
        Engine::Step(0.07f);
        shield->ApplyHit({100.0f * static_cast<float>(i + 1), 0, 0});
    }
    const auto& slots = shield->ShaderProps();
    // The seventh hit reused slot 0: its local x is that of the 700-unit hit.
    EXPECT_NEAR(slots[0].x, shield->GetLocationPointWithDefense({700, 0, 0}).x, 1e-3f);
    EXPECT_NEAR(slots[5].x, shield->GetLocationPointWithDefense({600, 0, 0}).x, 1e-3f);
    const int writes = renderer->propertyBlockWrites();
    Engine::Step(0.07f);
    EXPECT_GT(renderer->propertyBlockWrites(), writes); // the fade writes back
    EXPECT_LT(slots[0].w, 1.0f);
}

// A ripple starts at full strength and fades at twice the frame time; the next one waits 0.07 s
// from the last; a hidden shield does not fade.
TEST_F(DefenseControllerTest, RippleStrengthFadeAndSpacing) {
    Core* core = Shielded();
    DefenseController* shield = core->Defense();
    shield->LaunchImmediately();
    // Bound by reference, so each later read shows the slots as the latest hit or step left them.
    // In a slot, x is the hit's local position and w its strength; a w of 0 means no ripple was
    // put there.
    const auto& slots = shield->ShaderProps();
    Engine::Step(0.1f);
    shield->ApplyHit({100, 0, 0});
    EXPECT_FLOAT_EQ(slots[0].w, 1.0f);
    // 200 units from the first hit, so distance cannot be what refuses it; no time has passed
    // since the last ripple.
    shield->ApplyHit({300, 0, 0}); // at once: too soon
    EXPECT_FLOAT_EQ(slots[1].w, 0.0f);
    Engine::Step(0.1f);
    EXPECT_NEAR(slots[0].w, 1.0f - 0.2f * 1.0001f, 1e-4f);
    // 0.1 s have passed since the ripple at 100, and the refused hit took no slot, so this one
    // goes into slot 1.
    shield->ApplyHit({500, 0, 0});
    ASSERT_GT(slots[1].w, 0.0f);
    Engine::Step(0.03f);
    shield->ApplyHit({700, 0, 0}); // 0.03 s after the last ripple
    EXPECT_FLOAT_EQ(slots[2].w, 0.0f);
    const float faded = slots[0].w;
    // Once the shield is closed a further 0.1 s must leave the strength exactly as it was, where
    // an open shield would lose about 0.2.
    shield->ShutDown();
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(slots[0].w, faded);
}

TEST_F(DefenseControllerTest, NearHitsWaitForTheClearingWhichHoldsNothingBack) {
    Core* core = Shielded();
    DefenseController* shield = core->Defense();
    shield->LaunchImmediately();
    const auto& slots = shield->ShaderProps();
    const auto local = [&](Vector3 p) { return shield->GetLocationPointWithDefense(p).x; };
    Engine::Step(0.1f);
    shield->ApplyHit({100, 0, 0});
    Engine::Step(0.1f);
    // The 0.1 s since the last ripple satisfies the time spacing, so only the distance of 10 units
    // keeps this hit out. The same point is accepted after the clearing, further down.
    shield->ApplyHit({110, 0, 0}); // within 40 of the last ripple
    EXPECT_FLOAT_EQ(slots[1].w, 0.0f);
    Frames(4); // 0.6 s: the last point is forgotten
    shield->ApplyHit({110, 0, 0});
    EXPECT_NEAR(slots[1].x, local({110, 0, 0}), 1e-3f);
    // Lets the point at 110 be forgotten too. The next hit lies about 1.4 units from the origin,
    // so it would be refused if a cleared point were compared as though it were a real one at
    // zero.
    Frames(6);
    shield->ApplyHit({1, 0, 1}); // near the battlefield's centre
    EXPECT_NEAR(slots[2].x, local({1, 0, 1}), 1e-3f);
    EXPECT_GT(slots[2].w, 0.0f);
}

TEST_F(DefenseControllerTest, VisualScaleClampsTheFactor) {
    Core* core = Shielded();
    const float radius = core->MaxRadius();
    // This ship ends up with the factor 3.5 on its largest radius; the stretched ship in the next
    // test gets 2.
    EXPECT_FLOAT_EQ(core->Defense()->ShieldGo()->transform()->localScale().x, radius * 3.5f);
    EXPECT_EQ(core->Defense()->ShieldGo()->transform()->parent(), core->transform());
}

// The visual object: none for the name "0"; on a stretched ship the size factor keeps to 2 at
// least; the ship's tag and the shield layer on the object and its children; the ripple slots
// under "_Pow_" and "_Pos_" with their number.
TEST_F(DefenseControllerTest, TheVisualObjectItsSizeTagsAndRippleProperties) {
    auto none = Shield();
    none->effect = "0";
    EXPECT_EQ(Shielded(none)->Defense()->ShieldGo(), nullptr);

    auto d = Record();
    d->shield = Shield();
    d->objectTag = "Friend";
    // Put together by hand instead of through Ship, because the collider size and the scale of 3
    // along z must be in place before Build runs.
    engine::GameObject* go = engine::GameObject::Create("ship");
    go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
    go->transform()->SetLocalScale({1, 1, 3});
    Core* core = go->AddComponent<Core>();
    core->Build(Root(), d, "", kRange);
    DefenseController* shield = core->Defense();
    engine::GameObject* visual = shield->ShieldGo();
    ASSERT_NE(visual, nullptr);
    EXPECT_FLOAT_EQ(visual->transform()->localScale().x, core->MaxRadius() * 2.0f);
    // The ring is the child that the loading hook creates; it shows that tag and layer reach below
    // the root object.
    engine::GameObject* ring = visual->transform()->GetChild(0)->gameObject();
    for (engine::GameObject* part : {visual, ring}) {
        EXPECT_EQ(part->tag(), "Friend") << part->name();
        EXPECT_EQ(part->layer(), LayerManager::shieldLayer()) << part->name();
    }

    shield->LaunchImmediately();
    Engine::Step(0.1f);
    shield->ApplyHit({100, 0, 0});
    engine::Renderer* renderer = visual->GetComponent<engine::Renderer>();
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_TRUE(block.HasFloat(engine::Shader::PropertyToID("_Pow_0")));
    Engine::Step(0.1f);
    // The block is fetched again to look at the renderer's properties after the fading step, not
    // at those read before it.
    renderer->GetPropertyBlock(block);
    EXPECT_TRUE(block.HasVector(engine::Shader::PropertyToID("_Pos_0")));
}

// Opening needs the opening cost and hit points at the limit or above; the life fraction is
// over the shield's own maximum.
TEST_F(DefenseControllerTest, OpeningBoundsAndTheLifeFraction) {
    auto s = Shield();
    s->maxHp = 50;
    Core* core = Shielded(s);
    DefenseController* shield = core->Defense();
    // Half of this shield's own maximum of 50, hence 0.5.
    shield->Refresh(25);
    EXPECT_FLOAT_EQ(shield->LifePercent(), 0.5f);
    shield->Refresh(30); // exactly the limit
    core->Data()->SetCurEnergy(9); // one short of the opening cost
    shield->Launch();
    EXPECT_EQ(shield->State(), DefenseState::Free);
    // Exactly the opening cost is enough, even though the first second's 5 cannot be paid in full
    // on top of it.
    core->Data()->SetCurEnergy(10);
    shield->Launch();
    EXPECT_EQ(shield->State(), DefenseState::Using);
}

// Only an open shield is closed, and only a closed one is opened by the battle mode; the first
// per-second charge after an opening comes a full second later.
TEST_F(DefenseControllerTest, RepeatedOpensAndClosesChargeNothing) {
    Core* core = Shielded();
    DefenseController* shield = core->Defense();
    shield->ShutDown();
    EXPECT_EQ(shield->State(), DefenseState::Free);
    EXPECT_EQ(core->Data()->curEnergy(), 100);
    // Time spent closed must not count towards the next charge. If it did, the single frame after
    // the opening would pass the one-second mark and take the energy from 85 to 80.
    Frames(15); // closed for 1.5 s
    shield->LaunchImmediately();
    EXPECT_EQ(core->Data()->curEnergy(), 85);
    shield->LaunchImmediately();
    EXPECT_EQ(core->Data()->curEnergy(), 85);
    Frames(1);
    EXPECT_EQ(core->Data()->curEnergy(), 85);
}

// Recovery stops at the maximum; the server's value and every recovery restart the second;
// nothing recovers while the ship's recovery switch is off.
TEST_F(DefenseControllerTest, RecoveryCapTimerRestartsAndTheSwitch) {
    Core* core = Shielded();
    DefenseController* shield = core->Defense();
    shield->Recover(500);
    EXPECT_EQ(shield->GetCurHp(), 100);
    for (bool refresh : {true, false}) {
        SCOPED_TRACE(refresh);
        shield->Refresh(50);
        Frames(11); // one closed recovery: 53
        ASSERT_EQ(shield->GetCurHp(), 53);
        // 0.6 s into the next second the value is set back to 50, by Refresh in one round and by a
        // negative recovery, 53 - 3, in the other. Six more frames make 1.2 s since the last
        // automatic recovery but 0.6 s since the restart, so a timer that had not restarted would
        // already have healed.
        Frames(6);
        if (refresh) {
            shield->Refresh(50);
        } else {
            shield->Recover(-3);
        }
        Frames(6); // 0.6 s since the restart: nothing yet
        EXPECT_EQ(shield->GetCurHp(), 50);
    }
    core->Switch()->recoverSwitch = false;
    Frames(20);
    EXPECT_EQ(shield->GetCurHp(), 50);
}

TEST_F(DefenseControllerTest, DisposingHandsTheVisualObjectBackUnderItsEffectName) {
    Core* core = Shielded();
    // Kept before Dispose, since the controller's own pointer is null afterwards and the hook
    // needs the address to recognise the object.
    engine::GameObject* visual = core->Defense()->ShieldGo();
    std::vector<std::string> unloaded;
    hook::Scoped<&FightResourceFactory::UnLoadResource> unload(
        [&](std::string_view name, engine::GameObject* go, FightResourceType, eResourceType, float, bool) {
            unloaded.push_back(std::string(name) + (go == visual ? " visual" : " other"));
        });
    core->Defense()->Dispose();
    EXPECT_EQ(unloaded, (std::vector<std::string>{"shield visual"}));
    EXPECT_EQ(core->Defense()->ShieldGo(), nullptr);
}

TEST_F(DefenseControllerTest, ServerValueKeptAndItsFractionsArePlainQuotients) {
    Core* core = Shielded();
    DefenseController* shield = core->Defense();
    // The fractions in the table are taken over a maximum of 100, so the test stops here if the
    // record holds another value.
    ASSERT_EQ(core->Data()->shield->maxHp, 100);
    const struct {
        std::int32_t hp;
        float life;
        std::int32_t percent;
    } cases[] = {
        {150, 1.5f, 150}, // above the maximum: not clamped
        {-20, -0.2f, -20},
        {37, 0.37f, 37},
        {0, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        shield->Refresh(c.hp);
        EXPECT_EQ(shield->GetCurHp(), c.hp);
        EXPECT_FLOAT_EQ(shield->LifePercent(), c.life);
        EXPECT_EQ(shield->GetCurHpPrec(), c.percent);
    }
}

TEST_F(DefenseControllerTest, WithoutShieldDataInert) {
    // The record carries no shield, so every call must return without effect: hit points stay 0,
    // the ship's energy stays 100, and the shield counts as being under its limit, which fits the
    // refused launches.
    auto d = Record();
    Core* core = Ship({}, d, Root());
    DefenseController* shield = core->Defense();
    shield->ApplyDamage(5);
    shield->Recover(5);
    shield->Refresh(5);
    shield->Launch();
    shield->LaunchImmediately();
    Frames(3);
    EXPECT_TRUE(shield->IsEmpty());
    EXPECT_TRUE(shield->IsLimit());
    EXPECT_FALSE(shield->IsOpen());
    EXPECT_EQ(shield->GetCurHp(), 0);
    EXPECT_FLOAT_EQ(shield->LifePercent(), 0.0f);
    EXPECT_EQ(shield->GetCurHpPrec(), 0);
    EXPECT_EQ(core->Data()->curEnergy(), 100);
}

} // namespace
} // namespace vor
