// Skill hit resolution through the façade: golden totals from fixed stream seeds and a scripted
// engine random, the draws each hit consumes, parts and the stern rule, caps, sharing, and
// what a miss, an immune target, a prevented death, a taken hit and a server-rendered battle
// do.

#include <gtest/gtest.h>

#include <functional>

#include "battle/modes/SingleProcesser.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipViews.h"
#include "tests/battle/modes/HitsTestSupport.h"

namespace vor::test {
namespace {

using DaD = DaDcoefficientType;

// Each case starts from a new record and battle, then bends one rule. With a fixed amount a hull
// hit takes exactly one draw from the seeded streams, for the hit roll; the critical roll goes to
// the engine random instead, so it never shows in the draw count.
TEST_F(HitsTest, HullHitGoldenTotals) {
    struct Case {
        const char* name;
        std::function<void()> shape;
        std::int32_t total; // the target's loss and the number shown
        UIDamageType kind;
        std::int32_t draws; // on the seeded streams
    };
    const Case cases[] = {
        {"the four kinds add up", [this] { Amounts(rec, 100, 50, 30, 20); }, 200, UIDamageType::Normal, 1},
        {"resistances",
         [this] {
             // Amounts takes hot, kinetic, electric and real in that order, while other places
             // list electric before kinetic. Here 80 + 45 + 15 = 140, and the real 20 passes no
             // resistance, which gives 160.
             Amounts(rec, 100, 50, 30, 20);
             target->Data()->hotResis = 0.2f;     // 80
             target->Data()->kineticResis = 0.1f; // 45
             target->Data()->eleResis = 0.5f;     // 15
         },
         160, UIDamageType::Normal, 1},
        {"a resistance above its maximum stops there",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             target->Data()->hotResis = 0.9f;
             // The maximum wins over the higher resistance: 100 x (1 - 0.25) = 75, where the raw
             // 0.9 would have left about 10.
             target->Data()->hotResisMax = 0.25f;
         },
         75, UIDamageType::Normal, 1},
        {"critical on the engine random, capped multiplier",
         [this] {
             Amounts(rec, 100, 50, 30, 20);
             rec.crit = 0.5f;
             rec.critDamage = 2.5f;
             // The multiplier is cut from 2.5 to 2, so the sum of 200 becomes 400; uncapped it
             // would be 500. The real 20 is doubled along with the other three kinds.
             rec.critDamageMax = 2.0f;
             engineDraw = 0; // value() is 0
         },
         400, UIDamageType::CRI, 1},
        {"the target's critical resistance keeps it normal",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             rec.crit = 0.5f;
             rec.critDamage = 2.0f;
             // The rate is 0.5 - 0.6, which is below 0, so a draw of about 0.5 cannot be critical.
             // Had the multiplier of 2 been applied, the total would be 200.
             target->Data()->critResis = 0.6f;
             engineDraw = 0x400000u; // about 0.5: above a rate of 0
         },
         100, UIDamageType::Normal, 1},
        {"the extra hit rate joins the chance",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             rec.hitRate = -1.0f; // only a draw of exactly 0 would land
             // The two rates are added before the roll: -1 + 2 = 1, so the shot lands. Without the
             // extra rate the same shot would miss and the loss would be 0.
             rec.extraHitRate = 2.0f;
         },
         100, UIDamageType::Normal, 1},
        {"an evasion above its maximum stops there",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             target->Data()->evasive = 2.0f;
             // Capped at 0, the evasion takes nothing off the hit chance. An uncapped 2 would push
             // the chance far enough down to turn this into a miss.
             target->Data()->evasiveMax = 0.0f;
         },
         100, UIDamageType::Normal, 1},
        {"a crit rate above the added maximum stops there",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             rec.crit = 1.0f;
             // The rate of 1 is cut to 0.5, and the default engine draw lies close to 1, so the
             // hit stays normal. The multiplier of 2 is set only so that a wrong critical would
             // show up as 200.
             rec.critAddMax = 0.5f;
             rec.critMax = 1.0f;
             rec.critDamage = rec.critDamageMax = 2.0f;
         },
         100, UIDamageType::Normal, 1},
        {"a crit rate above the skill's maximum stops there",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             rec.crit = 1.0f;
             rec.critAddMax = 1.0f;
             // This mirrors the case before it with the other limit: the added maximum lets the
             // whole rate through and the skill's own maximum cuts it to 0.5. Both limits
             // therefore have to be applied.
             rec.critMax = 0.5f;
             rec.critDamage = rec.critDamageMax = 2.0f;
         },
         100, UIDamageType::Normal, 1},
        {"the target's crit resistance counts up to its added maximum",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             rec.crit = 1.0f;
             rec.critAddMax = 1.0f;
             rec.critMax = 1.0f;
             rec.critDamage = rec.critDamageMax = 2.0f;
             target->Data()->critResis = 1.0f;
             // The resistance of 1 would cancel the critical rate of 1, but its own maximum of 0
             // removes it from the sum. The rate stays 1 and the hit doubles to 200.
             target->Data()->critResistAddMax = 0.0f;
         },
         200, UIDamageType::CRI, 1},
        {"an electric resistance above its maximum stops there",
         [this] {
             Amounts(rec, 0, 0, 100, 0);
             target->Data()->eleResis = 0.9f;
             target->Data()->eleResisMax = 0.25f;
         },
         75, UIDamageType::Normal, 1},
        {"a kinetic resistance above its maximum stops there",
         [this] {
             Amounts(rec, 0, 100, 0, 0);
             target->Data()->kineticResis = 0.9f;
             target->Data()->kinecticResisMax = 0.25f;
         },
         75, UIDamageType::Normal, 1},
        {"the target's crit-damage resistance lowers the multiplier",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             rec.crit = 1.0f;
             rec.critAddMax = 1.0f;
             rec.critMax = 1.0f;
             rec.critDamage = 2.0f;
             // The maximum is kept above the multiplier so that only the resistance changes it: 2
             // - 2 x 0.25 = 1.5, hence 150. The hit still shows as a critical.
             rec.critDamageMax = 3.0f;
             target->bufferProperties()->critDamageResisPercent = 0.25f; // 2 - 2 x 0.25
         },
         150, UIDamageType::CRI, 1},
        {"at half life the low-life bonus is off",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             shooter->bufferProperties()->allDamagePercent = 0.5f;
             shooter->bufferProperties()->enhancedDamageToLessLife = 0.5f;
             // The threshold is strict. At exactly half life only the plain 0.5 bonus counts, so
             // 100 x 1.5 = 150; the later case at 0.4 gets both bonuses.
             target->SetHpPercent(0.5f);
         },
         150, UIDamageType::Normal, 1},
        {"random amounts draw four more on the shot's stream",
         [this] {
             // One draw is made for each of the four kinds, though only hot and real get a range
             // here. With the hit roll that makes 5. The total must lie between 10 + 5 = 15 and 20
             // + 9 = 29.
             rec.SetDaDcoefficient(static_cast<std::int32_t>(DaD::Random));
             rec.minHotDamage = 10;
             rec.maxHotDamage = 20;
             rec.minRealDamage = 5;
             rec.maxRealDamage = 9;
         },
         24, UIDamageType::Normal, 5},
        {"hurt range and percent raise all but real",
         [this] {
             Amounts(rec, 100, 10, 10, 10);
             skill->BufferProperties()->hotHurtRange = 20;
             // The percent works on the base amount, not on the amount already raised by the
             // range; otherwise hot would be 120 x 1.5 = 180. The sum is 170 hot, 20 electric, 10
             // kinetic and 10 real, so 210.
             skill->BufferProperties()->hotHurtPercent = 0.5f;   // 100 + 20 + 50
             skill->BufferProperties()->electHurtPercent = 1.0f; // 20
         },
         210, UIDamageType::Normal, 1},
        {"bonuses multiply: base, damage and suffer, then rage and ship extra on the sum",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             // This value is a plain factor, not an addition to 1. The chain is 100 x 0.5 = 50, x
             // 2 = 100, x 1.25 = 125, x 2 = 250 and x 1.5 = 375.
             rec.otherDamagePercent = 0.5f;
             target->bufferProperties()->sufferAllDamagePercent = 1.0f; // x2
             skill->BufferProperties()->allDamagePercent = 0.25f;       // x1.25
             skill->BufferProperties()->rageAllDamagePercent = 1.0f;    // x2 on the sum
             rec.shipExtraDamagePercent = 0.5f;                         // x1.5 on the sum
         },
         375, UIDamageType::Normal, 1},
        {"the owner's low-life bonus against a weakened target",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             shooter->bufferProperties()->allDamagePercent = 0.5f;
             shooter->bufferProperties()->enhancedDamageToLessLife = 0.5f;
             // Below half life the two bonuses of 0.5 are added to each other before multiplying:
             // 100 x (1 + 0.5 + 0.5) = 200. Multiplying them one after the other would give 225.
             target->SetHpPercent(0.4f);
         },
         200, UIDamageType::Normal, 1},
        {"damage per second joins the sum",
         [this] {
             Amounts(rec, 10, 0, 0, 0);
             rec.damagePerSecondNum = 7;
         },
         17, UIDamageType::Normal, 1},
        {"a shot that counts a share: a critical 2 times the share 0.25",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             rec.crit = rec.critAddMax = rec.critMax = 1.0f;
             rec.critDamage = rec.critDamageMax = 2.0f;
             // The share is applied to the total after the critical multiplier: 100 x 2 x 0.25 =
             // 50. The number keeps the critical kind even though it is smaller than the
             // unmodified blow.
             Share(skill, 0.25f);
         },
         50, UIDamageType::CRI, 1},
        {"a tactical device shows as multiple",
         [this] {
             Amounts(rec, 10, 0, 0, 0);
             rec.SetDeviceType(DeviceType::Tactical);
         },
         10, UIDamageType::Multiple, 1},
        {"bullet thinning 0.5 on 7, 8, 9, 10 gives 3, 4, 4, 5",
         [this] {
             Amounts(rec, 7, 8, 9, 10);
             data.isOpenBulletMaxNumLimit = true;
             // Each amount is cut to a whole number before the sum: 3.5 to 3, 4, 4.5 to 4, and 5,
             // so 16. Thinning the sum of 34 in one step would give 17.
             skill->damageScaleFactor = 0.5f;
         },
         16, UIDamageType::Normal, 1},
        {"thinning is ignored without the bullet limit",
         [this] {
             Amounts(rec, 7, 8, 9, 10);
             skill->damageScaleFactor = 0.5f;
         },
         34, UIDamageType::Normal, 1},
        {"penetration 0.3 after the other factors, truncated twice",
         [this] {
             Amounts(rec, 67, 0, 0, 0);
             rec.otherDamagePercent = 0.5f; // 33.5 -> 33
             target->Data()->penetrateDamageReducePercent = 0.3f;
             // The flag turns on the target's reduction, which is taken off the already truncated
             // 33: 33 x 0.7 = 23.1, stored as 23.
             skill->IsPenetrateDamage = true; // 23.1 -> 23
         },
         23, UIDamageType::Normal, 1},
        {"a negative sum is no damage",
         [this] {
             Amounts(rec, 0, 0, 0, 10);
             // As a factor of -1 this turns the 10 real damage into -10, and the total is held at
             // 0. Without that floor the hit would give life back to the target.
             rec.otherDamagePercent = -1.0f;
         },
         0, UIDamageType::Normal, 1},
    };
    for (const Case& c : cases) {
        rec = NewRecord();
        // This default puts the engine draw next to 1, so a critical happens only with a rate that
        // reaches the top. Cases that want another roll set the draw in their shape, and so it has
        // to be reset here for every case.
        engineDraw = 0x7FFFFFu;
        // The flag lives in data shared by all cases. If the thinning case left it on, the next
        // case, which expects thinning to be ignored, would lose 16 instead of 34.
        data.isOpenBulletMaxNumLimit = false;
        Battle();
        skill = Shot(shooter);
        // The shape runs after the battle and the shot exist, because the lambdas reach through
        // target, shooter and skill. Changes it makes to the record still reach the shot that was
        // created before them.
        c.shape();
        numbers.clear();
        // Seeding comes last before the hit. It restarts the draw count at 0, so the index checked
        // below counts only what the hit itself used.
        GameMathf::Seed(11, 22, 33);
        const std::int32_t hpBefore = target->Data()->curHp();
        EXPECT_TRUE(GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, skill, 10.0f, {})) << c.name;
        EXPECT_EQ(hpBefore - target->Data()->curHp(), c.total) << c.name;
        EXPECT_EQ(GameMathf::GetSeedRandomIndex(), c.draws) << c.name;
        // A total of 0 from the amounts shows no number and no mark. That differs from a target
        // whose suffered damage is lowered to nothing, which shows the immune mark.
        if (c.total == 0) {
            EXPECT_TRUE(numbers.empty()) << c.name;
        } else {
            ASSERT_EQ(numbers.size(), 1u) << c.name;
            EXPECT_EQ(numbers[0].total, c.total) << c.name;
            EXPECT_EQ(numbers[0].kind, c.kind) << c.name;
            EXPECT_EQ(numbers[0].key, target->ShipKey()) << c.name;
            EXPECT_EQ(numbers[0].at.z, 10.0f) << c.name;
        }
        // The processer is told about the hit even when the damage is 0. It hears the target's
        // key, unit type 1 for a hull, the life before the blow, and -1 as the shield value
        // because no shield took part.
        ASSERT_EQ(locals.size(), 1u) << c.name;
        EXPECT_EQ(locals[0].index, 2);
        EXPECT_EQ(locals[0].unitType, 1);
        EXPECT_EQ(locals[0].damage, c.total);
        EXPECT_EQ(locals[0].src, shooter);
        EXPECT_EQ(locals[0].before, hpBefore);
        EXPECT_EQ(locals[0].shieldHp, -1);
        EXPECT_EQ(shooter->Data()->totalDamage, c.total) << c.name << ": the shooter's statistics";
        // The list is not emptied at the top of the loop, so it has to be emptied here; otherwise
        // the size check of 1 would fail in the next case.
        locals.clear();
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(HitsTest, EveryWayOfPickingAnAmount) {
    // min 10, max 20; rate 25 / 100; life 0.5; energy 0.3.
    struct Case {
        std::int32_t dad;
        std::int32_t maxShootRange;
        std::int32_t total;
    };
    // Kinds 2 and 4 go by distance: 20 - 10 x 0.25 = 17.5 gives 17, and 10 + 10 x 0.25 = 12.5
    // gives 12. Kinds 5 and 6 go by energy: 10 + 3 = 13 and 20 - 3 = 17. Kinds 7 and 8 meet at 15
    // because life is half. Kinds 0 and 9 give no damage, and a range of 0 counts as distance rate
    // 0 instead of dividing by it.
    const Case cases[] = {
        {1, 100, 10}, {2, 100, 17}, {3, 100, 18}, {4, 100, 12}, {5, 100, 13}, {6, 100, 17},
        {7, 100, 15}, {8, 100, 15}, {0, 100, 0},  {9, 100, 0},  {2, 0, 20},   {4, 0, 10},
    };
    for (const Case& c : cases) {
        rec = NewRecord();
        rec.SetDaDcoefficient(c.dad);
        rec.minHotDamage = 10;
        rec.maxHotDamage = 20;
        rec.maxShootRange = c.maxShootRange;
        Battle();
        target->Data()->maxEnergy = 100;
        target->Data()->SetCurEnergy(30);
        target->SetHpPercent(0.5f);
        GameMathf::Seed(11, 22, 33);
        const std::int32_t before = target->Data()->curHp();
        // The distance of 25 passed here is what gives the rate of 25 / 100 with the usual range.
        // Fractions are dropped, not rounded, which is why 17.5 is expected as 17.
        GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 25.0f, {});
        EXPECT_EQ(before - target->Data()->curHp(), c.total) << "kind " << c.dad << " range " << c.maxShootRange;
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(HitsTest, PartsAndTheSternRule) {
    struct Case {
        const char* name;
        bool front;            // the bow collider, else the stern collider
        float rise, angle;     // the shooter's stern bonus and backstab value
        engine::Vector3 point; // the target sits at z 10, facing +z
        std::int32_t total;
        std::int32_t code; // DamagedPart on both ships
    };
    // A stern hit is 100 x 0.8 x 1.5 = 120 and a bow hit is 100 x 0.9 = 90. The point at z 5 lies
    // behind the target at z 10, so the direction against its facing is -1, below the limit of
    // -0.5, and the bow hit changes to a stern hit. From z 15 the direction is +1 and it stays.
    // With a bonus of 0 the direction is not considered.
    const Case cases[] = {
        {"a stern hit: 0.8 after the stern's resistance, times 1.5", false, 0.5f, 0.0f, {0, 0, 5}, 120, 3},
        {"a bow hit from behind turns into a stern hit", true, 0.5f, -0.5f, {0, 0, 5}, 120, 3},
        {"a bow hit from the front stays", true, 0.5f, -0.5f, {0, 0, 15}, 90, 2},
        {"without the bonus the rule is off", true, 0.0f, -0.5f, {0, 0, 5}, 90, 2},
    };
    for (const Case& c : cases) {
        rec = NewRecord();
        Amounts(rec, 100, 0, 0, 0);
        Battle();
        target->Data()->bowDamageResis = 0.1f;
        target->Data()->poopDamageResis = 0.2f;
        target->Data()->curBowLife = target->Data()->maxBowLife = 500;
        target->Data()->curPoopLife = target->Data()->maxPoopLife = 500;
        shooter->Properties()->SetPoopDamageRise(c.rise);
        shooter->Properties()->SetBackstabAngleValue(c.angle);
        engine::Collider* collider = PartCollider(target, c.front ? &target->frontObj : &target->backObj);
        // Declared before the hook whose lambda writes to it. Locals are destroyed in reverse
        // order, so the hook is gone before the vector it refers to.
        std::vector<std::int32_t> heard; // the part the mode hears of before anything is applied
        hook::Scoped<&SingleProcesser::RequestDamageSpaceship> request(
            [&heard](SingleProcesser*, Core*, std::int32_t part, AbstractSkill*, float) {
                heard.push_back(part);
                // Answering false tells the façade that the mode did not take the hit, so the
                // damage is still worked out and applied here. A mode that answers true keeps the
                // damage for itself.
                return false;
            });
        const std::int32_t before = target->Data()->curHp();
        GameProxy::Instance().NoticeDamageSpaceship(target, collider, Shot(shooter), 0.0f, c.point);
        // The mode is already told the part after the stern rule, so a converted bow hit arrives
        // as 2. Both ships store the same part one higher, as 3 for the stern and 2 for the bow.
        EXPECT_EQ(heard, (std::vector<std::int32_t>{c.code == 3 ? 2 : 1})) << c.name;
        EXPECT_EQ(before - target->Data()->curHp(), c.total) << c.name;
        EXPECT_EQ(target->DamagedPart, c.code) << c.name;
        EXPECT_EQ(shooter->DamagedPart, c.code) << c.name;
        ASSERT_EQ(locals.size(), 1u);
        EXPECT_EQ(locals[0].part, c.code == 3 ? 2 : 1) << c.name << ": the processer hears of the part hit";
        // The part's own life falls by the same total as the hull, and the loss goes to the part
        // decided by the stern rule, not to the collider that was touched: a converted bow hit
        // wears down the stern.
        EXPECT_EQ(c.code == 3 ? target->Data()->curPoopLife : target->Data()->curBowLife, 500 - c.total) << c.name;
        locals.clear();
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(HitsTest, BonusesOfTheShipsTypeAndOfThePartTouched) {
    using Part = SpaceshipPart;
    struct Case {
        const char* name;
        Part part;             // the collider touched; Core for none
        std::int32_t partLife; // of 500; the other parts keep 500
        std::int32_t mask;     // the skill's particular mask, with the extra 0.5
        float partCrit;        // the target's
        std::int32_t total;
        UIDamageType kind;
        std::int32_t strengthened = -1; // the key of a strengthening of 0.3
    };
    constexpr std::int32_t frigate = 4;      // the target's type, 2
    constexpr std::int32_t bowBit = 1 << 19; // 50 + the bow, 1
    constexpr std::int32_t wreck = 8388608;  // Special_beDamaged
    // Every case has the extra 0.5 and a multiplier of 2 ready, so a bonus that fires wrongly
    // changes the total. The wreck bonus needs the touched part at exactly 0 life, since 1 already
    // refuses it. A wrecked bow adds the target's part crit of 1 to a rate of 0, which makes the
    // hit a sure critical: 100 x 2 = 200.
    const Case cases[] = {
        {"a wrecked bow adds the ship's part crit", Part::Bow, 0, 0, 1.0f, 200, UIDamageType::CRI},
        {"a whole bow does not", Part::Bow, 500, 0, 1.0f, 100, UIDamageType::Normal},
        {"the bonus against the ship's type", Part::Core, 500, frigate, 0.0f, 150, UIDamageType::Normal},
        {"the bonus against the part touched", Part::Bow, 500, bowBit, 0.0f, 150, UIDamageType::Normal},
        {"the bonus against a wreck at life 0", Part::Bow, 0, wreck, 0.0f, 150, UIDamageType::Normal},
        {"no bonus against a part still alive", Part::Bow, 1, wreck, 0.0f, 100, UIDamageType::Normal},
        {"a wrecked stern", Part::Poop, 0, wreck, 0.0f, 150, UIDamageType::Normal},
        {"a wrecked left wing", Part::LeftWing, 0, wreck, 0.0f, 150, UIDamageType::Normal},
        {"a wrecked right wing", Part::RightWing, 0, wreck, 0.0f, 150, UIDamageType::Normal},
        {"the strengthening against the ship's type", Part::Core, 500, 0, 0.0f, 130, UIDamageType::Normal, 2},
        {"the strengthening against the part touched", Part::Bow, 500, 0, 0.0f, 130, UIDamageType::Normal, 51},
    };
    for (const Case& c : cases) {
        rec = NewRecord();
        Amounts(rec, 100, 0, 0, 0);
        // The mask selects targets by bit: type 2 is bit 2, the value 4, and a touched bow is its
        // own bit. A mask of 0 leaves the extra damage unused however large it is.
        rec.SetParticularMask(static_cast<UnitMask>(c.mask));
        rec.extraDamagePercent = 0.5f;
        rec.critMax = 1.0f;
        rec.critAddMax = 1.0f;
        rec.critDamage = rec.critDamageMax = 2.0f;
        if (c.strengthened >= 0) {
            // Strengthening goes by key rather than by bit: 2 for the ship's type, 51 for the bow
            // as 50 + 1. It works without a mask, so 100 x 1.3 = 130.
            rec.AddPartStrengthen(c.strengthened, 0.3f);
        }
        Battle();
        SpaceshipData& t = *target->Data();
        t.subType = 2;
        t.partCrit = c.partCrit;
        t.maxBowLife = t.maxPoopLife = t.maxLeftWingLife = t.maxRightWingLife = 500;
        // All parts start whole so that only the touched one can be a wreck. A rule that looked at
        // any other part would then miss the bonus in the wreck cases.
        t.curBowLife = t.curPoopLife = t.curLeftWingLife = t.curRightWingLife = 500;
        engine::Collider* collider = nullptr;
        switch (c.part) {
        case Part::Bow:
            t.curBowLife = c.partLife;
            collider = PartCollider(target, &target->frontObj);
            break;
        case Part::Poop:
            t.curPoopLife = c.partLife;
            collider = PartCollider(target, &target->backObj);
            break;
        case Part::LeftWing:
            t.curLeftWingLife = c.partLife;
            collider = PartCollider(target, &target->leftObj);
            break;
        case Part::RightWing:
            t.curRightWingLife = c.partLife;
            collider = PartCollider(target, &target->rightObj);
            break;
        default:
            break;
        }
        numbers.clear();
        const std::int32_t before = t.curHp();
        GameProxy::Instance().NoticeDamageSpaceship(target, collider, Shot(shooter), 0.0f, {});
        EXPECT_EQ(before - t.curHp(), c.total) << c.name;
        ASSERT_EQ(numbers.size(), 1u) << c.name;
        EXPECT_EQ(numbers[0].kind, c.kind) << c.name;
        locals.clear();
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(HitsTest, APartsResistanceShowsTheDefenceHint) {
    // Stands in for the target's hint controller and writes down the effects it is asked to show,
    // in order, so that the test can check both the effect and its duration.
    struct Hints final : HintController {
        void ActiveSpecial(SpecialEffectID id, float time) override { shown.push_back({id, time}); }
        std::vector<std::pair<SpecialEffectID, float>> shown;
    };
    for (const float resis : {0.0f, 0.1f}) {
        Amounts(rec, 100, 0, 0, 0);
        Battle();
        auto hints = std::make_unique<Hints>();
        // Ownership moves to the target on the next line, so a plain pointer is kept for reading.
        // It must not be used after the battle is unbound.
        Hints* seen = hints.get();
        target->SetHint(std::move(hints));
        target->Data()->curBowLife = target->Data()->maxBowLife = 500;
        target->Data()->bowDamageResis = resis;
        GameProxy::Instance().NoticeDamageSpaceship(target, PartCollider(target, &target->frontObj), Shot(shooter),
                                                    0.0f, {});
        // A part without resistance gives no hint at all; any resistance above 0 gives one defence
        // hint lasting 0.3. The comparison covers the whole list, so a second hint would fail as
        // well.
        const std::vector<std::pair<SpecialEffectID, float>> expected =
            resis > 0.0f ? std::vector<std::pair<SpecialEffectID, float>>{{SpecialEffectID::buff_effect_fangyu, 0.3f}}
                         : std::vector<std::pair<SpecialEffectID, float>>{};
        EXPECT_EQ(seen->shown, expected) << resis;
        locals.clear();
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(HitsTest, ALandedHullHitMarksTheAttackerAndReportsTheKill) {
    struct Case {
        const char* name;
        std::int32_t hot;
        float suffer; // the target's
        bool crit;
        bool damagedCrit, split;
    };
    // The critical multiplier is 1, so a critical changes the marks and not the amount. In the
    // last case the suffer factor is 1 - 1 = 0: the roll is critical, yet no damage lands, so
    // neither ship is marked as critical and the traits carry no split.
    const Case cases[] = {
        {"a blow of 1 carries its split", 1, 0.0f, false, false, true},
        {"a crit that does damage", 10, 0.0f, true, true, true},
        {"a crit that does nothing", 10, -1.0f, true, false, false},
    };
    for (const Case& c : cases) {
        rec = NewRecord();
        Amounts(rec, c.hot, 0, 0, 0);
        rec.crit = c.crit ? 1.0f : 0.0f;
        rec.critAddMax = rec.critMax = 1.0f;
        rec.critDamage = rec.critDamageMax = 1.0f;
        Battle();
        target->bufferProperties()->sufferAllDamagePercent = c.suffer;
        target->GetBufferTrigger(true); // a buff holder to give up a stack
        SpecialStackCounter special;
        traits.clear();
        GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {});
        // One stack is given up for each hit that lands, even when its damage comes to 0. The same
        // is true of the shooter's last attacked target checked below.
        EXPECT_EQ(special.stacks, 1) << c.name;
        ASSERT_FALSE(traits.empty()) << c.name;
        EXPECT_EQ(traits.back().ship, target) << c.name;
        EXPECT_EQ(traits.back().type, CharacterTrigger::DamageAfter) << c.name;
        EXPECT_EQ(traits.back().split.has_value(), c.split) << c.name;
        EXPECT_EQ(shooter->DamagedCrit, c.damagedCrit) << c.name;
        EXPECT_EQ(target->BeDamageCrit, c.damagedCrit) << c.name;
        EXPECT_EQ(shooter->LastAttackedTarget(), target) << c.name;
        ASSERT_FALSE(traits.empty()) << c.name;
        // The trait before the damage comes first and the one after it comes last, on the target.
        // Both agree on whether there is a split to hand over.
        EXPECT_EQ(traits[0].type, CharacterTrigger::DamageBefore) << c.name;
        EXPECT_EQ(traits[0].split.has_value(), c.split) << c.name;
        locals.clear();
        GameProxy::Instance().UnBinding();
    }
    Amounts(rec, 2000, 0, 0, 0);
    // The record still holds the last case's critical rate of 1, so it is set back to 0. A blow of
    // 2000 against 1000 life then kills on its own strength.
    rec.crit = 0.0f;
    Battle();
    std::vector<std::pair<Core*, ShipCore*>> kills;
    hook::Scoped<&GameProxy::onShipDeathBattleLog> log(
        [&kills](GameProxy*, Core* core, ShipCore* by) { kills.emplace_back(core, by); });
    GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {});
    // Exactly one kill must be reported, with the victim first and the shooter credited for it.
    // Comparing the whole list also catches a report made twice.
    EXPECT_EQ(kills, (std::vector<std::pair<Core*, ShipCore*>>{{target, shooter}}));
}

TEST_F(HitsTest, TheCapCutsAndSignals) {
    struct SpecialHints final : HintController {
        void ActiveSpecial(SpecialEffectID id, float time) override { shown.push_back({id, time}); }
        std::vector<std::pair<SpecialEffectID, float>> shown;
    };
    Amounts(rec, 500, 0, 0, 0);
    Battle();
    auto hints = std::make_unique<SpecialHints>();
    SpecialHints* seen = hints.get();
    target->SetHint(std::move(hints));
    // The cap is a part of the target's life: 0.1 of 1000 allows 100 per hit. The blow of 500 is
    // therefore cut to 100, in the life lost as well as in the number shown.
    target->Data()->allDamagePercentMax = 0.1f;
    EXPECT_TRUE(GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {}));
    EXPECT_EQ(target->Data()->curHp(), 900);
    EXPECT_EQ(numbers.back().total, 100);
    ASSERT_EQ(seen->shown.size(), 1u);
    EXPECT_EQ(seen->shown[0].first, SpecialEffectID::function_d);
    EXPECT_EQ(target->OnBeAttackByHowMuchSpaceship(), 1) << "the shooter is in the attack cache";
    Amounts(rec, 50, 0, 0, 0);
    GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {});
    EXPECT_EQ(target->Data()->curHp(), 850);
    // The effect marks the cut, not the hit. A blow of 50 goes through whole, from 900 to 850, and
    // the list still has only the entry of the first hit.
    EXPECT_EQ(seen->shown.size(), 1u) << "under the cap nothing shows";
}

TEST_F(HitsTest, MissImmuneAndPreventedDeath) {
    // A miss: no damage, the mark unless jumping, the shooter's last target and the target's
    // Miss occasion; false.
    for (bool transitioning : {false, true}) {
        rec = NewRecord();
        rec.hitRate = -1.0f; // only a draw of exactly 0 lands
        Amounts(rec, 100, 0, 0, 0);
        Battle();
        target->Properties()->isTransitioning = transitioning;
        GameMathf::Seed(11, 22, 33);
        numbers.clear();
        occasions.clear();
        EXPECT_FALSE(GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {}));
        EXPECT_EQ(target->Data()->curHp(), 1000);
        // While the target is transitioning, a miss leaves no trace at all: no mark, and the
        // shooter does not remember the target. Otherwise the mark is shown with a total of 0 and
        // the Miss occasion goes to the target, not to the shooter.
        if (transitioning) {
            EXPECT_TRUE(numbers.empty());
            EXPECT_EQ(shooter->LastAttackedTarget(), nullptr);
        } else {
            ASSERT_EQ(numbers.size(), 1u);
            EXPECT_EQ(numbers[0].kind, UIDamageType::Miss);
            EXPECT_EQ(numbers[0].total, 0);
            EXPECT_EQ(shooter->LastAttackedTarget(), target);
            ASSERT_EQ(occasions.size(), 1u);
            EXPECT_EQ(occasions[0].ship, target);
            EXPECT_EQ(occasions[0].type, TalentOccasion::Miss);
        }
        // Nothing is reported to the processer for a miss. That is how a miss differs from a
        // landed hit of 0, which is reported with damage 0.
        EXPECT_TRUE(locals.empty());
        GameProxy::Instance().UnBinding();
    }

    // Suffer -1: total 0, the immune mark and no number, DamageBefore without a value, the
    // skill's effects still applied.
    rec = NewRecord();
    Amounts(rec, 100, 0, 0, 0);
    Battle();
    // The bonus is added to 1, so -1 makes the factor 0 and the 100 disappears. The hit still
    // counts as landed: the answer is true and the skill's effects reach the target.
    target->bufferProperties()->sufferAllDamagePercent = -1.0f;
    numbers.clear();
    traits.clear();
    effects.clear();
    EXPECT_TRUE(GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {}));
    EXPECT_EQ(target->Data()->curHp(), 1000);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].kind, UIDamageType::Immunity);
    ASSERT_GE(traits.size(), 1u);
    EXPECT_EQ(traits[0].ship, shooter);
    EXPECT_EQ(traits[0].type, CharacterTrigger::DamageBefore);
    EXPECT_FALSE(traits[0].split.has_value());
    EXPECT_EQ(effects, (std::vector<const BaseCore*>{target}));
    GameProxy::Instance().UnBinding();

    // DeadBefore fires: the hit becomes 0 but counts for hooks, effects and statistics.
    locals.clear();
    Battle();
    // Adds 1 for the expected call and 100 for any other. A final value of 1 therefore proves a
    // single call, with total 0 and the right attacker.
    int statistics = 0;
    hook::Scoped<&GameProxy::onStatisticsDamage> counted(
        [&](GameProxy*, std::int32_t total, std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool,
            ShipCore* attacker) { statistics += total == 0 && attacker == shooter ? 1 : 100; });
    // Only the DeadBefore question with the text 100 is answered with true, so no other talent
    // question can change the hit. Here the answer empties a blow of 100 although the target has
    // 1000 life.
    hook::Scoped<&TalentController::TryOnce> talent(
        [](TalentController*, TalentOccasion type, std::string_view text, Core*) {
            return type == TalentOccasion::DeadBefore && text == "100";
        });
    traits.clear();
    occasions.clear();
    effects.clear();
    numbers.clear();
    EXPECT_TRUE(GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {}));
    EXPECT_EQ(target->Data()->curHp(), 1000);
    EXPECT_TRUE(numbers.empty());
    ASSERT_EQ(locals.size(), 1u);
    EXPECT_EQ(locals[0].damage, 0);
    // The order is fixed: before the damage, the hit, then after the damage on the target. The
    // first still carries the full blow because the talent is asked later; the last carries
    // nothing because the blow was emptied.
    ASSERT_EQ(traits.size(), 3u);
    EXPECT_EQ(traits[0].split, (std::array<std::int32_t, 3>{100, 0, 0})) << "before: the blow as computed";
    EXPECT_EQ(traits[1].type, CharacterTrigger::Hit);
    EXPECT_EQ(traits[2].ship, target);
    EXPECT_EQ(traits[2].type, CharacterTrigger::DamageAfter);
    EXPECT_FALSE(traits[2].split.has_value()) << "after: nothing landed";
    ASSERT_EQ(occasions.size(), 2u);
    EXPECT_EQ(occasions[0].type, TalentOccasion::Hit);
    EXPECT_EQ(occasions[1].type, TalentOccasion::BeHit);
    EXPECT_EQ(effects, (std::vector<const BaseCore*>{target}));
    EXPECT_EQ(target->Data()->hurtCount, 1) << "a blow of 0 still lands";
    EXPECT_EQ(statistics, 1);
    // The shared array keeps the amounts as computed, hot first, even though none of them landed.
    // Code that reads it after a prevented death sees 100, not 0.
    EXPECT_EQ(GameProxy::staticDamageArray, (std::array<std::int32_t, 3>{100, 0, 0}));
}

