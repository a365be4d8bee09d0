/*
 * Turns a filled-in builder into an active skill object and takes the object back for reuse. A
 * caller gets a builder from CreateDef, chains setters and ends with Create, which draws an object
 * from the pool of its class, binds the builder's values, releases it, reports it to the skill
 * manager and lists it in skillCaches. Recycle goes the other way: it reports the end, resets and
 * unlists the object, and queues it in its pool. Everything shares one static State, so Build and
 * Init belong before the first Create. Reset ends the live objects and trims the pools, but the
 * pools and their numbers stay.
 */
#include "battle/units/skills/SkillFactory.h"

#include <string>

#include "battle/rules/LayerManager.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/skills/BeamSkill.h"
#include "battle/units/skills/BuffSkill.h"
#include "battle/units/skills/CannonSkill.h"
#include "battle/units/skills/EMPSkill.h"
#include "battle/units/skills/HaloSkill.h"
#include "battle/units/skills/ISkillManager.h"
#include "battle/units/skills/MainGunSkill.h"
#include "battle/units/skills/ObstacleSkill.h"
#include "battle/units/skills/RemoteUavExplodeSkill.h"
#include "battle/units/skills/ShieldSkill.h"
#include "battle/units/skills/SkillResourcer.h"
#include "battle/units/skills/TeleportSkill.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// A value outside the switch comes back as its number in text, so the error line in
// RuntimeSkillType still tells which kind was asked for.
std::string SkillTypeName(SkillType type) {
    switch (type) {
    case SkillType::Bullet: return "Bullet";
    case SkillType::Beam: return "Beam";
    case SkillType::Uav: return "Uav";
    case SkillType::Shield: return "Shield";
    case SkillType::Halo: return "Halo";
    case SkillType::Buff: return "Buff";
    case SkillType::MainGun: return "MainGun";
    case SkillType::Landmine: return "Landmine";
    case SkillType::Meteorite: return "Meteorite";
    case SkillType::ColdSnap: return "ColdSnap";
    case SkillType::Teleport: return "Teleport";
    case SkillType::EMP: return "EMP";
    case SkillType::BestowBuff: return "BestowBuff";
    case SkillType::Blackhole: return "Blackhole";
    case SkillType::RemoteUavExplode: return "RemoteUavExplode";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace

// Three kinds of bookkeeping meet here. An entry of skillCaches and its object's CacheSlot point
// at each other, defs owns the builders while freeDefs only points at those not handed out, and
// skillPools is indexed by the number kept in each SkillClass.
struct SkillFactory::State {
    std::vector<engine::Ref<AbstractSkill>> skillCaches; // with holes where objects were recycled
    // Counts the entries Uncache has emptied. Cache squeezes them out and CachedSkills subtracts
    // them, so whoever empties an entry must also raise this.
    std::size_t cacheHoles = 0;
    ISkillManager* skillManager = nullptr;
    // Held by unique_ptr so that a builder keeps its address when the vector grows. References
    // from AllocateDef and the pointers in freeDefs rely on that.
    std::vector<std::unique_ptr<SkillDef>> defs; // every builder, in the order made
    std::vector<SkillDef*> freeDefs;
    engine::Ref<engine::Transform> skillParent;
    std::vector<std::unique_ptr<SkillPool>> skillPools; // pool number n at n - 1
    // Starts at 1 because a poolNumber of 0 in SkillClass means that no pool exists yet.
    std::int32_t poolIndex = 1;
    // The root's scale as it was just before the latest SetScale, for ResetScale to put back.
    engine::Vector3 theScale;

    State() {
        GrowDefs(DEFAULTDEFPOOLCOUNT);
        // The manager is a behaviour of the battle's scene: a world torn down whole frees it
        // without its OnDestroy, which would have unbound it.
        engine::Engine::AddResetHook([this] { skillManager = nullptr; });
    }
    void GrowDefs(std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) {
            defs.push_back(std::make_unique<SkillDef>());
        }
        // Handed out first-made first.
        for (std::size_t i = defs.size(); i-- > defs.size() - static_cast<std::size_t>(count);) {
            // Pushed from the newest to the oldest because AllocateDef pops from the back. With
            // ten new builders the order is 9, 8 down to 0, so defs[0] is handed out first.
            freeDefs.push_back(defs[i].get());
        }
    }
};

// The first call builds the State, with its starting builders and its reset hook. The static never
// moves, so the hook can keep its captured pointer.
SkillFactory::State& SkillFactory::Get() {
    VOR_HOOK(&SkillFactory::Get);
    static State state;
    return state;
}

// --- builders ---

bool SkillFactory::SkillDef::Live() const {
    // Guards the setters and Create. The flag says only whether the builder is out, not to whom,
    // so a caller must drop its reference once Create has run.
    VOR_HOOK_AS(bool(SkillFactory::SkillDef::*)() const, &SkillFactory::SkillDef::Live, this);
    if (!m_out) {
        log::ErrorAt("SkillFactory.SkillDef", "the builder was handed back by Create and must not be used");
    }
    return m_out;
}

// Puts these fields back to their starting values, so that a setter the next holder leaves out
// does not pass on the previous holder's value. It also drops the builder's share in the index
// queue and its references to scene objects.
void SkillFactory::SkillDef::onFree() {
    VOR_HOOK(&SkillFactory::SkillDef::onFree, this);
    runtimeType = nullptr;
    name.clear();
    tag.clear();
    position = forward = targetPoint = {};
    isValideTargetPoint = false;
    skill = nullptr;
    owner = nullptr;
    releaser = nullptr;
    target = nullptr;
    index = 0;
    skillIndexs.reset();
    damageScaleFactor = scaleFactor = 1.0f;
}

// Generates one guarded setter per use. On a builder already handed back, Live logs the error and
// the value is dropped, yet the setter still returns the builder so the chain can run on. The hook
// spells out the full member type because SetBufferProps is overloaded and its bare address would
// be ambiguous.
#define VOR_DEF_SETTER(Setter, Type, body)                                                                             \
    SkillFactory::SkillDef& SkillFactory::SkillDef::Setter(Type value) {                                               \
        VOR_HOOK_AS(SkillFactory::SkillDef& (SkillFactory::SkillDef::*)(Type), &SkillFactory::SkillDef::Setter, this,  \
                    value);                                                                                            \
        if (Live()) {                                                                                                  \
            body;                                                                                                      \
        }                                                                                                              \
        return *this;                                                                                                  \
    }
// Two of the bodies below are comma expressions and need their parentheses, or the preprocessor
// would split them into extra macro arguments. In SetBufferProps the copy must come before the
// zeroing, since it would otherwise bring the speed value back. SetValideTargetPoint(false) has an
// effect only after SetTargetPoint, which sets the flag to true.
VOR_DEF_SETTER(SetIndexs, std::shared_ptr<SkillIndexQueue>, skillIndexs = std::move(value))
VOR_DEF_SETTER(SetIndex, std::int32_t, index = value)
VOR_DEF_SETTER(SetName, std::string_view, name.assign(value))
VOR_DEF_SETTER(SetTag, std::string_view, tag.assign(value))
VOR_DEF_SETTER(SetPosition, engine::Vector3, position = value)
VOR_DEF_SETTER(SetForward, engine::Vector3, forward = value)
VOR_DEF_SETTER(SetSkill, SkillData*, skill = value)
VOR_DEF_SETTER(SetOwner, engine::GameObject*, owner = value)
VOR_DEF_SETTER(SetReleaser, engine::Transform*, releaser = value)
VOR_DEF_SETTER(SetTarget, BaseCore*, target = value)
VOR_DEF_SETTER(SetTargetPoint, engine::Vector3, (targetPoint = value, isValideTargetPoint = true))
VOR_DEF_SETTER(SetValideTargetPoint, bool, isValideTargetPoint = value)
VOR_DEF_SETTER(SetDamageScaleFactor, float, damageScaleFactor = value)
VOR_DEF_SETTER(SetScaleFactor, float, scaleFactor = value)
VOR_DEF_SETTER(SetBufferProps, const SkillBufferProperties&,
               (bufferProps = value, bufferProps.moveSpeedPercent = 0.0f))
#undef VOR_DEF_SETTER

SkillFactory::SkillDef& SkillFactory::SkillDef::SetBufferProps() {
    VOR_HOOK_AS(SkillFactory::SkillDef & (SkillFactory::SkillDef::*)(), &SkillFactory::SkillDef::SetBufferProps, this);
    if (Live()) {
        // Replaces the whole snapshot, so values from an earlier SetBufferProps in the same chain
        // do not survive.
        bufferProps = SkillBufferProperties{};
    }
    return *this;
}

// Copies the modifiers field by field into the builder, so later changes to buff do not reach the
// skill. A modifier added to both types has to be added here as well, because nothing carries it
// over by itself.
SkillFactory::SkillDef& SkillFactory::SkillDef::SetBufferProps(const BufferProperties& buff) {
    VOR_HOOK_AS(SkillFactory::SkillDef & (SkillFactory::SkillDef::*)(const BufferProperties&),
                &SkillFactory::SkillDef::SetBufferProps, this, buff);
    if (Live()) {
        SkillBufferProperties& b = bufferProps;
        b.hotHurtRange = buff.hotHurtRange;
        b.electHurtRange = buff.electHurtRange;
        b.kineticHurtRange = buff.kineticHurtRange;
        b.hotHurtPercent = buff.hotHurtPercent;
        b.electHurtPercent = buff.electHurtPercent;
        b.kineticHurtPercent = buff.kineticHurtPercent;
        b.hitRateRange = buff.hitRateRange;
        b.hitRatePercent = buff.hitRatePercent;
        b.moveSpeedPercent = 0.0f;
        b.allDamagePercent = buff.allDamagePercent;
        b.critDamageRange = buff.critDamageRange;
        b.rageAllDamagePercent = buff.rageAllDamagePercent;
        b.critRange = buff.critRange;
        b.critPercent = buff.critPercent;
    }
    return *this;
}

// Returns nullptr when the builder was already handed back, when it has no runtime type, or when
// the pool yields no object. In the last two cases the builder is still cleared and returned, so a
// failed Create does not use one up.
AbstractSkill* SkillFactory::SkillDef::Create() {
    VOR_HOOK_AS(AbstractSkill* (SkillFactory::SkillDef::*)(), &SkillFactory::SkillDef::Create, this);
    if (!Live()) {
        return nullptr;
    }
    State& state = Get();
    AbstractSkill* s = runtimeType != nullptr ? Obtain(runtimeType) : nullptr;
    if (s != nullptr) {
        s->gameObject()->SetActive(true);
        s->Binding(name, tag, state.skillParent.get(), position, forward);
        s->BindingData(skill);
        s->BindingOwner(owner.get());
        s->BindingReleaser(releaser.get());
        s->BindingTarget(target.get());
        s->BindingTargetPoint(targetPoint, isValideTargetPoint);
        s->BindingBuffer(bufferProps);
        s->BindingManager(state.skillManager);
        s->SetIndexs(skillIndexs);
        s->SetIndex(index);
        s->damageScaleFactor = damageScaleFactor;
        s->scaleFactor = scaleFactor;
        // Comes after all the bindings, so whatever Release reads from the object belongs to this
        // spawn and not to its previous use.
        s->Release();
        if (state.skillManager != nullptr) {
            state.skillManager->OnSpawn(s);
        }
        Cache(s);
    }
    // Clears the fields that the bindings above read, so it must stay below them. The builder goes
    // on the free list only after that, already cleared for the next holder.
    onFree();
    ReleaseDef(*this);
    return s;
}

// Hands out the builder at the back of freeDefs and marks it as out. When the ten starting
// builders are all out, the eleventh call adds twenty, making thirty, and returns defs[10]. Reset
// trims such growth again.
SkillFactory::SkillDef& SkillFactory::AllocateDef() {
    VOR_HOOK_AS(SkillFactory::SkillDef & (*)(), &SkillFactory::AllocateDef);
    State& s = Get();
    if (s.freeDefs.empty()) {
        s.GrowDefs(20);
    }
    SkillDef* def = s.freeDefs.back();
    s.freeDefs.pop_back();
    def->m_out = true;
    return *def;
}

void SkillFactory::ReleaseDef(SkillDef& def) {
    VOR_HOOK(&SkillFactory::ReleaseDef, def);
    // A second hand-back does nothing. Without this check the builder would be on the free list
    // twice and two callers would fill in the same one.
    if (!def.m_out) {
        return;
    }
    def.m_out = false;
    Get().freeDefs.push_back(&def);
}

// A kind that is not in the table still gets a builder, only with a null runtime type. The setters
// work on it as usual, Create returns nullptr and the builder goes back to the pool.
SkillFactory::SkillDef& SkillFactory::CreateDef(SkillType type) {
    VOR_HOOK_AS(SkillFactory::SkillDef & (*)(SkillType), &SkillFactory::CreateDef, type);
    return AllocateDef().SetRuntimeType(RuntimeSkillType(type));
}

// SkillClass::Of returns one static record per class, so kinds that map to the same class also
// share a pool, as Bullet and Meteorite do with CannonSkill. Halo gives MainHaloSkill here, while
// CreateHalo picks between BlackHoleHaloSkill and HaloSkill.
SkillClass* SkillFactory::RuntimeSkillType(SkillType type) {
    VOR_HOOK(&SkillFactory::RuntimeSkillType, type);
    switch (type) {
    case SkillType::Bullet:
    case SkillType::Meteorite: return SkillClass::Of<CannonSkill>();
    case SkillType::Beam: return SkillClass::Of<BeamSkill>();
    case SkillType::MainGun: return SkillClass::Of<MainGunSkill>();
    case SkillType::Halo: return SkillClass::Of<MainHaloSkill>();
    case SkillType::Shield: return SkillClass::Of<ShieldSkill>();
    case SkillType::Landmine: return SkillClass::Of<LandmineSkill>();
    case SkillType::EMP: return SkillClass::Of<EMPSkill>();
    case SkillType::Teleport: return SkillClass::Of<TeleportSkill>();
    case SkillType::Buff: return SkillClass::Of<BuffSkill>();
    case SkillType::BestowBuff: return SkillClass::Of<BestowBuffSkill>();
    case SkillType::Uav: return SkillClass::Of<UavSkill>();
    case SkillType::RemoteUavExplode: return SkillClass::Of<RemoteUavExplodeSkill>();
    case SkillType::ColdSnap: return SkillClass::Of<ColdSnapSkill>();
    case SkillType::Blackhole: return SkillClass::Of<BlackHoleHaloSkill>();
    default: break;
    }
    // The other kinds join the table with their classes.
    VOR_ERROR("can't found :" + SkillTypeName(type));
    return nullptr;
}

// Makes a halo in one call, choosing the class from the skill record. A null record counts as an
// ordinary halo, and no releaser or target point is set.
AbstractSkill* SkillFactory::CreateHalo(std::string_view name, std::string_view tag, engine::Vector3 pos,
                                        engine::Vector3 fwd, SkillData* skill, engine::GameObject* owner,
                                        BaseCore* tgt, std::int32_t skillIndex) {
    VOR_HOOK(&SkillFactory::CreateHalo, name, tag, pos, fwd, skill, owner, tgt, skillIndex);
    SkillDef& def = skill != nullptr && skill->haloType() == HaloType::BlackHole ? CreateDef<BlackHoleHaloSkill>()
                                                                                  : CreateDef<HaloSkill>();
    return def.SetIndex(skillIndex)
        .SetName(name)
        .SetTag(tag)
        .SetPosition(pos)
        .SetForward(fwd)
        .SetSkill(skill)
        .SetOwner(owner)
        .SetTarget(tgt)
        .SetBufferProps()
        .Create();
}

// --- the factory ---

void SkillFactory::Build(engine::Transform* parent) {
    // Sets the root that new templates are parented to and that Create passes to Binding. Copies
    // take their parent from their template, so a template made before this call does not bring
    // its copies under the new root.
    VOR_HOOK(&SkillFactory::Build, parent);
    Get().skillParent = parent;
}

// A null manager is allowed: Create and Recycle then skip their reports to it.
void SkillFactory::Init(ISkillManager* mgr) {
    VOR_HOOK(&SkillFactory::Init, mgr);
    Get().skillManager = mgr;
}

ISkillManager* SkillFactory::skillManager() {
    VOR_HOOK(&SkillFactory::skillManager);
    return Get().skillManager;
}

engine::Transform* SkillFactory::skillParent() {
    VOR_HOOK(&SkillFactory::skillParent);
    return Get().skillParent.get();
}

// Remembers the root's present scale and applies a uniform one; without a root it does nothing.
// Pair each call with ResetScale: from a scale of 1, SetScale(2) and then SetScale(3) leave 2
// remembered, so ResetScale returns to 2 and not to 1.
void SkillFactory::SetScale(float scale) {
    VOR_HOOK(&SkillFactory::SetScale, scale);
    State& s = Get();
    if (engine::Transform* root = s.skillParent.get()) {
        s.theScale = root->localScale();
        root->SetLocalScale({scale, scale, scale});
    }
}

void SkillFactory::ResetScale() {
    VOR_HOOK(&SkillFactory::ResetScale);
    State& s = Get();
    if (engine::Transform* root = s.skillParent.get()) {
        root->SetLocalScale(s.theScale);
    }
}

// Looks a pool up without making one, unlike Obtain. Number 1 is at index 0, and a null type, a
// class still at 0 or a number past the end gives nullptr.
SkillFactory::SkillPool* SkillFactory::PoolOf(SkillClass* type) {
    VOR_HOOK(&SkillFactory::PoolOf, type);
    State& s = Get();
    if (type == nullptr || type->poolNumber <= 0 || type->poolNumber > static_cast<std::int32_t>(s.skillPools.size())) {
        return nullptr;
    }
    return s.skillPools[static_cast<std::size_t>(type->poolNumber - 1)].get();
}

// Finds or makes the pool of a class and takes one object from it. The type must not be null;
// Create checks that before calling.
AbstractSkill* SkillFactory::Obtain(SkillClass* type) {
    VOR_HOOK(&SkillFactory::Obtain, type);
    State& s = Get();
    if (type->poolNumber == 0) {
        // The counter and the vector grow together, which keeps pool number n at index n - 1. The
        // number stays in the static SkillClass, so pools must not be removed or reordered while
        // the program runs.
        type->poolNumber = s.poolIndex++;
        s.skillPools.push_back(std::make_unique<SkillPool>(type, type->poolNumber));
    }
    SkillPool* pool = PoolOf(type);
    // True when the pool has no template, as on first use. A fresh template is built and kept
    // inactive, and Create makes one copy from it for the Spawn below to take.
    if (!pool->CanSpawn()) {
        engine::GameObject* go = engine::GameObject::Create(std::string(type->name) + "-Origin");
        go->SetLayer(LayerManager::skillLayer());
        AbstractSkill* origin = type->add(go);
        go->SetActive(false);
        if (engine::Transform* root = s.skillParent.get()) {
            // Copy reads the parent from the template, so this line also decides where the later
            // copies go.
            go->transform()->SetParent(root, false);
        }
        pool->Create(origin, 1);
    }
    return pool->Spawn();
}

// Appends the skill, which keeps the list in spawn order. Holes are squeezed out only when the
// vector is full and would otherwise have to grow. With a capacity of four, [A, empty, C, empty]
// becomes [A, C], C's CacheSlot goes from 2 to 1 and the new skill takes slot 2.
void SkillFactory::Cache(AbstractSkill* skill) {
    VOR_HOOK(&SkillFactory::Cache, skill);
    State& s = Get();
    auto& caches = s.skillCaches;
    if (caches.size() == caches.capacity() && s.cacheHoles > 0) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < caches.size(); ++i) {
            // An entry is kept only if its object points back at it, so an object listed twice
            // keeps just the place it knows. Writing in place works because out never runs ahead
            // of i.
            if (AbstractSkill* live = caches[i].get(); live != nullptr && live->CacheSlot == static_cast<int>(i)) {
                live->CacheSlot = static_cast<std::int32_t>(out);
                caches[out++] = live;
            }
        }
        caches.resize(out);
        s.cacheHoles = 0;
    }
    skill->CacheSlot = static_cast<std::int32_t>(caches.size());
    caches.emplace_back(skill);
}

