#include "battle/units/ai/AIConditions.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "battle/rules/BufferData.h"
#include "battle/rules/DeviceData.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/UAVCore.h"
#include "platform/engine/core/Time.h"
#include "tests/battle/units/ai/AITestSupport.h"

namespace vor::test {
namespace {

using namespace AINamespace;

class AIConditionsTest : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        gm = Root();
        self = Own({0, 0, 0});
    }
    Core* Own(engine::Vector3 at) {
        Core* c = Ship(at, Record(static_cast<std::int32_t>(gm->PlayerArmy().size()) + 1), gm);
        gm->PlayerArmy().emplace_back(c);
        return c;
    }
    Core* Rival(engine::Vector3 at, std::int32_t templateId = 0) {
        auto d = Record(static_cast<std::int32_t>(gm->EnemyArmy().size()) + 50);
        d->objectTag = "Rivalry";
        d->templateId = templateId;
        Core* c = Ship(at, d, gm);
        gm->EnemyArmy().emplace_back(c);
        return c;
    }
    UAVCore* Drone(engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("uav");
        go->transform()->SetPosition(at);
        return go->AddComponent<UAVCore>();
    }
    static bool Met(AINode& node, Core* core) { return !node.OnCalculate(core).empty(); }
    ShipSceneRoot* gm = nullptr;
    Core* self = nullptr;
};

TEST_F(AIConditionsTest, TheSubjectIsTheShipOrItsShipTargetAndNothingElse) {
    Core* rival = Rival({100, 0, 0});
    rival->Properties()->isHiding = true;
    Hiding hiding;
    struct Case {
        const char* name;
        std::int32_t camp;
        std::function<void()> target;
        bool met;
    };
    const Case cases[] = {
        {"self, not hiding", 0, [&] { self->SetAiFoeTarget(rival); }, false},
        {"target ship hiding", 1, [&] { self->SetAiFoeTarget(rival); }, true},
        {"target is a drone", 1,
         [&] {
             self->SetAiFoeTarget(Drone({50, 0, 0}));
         },
         false},
        {"no target", 1, [&] { self->SetAiFoeTarget(nullptr); }, false},
        {"camp outside the enumeration", 5, [&] { self->SetAiFoeTarget(rival); }, false},
    };
    for (const Case& c : cases) {
        c.target();
        hiding.camp = static_cast<AICamp>(c.camp);
        EXPECT_EQ(Met(hiding, self), c.met) << c.name;
    }
    EXPECT_FALSE(Met(hiding, nullptr));
}

TEST_F(AIConditionsTest, ADefaultShipIsOnlySafeAndReceivesNone) {
    struct Case {
        const char* name;
        AINode* node;
        bool met;
    };
    BeFocusFire f;
    BeLockedToTarget l;
    BeTraction t;
    Hiding h;
    LockTarget lt;
    SafeState s;
    Transition tr;
    HaveShieldProtect hs;
    IssueCommands ic;
    Running r;
    AcceptAssistsRequest aa;
    AcceptCureRequest ac;
    AcceptChangeTargetRequest act;
    ReceiveCommand none;
    ReceiveCommand sos;
    sos.cmd = FightCommand::SOS;
    SelfDiscipline sd;
    const Case cases[] = {
        {"BeFocusFire", &f, false},          {"BeLockedToTarget", &l, false},
        {"BeTraction", &t, false},           {"Hiding", &h, false},
        {"LockTarget", &lt, false},          {"SafeState", &s, true},
        {"Transition", &tr, false},          {"HaveShieldProtect", &hs, false},
        {"IssueCommands", &ic, false},       {"Running", &r, false},
        {"AcceptAssists", &aa, false},       {"AcceptCure", &ac, false},
        {"AcceptChangeTarget", &act, false}, {"ReceiveCommand None", &none, true},
        {"ReceiveCommand SOS", &sos, false}, {"SelfDiscipline", &sd, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Met(*c.node, self), c.met) << c.name;
    }
    self->AI()->ChangeSelfDiscipline(true);
    EXPECT_TRUE(Met(sd, self));
}