TEST_F(HitsTest, TakenRenderedAndRefused) {
    Amounts(rec, 100, 0, 0, 0);
    // Networked with the client rendering: computed and shown, applied by the server's word.
    data.isRenderingDamage = true;
    // True starts a networked battle. With client rendering the number is shown right away, but
    // the life stays at 1000 and the processer is not told, so the damage is not counted twice
    // when the server's result comes in.
    Battle(true);
    EXPECT_TRUE(GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {}));
    EXPECT_EQ(target->Data()->curHp(), 1000);
    EXPECT_TRUE(locals.empty());
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].total, 100);
    GameProxy::Instance().UnBinding();

    // The server renders: the skill's effects, true, and no draw.
    data.isRenderingDamage = false;
    Battle(true);
    GameMathf::Seed(11, 22, 33);
    effects.clear();
    numbers.clear();
    // With the server rendering, the hit stops before any roll. An index of 0 matters here: a draw
    // on one side only would shift the results of every later hit on the seeded streams.
    EXPECT_TRUE(GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {}));
    EXPECT_EQ(effects, (std::vector<const BaseCore*>{target}));
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 0);
    EXPECT_TRUE(numbers.empty());
    GameProxy::Instance().UnBinding();

    // Refused: no target, no skill, no record, a dead target.
    Battle();
    // A skill without a record gives nothing to compute with, so it has to be refused like a
    // missing skill. The dead ship is a separate one, which keeps the target usable for the other
    // checks.
    AbstractSkill* bare = Skill(300, shooter);
    Core* dead = Ship(3, "Rivalry");
    dead->SetIsDead(true);
    effects.clear();
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageSpaceship(nullptr, nullptr, Shot(shooter), 0.0f, {}));
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, nullptr, 0.0f, {}));
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, bare, 0.0f, {}));
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageSpaceship(dead, nullptr, Shot(shooter), 0.0f, {}));
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageUav(nullptr, Shot(shooter), 0.0f));
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageSkill(nullptr, nullptr, Shot(shooter), 0.0f, {}));
    // The shield is taken away last, after the other refusals, so that those do not depend on it.
    // Without a shield the hit is refused outright and is not passed on to the hull.
    target->Data()->shield = nullptr;
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageDefender(target, nullptr, Shot(shooter), 0.0f, {}));
    // One check for all refusals above: none of them may apply the skill's effects, and the
    // target's life must be untouched.
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(target->Data()->curHp(), 1000);
}

