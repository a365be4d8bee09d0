// The battle's display settings before the battle root fills them.

#include <gtest/gtest.h>

#include "battle/rules/Aux.h"

namespace vor::test {
namespace {

// Reads the defaults of an object nobody has filled, so each colour is compared exactly with its
// literal.
TEST(AuxTest, NeutralShipsLookLikeEnemiesAndOnlyOwnShipsDiffer) {
    const Aux aux;
    EXPECT_EQ(aux.playerEngineColor, (engine::Color{1.0f, 0.9215686f, 0.01568628f, 1.0f})) << "yellow";
    EXPECT_EQ(aux.playerHightlightColor, (engine::Color{0, 1, 0, 0.2f})) << "green";
    EXPECT_EQ(aux.enemyEngineColor, (engine::Color{0, 1, 1, 1})) << "cyan";
    EXPECT_EQ(aux.enemyHightlightColor, (engine::Color{1, 0, 0, 0.2f})) << "red";
    // Compared with the enemy fields and not with literals, so the two sides must stay equal if
    // the enemy colours change.
    EXPECT_EQ(aux.neutralEngineColor, aux.enemyEngineColor);
    EXPECT_EQ(aux.neutralHightlightColor, aux.enemyHightlightColor);
    // Prefab slots start as null until they are filled.
    for (const auto* slot : {&aux.InGamePlanePrefab, &aux.PointerHintPrefab, &aux.ARDoorPrefab,
                             &aux.ARSetupShadowPrefab, &aux.MissionLocationPrefab}) {
        EXPECT_EQ(slot->get(), nullptr);
    }
}

} // namespace
} // namespace vor::test
