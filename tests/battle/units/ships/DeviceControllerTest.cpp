/*
 * Checks how a ship's devices count their uses, cool down, get stocked, reach the weapon parts and
 * are released as tactics. The controller tests put device records into a ship record, build a
 * ship around it and ask its DeviceController for a weapon or a release object, comparing the
 * returned device, target, point and part. Devices and parts have to be in place before Build
 * runs, and a weapon has to be stocked by an Engine::Step before a muzzle can be given it. The
 * scripted weapons in the fixture's map supply the target answers and record what they were asked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/FightRuntimes.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/skills/WeaponController.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;
using test::ShipTest;

// Builds a device ready for use unless the test says otherwise: the first timer is the cool-down
// less the pre-cool-down, so the default 1 and 1 start at 0 and the first engine step stocks the
// weapon. The defaults also give five uses, which is enough for tests that take a weapon more than
// once.
std::shared_ptr<DeviceData> Device(DeviceType type, std::int32_t templateId, std::int32_t skillNumb = 5,
                                   float coolDown = 1.0f, float preCoolDown = 1.0f) {
    auto skill = std::make_shared<SkillData>();
    skill->SetDeviceType(type);
    skill->templateId = templateId;
    // Lookups by unique id and by template use different numbers: template 20 is found under
    // unique id 200, so mixing up the two ids makes a lookup fail.
    skill->uniqueId = templateId * 10;
    skill->skillNumb = skillNumb;
    skill->coolDown = coolDown;
    skill->preCoolDown = preCoolDown;
    skill->SetType(SkillType::Bullet);
    // A value that is neither 1 nor 0 lets both firing cycles take the weapon; tests about the
    // cycles overwrite it.
    skill->isCoolTime = 2.0f;
    // The range band is 10 to 100 by default, and the expected points and limits in the range
    // tests are worked out from these two values.
    skill->maxShootRange = 100.0f;
    skill->minShootRange = 10.0f;
    return std::make_shared<DeviceData>(skill);
}

// A weapon part whose target answers the test scripts by template.
class ScriptedWeapon : public WeaponController {
public:
    BaseCore* GetValideTarget(const SkillData* skill) override {
        // The request is logged before the lookup, so a weapon that finds no target still appears
        // in the list. A template missing from the list was therefore passed over without being
        // asked, which is what the skipping tests compare.
        asked.push_back(skill->templateId);
        // A template without an entry has no target, so a fresh part fails each request until the
        // test adds one.
        auto it = targets.find(skill->templateId);
        return it != targets.end() ? it->second : nullptr;
    }
    // The skill is ignored here: a tactic asking this part for a ship gets the same answer
    // whatever it is, and null until the test sets one.
    ShipCore* GetValideTargetShip(const SkillData*) override { return shipTarget; }
    void SetMuzzles(float coolTime, float radarCycle) override {
        WeaponController::SetMuzzles(coolTime, radarCycle);
        ++setMuzzleCalls;
    }
    // The call is counted and then passed on to the real controller, so the part still behaves as
    // it would in a fight. The other counting overrides do the same.
    void OnUpdate() override {
        ++updates;
        WeaponController::OnUpdate();
    }
    void ImmediatelyUpdate() override {
        ++immediate;
        WeaponController::ImmediatelyUpdate();
    }
    void ResetMuzzles() override {
        ++resets;
        WeaponController::ResetMuzzles();
    }
    int updates = 0;
    int immediate = 0;
    int resets = 0;
    std::map<std::int32_t, BaseCore*> targets;
    std::vector<std::int32_t> asked;
    ShipCore* shipTarget = nullptr;
    int setMuzzleCalls = 0;
};

// The counter holds uses consumed, not uses left: the surplus is the record's number less the
// counter. It may go below zero when more is given back than was used, so one release and four
// returned out of 3 give a counter of -3 and a surplus of 6.
TEST(DeviceDataTest, UseCounterAndTimers) {
    struct Case {
        const char* name;
        std::int32_t skillNumb;
        std::function<void(DeviceData&)> act;
        std::int32_t counter;
        std::int32_t surplus;
    };
    // Two rows start next to the smallest 32-bit value to tell the two ways of giving back apart:
    // without a limit, one step below the minimum wraps to the maximum, while the limited form
    // stops at the minimum. The surplus in those rows is a filler that the loop does not check.
    const Case cases[] = {
        {"skillNumb 0 never usable", 0, [](DeviceData& d) { d.release(); }, 0, 0},
        {"release stops at skillNumb", 2, [](DeviceData& d) { d.release(), d.release(), d.release(); }, 2, 0},
        {"giving back more than consumed", 3, [](DeviceData& d) { d.release(), d.increase(4); }, -3, 6},
        {"increase gives one back", 3, [](DeviceData& d) { d.release(), d.release(), d.increase(); }, 1, 2},
        {"increaseNoLimit wraps at the bottom", 3,
         [](DeviceData& d) { d.reset(0.0f, std::numeric_limits<std::int32_t>::min()), d.increaseNoLimit(); },
         std::numeric_limits<std::int32_t>::max(), 3 - std::numeric_limits<std::int32_t>::max()},
        {"increase clamps at the bottom", 3,
         [](DeviceData& d) { d.reset(0.0f, std::numeric_limits<std::int32_t>::min() + 1), d.increase(5); },
         std::numeric_limits<std::int32_t>::min(), 0},
        {"resetUsageCounter leaves num", 5, [](DeviceData& d) { d.resetUsageCounter(2); }, 3, 2},
        {"ClearUsageCounter", 5, [](DeviceData& d) { d.release(), d.ClearUsageCounter(); }, 0, 5},
        {"a restore past the record's number leaves fewer than none", 3, [](DeviceData& d) { d.reset(0.0f, 5); }, 5,
         -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cool-downs are 0, so the timer cannot be what makes canUse false in the row without
        // uses.
        auto device = Device(DeviceType::Common, 1, c.skillNumb, 0.0f, 0.0f);
        c.act(*device);
        EXPECT_EQ(device->currentUsageCounter(), c.counter);
        // The counter is mirrored into the skill record, so each row checks that the two stay
        // equal after the action.
        EXPECT_EQ(device->Skill()->runtimeCount, c.counter);
        // The surplus is not asked for at the limits, because 3 less the smallest 32-bit value
        // does not fit into a signed 32-bit number and the subtraction would overflow.
        if (c.counter != std::numeric_limits<std::int32_t>::max() &&
            c.counter != std::numeric_limits<std::int32_t>::min()) {
            EXPECT_EQ(device->surplus(), c.surplus);
        }
        // With a number of 0 the counter is already at its limit, so the release in that row
        // leaves it at 0 and the device stays unusable.
        if (c.skillNumb == 0) {
            EXPECT_FALSE(device->canUse());
        }
    }
}

TEST(DeviceDataTest, TimersRunDownAndRecoverKeepsTheIgnoreTimer) {
    auto device = Device(DeviceType::Common, 1, 3, 5.0f, 2.0f);
    // The first wait is shortened by the pre-cool-down: 5 less 2 gives 3.
    EXPECT_FLOAT_EQ(device->currentCoolDownTimer(), 3.0f);
    device->resetRigidity();
    device->resetIgnoreTime(0.5f);
    // One update runs all three timers down together: the cool-down from 3 to 2, the lock of one
    // second to its end, and the ignore time of 0.5 past its end.
    device->update(1.0f);
    EXPECT_FLOAT_EQ(device->currentCoolDownTimer(), 2.0f);
    EXPECT_FALSE(device->isRigidity());
    EXPECT_FALSE(device->isIgnoreWeaponCD());
    device->resetRigidity();
    // A new cool-down replaces the lock, so the device is no longer rigid although no time has
    // passed since the lock was set.
    device->resetCoolDown(4.0f);
    EXPECT_FALSE(device->isRigidity());
    // The ignore time is set before the recovery and has to survive it, while the recovery puts
    // the cool-down back to its first value of 3, not the full 5, and clears the use just counted.
    device->resetIgnoreTime(7.0f);
    device->release();
    device->recover();
    EXPECT_FLOAT_EQ(device->currentCoolDownTimer(), 3.0f);
    EXPECT_EQ(device->currentUsageCounter(), 0);
    EXPECT_TRUE(device->isIgnoreWeaponCD());
    // 1 less 4 would start the timer at -3; the device has to count as ready at once and not wait
    // for the timer to reach exactly 0.
    EXPECT_EQ(Device(DeviceType::Common, 1, 3, 1.0f, 4.0f)->canUse(), true); // pre-cool-down beyond cool-down
}

// A new device counts no use in its record; a release request locks it for one second, which
// a new cool-down or a recovery ends; the cool-down stops at 0.
TEST(DeviceDataTest, RigidityLocksForOneSecondAndTimersStopAtZero) {
    auto skill = std::make_shared<SkillData>();
    skill->skillNumb = 3;
    skill->coolDown = 2.0f;
    // A count left over from earlier use is put in before the device is made, to show that
    // construction clears it in the shared record.
    skill->runtimeCount = 4;
    DeviceData device(skill);
    EXPECT_EQ(skill->runtimeCount, 0);

    // The update is longer than any wait a cool-down of 2 can give, so without a stop at 0 the
    // timer would end below zero. The exact comparison after it relies on that stop.
    device.update(5.0f);
    EXPECT_EQ(device.currentCoolDownTimer(), 0.0f);
    EXPECT_TRUE(device.canUse());
    device.resetRigidity();
    EXPECT_FALSE(device.canUse());
    // Two halves of 0.5 s add up exactly to the one second of the lock, so the first check falls
    // inside it and the second right on its end, where the device has to be usable again.
    device.update(0.5f);
    EXPECT_TRUE(device.isRigidity());
    device.update(0.5f);
    EXPECT_FALSE(device.isRigidity());
    EXPECT_TRUE(device.canUse()) << "usable once the rigidity reaches 0";

    device.resetRigidity();
    device.recover();
    EXPECT_FALSE(device.isRigidity());
}

// Fixture for the tests that need a whole ship. The map of weapons holds plain pointers to
// components owned by their game objects, and a test that builds several ships clears it before
// each, so that no part of an earlier ship is read by mistake.
class DeviceControllerTest : public ShipTest {
protected:
    // A ship whose parts (in the given order) carry scripted weapon controllers.
    Core* Armed(std::shared_ptr<SpaceshipData> d, std::vector<SpaceshipPart> parts = {}) {
        // The children and their weapon controllers are created before the ship component is added
        // and built, because the DeviceController collects the parts during Build. A part added
        // later would not be among them.
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        for (SpaceshipPart part : parts) {
            // The name's last digit is the part.
            engine::GameObject* child =
                engine::GameObject::Create("part" + std::to_string(static_cast<int>(part)), go->transform());
            // Each part gets a tactical child, the object that GetTactical returns. The release
            // tests compare the returned object with it to learn which part was chosen.
            engine::GameObject::Create("tactical", child->transform())->AddComponent<Tactical>();
            auto* weapon = child->AddComponent<ScriptedWeapon>();
            weapons[part] = weapon;
        }
        Core* core = go->AddComponent<Core>();
        // An empty part list gives a ship without weapon parts, where a release has only the ship
        // itself to start from.
        core->Build(nullptr, std::move(d), "", kRange);
        return core;
    }
    std::map<SpaceshipPart, ScriptedWeapon*> weapons;
};

// Covers what Build leaves behind: the sorted device lists, the energy paid for the lasting
// auxiliary, the skill object released for it, and the radar radius.
TEST_F(DeviceControllerTest, InitializeSortsPaysTheLastingAuxiliaryAndSizesTheRadar) {
    auto d = Record();
    // The devices are added in an order that differs from the expected one: rarity comes first,
    // then priority, then the higher template. That gives 11 with rarity 2, 12 with priority 3,
    // then 13 before 10, although 13 was added last and 10 first.
    auto low = Device(DeviceType::Common, 10);
    auto rare = Device(DeviceType::Common, 11);
    rare->rare = 2;
    auto prior = Device(DeviceType::Common, 12);
    prior->priority = 3;
    auto higherTemplate = Device(DeviceType::Common, 13);
    auto tactic = Device(DeviceType::Tactical, 20);
    // The tactic reaches further than the ship's radar area of 200, so the radar has to grow to
    // 300 or the tactic could not find targets over its whole range.
    tactic->Skill()->maxShootRange = 300.0f;
    auto aux = Device(DeviceType::Auxiliary, 30);
    aux->Skill()->auxiliaryDeviceType = 3;
    // The cost of 40 is taken while the ship is built, and the energy of 60 checked further down
    // is what is left of 100.
    aux->Skill()->SetEnergyCost(40);
    auto drone = Device(DeviceType::Drone, 40);
    low->Skill()->SetAttackMask(UnitMask::Frigate);
    for (const auto& dev : {low, rare, prior, higherTemplate, tactic, aux, drone}) {
        d->AddDeviceData(dev);
    }
    d->radarArea = 200.0f;
    aux->name = "Nanite cloud";
    // The capture has to exist before the ship is built, since the auxiliary is released inside
    // Build and a later capture would miss the shot.
    test::ShotCapture capture;
    Core* core = Armed(d);
    DeviceController* dc = core->Device();
    ASSERT_EQ(capture.shots.size(), 1u) << "the lasting auxiliary skill object";
    const VirtualSkill* lasting = capture.shots[0];
    EXPECT_EQ(lasting->Data(), aux->Skill());
    EXPECT_EQ(lasting->gameObject()->name(), "Nanite cloud");
    EXPECT_EQ(lasting->Owner(), core->gameObject());
    EXPECT_EQ(lasting->Releaser(), core->transform());
    // The lasting auxiliary works on its own ship: owner, releaser and target all lead back to it,
    // and no target point is set.
    EXPECT_EQ(lasting->Target(), core);
    EXPECT_FALSE(lasting->ValideTargetPoint);
    std::vector<std::int32_t> order;
    for (const auto& dev : dc->CommonDeviceCores()) {
        order.push_back(dev->Skill()->templateId);
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{11, 12, 13, 10}));
    ASSERT_EQ(dc->TacticDeviceCores().size(), 1u);
    EXPECT_EQ(aux->currentUsageCounter(), 1);
    EXPECT_EQ(core->Data()->curEnergy(), 60);
    EXPECT_FALSE(dc->HasSkillTarget());
    EXPECT_FLOAT_EQ(dc->GetMaxRadarRadius(), 300.0f);
    // Tactics are looked up by unique id, here 20 times 10, while the common lookup on the next
    // line takes the template.
    EXPECT_EQ(dc->GetTacticDeviceCore(200), tactic.get());
    EXPECT_EQ(dc->GetCommonDeviceCoreByTemplate(12), prior.get());
    // HasTactic is overloaded: a skill type asks whether some tactic has that type, a plain number
    // asks for a template, and no tactic here has template 21.
    EXPECT_TRUE(dc->HasTactic(SkillType::Bullet));
    EXPECT_FALSE(dc->HasTactic(21));
    // No engine step has run yet, so nothing is stocked although the weapons have no wait left.
    EXPECT_EQ(dc->GetSkillStackPercent(), 0);
}

// What setting up keeps: inactive parts too, skill-object aims from any common device, only the
// lasting auxiliary kind, sorted tactics, and tactic ranges only of devices with uses left.
TEST_F(DeviceControllerTest, InitializeKeepsInactivePartsAndSortsTactics) {
    auto d = Record();
    // The device that aims at skill objects is added first and one that does not comes after it,
    // so a result overwritten by the last device in the loop would wrongly come out false.
    auto antiSkill = Device(DeviceType::Common, 10);
    antiSkill->Skill()->SetAttackMask(UnitMask::Speciality);
    d->AddDeviceData(antiSkill);
    d->AddDeviceData(Device(DeviceType::Common, 11)); // aims at ships only, after it
    auto plainTactic = Device(DeviceType::Tactical, 20);
    auto rareTactic = Device(DeviceType::Tactical, 21);
    rareTactic->rare = 1;
    // With 0 uses this tactic can never be released. Its range of 900 would be the largest on the
    // ship if spent devices were counted for the radar.
    auto spent = Device(DeviceType::Tactical, 22, 0);
    spent->Skill()->maxShootRange = 900.0f;
    auto otherAux = Device(DeviceType::Auxiliary, 30);
    otherAux->Skill()->auxiliaryDeviceType = 1;
    for (const auto& dev : {plainTactic, rareTactic, spent, otherAux}) {
        d->AddDeviceData(dev);
    }
    // The ship is put together by hand because the part has to be switched off before Build, and
    // Armed leaves its parts active.
    engine::GameObject* go = engine::GameObject::Create("ship");
    go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
    // The 3 at the end of the name makes this the left wing, which is how the part is found again
    // below.
    engine::GameObject* part = engine::GameObject::Create("part3", go->transform());
    part->AddComponent<ScriptedWeapon>();
    part->SetActive(false);
    test::ShotCapture capture;
    Core* core = go->AddComponent<Core>();
    core->Build(nullptr, d, "", kRange);
    DeviceController* dc = core->Device();
    EXPECT_NE(dc->GetWeaponController(SpaceshipPart::LeftWing), nullptr);
    EXPECT_TRUE(dc->HasSkillTarget());
    EXPECT_TRUE(capture.shots.empty()); // another auxiliary kind releases nothing
    EXPECT_EQ(otherAux->currentUsageCounter(), 0);
    ASSERT_EQ(dc->TacticDeviceCores().size(), 3u);
    // Added second but listed first, because its rarity of 1 beats the plain tactic.
    EXPECT_EQ(dc->TacticDeviceCores()[0], rareTactic);
    EXPECT_FLOAT_EQ(dc->GetMaxRadarRadius(), 100.0f); // the spent tactic's 900 does not count

    // The shoot-range buff raises both common bounds.
    auto buffs = std::make_shared<BufferProperties>();
    // The buff is a share added on top: 100 becomes 150 and 10 becomes 15. Both ends move, so the
    // shortest range gets longer as well.
    buffs->shootRangePercent = 0.5f;
    core->SetBufferProperties(buffs);
    EXPECT_FLOAT_EQ(dc->GetCommonMaxWeaponRange(), 150.0f);
    EXPECT_FLOAT_EQ(dc->GetCommonMinWeaponRange(), 15.0f);
}

// Producing: nothing with the production switch off; tactic timers run; weapons fire only
// while muzzle fire is on.
TEST_F(DeviceControllerTest, ProductionSwitchTacticTimersAndMuzzleFire) {
    auto d = Record();
    // The gun is ready 0.5 s after the start and the whole second of the next step passes that
    // point, so an empty stock can only come from the switch.
    auto gun = Device(DeviceType::Common, 10, 5, 2.0f, 1.5f);
    auto tactic = Device(DeviceType::Tactical, 20, 5, 3.0f, 0.0f);
    d->AddDeviceData(gun);
    d->AddDeviceData(tactic);
    Core* core = Armed(d, {SpaceshipPart::Core});
    DeviceController* dc = core->Device();
    core->Switch()->produceDeviceSwitch = false;
    Engine::Step(1.0f);
    dc->Produce(); // asked directly, with the frame time of that step
    EXPECT_EQ(dc->GetSkillStackPercent(), 0);
    EXPECT_FLOAT_EQ(tactic->currentCoolDownTimer(), 3.0f);
    core->Switch()->produceDeviceSwitch = true;
    Engine::Step(1.0f);
    // The check asks for less than 3 and no exact value, since it matters here that the timer runs
    // again once production is back on.
    EXPECT_LT(tactic->currentCoolDownTimer(), 3.0f);

    ScriptedWeapon* w = weapons[SpaceshipPart::Core];
    dc->Launch();
    // Updates made by earlier steps may already be in the counter, so the checks compare with this
    // starting value. No step runs from here on, so each change comes from the direct call.
    const int before = w->updates;
    dc->AutoUpdateWeaponController();
    EXPECT_EQ(w->updates, before + 1);
    // Muzzle fire, the freeze and the shut-down are each tried on their own and set back before
    // the next, so one condition alone has to hold the parts' update back.
    core->Properties()->isMuzzleFire = false;
    dc->AutoUpdateWeaponController();
    EXPECT_EQ(w->updates, before + 1);
    core->Properties()->isMuzzleFire = true;
    core->Properties()->isFreezeWeapon = true;
    dc->AutoUpdateWeaponController();
    EXPECT_EQ(w->updates, before + 1);
    core->Properties()->isFreezeWeapon = false;
    dc->ShutDown();
    dc->AutoUpdateWeaponController();
    EXPECT_EQ(w->updates, before + 1);
    dc->ImmediatelyUpdateWeaponController(); // an alert reaches the parts whatever the switches
    EXPECT_EQ(w->immediate, 1);
}

TEST_F(DeviceControllerTest, AStockedWeaponWaitsWithItsNextCoolDownUntilFired) {
    auto d = Record();
    auto gun = Device(DeviceType::Common, 10, 5, 2.0f, 1.5f); // first ready after 0.5 s
    d->AddDeviceData(gun);
    Core* core = Armed(d, {SpaceshipPart::Core});
    auto buffs = std::make_shared<BufferProperties>();
    // A cool-down buff of 0.5 lengthens the next wait to 2 times 1.5, which is 3 s. The first wait
    // of 0.5 s was set when the ship was built and is not stretched to 0.75 s, or the weapon would
    // not be stocked after 0.6 s.
    buffs->deviceCDPercent = 0.5f;
    core->SetBufferProperties(buffs);
    DeviceController* dc = core->Device();
    // Six steps of 0.1 s make 0.6 s, which is past the first wait of 0.5 s.
    for (int i = 0; i < 6; ++i) {
        Engine::Step(0.1f);
    }
    EXPECT_EQ(dc->GetSkillStackPercent(), 100);
    // The next cool-down is set at the moment the weapon enters the stock, not when it fires.
    EXPECT_FLOAT_EQ(gun->currentCoolDownTimer(), 3.0f);
    for (int i = 0; i < 40; ++i) {
        Engine::Step(0.1f);
    }
    EXPECT_FLOAT_EQ(gun->currentCoolDownTimer(), 3.0f); // stocked: its timer does not run
    ScriptedWeapon* w = weapons[SpaceshipPart::Core];
    w->targets[10] = core;
    BaseCore* tgt = nullptr;
    // Taking the weapon empties its place in the stock, which is what sets the waiting timer
    // going: 3 less the step of 0.5 gives 2.5.
    EXPECT_EQ(dc->GetSkill(w, SkillMask::Bullet, tgt), gun.get());
    EXPECT_EQ(tgt, core);
    Engine::Step(0.5f);
    EXPECT_FLOAT_EQ(gun->currentCoolDownTimer(), 2.5f);
}

// After a weapon finds no target, the next request may pass over it so that others get a turn.
// This pins down when that happens by recording what each of seven calls in a row asks.
TEST_F(DeviceControllerTest, GetSkillPassesOverAWeaponWithoutTargetOnlyWhenFourAreReady) {
    // One bullet weapon that finds nothing among beam weapons outside the asked mask.
    for (int ready : {3, 4, 5}) {
        SCOPED_TRACE(ready);
        weapons.clear();
        auto d = Record();
        for (int i = 0; i < ready; ++i) {
            auto dev = Device(DeviceType::Common, 10 + i, 5, 1.0f, 1.0f);
            // Falling priorities fix the stock order, so the bullet weapon is looked at first in
            // each call.
            dev->priority = 10 - i; // list and stock order 10, 11, ...
            if (i > 0) {
                // The beam weapons lie outside the mask and are never asked for a target, but they
                // still fill the stock and count as tries. That lets the number of ready weapons
                // vary while the asked list shows weapon 10 alone.
                dev->Skill()->SetType(SkillType::Beam);
            }
            d->AddDeviceData(dev);
        }
        Core* core = Armed(d, {SpaceshipPart::Core});
        DeviceController* dc = core->Device();
        Engine::Step(0.1f);
        ScriptedWeapon* w = weapons[SpaceshipPart::Core];
        BaseCore* tgt = nullptr;
        std::vector<std::vector<std::int32_t>> asked;
        for (int call = 0; call < 7; ++call) {
            w->asked.clear();
            EXPECT_EQ(dc->GetSkill(w, SkillMask::Bullet, tgt), nullptr);
            asked.push_back(w->asked);
        }
        using Calls = std::vector<std::vector<std::int32_t>>;
        // Four ready: skipped on the second call, freed by the fifth counted try; the count starts
        // again from 0, so the next skip comes on the seventh call. Five ready: the fifth try of
        // the first call already frees it.
        const Calls always{{10}, {10}, {10}, {10}, {10}, {10}, {10}};
        // With four ready, each call counts four tries. The first ends at 4, and in the second
        // weapon 10 is skipped as the fifth try, which frees it. In calls three to five the fifth
        // try falls on 11, 12 and 13 in turn, after 10 was asked, so the memory is gone again by
        // the next call. The sixth call ends at 4 with 10 remembered, and the seventh skips it.
        const Calls expected = ready == 4 ? Calls{{10}, {}, {10}, {10}, {10}, {10}, {}} : always;
        EXPECT_EQ(asked, expected);
        // The ship stays in the scene after its round, so it is switched off before the next round
        // takes a step.
        core->gameObject()->SetActive(false);
    }
}

// A weapon that fires clears the memory of the one that found nothing before it.
TEST_F(DeviceControllerTest, AFiredWeaponForgetsTheFailedOne) {
    auto d = Record();
    for (int i = 0; i < 4; ++i) {
        auto dev = Device(DeviceType::Common, 10 + i, 5, 1.0f, 1.0f);
        dev->priority = 10 - i; // stock order 10, 11, 12, 13
        d->AddDeviceData(dev);
    }
    Core* core = Armed(d, {SpaceshipPart::Core});
    DeviceController* dc = core->Device();
    Engine::Step(0.1f);
    ScriptedWeapon* w = weapons[SpaceshipPart::Core];
    // Only weapon 11 has a target, so one call meets a failure and a success in that order.
    w->targets[11] = core;
    BaseCore* tgt = nullptr;
    ASSERT_NE(dc->GetSkill(w, SkillMask::Bullet, tgt), nullptr); // 10 fails with four ready, 11 fires
    EXPECT_EQ(w->asked, (std::vector<std::int32_t>{10, 11}));
    w->asked.clear();
    EXPECT_EQ(dc->GetSkill(w, SkillMask::Bullet, tgt), nullptr);
    // Weapon 11 left the stock when it fired and does not come back without a step, so three are
    // left. Weapon 10 is asked again at the head of the list.
    EXPECT_EQ(w->asked, (std::vector<std::int32_t>{10, 12, 13}));
}

TEST_F(DeviceControllerTest, CycleSwitchEnergyAndMaskDecideWhichWeaponAMuzzleGets) {
    auto d = Record();
    auto coolOnly = Device(DeviceType::Common, 10);
    coolOnly->priority = 3;
    // The four weapons differ in the one property that decides about them: the first two in the
    // cycle allowed to fire them, the third in its price, the last in its kind. Priorities keep
    // them in the order 10, 11, 12, 13.
    coolOnly->Skill()->isCoolTime = 1.0f;
    auto freeOnly = Device(DeviceType::Common, 11);
    freeOnly->priority = 2;
    freeOnly->Skill()->isCoolTime = 0.0f;
    auto costly = Device(DeviceType::Common, 12);
    costly->priority = 1;
    // The cost is far above the ship's energy, so the weapon stays in the stock for the whole
    // test.
    costly->Skill()->SetEnergyCost(500);
    auto beam = Device(DeviceType::Common, 13);
    beam->Skill()->SetType(SkillType::Beam);
    for (const auto& dev : {coolOnly, freeOnly, costly, beam}) {
        d->AddDeviceData(dev);
    }
    Core* core = Armed(d, {SpaceshipPart::Core});
    DeviceController* dc = core->Device();
    Engine::Step(0.1f);
    ScriptedWeapon* w = weapons[SpaceshipPart::Core];
    // Each weapon is given a target, so a refusal below cannot be due to a missing one.
    for (int t : {10, 11, 12, 13}) {
        w->targets[t] = core;
    }
    BaseCore* tgt = nullptr;
    // Weapon 10 stands in front but belongs to the cool-down cycle, so this cycle walks past it
    // and takes 11. The next call, in the cool-down cycle, still finds 10 in its place.
    EXPECT_EQ(dc->GetSkillWithoutMuzzleCD(w, SkillMask::Bullet, tgt), freeOnly.get());
    EXPECT_EQ(dc->GetSkill(w, SkillMask::Bullet, tgt), coolOnly.get());
    EXPECT_EQ(dc->GetSkill(w, SkillMask::Bullet, tgt), nullptr); // 12 unpaid, 13 not in the mask
    EXPECT_EQ(dc->GetSkill(w, SkillMask::Bullet | SkillMask::Beam, tgt), beam.get());
    // The share of common weapons still stocked: three were taken and the unpaid one remains, so
    // one of four gives 25.
    EXPECT_EQ(dc->GetSkillStackPercent(), 25);
}

// The record's switch picks the cycles: 1 only the cool-down one, 0 only the other, any other value both.
TEST_F(DeviceControllerTest, TheSwitchDecidesWhichCyclesFireAWeapon) {
    struct Case {
        float isCoolTime;
        bool coolCycle;
        bool otherCycle;
    };
    for (const Case& c : {Case{1.0f, true, false}, Case{0.0f, false, true}, Case{2.0f, true, true}}) {
        // Each cycle gets a ship of its own, because a successful request takes the weapon out of
        // the stock and the second cycle would then find nothing whatever the switch says.
        for (bool cool : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "switch " << c.isCoolTime << (cool ? " cool cycle" : " other cycle"));
            auto d = Record();
            auto gun = Device(DeviceType::Common, 10);
            gun->Skill()->isCoolTime = c.isCoolTime;
            d->AddDeviceData(gun);
            weapons.clear();
            Core* core = Armed(d, {SpaceshipPart::Core});
            Engine::Step(0.1f);
            ScriptedWeapon* w = weapons[SpaceshipPart::Core];
            w->targets[10] = core;
            BaseCore* tgt = nullptr;
            DeviceData* got = cool ? core->Device()->GetSkill(w, SkillMask::Bullet, tgt)
                                   : core->Device()->GetSkillWithoutMuzzleCD(w, SkillMask::Bullet, tgt);
            EXPECT_EQ(got, (cool ? c.coolCycle : c.otherCycle) ? gun.get() : nullptr);
        }
    }
}

// The cycle without muzzle cool-down passes over unpayable weapons, kinds outside its mask and
// the weapon that the other cycle remembered as failed.
TEST_F(DeviceControllerTest, TheOtherCycleSkipsUnpaidMaskedAndFailedWeapons) {
    auto d = Record();
    auto costly = Device(DeviceType::Common, 10);
    costly->priority = 2;
    costly->Skill()->SetEnergyCost(500);
    auto beam = Device(DeviceType::Common, 11);
    beam->priority = 1;
    beam->Skill()->SetType(SkillType::Beam);
    d->AddDeviceData(costly);
    d->AddDeviceData(beam);
    Core* core = Armed(d, {SpaceshipPart::Core});
    DeviceController* dc = core->Device();
    Engine::Step(0.1f);
    ScriptedWeapon* w = weapons[SpaceshipPart::Core];
    // Both weapons have a target, which leaves the price of the first and the kind of the second
    // as the reasons for the empty result.
    w->targets[10] = w->targets[11] = core;
    BaseCore* tgt = nullptr;
    EXPECT_EQ(dc->GetSkillWithoutMuzzleCD(w, SkillMask::Bullet, tgt), nullptr);

    // A second ship is used for the remembered failure, since it needs four ready weapons that
    // could all fire if they found a target.
    auto four = Record();
    for (int i = 0; i < 4; ++i) {
        auto dev = Device(DeviceType::Common, 20 + i);
        dev->priority = 10 - i; // stock order 20, 21, 22, 23
        four->AddDeviceData(dev);
    }
    weapons.clear();
    core = Armed(four, {SpaceshipPart::Core});
    dc = core->Device();
    Engine::Step(0.1f);
    w = weapons[SpaceshipPart::Core];
    EXPECT_EQ(dc->GetSkill(w, SkillMask::Bullet, tgt), nullptr); // 23 is the last one that failed
    // The target is given after the failure, so weapon 23 could fire now and the memory alone
    // keeps it from being asked.
    w->targets[23] = core;
    w->asked.clear();
    EXPECT_EQ(dc->GetSkillWithoutMuzzleCD(w, SkillMask::Bullet, tgt), nullptr);
    // The asked list also shows that this cycle does not store its own failures: if it did, 22
    // would have taken the place of 23 in the memory and 23 would have been asked and fired.
    EXPECT_EQ(w->asked, (std::vector<std::int32_t>{20, 21, 22}));
}

TEST_F(DeviceControllerTest, RangeFollowsTheLastUseAndAGivenBackShotReturnsToTheFront) {
    auto d = Record();
    // One use is enough to spend the long gun, so a single request changes the ship's range.
    auto longGun = Device(DeviceType::Common, 10, 1);
    longGun->priority = 2;
    longGun->Skill()->maxShootRange = 400.0f;
    longGun->Skill()->minShootRange = 50.0f;
    auto shortGun = Device(DeviceType::Common, 11, 5);
    shortGun->Skill()->maxShootRange = 150.0f;
    shortGun->Skill()->minShootRange = 20.0f;
    d->AddDeviceData(longGun);
    d->AddDeviceData(shortGun);
    Core* core = Armed(d, {SpaceshipPart::Core});
    DeviceController* dc = core->Device();
    // The common range spans all weapons with uses left: the longest reach comes from one gun,
    // 400, and the shortest minimum from the other, 20.
    EXPECT_FLOAT_EQ(dc->GetCommonMaxWeaponRange(), 400.0f);
    EXPECT_FLOAT_EQ(dc->GetCommonMinWeaponRange(), 20.0f);
    Engine::Step(0.1f);
    ScriptedWeapon* w = weapons[SpaceshipPart::Core];
    w->targets[10] = core;
    BaseCore* tgt = nullptr;
    ASSERT_EQ(dc->GetSkill(w, SkillMask::Bullet, tgt), longGun.get());
    // The long gun has no use left and stops counting, so the short gun's 150 is now the ship's
    // reach.
    EXPECT_FLOAT_EQ(dc->GetCommonMaxWeaponRange(), 150.0f);
    // A returned weapon gets its use back and goes straight into the stock without waiting for its
    // cool-down; no step runs before it is taken again.
    dc->ReturnSkill(longGun.get());
    EXPECT_EQ(longGun->surplus(), 1);
    EXPECT_FLOAT_EQ(dc->GetCommonMaxWeaponRange(), 400.0f);
    // Now both guns have a target, so the order in the stock decides which one is handed out.
    w->targets[11] = core;
    EXPECT_EQ(dc->GetSkill(w, SkillMask::Bullet, tgt), longGun.get()); // back at the front
    dc->ReturnSkill(shortGun.get());                                   // still stocked: refused
    // If the return were accepted for a weapon that is still stocked, it would have a surplus of 6
    // and stand in the stock twice.
    EXPECT_EQ(shortGun->surplus(), 5);
}

TEST_F(DeviceControllerTest, ADestroyedPartWaitsThreeSecondsMore) {
    auto d = Record();
    d->coreMuzzleCd = 1.0f;
    d->bowMuzzleCd = 2.0f;
    d->leftMuzzleCd = 4.0f;
    d->muzzleRadarCycle = 0.25f;
    // The bow starts with no life left, so its wait becomes 2 plus 3, which is 5. The other parts
    // keep the values from the record.
    d->curBowLife = 0;
    // The parts are created in the reverse of their expected order, so the list has to be sorted
    // by part and not by the order of the children.
    Core* core = Armed(d, {SpaceshipPart::LeftWing, SpaceshipPart::Bow, SpaceshipPart::Core});
    DeviceController* dc = core->Device();
    ASSERT_EQ(dc->WeaponControllers().size(), 3u);
    EXPECT_EQ(dc->WeaponControllers()[0]->Part(), SpaceshipPart::Core); // ordered by part
    EXPECT_FLOAT_EQ(weapons[SpaceshipPart::Core]->CoolTime(), 1.0f);
    EXPECT_FLOAT_EQ(weapons[SpaceshipPart::Bow]->CoolTime(), 5.0f);
    EXPECT_FLOAT_EQ(weapons[SpaceshipPart::LeftWing]->CoolTime(), 4.0f);
    EXPECT_FLOAT_EQ(weapons[SpaceshipPart::LeftWing]->RadarCycle(), 0.25f);
    // Asking for a part the ship does not have is allowed and gives null, or a range of 0 where a
    // number is wanted.
    EXPECT_EQ(dc->GetWeaponController(SpaceshipPart::RightWing), nullptr);
    EXPECT_FLOAT_EQ(dc->GetWeaponControllerRange(SpaceshipPart::RightWing), 0.0f);
}

// Each part reads its own cool time and its own life.
TEST_F(DeviceControllerTest, EachPartHasItsOwnCoolTimeAndLife) {
    const std::vector<SpaceshipPart> parts = {SpaceshipPart::Core, SpaceshipPart::Bow, SpaceshipPart::Poop,
                                              SpaceshipPart::LeftWing, SpaceshipPart::RightWing};
    Core* core = Armed(Record(), parts);
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        SpaceshipData r;
        // The five times all differ, so a part that reads its neighbour's field ends up with a
        // wrong value. Part number i in the list expects i plus 1, and 3 more when destroyed.
        r.coreMuzzleCd = 1.0f;
        r.bowMuzzleCd = 2.0f;
        r.poopMuzzleCd = 3.0f;
        r.leftMuzzleCd = 4.0f;
        r.rightMuzzleCd = 5.0f;
        r.muzzleRadarCycle = 1.0f;
        const std::int32_t life = destroyed ? 0 : 10;
        // The core has no life field of its own among the parts; it counts as destroyed when the
        // ship's hit points are 0.
        r.SetCurHp(life);
        r.curBowLife = r.curPoopLife = r.curLeftWingLife = r.curRightWingLife = life;
        // The times come from the record passed in, which is not the one the ship was built with,
        // so they can be set again at any time after Build.
        core->Device()->SetWeaponTimes(&r);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_FLOAT_EQ(weapons[parts[i]]->CoolTime(), static_cast<float>(i + 1) + (destroyed ? 3.0f : 0.0f))
                << static_cast<int>(parts[i]);
            EXPECT_FLOAT_EQ(weapons[parts[i]]->RadarCycle(), 1.0f) << static_cast<int>(parts[i]);
        }
    }
    // One part down: only it waits longer.
    SpaceshipData r;
    // Both wings get the same time, so the difference between 1 and 4 can only come from their
    // lives.
    r.leftMuzzleCd = r.rightMuzzleCd = 1.0f;
    r.SetCurHp(10);
    r.curBowLife = r.curPoopLife = r.curLeftWingLife = 10;
    r.curRightWingLife = 0;
    core->Device()->SetWeaponTimes(&r);
    EXPECT_FLOAT_EQ(weapons[SpaceshipPart::LeftWing]->CoolTime(), 1.0f);
    EXPECT_FLOAT_EQ(weapons[SpaceshipPart::RightWing]->CoolTime(), 4.0f);

    // A part's arc, whether it has seen an enemy, and the reset that lets every part ignore its time.
    DeviceController* dc = core->Device();
    weapons[SpaceshipPart::Bow]->angle = 30;
    EXPECT_FLOAT_EQ(dc->GetWeaponControllerRange(SpaceshipPart::Bow), 30.0f);
    EXPECT_FALSE(dc->HasWeaponContrllerTarget(SpaceshipPart::Core));
    // The reset has to reach each part once and hand on the given time; parts that were destroyed
    // above are no exception.
    dc->ResetAllWeaponMuzzle(2.0f);
    for (SpaceshipPart part : parts) {
        EXPECT_FLOAT_EQ(weapons[part]->IgnoreTimer(), 2.0f) << static_cast<int>(part);
        EXPECT_EQ(weapons[part]->resets, 1) << static_cast<int>(part);
    }
}

// An aimed tactic without target takes the first radar contact that is alive, of a kind in both
// masks and strictly inside the range band; a tactic aimed at no ship kind takes the ship itself.
TEST_F(DeviceControllerTest, TheFirstValidTacticalTarget) {
    using test::ShipSceneRoot;
    constexpr std::int32_t frigate = 2, destroyer = 3;
    struct Contact {
        // Distance straight ahead of the ship, which stands at the origin, so this value is
        // directly compared with the range band.
        float z;
        std::int32_t kind;
        bool diesAfterTheScan;
    };
    struct Case {
        const char* name;
        UnitMask attack, valid;
        std::vector<Contact> contacts;
        int expected; // the contact's place; -1 none, -2 the ship itself
    };
    const UnitMask both = UnitMask::Frigate | UnitMask::Destroyer;
    // In most rows the first contact breaks a single rule and the second is valid, so the expected
    // place is 1. The band excludes both of its ends for radar contacts: 10 and 100 are refused,
    // although a target given by the caller is accepted at exactly 100.
    const Case cases[] = {
        {"a contact that died is passed over", both, both, {{50, frigate, true}, {60, frigate, false}}, 1},
        {"a kind outside the attack mask", UnitMask::Frigate, both, {{50, destroyer, false}, {60, frigate, false}}, 1},
        {"a kind outside the valid mask", both, UnitMask::Frigate, {{50, destroyer, false}, {60, frigate, false}}, 1},
        {"exactly at the shortest range", both, both, {{10, frigate, false}, {60, frigate, false}}, 1},
        {"exactly at the longest range", both, both, {{100, frigate, false}}, -1},
        {"no ship kind: the ship itself", UnitMask::Self, UnitMask::Self, {{50, frigate, false}}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapons.clear();
        ShipSceneRoot* gm = Root();
        auto d = Record();
        auto tactic = Device(DeviceType::Tactical, 20); // range band 10 to 100
        tactic->Skill()->SetTacticalLaunchType(TacticalLaunchType::RangeNone);
        tactic->Skill()->SetAttackMask(c.attack);
        tactic->Skill()->SetEnemyValideMask(c.valid);
        d->AddDeviceData(tactic);
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        // Both wings are present, so a contact that is found can be released at from either side
        // and a missing part cannot be the reason for an empty target.
        for (SpaceshipPart part : {SpaceshipPart::LeftWing, SpaceshipPart::RightWing}) {
            engine::GameObject* child =
                engine::GameObject::Create("part" + std::to_string(static_cast<int>(part)), go->transform());
            engine::GameObject::Create("tactical", child->transform())->AddComponent<Tactical>();
            weapons[part] = child->AddComponent<ScriptedWeapon>();
        }
        Core* core = go->AddComponent<Core>();
        core->Build(gm, d, "", kRange);
        gm->PlayerArmy().emplace_back(core);
        // The radar reaches far beyond the tactic's 100, so all contacts are seen and the tactic's
        // own checks have to do the filtering.
        core->Radar()->Initialize(core, 1000.0f);
        std::vector<Core*> contacts;
        for (const Contact& contact : c.contacts) {
            // The size of the enemy army grows with each contact and gives each enemy record a
            // different id, starting at 10.
            auto e = Record(static_cast<std::int32_t>(gm->EnemyArmy().size()) + 10);
            e->objectTag = "Rivalry";
            e->subType = contact.kind;
            Core* enemy = Ship({0, 0, contact.z}, e, gm);
            gm->EnemyArmy().emplace_back(enemy);
            contacts.push_back(enemy);
        }
        // The contacts are scanned while all are alive and killed afterwards, so the wreck is
        // still in the radar's list and the release itself has to notice that it is dead.
        core->Radar()->ImmediatelyScan();
        for (std::size_t i = 0; i < contacts.size(); ++i) {
            if (c.contacts[i].diesAfterTheScan) {
                contacts[i]->SetIsDead(true);
            }
        }
        // The release starts without a target, which is what sends it to the radar contacts.
        ShipCore* tgt = nullptr;
        Vector3 point;
        bool valide = false;
        std::int32_t releasePart = 7;
        core->Device()->GetReleaseObject(tactic.get(), tgt, point, valide, releasePart);
        // Places from 0 up mean a contact of this row, -2 the ship itself and the remaining value
        // no target at all.
        const ShipCore* expected = c.expected >= 0   ? contacts[static_cast<std::size_t>(c.expected)]
                                   : c.expected == -2 ? core
                                                      : nullptr;
        EXPECT_EQ(tgt, expected);
        // Ships and scene root of this row are switched off so that they do not act as contacts or
        // get updated in the next one.
        core->gameObject()->SetActive(false);
        for (Core* e : contacts) {
            e->gameObject()->SetActive(false);
        }
        gm->gameObject()->SetActive(false);
    }
}

// Specific range without a target aims at the drawn path's end, at most the range away.
TEST_F(DeviceControllerTest, SpecificRangeFollowsTheDrawnPathsEnd) {
    // One end lies inside the tactic's range of 100 and one beyond it, so the expected distances
    // are 50 and 100.
    for (float end : {50.0f, 300.0f}) {
        SCOPED_TRACE(end);
        weapons.clear();
        auto d = Record();
        auto tactic = Device(DeviceType::Tactical, 20);
        tactic->Skill()->SetTacticalLaunchType(TacticalLaunchType::SpecificRange);
        d->AddDeviceData(tactic);
        Core* core = Armed(d, {SpaceshipPart::RightWing});
        // The first point lies off the line from the ship to the end. If it had a part in the aim,
        // the point would not have z 0.
        core->Engine()->Path().AddPoint({0, 0, 20});
        core->Engine()->Path().AddPoint({end, 0, 0});
        ShipCore* tgt = nullptr;
        Vector3 point;
        bool valide = false;
        // The starting value 7 is none of the part numbers a release can give, so the check fails
        // if the call leaves it untouched.
        std::int32_t releasePart = 7;
        EXPECT_EQ(core->Device()->GetReleaseObject(tactic.get(), tgt, point, valide, releasePart),
                  weapons[SpaceshipPart::RightWing]->GetTactical());
        EXPECT_TRUE(valide);
        EXPECT_EQ(releasePart, 2);
        EXPECT_NEAR(point.x, std::min(end, 100.0f), 1e-4f);
        EXPECT_NEAR(point.z, 0.0f, 1e-4f);
        core->gameObject()->SetActive(false);
    }
}

// The free kinds take the aiming hint's free point: a free ring releases on the point's side, a
// free specific range on the right. Without one, the ring is aimed and the range placed.
TEST_F(DeviceControllerTest, FreeKindsUseTheHintsPointElseFallBack) {
    struct Case {
        const char* name;
        TacticalLaunchType type;
        bool freePoint;
        SpaceshipPart part;
        std::int32_t releasePart;
        Vector3 point;
        bool validePoint;
    };
    // The hint's point lies to the left and the target to the right, so the chosen side shows
    // which of the two was used. The free range goes out on the right even with its point on the
    // left. Without a point, the target at 60 is inside the range of 100 and is used as the point
    // unshortened.
    const Case cases[] = {
        {"free ring at a point on the left", TacticalLaunchType::FreeRingNone, true, SpaceshipPart::LeftWing, 1,
         {-50, 0, 0}, true},
        {"free ring without a point: aimed at the target", TacticalLaunchType::FreeRingNone, false,
         SpaceshipPart::RightWing, 2, {}, false},
        {"free range at a point", TacticalLaunchType::FreeSpecificRange, true, SpaceshipPart::RightWing, 2,
         {-50, 0, 0}, true},
        {"free range without a point: towards the target", TacticalLaunchType::FreeSpecificRange, false,
         SpaceshipPart::RightWing, 2, {60, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapons.clear();
        auto d = Record();
        auto tactic = Device(DeviceType::Tactical, 20);
        tactic->Skill()->SetTacticalLaunchType(c.type);
        d->AddDeviceData(tactic);
        Core* core = Armed(d, {SpaceshipPart::LeftWing, SpaceshipPart::RightWing});
        if (c.freePoint) {
            // The point is set after the ship is built, because the recording hint belongs to the
            // ship and is reached through it.
            dynamic_cast<test::RecordingHint*>(core->Hint())->freePoint = Vector3{-50, 0, 0};
        }
        // A target is given in each row, also where a free point exists, so the point has to take
        // precedence over it.
        Core* target = Ship({60, 0, 0});
        ShipCore* tgt = target;
        Vector3 point;
        bool valide = false;
        std::int32_t releasePart = 7;
        EXPECT_EQ(core->Device()->GetReleaseObject(tactic.get(), tgt, point, valide, releasePart),
                  weapons[c.part]->GetTactical());
        EXPECT_EQ(releasePart, c.releasePart);
        EXPECT_EQ(valide, c.validePoint);
        if (c.validePoint) {
            EXPECT_NEAR(point.x, c.point.x, 1e-4f);
            EXPECT_NEAR(point.z, c.point.z, 1e-4f);
        }
        core->gameObject()->SetActive(false);
        target->gameObject()->SetActive(false);
    }
}

// Sides: the pair of the target's side first, else the other; a given target is replaced.
TEST_F(DeviceControllerTest, SidesFallsBackToTheOtherWing) {
    auto d = Record();
    auto tactic = Device(DeviceType::Tactical, 20);
    tactic->Skill()->SetTacticalLaunchType(TacticalLaunchType::Sides);
    d->AddDeviceData(tactic);
    Core* core = Armed(d, {SpaceshipPart::LeftWing, SpaceshipPart::RightWing});
    Core* given = Ship({60, 0, 0}); // on the right
    Core* seenLeft = Ship({-60, 0, 0});
    // The right wing sees nothing, so the search starts on the target's side, fails there and
    // moves to the left. The target handed back is the ship this wing sees, not the one that was
    // passed in.
    weapons[SpaceshipPart::LeftWing]->shipTarget = seenLeft;
    ShipCore* tgt = given;
    Vector3 point;
    bool valide = false;
    std::int32_t releasePart = 7;
    EXPECT_EQ(core->Device()->GetReleaseObject(tactic.get(), tgt, point, valide, releasePart),
              weapons[SpaceshipPart::LeftWing]->GetTactical());
    EXPECT_EQ(releasePart, 1);
    EXPECT_EQ(tgt, seenLeft);

    weapons[SpaceshipPart::LeftWing]->shipTarget = nullptr; // no pair at all: the given target goes
    // The target is given again because the first call replaced it. A failed release clears it
    // too, so a caller cannot go on using its own target after a refusal.
    tgt = given;
    EXPECT_EQ(core->Device()->GetReleaseObject(tactic.get(), tgt, point, valide, releasePart), nullptr);
    EXPECT_EQ(tgt, nullptr);
}

// Runs each launch type through GetReleaseObject and checks all its results together: the returned
// object, the part number, the point and whether that point is valid. Part number -1 goes with the
// ship itself or with no release, 0 with the bow, 1 with the left wing and 2 with the right.
TEST_F(DeviceControllerTest, ReleaseObjectByLaunchType) {
    struct Case {
        const char* name;
        TacticalLaunchType type;
        std::vector<SpaceshipPart> parts;
        Vector3 targetAt; // y 1 marks no target
        bool wingTargets;
        const char* expected; // "ship", "none" or the part
        std::int32_t releasePart;
        Vector3 point;
        bool validePoint;
        bool targetDead = false;
    };
    const std::vector<SpaceshipPart> wings{SpaceshipPart::LeftWing, SpaceshipPart::RightWing};
    const Vector3 none{0, 1, 0};
    // Points beyond the range are pulled back along their direction: a target 300 to the right
    // gives 100. A target dead ahead has no side offset and counts as left. For the type that
    // needs a target in range, (50, 0, 50) is about 70.7 away and accepted, exactly 100 is
    // accepted as well, and 500 is refused.
    const Case cases[] = {
        {"line without bow", TacticalLaunchType::Line, {}, none, false, "ship", -1, {}, false},
        {"line with bow", TacticalLaunchType::Line, {SpaceshipPart::Bow}, none, false, "bow", 0, {}, false},
        {"sides without target prefers right", TacticalLaunchType::Sides, wings, none, true, "right", 2, {}, false},
        {"sides target on the left", TacticalLaunchType::Sides, wings, {-50, 0, 0}, true, "left", 1, {}, false},
        {"sides without wing targets", TacticalLaunchType::Sides, wings, none, false, "none", -1, {}, false},
        {"full ring", TacticalLaunchType::FullRing, {}, none, false, "ship", -1, {}, false},
        {"specific range beyond",
         TacticalLaunchType::SpecificRange,
         wings,
         {300, 0, 0},
         false,
         "right",
         2,
         {100, 0, 0},
         true},
        {"specific range at exactly the range",
         TacticalLaunchType::SpecificRange,
         wings,
         {100, 0, 0},
         false,
         "right",
         2,
         {100, 0, 0},
         true},
        {"specific range dead ahead is the left side",
         TacticalLaunchType::SpecificRange,
         wings,
         {0, 0, 300},
         false,
         "left",
         1,
         {0, 0, 100},
         true},
        {"specific range ahead",
         TacticalLaunchType::SpecificRange,
         {SpaceshipPart::LeftWing},
         none,
         false,
         "left",
         1,
         {0, 0, 100},
         true},
        {"range none in range", TacticalLaunchType::RangeNone, wings, {50, 0, 50}, false, "right", 2, {}, false},
        {"range none at exactly the range", TacticalLaunchType::RangeNone, wings, {100, 0, 0}, false, "right", 2, {},
         false},
        {"range none out of range, no contact",
         TacticalLaunchType::RangeNone,
         wings,
         {0, 0, 500},
         false,
         "none",
         -1,
         {},
         false},
        {"range none at a wreck in range, no contact",
         TacticalLaunchType::RangeNone,
         wings,
         {50, 0, 50},
         false,
         "none",
         -1,
         {},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapons.clear();
        // The journal is emptied for each row, so the last entry checked below cannot be a prompt
        // from an earlier refusal.
        views.journal.clear();
        auto d = Record();
        auto tactic = Device(DeviceType::Tactical, 20);
        tactic->Skill()->SetTacticalLaunchType(c.type);
        tactic->Skill()->SetAttackMask(UnitMask::Frigate);
        tactic->Skill()->SetEnemyValideMask(UnitMask::Frigate);
        d->AddDeviceData(tactic);
        Core* core = Armed(d, c.parts);
        Core* target = nullptr;
        // Real targets lie at height 0, so the marker height of 1 leaves the target null and the
        // release has to manage without one.
        if (c.targetAt.y == 0.0f) {
            target = Ship(c.targetAt);
            target->SetIsDead(c.targetDead);
        }
        for (auto& [part, w] : weapons) {
            // The ship itself serves as the ship seen by the wings; which ship it is does not
            // matter here, just whether a wing reports one.
            w->shipTarget = c.wingTargets ? core : nullptr;
        }
        ShipCore* tgt = target;
        Vector3 point;
        bool valide = false;
        std::int32_t releasePart = 7;
        engine::GameObject* got = core->Device()->GetReleaseObject(tactic.get(), tgt, point, valide, releasePart);
        const std::string expected = c.expected;
        if (expected == "ship") {
            EXPECT_EQ(got, core->gameObject());
        } else if (expected == "none") {
            EXPECT_EQ(got, nullptr);
            // The check stops the test on an empty journal, since reading the last entry of an
            // empty list is undefined.
            ASSERT_FALSE(views.journal.empty());
            EXPECT_EQ(views.journal.back(), "Push " + FightRuntimes::Text().NotInRange);
        } else {
            const SpaceshipPart part = expected == "bow"    ? SpaceshipPart::Bow
                                       : expected == "left" ? SpaceshipPart::LeftWing
                                                            : SpaceshipPart::RightWing;
            EXPECT_EQ(got, weapons[part]->GetTactical());
        }
        EXPECT_EQ(releasePart, c.releasePart);
        EXPECT_EQ(valide, c.validePoint);
        // The point is compared only where one is expected, since its content has no meaning while
        // the flag is false.
        if (c.validePoint) {
            EXPECT_NEAR(point.x, c.point.x, 1e-4f);
            EXPECT_NEAR(point.z, c.point.z, 1e-4f);
        }
        core->gameObject()->SetActive(false);
        if (target != nullptr) {
            target->gameObject()->SetActive(false);
        }
    }
}

TEST_F(DeviceControllerTest, ReleaseRefusedForShortEnergyWithItsPromptUnlessPromptsAreOff) {
    auto d = Record();
    auto tactic = Device(DeviceType::Tactical, 20);
    // A full ring needs neither target nor part and would start from the ship itself, so the
    // energy is the one thing that can refuse this release.
    tactic->Skill()->SetTacticalLaunchType(TacticalLaunchType::FullRing);
    // One more than the ship's energy of 100, the closest cost that cannot be paid.
    tactic->Skill()->SetEnergyCost(101);
    d->AddDeviceData(tactic);
    Core* core = Armed(d);
    ShipCore* tgt = nullptr;
    Vector3 point;
    bool valide = false;
    std::int32_t part = 0;
    EXPECT_EQ(core->Device()->GetReleaseObject(tactic.get(), tgt, point, valide, part), nullptr);
    ASSERT_FALSE(views.journal.empty());
    EXPECT_EQ(views.journal.back(), "Push " + FightRuntimes::Text().Tactic_NotEnoughEnergy);
    const auto before = views.journal.size();
    // With messages off the release is still refused but leaves no entry in the journal, so the
    // switch affects the prompt and not the decision.
    core->Switch()->skillMessageSwitch = false;
    EXPECT_EQ(core->Device()->GetReleaseObject(tactic.get(), tgt, point, valide, part), nullptr);
    EXPECT_EQ(views.journal.size(), before);
    // A null device is accepted as input and gives no release object, so a caller may pass on a
    // failed lookup without checking it.
    EXPECT_EQ(core->Device()->GetReleaseObject(nullptr, tgt, point, valide, part), nullptr);
}

} // namespace
} // namespace vor
