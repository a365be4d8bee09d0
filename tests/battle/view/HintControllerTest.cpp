/*
 * Checks the controller that owns a ship's hints: which templates it turns into hints, how they
 * are placed and sized, and which calls show, hide or drop them. Most tests dress a ship with
 * templates, call the controller and read the hint's transform, fields or property block, stepping
 * the engine where the result needs a frame. The effect tests replace the resource loader with a
 * queue, so a test decides when a requested effect arrives. Effects are timed by the real clock,
 * which the tests set through realNow, while engine steps advance the frame clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/rules/DeviceData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/skills/WeaponController.h"
#include "battle/view/HintController.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/ui/ScreenLog.h"
#include "tests/battle/view/LookTestSupport.h"

namespace vor {
namespace {

using engine::GameObject;
using engine::Vector3;
using Logic::Fight::HintController;

class HintControllerTest : public test::LookTest {
protected:
    // The cast is unchecked, so it holds only for a core whose Hint() really is a HintController.
    HintController& Hints(Core* core) { return *static_cast<HintController*>(core->Hint()); }

    // Every template of an own ship.
    void DressOwn(HintController& h) {
        // The weapon ring and the sectors get a material of their own; the other templates go
        // without one. The pointer's template needs children named "line" and "biaoji", the two
        // parts it moves.
        h.SetWeaponHint(Prefab("ring", NewMaterial()));
        h.SetLineTacticalHint(Prefab("line"));
        h.SetSidesTacticalHint(Prefab("sector", NewMaterial()));
        h.SetRangeTacticalHint(Prefab("range"));
        h.SetRingTacticalHint(Prefab("ring"));
        h.SetFullRingTacticalHint(Prefab("ring"));
        h.SetFreeTacticalHint(Prefab("ring"));
        h.SetPointerTacticalHint(Prefab("pointer", nullptr, {Node("line"), Node("biaoji")}));
    }
    static engine::TemplateNode Node(const char* name) {
        engine::TemplateNode n;
        n.name = name;
        return n;
    }
    // Reads x alone, so the size checks below say nothing about the other two axes.
    static float ScaleOf(const Logic::Fight::BaseHint* hint) { return hint->cacheTrans->localScale().x; }
};

// The ship stands off the origin and is turned by 90 degrees, so a hint placed or turned in world
// space instead of under the ship would fail the local checks.
TEST_F(HintControllerTest, HintsSitUnderTheShipSwitchedOff) {
    Core* ship = Ship({5, 0, 5});
    ship->CacheTransform()->SetEulerAngles({0, 90, 0});
    HintController& h = Hints(ship);
    DressOwn(h);
    struct Case {
        const char* what;
        Logic::Fight::BaseHint* hint;
        // Local height: the range hint lies just under the ship at -0.4, the others lower at -2.
        float y;
    };
    const std::vector<Case> cases = {
        {"weapon", h.m_weaponHint.get(), -2.0f},           {"line", h.m_lineTacticalHint.get(), -2.0f},
        {"left", h.m_leftSidesTacticalHint.get(), -2.0f},  {"right", h.m_rightSidesTacticalHint.get(), -2.0f},
        {"range", h.m_rangeTacticalHint.get(), -0.4f},     {"ring", h.m_ringTacticalHint.get(), -2.0f},
        {"pointer", h.m_pointerTacticalHint.get(), -2.0f}, {"free", h.m_freeTacticalHint.get(), -2.0f},
        {"full", h.m_fullTacticalHint.get(), -2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops the test before a null hint is dereferenced below.
        ASSERT_NE(c.hint, nullptr);
        EXPECT_FALSE(c.hint->Active());
        EXPECT_EQ(c.hint->cacheTrans->parent(), ship->CacheTransform());
        EXPECT_TRUE(test::Near(c.hint->cacheTrans->localPosition(), {0, c.y, 0}));
        EXPECT_EQ(c.hint->ownCore.get(), ship);
        EXPECT_LT(engine::Quaternion::Angle(c.hint->cacheTrans->localRotation(), engine::Quaternion::identity()),
                  0.01f);
    }
    // One sector template yields two hints, and weaponDir is what tells the left from the right.
    // The pointer carries Left as well.
    EXPECT_EQ(h.m_leftSidesTacticalHint->weaponDir, Logic::Fight::WeaponDir::Left);
    EXPECT_EQ(h.m_rightSidesTacticalHint->weaponDir, Logic::Fight::WeaponDir::Right);
    EXPECT_EQ(h.m_pointerTacticalHint->weaponDir, Logic::Fight::WeaponDir::Left);
}

TEST_F(HintControllerTest, SizesOfTheShownHints) {
    Core* ship = Ship();
    HintController& h = Hints(ship);
    DressOwn(h);
    // A different size for each hint, so a value that reaches the wrong one shows up.
    h.ActiveLineTacticalHint(true, 30);
    h.ActiveRangeTacticalHint(true, 40);
    h.ActiveSidesTacticalHint(true, 50);
    h.ActiveRingTacticalHint(true, 60);
    h.ActiveFullRingTacticalHint(true, 70);
    EXPECT_FLOAT_EQ(ScaleOf(h.m_lineTacticalHint.get()), 30);
    EXPECT_FLOAT_EQ(ScaleOf(h.m_rangeTacticalHint.get()), 40);
    EXPECT_FLOAT_EQ(ScaleOf(h.m_leftSidesTacticalHint.get()), 50);
    EXPECT_FLOAT_EQ(ScaleOf(h.m_rightSidesTacticalHint.get()), 50);
    // The aimed ring has a fixed scale of 200. Its argument, 60, is how far from the ship it may
    // sit and goes to m_distance instead.
    EXPECT_FLOAT_EQ(ScaleOf(h.m_ringTacticalHint.get()), 200);
    EXPECT_FLOAT_EQ(h.m_ringTacticalHint->m_distance, 60);
    // The full ring takes a radius and scales to the diameter: 70 gives 140.
    EXPECT_FLOAT_EQ(ScaleOf(h.m_fullTacticalHint.get()), 140);

    // The free aiming point: twice the skill's area, or 200 below 1.
    struct Case {
        std::int32_t rangeOfAction;
        float scale;
    };
    // The three cases sit around the limit: 0 is below 1 and gives the fallback 200, 1 is the
    // first value to be doubled and gives 2, and 30 gives 60.
    for (const Case c : {Case{0, 200}, Case{1, 2}, Case{30, 60}}) {
        SCOPED_TRACE(c.rangeOfAction);
        auto skill = std::make_shared<SkillData>();
        skill->rangeOfAction = c.rangeOfAction;
        // The skill's shooting range becomes the distance the free point is held to, whatever its
        // area is.
        skill->maxShootRange = 300;
        skill->templateId = 77;
        DeviceData device(skill);
        h.ActiveFreeTacticalHint(true, &device, true, false);
        EXPECT_FLOAT_EQ(ScaleOf(h.m_freeTacticalHint.get()), c.scale);
        EXPECT_FLOAT_EQ(h.m_freeTacticalHint->m_distance, 300);
        // The template id is kept as text, the form in which it can be compared with collider
        // names.
        EXPECT_EQ(h.m_freeTacticalHint->m_templateId, "77");
    }
}

TEST_F(HintControllerTest, EachSectorTakesTheArcOfItsWing) {
    // Two different arcs, so swapped wings would show. The hook has to be in place before
    // SetSidesTacticalHint, because the angle is written when the sectors are made: no engine step
    // runs before the checks.
    hook::Scoped<&DeviceController::GetWeaponControllerRange> arcs{[](const DeviceController*, SpaceshipPart part) {
        return part == SpaceshipPart::LeftWing ? 30.0f : part == SpaceshipPart::RightWing ? 50.0f : 0.0f;
    }};
    Core* ship = Ship();
    HintController& h = Hints(ship);
    h.SetSidesTacticalHint(Prefab("sector", NewMaterial()));
    const int id = engine::Shader::PropertyToID("_SectorAngle");
    engine::MaterialPropertyBlock block;
    // The angle is a per-renderer value in the property block, not a value of the material, so
    // each sector can have its own. The second GetPropertyBlock refills the same block.
    h.m_leftSidesTacticalHint->GetComponent<engine::Renderer>()->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(id), 30);
    h.m_rightSidesTacticalHint->GetComponent<engine::Renderer>()->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(id), 50);
}

// The pointer, the weapon ring and the free point through the controller's operations.
TEST_F(HintControllerTest, PointerWeaponRingAndFreePointOperations) {
    Core* ship = Ship();
    HintController& h = Hints(ship);
    DressOwn(h);
    // The pointer is handed a raw pointer but keeps a weak reference, so the device has to be
    // owned by a shared_ptr for lock() to find it.
    auto device = std::make_shared<DeviceData>(std::make_shared<SkillData>());

    h.ActivePointerTacticalHint(true, device.get(), 0.05f);
    EXPECT_EQ(h.m_pointerTacticalHint->m_deivce.lock(), device);
    EXPECT_FLOAT_EQ(h.m_pointerTacticalHint->m_originTime, 0.05f);
    // Hiding drops the device, yet the new check time of 0.25 is still stored.
    h.ActivePointerTacticalHint(false, device.get(), 0.25f);
    EXPECT_TRUE(h.m_pointerTacticalHint->m_deivce.expired()) << "a hidden pointer holds no device";
    EXPECT_FLOAT_EQ(h.m_pointerTacticalHint->m_originTime, 0.25f);

    // Gives the ring a range to grow towards; without a range above its start size the growth
    // check would prove nothing.
    hook::Scoped<&DeviceController::GetCommonMaxWeaponRange> range{[](DeviceController*) { return 100.0f; }};
    h.ActiveWeaponHint(true);
    engine::Engine::Step(0.1f);
    ASSERT_GT(ScaleOf(h.m_weaponHint.get()), 1.0f);
    // The size falls back to 1 within the call itself, with no engine step between, so the next
    // showing starts small.
    h.ActiveWeaponHint(false);
    EXPECT_FLOAT_EQ(ScaleOf(h.m_weaponHint.get()), 1.0f) << "grows again from 1";
    h.ActiveWeaponHintAnimation();
    // The remaining flash time in seconds, set by the call and used up by later frames.
    EXPECT_FLOAT_EQ(h.m_weaponHint->m_animationTime, 1.0f);

    Vector3 p;
    // Places an accepted point directly, with no pointer held. It survives the hiding call below
    // and goes with ResetFreeTactial.
    h.SetFreeTactialValide({4, 0, 5});
    EXPECT_TRUE(h.GetFreeTactialValide(p));
    EXPECT_TRUE(test::Near(p, {4, 0, 5}));
    h.ActiveFreeTacticalHint(false, device.get(), false, false);
    EXPECT_TRUE(h.GetFreeTactialValide(p)) << "hiding only switches it off";
    h.ResetFreeTactial();
    EXPECT_FALSE(h.GetFreeTactialValide(p));
}

TEST_F(HintControllerTest, HideAllLeavesPointerFreePointAndFullRing) {
    Core* ship = Ship();
    HintController& h = Hints(ship);
    DressOwn(h);
    auto device = std::make_shared<DeviceData>(std::make_shared<SkillData>());
    // The size of 1 has no meaning here; the calls only switch the hints on, so that a hint still
    // showing at the end was really left alone.
    h.ActiveLineTacticalHint(true, 1);
    h.ActiveRangeTacticalHint(true, 1);
    h.ActiveRingTacticalHint(true, 1);
    h.ActiveSidesTacticalHint(true, 1);
    h.ActiveFullRingTacticalHint(true, 1);
    h.ActivePointerTacticalHint(true, device.get(), 0.25f);
    h.ActiveFreeTacticalHint(true, device.get(), false, false);
    // Covers the line, range, ring and both sectors. A caller that wants the pointer, free point
    // or full ring gone has to switch each of them off by its own call.
    h.HideAllTacticalHint();
    EXPECT_FALSE(h.m_lineTacticalHint->Active());
    EXPECT_FALSE(h.m_rangeTacticalHint->Active());
    EXPECT_FALSE(h.m_ringTacticalHint->Active());
    EXPECT_FALSE(h.m_leftSidesTacticalHint->Active());
    EXPECT_FALSE(h.m_rightSidesTacticalHint->Active());
    EXPECT_TRUE(h.m_fullTacticalHint->Active());
    EXPECT_TRUE(h.m_pointerTacticalHint->Active());
    EXPECT_TRUE(h.m_freeTacticalHint->Active());
}

TEST_F(HintControllerTest, AShipWithoutHintsIgnoresEveryCall) {
    Core* ship = Ship(); // a foe: no weapon ring, range, pointer or free point
    HintController& h = Hints(ship);
    // The line is the one hint made here, so the calls below meet fields that are still empty.
    h.SetLineTacticalHint(Prefab("line"));
    DeviceData device(std::make_shared<SkillData>());
    h.ActiveWeaponHint(true);
    h.ActiveWeaponHintAnimation();
    h.ActiveRangeTacticalHint(true, 5);
    h.ActivePointerTacticalHint(true, &device, 0.05f);
    h.ActiveFreeTacticalHint(true, &device, true, true);
    h.SetFreeTactialValide({1, 2, 3});
    // A mark to show that a failed query leaves the caller's vector untouched: callers must test
    // the result before they use the point.
    Vector3 p{9, 9, 9};
    EXPECT_FALSE(h.GetFreeTactialValide(p));
    EXPECT_EQ(p, Vector3(9, 9, 9));
    EXPECT_EQ(h.ActiveJumpObject(true, true, false), nullptr);
    // With no earlier hint to keep, a null template leaves the field empty.
    h.SetWeaponHint(nullptr);
    EXPECT_FALSE(h.m_weaponHint);
}

// A call without a template does nothing: the hint made by an earlier call stays.
TEST_F(HintControllerTest, ACallWithoutATemplateKeepsTheHintMadeBefore) {
    Core* ship = Ship();
    HintController& h = Hints(ship);
    DressOwn(h);
    using Set = void (HintController::*)(const GameObject*);
    struct Case {
        const char* what;
        Set set;
        // The hint's address before the null call; it is compared only, not followed.
        const Logic::Fight::BaseHint* made;
        // Reads the field again after the call, since a setter that made a new hint would change
        // the pointer held there.
        std::function<const Logic::Fight::BaseHint*()> now;
    };
    // The sector setter is listed twice because it fills two fields, and either could be replaced
    // on its own.
    const std::vector<Case> cases = {
        {"weapon", &HintController::SetWeaponHint, h.m_weaponHint.get(), [&] { return h.m_weaponHint.get(); }},
        {"line", &HintController::SetLineTacticalHint, h.m_lineTacticalHint.get(),
         [&] { return h.m_lineTacticalHint.get(); }},
        {"left sector", &HintController::SetSidesTacticalHint, h.m_leftSidesTacticalHint.get(),
         [&] { return h.m_leftSidesTacticalHint.get(); }},
        {"right sector", &HintController::SetSidesTacticalHint, h.m_rightSidesTacticalHint.get(),
         [&] { return h.m_rightSidesTacticalHint.get(); }},
        {"range", &HintController::SetRangeTacticalHint, h.m_rangeTacticalHint.get(),
         [&] { return h.m_rangeTacticalHint.get(); }},
        {"ring", &HintController::SetRingTacticalHint, h.m_ringTacticalHint.get(),
         [&] { return h.m_ringTacticalHint.get(); }},
        {"pointer", &HintController::SetPointerTacticalHint, h.m_pointerTacticalHint.get(),
         [&] { return h.m_pointerTacticalHint.get(); }},
        {"free", &HintController::SetFreeTacticalHint, h.m_freeTacticalHint.get(),
         [&] { return h.m_freeTacticalHint.get(); }},
        {"full ring", &HintController::SetFullRingTacticalHint, h.m_fullTacticalHint.get(),
         [&] { return h.m_fullTacticalHint.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a hint that was never made would pass, as null equals null.
        ASSERT_NE(c.made, nullptr);
        (h.*c.set)(nullptr);
        EXPECT_EQ(c.now(), c.made);
    }
}

TEST_F(HintControllerTest, JumpObjectAheadOfTheShipThenDestroyedOnDeath) {
    engine::TemplateNode plane;
    plane.name = "jump";
    // The animator is what ActiveJumpObject returns, so the template must carry one for the call
    // to give a non-null result.
    plane.components.push_back(engine::MakeComponent<engine::Animator>());
    engine::MakeClonable(plane);
    GameObject* prefab = engine::Object::Instantiate(engine::Template(plane));
    Core* ship = Ship({0, 0, 100});
    ship->CacheTransform()->SetEulerAngles({0, 90, 0}); // facing +x
    HintController& h = Hints(ship);
    // Makes the object at once but leaves it switched off until it is asked for.
    h.SetJumpObject(prefab);
    ASSERT_TRUE(h.m_jumpObject);
    EXPECT_FALSE(h.m_jumpObject->activeSelf());

    engine::Animator* animator = h.ActiveJumpObject(true, true, false);
    EXPECT_NE(animator, nullptr);
    GameObject* jump = h.m_jumpObject.get();
    EXPECT_TRUE(jump->activeSelf());
    // The object stands 9 units, 20 * 0.45, along the ship's forward. The ship faces +x from (0,
    // 0, 100), which gives (9, 0, 100).
    EXPECT_TRUE(test::Near(jump->transform()->position(), {20 * 0.45f, 0, 100}));
    EXPECT_TRUE(test::Near(jump->transform()->forward(), {1, 0, 0}));
    EXPECT_TRUE(test::Near(jump->transform()->localScale(), {30, 30, 30}));
    // With the third argument false the object is only hidden: it stays alive, but the caller gets
    // no animator.
    EXPECT_EQ(h.ActiveJumpObject(false, false, false), nullptr);
    EXPECT_FALSE(jump->activeSelf());

    // The third argument, true here, gives the object up for good. Destruction waits for the end
    // of the frame, so the controller must refuse it from this call on, even while it still
    // exists.
    h.ActiveJumpObject(false, false, true);
    EXPECT_EQ(h.ActiveJumpObject(true, true, false), nullptr) << "none at once, before the object is gone";
    // This step carries out the destruction, after which the reference reads as empty.
    engine::Engine::Step(0.01f);
    EXPECT_FALSE(h.m_jumpObject);
    EXPECT_EQ(h.ActiveJumpObject(true, true, false), nullptr);
}

// The effect loads wait until the test hands the instances over.
class SpecialEffectTest : public HintControllerTest {
protected:
    // One waiting request: the name asked for and the callback that takes the finished instance.
    struct Load {
        std::string name;
        FightResourceFactory::OnObject done;
    };
    std::vector<Load> loads;
    // Stands in for the asynchronous loader: it checks that the effect is asked for as a global
    // effect, then parks the request. It writes to loads, which is declared first and therefore
    // outlives it.
    hook::Scoped<&FightResourceFactory::LoadResourceAsync> loader{[this](std::string_view name,
                                                                         FightResourceFactory::OnObject done,
                                                                         FightResourceType type, eResourceType scope) {
        EXPECT_EQ(type, FightResourceType::Effect);
        EXPECT_EQ(scope, eResourceType::Global);
        loads.push_back({std::string(name), std::move(done)});
    }};
    // Plays the end of load i, calling back before it returns. The entry stays in the list, so an
    // index keeps meaning the order of the requests.
    GameObject* Arrive(std::size_t i) {
        GameObject* go = GameObject::Create(loads[i].name);
        loads[i].done(go);
        return go;
    }
};

TEST_F(SpecialEffectTest, OneEffectPerIdLoadedByItsName) {
    Core* ship = Ship();
    HintController& h = Hints(ship);
    realNow = 10.0;
    h.ActiveSpecial(SpecialEffectID::buff_effect_reload, 0.9f);
    h.ActiveSpecial(SpecialEffectID::buff_effect_reload, 5.0f); // still loading: dropped
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].name, "buff_effect_reload");
    // The dropped second call changed nothing: the time is still 0.9 and not 5.
    EXPECT_FLOAT_EQ(h.m_hintList[0].totalTime, 0.9f);

    realNow = 12.0; // its time runs from its arrival
    // Opened just before the arrival, so it records what the arrival writes and nothing from the
    // requests.
    ui::ScreenLog::Capture capture;
    GameObject* effect = Arrive(0);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->transform()->parent(), ship->CacheTransform());
    // The effect is scaled by the ship's radius, so it fits ships of different sizes.
    EXPECT_FLOAT_EQ(effect->transform()->localScale().x, ship->MaxRadius());
    // The start is 12, the arrival, and not 10, the request. Otherwise a load slower than the
    // effect's 0.9 s would use up its whole showing.
    EXPECT_FLOAT_EQ(h.m_hintList[0].curTime, 12.0f);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"HintController: ship buff_effect_reload"});

    // Once the effect has arrived, a repeated call renews the one record: new time, no second load
    // and no second entry.
    h.ActiveSpecial(SpecialEffectID::buff_effect_reload, 2.0f);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(h.m_hintList.size(), 1u);
    EXPECT_FLOAT_EQ(h.m_hintList[0].totalTime, 2.0f);
}

TEST_F(SpecialEffectTest, EachIdLoadsTheEffectOfItsName) {
    Core* ship = Ship();
    HintController& h = Hints(ship);
    struct Case {
        SpecialEffectID id;
        const char* name;
    };
    const std::vector<Case> cases = {
        {SpecialEffectID::function_d, "function_d"},
        {SpecialEffectID::buff_effect_fangyu, "buff_effect_fangyu"},
        {SpecialEffectID::buff_effect_zyjian, "buff_effect_zyjian"},
        {SpecialEffectID::buff_effect_zyjia, "buff_effect_zyjia"},
        {SpecialEffectID::buff_effect_reload, "buff_effect_reload"},
    };
    for (const Case& c : cases) {
        h.ActiveSpecial(c.id, 1.0f);
        // back() on an empty vector is undefined, so a call that loaded nothing has to stop the
        // test here.
        ASSERT_FALSE(loads.empty());
        EXPECT_EQ(loads.back().name, c.name);
    }
    // One load for each id: different effects do not share an instance.
    EXPECT_EQ(loads.size(), cases.size());
}

// A loaded effect shown again: on, its time running from now, scaled by the ship's radius, and
// centred under the ship when it arrived.
TEST_F(SpecialEffectTest, ALoadedEffectShowsAgainFromNow) {
    Core* ship = Ship({5, 0, 5});
    HintController& h = Hints(ship);
    h.ActiveSpecial(SpecialEffectID::buff_effect_zyjian, 1.0f);
    GameObject* effect = Arrive(0);
    // The local position is zero although the ship stands at (5, 0, 5): the effect is centred by
    // its parent.
    EXPECT_TRUE(test::Near(effect->transform()->localPosition(), Vector3::zero()));

    // Undoes what the arrival set, so the next call has to switch the effect on and scale it again
    // to pass.
    effect->SetActive(false);
    effect->transform()->SetLocalScale({1, 1, 1});
    realNow = 20.0;
    h.ActiveSpecial(SpecialEffectID::buff_effect_zyjian, 3.0f);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FLOAT_EQ(h.m_hintList[0].curTime, 20.0f);
    EXPECT_FLOAT_EQ(h.m_hintList[0].totalTime, 3.0f);
    EXPECT_FLOAT_EQ(effect->transform()->localScale().x, ship->MaxRadius());
}

// At a part the effect stands on that part's weapon, turned along it, on arrival and on each
// later call; a call for another part moves the same effect there.
TEST_F(SpecialEffectTest, AnEffectAtAPartStandsOnThatPartsWeapon) {
    Core* ship = Ship();
    // Makes a bare weapon whose collider centre differs from the others', so that the effect's
    // position tells which weapon it was put on.
    auto weaponAt = [](const char* name, Vector3 center) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::BoxCollider>()->center = center;
        return go->AddComponent<WeaponController>();
    };
    WeaponController* bow = weaponAt("part1", {0, 1, 8});
    WeaponController* left = weaponAt("part3", {-4, 0, 0});
    // Knows two parts and gives null for the rest. It captures the weapons by reference, so they
    // are declared before it.
    hook::Scoped<&DeviceController::GetWeaponController> weapons{
        [&](const DeviceController*, SpaceshipPart part) -> WeaponController* {
            return part == SpaceshipPart::Bow ? bow : part == SpaceshipPart::LeftWing ? left : nullptr;
        }};
    // The two weapons face different ways, so the checks also catch an effect that moves to the
    // new weapon but keeps its old direction.
    hook::Scoped<&WeaponController::GetForward> forward{[&](WeaponController* w) {
        return w == bow ? Vector3{0, 0, 1} : Vector3{-1, 0, 0};
    }};
    HintController& h = Hints(ship);
    h.ActiveSpecial(SpecialEffectID::buff_effect_fangyu, 0.3f, SpaceshipPart::Bow);
    GameObject* effect = Arrive(0);
    EXPECT_EQ(effect->transform()->parent(), ship->CacheTransform());
    EXPECT_TRUE(test::Near(effect->transform()->localPosition(), bow->GetCenter()));
    EXPECT_TRUE(test::Near(effect->transform()->forward(), {0, 0, 1}));

    // Switched off first, so the move to the other part must also show the effect again.
    effect->SetActive(false);
    realNow = 7.0;
    h.ActiveSpecial(SpecialEffectID::buff_effect_fangyu, 0.3f, SpaceshipPart::LeftWing);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FLOAT_EQ(h.m_hintList[0].curTime, 7.0f);
    EXPECT_TRUE(test::Near(effect->transform()->localPosition(), left->GetCenter()));
    EXPECT_TRUE(test::Near(effect->transform()->forward(), {-1, 0, 0}));
    // Moving to another part reuses the instance that is already loaded.
    EXPECT_EQ(loads.size(), 1u);
}

// An effect hides only once more than its time has passed.
TEST_F(SpecialEffectTest, AnEffectHidesOnceItsTimeHasPassed) {
    Core* ship = Ship();
    HintController& h = Hints(ship);
    realNow = 10.0;
    h.ActiveSpecial(SpecialEffectID::function_d, 0.3f);
    GameObject* effect = Arrive(0);
    // 0.25 s after the arrival at 10, less than the 0.3 s allowed, so the check leaves the effect
    // on.
    realNow = 10.25;
    // Expiry is looked at only after more than 0.1 s of frame time, so a step of 0.11 makes sure
    // that a check runs.
    engine::Engine::Step(0.11f);
    EXPECT_TRUE(effect->activeSelf());
    // Now 0.35 s have passed, more than 0.3, and the next check hides it.
    realNow = 10.35;
    engine::Engine::Step(0.11f);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(SpecialEffectTest, ExpiryOnRealTimeCheckedOnFrameTime) {
    Core* ship = Ship();
    HintController& h = Hints(ship);
    h.ActiveSpecial(SpecialEffectID::function_d, 0.3f);
    // A second effect on the same ship with no time at all, loaded as request 1.
    h.ActiveSpecial(SpecialEffectID::buff_effect_zyjia, 0.0f);
    GameObject* shortOne = Arrive(0);
    GameObject* zero = Arrive(1);
    EXPECT_TRUE(shortOne->activeSelf());
    EXPECT_FALSE(zero->activeSelf()); // time 0 arrives hidden

    // A paused frame clock: real time passes, nothing expires.
    engine::Time::SetTimeScale(0.0f);
    // Far beyond the 0.3 s of the first effect, so only the paused frame clock keeps it on.
    realNow = 5.0;
    // Half a second of steps, but at time scale 0 they add nothing to the time until the next
    // check.
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(0.05f);
    }
    EXPECT_TRUE(shortOne->activeSelf());
    // Running again: it hides at the next check, after more than 0.1 s of frame time.
    engine::Time::SetTimeScale(1.0f);
    // 0.06 s of frame time is still under the 0.1 s between checks. The next step brings it to
    // 0.12, and the check finds the effect long expired.
    engine::Engine::Step(0.06f);
    EXPECT_TRUE(shortOne->activeSelf());
    engine::Engine::Step(0.06f);
    EXPECT_FALSE(shortOne->activeSelf());
}

TEST_F(SpecialEffectTest, AnArrivalAfterTheShipIsGoneLeavesNothing) {
    Core* ship = Ship();
    Hints(ship).ActiveSpecial(SpecialEffectID::buff_effect_fangyu, 1.0f, SpaceshipPart::Bow);
    // The ship goes while its load is still waiting; the step below completes the destruction, so
    // the callback then runs without its ship.
    engine::Object::Destroy(ship->gameObject());
    engine::Engine::Step(0.01f);
    GameObject* late = GameObject::Create("late");
    // Watches the object without keeping it alive, and reads as empty once it is destroyed.
    engine::Ref<GameObject> ref(late);
    // Nobody else holds the late instance, so the callback itself has to destroy it, or it would
    // stay in the scene.
    loads[0].done(late);
    engine::Engine::Step(0.01f);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace vor
