// The factory, its pools and builders, the skill manager's live list and the buffered queries.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/units/skills/BeamSkill.h"
#include "battle/units/skills/BuffSkill.h"
#include "battle/units/skills/EMPSkill.h"
#include "battle/units/skills/MainGunSkill.h"
#include "battle/units/skills/ObstacleSkill.h"
#include "battle/units/skills/RemoteUavExplodeSkill.h"
#include "battle/units/skills/ShieldSkill.h"
#include "battle/units/skills/TeleportSkill.h"
#include "battle/units/skills/CannonSkill.h"
#include "battle/units/skills/ColliderComparer.h"
#include "battle/units/skills/HaloSkill.h"
#include "battle/units/skills/SkillChecker.h"
#include "battle/units/skills/SkillManager.h"
#include "battle/units/skills/SkillMathf.h"
#include "battle/units/skills/SpecialSkill.h"
#include "platform/log/Log.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// A SpecialSkill that can be created through CreateDef<SpecialProbe>(), so the live-list test can
// check how the manager treats this branch of skills. It adds nothing but its ClassName.
class SpecialProbe : public SpecialSkill {
public:
    static constexpr std::string_view ClassName = "SpecialProbe";
};

using SkillFactoryTest = SkillTest;

// Checks both directions: each listed kind maps to its class, and a value without an entry gives a
// null class, a logged line carrying the number, and a null skill from Create.
TEST_F(SkillFactoryTest, KindsOutsideTheTableAreRefusedByName) {
    // The mapping isn't one to one: Bullet and Meteorite both lead to CannonSkill, so a class
    // alone doesn't tell which kind was asked for.
    const std::pair<SkillType, SkillClass*> table[] = {
        {SkillType::Bullet, SkillClass::Of<CannonSkill>()},
        {SkillType::Meteorite, SkillClass::Of<CannonSkill>()},
        {SkillType::Beam, SkillClass::Of<BeamSkill>()},
        {SkillType::MainGun, SkillClass::Of<MainGunSkill>()},
        {SkillType::Halo, SkillClass::Of<MainHaloSkill>()},
        {SkillType::Shield, SkillClass::Of<ShieldSkill>()},
        {SkillType::Landmine, SkillClass::Of<LandmineSkill>()},
        {SkillType::EMP, SkillClass::Of<EMPSkill>()},
        {SkillType::Teleport, SkillClass::Of<TeleportSkill>()},
        {SkillType::Buff, SkillClass::Of<BuffSkill>()},
        {SkillType::BestowBuff, SkillClass::Of<BestowBuffSkill>()},
        {SkillType::Uav, SkillClass::Of<UavSkill>()},
        {SkillType::RemoteUavExplode, SkillClass::Of<RemoteUavExplodeSkill>()},
        {SkillType::ColdSnap, SkillClass::Of<ColdSnapSkill>()},
        {SkillType::Blackhole, SkillClass::Of<BlackHoleHaloSkill>()},
    };
    for (auto [kind, cls] : table) {
        EXPECT_EQ(SkillFactory::RuntimeSkillType(kind), cls) << static_cast<int>(kind);
    }
    struct Case {
        std::int32_t value;
        const char* line;
    };
    for (const Case& c : {Case{0, "SkillFactory.RuntimeSkillType : can't found :0"},
                          Case{16, "SkillFactory.RuntimeSkillType : can't found :16"},
                          Case{100, "SkillFactory.RuntimeSkillType : can't found :100"}}) {
        // A new capture for each value, so a line logged for an earlier value can't satisfy the
        // check.
        log::Capture capture;
        EXPECT_EQ(SkillFactory::RuntimeSkillType(static_cast<SkillType>(c.value)), nullptr);
        EXPECT_TRUE(capture.Contains(c.line)) << c.value;
        // Read before CreateDef takes a builder out. An equal count afterwards shows that a Create
        // which yields null still returns its builder; otherwise each refused kind would leave one
        // more builder out.
        const std::int32_t before = SkillFactory::DefsOut();
        EXPECT_EQ(SkillFactory::CreateDef(static_cast<SkillType>(c.value)).Create(), nullptr);
        EXPECT_EQ(SkillFactory::DefsOut(), before); // the builder still went back
    }
}