// The blow is divided by the number of ships taking part, the target included. Two allies are in
// range, so 300 / 3 = 100 each, while the ship at x 300 lies outside the range of 100 and loses
// nothing.
TEST_F(HitsTest, SharedHitSplitsOverAlliesInRange) {
    Amounts(rec, 300, 0, 0, 0);
    Battle();
    Core* near = Ship(3, "Rivalry", {30.0f, 0.0f, 10.0f});
    Core* far = Ship(4, "Rivalry", {300.0f, 0.0f, 10.0f});
    Core* other = Ship(5, "Rivalry", {0.0f, 50.0f, -20.0f}); // height does not count
    // The scan comes after the allies have been placed and before the hit that is to be shared.
    target->Radar()->ImmediatelyScan();                      // where the target stands
    target->bufferProperties()->averageRange = 100.0f;
    EXPECT_TRUE(GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {}));
    EXPECT_EQ(target->Data()->curHp(), 900);
    EXPECT_EQ(near->Data()->curHp(), 900);
    EXPECT_EQ(other->Data()->curHp(), 900);
    EXPECT_EQ(far->Data()->curHp(), 1000);
    // The shares are added up again for the shooter: 3 x 100 = 300, the same as an unshared blow.
    EXPECT_EQ(shooter->Data()->totalDamage, 300) << "every share counts for the shooter";
}