TEST_F(AIConditionsTest, BuffConditionsLookForTheirKindsOnTheSubjectsTrigger) {
    // The unit's holder as the finished ship answers it: the existing one, never created.
    hook::Scoped<&ShipCore::GetBufferTrigger> existing(
        [](ShipCore* unit, bool) { return unit->GoObject()->GetComponent<BufferTrigger>(); });
    const auto give = [](ShipCore* unit, std::int32_t type) {
        BufferData buff(type);
        buff.id = type;
        BufferTrigger::Get(unit->GoObject())->ApplyBufferByServer(unit, unit, &buff, 1, 0, BuffAction::Normal, 0);
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<BuffCondition>()> make;
        ChangeState state;
        std::int32_t effect; // 0: the ship never had a buff
        bool met;
    };
    const auto make = [](auto tag) { return [] { return std::make_unique<typename decltype(tag)::type>(); }; };
    const Case cases[] = {
        {"no trigger, increase", make(std::type_identity<MoveSpeed>{}), ChangeState::increase, 0, false},
        {"no trigger, decrease", make(std::type_identity<MoveSpeed>{}), ChangeState::decrease, 0, false},
        {"speed down", make(std::type_identity<MoveSpeed>{}), ChangeState::decrease, 210, true},
        {"speed down is no increase", make(std::type_identity<MoveSpeed>{}), ChangeState::increase, 210, false},
        {"longer cool-down", make(std::type_identity<DeviceInterval>{}), ChangeState::increase, 216, true},
        {"shorter cool-down is no increase", make(std::type_identity<DeviceInterval>{}), ChangeState::increase, 119,
         false},
        {"kinetic hurt by value", make(std::type_identity<KineHurt>{}), ChangeState::increase, 104, true},
        {"hit rate down", make(std::type_identity<HitState>{}), ChangeState::decrease, 221, true},
        {"life never", make(std::type_identity<Life>{}), ChangeState::increase, 101, false},
        {"turn speed never", make(std::type_identity<RoteSpeed>{}), ChangeState::decrease, 210, false},
        {"skill interval never", make(std::type_identity<SkillInterval>{}), ChangeState::decrease, 119, false},
    };
    for (const Case& c : cases) {
        Core* ship = Own({});
        if (c.effect != 0) {
            give(ship, c.effect);
        }
        auto node = c.make();
        node->changeState = c.state;
        EXPECT_EQ(Met(*node, ship), c.met) << c.name;
    }
    // A drone target answers with its own trigger, and a lost target's trigger is kept.
    UAVCore* drone = Drone({0, 0, 30});
    give(drone, 210);
    MoveSpeed slowed;
    slowed.camp = AICamp::Target;
    slowed.changeState = ChangeState::decrease;
    self->SetAiFoeTarget(drone);
    EXPECT_TRUE(Met(slowed, self));
    self->SetAiFoeTarget(nullptr);
    EXPECT_TRUE(Met(slowed, self));
    engine::Object::Destroy(drone->GoObject());
    engine::Engine::Step(0.02f);
    EXPECT_FALSE(Met(slowed, self));
}

TEST_F(AIConditionsTest, IssueCommandsIsSeenOnceAndClearsTheFlagOfItsSubject) {
    Core* rival = Rival({100, 0, 0});
    self->SetAiFoeTarget(rival);
    IssueCommands own;
    IssueCommands target;
    target.camp = AICamp::Target;
    self->Properties()->issueCommand = true;
    rival->Properties()->issueCommand = true;
    EXPECT_TRUE(Met(own, self));
    EXPECT_FALSE(Met(own, self));
    EXPECT_TRUE(Met(target, self));
    EXPECT_FALSE(rival->Properties()->issueCommand);
}

