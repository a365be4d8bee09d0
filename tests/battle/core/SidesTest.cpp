/*
 * Checks the rules that tell friend from foe and the number tables behind unit kinds, skills and
 * layers. Hostility is tested by camp number, by object tag and through the relations a CampMap
 * stores under text keys, and in all three the order of the two sides matters. Most tests run a
 * table of inputs against literal expected values, so a change of rule shows up as a failing row.
 * Layer names are shared engine state, which is why the layer test sets them at its start and
 * again at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/rules/CampMap.h"
#include "battle/rules/GameObjectExtensions.h"
#include "battle/rules/LayerManager.h"
#include "battle/rules/SkillTypeHelper.h"
#include "battle/rules/TagUtility.h"
#include "battle/rules/UnitTypeHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/LayerMask.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor {
namespace {

using test::BattleTest;

// Hostility is directed, so the table must not be read as symmetric: 1 is hostile to 1011, but
// 1011 is not hostile to 1. Camp 10 is hostile to everyone listed and everyone to it, itself
// included, and camp 0 is hostile to itself while 1 is not.
TEST(CampTest, HostilityTableOfTheNamedCamps) {
    const std::vector<std::int32_t> camps = {0, 1, 2, 3, 4, 10, 1011, 1021, 7};
    // Rows camp1, columns camp2, in the order above; H hostile.
    const std::vector<std::string> table = {
        "H--H-HHHH", // 0
        "H--H-HHHH", // 1
        "H--H-HHHH", // 2
        "HHH-HHHHH", // 3
        "H--H-HHHH", // 4
        "HHHHHHHHH", // 10
        "-----H-H-", // 1011
        "-----HH--", // 1021
        "-----H---", // other
    };
    for (std::size_t r = 0; r < camps.size(); ++r) {
        for (std::size_t c = 0; c < camps.size(); ++c) {
            EXPECT_EQ(TagUtility::IsHostile(camps[r], camps[c]), table[r][c] == 'H') << camps[r] << " vs " << camps[c];
        }
    }
    // Numbers without a row of their own act like the last row, here 7: hostile to camp 10 and to
    // none of the other listed camps. That holds for a negative number as well.
    EXPECT_FALSE(TagUtility::IsHostile(-1, 1));
    EXPECT_TRUE(TagUtility::IsHostile(5, 10));
}

// Supplies objects that carry a tag and nothing else, which is all the side tests need.
class TagTest : public BattleTest {
protected:
    engine::GameObject* Tagged(std::string_view tag) {
        engine::GameObject* go = engine::GameObject::Create("unit");
        go->SetTag(tag);
        return go;
    }
};

// The first object's tag picks the rule. One with a side is hostile to whatever is not on its
// side, untagged objects included, while an untagged one is hostile to an obstacle but not to a
// client. Hence "Client" against "Untagged" is true and the reverse false. An obstacle is hostile
// even to another obstacle.
TEST_F(TagTest, ObjectHostilityIsNotSymmetricForUntaggedObjects) {
    struct Case {
        std::string a, b;
        bool hostile;
    };
    const std::vector<Case> cases = {
        {"Obstacle", "Obstacle", true},       {"Client", "Friend", false},        {"Client", "Untagged", true},
        {"Untagged", "Client", false},        {"Client", "Rivalry", true},        {"SelfNeutral", "Friend", false},
        {"Rivalry", "RivalryNeutral", false}, {"RivalryNeutral", "Client", true}, {"Rivalry", "Untagged", true},
        {"Untagged", "Obstacle", true},       {"Untagged", "Untagged", false},    {"Obstacle", "Client", true},
        {"Obstacle", "Untagged", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TagUtility::IsHostile(Tagged(c.a), Tagged(c.b)), c.hostile) << c.a << " vs " << c.b;
    }
    // A null first object is hostile to nothing, unlike an untagged one, which would be hostile to
    // this obstacle.
    EXPECT_FALSE(TagUtility::IsHostile(nullptr, Tagged("Obstacle")));
}

// The two sides are not built alike: IsEnemy covers "Rivalry" and "RivalryNeutral", but IsPlayer
// covers "Client" and "Friend" and leaves out "SelfNeutral".
TEST_F(TagTest, SideTestsAndTheSideChange) {
    struct Case {
        std::string tag;
        bool client, player, selfNeutral, rivalry, rivalryNeutral, enemy;
        std::string afterChange;
    };
    // The side change does not keep the finer kind: "Friend" and "SelfNeutral" both become
    // "Rivalry", and a second change would make them "Client". A tag of neither side is emptied.
    const std::vector<Case> cases = {
        {"Client", true, true, false, false, false, false, "Rivalry"},
        {"Friend", false, true, false, false, false, false, "Rivalry"},
        {"SelfNeutral", false, false, true, false, false, false, "Rivalry"},
        {"Rivalry", false, false, false, true, false, true, "Client"},
        {"RivalryNeutral", false, false, false, false, true, true, "Client"},
        // The engine's empty tag reads "Untagged".
        {"Obstacle", false, false, false, false, false, false, "Untagged"},
        {"client", false, false, false, false, false, false, "Untagged"}, // exact and case-sensitive
    };
    using Ext = Logic::Fight::GameObjectExtensions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::GameObject* go = Tagged(c.tag);
        EXPECT_EQ(TagUtility::IsClient(go), c.client);
        EXPECT_EQ(TagUtility::IsPlayer(go), c.player);
        EXPECT_EQ(TagUtility::IsSelfNeutral(go), c.selfNeutral);
        EXPECT_EQ(TagUtility::IsRivalry(go), c.rivalry);
        EXPECT_EQ(TagUtility::IsRivalryNeutral(go), c.rivalryNeutral);
        EXPECT_EQ(TagUtility::IsEnemy(go), c.enemy);
        EXPECT_EQ(TagUtility::IsEnemy(std::string_view(c.tag)), c.enemy);
        // The extension forms must give the same answers as TagUtility, so callers may use either.
        EXPECT_EQ(Ext::IsClient(go), c.client);
        EXPECT_EQ(Ext::IsPlayer(go), c.player);
        EXPECT_EQ(Ext::IsSelfNeutral(go), c.selfNeutral);
        EXPECT_EQ(Ext::IsRivalry(go), c.rivalry);
        EXPECT_EQ(Ext::IsRivalryNeutral(go), c.rivalryNeutral);
        EXPECT_EQ(Ext::IsEnemy(go), c.enemy);
        // The change comes last because it overwrites the tag that the checks above read.
        TagUtility::SetHostileTag(go);
        EXPECT_EQ(go->tag(), c.afterChange);
    }
    engine::GameObject* untagged = Tagged("");
    TagUtility::SetHostileTag(untagged);
    EXPECT_EQ(untagged->tag(), "Untagged");
    EXPECT_FALSE(TagUtility::IsClient(nullptr));
}

TEST_F(TagTest, SetActiveSelfCallsOnlyOnAChange) {
    using Ext = Logic::Fight::GameObjectExtensions;
    engine::GameObject* go = Tagged("Client");
    // The two calls take the object down and up again, so each check reads a state that the call
    // before it had to bring about.
    Ext::SetActiveSelf(go, false);
    EXPECT_FALSE(go->activeSelf());
    Ext::SetActiveSelf(go, true);
    EXPECT_TRUE(go->activeSelf());
    Ext::SetActiveSelf(nullptr, true); // nothing
}

// The data numbers are not bit positions. 2 to 11 stand for bits 1 to 10, 19 for bit 18, 20 and 21
// for the bits of their own number, and 50 to 56 for bits 18 to 24. The number 1 stands for a
// whole group, bits 2 to 10, which add up to 2044. Zero and negative numbers add nothing.
TEST(UnitKindsTest, TableNumbersToMasksAndTypes) {
    struct MaskCase {
        std::vector<std::int32_t> data;
        std::uint32_t mask;
    };
    for (const MaskCase& c : std::vector<MaskCase>{{{1, 20}, 2044u + 1048576u},
                                                   {{2}, 2u},
                                                   {{21}, 2097152u},
                                                   {{0, -3}, 0u},
                                                   {{11, 19}, 1024u | (1u << 18)},
                                                   {{50, 56}, (1u << 18) | (1u << 24)},
                                                   {{}, 0u}}) {
        EXPECT_EQ(static_cast<std::uint32_t>(UnitTypeHelper::ToMaskFromData(c.data)), c.mask) << c.data.size();
    }
    // 3 gives Frigate and 1 gives the nine ship types, Frigate among them, yet each type appears
    // once, so repeats are dropped both within the data and against the group.
    std::vector<std::int32_t> data = {3, 1, 3};
    std::vector<UnitType> expected = {UnitType::Frigate,    UnitType::Destroyer,       UnitType::Cruiser,
                                      UnitType::Battleship, UnitType::AircraftCarrier, UnitType::Titan,
                                      UnitType::Fortress,   UnitType::SpaceWeapon,     UnitType::CargoShip};
    EXPECT_EQ(UnitTypeHelper::FromData(data), expected);
    // The result follows the order of the data and not of the bits: Self comes before Uav although
    // its bit is higher. The 0 leaves no entry.
    std::vector<std::int32_t> mixed = {20, 2, 0, 21};
    EXPECT_EQ(UnitTypeHelper::FromData(mixed),
              (std::vector<UnitType>{UnitType::Self, UnitType::Uav, UnitType::Ballistic}));
    EXPECT_TRUE(UnitTypeHelper::FromData({}).empty());
}

// Two kinds of question are kept apart. Despite its name, Any needs every bit of what is asked
// for, while the Has forms are content with one bit of their group.
TEST(UnitKindsTest, MaskTests) {
    // The values cover no bits, one bit of each group, a whole group and all bits at once.
    // 2145386496 is bits 21 to 30, the skill group.
    const std::vector<std::uint32_t> masks = {0u, 2u, 4u, 1048576u, 2145386496u, 0xFFFFFFFFu, 262144u};
    for (std::uint32_t m : masks) {
        auto mask = static_cast<UnitMask>(m);
        SCOPED_TRACE(m);
        // Nothing has no bits to be missing, so the answer is true for each mask, the empty one
        // included.
        EXPECT_TRUE(UnitTypeHelper::Any(mask, UnitMask::Nothing));
        EXPECT_EQ(UnitTypeHelper::Any(mask, UnitMask::Special_poop), UnitTypeHelper::HasSelf(mask));
        EXPECT_EQ(UnitTypeHelper::Any(mask, SpaceshipPart::Poop), UnitTypeHelper::HasSelf(mask));
        EXPECT_EQ(UnitTypeHelper::Any(mask, SpaceshipPart::Core), (m & (1u << 18)) != 0);
        // 2046 is bits 1 to 10 and 2044 the same without bit 1, the bit of Uav. A mask of 2
        // therefore has a ship but none apart from the uav.
        EXPECT_EQ(UnitTypeHelper::HasShip(mask), (m & 2046u) != 0);
        EXPECT_EQ(UnitTypeHelper::HasShipNoUav(mask), (m & 2044u) != 0);
        EXPECT_EQ(UnitTypeHelper::HasSkill(mask), (m & 2145386496u) != 0);
        EXPECT_EQ(UnitTypeHelper::HasUav(mask), (m & 2u) != 0);
        // The enum value and the plain number 50 must lead to the same bit, 18.
        EXPECT_EQ(UnitTypeHelper::Any(mask, UnitType::Special_core), UnitTypeHelper::Any(mask, 50));
    }
    EXPECT_FALSE(UnitTypeHelper::Any(UnitMask::Frigate, UnitMask::Spaceship)); // every bit of the type
    EXPECT_EQ(UnitTypeHelper::ToMask(UnitType::Special_noDamged), UnitMask::Shield);
    std::vector<UnitType> types = {UnitType::Uav, UnitType::Self};
    EXPECT_EQ(static_cast<std::uint32_t>(UnitTypeHelper::ToMask(types)), 2u | 1048576u);
    // Skill masks follow the same rule: the asked bit has to be there, and other bits do not
    // matter. Blackhole is bit 14, so 16384.
    EXPECT_TRUE(SkillTypeHelper::Any(SkillMask::Beam | SkillMask::Blackhole, SkillType::Blackhole));
    EXPECT_FALSE(SkillTypeHelper::Any(SkillMask::Beam, SkillType::Bullet));
    EXPECT_EQ(static_cast<std::int32_t>(SkillMask::Blackhole), 16384);
}

TEST(LayerTest, TheNineLayersAreResolvedOnceByName) {
    // The names must be in place before LayerManager is first asked, since it looks them up once
    // and keeps the numbers.
    test::BattleLayers::Name();
    using L = test::BattleLayers;
    const std::vector<std::pair<std::int32_t, std::int32_t>> layers = {{LayerManager::backgroundLayer(), L::background},
                                                                       {LayerManager::areaLayer(), L::area},
                                                                       {LayerManager::spaceshipLayer(), L::spaceship},
                                                                       {LayerManager::deviceLayer(), L::device},
                                                                       {LayerManager::skillLayer(), L::skill},
                                                                       {LayerManager::uavLayer(), L::uav},
                                                                       {LayerManager::uiLayer(), 5},
                                                                       {LayerManager::guildLayer(), L::guild},
                                                                       {LayerManager::shieldLayer(), L::shield}};
    for (auto [got, expected] : layers) {
        EXPECT_EQ(got, expected);
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>> masks = {
        {LayerManager::backgroundLayerMask(), L::background},
        {LayerManager::areaLayerMask(), L::area},
        {LayerManager::spaceShipLayerMask(), L::spaceship},
        {LayerManager::deviceLayerMask(), L::device},
        {LayerManager::skillLayerMask(), L::skill},
        {LayerManager::uavLayerMask(), L::uav},
        {LayerManager::uiLayerMask(), 5},
        {LayerManager::guildLayerMask(), L::guild},
        {LayerManager::shieldLayerMask(), L::shield}};
    for (auto [mask, layer] : masks) {
        // A mask is the single bit of its layer, so layer 5 gives 32. Ray and overlap queries take
        // the mask, objects take the layer number.
        EXPECT_EQ(mask, 1 << layer);
    }
    engine::LayerMask::SetLayerName(L::spaceship, "renamed");
    EXPECT_EQ(LayerManager::spaceshipLayer(), L::spaceship); // resolved once
    // Puts the proper name back, because "renamed" would otherwise stay in the shared name table
    // for code that looks it up later.
    test::BattleLayers::Name();
}

// A relation is stored for an ordered pair under the two numbers joined by "&". A missing key
// reads as false in GetRelation, just like a stored false; only IsFriend together with IsRivalry
// tells them apart.
TEST(CampMapTest, RelationsUnderTheirTextKeys) {
    EXPECT_EQ(CampMap::KEY_CODE_FORMAT, "{0}&{1}");
    CampMap map(1, 77, "Client");
    map.AddRelation(1, 3, false);
    map.AddRelation(1, 2, true);
    map.AddRelation(1, 2, false); // replaces
    // False here proves the replacement, as the pair was first stored as true.
    EXPECT_FALSE(map.GetRelation("1", "2"));
    map.AddRelation(1, 4, true);
    EXPECT_TRUE(map.GetRelation("1", "4"));
    // Only "1&4" was stored; the reverse key "4&1" is absent, so relations have to be added for
    // each direction.
    EXPECT_FALSE(map.GetRelation("4", "1"));
    map.AddRelation(0, 0, true);
    EXPECT_FALSE(map.IsFriend("Friend")); // key "Client&Friend" absent
    // An unknown pair is neither friend nor rival, so IsRivalry is not simply the opposite of
    // IsFriend.
    EXPECT_FALSE(map.IsRivalry("Friend"));
    EXPECT_TRUE(map.IsClient(77));
    EXPECT_FALSE(map.IsClient(78));
    EXPECT_TRUE(map.IsOwn("Client"));
    // Without a tag the map owns nothing under "Client", though camp and client number are the
    // same as above.
    CampMap tagless(1, 77);
    EXPECT_FALSE(tagless.IsOwn("Client"));

    map.AddRelation(1, 23, true);
    // Without the separator both pairs would read "123" and the relation of 1 and 23 would answer
    // for 12 and 3.
    EXPECT_FALSE(map.GetRelation("12", "3")) << "the two numbers stay apart in the key";
    // A client tag that is a camp number finds the relations of that camp.
    CampMap numbered(1, 77, "1");
    // The client tag forms the first half of the key, so IsFriend("4") looks up "1&4". The stored
    // true makes 4 a friend; the stored false under "1&3" makes 3 a rival, which a missing key
    // would not.
    numbered.AddRelation(1, 4, true);
    numbered.AddRelation(1, 3, false);
    EXPECT_TRUE(numbered.IsFriend("4"));
    EXPECT_FALSE(numbered.IsRivalry("4"));
    EXPECT_FALSE(numbered.IsFriend("3"));
    EXPECT_TRUE(numbered.IsRivalry("3"));
}

} // namespace
} // namespace vor