// Empties the entry instead of erasing it, so the other objects keep their CacheSlot and a loop by
// index, as in Reset, does not skip anyone.
void SkillFactory::Uncache(AbstractSkill* skill) {
    VOR_HOOK(&SkillFactory::Uncache, skill);
    State& s = Get();
    const std::int32_t slot = skill->CacheSlot;
    // The entry must really hold this skill; a slot of -1 or an outdated one would otherwise clear
    // another object's place or read outside the list.
    if (slot >= 0 && static_cast<std::size_t>(slot) < s.skillCaches.size() && s.skillCaches[slot].get() == skill) {
        s.skillCaches[static_cast<std::size_t>(slot)] = nullptr;
        ++s.cacheHoles;
    }
    skill->CacheSlot = -1;
}

std::size_t SkillFactory::CachedSkills() {
    VOR_HOOK(&SkillFactory::CachedSkills);
    State& s = Get();
    return s.skillCaches.size() - s.cacheHoles;
}

std::int32_t SkillFactory::DefPoolSize() {
    VOR_HOOK(&SkillFactory::DefPoolSize);
    return static_cast<std::int32_t>(Get().defs.size());
}

std::int32_t SkillFactory::DefsOut() {
    VOR_HOOK(&SkillFactory::DefsOut);
    State& s = Get();
    return static_cast<std::int32_t>(s.defs.size() - s.freeDefs.size());
}