TEST_F(AIConditionsTest, DamagedTruncatesThePartPercentageAndIncludesItsBounds) {
    struct Case {
        std::int32_t cur, max, lo, hi;
        std::int32_t part;
        bool met;
    };
    const Case cases[] = {
        {30, 120, 0, 25, 1, true}, {30, 120, 0, 24, 1, false}, {30, 120, 25, 100, 1, true},  {1, 3, 33, 33, 1, true},
        {0, 0, 0, 0, 1, true},     {0, 0, 1, 100, 1, false},   {500, 1000, 50, 50, 0, true}, {5, 10, 50, 50, 9, false},
    };
    for (const Case& c : cases) {
        SpaceshipData* d = self->Data();
        d->curBowLife = c.cur;
        d->maxBowLife = c.max;
        d->maxHp = 1000;
        d->SetCurHp(c.part == 0 ? c.cur : 1000);
        Damaged damaged;
        damaged.part = c.part;
        damaged.minNumber = c.lo;
        damaged.maxNumber = c.hi;
        EXPECT_EQ(Met(damaged, self), c.met) << c.cur << "/" << c.max << " in [" << c.lo << "," << c.hi << "]";
        if (c.part == 1) {
            EXPECT_EQ(damaged.defaultNumber, c.max);
        }
    }
}

TEST_F(AIConditionsTest, EnergyStockBoundsAreStrict) {
    self->Data()->maxEnergy = 200;
    self->Data()->SetCurEnergy(100); // 50 %
    struct Case {
        std::int32_t lo, hi;
        bool met;
    };
    for (const Case c : {Case{50, 100, false}, Case{49, 51, true}, Case{0, 50, false}}) {
        EnergyStock stock;
        stock.minNumber = c.lo;
        stock.maxNumber = c.hi;
        EXPECT_EQ(Met(stock, self), c.met) << c.lo << ".." << c.hi;
        EXPECT_EQ(stock.currentNumber, 50);
    }
}

TEST_F(AIConditionsTest, WholeDamagedComputesTheTotalOfEachNewTarget) {
    Core* small = Rival({100, 0, 0});
    Core* big = Rival({200, 0, 0});
    small->Data()->maxHp = 100;
    small->Data()->SetCurHp(100); // parts 4 x 20: total 180, all whole
    big->Data()->maxHp = 1820;
    big->Data()->SetCurHp(820); // total 1900, 900 whole: under a half
    WholeDamaged whole;
    whole.camp = AICamp::Target;
    whole.min = 0.0f;
    whole.max = 0.5f;
    self->SetAiFoeTarget(small);
    EXPECT_FALSE(Met(whole, self));
    EXPECT_FLOAT_EQ(whole.total, 180.0f);
    self->SetAiFoeTarget(big);
    EXPECT_TRUE(Met(whole, self));
    EXPECT_FLOAT_EQ(whole.total, 1900.0f);
    // Without a target the last record stays.
    self->SetAiFoeTarget(nullptr);
    EXPECT_TRUE(Met(whole, self));
}

TEST_F(AIConditionsTest, HowManyEnemyAttackedCountsShipsAndDrones) {
    for (int i = 0; i < 3; ++i) {
        self->ApplyAttack(Rival({100.0f + i, 0, 0}), false);
    }
    self->ApplyAttack(Drone({0, 0, 10}), false);
    self->ApplyAttack(Drone({0, 0, 20}), false);
    struct Case {
        HowManyEnemyAttacked::EnemyType type;
        std::int32_t count;
    };
    for (const Case c :
         {Case{HowManyEnemyAttacked::EnemyType::ContainUAV, 5},
          Case{HowManyEnemyAttacked::EnemyType::DontcontainUAV, 3}, Case{HowManyEnemyAttacked::EnemyType::UAV, 2}}) {
        HowManyEnemyAttacked node;
        node.type = c.type;
        node.minNumber = node.maxNumber = c.count;
        EXPECT_TRUE(Met(node, self));
        EXPECT_EQ(node.currentNumber, c.count);
    }
}

TEST_F(AIConditionsTest, TargetDirectionSamplesEveryFifthFrame) {
    Core* rival = Rival({100, 0, 0}); // to the right of a ship facing +z
    self->SetAiFoeTarget(rival);
    TargetDirection right;
    right.driect = TargetDirection::TargetDriectionType::Right;
    TargetDirection left;
    std::vector<bool> seen;
    for (int frame = 0; frame < 6; ++frame) {
        seen.push_back(Met(right, self));
        EXPECT_FALSE(Met(left, self));
        engine::Engine::Step(0.02f);
    }
    // Met from the first frame whose count is a multiple of five, never before.
    const auto first = std::find(seen.begin(), seen.end(), true);
    ASSERT_NE(first, seen.end());
    EXPECT_TRUE(std::all_of(first, seen.end(), [](bool b) { return b; }));
    EXPECT_TRUE(std::none_of(seen.begin(), first, [](bool b) { return b; }));
}

