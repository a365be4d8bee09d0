// The skill test bench, headless: ship templates from data/, the bench's effect objects
// standing in for the effect resources, keys injected through the engine's input.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/GameProxy.h"
#include "battle/core/InstallBattle.h"
#include "battle/editor/EditSkillLoader.h"
#include "battle/editor/EditSkillManager.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/skills/Muzzle.h"
#include "battle/units/skills/SkillResourcer.h"
#include "battle/units/skills/VirtualSkill.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::SkillEditor {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// A disabled copy of a packaged effect template that the bench can clone, named as the
// resource is.
GameObject* Effect(std::string_view path) {
    // The loaded template is not ours to change. Its root is copied into a local node, and only
    // that copy is made clonable.
    const engine::Template* t = engine::Resources::LoadTemplate(path);
    if (t == nullptr) {
        return nullptr;
    }
    engine::TemplateNode node = t->root();
    engine::MakeClonable(node);
    GameObject* go = engine::Object::Instantiate(engine::Template(node));
    // The plain template name matters because the bench writes the names of its effect objects
    // into the skill record, and the loader later looks the objects up by those names.
    go->SetName(t->name());
    go->SetActive(false);
    return go;
}

// Sets up what a shot passes through: the battle rules, ship templates from the data folder, a
// skill factory whose manager notes hits in routes, and a replacement for resource loading. Tests
// fill the record or swap it before calling Bench, which hands it to the new bench.
class EditSkillBenchTest : public test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        InstallBattle();
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        // The factory is process-wide, so anything from an earlier test is cleared before this
        // fixture's manager goes in.
        SkillFactory::Reset();
        SkillFactory::Init(&skills);
        // While this hook is in place every resource request yields a bare object with a renderer
        // and a mesh filter, whatever the name, so building a shield does not depend on its effect
        // being in the data folder.
        shieldLoads.emplace([](std::string_view name, FightResourceType, eResourceType) {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<engine::Renderer>();
            go->AddComponent<engine::MeshFilter>();
            return go;
        });
        record = std::make_shared<SkillData>();
        // One muzzle with two shots each gives the two skill indexes that the firing test counts.
        record->virtualMuzzleNum = 1;
        record->perShootNumber = 2;
    }
    void TearDown() override {
        // A test may have installed a loader that lives on its own stack. That loader is already
        // destroyed when this runs, so the pointer must be cleared before anything else is taken
        // down.
        SkillResourcer::SetLoader(nullptr);
        shieldLoads.reset();
        SkillFactory::Reset();
        engine::Resources::SetRoot("");
        BattleTest::TearDown();
    }

    // A bench made inactive, filled, then enabled as the editor does.
    EditSkillManager* Bench(std::string_view name = "Bench") {
        GameObject* go = GameObject::Create(name);
        // Enabling is what builds the ships, from the templates and record set below. Adding the
        // component to an active object would do so while those fields are still empty.
        go->SetActive(false);
        EditSkillManager* bench = go->AddComponent<EditSkillManager>();
        bench->mySpaceship = engine::Resources::LoadTemplate("Prefabs/Ships/Ship_101");
        bench->myTarget = engine::Resources::LoadTemplate("Prefabs/Ships/Ship_211");
        bench->skill = record;
        go->SetActive(true);
        return bench;
    }
    // One frame with the key down and one with it up. Without the second, a following Press of the
    // same key would look like a key still held.
    static void Press(KeyCode key) {
        engine::Input::SetKey(key, true);
        engine::Engine::Step(kFrame);
        engine::Input::SetKey(key, false);
        engine::Engine::Step(kFrame);
    }
    static void ExpectNear(Vector3 got, Vector3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }

    // The skill manager keeps a pointer to the routes, so they are declared first and destroyed
    // last.
    test::RecordingRoutes routes;
    test::RoutingSkillManager skills{&routes};
    // Optional, so that the hook starts in SetUp and ends in TearDown instead of spanning the
    // fixture's whole life.
    std::optional<hook::Scoped<&FightResourceFactory::LoadResource>> shieldLoads;
    std::shared_ptr<SkillData> record;
};

