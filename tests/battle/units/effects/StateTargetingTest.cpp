/*
 * Exercises the buffs that set a state on a ship or steer whom it targets, and checks who is
 * affected, when the effect looks again and what its end undoes. State tests put a buff on, read a
 * flag and let the buff end by time or by Clear. Targeting tests give the ship a target or an
 * attacker, step frames and read the target, the path colour and a journal of display calls.
 * Timing is part of what is checked: some effects work on each frame, others only on each fifth
 * one, and some leave their result standing after they end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/IAssistRendererManager.h"
#include "battle/rules/IPathRendererManager.h"
#include "battle/rules/Optimize.h"
#include "battle/units/effects/StateEffects.h"
#include "battle/units/effects/TargetingEffects.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "tests/battle/units/effects/EffectsTestSupport.h"

namespace vor::test {
namespace {

using B = BufferType;

class StateTest : public EffectsTest {
protected:
    // The tag says which side the ship is on and whether it is neutral, and it has to be in the
    // record before Ship builds from it.
    Core* Tagged(std::int32_t index, const char* tag, engine::Vector3 at = {}) {
        auto d = Record(index);
        d->objectTag = tag;
        return Ship(at, d, gm);
    }
    UAVCore* DroneOf(Core* owner, std::int32_t index) {
        auto d = std::make_shared<UavData>();
        d->index = index;
        UAVCore* drone = engine::GameObject::Create("drone")->AddComponent<UAVCore>();
        drone->Build(owner, d, index);
        return drone;
    }
    // Counts whole lines that match exactly, so a line with a further word, such as a model name,
    // is not found by its beginning.
    std::size_t Count(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : effectViews.journal) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
};

TEST_F(StateTest, EachStateIsSetWhileValidOnAShipAndNowhereElse) {
    using Flag = bool Properties::*;
    struct Case {
        B type;
        Flag flag;
        // The flag's value while the buff is held; afterwards the opposite is expected.
        // MuzzleFailure is the one row with false, since it switches off isMuzzleFire, which is
        // normally true.
        bool on;
    };
    const Case cases[] = {
        {B::MuzzleFailure, &Properties::isMuzzleFire, false},
        {B::SignalInterference, &Properties::isInterferenced, true},
        {B::FreezeTactic, &Properties::isFreezeTactic, true},
        {B::DefenseUnmendable, &Properties::isDefenseUnmendable, true},
        {B::FreezeWeapon, &Properties::isFreezeWeapon, true},
        {B::Invisible, &Properties::isHiding, true},
        {B::Confusion, &Properties::isConfusion, true},
        {B::OffCurative, &Properties::isOffCurative, true},
        {B::ImmunityNegative, &Properties::isImmunityNegative, true},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(static_cast<int>(c.type));
        Core* ship = ShipAt(1);
        Put(ship, Buff(c.type, 1, 5, 0.15f));
        EXPECT_EQ(ship->Properties()->*c.flag, c.on) << name;
        Frame();
        // The buff lives 0.15 and the second frame carries it past that, so the flag is taken back
        // by expiry and not by a call to Clear.
        Frame();
        EXPECT_TRUE(Holder(ship)->Effects().empty()) << name;
        EXPECT_EQ(ship->Properties()->*c.flag, !c.on) << name << ": taken back";
        // A drone or a skill object holds it without any change.
        Put(DroneOf(ship, 40), Buff(c.type, 2, 5));
        Put(engine::GameObject::Create("skill")->AddComponent<AbstractSkill>(), Buff(c.type, 3, 5));
        EXPECT_EQ(ship->Properties()->*c.flag, !c.on) << name;
    }
    // Counted over all nine rows: one begin and one end, both from the ship. The Invisible buffs
    // on the drone and on the skill object reach no display.
    EXPECT_EQ(Count("BeginInvisible"), 1u);
    EXPECT_EQ(Count("EndInvisible"), 1u);
}

TEST_F(StateTest, FreezeTacticSwitchesTheContinuedSkillAndFlagsArePlainFlags) {
    Core* ship = ShipAt(1);
    // Set beforehand so that the switch to false can be seen. The freeze turns it off on enable
    // and on again when cleared.
    ship->UsedContinueSkill = true;
    Put(ship, Buff(B::FreezeTactic, 1, 5));
    EXPECT_FALSE(ship->UsedContinueSkill);
    Holder(ship)->Clear();
    EXPECT_TRUE(ship->UsedContinueSkill);

    // The flag is plain, not counted: two freezes set the same bool, and when the one living 0.15
    // ends it goes false although the other is still held.
    Put(ship, Buff(B::FreezeWeapon, 2, 5, 0.15f));
    Put(ship, Buff(B::FreezeWeapon, 3, 5, 10.0f));
    Frame();
    Frame();
    EXPECT_EQ(Holder(ship)->Effects().size(), 1u);
    EXPECT_FALSE(ship->Properties()->isFreezeWeapon) << "the first to end clears it";
}

TEST_F(StateTest, AnImmunityPurgesTheHeldDebuffsKeepsTheRestAndResistsNewOnes) {
    Core* ship = ShipAt(1);
    auto debuff = Buff(B::KineHurtMinuse_int, 1, 5);
    // State 0 is what makes this buff count as negative. Without it the immunity would keep the
    // buff like the rise put on next.
    debuff->state = 0;
    Put(ship, debuff);
    Put(ship, Buff(B::KineHurtRise_int, 2, 9));
    Put(ship, Buff(B::ImmunityNegative, 3, 1));
    ASSERT_EQ(Holder(ship)->Effects().size(), 2u);
    // Two effects are left, the rise first and the immunity after it. The value of 9 shows that
    // the debuff's -5 was taken back with it.
    EXPECT_EQ(Holder(ship)->Effects()[0]->id(), 2);
    EXPECT_EQ(ship->bufferProperties()->kineticHurtRange, 9);
    EXPECT_EQ(notices, (std::vector<std::string>{"remove 1"}));
    // The same debuff offered again is turned away: the number of effects stays at 2 and the
    // resist text is pushed once.
    Holder(ship)->ApplyBuffer(nullptr, ship, debuff.get(), 1, -1, BuffAction::Talent, -1);
    EXPECT_EQ(Holder(ship)->Effects().size(), 2u);
    EXPECT_EQ(Count("Push " + FightRuntimes::Text().ResistBuff), 1u);
}

// The amount is a fixed 100, so neither the value 777 nor the 3 stacks play a part. The member
// starts at 0.1 to show that the effect adds to what is there and does not overwrite it.
TEST_F(StateTest, InvincibleTakesOffExactlyAHundredAndGivesItBack) {
    Core* ship = ShipAt(1);
    ship->Data()->model = "Cruiser";
    ship->bufferProperties()->sufferAllDamagePercent = 0.1f;
    Put(ship, Buff(B::Invincible, 1, 777), 3);
    EXPECT_EQ(ship->bufferProperties()->sufferAllDamagePercent, 0.1f - 100.0f) << "whatever the value and stacks";
    EXPECT_TRUE(ship->bufferProperties()->ImmuneDeath);
    Holder(ship)->Clear();
    // Near 100 a float has steps of about 0.0000076, so 0.1 comes back as roughly 0.0999985. The
    // expected value is computed through the same two steps, since comparing with 0.1f would fail.
    const float back = (0.1f - 100.0f) + 100.0f; // the float steps of exactly 100.0 off and on
    EXPECT_EQ(ship->bufferProperties()->sufferAllDamagePercent, back);
    EXPECT_FALSE(ship->bufferProperties()->ImmuneDeath);
    EXPECT_EQ(Count("BeginInvincible Cruiser"), 1u);
    EXPECT_EQ(Count("EndInvincible"), 1u);
}

TEST_F(StateTest, JammingTurnsTheShipOntoTheReleaserWhenThereIsOne) {
    Core* ship = ShipAt(1);
    Core* jammer = Tagged(2, "Rivalry", {0, 0, 50});
    Core* other = Tagged(3, "Rivalry", {0, 0, 80});
    auto b = Buff(B::SignalInterference, 1, 5, 10.0f, 3);
    // Put without a releaser: the state is set, but there is no one to turn to and the target
    // stays null.
    Put(ship, b);
    EXPECT_TRUE(ship->Properties()->isInterferenced);
    EXPECT_EQ(ship->GetTarget(), nullptr);
    Holder(ship)->Clear();
    Put(ship, b, 1, jammer);
    EXPECT_EQ(ship->GetTarget(), jammer);
    // The target is moved away first, so the next put proves that a stack runs the enable again
    // and turns the ship back onto the jammer.
    ship->SetTarget(other);
    Put(ship, b, 1, jammer); // a stack switches it off and on
    EXPECT_EQ(ship->GetTarget(), jammer);
}

// A skill object that keeps the speed changes it is told about.
class LockedSkill : public AbstractSkill {
public:
    // Adds up the changes instead of keeping the last one, so a removal that gives back the same
    // amount ends at 0.
    void LockSpeed(std::int32_t value) override { m_locked += static_cast<float>(value); }
    float LockedSpeed() const { return m_locked; }

private:
    float m_locked = 0.0f;
};

// Value 40 with 2 stacks tells the skill -80, and the end tells it +80. A ship and a drone hold
// the buff too, but have no such speed to lock.
TEST_F(StateTest, LockLoseAccelerationActsOnSkillObjectsOnly) {
    LockedSkill* skill = engine::GameObject::Create("skill")->AddComponent<LockedSkill>();
    Put(skill, Buff(B::LockLoseAcceleration, 1, 40), 2);
    EXPECT_FLOAT_EQ(skill->LockedSpeed(), -80.0f);
    Holder(skill)->Clear();
    EXPECT_FLOAT_EQ(skill->LockedSpeed(), 0.0f);
    Core* ship = ShipAt(1);
    Put(ship, Buff(B::LockLoseAcceleration, 1, 40));
    Put(DroneOf(ship, 40), Buff(B::LockLoseAcceleration, 1, 40));
    EXPECT_EQ(Holder(ship)->Effects().size(), 1u);
}

// --- targeting ---

// The path and sighting displays, written down in one journal.
struct PathJournal final : IPathRendererManager {
    std::vector<std::string>* lines = nullptr;
    void ShowSpecial(Core* core) override { lines->push_back("special " + std::to_string(core->Index())); }
    void ShowFlicker(Core* core) override { lines->push_back("flicker " + std::to_string(core->Index())); }
};
struct SightingJournal final : IAssistRendererManager {
    std::vector<std::string>* lines = nullptr;
    void DisplaySighting(bool active, ShipCore* self, ShipCore* target) override {
        // Writes "self" only when a ship is passed as self, so the line "sighting on 2" stands for
        // a null self and ship 2 as the target.
        lines->push_back(std::string("sighting ") + (active ? "on " : "off ") + (self != nullptr ? "self " : "") +
                         (target != nullptr ? std::to_string(target->Index()) : "none"));
    }
};
struct DisplayJournal {
    // Both displays write into this object's own lines, which keeps their calls in one common
    // order. A copy would still point at the original's lines, so the object must stay where it
    // was made.
    DisplayJournal() { paths.lines = sightings.lines = &lines; }
    std::vector<std::string> lines;
    PathJournal paths;
    SightingJournal sightings;
};

// Adds a record of the path colours and the display calls to the state fixture. Both are filled
// during frames as well as by the puts themselves.
class TargetingTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The hook stores the colour the ship has at the moment of the call, so paints is the
        // sequence of repaints and an unchanged colour adds no entry unless it is painted again.
        hook::Set<&GameManager::SetPathColor>([this](GameManager*, Core* c) { paints.push_back(c->TargetPathColor); });
        FightRoot::SetPathRenderer(&displays.paths);
        FightRoot::SetAssistRenderer(&displays.sightings);
    }
    void TearDown() override {
        // The renderers are parts of this fixture held elsewhere by pointer, so they are withdrawn
        // before the fixture is destroyed.
        FightRoot::SetPathRenderer(nullptr);
        FightRoot::SetAssistRenderer(nullptr);
        StateTest::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    std::vector<engine::Color> paints;
    DisplayJournal displays;
};

// The position is judged by the dot product of the target's forward and the direction to the ship:
// straight behind is -1. A buff of 500000 sets the limit to -0.5, and the ship counts as behind
// below it.
TEST_F(TargetingTest, BackstabMarksAShipBehindItsTargetWithinFiveFrames) {
    Core* target = Tagged(2, "Rivalry"); // faces +z
    Core* ship = ShipAt(1, {0, 0, -50});
    ship->SetTarget(target);
    Put(ship, Buff(B::Backstab, 1, 500000));
    EXPECT_FLOAT_EQ(ship->Properties()->BackstabAngleValue(), -0.5f);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    auto* backstab = dynamic_cast<Backstab*>(Holder(ship)->GetEffect(1));
    ASSERT_NE(backstab, nullptr);
    EXPECT_TRUE(backstab->isBackstab);
    EXPECT_EQ(ship->TargetPathColor, engine::Color(1, 0, 0, 1));
    // To the side (dot -0.3): white again within five frames.
    ship->transform()->SetPosition({50.0f * std::sqrt(0.91f), 0, -15.0f});
    // The ship is still 50 away, at z -15, so the dot is -15 / 50 = -0.3, above the limit of -0.5.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_FALSE(backstab->isBackstab);
    EXPECT_EQ(ship->TargetPathColor, engine::Color(1, 1, 1, 1));
    // On the edge: no flapping.
    ship->transform()->SetPosition({50.0f * std::sqrt(0.75f), 0, -25.0f});
    // At z -25 and distance 50 the dot is -0.5, the limit itself, where rounding may fall to
    // either side. One repaint is accepted, but switching to and fro over thirty frames is not.
    paints.clear();
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_LE(paints.size(), 1u);
    Holder(ship)->Clear();
    EXPECT_FLOAT_EQ(ship->Properties()->BackstabAngleValue(), 0.0f);
    EXPECT_EQ(ship->TargetPathColor, engine::Color(1, 1, 1, 1));
}

// The tint depends on the target's hull, looked at each frame: nothing at 0.8, one repaint at 0.4.
// When the buff's 0.35 run out its damage value returns to 0 but the colour stays, unlike the
// backstab mark, which ends in white.
TEST_F(TargetingTest, EnhancedDamageTintsWhileTheTargetIsBelowHalfAndStaysRedAfterItsEnd) {
    Core* target = Tagged(2, "Rivalry", {0, 0, 40});
    Core* ship = ShipAt(1);
    ship->SetTarget(target);
    target->SetHpPercent(0.8f);
    Put(ship, Buff(B::EnhancedDamageToLessLife, 1, 300000, 0.35f));
    EXPECT_FLOAT_EQ(ship->bufferProperties()->enhancedDamageToLessLife, 0.3f);
    Frame();
    EXPECT_TRUE(paints.empty());
    target->SetHpPercent(0.4f);
    Frame();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(ship->TargetPathColor, engine::Color(0.7f, 0, 0, 0.7f));
    Frame();
    Frame();
    EXPECT_TRUE(Holder(ship)->Effects().empty());
    EXPECT_FLOAT_EQ(ship->bufferProperties()->enhancedDamageToLessLife, 0.0f);
    EXPECT_EQ(ship->TargetPathColor, engine::Color(0.7f, 0, 0, 0.7f));
}

// The cry lives only as long as its releaser. Once the crier is dead the next frame takes the
// stack off and then the effect, in that order of notices, while the unrelated buff 2 stays.
TEST_F(TargetingTest, AWarCryWhoseReleaserDiesDropsItsStackOnTheNextFrame) {
    Core* crier = Tagged(2, "Rivalry", {0, 0, 40});
    Core* ship = ShipAt(1);
    Put(ship, Buff(B::WarCry, 1, 5), 1, crier);
    Put(ship, Buff(B::KineHurtRise_int, 2, 5));
    EXPECT_TRUE(ship->Properties()->isWarCry);
    EXPECT_EQ(ship->GetTarget(), crier);
    EXPECT_EQ(ship->GetAiFoeTarget(), crier);
    Frame();
    crier->SetIsDead(true);
    // Emptied after the puts so that only the notices caused by the death are compared.
    notices.clear();
    Frame();
    EXPECT_FALSE(ship->Properties()->isWarCry);
    ASSERT_EQ(Holder(ship)->Effects().size(), 1u);
    EXPECT_EQ(Holder(ship)->Effects()[0]->id(), 2);
    EXPECT_EQ(notices, (std::vector<std::string>{"add 1 -1 0", "remove 1"}));
    Frame();
    EXPECT_EQ(notices.size(), 2u) << "reported once";
}

// The enemies are turned once, when the buff is put on. The dead one and the neutral one in the
// same army are passed over, and the end of the buff leaves the new target in place.
TEST_F(TargetingTest, CollectFireTurnsTheLivingEnemiesOntoTheHost) {
    Core* ship = ShipAt(1);
    Core* enemy = Tagged(2, "Rivalry", {0, 0, 40});
    Core* dead = Tagged(3, "Rivalry", {0, 0, 60});
    Core* neutral = Tagged(4, "RivalryNeutral", {0, 0, 80});
    dead->SetIsDead(true);
    for (Core* c : {enemy, dead, neutral}) {
        gm->EnemyArmy().emplace_back(c);
    }
    Put(ship, Buff(B::CollectFire, 1, 5));
    EXPECT_EQ(enemy->GetTarget(), ship);
    EXPECT_EQ(dead->GetTarget(), nullptr);
    EXPECT_EQ(neutral->GetTarget(), nullptr);
    Holder(ship)->Clear();
    EXPECT_EQ(enemy->GetTarget(), ship) << "nothing undone";
}

TEST_F(TargetingTest, AverageDamageLinksTheHostAndItsSide) {
    Core* ship = ShipAt(1);
    std::vector<std::vector<Core*>> links;
    hook::Scoped<&GameProxy::TriggerTalentEffect> link(
        [&](GameProxy*, std::int32_t id, Core* source, const std::vector<Core*>& targets) {
            // The link goes out as a talent effect with the fixed id 314 and the host as its
            // source. The value 300 is taken into averageRange as it stands, not in millionths.
            EXPECT_EQ(id, 314);
            EXPECT_EQ(source, ship);
            links.push_back(targets);
        });
    Put(ship, Buff(B::AverageDamageByRange, 1, 300));
    EXPECT_FLOAT_EQ(ship->bufferProperties()->averageRange, 300.0f);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], (std::vector<Core*>{ship}));
    Holder(ship)->Clear();
    EXPECT_FLOAT_EQ(ship->bufferProperties()->averageRange, 0.0f);
}

TEST_F(TargetingTest, BackstabLooksEveryFifthFrameAndTurnsBackAtTheAngleItself) {
    const engine::Color red(1, 0, 0, 1), white(1, 1, 1, 1);
    Core* target = Tagged(2, "Rivalry"); // faces +z
    Core* ship = ShipAt(1, {0, 0, -50});
    ship->SetTarget(target);
    Backstab* backstab = nullptr;
    {
        // With the check held at false, ten frames pass without a look even though the ship stands
        // straight behind. The hook ends with this block, which is why backstab is declared
        // outside it.
        hook::Scoped<&Optimize::per5Frame> never([] { return false; });
        Put(ship, Buff(B::Backstab, 1, 600000)); // the angle is -0.6
        backstab = dynamic_cast<Backstab*>(Holder(ship)->GetEffect(1));
        ASSERT_NE(backstab, nullptr);
        Frames(10);
        EXPECT_FALSE(backstab->isBackstab) << "only every fifth frame looks";
        EXPECT_TRUE(displays.lines.empty());
    }
    // Five frames hold exactly one look, enough for one red repaint and one pair of display calls.
    Frames(5);
    EXPECT_TRUE(backstab->isBackstab);
    EXPECT_EQ(paints, (std::vector<engine::Color>{red}));
    EXPECT_EQ(displays.lines, (std::vector<std::string>{"flicker 1", "sighting on 2"}));
    // Exactly at the angle (dot -0.6): unmarked, and not marked again there.
    ship->transform()->SetPosition({40, 0, -30});
    // From 40, -30 the distance is 50 and the dot exactly -0.6, the limit. Marking needs a dot
    // below the limit, unmarking takes place from the limit on, so the same spot cannot do both.
    Frames(5);
    EXPECT_FALSE(backstab->isBackstab);
    EXPECT_EQ(paints, (std::vector<engine::Color>{red, white}));
    Frames(10);
    EXPECT_FALSE(backstab->isBackstab) << "marked only below the angle";
    // Behind again, then the end: the angle goes and the path is white.
    ship->transform()->SetPosition({0, 0, -50});
    Frames(5);
    ASSERT_TRUE(backstab->isBackstab);
    // Emptied while the mark is on, so the single white entry that follows comes from the end of
    // the effect and not from a look.
    paints.clear();
    Holder(ship)->Clear();
    EXPECT_FLOAT_EQ(ship->Properties()->BackstabAngleValue(), 0.0f);
    EXPECT_EQ(ship->TargetPathColor, white);
    EXPECT_EQ(paints, (std::vector<engine::Color>{white}));
}

TEST_F(TargetingTest, AWeakTargetIsOneStrictlyBelowHalfItsHull) {
    const engine::Color red(0.7f, 0, 0, 0.7f), white(1, 1, 1, 1);
    Core* target = Tagged(2, "Rivalry", {0, 0, 40});
    Core* ship = ShipAt(1);
    ship->SetTarget(target);
    Put(ship, Buff(B::EnhancedDamageToLessLife, 1, 300000));
    struct Step {
        float hp;
        // The whole list of repaints expected up to this step, not just the new ones, because
        // paints is never emptied in between.
        std::vector<engine::Color> paints;
    };
    // At 0.5 the target does not count as weak, at 0.49 it does. The drop to 0.3 repaints nothing;
    // the climb back to 0.5 turns the path white once, and 0.9 adds nothing.
    const Step steps[] = {
        {0.55f, {}}, {0.5f, {}}, {0.49f, {red}}, {0.3f, {red}}, {0.5f, {red, white}}, {0.9f, {red, white}},
    };
    for (const Step& s : steps) {
        target->SetHpPercent(s.hp);
        Frame();
        EXPECT_EQ(paints, s.paints) << s.hp;
    }
}

TEST_F(TargetingTest, TheBalanceLinkIsRenewedEveryFifthFrameOverTheHostsSide) {
    Core* ship = ShipAt(1);
    Core* ally = ShipAt(3, {0, 0, 30});
    Core* enemy = Tagged(2, "Rivalry", {0, 0, 40});
    hook::Scoped<&GameProxy::LogicRequestAllArmyInGame> all([&](GameProxy*) -> const CoreList& {
        // Static because the hook returns a reference, which has to stay valid after the call is
        // over.
        static CoreList ships;
        ships = {engine::Ref<Core>(enemy), engine::Ref<Core>(ship), engine::Ref<Core>(ally)};
        return ships;
    });
    std::vector<std::vector<Core*>> links;
    hook::Scoped<&GameProxy::TriggerTalentEffect> link(
        [&](GameProxy*, std::int32_t, Core*, const std::vector<Core*>& targets) { links.push_back(targets); });
    Put(ship, Buff(B::AverageDamageByRange, 1, 300)); // interval 0: the hook runs every frame
    Frames(10);
    // The effect's own hook runs each frame but renews the link only on a fifth one: ten frames
    // contain two of those, and with the link on enable that makes three.
    ASSERT_EQ(links.size(), 3u) << "on enable, then on two fifth frames";
    EXPECT_EQ(links[0], (std::vector<Core*>{ship, ally})) << "the host's side in list order";
}

TEST_F(TargetingTest, AWarCryTurnsTheHostOnlyWhenTheCrierIsNotItsTarget) {
    Core* crier = Tagged(2, "Rivalry", {0, 0, 40});
    Core* other = Tagged(3, "Rivalry", {0, 0, 80});
    Core* ship = ShipAt(1);
    // Gives the ship a move under way, so that turning onto the crier can be seen to drop it.
    ship->Engine()->Path().AddPoint({0, 0, 100});
    Put(ship, Buff(B::WarCry, 1, 5), 1, crier);
    EXPECT_FALSE(ship->Engine()->Path().HasPoint()) << "the old path is dropped";
    EXPECT_EQ(displays.lines, (std::vector<std::string>{"special 1"}));
    Frames(3);
    EXPECT_EQ(displays.lines.size(), 1u) << "nothing more while the crier is the target";
    // Turning away undoes what the cry set up. The next frame finds another target, turns the ship
    // back, drops the new path and shows it once more, hence the second "special 1".
    ship->SetTarget(other);
    ship->Engine()->Path().AddPoint({0, 0, 100});
    Frame();
    EXPECT_EQ(ship->GetTarget(), crier) << "held every frame";
    EXPECT_EQ(ship->GetAiFoeTarget(), crier);
    EXPECT_FALSE(ship->Engine()->Path().HasPoint());
    EXPECT_EQ(displays.lines, (std::vector<std::string>{"special 1", "special 1"}));
}

TEST_F(TargetingTest, DrawnFireSkipsNeutralsOfEitherSideAndStopsTheEnemiesMoves) {
    Core* ship = ShipAt(1);
    Core* enemy = Tagged(2, "Rivalry", {0, 0, 40});
    Core* selfNeutral = Tagged(3, "SelfNeutral", {0, 0, 60});
    Core* rivalNeutral = Tagged(4, "RivalryNeutral", {0, 0, 80});
    // All three stand in the enemy army with a move under way. Both neutrals keep theirs, so it is
    // the tag that spares a ship and not the list it is in.
    for (Core* c : {enemy, selfNeutral, rivalNeutral}) {
        c->Engine()->Path().AddPoint({0, 0, 200});
        gm->EnemyArmy().emplace_back(c);
    }
    Put(ship, Buff(B::CollectFire, 1, 5));
    EXPECT_EQ(enemy->GetTarget(), ship);
    EXPECT_FALSE(enemy->Engine()->Path().HasPoint()) << "its move is cancelled";
    for (Core* neutral : {selfNeutral, rivalNeutral}) {
        EXPECT_EQ(neutral->GetTarget(), nullptr) << neutral->Index();
        EXPECT_TRUE(neutral->Engine()->Path().HasPoint()) << neutral->Index();
    }
}

} // namespace
} // namespace vor::test