TEST_F(AIConditionsTest, RadarCountsAndBothCampsReadTheLastScan) {
    Own({10, 0, 0});
    Own({20, 0, 0});
    Rival({30, 0, 0});
    Rival({40, 0, 0});
    Rival({50, 0, 0});
    self->Radar()->Initialize(self, 1000.0f);
    self->Radar()->ImmediatelyScan();
    ShipCountOfRadar own;
    own.MinCount = own.MaxCount = 2;
    EXPECT_TRUE(Met(own, self));
    ShipCountOfRadar rivals;
    rivals.camp = AICamp::Target;
    rivals.MinCount = rivals.MaxCount = 3;
    EXPECT_TRUE(Met(rivals, self));
    SpaceshipsNumberOfBothCamp diff;
    diff.minNumber = diff.maxNumber = 1;
    EXPECT_TRUE(Met(diff, self));
    SpaceshipsNumberOfBothCamp ratio;
    ratio.usedPercent = true;
    ratio.minPercent = ratio.maxPercent = 1.5f;
    EXPECT_TRUE(Met(ratio, self));
}

TEST_F(AIConditionsTest, TimeIntervalMeetsAtMostCountTimes) {
    TimeInterval timer;
    timer.timeInverval = 2.0f;
    timer.count = 3;
    int met = 0;
    for (int frame = 0; frame < 40; ++frame) {
        engine::Engine::Step(0.5f);
        met += Met(timer, self) ? 1 : 0;
    }
    EXPECT_EQ(met, 3);
    EXPECT_EQ(timer.accCount, 3);
}

TEST_F(AIConditionsTest, CoreDeadReportsEachMatchingDeathOnce) {
    Core* a = Rival({100, 0, 0}, 9);
    Core* b = Rival({200, 0, 0}, 9);
    Core* other = Rival({300, 0, 0}, 4);
    CoreDead dead;
    dead.assignSpaceshipId = 9;
    EXPECT_FALSE(Met(dead, self));
    auto& deaths = const_cast<CoreList&>(gm->GetAllDeathArmy());
    deaths = {engine::Ref<Core>(other), engine::Ref<Core>(a), engine::Ref<Core>(b)};
    EXPECT_EQ(dead.OnCalculate(self).AsGameObject(), a->GoObject());
    EXPECT_EQ(dead.OnCalculate(self).AsGameObject(), b->GoObject());
    EXPECT_FALSE(Met(dead, self));
    EXPECT_TRUE(dead.init);
}

TEST_F(AIConditionsTest, GuardSkillSeesAnOmenOnlyWhileItLasts) {
    Core* rival = Rival({100, 0, 0});
    rival->SetAiFoeTarget(self);
    GuardSkill guard;
    guard.SkillTypeIndex = 28; // sub-type 30
    EXPECT_FALSE(Met(guard, self));
    rival->OmenSkill(30);
    EXPECT_TRUE(Met(guard, self));
    for (int frame = 0; frame < 12; ++frame) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_FALSE(Met(guard, self));
    guard.SkillTypeIndex = 29;
    rival->OmenSkill(30);
    EXPECT_FALSE(Met(guard, self));
}

TEST_F(AIConditionsTest, ShipCountOfDistanceRefreshesEveryHalfSecondOfRealTime) {
    double now = 5.0;
    engine::Time::SetRealClock([&] { return now; });
    Rival({0, 0, 50});
    Core* far = Rival({0, 0, 500});
    ShipCountOfDistance near;
    near.distance = 100;
    near.minCount = near.maxCount = 1;
    EXPECT_TRUE(Met(near, self)); // the first evaluation counts
    far->transform()->SetPosition({0, 0, 60});
    now = 5.4;
    EXPECT_TRUE(Met(near, self)); // still the stored count
    now = 5.6;
    EXPECT_FALSE(Met(near, self));
    EXPECT_EQ(near.tmpConditionCount, 2);
    engine::Time::SetRealClock(nullptr);
}

