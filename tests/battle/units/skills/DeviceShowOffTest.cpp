// The device preview's record and hit-point bar: the fresh record's ships, Build's bounded
// staging, and the bar written only on change.

#include <gtest/gtest.h>

#include "battle/core/BattleLuaBinding.h"
#include "battle/units/ships/Core.h"
#include "battle/units/skills/PreviewSeams.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"

namespace vor::test {
namespace {

// Checks a device-preview record as constructed, after staging, and when a Lua script fills it,
// and checks a bar that copies a ship's hit-point share into a material. On the record, models,
// hit points and counts are set first, and Build then writes them into fixed rows of three enemies
// and three friends. The bar test needs a live ship object, so it resets the engine before and
// after itself, and it plants an impossible amount in the material to tell a skipped write from a
// repeated one.
TEST(DeviceShowOffTest, FreshRecordCarriesThePreviewShips) {
    const DeviceShowOff show;
    const SpaceshipData& p = *show.player;
    EXPECT_EQ(p.subType, 6);
    EXPECT_EQ(p.objectTag, "Client");
    EXPECT_EQ(p.maxHp, 1000000);
    EXPECT_EQ(p.curHp(), 1000000);
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.maxMoveSpeed, 56);
    EXPECT_EQ(p.roteSpeed, 30);
    EXPECT_EQ(p.propulsion, 3000);
    EXPECT_EQ(p.mass, 4000);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(show.friends[i]->objectTag, "Friend");
        EXPECT_EQ(show.friends[i]->subType, 6);
        EXPECT_EQ(show.friends[i]->maxHp, 1000000);
        EXPECT_EQ(show.friends[i]->curHp(), 1000000);
        EXPECT_EQ(show.enemies[i]->objectTag, "Rivalry");
        EXPECT_EQ(show.enemies[i]->subType, 6);
        // Enemies start with no hit points, unlike the friends; Build gives the staged ones theirs
        // from enemyMaxHp.
        EXPECT_EQ(show.enemies[i]->maxHp, 0);
        EXPECT_EQ(show.enemies[i]->curHp(), 0);
        // A null ends the test here, because the slot 1 comparison below would also hold between
        // two nulls.
        ASSERT_NE(show.enemySkills[i], nullptr);
    }
    EXPECT_NE(show.playerSkill, nullptr);
    EXPECT_NE(show.uav, nullptr);
    EXPECT_EQ(show.fov, 0.0f);
    EXPECT_EQ(show.GetEnemySkill(1), show.enemySkills[1].get());
    // One past the last slot and one below the first both answer null instead of reading outside
    // the array.
    EXPECT_EQ(show.GetEnemySkill(3), nullptr);
    EXPECT_EQ(show.GetEnemySkill(-1), nullptr);
}

TEST(DeviceShowOffTest, BuildStagesAtMostThreeAndLeavesTheCounts) {
    struct Case {
        int enemies, friends, stagedEnemies, stagedFriends;
    };
    // Counts above three are cut to three slots, and a count of -1 stages nothing, just as 0 does.
    const Case cases[] = {{5, 7, 3, 3}, {2, 1, 2, 1}, {0, 0, 0, 0}, {-1, 3, 0, 3}};
    for (const Case& c : cases) {
        DeviceShowOff show;
        show.playerModel = "P";
        show.enemyModel = "E";
        show.friendModel = "F";
        show.enemyMaxHp = 500;
        show.enemyValideCount = c.enemies;
        show.friendValideCount = c.friends;
        show.Build();
        EXPECT_EQ(show.player->model, "P");
        EXPECT_EQ(show.enemyValideCount, c.enemies) << "the count itself stays";
        for (int i = 0; i < 3; ++i) {
            // Slots fill from 0 upwards: with 2 enemies, slots 0 and 1 get "E" and 500, while slot
            // 2 keeps its empty model and 0 hit points.
            const bool staged = i < c.stagedEnemies;
            const SpaceshipData& e = *show.enemies[static_cast<std::size_t>(i)];
            EXPECT_EQ(e.model, staged ? "E" : "") << c.enemies << " enemy " << i;
            EXPECT_EQ(e.maxHp, staged ? 500 : 0);
            EXPECT_EQ(e.curHp(), staged ? 500 : 0);
            EXPECT_EQ(show.friends[static_cast<std::size_t>(i)]->model, i < c.stagedFriends ? "F" : "");
        }
    }
    DeviceShowOff show;
    show.SetEnemyPosition(2, {1.0f, 2.0f, 3.0f});
    show.SetFriendPosition(0, {4.0f, 5.0f, 6.0f});
    // Index 3 has no slot, so this call must leave the others alone: slot 2 still reads z = 3
    // below, not 9.
    show.SetEnemyPosition(3, {9.0f, 9.0f, 9.0f});
    EXPECT_EQ(show.enemies[2]->position.z, 3.0f);
    EXPECT_EQ(show.friends[0]->position.x, 4.0f);
}

TEST(DeviceShowHUDTest, BarIsWrittenOnlyOnChangeAndNotAfterTheShip) {
    engine::Engine::Reset();
    Core* ship = engine::GameObject::Create("Ship")->AddComponent<Core>();
    engine::Material bar("bar");
    DeviceShowHUD hud(ship, &bar);
    ship->SetHpPercent(0.75f);
    hud.Update();
    EXPECT_FLOAT_EQ(bar.GetFloat("_Amount"), 0.75f);
    bar.SetFloat("_Amount", -1.0f); // a write would show
    hud.Update();
    EXPECT_EQ(bar.GetFloat("_Amount"), -1.0f) << "unchanged: no write";
    ship->SetHpPercent(0.5f);
    hud.Update();
    EXPECT_FLOAT_EQ(bar.GetFloat("_Amount"), 0.5f);
    EXPECT_FLOAT_EQ(hud.cacheHp, 0.5f);
    // The bar outlives its ship here, so the next Update has to notice the loss before it reads
    // hit points.
    engine::Object::DestroyImmediate(ship->gameObject());
    bar.SetFloat("_Amount", -1.0f);
    hud.Update();
    EXPECT_EQ(bar.GetFloat("_Amount"), -1.0f) << "the ship is gone";
    engine::Engine::Reset();
}

TEST(DeviceShowOffTest, ScriptsFillAndBuildTheRecord) {
    lua::State lua;
    InstallBattleLua(lua);
    DeviceShowOff show;
    // The script works on this very object, so what it sets is read back from C++ below without a
    // copy.
    lua.Set("show", lua.Wrap(&show));
    ASSERT_TRUE(lua.DoString(R"(
        show.enemyModel = "E"
        show.enemyMaxHp = 70
        show.enemyValideCount = 2
        show.playerModel = "P"
        show.playerReleaseTime = 1.5
        show:SetEnemyPosition(1, Vector3.New(1, 2, 3))
        show:Build()
    )")
                    .ok);
    EXPECT_EQ(show.enemies[1]->model, "E");
    EXPECT_EQ(show.enemies[1]->curHp(), 70);
    EXPECT_EQ(show.enemies[1]->position.y, 2.0f);
    EXPECT_EQ(show.player->model, "P");
    EXPECT_EQ(show.playerReleaseTime, 1.5f);
    log::Capture log;
    // A bad index from a script is refused with a log line that names the method and the valid
    // indices.
    lua.DoString("show:SetFriendPosition(3, Vector3.New(1, 2, 3))");
    EXPECT_TRUE(log.Contains("DeviceShowOff.SetFriendPosition : index must be 0, 1 or 2"));
}

} // namespace
} // namespace vor::test