TEST_F(SkillFactoryTest, TheFirstCreateBuildsTheTemplateAndOneCopyUnderTheRoot) {
    engine::GameObject* root = engine::GameObject::Create("SKP");
    // Must come before the first create, because the template and its copies are expected under
    // this root.
    SkillFactory::Build(root->transform());
    auto d = Record();
    CannonSkill* a = SkillFactory::CreateDef(SkillType::Bullet).SetSkill(d.get()).SetName("shot").Create<CannonSkill>();
    ASSERT_NE(a, nullptr);
    SkillFactory::SkillPool* pool = SkillFactory::PoolOf(SkillClass::Of<CannonSkill>());
    AbstractSkill* origin = pool->Template();
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->gameObject()->name(), "CannonSkill-Origin");
    EXPECT_EQ(origin->transform()->parent(), root->transform());
    EXPECT_EQ(origin->gameObject()->layer(), BattleLayers::skill);
    EXPECT_FALSE(origin->gameObject()->activeSelf());
    // The template isn't counted as free. It stays inactive as the source of copies and is never
    // the object handed out.
    EXPECT_EQ(pool->FreeCount(), 0u); // the one copy is the created object
    EXPECT_EQ(a->gameObject()->name(), "shot");
    EXPECT_EQ(a->transform()->parent(), root->transform());
    EXPECT_EQ(a->PoolType, pool->Type());
    // A meteorite shares the pool; a second live object is a further copy.
    AbstractSkill* b = SkillFactory::CreateDef(SkillType::Meteorite).SetSkill(d.get()).Create();
    EXPECT_NE(b, a);
    EXPECT_EQ(b->PoolType, a->PoolType);
    // One pool serves both kinds because pools go by class, not by kind: the bullet and the
    // meteorite are two used objects of the CannonSkill pool.
    EXPECT_EQ(pool->UsedCount(), 2u);
    EXPECT_EQ(SkillFactory::CachedSkills(), 2u);
    SkillFactory::Recycle(a);
    EXPECT_EQ(SkillFactory::CachedSkills(), 1u); // a recycled object leaves the cache
    // After the recycle the pool holds one free object, a, while b is still out. Getting a back
    // shows that free objects are used before another copy is made.
    EXPECT_EQ(SkillFactory::CreateDef(SkillType::Bullet).SetSkill(d.get()).Create(), a); // reused
}

TEST_F(SkillFactoryTest, ARecycledSkillSetsWhatHangsOnItFree) {
    ProbeSkill* s = SkillFactory::CreateDef<ProbeSkill>().SetSkill(Record().get()).Create<ProbeSkill>();
    // Parented to the skill from outside, as a foreign object might be during play. If it stayed
    // attached, it would come back with whichever skill next reuses the pooled object.
    engine::GameObject* left = engine::GameObject::Create("left", s->transform());
    SkillFactory::Recycle(s);
    EXPECT_EQ(left->transform()->parent(), nullptr); // not pooled along with the skill
}

TEST_F(SkillFactoryTest, ABuilderStartsFromItsDefaultsAndRefusesUseAfterCreate) {
    auto d = Record();
    auto queue = std::make_shared<SkillIndexQueue>(SkillIndexQueue{4, 5});
    // Held by reference because the builder belongs to the factory's pool. Create hands it back,
    // so the later CreateDef may return this same object, and the default checks below matter for
    // that reason.
    SkillFactory::SkillDef& first = SkillFactory::CreateDef<ProbeSkill>();
    ProbeSkill* s = first.SetIndex(9)
                        .SetIndexs(queue)
                        .SetDamageScaleFactor(3.0f)
                        .SetScaleFactor(2.0f)
                        .SetTargetPoint({1, 2, 3})
                        .SetSkill(d.get())
                        .Create<ProbeSkill>();
    EXPECT_EQ(s->Index(), 9);
    // SetTargetPoint alone marks the point as valid; the chain never calls SetValideTargetPoint.
    EXPECT_TRUE(s->ValideTargetPoint);
    // Takes the front entry off the queue: {4, 5} yields 4 and leaves {5}. Several skills given
    // the same queue would therefore share out its entries between them.
    EXPECT_EQ(s->GetFromIndexs(), 4);
    EXPECT_EQ(queue->size(), 1u); // shared, not copied
    {
        log::Capture capture;
        // A second Create on the same builder logs and returns null instead of making another
        // skill from settings already handed over.
        EXPECT_EQ(first.Create(), nullptr); // consumed
        EXPECT_TRUE(capture.Contains("the builder was handed back"));
    }
    SkillFactory::SkillDef& next = SkillFactory::CreateDef<ProbeSkill>();
    EXPECT_EQ(next.index, 0);
    EXPECT_EQ(next.skillIndexs, nullptr);
    EXPECT_EQ(next.damageScaleFactor, 1.0f);
    EXPECT_EQ(next.scaleFactor, 1.0f);
    EXPECT_FALSE(next.isValideTargetPoint);
    // Order matters: SetTargetPoint turns the flag on, so a caller who wants the point stored but
    // not treated as valid must clear the flag afterwards.
    next.SetTargetPoint({1, 1, 1}).SetValideTargetPoint(false);
    EXPECT_FALSE(next.isValideTargetPoint);
    AbstractSkill* plain = next.Create();
    // 0 could also be a queued value, so HaveIndexs is what tells an absent queue from a queued 0.
    EXPECT_EQ(plain->GetFromIndexs(), 0); // no queue
    EXPECT_FALSE(plain->HaveIndexs());
}