TEST_F(AIConditionsTest, AssignSpaceshipDamagedWatchesTheShipFoundFirst) {
    Core* watched = Rival({0, 0, 50}, 31);
    auto& all = const_cast<CoreList&>(gm->GetAllArmy(false));
    all = {engine::Ref<Core>(self), engine::Ref<Core>(watched)};
    AssignSpaceshipDamaged node;
    node.assignSpaceshipId = 31;
    node.minPercent = 0.0f;
    node.maxpercent = 0.5f;
    watched->SetHpPercent(0.8f);
    EXPECT_FALSE(Met(node, self));
    watched->SetHpPercent(0.5f);
    EXPECT_EQ(node.OnCalculate(self).AsGameObject(), watched->GoObject());
}

TEST_F(AIConditionsTest, TarticalDistanceRefusesAnIndexOutsideTheTable) {
    TarticalDistance node;
    node.SkillTypeIndex = 29;
    node.distance = 1000;
    EXPECT_FALSE(Met(node, self));
}

TEST_F(AIConditionsTest, IsFreedSkillFollowsTheFirstTacticDeviceOfTheSubType) {
    auto d = Record(90);
    std::vector<std::shared_ptr<SkillData>> skills;
    for (const std::int32_t sub : {5, 7, 7}) {
        auto skill = std::make_shared<SkillData>();
        skill->SetDeviceType(DeviceType::Tactical);
        skill->skillNumb = 1;
        auto device = std::make_shared<DeviceData>(skill);
        device->subType = sub;
        d->AddDeviceData(device);
        skills.push_back(skill);
    }
    Core* ship = Ship({0, 0, 0}, d, gm);
    struct Case {
        const char* name;
        std::int32_t subType;
        bool reverse;
        int usingIndex; // record set in use, -1 none
        bool met;
    };
    const Case cases[] = {
        {"in use, asked in use", 7, true, 1, true},
        {"in use, asked free", 7, false, 1, false},
        {"free, asked free", 7, false, -1, true},
        {"only a later device of the sub-type in use", 7, true, 2, false},
        {"no device of the sub-type, asked free", 9, false, -1, true},
        {"no device of the sub-type, asked in use", 9, true, -1, false},
        {"sub-type 0", 0, false, -1, false},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < skills.size(); ++i) {
            skills[i]->isUsing = static_cast<int>(i) == c.usingIndex;
        }
        IsFreedSkill node;
        node.subType = c.subType;
        node.isReverse = c.reverse;
        EXPECT_EQ(Met(node, ship), c.met) << c.name;
    }
    IsFreedSkill none;
    none.subType = 7;
    EXPECT_FALSE(Met(none, nullptr));
}

TEST_F(AIConditionsTest, GeometryConditions) {
    Core* rival = Rival({0, 0, 50});
    struct Case {
        const char* name;
        std::function<bool()> met;
        bool expect;
    };
    Distance greater;
    greater.distance = 50;
    Distance less;
    less.isGreater = false;
    less.distance = 51;
    ArrivePoint arrive;
    arrive.a = 3.0f;
    arrive.b = 900.0f; // not read
    arrive.c = 4.0f;
    arrive.radius = 6;
    SpecialArea area;
    const Case cases[] = {
        {"no target: no distance", [&] { return Met(greater, self); }, false},
        {"at exactly the distance",
         [&] {
             self->SetAiFoeTarget(rival);
             return Met(greater, self);
         },
         false},
        {"nearer than 51", [&] { return Met(less, self); }, true},
        {"arrived in the plane",
         [&] {
             self->transform()->SetPosition({0, 500, 0});
             return Met(arrive, self);
         },
         true},
        {"special area is met as OBJECT_FALSE", [&] { return Met(area, self); }, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.met(), c.expect) << c.name;
    }
}

} // namespace
} // namespace vor::test