TEST_F(EditSkillBenchTest, EnablingBuildsBothShips) {
    EditSkillManager* bench = Bench();
    ASSERT_EQ(EditSkillManager::Instance(), bench);
    Core* firing = bench->m_currentCore.get();
    Core* target = bench->m_targetCore.get();
    ASSERT_NE(firing, nullptr);
    ASSERT_NE(target, nullptr);

    ExpectNear(firing->transform()->position(), {-130, 0, 0});
    // A turn of 90 degrees about y makes the ship look along +x, from -130 towards the target at
    // 110.
    ExpectNear(firing->transform()->eulerAngles(), {0, 90, 0});
    ExpectNear(target->transform()->position(), {110, 0, 0});
    EXPECT_TRUE(firing->IsInitialize());
    EXPECT_TRUE(target->IsInitialize());
    const SpaceshipData* f = firing->Data();
    // Hull, bow, poop and both wings are checked as pairs of maximum and current value, so a part
    // that was given a maximum but not filled up shows here.
    for (std::int32_t v : {f->maxHp, f->curHp(), f->maxBowLife, f->curBowLife, f->maxPoopLife, f->curPoopLife,
                           f->maxLeftWingLife, f->curLeftWingLife, f->maxRightWingLife, f->curRightWingLife}) {
        EXPECT_EQ(v, 200);
    }
    EXPECT_EQ(f->objectTag, "Client");
    EXPECT_TRUE(f->name.empty());
    EXPECT_FALSE(firing->Engine()->Switch()) << "the firing ship's engine is shut down";
    EXPECT_TRUE(firing->IsInState(ShipStatus::Idle));

    const SpaceshipData* t = target->Data();
    EXPECT_EQ(t->maxHp, 200);
    EXPECT_EQ(t->curHp(), 200);
    EXPECT_EQ(t->subType, 6);
    EXPECT_EQ(t->objectTag, "Rivalry");
    ASSERT_NE(t->shield, nullptr);
    EXPECT_EQ(t->shield->maxHp, 1000);
    EXPECT_EQ(t->shield->effect, "function0300p");
    EXPECT_FALSE(target->Defense()->IsEmpty());

    ASSERT_TRUE(bench->m_currentMuzzle);
    EXPECT_EQ(bench->m_currentMuzzle->gameObject()->name(), "Muzzle_1");
    // These three names are placeholders written on enabling. The first shot replaces them with
    // the names of the bench's effect objects, or with an empty name where no object is set.
    EXPECT_EQ(record->hitEffect, "A");
    EXPECT_EQ(record->destroyEffect, "B");
    EXPECT_EQ(record->airEffect, "C");
    EXPECT_NE(record->enemyValideMask(), UnitMask{});
}

TEST_F(EditSkillBenchTest, SecondBenchDisposesTheFirst) {
    EditSkillManager* first = Bench("First");
    // The references are taken before the second bench exists, since building it disposes the
    // first one's ships.
    const engine::Ref<GameObject> oldShip = first->m_currentSpaceship;
    const engine::Ref<GameObject> oldTarget = first->m_targetSpaceship;
    EditSkillManager* second = Bench("Second");
    engine::Engine::Step(kFrame);
    EXPECT_EQ(EditSkillManager::Instance(), second);
    EXPECT_FALSE(oldShip);
    EXPECT_FALSE(oldTarget);
    // The first bench's object is switched off but not destroyed, which is why it can still be
    // read through the pointer.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->m_currentSpaceship);

    const engine::Ref<GameObject> ship = second->m_currentSpaceship;
    // Only the component is disabled here, not its object, and that alone must be enough to remove
    // the ships.
    second->SetEnabled(false);
    engine::Engine::Step(kFrame);
    EXPECT_FALSE(ship) << "disabling destroys the bench's ships";
}

TEST_F(EditSkillBenchTest, SpaceFiresOneVirtualSkillCarryingTheRecord) {
    std::vector<VirtualSkill*> made;
    // The replacement stores the skill and does not run it. Nothing flies or hits, and the shot
    // can be examined just as the bench prepared it.
    hook::Scoped<&VirtualSkill::Release> release([&](VirtualSkill* s) { made.push_back(s); });
    EditSkillManager* bench = Bench();
    GameObject* muzzleEffect = GameObject::Create("Muzzle_Flash");
    bench->MuzzleEffect = muzzleEffect;
    bench->HitEffect = GameObject::Create("Hit_Slug");
    bench->AirExplosion = GameObject::Create("Air_Burst");
    bench->HaloEffect = GameObject::Create("Halo_Ring");
    bench->skilltypeIndex = 5; // Buff
    bench->isValidePoint = true;
    // With the muzzle at the ship's origin, a skill wrongly started from the ship would pass the
    // position check below.
    bench->m_currentMuzzle->transform()->SetLocalPosition({0, 5, 20}); // off the ship's centre
    auto buff = std::make_shared<BufferData>();
    bench->buffData.push_back(buff);

    Press(KeyCode::Space);
    ASSERT_EQ(made.size(), 1u);
    VirtualSkill* shot = made[0];
    EXPECT_EQ(record->type(), SkillType::Buff);
    EXPECT_EQ(record->bufferRate, 1.0f);
    EXPECT_EQ(record->muzzleEffect, "Muzzle_Flash");
    EXPECT_EQ(record->hitEffect, "Hit_Slug");
    EXPECT_EQ(record->airEffect, "Air_Burst");
    EXPECT_EQ(record->haloEffect, "Halo_Ring");
    // The matching effect objects were left unset. For the destroy effect this also shows that its
    // placeholder "B" is gone.
    for (const std::string* name : {&record->bulletEffect, &record->trailEffect, &record->destroyEffect}) {
        EXPECT_TRUE(name->empty()) << *name;
    }
    // A scratch record gets the expected lists through the same setters, so the comparison does
    // not rely on how a mask is laid out in bits.
    SkillData masks;
    masks.SetPlayerValideMask("1,20");
    masks.SetEnemyValideMask("1");
    masks.SetAttakMask("1,20");
    EXPECT_EQ(record->playerValideMask(), masks.playerValideMask());
    EXPECT_EQ(record->enemyValideMask(), masks.enemyValideMask());
    EXPECT_EQ(record->attackMask(), masks.attackMask());
    ASSERT_EQ(record->bufferDatas().size(), 1u);

    // The shot points at the bench's record itself, not at a copy, so later changes to the record
    // reach it.
    EXPECT_EQ(shot->Data(), record.get());
    EXPECT_EQ(shot->gameObject()->name(), "Skill");
    EXPECT_EQ(shot->Owner(), bench->m_currentSpaceship.get());
    EXPECT_EQ(shot->Releaser(), bench->m_currentMuzzle->transform());
    EXPECT_EQ(shot->Target(), bench->m_targetCore.get());
    ASSERT_NE(shot->skillIndexs, nullptr);
    EXPECT_EQ(shot->skillIndexs->size(), 2u) << "one muzzle, two shots";
    ExpectNear(shot->TargetPoint, {60, 0, 0}); // 50 in front of the target, toward the firing ship
    ExpectNear(shot->transform()->position(), bench->m_currentMuzzle->transform()->position());
    EXPECT_TRUE(shot->ValideTargetPoint);

    Press(KeyCode::Space);
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(record->bufferDatas().size(), 1u) << "a second shot does not stack the same buff";

    bench->skilltypeIndex = 0; // a bullet keeps the player mask it had
    // A fresh record is needed: the old one still carries the player mask from the buff shots and
    // could not show that a bullet leaves the mask alone.
    bench->skill = std::make_shared<SkillData>();
    Press(KeyCode::Space);
    EXPECT_EQ(bench->skill->playerValideMask(), UnitMask{});
}