TEST_F(HitsTest, EveryAmountOfASharedHitIsDividedForEachAlly) {
    Amounts(rec, 300, 150, 90, 60);
    Battle();
    Core* near = Ship(3, "Rivalry", {30.0f, 0.0f, 10.0f});
    target->Radar()->ImmediatelyScan();
    target->bufferProperties()->averageRange = 100.0f;
    using Counted = std::array<std::int32_t, 5>; // total, real, hot, electric, kinetic
    std::vector<Counted> counted;
    hook::Scoped<&GameProxy::onStatisticsDamage> statistics{
        [&](GameProxy*, std::int32_t total, std::int32_t real, std::int32_t hot, std::int32_t electric,
            std::int32_t kinetic, bool, ShipCore*) { counted.push_back({total, real, hot, electric, kinetic}); }};
    traits.clear();
    GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), 0.0f, {});
    EXPECT_EQ(near->Data()->curHp(), 700);
    ASSERT_FALSE(counted.empty());
    // The ally is handled before the target, so its share is the first entry. From 300, 150, 90
    // and 60 it gets 150 hot, 75 kinetic, 45 electric and 30 real, together 300, which matches the
    // fall from 1000 to 700.
    EXPECT_EQ(counted.front(), (Counted{300, 30, 150, 45, 75})) << "the ally's share: each amount halved";
    std::vector<std::array<std::int32_t, 3>> allySplits;
    for (const Trait& t : traits) {
        // In this record the ally's traits are the ones without a ship, and the filter picks them
        // out. Real damage is not part of the split, so three values remain although the hit had
        // four.
        if (t.ship == nullptr && t.type == CharacterTrigger::DamageAfter && t.split) {
            allySplits.push_back(*t.split);
        }
    }
    EXPECT_EQ(allySplits, (std::vector<std::array<std::int32_t, 3>>{{150, 45, 75}}))
        << "the ally's damage trait: hot, electric, kinetic";
}

