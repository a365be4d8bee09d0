/*
 * Checks what effects share: the timing of ticks and stacks, the hooks for enabling, disabling and
 * frames, the amounts and texts, creation by EffectFactory, and the loading, placing and return of
 * visuals. Most timing tests step a counting effect by hand through Make and Tick, outside any
 * holder. The tests of stats and visuals put buffers on a real holder and read the property values
 * or the loader's journal. A few remove the loader to reach BuffResourcer's own path through the
 * pools, with hooks in place of the resource calls.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>

#include "battle/rules/FightResourceFactory.h"
#include "battle/units/effects/DamageOverTimeEffects.h"
#include "battle/units/effects/DeviceEffects.h"
#include "battle/units/effects/StatModifierEffects.h"
#include "battle/units/effects/TargetingEffects.h"
#include "battle/units/ships/UAVCore.h"
#include "platform/engine/rendering/Shader.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"
#include "tests/battle/units/effects/EffectsTestSupport.h"

namespace vor::test {
namespace {

using B = BufferType;

// An effect that counts its hooks.
class Counting final : public BaseEffect {
public:
    // Make already switches the effect on once, so enables stands at 1 when a test starts.
    int intervals = 0, frames = 0, enables = 0, disables = 0;

protected:
    void onIntervalUpdateContent() override { ++intervals; }
    void onUpdateContent() override { ++frames; }
    void onEnableContent() override { ++enables; }
    void onDisableContent() override { ++disables; }
};

class EffectBaseTest : public EffectsTest {
protected:
    // A counting effect on a ship, valid as the holder makes it.
    Counting& Make(const BufferData& def, std::int32_t count = 1) {
        // Replaces the effect of the previous call and destroys it, so a reference from an earlier
        // Make must not be used afterwards. The count is taken as given: the text test starts 1000
        // stacks with a maxNum of 5.
        held = std::unique_ptr<BaseEffect>(new Counting());
        held->Initialize(nullptr, ship, &def, 0, nullptr, count);
        held->Valid();
        return static_cast<Counting&>(*held);
    }
    // One frame of battle time and the effect's own step.
    void Tick(float dt) {
        // The effect belongs to no holder, so Frame only moves the battle time and does not step
        // it. OnUpdate has to follow to work with the time of that frame.
        Frame(dt);
        held->OnUpdate();
    }
    void SetUp() override {
        EffectsTest::SetUp();
        ship = ShipAt(1);
    }
    Core* ship = nullptr;
    std::unique_ptr<BaseEffect> held;
};

TEST_F(EffectBaseTest, IntervalTicksAreOwedUntilTheLastHasComeAndARefreshRestoresThem) {
    BufferData def(B::KineHurtRise_int);
    def.duration = 3.0f;
    def.interval = 1.0f;
    Counting& e = Make(def);
    EXPECT_EQ(e.invertalCount(), 3);
    // Frames of 0.25 s: a tick comes once the timer is above 1 s, at 1.25, 2.5 and 3.75 s.
    for (int i = 0; i < 13; ++i) {
        Tick(0.25f);
    }
    // 13 frames make 3.25 s. The duration is over, but the third tick is not due before 3.75 s, so
    // the effect has to stay alive for it.
    EXPECT_EQ(e.intervals, 2);
    EXPECT_GT(e.durationTimer(), 3.0f);
    EXPECT_FALSE(e.isFinished()) << "one tick still owed";
    Tick(0.25f);
    Tick(0.25f);
    EXPECT_EQ(e.intervals, 3);
    EXPECT_TRUE(e.isFinished());

    Counting& r = Make(def);
    for (int i = 0; i < 8; ++i) {
        Tick(0.25f); // one tick, the interval timer at 0.75 s
    }
    // The refresh sets the ticks owed back to 3 and the duration timer to 0, but leaves the
    // interval timer at 0.75 s. Two more frames bring that to 1.25 s and the second tick comes;
    // started from zero it would stand at 0.5 s.
    r.RefreshBuffer();
    EXPECT_EQ(r.invertalCount(), 3);
    EXPECT_EQ(r.durationTimer(), 0.0f);
    Tick(0.25f);
    Tick(0.25f);
    EXPECT_EQ(r.intervals, 2) << "the running interval timer was kept";
}

TEST_F(EffectBaseTest, IntervalZeroTicksOnEveryFrameThatMoves) {
    BufferData def(B::KineHurtRise_int);
    def.duration = 5.0f;
    // The interval is not set here, and the effect then ticks once a frame instead of after a
    // wait.
    Counting& e = Make(def);
    Tick(0.1f);
    Tick(0.1f);
    // With a scale of 0 the next frame adds no battle time, so it brings no tick.
    FightTime::timeScale = 0.0f;
    Tick(0.1f);
    EXPECT_EQ(e.intervals, 2);
    // Switched off before the clock runs again: the last frame does move, so only the switch can
    // hold its tick back. The scale is static and outlives the effect, hence the return to 1.
    e.SetIsEnable(false);
    FightTime::timeScale = 1.0f;
    Tick(0.1f);
    EXPECT_EQ(e.intervals, 2) << "only while enabled";
}

TEST_F(EffectBaseTest, TheTicksOwedAreTheWholeIntervalsOfTheDuration) {
    // A started interval does not count: 2.5 s owes 2 ticks, and 0.9 s owes none.
    for (const auto& [duration, owed] : {std::pair{2.5f, 2}, std::pair{3.0f, 3}, std::pair{0.9f, 0}}) {
        BufferData def(B::KineHurtRise_int);
        def.duration = duration;
        def.interval = 1.0f;
        EXPECT_EQ(Make(def).invertalCount(), owed) << duration;
    }
}

TEST_F(EffectBaseTest, ThePerFrameHookRunsOnlyWhileValid) {
    BufferData def(B::KineHurtRise_int);
    def.duration = 5.0f;
    Counting& e = Make(def);
    Tick(0.1f);
    EXPECT_EQ(e.frames, 1);
    // Takes away the validity but not the enabled state. With interval 0 the next frame therefore
    // still ticks, while the per-frame hook stays silent.
    e.Invalid();
    Tick(0.1f);
    EXPECT_EQ(e.frames, 1);
    EXPECT_EQ(e.intervals, 2) << "the interval hook runs while enabled, valid or not";
}

TEST_F(EffectBaseTest, AStackRunningOutTakesTheOldTotalBackAndAppliesTheNew) {
    Core* host = ShipAt(2);
    auto b = Buff(B::KineHurtRise_int, 1, 10, 5.0f);
    // Makes the stacks run out one by one instead of all together.
    b->clearType = 2;
    Put(host, b, 3);
    EXPECT_EQ(host->bufferProperties()->kineticHurtRange, 30);
    // 51 frames of 0.1 s pass the 5 s once. The 30 of three stacks is taken back and the 20 of two
    // is applied. Taking back with the new count would give 30 - 20 + 20 and leave 10 too much on
    // the ship.
    for (int i = 0; i < 51; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(Holder(host)->GetEffect(1)->AddtionCount(), 2);
    EXPECT_EQ(host->bufferProperties()->kineticHurtRange, 20);
}

TEST_F(EffectBaseTest, RemovingEveryStackEndsTheEffectAlsoWithTicksOwed) {
    BufferData def(B::KineHurtRise_int);
    def.duration = 3.0f;
    def.interval = 1.0f;
    def.maxNum = 5;
    Counting& e = Make(def, 2);
    Tick(0.1f);
    e.Remove(1);
    EXPECT_FALSE(e.isFinished()) << "a stack is left";
    EXPECT_TRUE(e.isValid());
    // Only 0.1 s has passed, so all three ticks are still owed. Losing the last stack drops them;
    // otherwise an effect without stacks would wait for ticks that do nothing.
    e.Remove(1);
    EXPECT_TRUE(e.isFinished()) << "no tick is owed any more";
    EXPECT_FALSE(e.isValid());
}

TEST_F(EffectBaseTest, StacksRunOutOneAtATimeWithClearType2) {
    BufferData def(B::KineHurtRise_int);
    def.duration = 5.0f;
    def.clearType = 2;
    def.value = 10;
    def.maxNum = 5;
    Counting& e = Make(def, 3);
    std::vector<int> counts;
    // A stack goes on the first frame above 5 s and the timer starts again from zero, so the
    // losses fall at 5.5, 11 and 16.5 s. The samples at 5, 10 and 15 s see 3, 2 and 1 stacks, and
    // the loop ends at 16 s with the last stack still there.
    for (int i = 0; i < 32; ++i) {
        Tick(0.5f);
        if (i % 10 == 9) {
            counts.push_back(e.AddtionCount());
        }
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(e.isFinished());
    Tick(0.5f);
    Tick(0.5f);
    Tick(0.5f); // 16.5 s
    EXPECT_EQ(e.AddtionCount(), 0);
    EXPECT_TRUE(e.isFinished());
}

TEST_F(EffectBaseTest, AdditionAtTheMaximumStillSwitchesTheEffectOffAndOn) {
    BufferData def(B::KineHurtRise_int);
    def.maxNum = 2;
    Counting& e = Make(def, 2);
    // The count is full and stays at 2, yet the effect goes through disable and enable. An effect
    // must therefore take back in one hook exactly what it adds in the other, or repeated
    // additions would shift its value.
    e.Addition(1);
    EXPECT_EQ(e.AddtionCount(), 2);
    EXPECT_EQ(e.disables, 1);
    EXPECT_EQ(e.enables, 2);
    e.Remove(2);
    EXPECT_FALSE(e.isValid());
    EXPECT_EQ(e.enables, 2) << "no stack left: it stays off";
}

TEST_F(EffectBaseTest, TheAmountsAreBitExactAndWrap) {
    BufferData def(B::KineHurtRise_int);
    def.value = 1;
    Counting& e = Make(def);
    // Compared by its bits, so that a difference in the last place of one millionth shows, which a
    // comparison with a tolerance would let pass.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(e.numericPercent()), 0x358637BDu);
    def.value = INT_MAX;
    Counting& big = Make(def, 2);
    // 2 x 2147483647 is 4294967294, which is -2 as a signed 32-bit number.
    EXPECT_EQ(big.numericValue(), -2);
    EXPECT_EQ(big.hostIndex(), 1);
    // Not initialized, so it has no host to take an index from.
    Counting loose;
    EXPECT_EQ(loose.hostIndex(), -1);
}

TEST_F(EffectBaseTest, TheTextReplacesEveryPlaceholderWithTheAmount) {
    struct Case {
        std::int32_t value;
        std::int32_t count;
        const char* text;
    };
    // A value above 10000 is shown as a share with one decimal: 150000 x 2 is 300000 millionths,
    // or 30.0%. At 10000 and below, negative values included, the whole amount is shown: 50 x 3
    // gives 150.
    const Case cases[] = {
        {150000, 2, "up 30.0% and 30.0%"},      {50, 3, "up 150 and 150"},
        {10000, 1, "up 10000 and 10000"},       {10001, 1, "up 1.0% and 1.0%"},
        {1250, 1000, "up 1250000 and 1250000"}, // the switch reads the value, not the amount
        {122500, 1, "up 12.3% and 12.3%"},      // 12.25 exactly: half away from zero
        {-150000, 1, "up -150000 and -150000"},
    };
    for (const Case& c : cases) {
        BufferData def(B::KineHurtRise_int);
        def.describe = "up %s and %s";
        def.value = c.value;
        def.maxNum = 5;
        EXPECT_EQ(Make(def, c.count).ToString(), c.text) << c.value;
    }
    BufferData plain(B::KineHurtRise_int);
    plain.describe = "100%d %x";
    EXPECT_EQ(Make(plain).ToString(), "100%d %x") << "never a format string";
    // The temporary BufferData lives until the end of the full expression, so the address given to
    // Initialize is still good while ToString runs.
    EXPECT_EQ(Make(BufferData(B::KineHurtRise_int)).ToString(), "");
}

TEST_F(EffectBaseTest, TheFactoryMakesTheNamedClassAndRefusesNumbersWithoutOne) {
    log::Capture capture;
    // A number without a class gives null and a log line that ends in the number, not some default
    // effect.
    for (std::int32_t n : {10, 11, 311, 317}) {
        EXPECT_EQ(EffectFactory::Create(static_cast<B>(n)), nullptr) << n;
        EXPECT_TRUE(capture.Contains("EffectFactory.Create : this type is not exist : " + std::to_string(n))) << n;
    }
    EXPECT_NE(
        dynamic_cast<SufferAllDamageMinuse_percent*>(EffectFactory::Create(B::SufferAllDamageMinuse_Percent).get()),
        nullptr);
    EXPECT_NE(dynamic_cast<ShootRangeMinuse_percent*>(EffectFactory::Create(B::ShootRangeMinuse_Percent).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ElecHurDamage_percent*>(EffectFactory::Create(B::ElecHurDamage_percent).get()), nullptr);
}

TEST_F(EffectBaseTest, KindsWhoseClassIsNamedOtherwiseMakeThatClass) {
    // A kind makes the class of its own name, but for these spellings.
    struct Case {
        B kind;
        // Lambdas without captures convert to a plain function pointer, so each row can carry the
        // dynamic_cast to its own class.
        bool (*made)(const BaseEffect*);
    };
    // In the last two rows the kind and the class have the same name.
    const Case cases[] = {
        {B::ShieldRecover_percent, [](const BaseEffect* e) { return dynamic_cast<const ShieldRecover*>(e) != nullptr; }},
        {B::ResetTimes, [](const BaseEffect* e) { return dynamic_cast<const BuffResetTimes*>(e) != nullptr; }},
        {B::RageAllDamageRise_percent,
         [](const BaseEffect* e) { return dynamic_cast<const RageAllDamageRise_precent*>(e) != nullptr; }},
        {B::SufferAllDamageMinuse_Percent,
         [](const BaseEffect* e) { return dynamic_cast<const SufferAllDamageMinuse_percent*>(e) != nullptr; }},
        {B::SufferAllDamageRise_Percent,
         [](const BaseEffect* e) { return dynamic_cast<const SufferAllDamageRise_percent*>(e) != nullptr; }},
        {B::DeviceEnergyCostRise_Percent,
         [](const BaseEffect* e) { return dynamic_cast<const DeviceEnergyCostRise_percent*>(e) != nullptr; }},
        {B::ShootRangeMinuse_Percent,
         [](const BaseEffect* e) { return dynamic_cast<const ShootRangeMinuse_percent*>(e) != nullptr; }},
        {B::HotHurtRise_int, [](const BaseEffect* e) { return dynamic_cast<const HotHurtRise_int*>(e) != nullptr; }},
        {B::CollectFire, [](const BaseEffect* e) { return dynamic_cast<const CollectFire*>(e) != nullptr; }},
    };
    for (const Case& c : cases) {
        auto made = EffectFactory::Create(c.kind);
        ASSERT_NE(made, nullptr) << static_cast<int>(c.kind);
        EXPECT_TRUE(c.made(made.get())) << static_cast<int>(c.kind);
    }
}

TEST_F(EffectBaseTest, TheFiveDroneTints) {
    // The order matters: a buffer picks its tint by position, through uavEffectColorType.
    const engine::Color expected[] = {
        {137 / 255.0f, 0.0f, 0.0f, 48 / 255.0f},          {137 / 255.0f, 105 / 255.0f, 0.0f, 42 / 255.0f},
        {126 / 255.0f, 126 / 255.0f, 126 / 255.0f, 57 / 255.0f}, {27 / 255.0f, 137 / 255.0f, 0.0f, 50 / 255.0f},
        {0.0f, 58 / 255.0f, 137 / 255.0f, 52 / 255.0f},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(BaseEffect::UavBuffEffectColors()[i], expected[i]) << i;
    }
}

TEST_F(EffectBaseTest, AFactoryResetReturnsEveryLiveVisualAndForgetsTheBattle) {
    // The hook stays in place to the end of the test. None after Reset therefore shows that the
    // factory no longer asks the game manager, not that the manager changed its answer.
    hook::Scoped<&GameManager::RandomSeedType> seeds(
        [](GameManager*, std::int64_t playerId) { return playerId == 7 ? SeedType::Rivalry : SeedType::Master; });
    EXPECT_EQ(EffectFactory::RandomSeedType(7), SeedType::Rivalry) << "the battle's stream for the player";
    auto b = Buff(B::KineHurtRise_int, 1, 5);
    b->effect = "Glow";
    Holder(ship)->ApplyBuffer(ship, ship, b.get(), 1, -1, BuffAction::Normal, -1);
    // Both journals are emptied after the buffer is applied, so they show only what Reset and the
    // late removal cause.
    loader.journal.clear();
    notices.clear();
    EffectFactory::Reset();
    EXPECT_EQ(loader.journal, (std::vector<std::string>{"unload Glow 0"}));
    EXPECT_TRUE(EffectFactory::effectCaches().empty());
    EXPECT_EQ(EffectFactory::RandomSeedType(7), SeedType::None) << "no battle any more";
    // The removal comes after Reset, so it has to work without a battle and send no notice.
    Holder(ship)->ClearBuffer(1, 1, -1, BuffAction::Normal, -1);
    EXPECT_TRUE(notices.empty()) << "nobody to tell";
}

TEST_F(EffectBaseTest, TheBaseVisualSitsOnTheHolderScaledByTheRadius) {
    auto b = Buff(B::KineHurtRise_int, 1, 5);
    b->effect = "Glow";
    BaseEffect* e = Put(ship, b);
    engine::GameObject* visual = e->effectObject();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->transform()->parent(), ship->transform());
    EXPECT_EQ(visual->transform()->localScale(), engine::Vector3::one() * ship->MaxRadius());
    visual->SetActive(false);
    // The same buffer refreshes the running effect instead of making a second one; the journal
    // below has a single load.
    Holder(ship)->ApplyBufferByServer(nullptr, ship, b.get(), 1, -1, BuffAction::Normal, -1);
    EXPECT_TRUE(visual->activeSelf()) << "an inactive visual restarts on a refresh";
    Holder(ship)->Clear();
    EXPECT_EQ(loader.journal, (std::vector<std::string>{"load Glow", "unload Glow 0"}));
    EXPECT_EQ(visual->transform()->parent(), nullptr);

    loader.journal.clear();
    b->effect = "Gl"; // too short: no visual, no message
    log::Capture capture;
    // Without a loader LoadObject takes the pool path, which reports an effect it cannot find. A
    // name this short has to return null before that report.
    BuffResourcer::SetLoader(nullptr);
    EXPECT_EQ(BuffResourcer::LoadObject("Gl", {}, {0, 0, 1}), nullptr);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(EffectBaseTest, ARefreshLoadsAVisualThatWasMissing) {
    auto b = Buff(B::KineHurtRise_int, 1, 5);
    b->effect = "Glow";
    // A refused load leaves the effect running without a visual. It is not given up for good: the
    // refresh by the next Put asks again, hence two loads in the journal.
    loader.refuse = true;
    BaseEffect* e = Put(ship, b);
    EXPECT_EQ(e->effectObject(), nullptr);
    loader.refuse = false;
    Put(ship, b); // a stack: the refresh tries again
    ASSERT_NE(e->effectObject(), nullptr);
    EXPECT_EQ(e->effectObject()->transform()->parent(), ship->transform());
    EXPECT_EQ(loader.journal, (std::vector<std::string>{"load Glow", "load Glow"}));
}

TEST_F(EffectBaseTest, AVisualWithoutAPoolIsReportedThenLoadedThroughTheResourceLayer) {
    BuffResourcer::SetLoader(nullptr);
    std::vector<std::string> calls;
    // LoadOriginal is overloaded, and the cast picks the overload to hook.
    hook::Scoped<static_cast<void (ResourcesManager::*)(const std::type_info&, AssetType, std::string_view, LoadCB,
                                                        lua::Function, eResourceType, bool, LoadParams)>(
        &ResourcesManager::LoadOriginal)>
        original([&](ResourcesManager*, const std::type_info&, AssetType type, std::string_view path, LoadCB,
                     lua::Function, eResourceType resourceType, bool isAsync, LoadParams) {
            calls.push_back("original " + std::string(path) + " " + std::to_string(static_cast<int>(type)) + " " +
                            std::to_string(static_cast<int>(resourceType)) + (isAsync ? " async" : ""));
        });
    // Writes into the same list as the hook above, so the order is checked too: the original
    // resource first, then the instance. The null given here comes back to the caller of
    // LoadObject.
    hook::Scoped<&FightResourceFactory::LoadResource> instance(
        [&](std::string_view name, FightResourceType, eResourceType) -> engine::GameObject* {
            calls.push_back("instance " + std::string(name));
            return nullptr;
        });
    log::Capture capture;
    EXPECT_EQ(BuffResourcer::LoadObject("Spark", {}, {0, 0, 1}), nullptr);
    EXPECT_TRUE(capture.Contains("池子里没有该特效:Spark,prefabs/effects/Spark"));
    EXPECT_EQ(calls, (std::vector<std::string>{"original prefabs/effects/Spark 4 1", "instance Spark"}));
}

TEST_F(EffectBaseTest, TheBuffPoolPlacesWhatItGivesAndReturnsItAfterTheDelay) {
    BuffResourcer::SetLoader(nullptr);
    engine::GameObject* given = engine::GameObject::Create("Spark");
    std::vector<std::string> returns;
    // The opposite of the test before: the pool is reported as present.
    hook::Scoped<&PoolManager::IsExsitPool> pooled([](const PoolManager*, std::string_view, eResourceType) { return true; });
    hook::Scoped<&FightResourceFactory::LoadResource> instance(
        [&](std::string_view, FightResourceType, eResourceType) { return given; });
    hook::Scoped<&FightResourceFactory::UnLoadResource> unload(
        [&](std::string_view name, engine::GameObject*, FightResourceType, eResourceType, float duration, bool) {
            returns.push_back(std::string(name) + " " + std::to_string(duration));
        });
    EXPECT_EQ(BuffResourcer::LoadObject("Spark", {1, 2, 3}, {1, 0, 0}), given);
    EXPECT_EQ(given->transform()->position(), engine::Vector3(1, 2, 3));
    // The direction goes through a rotation and back, so it is compared by distance and not for
    // equality.
    EXPECT_LT(engine::Vector3::Distance(given->transform()->forward(), {1, 0, 0}), 1e-5f);
    BuffResourcer::UnLoadObject("Spark", given, 2.5f);
    // A negative delay is passed on as 0.
    BuffResourcer::UnLoadObject("Spark", given, -1.0f);
    EXPECT_EQ(returns, (std::vector<std::string>{"Spark 2.500000", "Spark 0.000000"}));
}

TEST_F(EffectBaseTest, ADronesVisualGoesBackUnderItsOwnName) {
    auto d = std::make_shared<UavData>();
    d->index = 40;
    UAVCore* drone = engine::GameObject::Create("drone")->AddComponent<UAVCore>();
    drone->Build(ship, d, 40);
    auto b = Buff(B::EvasiveRise_percent, 1, 5);
    // Both names are set, so the journal shows which one counts for a drone. The return must use
    // the name of the load, or the object would go back under ShipGlow, a name it was not loaded
    // by.
    b->effect = "ShipGlow";
    b->uavEffect = "DroneGlow";
    Put(drone, b);
    Holder(drone)->Clear();
    EXPECT_EQ(loader.journal, (std::vector<std::string>{"load DroneGlow", "unload DroneGlow 0"}));
}

TEST_F(EffectBaseTest, DroneVisualsAreTintedOnTheirBigDot) {
    // The visuals then carry a child named BigDot; the Find below is dereferenced without a check
    // and depends on it.
    loader.withBigDot = true;
    auto d = std::make_shared<UavData>();
    d->index = 40;
    UAVCore* drone = engine::GameObject::Create("drone")->AddComponent<UAVCore>();
    drone->Build(ship, d, 40);
    const int tint = engine::Shader::PropertyToID("_TintColor");
    // 0 to 4 are positions in the tint table. 5 is the first value past its end and must leave the
    // renderer untinted instead of being used as an index.
    for (std::int32_t colour = 0; colour <= 5; ++colour) {
        // Each colour has its own id, so the drone gets a new effect with its own visual and not
        // another stack of the first.
        auto b = Buff(B::EvasiveRise_percent, 100 + colour, 5);
        b->uavEffect = "DroneGlow";
        b->uavEffectColorType = colour;
        BaseEffect* e = Put(drone, b);
        ASSERT_NE(e->effectObject(), nullptr);
        auto* renderer = e->effectObject()->transform()->Find("BigDot")->gameObject()->GetComponent<engine::Renderer>();
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        if (colour < 5) {
            EXPECT_EQ(block.GetColor(tint), BaseEffect::UavBuffEffectColors()[static_cast<std::size_t>(colour)])
                << colour;
        } else {
            EXPECT_FALSE(block.HasColor(tint)) << "no tint outside 0 to 4";
        }
    }
    // The loop compares with the table itself, so one entry is also checked against fixed numbers.
    EXPECT_EQ(BaseEffect::UavBuffEffectColors()[3], engine::Color(27 / 255.0f, 137 / 255.0f, 0.0f, 50 / 255.0f));
}

} // namespace
} // namespace vor::test