TEST_F(EditSkillBenchTest, NothingFiresWithoutARecordOrShips) {
    std::vector<VirtualSkill*> made;
    hook::Scoped<&VirtualSkill::Release> release([&](VirtualSkill* s) { made.push_back(s); });
    EditSkillManager* bench = Bench();
    bench->skill.reset();
    // Capturing starts after the bench is built, so only messages from the key presses and the
    // disposal count.
    log::Capture capture;
    Press(KeyCode::Space);
    bench->skill = record;
    // From here the record is back but the ships are gone, the other half of the case. The step
    // lets the destruction take effect before the keys are pressed.
    bench->Dispose();
    engine::Engine::Step(kFrame);
    Press(KeyCode::Space);
    Press(KeyCode::D);
    EXPECT_TRUE(made.empty());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
}

TEST_F(EditSkillBenchTest, DSwitchesTheTargetsShield) {
    // The shield starts closed, and one key both opens and closes it. The second press works only
    // because Press also releases the key.
    EditSkillManager* bench = Bench();
    DefenseController* shield = bench->m_targetCore->Defense();
    ASSERT_FALSE(shield->IsOpen());
    Press(KeyCode::D);
    EXPECT_TRUE(shield->IsOpen());
    Press(KeyCode::D);
    EXPECT_FALSE(shield->IsOpen());
}

TEST_F(EditSkillBenchTest, SampleCannonHitsTheTarget) {
    lua::State lua;
    InstallBattleLua(lua);
    log::Capture quiet;
    ASSERT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
    lua::Results weapon = lua.DoString("return SampleBattle.Weapon(LuaFighterCreator.Instance(), 11, 1, 500)");
    ASSERT_TRUE(weapon.ok);
    DeviceData* device = weapon.values[0].AsUserdata().As<DeviceData>();
    ASSERT_NE(device, nullptr);
    // The record has to be swapped before Bench runs, as that is where the bench receives it.
    // shared_from_this joins the ownership the script's device already has; a new shared_ptr from
    // the raw pointer would delete the record twice.
    record = device->Skill()->shared_from_this();

    EditSkillManager* bench = Bench();
    EditSkillLoader loader(bench);
    // Skills now draw their effects from the bench's own objects. The loader is a local, and
    // TearDown removes the pointer to it.
    SkillResourcer::SetLoader(&loader);
    bench->BulletEffect = Effect("Prefabs/Effects/Bullet_Slug");
    bench->HitEffect = Effect("Prefabs/Effects/Hit_Slug");
    ASSERT_TRUE(bench->BulletEffect);
    // The name is kept because a hit on a ship is noted in the routes as "Ship " followed by that
    // name.
    const std::string target = bench->m_targetSpaceship->name();

    Press(KeyCode::Space);
    // The shot gets at most 120 frames of 1/60 s, two seconds, to arrive. The loop ends on the
    // first hit, and the check after it tells a hit from a time-out.
    for (int i = 0;
         i < 120 && std::find(routes.calls.begin(), routes.calls.end(), "Ship " + target) == routes.calls.end(); ++i) {
        engine::Engine::Step(kFrame);
    }
    EXPECT_NE(std::find(routes.calls.begin(), routes.calls.end(), "Ship " + target), routes.calls.end())
        << testing::PrintToString(routes.calls);
    // The creator is a singleton and outlives this test, so its battle player is cleared by hand.
    LuaFighterCreator::Instance().ClearBattlePlayer();
}

} // namespace
} // namespace vor::SkillEditor