TEST_F(SkillFactoryTest, BufferPropsCopyTheModifiersButNeverTheMoveSpeed) {
    BufferProperties live;
    live.hotHurtRange = 3;
    live.critPercent = 0.25f;
    // Nonzero on purpose: the copy must come out as 0.0, which shows the field is left out and not
    // merely unset in the source.
    live.moveSpeedPercent = 0.5f;
    live.rageAllDamagePercent = 0.1f;
    AbstractSkill* s = SkillFactory::CreateDef<ProbeSkill>().SetSkill(Record().get()).SetBufferProps(live).Create();
    EXPECT_EQ(s->BufferProperties()->hotHurtRange, 3);
    EXPECT_EQ(s->BufferProperties()->critPercent, 0.25f);
    EXPECT_EQ(s->BufferProperties()->moveSpeedPercent, 0.0f);
    // The second way in: modifiers taken from another skill's properties instead of the live ones.
    // The move speed is raised again to 0.7, so the child's 0.0 proves that this path drops it
    // too.
    SkillBufferProperties parent = *s->BufferProperties();
    parent.moveSpeedPercent = 0.7f;
    AbstractSkill* child = SkillFactory::CreateDef<ProbeSkill>().SetBufferProps(parent).Create();
    EXPECT_EQ(child->BufferProperties()->hotHurtRange, 3);
    EXPECT_EQ(child->BufferProperties()->moveSpeedPercent, 0.0f);
    // A recycle clears the first ten and keeps the last four until the next binding.
    SkillFactory::Recycle(s);
    // The two groups differ after a recycle: hotHurtRange is cleared at once, while critPercent
    // and rageAllDamagePercent keep 0.25 and 0.1. Code that reads a pooled skill can't rely on all
    // modifiers being zero.
    EXPECT_EQ(s->BufferProperties()->hotHurtRange, 0);
    EXPECT_EQ(s->BufferProperties()->critPercent, 0.25f);
    EXPECT_EQ(s->BufferProperties()->rageAllDamagePercent, 0.1f);
    // SetBufferProps without an argument clears what the recycle left. The child is still out, so
    // the pool returns s itself, and its 0.25 must have been wiped by this binding.
    AbstractSkill* again = SkillFactory::CreateDef<ProbeSkill>().SetBufferProps().Create();
    EXPECT_EQ(again, s);
    EXPECT_EQ(again->BufferProperties()->critPercent, 0.0f);
}