// Ends an object's use and returns it to its pool. Null and objects already in a pool are ignored,
// so a second call is harmless. The manager is told before Reset, while the object still carries
// the values of its use.
void SkillFactory::Recycle(AbstractSkill* skill) {
    VOR_HOOK(&SkillFactory::Recycle, skill);
    if (skill == nullptr || skill->InPool()) {
        return;
    }
    State& s = Get();
    // Done first, so that objects parented to the skill are not deactivated or reused along with
    // it.
    skill->transform()->DetachChildren();
    if (s.skillManager != nullptr) {
        s.skillManager->UnSpawn(skill);
    }
    skill->Reset();
    Uncache(skill);
    // Read after Reset, as is PoolSlot in Despawn, so Reset must leave both alone. An object whose
    // number names no pool is reset and unlisted but not queued anywhere.
    const std::int32_t number = skill->PoolType;
    if (number > 0 && number <= static_cast<std::int32_t>(s.skillPools.size())) {
        s.skillPools[static_cast<std::size_t>(number - 1)]->Despawn(skill);
    }
}

void SkillFactory::Reset() {
    VOR_HOOK(&SkillFactory::Reset);
    State& s = Get();
    // Cleared before the skills end, so a Recycle that runs during their ends no longer calls
    // UnSpawn. Init has to bind a manager again for the next battle.
    s.skillManager = nullptr;
    // Recycled objects left their place empty, so this ends exactly the live ones, in order.
    for (std::size_t i = 0; i < s.skillCaches.size(); ++i) {
        // Read afresh by index on each pass, since an end that recycles its skill changes this
        // list while the loop runs.
        if (AbstractSkill* skill = s.skillCaches[i].get()) {
            skill->DestroyTrigger();
        }
    }
    for (const engine::Ref<AbstractSkill>& ref : s.skillCaches) {
        // An object whose end did not recycle it still holds a slot here. The list is about to be
        // emptied, so the slot must not outlive it.
        if (AbstractSkill* skill = ref.get(); skill != nullptr && skill->CacheSlot >= 0) {
            skill->CacheSlot = -1;
        }
    }
    s.skillCaches.clear();
    s.cacheHoles = 0;
    for (auto& pool : s.skillPools) {
        pool->Balance(MAXSKILLPOOLCOUNT);
    }
    // Shrinks the builder pool after a peak. With thirty builders all handed back, the first
    // fifteen stay; if defs[20] is still out, sixteen stay.
    if (s.defs.size() > static_cast<std::size_t>(MAXDEFPOOLCOUNT)) {
        std::vector<std::unique_ptr<SkillDef>> kept;
        for (std::size_t i = 0; i < s.defs.size(); ++i) {
            // A builder still out stays with its holder.
            if (i < static_cast<std::size_t>(MAXDEFPOOLCOUNT) || s.defs[i]->m_out) {
                kept.push_back(std::move(s.defs[i]));
            }
        }
        s.defs = std::move(kept);
        // The old list still points at builders destroyed by the assignment above, so it is
        // rebuilt from those kept, again with the earliest at the back.
        s.freeDefs.clear();
        for (std::size_t i = s.defs.size(); i-- > 0;) {
            if (!s.defs[i]->m_out) {
                s.freeDefs.push_back(s.defs[i].get());
            }
        }
    }
    SkillResourcer::Reset();
}