TEST_F(HitsTest, ADronesShotCountsForItsCarrier) {
    Amounts(rec, 100, 0, 0, 0);
    Battle();
    UAVCore* drone = Drone(40, shooter);
    GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(drone), 0.0f, {});
    ASSERT_EQ(locals.size(), 1u);
    // The shot belongs to the drone, but the report and the statistics name the ship that carries
    // it. The drone itself never appears as the source of damage.
    EXPECT_EQ(locals[0].src, shooter);
    EXPECT_EQ(shooter->Data()->totalDamage, 100);
}

TEST_F(HitsTest, ShieldHits) {
    rec.SetSkillType(static_cast<std::int32_t>(SkillType::Shield));
    rec.SetDaDcoefficient(static_cast<std::int32_t>(DaD::Random));
    rec.minHotDamage = 40;
    rec.maxHotDamage = 60;
    rec.crit = 0.5f;
    rec.critDamage = 2.0f;
    rec.SetParticularMask(UnitMask::Shield);
    rec.extraDamagePercent = 0.5f;
    Battle();
    target->Data()->shield->hotResisPercent = 0.5f;
    target->Defense()->Refresh(100);
    engine::Collider* collider = PartCollider(target, nullptr);
    GameMathf::Seed(11, 22, 33);
    AbstractSkill* shot = Shot(shooter);
    // The answer is false although the shield was damaged. A caller cannot read it as a miss; for
    // shields, true is the answer when the server does the rendering.
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageDefender(target, collider, shot, 0.0f, {1.0f, 2.0f, 3.0f}))
        << "a computed shield hit answers false";
    // A shield hit makes no hit roll, and its critical roll uses the seeded stream. A hull hit is
    // the other way round: it rolls the hit on the stream and the critical on the engine random.
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 5) << "four amounts, then the critical roll, all seeded";
    const std::int32_t dealt = 100 - target->Defense()->GetCurHp();
    // The chain in numbers: 54 x 2 = 108, x 1.5 = 162, x 0.5 = 81. The shield falls from 100 to 19
    // and the hull keeps its 1000.
    EXPECT_EQ(dealt, 81) << "54 drawn, critical (x2), shield bonus x1.5, halved by the resistance";
    EXPECT_EQ(target->Data()->curHp(), 1000);
    ASSERT_EQ(shieldLocals.size(), 1u);
    EXPECT_EQ(shieldLocals[0].damage, dealt);
    EXPECT_EQ(shieldLocals[0].before, 100);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].kind, UIDamageType::Shield);
    // The number is tied to the collider that was hit, not to the ship's key as on the hull, and
    // it appears at the hit point.
    EXPECT_EQ(numbers[0].key, collider->GetInstanceID());
    EXPECT_EQ(numbers[0].at.y, 2.0f);
    EXPECT_EQ(target->DamagedPart, 1);
    EXPECT_EQ(shooter->DamagedPart, 1);
    EXPECT_EQ(effects, (std::vector<const BaseCore*>{target}));

    // A bullet's damage on a shield shows no number; a negative total never heals.
    rec.SetSkillType(static_cast<std::int32_t>(SkillType::Bullet));
    // The factor of -1 makes the total negative. It is held at 0, so the shield keeps the life it
    // had left from the first hit instead of gaining some.
    rec.otherDamagePercent = -1.0f;
    numbers.clear();
    const std::int32_t before = target->Defense()->GetCurHp();
    GameProxy::Instance().NoticeDamageDefender(target, collider, Shot(shooter), 0.0f, {});
    EXPECT_EQ(target->Defense()->GetCurHp(), before);
    EXPECT_TRUE(numbers.empty());
}