// Builds up more skills and builders than the reset keeps, then checks that both pools shrink to
// 15, that no skill ends twice and that the record is free again.
TEST_F(SkillFactoryTest, ResetEndsTheLiveInOrderAndTrimsPoolsAndBuilders) {
    auto d = Record();
    d->lifeTime = 100.0f;
    std::vector<ProbeSkill*> made;
    for (int i = 0; i < 20; ++i) {
        made.push_back(Probe(d.get()));
        made.back()->SetIndex(i);
    }
    std::vector<SkillFactory::SkillDef*> held;
    for (int i = 0; i < 25; ++i) {
        // All 25 are held at the same time, which forces distinct builders. Releasing each one
        // before allocating the next would let a single builder serve the whole loop.
        held.push_back(&SkillFactory::AllocateDef());
    }
    for (auto* def : held) {
        SkillFactory::ReleaseDef(*def);
    }
    // Makes sure there is something to trim; otherwise the later check for 15 could pass without
    // the reset removing a builder.
    EXPECT_GT(SkillFactory::DefPoolSize(), 15);
    std::vector<std::int32_t> ended;
    for (ProbeSkill* s : made) {
        // A pooled object keeps its count of ends from earlier uses, so it is zeroed here to count
        // from this point on.
        s->ends = 0;
    }
    // The first five freed are the oldest: free them first, the rest by the reset.
    for (int i = 0; i < 5; ++i) {
        SkillFactory::Recycle(made[static_cast<std::size_t>(i)]);
    }
    SkillFactory::Reset();
    for (ProbeSkill* s : made) {
        // Five skills were ended by Recycle and fifteen are left to the reset. A count of 2 would
        // mean the reset also ended a skill that was already free.
        EXPECT_LE(s->ends, 1);
    }
    SkillFactory::SkillPool* pool = SkillFactory::PoolOf(SkillClass::Of<ProbeSkill>());
    // 5 recycled plus 15 ended by the reset make 20 free objects; trimming to 15 removes five.
    EXPECT_EQ(pool->FreeCount(), 15u);
    EXPECT_EQ(pool->UsedCount(), 0u);
    for (std::size_t i = 0; i < pool->FreeCount(); ++i) {
        AbstractSkill* kept = pool->FreeAt(i);
        // std::find returns the end of the searched range when nothing matches, so equality means
        // this kept object isn't among the first five freed.
        EXPECT_EQ(std::find(made.begin(), made.begin() + 5, kept), made.begin() + 5); // the oldest went
    }
    EXPECT_EQ(SkillFactory::DefPoolSize(), 15);
    EXPECT_EQ(SkillFactory::CachedSkills(), 0u);
    // With every skill ended, the record they shared is no longer marked as in use.
    EXPECT_FALSE(d->isUsing);
}

TEST_F(SkillFactoryTest, ResetEndsTheCachedObjectsInSpawnOrderOnce) {
    auto d = Record();
    std::vector<std::int32_t> order;
    // The probes write their index here as they end. The pointer is static and refers to a local
    // vector, so it is set back to null before the test returns.
    ProbeSkill::endLog = &order;
    std::vector<ProbeSkill*> made;
    for (int i = 1; i <= 4; ++i) {
        made.push_back(Probe(d.get()));
        made.back()->SetIndex(i);
    }
    SkillFactory::Recycle(made[1]); // ended before: not ended again
    // Drops the entry for index 2 from the recycle above. Of 1, 2, 3, 4 the reset then has 1, 3, 4
    // left, and they must end in the order they were created.
    order.clear();
    SkillFactory::Reset();
    ProbeSkill::endLog = nullptr;
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 3, 4}));
}