// --- pools ---

AbstractSkill* SkillFactory::SkillPool::Copy() {
    // Builds a new inactive object by adding the class's component; only the parent and layer come
    // from the template, not its component's values. The template must exist, which Create and
    // Spawn check first.
    VOR_HOOK(&SkillFactory::SkillPool::Copy, this);
    AbstractSkill* origin = m_baseSkill.get();
    engine::GameObject* from = origin->gameObject();
    engine::GameObject* go = engine::GameObject::Create(m_class->name, from->transform()->parent());
    go->SetLayer(from->layer());
    go->SetActive(false);
    AbstractSkill* copy = m_class->add(go);
    copy->PoolType = m_type;
    return copy;
}

// Sets the flag that Recycle tests, then appends at the end, so objects are reused oldest first.
void SkillFactory::SkillPool::PushFree(AbstractSkill* skill) {
    VOR_HOOK(&SkillFactory::SkillPool::PushFree, this, skill);
    skill->SetInPool(true);
    m_spawned.emplace_back(skill);
}

// Takes the oldest free object by moving m_head on instead of shifting the vector each time. A
// null result means an empty queue or an entry whose object is gone, and Spawn makes a new copy in
// either case.
AbstractSkill* SkillFactory::SkillPool::PopFree() {
    VOR_HOOK(&SkillFactory::SkillPool::PopFree, this);
    if (m_head >= m_spawned.size()) {
        return nullptr;
    }
    AbstractSkill* s = m_spawned[m_head++].get();
    if (m_head == m_spawned.size()) {
        m_spawned.clear();
        m_head = 0;
    } else if (m_head >= 32 && m_head * 2 >= m_spawned.size()) {
        // Drops the used front part once it holds at least 32 entries and half the vector, so no
        // more entries are moved than were popped. With 100 entries that happens when m_head
        // reaches 50.
        m_spawned.erase(m_spawned.begin(), m_spawned.begin() + static_cast<std::ptrdiff_t>(m_head));
        m_head = 0;
    }
    if (s != nullptr) {
        s->SetInPool(false);
    }
    return s;
}