TEST_F(HitsTest, ShieldHitTotals) {
    struct Case {
        const char* name;
        std::function<void()> shape;
        std::int32_t total; // the shield's loss, reported and shown
    };
    const Case cases[] = {
        {"each kind through the shield's own resistance",
         [this] {
             // The shield uses its own three resistances and not those of the hull: 50 + 75 + 90 =
             // 215, plus the 20 real that nothing reduces, gives 235.
             Amounts(rec, 100, 100, 100, 20);
             target->Data()->shield->hotResisPercent = 0.5f;     // 50
             target->Data()->shield->kineticResisPercent = 0.25f; // 75
             target->Data()->shield->eleResisPercent = 0.1f;      // 90
         },
         235},
        {"strengthened against shields",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             rec.AddPartStrengthen(static_cast<std::int32_t>(UnitType::Shield), 0.5f);
         },
         150},
        {"a critical multiplier stops at the skill's maximum",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             rec.crit = 1.0f;
             rec.critDamage = 3.0f;
             // The rate of 1 makes the critical certain, and the multiplier of 3 is cut to 2, so
             // 100 becomes 200 and not 300.
             rec.critDamageMax = 2.0f;
         },
         200},
        {"bullet thinning 0.5 on 7, 8, 9, 10 gives 3, 4, 4, 5",
         [this] {
             Amounts(rec, 7, 8, 9, 10);
             data.isOpenBulletMaxNumLimit = true;
             // The cut to whole numbers happens for each kind as on the hull: 3 + 4 + 4 + 5 = 16.
             // The shield path has to follow the same rule, or the same bullets would do different
             // damage.
             skill->damageScaleFactor = 0.5f;
         },
         16},
        {"the bonus against shields",
         [this] {
             Amounts(rec, 100, 0, 0, 0);
             rec.sheildExtraDamagePercent = 0.5f;
         },
         150},
        {"penetration lowered by the shield's penetration resistance, truncated twice",
         [this] {
             Amounts(rec, 67, 0, 0, 0);
             rec.otherDamagePercent = 0.5f; // 33.5 -> 33
             // The shield has its own reduction for penetrating shots, separate from the target's.
             // From 67 x 0.5 the total is cut to 33, and 33 x 0.7 = 23.1 ends as 23.
             target->Data()->shield->penetrateDamageReducePercent = 0.3f;
             skill->IsPenetrateDamage = true; // 23.1 -> 23
         },
         23},
    };
    for (const Case& c : cases) {
        rec = NewRecord();
        rec.SetSkillType(static_cast<std::int32_t>(SkillType::Shield)); // a bullet's would show no number
        data.isOpenBulletMaxNumLimit = false;
        Battle();
        // The maximum is raised before the shield is filled. The totals go up to 235, so a shield
        // of 100 would break and hide the real loss.
        target->Data()->shield->maxHp = 1000;
        target->Defense()->Refresh(1000);
        skill = Shot(shooter);
        // The shapes change the shield, the record and the shot, so they can only run once all
        // three are in place.
        c.shape();
        GameMathf::Seed(11, 22, 33);
        numbers.clear();
        shieldLocals.clear();
        engine::Collider* collider = PartCollider(target, nullptr);
        EXPECT_FALSE(GameProxy::Instance().NoticeDamageDefender(target, collider, skill, 0.0f, {})) << c.name;
        EXPECT_EQ(1000 - target->Defense()->GetCurHp(), c.total) << c.name;
        ASSERT_EQ(shieldLocals.size(), 1u) << c.name;
        EXPECT_EQ(shieldLocals[0].damage, c.total) << c.name;
        ASSERT_EQ(numbers.size(), 1u) << c.name;
        EXPECT_EQ(numbers[0].total, c.total) << c.name;
        GameProxy::Instance().UnBinding();
    }

    // The server renders the damage: the skill's effects only, and the hit is accepted.
    data.isRenderingDamage = false;
    rec = NewRecord();
    Amounts(rec, 100, 0, 0, 0);
    Battle(true);
    target->Data()->shield->maxHp = 1000;
    target->Defense()->Refresh(1000);
    effects.clear();
    numbers.clear();
    // With the server rendering the answer is true, the opposite of a computed shield hit. The
    // shield stays full and only the effects reach the target.
    EXPECT_TRUE(GameProxy::Instance().NoticeDamageDefender(target, nullptr, Shot(shooter), 0.0f, {}));
    EXPECT_EQ(target->Defense()->GetCurHp(), 1000);
    EXPECT_EQ(effects, (std::vector<const BaseCore*>{target}));
    EXPECT_TRUE(numbers.empty());
}

TEST_F(HitsTest, AShieldHitIsSharedRipplesAndWakesTheBeHitTalent) {
    rec.SetSkillType(static_cast<std::int32_t>(SkillType::Shield));
    Amounts(rec, 300, 0, 0, 0);
    Battle();
    Core* near = Ship(3, "Rivalry", {30.0f, 0.0f, 10.0f});
    target->Radar()->ImmediatelyScan();
    target->bufferProperties()->averageRange = 100.0f;
    target->Data()->shield->maxHp = 1000;
    target->Defense()->Refresh(1000);
    std::vector<engine::Vector3> ripples;
    // The hook takes the place of the ripple and stores the point, so the test can tell that it
    // starts once and exactly where the shot struck.
    hook::Scoped<&DefenseController::ApplyHit> ripple{
        [&](DefenseController*, engine::Vector3 at) { ripples.push_back(at); }};
    occasions.clear();
    GameMathf::Seed(11, 22, 33);
    GameProxy::Instance().NoticeDamageDefender(target, nullptr, Shot(shooter), 0.0f, {4.0f, 5.0f, 6.0f});
    // The target takes its half on the shield, 300 / 2 = 150, while the ally's half goes to its
    // hull: 1000 - 150 = 850. Sharing does not look for a shield on the ally.
    EXPECT_EQ(1000 - target->Defense()->GetCurHp(), 150) << "half stays with the target";
    EXPECT_EQ(near->Data()->curHp(), 850) << "the ally in range takes its share on the hull";
    ASSERT_EQ(ripples.size(), 1u);
    EXPECT_EQ(ripples[0].z, 6.0f);
    ASSERT_FALSE(occasions.empty());
    EXPECT_EQ(occasions.back().ship, target);
    EXPECT_EQ(occasions.back().type, TalentOccasion::BeHit);
    GameProxy::Instance().UnBinding();

    // Networked with the client rendering: computed and shown, the shield left to the server's word.
    data.isRenderingDamage = true;
    Amounts(rec, 100, 0, 0, 0);
    Battle(true);
    target->Data()->shield->maxHp = 1000;
    target->Defense()->Refresh(1000);
    numbers.clear();
    shieldLocals.clear();
    GameMathf::Seed(11, 22, 33);
    // The answer stays false because the damage was computed here, even though none of it was
    // applied. Only the number is shown; the processer hears nothing.
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageDefender(target, nullptr, Shot(shooter), 0.0f, {}));
    EXPECT_EQ(target->Defense()->GetCurHp(), 1000);
    EXPECT_TRUE(shieldLocals.empty());
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].total, 100);
}