TEST_F(SkillFactoryTest, SetScaleTwiceSavesTheDoubledScale) {
    engine::GameObject* root = engine::GameObject::Create("SKP");
    SkillFactory::Build(root->transform());
    // Each SetScale saves the scale it finds before applying its own. The second call finds the 2
    // set by the first and saves that, so ResetScale returns to 2 and not to the scale from before
    // both calls.
    SkillFactory::SetScale(2.0f);
    SkillFactory::SetScale(2.0f);
    SkillFactory::ResetScale();
    EXPECT_EQ(root->transform()->localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(SkillFactoryTest, HalosTakeTheirClassFromTheRecord) {
    auto d = Record();
    d->SetHaloType(1);
    EXPECT_NE(dynamic_cast<BlackHoleHaloSkill*>(
                  SkillFactory::CreateHalo("h", "Client", {}, {}, d.get(), nullptr, nullptr, 3)),
              nullptr);
    d->SetHaloType(0);
    AbstractSkill* halo = SkillFactory::CreateHalo("h", "Client", {}, {}, d.get(), nullptr, nullptr, 3);
    EXPECT_NE(dynamic_cast<HaloSkill*>(halo), nullptr);
    // Needed beside the cast above, since a cast to HaloSkill would also succeed for a class
    // derived from it.
    EXPECT_EQ(dynamic_cast<BlackHoleHaloSkill*>(halo), nullptr);
    EXPECT_EQ(halo->Index(), 3);
    // A fire halo carries none of the modifiers a builder held before.
    SkillBufferProperties strong;
    strong.allDamagePercent = 0.5f;
    strong.hotHurtRange = 9;
    // Fills a builder with strong modifiers and hands it back through Create. CreateHalo may then
    // pick up that same builder, so any leftover would show on the fire halo.
    SkillFactory::CreateDef<ProbeSkill>().SetSkill(d.get()).SetBufferProps(strong).Create();
    AbstractSkill* fire = SkillFactory::CreateHalo("h", "Client", {}, {}, d.get(), nullptr, nullptr, 4);
    EXPECT_EQ(fire->BufferProperties()->allDamagePercent, 0.0f);
    EXPECT_EQ(fire->BufferProperties()->hotHurtRange, 0);
}

// Covers the pairwise rules first, then a whole sort. A negative result puts the first argument
// earlier, and the inverted form flips the sign.
TEST_F(SkillFactoryTest, ColliderComparerOrdersByDistanceThenDeviceDigit) {
    engine::GameObject* eye = engine::GameObject::Create("eye");
    auto collider = [](const char* name, int layer, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        return static_cast<engine::Collider*>(go->AddComponent<engine::SphereCollider>());
    };
    // Measured from the origin, near is 1 away and far is 5. The part and hull colliders are all 3
    // away in different directions, so between them distance ties and only the digit in the name
    // can decide.
    engine::Collider* near = collider("near", BattleLayers::spaceship, {0, 0, 1});
    engine::Collider* far = collider("far", BattleLayers::spaceship, {0, 0, 5});
    engine::Collider* dev1 = collider("part1", BattleLayers::device, {0, 3, 0});
    engine::Collider* dev2 = collider("part2", BattleLayers::device, {3, 0, 0});
    engine::Collider* hullA = collider("hullA", BattleLayers::spaceship, {0, -3, 0});
    engine::Collider* hull0 = collider("hull0", BattleLayers::spaceship, {-3, 0, 0});
    engine::Collider* odd = collider("odd", BattleLayers::spaceship, {NAN, 0, 0});
    struct Case {
        engine::Collider* x;
        engine::Collider* y;
        bool invert;
        std::int32_t result;
    };
    // For example, part1 and part2 tie at 3, so digit 1 against 2 gives -1, or 1 when inverted. A
    // tie between a device and a spaceship stays 0, and a null collider goes before a real one.
    const Case cases[] = {
        {near, far, false, -1},   {near, far, true, 1},   {dev1, dev2, false, -1}, {dev1, dev2, true, 1},
        {dev2, dev1, false, 1},   {dev1, hullA, false, 0}, {nullptr, near, false, -1}, {near, nullptr, false, 1},
        {dev1, hull0, false, 0}, // digits count only between two device colliders
        {odd, near, false, -1}, // NaN counts as nearest
    };
    for (const Case& c : cases) {
        ColliderComparer cmp(eye->transform(), c.invert);
        EXPECT_EQ(cmp.Compare(c.x, c.y), c.result);
    }
    // Without an eye there is no distance to measure, so every pair would tie; near and far give 0
    // here despite their different distances.
    EXPECT_EQ(ColliderComparer(nullptr, false).Compare(near, far), 0);
    std::vector<engine::Collider*> list{far, nullptr, dev2, near, dev1};
    ColliderComparer(eye->transform(), false).Sort(list);
    // The null comes first, then distance 1, then the tie at 3 settled by digit, then distance 5.
    EXPECT_EQ(list, (std::vector<engine::Collider*>{nullptr, near, dev1, dev2, far}));
}

TEST_F(SkillFactoryTest, ARecordWantsAFireHaloOnlyWithAHaloRange) {
    auto d = Record();
    // Zero is the boundary and doesn't count as a range; a negative value is treated the same way.
    for (auto [range, wants] : {std::pair{0.0f, false}, {-1.0f, false}, {0.5f, true}}) {
        d->haloRange = range;
        EXPECT_EQ(SkillExtensions::NeedFireHalo(d.get()), wants) << range;
    }
}

TEST_F(SkillFactoryTest, ARayProbeReachesThreeAhead) {
    auto wall = [](float z) {
        engine::GameObject* go = engine::GameObject::Create("wall");
        go->SetLayer(BattleLayers::spaceship);
        go->transform()->SetPosition({0, 0, z});
        // The wall is 0.2 thick, so its front face lies 0.1 before its centre: at 2.4 for the
        // first wall, within reach, and at 3.9 for the second, beyond it.
        go->AddComponent<engine::BoxCollider>()->size = {4, 4, 0.2f};
        return go;
    };
    engine::GameObject* near = wall(2.5f);
    EXPECT_EQ(SkillChecker::OnRayCheck({}, {0, 0, 1}, -1), near);
    // The first wall has to be gone before the next ray, or it would be hit again and hide the
    // result for the farther one.
    engine::Object::DestroyImmediate(near);
    wall(4.0f);
    EXPECT_EQ(SkillChecker::OnRayCheck({}, {0, 0, 1}, -1), nullptr);
}

// Runs each test with an initialised manager bound to the factory, so skills created through the
// factory enter the manager's list without a direct call to OnSpawn.
class ManagerTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        manager = engine::GameObject::Create("SkillManager")->AddComponent<SkillManager>();
        manager->Initialize();
    }
    // Relies on that binding: once another manager has been initialised, the skill lands in the
    // newer one's list.
    ProbeSkill* Listed(std::int32_t index, SkillData* d) {
        ProbeSkill* s = SkillFactory::CreateDef<ProbeSkill>().SetSkill(d).SetIndex(index).Create<ProbeSkill>();
        return s;
    }
    SkillManager* manager = nullptr;
};