// Removes in constant time by moving the last entry into the gap, so the list keeps no order.
// Removing A from [A, B, C] gives [C, B], and C's PoolSlot becomes 0. The skill must really be at
// its PoolSlot, or another object would be dropped.
void SkillFactory::SkillPool::RemoveUsed(AbstractSkill* skill) {
    VOR_HOOK(&SkillFactory::SkillPool::RemoveUsed, this, skill);
    const std::size_t slot = static_cast<std::size_t>(skill->PoolSlot);
    if (slot != m_despawned.size() - 1) {
        m_despawned[slot] = m_despawned.back();
        if (AbstractSkill* moved = m_despawned[slot].get()) {
            moved->PoolSlot = static_cast<std::int32_t>(slot);
        }
    }
    m_despawned.pop_back();
    skill->PoolSlot = -1;
}

// Clears the pool marks first, so code still holding the object does not take it for a pooled or
// listed one. Callers take it off the lists themselves.
void SkillFactory::SkillPool::DestroyObject(AbstractSkill* skill) {
    VOR_HOOK(&SkillFactory::SkillPool::DestroyObject, this, skill);
    skill->SetInPool(false);
    skill->PoolSlot = -1;
    engine::Object::Destroy(skill->gameObject());
}

void SkillFactory::SkillPool::Create(AbstractSkill* skill, std::int32_t count) {
    VOR_HOOK(&SkillFactory::SkillPool::Create, this, skill, count);
    m_baseSkill = skill;
    // Handed-out objects end first (unlisted, reset, back here), then everything goes.
    std::vector<engine::Ref<AbstractSkill>> used = m_despawned;
    // Walks a copy, because an end that recycles reaches RemoveUsed, which reorders m_despawned.
    // The InPool test skips objects that an earlier end has already returned.
    for (const auto& ref : used) {
        if (AbstractSkill* s = ref.get(); s != nullptr && !s->InPool()) {
            s->DestroyTrigger();
        }
    }
    // What is still listed here did not recycle when it ended, so it is reset and destroyed
    // directly.
    for (const auto& ref : m_despawned) {
        if (AbstractSkill* s = ref.get()) {
            s->Reset();
            DestroyObject(s);
        }
    }
    // Starts at m_head, since the entries before it have already been handed out.
    for (std::size_t i = m_head; i < m_spawned.size(); ++i) {
        if (AbstractSkill* s = m_spawned[i].get()) {
            s->Reset();
            DestroyObject(s);
        }
    }
    m_despawned.clear();
    m_spawned.clear();
    m_head = 0;
    for (std::int32_t i = 0; i < count && m_baseSkill; ++i) {
        PushFree(Copy());
    }
}