TEST_F(HitsTest, DroneHits) {
    Battle();
    UAVCore* drone = Drone(40, target);
    drone->Data()->maxHp = 100;
    drone->Data()->hotResis = 0.5f;
    Amounts(rec, 30, 0, 0, 0);
    GameMathf::Seed(11, 22, 33);
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageUav(drone, Shot(shooter), 0.0f)) << "computed: false";
    EXPECT_EQ(drone->Data()->curHp, 85);
    // Both rolls use the seeded stream, unlike on a hull, where the critical roll goes to the
    // engine random. Moving either one would change the count and every later draw.
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 2) << "hit and critical on the shot's stream";
    ASSERT_EQ(locals.size(), 1u);
    // Unit type 2 marks a drone in the report, where a hull has 1. The hot 30 is halved by the
    // drone's resistance to 15, so its life goes from 100 to 85.
    EXPECT_EQ(locals[0].unitType, 2);
    EXPECT_EQ(locals[0].damage, 15);
    EXPECT_EQ(locals[0].before, 100);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].key, drone->GetInstanceID());
    EXPECT_EQ(effects, (std::vector<const BaseCore*>{drone}));

    // A miss shows nothing on a drone.
    rec.hitRate = -1.0f;
    numbers.clear();
    GameMathf::Seed(11, 22, 33);
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageUav(drone, Shot(shooter), 0.0f));
    EXPECT_EQ(drone->Data()->curHp, 85);
    EXPECT_TRUE(numbers.empty());

    // A total pushed below 0 never heals the drone.
    rec.hitRate = 1.0f;
    rec.otherDamagePercent = -1.0f;
    locals.clear();
    GameMathf::Seed(11, 22, 33);
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageUav(drone, Shot(shooter), 0.0f));
    EXPECT_EQ(drone->Data()->curHp, 85);
    ASSERT_EQ(locals.size(), 1u);
    // The shot landed, so it is reported, with the negative total already raised to 0.
    EXPECT_EQ(locals[0].damage, 0);
}

TEST_F(HitsTest, DroneHitTotals) {
    struct Case {
        const char* name;
        std::function<void(UAVCore*)> shape;
        std::int32_t total; // the drone's loss; 0 with nothing reported is a miss
    };
    const Case cases[] = {
        {"the bonus against the drone's type",
         [this](UAVCore* drone) {
             drone->Data()->subType = static_cast<std::int32_t>(UnitType::Uav);
             rec.SetParticularMask(UnitMask::Uav);
             rec.extraDamagePercent = 0.5f;
         },
         150},
        {"the extra hit rate turns a miss into a hit",
         [this](UAVCore*) {
             rec.hitRate = 0.0f;
             rec.extraHitRate = 1.0f;
         },
         100},
        {"a hit rate of 0 misses", [this](UAVCore*) { rec.hitRate = 0.0f; }, 0},
        {"the owner's critical rate, not the shot's",
         [this](UAVCore*) {
             // The critical chance comes from the buffs of the ship that fired: with a rate of 1
             // the hit is certain to be critical, and the multiplier of 2 makes it 200.
             shooter->bufferProperties()->critRange = 1.0f;
             rec.critDamage = 2.0f;
         },
         200},
        {"the drone's critical-damage resistance lowers the multiplier",
         [this](UAVCore* drone) {
             rec.crit = 1.0f;
             rec.critDamage = 2.0f;
             // The multiplier falls to exactly 1, so a certain critical does no more than a normal
             // hit and the loss stays at 100.
             drone->bufferProperties()->critDamageResisPercent = 0.5f; // 2 - 2 x 0.5
         },
         100},
        {"an amount by the drone's life lost",
         [this](UAVCore* drone) {
             rec.SetDaDcoefficient(static_cast<std::int32_t>(DaD::LifePercent));
             rec.minHotDamage = 0;
             // The amount grows from the minimum of 0 to the maximum of 100 with the life lost. At
             // 500 of 1000 the share is 0.5, which gives 50.
             drone->Data()->curHp = 500; // half lost
         },
         50},
        {"an amount by the drone's energy left",
         [this](UAVCore* drone) {
             rec.SetDaDcoefficient(static_cast<std::int32_t>(DaD::EnergySurplus));
             rec.minHotDamage = 0;
             drone->Data()->maxEnergy = 100;
             // Here the share is the energy still left, 25 / 100, so the amount is a quarter of
             // the way from 0 to 100.
             drone->Data()->curEnergy = 25;
         },
         25},
        {"bullet thinning 0.5 on 7, 8, 9, 10 gives 3, 4, 4, 5",
         [this](UAVCore*) {
             Amounts(rec, 7, 8, 9, 10);
             data.isOpenBulletMaxNumLimit = true;
             skill->damageScaleFactor = 0.5f;
         },
         16},
        {"each kind through the drone's own resistance",
         [this](UAVCore* drone) {
             Amounts(rec, 100, 100, 100, 0);
             drone->Data()->hotResis = 0.5f;      // 50
             drone->Data()->kineticResis = 0.25f; // 75
             drone->Data()->eleResis = 0.1f;      // 90
         },
         215},
        {"the shot's damage bonus", [this](UAVCore*) { skill->BufferProperties()->allDamagePercent = 0.5f; }, 150},
        {"the drone's suffered-damage bonus",
         [](UAVCore* drone) { drone->bufferProperties()->sufferAllDamagePercent = 0.5f; }, 150},
        {"the per-second damage adds", [this](UAVCore*) { rec.damagePerSecondNum = 40; }, 140},
        {"the rage bonus", [this](UAVCore*) { skill->BufferProperties()->rageAllDamagePercent = 1.0f; }, 200},
    };
    for (const Case& c : cases) {
        rec = NewRecord();
        Amounts(rec, 100, 0, 0, 0);
        data.isOpenBulletMaxNumLimit = false;
        Battle();
        UAVCore* drone = Drone(40, target);
        drone->Data()->maxHp = drone->Data()->curHp = 1000;
        skill = Shot(shooter);
        // The life is set to 1000 first, because one shape lowers it to 500 and must not be
        // overwritten.
        c.shape(drone);
        // Read only after the shape has run. Taken earlier, the case that halves the drone's life
        // would count those 500 as damage.
        const std::int32_t before = drone->Data()->curHp;
        GameMathf::Seed(11, 22, 33);
        numbers.clear();
        locals.clear();
        // The answer is false for a miss and for a computed hit alike, so it cannot tell them
        // apart. The report to the processer can: it is missing only for the miss.
        EXPECT_FALSE(GameProxy::Instance().NoticeDamageUav(drone, skill, 0.0f)) << c.name;
        EXPECT_EQ(before - drone->Data()->curHp, c.total) << c.name;
        if (c.total == 0) {
            EXPECT_TRUE(locals.empty()) << c.name;
            EXPECT_TRUE(numbers.empty()) << c.name;
        } else {
            ASSERT_EQ(locals.size(), 1u) << c.name;
            EXPECT_EQ(locals[0].damage, c.total) << c.name;
            EXPECT_EQ(locals[0].before, before) << c.name;
            ASSERT_EQ(numbers.size(), 1u) << c.name;
            EXPECT_EQ(numbers[0].total, c.total) << c.name;
        }
        GameProxy::Instance().UnBinding();
    }

    // Refused, rendered by the server, or left to the server's word.
    rec = NewRecord();
    Amounts(rec, 100, 0, 0, 0);
    Battle();
    UAVCore* dead = Drone(41, target);
    dead->SetIsDead(true);
    effects.clear();
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageUav(dead, Shot(shooter), 0.0f));
    EXPECT_EQ(dead->Data()->curHp, 100);
    EXPECT_TRUE(effects.empty());
    GameProxy::Instance().UnBinding();

    data.isRenderingDamage = false;
    Battle(true);
    UAVCore* drone = Drone(42, target);
    effects.clear();
    numbers.clear();
    // True here means that the effects were applied and the damage is left to the server; the
    // drone keeps its 100 life and no number appears.
    EXPECT_TRUE(GameProxy::Instance().NoticeDamageUav(drone, Shot(shooter), 0.0f));
    EXPECT_EQ(drone->Data()->curHp, 100);
    EXPECT_EQ(effects, (std::vector<const BaseCore*>{drone}));
    EXPECT_TRUE(numbers.empty());
    GameProxy::Instance().UnBinding();

    data.isRenderingDamage = true;
    Battle(true);
    drone = Drone(43, target);
    locals.clear();
    GameMathf::Seed(11, 22, 33);
    // Computed on the client but not applied: the number shows 100, the life stays as it was, and
    // the answer is false as for any computed drone hit.
    EXPECT_FALSE(GameProxy::Instance().NoticeDamageUav(drone, Shot(shooter), 0.0f));
    EXPECT_EQ(drone->Data()->curHp, 100);
    EXPECT_TRUE(locals.empty());
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].total, 100);
}