TEST_F(ManagerTest, UnlistingSwapsTheLastIntoThePlace) {
    auto d = Record();
    ProbeSkill* a = Listed(1, d.get());
    ProbeSkill* b = Listed(2, d.get());
    ProbeSkill* c = Listed(3, d.get());
    // The list goes from {a, b, c} to {c, b}: c moves from slot 2 to slot 0 and its ListIndex must
    // follow. Removal is cheap but doesn't keep the order, so a loop that unlists while walking
    // forward would pass over the moved skill.
    manager->UnSpawn(a);
    ASSERT_EQ(manager->GetAllSkills().size(), 2u);
    EXPECT_EQ(manager->GetAllSkills()[0].get(), c);
    EXPECT_EQ(manager->GetAllSkills()[1].get(), b);
    EXPECT_EQ(c->ListIndex, 0);
    EXPECT_EQ(b->ListIndex, 1);
    EXPECT_EQ(a->ListIndex, -1);
    // The -1 left by the first removal marks a as unlisted, which keeps this call from removing
    // whatever now sits in its old slot.
    manager->UnSpawn(a); // not listed: nothing
    EXPECT_EQ(manager->GetAllSkills().size(), 2u);
    SkillFactory::Recycle(c); // the factory unlists on recycle
    EXPECT_EQ(manager->GetAllSkills().size(), 1u);
    EXPECT_EQ(b->ListIndex, 0);
}

TEST_F(ManagerTest, SpecialSkillsAreNeverListed) {
    AbstractSkill* s = SkillFactory::CreateDef<SpecialProbe>().SetSkill(Record().get()).Create();
    EXPECT_EQ(s->ListIndex, -1);
    EXPECT_TRUE(manager->GetAllSkills().empty());
    // Unlisting a skill that was never listed is harmless, so callers needn't check for special
    // skills first.
    manager->UnSpawn(s);
    EXPECT_TRUE(manager->GetAllSkills().empty());
}

