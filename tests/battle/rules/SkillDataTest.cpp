// The weapon record: defaults, the mask code lists, the halo kind, part strengthening, buff
// stamping, Reset and the scripts' view.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/core/BattleLuaBinding.h"
#include "battle/rules/SkillData.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"

namespace vor::test {
namespace {

// Tests the weapon record from C++ and from Lua: text lists of codes become bit masks, buffs are
// stamped with the record's ids, and a running count decides whether the skill is in use. Each
// mask setter replaces its mask as a whole or, on a bad list, logs the refusal and keeps the old
// one. Scripts reach the same record through the binding that InstallBattleLua adds, so it must
// run before a script names SkillData. There a refusal also becomes a Lua error.
std::int32_t Bits(UnitMask m) {
    return static_cast<std::int32_t>(m);
}

TEST(SkillDataTest, AFreshRecordHoldsTheDocumentedDefaults) {
    SkillData d;
    EXPECT_EQ(d.attackMask(), UnitMask::Nothing);
    EXPECT_EQ(d.playerValideMask(), UnitMask::Nothing);
    EXPECT_EQ(d.enemyValideMask(), UnitMask::Nothing);
    EXPECT_EQ(d.particularMask(), UnitMask::Nothing);
    EXPECT_EQ(d.cacheTargetType, -1);
    EXPECT_EQ(d.critMax, 99.0f);
    EXPECT_EQ(d.critAddMax, 99.0f);
    EXPECT_EQ(d.critDamageMax, 99.0f);
    EXPECT_TRUE(d.bufferDatas().empty());
    // A part that was never strengthened reads as 0, so callers need no check for its presence.
    EXPECT_EQ(d.GetPartStrengthen(51), 0.0f);
    EXPECT_FALSE(d.IsMissile());
    EXPECT_EQ(d.haloType(), HaloType::Normal);
    EXPECT_EQ(static_cast<std::int32_t>(d.tacticalLaunchType()), 0);
}

// The codes are not bit numbers throughout. Codes 2, 3, 4, 11 and 12 set the bit one below
// themselves, so 3 gives 1 << 2 = 4. Codes 20 and 22 set the bit of their own number. Part codes
// start at 50 on bit 18, so 53 gives 18 + 3 = bit 21. Code 1 stands for a whole group; together
// with code 2 it fills bits 1 to 10, which is 2046.
TEST(SkillDataTest, MaskCodeListsMapToUnitBits) {
    struct Case {
        const char* codes;
        std::int32_t mask;
    };
    const Case cases[] = {
        {"1,2", 2046},               // every ship class, then the drone: Spaceship
        {"20", 1 << 20},             // Self
        {"22", 1 << 22},             // Missile
        {"3,3", 4},                  // Frigate, duplicates harmless
        {"0", 0},                    // nothing
        {"-4", 0},                   // negative codes add nothing
        {"50", 1 << 18},             // Special_core
        {"53", 1 << 21},             // Special_leftWing, the bit of Ballistic
        {" 11 , +12", (1 << 10) | (1 << 11)}, // spaces and signs around the digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        SkillData d;
        d.SetAttakMask(c.codes);
        EXPECT_EQ(Bits(d.attackMask()), c.mask);
        d.SetEnemyValideMask(c.codes);
        EXPECT_EQ(Bits(d.enemyValideMask()), c.mask);
    }
    SkillData d;
    d.SetAttakMask("3");
    // Added together, codes 3 and 4 would give 4 + 8 = 12; the result is 8 alone.
    d.SetAttakMask("4"); // a new list replaces the mask, it does not add to it
    EXPECT_EQ(d.attackMask(), UnitMask::Destroyer);
}

// Refusal is all or nothing. A good code ahead of the bad one, as in 2,x, must not get through,
// and a number too large for 32 bits is refused, not cut down.
TEST(SkillDataTest, ABadCodeListIsRefusedAndTheMaskKept) {
    for (const char* bad : {"", "1,,2", "2,x", "3;4", "99999999999"}) {
        SCOPED_TRACE(bad);
        SkillData d;
        d.SetAttakMask("2");
        // No list above contains 50, so even a partly applied list would change this mask.
        d.SetParticularMask("50");
        // The capture begins after the valid lists, so the messages found below come from the
        // refused ones.
        log::Capture capture;
        d.SetAttakMask(bad);
        d.SetParticularMask(bad);
        EXPECT_EQ(d.attackMask(), UnitMask::Uav);
        EXPECT_EQ(d.particularMask(), UnitMask::Special_core);
        EXPECT_TRUE(capture.Contains("SkillData.SetAttakMask : bad code list"));
        EXPECT_TRUE(capture.Contains("SkillData.SetParticularMask : bad code list"));
    }
}

TEST(SkillDataTest, HaloKindKeepsOnlyItsTwoValues) {
    const std::pair<std::int32_t, HaloType> cases[] = {
        {0, HaloType::Normal}, {1, HaloType::BlackHole}, {5, HaloType::Normal}, {-1, HaloType::Normal}};
    for (auto [value, expected] : cases) {
        SkillData d;
        // Starting from BlackHole makes the fallback visible: an unknown value such as 5 sets
        // Normal and does not leave the earlier kind standing.
        d.SetHaloType(1);
        d.SetHaloType(value);
        EXPECT_EQ(d.haloType(), expected) << value;
    }
}

// Keys are 50 plus the part, so key 51 and SpaceshipPart::Bow read the same entry. 0.2 + 0.1 is
// rounded in float, hence the tolerance.
TEST(SkillDataTest, PartStrengthenAddsUpPerKeyAndReadsByPart) {
    SkillData d;
    d.AddPartStrengthen(51, 0.2f);
    d.AddPartStrengthen(51, 0.1f);
    EXPECT_NEAR(d.GetPartStrengthen(SpaceshipPart::Bow), 0.3f, 1e-6f);
    EXPECT_NEAR(d.GetPartStrengthen(51), 0.3f, 1e-6f);
    EXPECT_EQ(d.GetPartStrengthen(SpaceshipPart::Core), 0.0f);
}

// A buff gets the skill's uniqueId as its device id when that is above 0, and the templateId
// otherwise: 12 stays 12, while 0 and -3 both give 7. skillTemplateId is the templateId in each
// case.
TEST(SkillDataTest, AddBufferDataStampsTheDeviceIdAndKind) {
    struct Case {
        std::int64_t uniqueId;
        std::int64_t expectedDevice;
        DeviceType device;
    };
    const Case cases[] = {
        {0, 7, DeviceType::Common}, {12, 12, DeviceType::Tactical}, {-3, 7, DeviceType::Auxiliary}};
    for (const Case& c : cases) {
        SkillData d;
        // Ids and device type are set before the buff is added, because AddBufferData copies them
        // into the buff.
        d.uniqueId = c.uniqueId;
        d.templateId = 7;
        d.SetDeviceType(c.device);
        auto buff = std::make_shared<BufferData>();
        d.AddBufferData(buff);
        d.AddBufferData(buff); // the same object twice is listed twice
        EXPECT_EQ(buff->deviceTemplateID, c.expectedDevice);
        EXPECT_EQ(buff->skillTemplateId, 7);
        EXPECT_EQ(buff->isTactics, c.device == DeviceType::Tactical);
        ASSERT_EQ(d.bufferDatas().size(), 2u);
        // Removal goes by address and takes one entry, so the second listing of the same buff
        // remains.
        d.RemoveBufferData(buff.get());
        EXPECT_EQ(d.bufferDatas().size(), 1u);
        d.RemoveBufferData(nullptr); // absent: nothing
        EXPECT_EQ(d.bufferDatas().size(), 1u);
    }
}

// Reset is partial. Numbers, masks, part strengthening and haloEffect outlive it, so code that
// reuses a record must overwrite those itself.
TEST(SkillDataTest, ResetClearsOnlyTheBuffsIdsAndEffectNames) {
    SkillData d;
    d.coolTime = 2.5f;
    d.maxHotDamage = 40;
    d.uniqueId = 9;
    d.templateId = 8;
    d.SetAttakMask("1");
    d.AddPartStrengthen(50, 0.5f);
    d.muzzleEffect = d.bulletEffect = d.trailEffect = d.hitEffect = d.destroyEffect = d.airEffect = "fx";
    d.haloEffect = "halo";
    d.AddBufferData(std::make_shared<BufferData>());
    d.Reset();
    EXPECT_TRUE(d.bufferDatas().empty());
    EXPECT_EQ(d.uniqueId, 0);
    EXPECT_EQ(d.templateId, 0);
    for (const std::string* name : {&d.muzzleEffect, &d.bulletEffect, &d.trailEffect, &d.hitEffect, &d.destroyEffect,
                                    &d.airEffect}) {
        EXPECT_TRUE(name->empty());
    }
    EXPECT_EQ(d.haloEffect, "halo");
    EXPECT_EQ(d.coolTime, 2.5f);
    EXPECT_EQ(d.maxHotDamage, 40);
    // Code 1 alone covers the ship classes without the drone.
    EXPECT_EQ(d.attackMask(), UnitMask::SpaceshipNoUav);
    EXPECT_EQ(d.GetPartStrengthen(SpaceshipPart::Core), 0.5f);
}

TEST(SkillDataTest, KindsAreStoredAsGivenAndOnlyKind22IsAMissile) {
    SkillData d;
    d.SetSkillType(99); // names no kind: kept, matched by no reader
    EXPECT_EQ(static_cast<std::int32_t>(d.type()), 99);
    d.SetDaDcoefficient(42);
    EXPECT_EQ(static_cast<std::int32_t>(d.daDcoefficient()), 42);
    // 21 and 23 are the direct neighbours of 22, which rules out a range test. IsMissile follows
    // targetType; the type stored above stays 99 throughout.
    for (auto [kind, missile] : {std::pair{21, false}, {22, true}, {23, false}}) {
        d.targetType = kind;
        EXPECT_EQ(d.IsMissile(), missile) << kind;
    }
}

TEST(SkillDataTest, AShipPartIsReadFromBit18PlusThePart) {
    SkillData d;
    // 51 - 50 = 1, so the bow sits on bit 18 + 1 = 19, while the core has bit 18.
    d.SetParticularMask("51"); // the bow
    EXPECT_TRUE(UnitTypeHelper::Any(d.particularMask(), SpaceshipPart::Bow));
    EXPECT_FALSE(UnitTypeHelper::Any(d.particularMask(), SpaceshipPart::Core));
    EXPECT_FALSE(UnitTypeHelper::Any(d.particularMask(), SpaceshipPart::Poop));
}

// isUsing follows a count and not the latest call, since several live skills can come from one
// record. Here the count goes 1, 2, 1, 0, stays 0, then 1.
TEST(SkillDataTest, LiveSkillCountDecidesInUse) {
    SkillData d;
    d.LiveSkillBegan();
    d.LiveSkillBegan();
    d.LiveSkillEnded();
    EXPECT_TRUE(d.isUsing); // one is still alive
    d.LiveSkillEnded();
    EXPECT_FALSE(d.isUsing);
    // If the count fell to -1 here, the next start would only bring it back to 0 and the skill
    // would seem idle while alive.
    d.LiveSkillEnded(); // an extra end does not go below zero
    d.LiveSkillBegan();
    EXPECT_TRUE(d.isUsing);
}

TEST(SkillDataTest, ScriptsFillTheRecordAndWrongValuesAreRefused) {
    lua::State lua;
    InstallBattleLua(lua);
    // d is a global in Lua, which is why the later chunks can still reach the same record.
    ASSERT_TRUE(lua.DoString(R"(
        d = SkillData.New()
        d.coolTime = 1.5
        d.life = 30
        d.bulletEffect = "Bullet_01"
        d.destroyed = true
        d:SetSkillType(9)
        d:SetAttakMask("1,2")
        d:SetHaloType(1)
        d.energyCost = 12
    )").ok);
    // In Lua 0/0 is not a number and 1/0 is infinity; neither raises an error by itself, so the
    // refusal comes from the field's setter.
    EXPECT_FALSE(lua.DoString("d.coolTime = 0/0").ok);
    EXPECT_FALSE(lua.DoString("d.life = 'many'").ok);
    EXPECT_FALSE(lua.DoString("d.lifeTime = 1/0").ok);
    // The values are read after the refused writes, so 1.5 and 30 also show that a refused
    // assignment changes nothing.
    const lua::Results r = lua.DoString("return d.coolTime, d.life, d.type, d.attackMask, d.haloType, d.energyCost, "
                                        "d.bulletEffect, d.destroyed");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.values[0].AsNumber(), 1.5);
    EXPECT_EQ(r.values[1].AsInteger(), 30);
    EXPECT_EQ(r.values[2].AsInteger(), 9);
    EXPECT_EQ(r.values[3].AsInteger(), 2046);
    EXPECT_EQ(r.values[4].AsInteger(), 1);
    EXPECT_EQ(r.values[5].AsInteger(), 12);
    EXPECT_EQ(r.values[6].AsString(), "Bullet_01");
    EXPECT_TRUE(r.values[7].AsBool());
    log::Capture capture;
    EXPECT_FALSE(lua.DoString("d:SetAttakMask('a,b')").ok); // raised to the script
    EXPECT_TRUE(capture.Contains("SkillData.SetAttakMask : bad code list"));
    EXPECT_EQ(lua.DoString("return d.attackMask").values[0].AsInteger(), 2046);
}

TEST(SkillDataTest, ScriptsReachTheFieldsByTheirOwnNames) {
    lua::State lua;
    InstallBattleLua(lua);
    ASSERT_TRUE(lua.DoString("d = SkillData.New()").ok);
    // The names are looked up as text at run time, so renaming one in the binding breaks scripts
    // without any compile error.
    for (const char* name : {"lifeTDistance", "Is_BePenetrated", "lockTargetOffseX", "virtualMuzzleNum",
                             "cacheTargetType", "damagePerSecondNum"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(lua.DoString(std::string("d.") + name + " = 7").ok);
        EXPECT_EQ(lua.DoString(std::string("return d.") + name).values[0].AsInteger(), 7);
    }
    // Three different codes are used so that a setter writing into another's mask would show: 3
    // gives 4, 4 gives 8, and 50 gives 1 << 18.
    ASSERT_TRUE(lua.DoString("d:SetPlayerValideMask('3'); d:SetEnemyValideMask('4'); d:SetParticularMask('50')").ok);
    const lua::Results r = lua.DoString("return d.playerValideMask, d.enemyValideMask, d.particularMask");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.values[0].AsInteger(), 4);
    EXPECT_EQ(r.values[1].AsInteger(), 8);
    EXPECT_EQ(r.values[2].AsInteger(), 1 << 18);
}

TEST(SkillDataTest, EveryMaskSetterRaisesABadListToTheScriptAndKeepsTheMask) {
    lua::State lua;
    InstallBattleLua(lua);
    struct Case {
        const char* setter;
        const char* mask;
    };
    for (const Case& c : {Case{"SetAttakMask", "attackMask"}, Case{"SetPlayerValideMask", "playerValideMask"},
                          Case{"SetEnemyValideMask", "enemyValideMask"}, Case{"SetParticularMask", "particularMask"}}) {
        SCOPED_TRACE(c.setter);
        const std::string call = std::string("d:") + c.setter;
        ASSERT_TRUE(lua.DoString("d = SkillData.New(); " + call + "('2')").ok);
        // pcall catches the error inside Lua, so the chunk itself succeeds and can return the
        // flag, the message and the mask together.
        const lua::Results r =
            lua.DoString("local ok, err = pcall(function() " + call + "('2,,3') end) return ok, err, d." + c.mask);
        ASSERT_TRUE(r.ok);
        EXPECT_FALSE(r.values[0].AsBool());
        // The text is searched for and not compared whole, as Lua may put the script position in
        // front of an error message.
        EXPECT_NE(r.values[1].AsString().find(std::string("SkillData.") + c.setter + " : bad code list"),
                  std::string::npos)
            << r.values[1].AsString();
        // Code 2 is the value 2. Had the 3 after the gap been taken in, the mask would be 4 or 6.
        EXPECT_EQ(r.values[2].AsInteger(), 2) << "the mask keeps its value";
    }
}

} // namespace
} // namespace vor::test