TEST_F(HitsTest, SkillObjectHitGoldenTotals) {
    struct Case {
        const char* name;
        std::function<void()> shape;
        std::int32_t total; // the missile's loss of life
    };
    constexpr auto missileType = static_cast<std::int32_t>(UnitType::Missile);
    const Case cases[] = {
        {"the four kinds add up", [this] { Amounts(rec, 40, 30, 20, 10); }, 100},
        {"the bonus against the object's type",
         [this] {
             rec.SetParticularMask(UnitMask::Missile);
             rec.extraDamagePercent = 0.5f;
         },
         150},
        {"no bonus against another type",
         [this] {
             // A mask of 4 is bit 2, which does not match the missile's type. The extra 0.5 is
             // therefore left out and the loss stays 100.
             rec.SetParticularMask(static_cast<UnitMask>(4)); // type 2, a frigate
             rec.extraDamagePercent = 0.5f;
         },
         100},
        {"the strengthening against the object's type", [this] { rec.AddPartStrengthen(missileType, 0.3f); }, 130},
        {"a critical multiplier stops at the skill's maximum",
         [this] {
             rec.crit = rec.critMax = 1.0f;
             rec.critDamage = 3.0f;
             rec.critDamageMax = 2.0f;
         },
         200},
        {"a critical rate stops at the skill's maximum",
         [this] {
             rec.crit = 1.0f;
             // The rate of 1 is cut to 0.5, which the engine draw does not meet. The multiplier of
             // 2 would make a wrong critical visible as 200.
             rec.critMax = 0.5f;
             rec.critDamage = rec.critDamageMax = 2.0f;
         },
         100},
        {"the skill's buffed critical values do not count",
         [this] {
             rec.critMax = 1.0f;
             rec.critDamage = rec.critDamageMax = 2.0f;
             // The buff alone would make the critical certain on the owner's side of a drone hit,
             // but for skill objects only the record's own rate counts, so the total is not
             // doubled.
             skill->BufferProperties()->critRange = 1.0f;
         },
         100},
        {"a shot that counts a share", [this] { Share(skill, 0.25f); }, 25},
        {"the skill's damage bonus", [this] { skill->BufferProperties()->allDamagePercent = 0.5f; }, 150},
        {"hurt range and percent raise all but real",
         [this] {
             Amounts(rec, 100, 0, 0, 10);
             skill->BufferProperties()->hotHurtRange = 20;
             // Hot becomes 100 + 20 + 50 = 170, and the real 10 is added unchanged, giving 180.
             skill->BufferProperties()->hotHurtPercent = 0.5f;
         },
         180},
        {"rage on the total", [this] { skill->BufferProperties()->rageAllDamagePercent = 1.0f; }, 200},
        {"damage per second joins the sum", [this] { rec.damagePerSecondNum = 7; }, 107},
        {"bullet thinning 0.5 on 7, 8, 9, 10 gives 3, 4, 4, 5",
         [this] {
             Amounts(rec, 7, 8, 9, 10);
             data.isOpenBulletMaxNumLimit = true;
             skill->damageScaleFactor = 0.5f;
         },
         16},
        {"a negative sum is no damage", [this] { rec.otherDamagePercent = -1.0f; }, 0},
    };
    std::vector<const BaseCore*> struck; // the skill objects whose effects were applied
    // Catches the effects on skill objects for the whole test, so the list has to be emptied
    // before each hit. It is declared after the vector it fills and is therefore removed before
    // it.
    hook::Scoped<&BaseCore::ApplyEffect> effect([&struck](BaseCore* unit, AbstractSkill*) { struck.push_back(unit); });
    for (const Case& c : cases) {
        rec = NewRecord();
        Amounts(rec, 100, 0, 0, 0);
        data.isOpenBulletMaxNumLimit = false;
        Battle();
        SkillData missileRecord;
        missileRecord.life = 1000;
        missileRecord.targetType = missileType;
        AbstractSkill* missile = SkillObject(50, target, missileRecord);
        skill = Shot(shooter);
        c.shape();
        struck.clear();
        numbers.clear();
        // A skill object hit answers true once it was processed, even with a total of 0, unlike
        // computed hits on shields and drones. It also shows no number and is not reported to the
        // processer.
        EXPECT_TRUE(GameProxy::Instance().NoticeDamageSkill(missile, nullptr, skill, 0.0f, {})) << c.name;
        EXPECT_EQ(1000 - missile->Life(), c.total) << c.name;
        EXPECT_EQ(struck, (std::vector<const BaseCore*>{missile})) << c.name;
        EXPECT_TRUE(numbers.empty()) << c.name;
        EXPECT_TRUE(locals.empty()) << c.name;
        GameProxy::Instance().UnBinding();
    }
    data.isOpenBulletMaxNumLimit = false;

    // Taken by the mode: the effects and the answer, but no damage here. Dead: refused.
    rec = NewRecord();
    Amounts(rec, 100, 0, 0, 0);
    for (bool dead : {false, true}) {
        Battle();
        SkillData missileRecord;
        missileRecord.life = 100;
        AbstractSkill* missile = SkillObject(50, target, missileRecord);
        if (dead) {
            // Takes the whole life of 100 before the hit, so the object is dead when the façade
            // looks at it. It must then answer false without applying effects or asking for more
            // life.
            missile->ApplyDamage(100);
        }
        // The mode takes the hit by answering true. The façade then leaves the life at 100 but
        // still applies the effects and answers true itself.
        hook::Scoped<&IProcesser::RequestDamageSkill> taken([](IProcesser*, AbstractSkill*, AbstractSkill*) {
            return true;
        });
        struck.clear();
        EXPECT_EQ(GameProxy::Instance().NoticeDamageSkill(missile, nullptr, Shot(shooter), 0.0f, {}), !dead) << dead;
        EXPECT_EQ(missile->Life(), dead ? 0 : 100) << dead;
        EXPECT_EQ(struck.size(), dead ? 0u : 1u) << dead;
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(HitsTest, SkillObjectHitsAreComputedEvenWhenTheServerRenders) {
    for (bool networked : {false, true}) {
        Battle(networked);
        SkillData missileRecord;
        missileRecord.life = 100;
        missileRecord.targetType = static_cast<std::int32_t>(UnitType::Missile);
        AbstractSkill* missile = SkillObject(50, target, missileRecord);
        rec = NewRecord();
        Amounts(rec, 20, 0, 0, 0);
        // Strengthening and rage multiply: 20 x 1.5 = 30, then 30 x 2 = 60, so the object keeps 40
        // of its 100. The result must be the same in a local and a networked battle.
        rec.AddPartStrengthen(missileRecord.targetType, 0.5f);
        AbstractSkill* shot = Shot(shooter);
        shot->BufferProperties()->rageAllDamagePercent = 1.0f;
        GameMathf::Seed(11, 22, 33);
        EXPECT_TRUE(GameProxy::Instance().NoticeDamageSkill(missile, nullptr, shot, 0.0f, {}));
        EXPECT_EQ(missile->Life(), 40) << "20 x 1.5, then rage x 2";
        EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 0) << "skill objects draw on the engine random";
        EXPECT_TRUE(numbers.empty());
        GameProxy::Instance().UnBinding();
    }
}

// Collects everything that must match between two runs. The life values show the results; the draw
// count and the engine state also catch an extra or missing roll that happened not to change any
// life.
struct Outcome {
    std::vector<std::int32_t> hp;
    std::int32_t draws = 0;
    engine::Random::State engine{};
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

TEST_F(HitsTest, AScriptedSeriesRepeatsBitForBit) {
    auto run = [this] {
        rec = NewRecord();
        rec.SetDaDcoefficient(static_cast<std::int32_t>(DaD::Random));
        rec.minHotDamage = 10;
        rec.maxHotDamage = 90;
        rec.minKineticDamage = 5;
        rec.maxKineticDamage = 50;
        rec.hitRate = 0.7f;
        rec.crit = 0.3f;
        rec.critDamage = 1.5f;
        Battle();
        // Takes away the scripted engine draw, so that the real generator runs from the seed set
        // on the next line. Both random sources are seeded after the battle has been set up, which
        // gives each run the same starting point.
        engine::Random::SetSource(nullptr);
        engine::Random::InitState(7);
        GameMathf::Seed(101, 202, 303);
        UAVCore* drone = Drone(40, target);
        // Enough life to last the whole series: hot and kinetic reach at most 90 + 50 = 140 per
        // hit, or 210 with a critical, so 20 hits stay far below 100000. The drone therefore keeps
        // taking hits and rolls until the end.
        drone->Data()->maxHp = drone->Data()->curHp = 100000;
        target->Defense()->Refresh(100);
        Outcome o;
        for (int i = 0; i < 20; ++i) {
            // The three kinds of hit alternate because they use the random sources differently.
            // Mixing them shows that a roll in one kind does not disturb the repeat of the others.
            GameProxy::Instance().NoticeDamageSpaceship(target, nullptr, Shot(shooter), static_cast<float>(i), {});
            GameProxy::Instance().NoticeDamageDefender(target, nullptr, Shot(shooter), 1.0f, {});
            GameProxy::Instance().NoticeDamageUav(drone, Shot(shooter), 2.0f);
            // Life is stored after every round, 60 values in all, so a difference is found in the
            // round where it starts and not only in the final state.
            o.hp.push_back(target->Data()->curHp());
            o.hp.push_back(target->Defense()->GetCurHp());
            o.hp.push_back(drone->Data()->curHp);
        }
        o.draws = GameMathf::GetSeedRandomIndex();
        o.engine = engine::Random::state();
        GameProxy::Instance().UnBinding();
        return o;
    };
    const Outcome first = run();
    EXPECT_EQ(first, run());
    // Two runs in which every shot missed would also be equal. The first stored value is the
    // target's life after round one, and it must already be below 1000.
    EXPECT_LT(first.hp.front(), 1000) << "the series does damage";
}

} // namespace
} // namespace vor::test