TEST_F(ManagerTest, LookupsScanFromTheEnd) {
    auto d = Record();
    d->templateId = 42;
    ProbeSkill* older = Listed(7, d.get());
    ProbeSkill* newer = Listed(7, d.get());
    // Both skills match template 42; scanning from the end finds the one listed last.
    EXPECT_EQ(manager->GetSkill(42), newer);
    EXPECT_EQ(manager->GetSkill(41), nullptr);
    newer->SetReady(false); // still loading: the template lookup passes over it, the index lookup does not
    EXPECT_EQ(manager->GetSkill(42), older);
    EXPECT_EQ(manager->GetSkillByIndex(7), newer);
    newer->SetReady(true);
    EXPECT_EQ(manager->GetSkillByIndex(7), newer);
    // The low 32 bits of this value are 7, so narrowing it to 32 bits before comparing would
    // wrongly match a listed skill. The next value is one above the largest 32-bit signed integer.
    EXPECT_EQ(manager->GetSkillByIndex(7 + (std::int64_t{1} << 32)), nullptr); // no narrowing match
    EXPECT_EQ(manager->GetSkillByIndex(2147483648LL), nullptr);
    SkillFactory::Recycle(newer);
    EXPECT_EQ(manager->GetSkillByIndex(7), older);
    SkillManager* fresh = engine::GameObject::Create("other")->AddComponent<SkillManager>();
    EXPECT_EQ(fresh->GetSkill(42), nullptr); // before its initialisation
    // A skill has a single ListIndex, and OnSpawn on a second manager overwrites it. The slot in
    // the first manager's list is saved here and put back at the end, so that list and the skill
    // agree again.
    const std::int32_t slot = older->ListIndex;
    fresh->OnSpawn(older); // listed, yet not looked up before the initialisation
    EXPECT_EQ(fresh->GetSkill(42), nullptr);
    EXPECT_EQ(fresh->GetSkillByIndex(7), nullptr);
    fresh->UnSpawn(older);
    older->ListIndex = slot;
}

TEST_F(ManagerTest, DestroyedManagerEndsItsSkillsButLeavesANewerBindingAlone) {
    auto d = Record();
    ProbeSkill* mine = Listed(1, d.get());
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(mine->ends, 1) << "the manager's end resets the factory";
    EXPECT_EQ(SkillFactory::skillManager(), nullptr);

    SkillManager* older = engine::GameObject::Create("old")->AddComponent<SkillManager>();
    older->Initialize();
    SkillManager* newer = engine::GameObject::Create("new")->AddComponent<SkillManager>();
    // Initialising the second manager takes over the factory's binding while the older one still
    // exists.
    newer->Initialize();
    ProbeSkill* live = Listed(2, d.get());
    const int endsBefore = live->ends; // a pooled object keeps its count
    // The older manager is no longer the bound one, so its destruction must neither reset the
    // factory nor clear the binding. Otherwise a late teardown of one battle would end the skills
    // of the next.
    engine::Object::DestroyImmediate(older->gameObject());
    EXPECT_EQ(SkillFactory::skillManager(), newer);
    EXPECT_EQ(live->ends, endsBefore) << "the newer battle's skills play on";
    EXPECT_EQ(newer->GetSkillByIndex(2), live);
}