// Gives the oldest free object or a new copy, and nullptr only if a copy is needed and there is no
// template. The object comes back active and listed as handed out.
AbstractSkill* SkillFactory::SkillPool::Spawn() {
    VOR_HOOK(&SkillFactory::SkillPool::Spawn, this);
    AbstractSkill* s = PopFree();
    if (s == nullptr) {
        if (!m_baseSkill) {
            return nullptr;
        }
        s = Copy();
    }
    s->PoolType = m_type;
    s->gameObject()->SetActive(true);
    // Taken before the append, so it is the index the new entry will get.
    s->PoolSlot = static_cast<std::int32_t>(m_despawned.size());
    m_despawned.emplace_back(s);
    return s;
}

// Queues a handed-out object for reuse. An object with another pool's number is left untouched,
// and one with this number that is neither listed nor free is destroyed.
void SkillFactory::SkillPool::Despawn(AbstractSkill* skill) {
    VOR_HOOK(&SkillFactory::SkillPool::Despawn, this, skill);
    if (skill == nullptr || skill->PoolType != m_type) {
        return;
    }
    skill->gameObject()->SetActive(false);
    const std::int32_t slot = skill->PoolSlot;
    if (slot >= 0 && static_cast<std::size_t>(slot) < m_despawned.size() && m_despawned[slot].get() == skill) {
        RemoveUsed(skill);
        PushFree(skill);
    } else if (!skill->InPool()) {
        DestroyObject(skill);
    }
}

void SkillFactory::SkillPool::Balance(std::int32_t count) {
    VOR_HOOK(&SkillFactory::SkillPool::Balance, this, count);
    // Each pass works on the last entry, and the list shrinks when that entry is dead, when its
    // end recycles it, or through RemoveUsed below.
    while (!m_despawned.empty()) {
        AbstractSkill* s = m_despawned.back().get();
        if (s == nullptr) {
            m_despawned.pop_back();
            continue;
        }
        s->DestroyTrigger();
        if (!m_despawned.empty() && m_despawned.back().get() == s) {
            // An end that did not recycle: the object still goes back reset, once.
            RemoveUsed(s);
            s->Reset();
            s->gameObject()->SetActive(false);
            PushFree(s);
        }
    }
    // With a count of 15 and 20 free objects, the five oldest are destroyed. PopFree shortens the
    // queue even when it returns null, so entries without an object cannot stall the loop.
    while (FreeCount() > static_cast<std::size_t>(count)) {
        if (AbstractSkill* s = PopFree()) {
            s->Reset();
            DestroyObject(s);
        }
    }
}

} // namespace vor
