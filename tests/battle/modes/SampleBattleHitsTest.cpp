// The sample offline battle of data/lua under fire: shots of the sample's own weapon records
// reach its ships through the scene root's damage route and resolve through the hit formulas;
// numbers go up, hit points fall, a ship dies, and a second run from the same seeds repeats
// every hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/InstallBattle.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/WeaponController.h"
#include "platform/engine/assets/Resources.h"
#include "platform/hook/Hook.h"
#include "platform/lua/State.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

class SampleBattleHitsTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        InstallBattle();
    }
    void TearDown() override {
        LuaFighterCreator::Instance().ClearBattlePlayer();
        SceneRootTest::TearDown();
    }

    struct Outcome {
        Journal numbers;        // every damage number and mark, in order
        Journal hp;             // every ship's hit points at the end
        std::int32_t draws = 0; // on the seeded streams
        std::int32_t dead = 0;
        std::int32_t landed = 0;
    };

    Outcome Play(std::int64_t seed, int seconds) {
        // The ships' own guns stay silent: only the test's shots land.
        hook::Scoped<&WeaponController::OnUpdate> silent([](WeaponController*) {});
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        journal.clear();
        realNow = 0.0;
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        lua::State lua;
        InstallBattleLua(lua);
        EXPECT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(" + std::to_string(seed) + ")").ok);
        LuaFighterCreator::Instance().BuildGameData();
        GameManager* gm = MakeBareRoot();
        FightTime::timeScale = 1.0f;
        StepUntil([&] { return gm->IsInState(GameState::Playing); }, 400);
        EXPECT_TRUE(gm->IsInState(GameState::Playing));
        Outcome o;
        auto listen = events::Delegate<std::int32_t, UIDamageType, std::int32_t, engine::Vector3>::From(
            this, [&o](std::int32_t total, UIDamageType kind, std::int32_t, engine::Vector3) {
                o.numbers.push_back(Text(total) + " " + Text(static_cast<int>(kind)));
            });
        GameProxy::Instance().RegisterListener(FIGHT_MESSAGE::UI_GAME_DAMAGE, listen);
        // Each frame the first own ship's first gun hits the first enemy it can, from 150 away.
        Core* gunner = gm->GetPlayerArmy().front().get();
        SkillData* gun = gunner->Data()->devices().front()->Skill();
        AbstractSkill* shot = engine::GameObject::Create("shot")->AddComponent<AbstractSkill>();
        shot->SetData(gun);
        shot->SetOwnerCore(gunner);
        shot->Release();
        shot->SeedType = GameProxy::Instance().LogicRequestRandomSeedType(gunner->PlayerID());
        for (int i = 0; i < seconds * 10; ++i) {
            for (const auto& e : gm->GetEnemyArmy()) {
                // A ship still jumping in is not yet on the field.
                if (Core* c = e.get(); c != nullptr && !c->IsDead() && !c->IsInState(ShipStatus::JumpIn)) {
                    o.landed += gm->DamageSpaceship(c, nullptr, shot, 150.0f, c->transform()->position()) ? 1 : 0;
                    break;
                }
            }
            Step();
        }
        GameProxy::Instance().UnRegisterListener(FIGHT_MESSAGE::UI_GAME_DAMAGE, listen);
        for (const CoreList* army : {&gm->GetAllArmy(true)}) {
            for (const auto& ship : *army) {
                if (Core* c = ship.get()) {
                    o.hp.push_back(Text(c->Data()->index) + ":" + Text(c->Data()->curHp()));
                }
            }
        }
        o.dead = static_cast<std::int32_t>(gm->GetAllDeathArmy().size());
        o.draws = GameMathf::GetSeedRandomIndex();
        engine::Object::Destroy(gm->gameObject());
        Step();
        engine::Resources::SetRoot("");
        return o;
    }
};

TEST_F(SampleBattleHitsTest, ShotsLandShipsDieAndARunRepeats) {
    const Outcome first = Play(4242, 20);
    std::size_t numbers = 0;
    std::size_t misses = 0;
    for (const auto& n : first.numbers) {
        numbers += n.front() != '0' ? 1 : 0;
        misses += n == "0 4" ? 1 : 0;
    }
    EXPECT_GT(first.landed, 0);
    EXPECT_EQ(numbers, static_cast<std::size_t>(first.landed)) << "a number for every landed shot";
    EXPECT_GT(misses, 0u) << "a hit rate of 0.85 misses now and then";
    EXPECT_EQ(first.draws, static_cast<std::int32_t>(numbers + misses)) << "one hit roll per shot";
    EXPECT_GT(first.dead, 0) << "ships died of their damage";
    // At half the range the gun's Line amounts are kinetic 120 and hot 30; critical 1.5 times.
    EXPECT_TRUE(std::find(first.numbers.begin(), first.numbers.end(), "150 0") != first.numbers.end());
    EXPECT_TRUE(std::find(first.numbers.begin(), first.numbers.end(), "225 1") != first.numbers.end());
    const Outcome second = Play(4242, 60);
    EXPECT_EQ(first.numbers, second.numbers);
    EXPECT_EQ(first.hp, second.hp);
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_EQ(first.dead, second.dead);
}

} // namespace
} // namespace vor::test