TEST_F(ManagerTest, ARebuiltTemplateEndsTheObjectsStillOut) {
    auto d = Record();
    ProbeSkill* out = Listed(1, d.get());
    const int endsBefore = out->ends;
    SkillFactory::SkillPool* pool = SkillFactory::PoolOf(SkillClass::Of<ProbeSkill>());
    // Destroys only the template, with one copy still in use. The next create finds it gone and
    // has to rebuild it.
    engine::Object::DestroyImmediate(pool->Template()->gameObject());
    ProbeSkill* fresh = Listed(2, d.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(out->ends, endsBefore + 1) << "ended through its own end before it goes";
    // The skill from the old template has also left the live list, so the new one is alone in slot
    // 0.
    ASSERT_EQ(manager->GetAllSkills().size(), 1u);
    EXPECT_EQ(manager->GetAllSkills()[0].get(), fresh);
}

TEST(SkillMathfTest, TheSeededStreamRepeatsAndTheRangeExcludesItsTop) {
    SkillMathf::Seed(12345);
    const float first = SkillMathf::Next();
    // Seeding again restarts the stream, so its first value must come out the same.
    SkillMathf::Seed(12345);
    EXPECT_EQ(SkillMathf::Next(), first);
    // Drops the seeded stream. The draws below show that both forms of Next still work without
    // one.
    SkillMathf::Dispose();
    EXPECT_EQ(SkillMathf::Stream(), nullptr);
    for (int i = 0; i < 500; ++i) {
        // The integer form excludes its upper bound, giving 0 to 9, while the float form is
        // allowed to reach 1.0.
        const std::int32_t v = SkillMathf::Next(0, 10);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
        const float f = SkillMathf::Next();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST_F(SkillFactoryTest, NestedQueriesUseTwoBuffersThenAllocateAndGiveEveryLevelBack) {
    for (int i = 0; i < 3; ++i) {
        engine::GameObject::Create("c")->AddComponent<engine::SphereCollider>();
    }
    auto& stack = SkillChecker::s_collder_stack();
    // -1 means no query is open. The buffer checks below count on starting there, since a level
    // left open would shift each query to another buffer.
    ASSERT_EQ(stack.cur_stack, -1);
    {
        // Results are kept in named variables because each one holds its level until it is
        // disposed or destroyed. At the end of the block they go in reverse order, taking the
        // depth from 2 back to -1.
        auto outer = SkillChecker::OnColliderCheck({}, 5.0f, -1);
        auto middle = SkillChecker::OnColliderCheck({}, 5.0f, -1);
        auto inner = SkillChecker::OnColliderCheck({}, 5.0f, -1);
        EXPECT_EQ(stack.cur_stack, 2);
        // The first two levels borrow the stack's own buffers, so their data is valid only while
        // their level is held; a later query at the same depth reuses the memory.
        EXPECT_EQ(outer.result.data(), stack.stack[0].data());
        EXPECT_EQ(middle.result.data(), stack.stack[1].data());
        for (const auto& buffer : stack.stack) {
            EXPECT_NE(inner.result.data(), buffer.data()) << "the third level allocates";
        }
        EXPECT_EQ(outer.count, 3);
        EXPECT_EQ(inner.count, 3);
        // Results() covers only the colliders found, so callers should go through it or stop at
        // count.
        EXPECT_EQ(inner.Results().size(), 3u);
    }
    EXPECT_EQ(stack.cur_stack, -1);
}

// A buffered query reports up to 512 colliders and cuts the rest without notice.
TEST_F(SkillFactoryTest, ABufferedQueryReportsAtMost512Colliders) {
    for (int i = 0; i < 520; ++i) {
        engine::GameObject::Create("c")->AddComponent<engine::SphereCollider>();
    }
    log::Capture capture;
    auto found = SkillChecker::OnColliderCheck({}, 5.0f, -1);
    // Eight of the 520 colliders are missing and nothing is logged. A count of exactly 512 is the
    // only hint that a result may have been cut.
    EXPECT_EQ(found.count, 512);
    EXPECT_EQ(found.Results().size(), 512u);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(SkillFactoryTest, UnmatchedEndsAreReportedAndLeaveOuterBuffersAlone) {
    auto& stack = SkillChecker::s_collder_stack();
    {
        log::Capture capture;
        // Ending with nothing open logs and leaves the depth at -1. Dropping to -2 would put the
        // following begin and end pairs one level off.
        stack.EndArray();
        EXPECT_TRUE(capture.Contains("BegineArray and EndArray not match pair!!!"));
        EXPECT_EQ(stack.cur_stack, -1);
    }
    auto outer = SkillChecker::OnColliderCheck({}, 1.0f, -1);
    {
        auto inner = SkillChecker::OnColliderCheck({}, 1.0f, -1);
        inner.Dispose();
        // Opened after the first disposal, so the message can only come from the second.
        log::Capture capture;
        inner.Dispose(); // a second disposal gives nothing back
        EXPECT_TRUE(capture.Contains("BegineArray and EndArray not match pair!!!"));
        // Were the second disposal to lower the depth again, the next query would be given the
        // buffer outer is still using.
        EXPECT_EQ(stack.cur_stack, 0); // the outer scope still holds its level
    }
    outer.Dispose();
    EXPECT_EQ(stack.cur_stack, -1);
    auto rays = SkillChecker::PhysicsRaycastAll({}, {0, 0, 1}, 10.0f, -1);
    // Ray queries keep their own depth, which starts from -1 although collider queries have just
    // used theirs; the two kinds don't take levels from each other.
    EXPECT_EQ(SkillChecker::s_raycast_stack().cur_stack, 0);
}

// A world torn down whole frees the battle's manager without its OnDestroy: the factory must
// not keep handing skills to it.
TEST_F(SkillFactoryTest, AWorldTornDownWholeUnbindsTheManager) {
    // A local object bound directly through Init, so it is still alive after the engine reset and
    // the check concerns the binding alone.
    RoutingSkillManager gone(nullptr);
    SkillFactory::Init(&gone);
    ASSERT_EQ(SkillFactory::skillManager(), &gone);
    engine::Engine::Reset();
    EXPECT_EQ(SkillFactory::skillManager(), nullptr);
}

} // namespace
} // namespace vor::test
