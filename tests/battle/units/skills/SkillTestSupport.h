/*
 * Gives the skill tests a battle small enough to watch: skills made through SkillFactory report to
 * doubles that log the call and answer from a preset field. A skill reaches RecordingRoutes
 * through the GM of a RoutingSkillManager, and its effects come from the PlainLoader that
 * SkillTest installs. SkillFactory and SkillResourcer keep static state, so SkillTest resets it on
 * both sides of a case. The fixture also owns the ship and skill records, because the skills are
 * handed raw pointers to them.
 */
#pragma once
// Shared pieces of the skill tests: a battle routing that writes down what the skills ask of
// it, a skill manager bound to it, an effect loader that makes plain objects, a probe skill
// kind that opens its protected steps, and unit builders.

#include <memory>
#include <string>
#include <vector>

#include "battle/rules/BattleHost.h"
#include "battle/rules/IManager.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AttackSkill.h"
#include "battle/units/skills/ISkillManager.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/SkillResourcer.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/physics/Physics.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {

// The damage calls log before they answer, so a hit refused with `accept` set to false still
// appears in `calls`. An entry is a word for the kind of target, a space and the object's name,
// such as "Ship A" for an object named A.
class RecordingRoutes : public IManager {
public:
    bool DamageSpaceship(Core* core, engine::Collider*, AbstractSkill*, float distance, engine::Vector3 point) override {
        calls.push_back("Ship " + core->gameObject()->name());
        lastDistance = distance;
        lastPoint = point;
        return accept;
    }
    // Leaves lastDistance and lastPoint alone: after a shield hit they still hold what an earlier
    // ship or skill hit wrote.
    bool DamageDefender(Core* core, engine::Collider*, AbstractSkill*, float, engine::Vector3) override {
        calls.push_back("Shield " + core->gameObject()->name());
        return accept;
    }
    bool DamageUav(UAVCore* drone, AbstractSkill*, float) override {
        calls.push_back("Drone " + drone->gameObject()->name());
        return accept;
    }
    // Keeps the distance but not the point, so lastPoint still belongs to the last ship hit.
    bool DamageSkill(AbstractSkill* other, engine::Collider*, AbstractSkill*, float distance, engine::Vector3) override {
        calls.push_back("Skill " + other->gameObject()->name());
        lastDistance = distance;
        return accept;
    }
    // Adding and removing go into the same list as the damage, which lets a test check their order
    // against the hits.
    void AddSkill(AbstractSkill* skill) override { calls.push_back("Add " + skill->gameObject()->name()); }
    void RemoveSkill(AbstractSkill* skill) override { calls.push_back("Remove " + skill->gameObject()->name()); }
    void PlaySound(engine::GameObject*) override { ++sounds; }

    std::vector<std::string> calls;
    bool accept = true;
    float lastDistance = 0.0f;
    engine::Vector3 lastPoint;
    int sounds = 0;
};

// Lists nothing; hands the routing out.
class RoutingSkillManager : public ISkillManager {
public:
    // The routing is borrowed and has to outlive this manager, whose destructor still ends skills
    // that may report to it. The fixture's `routes` does so for a manager local to a test.
    explicit RoutingSkillManager(IManager* gm) : m_gm(gm) {}
    // Ends the skills it was handed while it still lives, as the battle's manager does when it
    // goes: a skill ended later would route through a manager that is gone.
    ~RoutingSkillManager() override { SkillFactory::Reset(); }
    void Initialize() override {}
    // Counted but not kept, so GetSkill and GetAllSkills stay empty however many skills have
    // spawned.
    void OnSpawn(AbstractSkill*) override { ++spawned; }
    void UnSpawn(AbstractSkill*) override { ++unspawned; }
    AbstractSkill* GetSkill(std::int32_t) const override { return nullptr; }
    const std::vector<engine::Ref<AbstractSkill>>& GetAllSkills() const override { return m_none; }
    void Reset() override {}
    IManager* GM() const override { return m_gm; }
    int spawned = 0;
    int unspawned = 0;

private:
    IManager* m_gm;
    // Stays empty; it exists because GetAllSkills returns a reference and needs a vector that
    // lives on after the call.
    std::vector<engine::Ref<AbstractSkill>> m_none;
};

// Effects are plain objects named after the resource; names listed in `existing` exist.
class PlainLoader : public SkillLoader {
public:
    // A name under three characters gives null and is not logged: "ab" is refused, "Hit" is
    // loaded.
    engine::GameObject* LoadObject(std::string_view name) override {
        if (name.size() < 3) {
            return nullptr;
        }
        loaded.emplace_back(name);
        return engine::GameObject::Create(name);
    }
    void UnloadObject(std::string_view name, engine::GameObject* obj, float duration) override {
        if (obj != nullptr) {
            unloaded.push_back(std::string(name) + "@" + std::to_string(duration));
            engine::Object::DestroyImmediate(obj);
        }
    }
    // The same answer for whatever object is passed, null included; a test changes it through the
    // field.
    float GetObjectDuration(engine::GameObject*) override { return duration; }
    std::vector<std::string> loaded;
    std::vector<std::string> unloaded;
    float duration = 1.0f;
};

// A kind that opens the protected steps to the tests.
class ProbeSkill : public AttackSkill {
public:
    static constexpr std::string_view ClassName = "ProbeSkill";
    using AbstractSkill::onCheckValideDefender;
    using AbstractSkill::onCheckValideSkill;
    using AbstractSkill::onCheckValideSpaceship;
    using AbstractSkill::onCheckValideUav;
    using AbstractSkill::onConverName;
    using AbstractSkill::onLogicProcessCollision;
    using AbstractSkill::onLogicProcessCollisionDefender;
    using AttackSkill::onCheckDefender;
    using AttackSkill::onCheckSkill;
    using AttackSkill::onCheckSpaceship;
    using AttackSkill::onCheckUAV;
    using AttackSkill::onTriggerSkill;
    using AttackSkill::onLoadAtPoint;
    using AttackSkill::onLoadMuzzle;
    using AttackSkill::onUnLoadMuzzle;
    using AttackSkill::onLoadBullet;
    using AttackSkill::onUnLoadBullet;
    engine::GameObject* Body() const { return m_bodyObject.get(); }

    void SetMainCollider(engine::Collider* c) { m_mainCollider = c; }
    // Sets the flag and nothing more: DestroyTrigger is not called from here.
    void Kill() { m_isDead = true; }
    void SetReady(bool ready) { m_isReady = ready; } // as a kind does while it loads
    float Timer() const { return m_lifeTimer; }
    float CardinalValue() const { return m_cardinal; }
    // Runs this skill's update by itself, without Engine::Step and so without a frame for other
    // objects.
    void Step() { Update(); }

    // The base is not called here or in ExitTrigger and ByTrigger, so these contacts leave a count
    // or an entry and have no further effect.
    void EnterTrigger(engine::Collider*) override { ++entered; }
    void ExitTrigger(engine::Collider*) override { ++left; }
    void ByTrigger(AbstractSkill* other, engine::Collider*) override { byTrigger.push_back(other); }
    // Unlike ByTrigger this goes on after recording, into the collision logic, with 0 as the last
    // argument.
    void ByTriggerDefender(Core* core, engine::Collider* c) override {
        defenders.push_back(core);
        onLogicProcessCollisionDefender(core, c, 0.0f);
    }
    // The count and the index are taken before the base ends the skill. A skill ended twice shows
    // as `ends` at 2, and the shared log gives the order in which several skills ended.
    void DestroyTrigger() override {
        ++ends;
        if (endLog != nullptr) {
            endLog->push_back(Index());
        }
        AttackSkill::DestroyTrigger();
    }
    std::vector<AbstractSkill*> byTrigger;
    std::vector<Core*> defenders;
    // Shared by all probes and not cleared by the fixture. A test that points it at its own vector
    // must set it back to null before that vector goes, since skills ended later would still write
    // to it.
    static inline std::vector<std::int32_t>* endLog = nullptr;
    int hits = 0;
    int ends = 0;
    int entered = 0;
    int left = 0;
    bool dieInUpdate = false;

protected:
    // The flag is set after the base update, so the skill dies within a frame whose normal work is
    // done, whereas Kill marks it from outside.
    void onUpdate() override {
        AttackSkill::onUpdate();
        if (dieInUpdate) {
            m_isDead = true;
        }
    }
    // Counts in place of the base's handling of a hit, which is not run.
    void onHit(engine::Vector3, engine::Collider*) override { ++hits; }
};

class SkillTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::InitState(7);
        SkillFactory::Reset();
        SkillResourcer::SetLoader(&loader);
        BattleHost::Reset();
    }
    void TearDown() override {
        // Skills go first, while the loader is still installed and the records they point to still
        // exist.
        SkillFactory::Reset();
        // The loader is a member of this fixture, so the static pointer to it must not outlast the
        // case.
        SkillResourcer::SetLoader(nullptr);
        BattleHost::Reset();
        BattleTest::TearDown();
    }

    // A bare ship unit with a record of the given class, on the spaceship layer; on a
    // battlefield when a scene root is given.
    Core* Ship(const std::string& name, std::string_view tag, std::int32_t subType = 2, engine::Vector3 at = {},
               ISceneRoot* gm = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(BattleLayers::spaceship);
        go->transform()->SetPosition(at);
        auto data = std::make_shared<SpaceshipData>();
        data->subType = subType;
        // The tag is written to the record as well as to the object, so the two agree whichever is
        // read.
        data->objectTag = std::string(tag);
        data->maxHp = 100;
        data->SetCurHp(100);
        ships.push_back(data);
        Core* core = go->AddComponent<Core>();
        core->Build(gm, data, "", {1000.0f, 1000.0f, 1000.0f});
        return core;
    }
    std::shared_ptr<SkillData> Record(SkillType type = SkillType::Bullet) {
        auto d = std::make_shared<SkillData>();
        d->SetType(type);
        d->life = 10;
        // The fixture's share keeps the record alive when a caller passes Record().get() straight
        // to Probe; the returned pointer is gone at the end of that statement, while the skill
        // goes on using the raw one.
        records.push_back(d);
        return d;
    }
    ProbeSkill* Probe(SkillData* record, std::string_view tag = TagUtility::Client, engine::GameObject* owner = nullptr,
                      ISkillManager* mgr = nullptr) {
        // Runs on each call, with null by default: a second Probe without a manager replaces the
        // one the first was given.
        SkillFactory::Init(mgr);
        return SkillFactory::CreateDef<ProbeSkill>().SetSkill(record).SetTag(tag).SetOwner(owner).Create<ProbeSkill>();
    }

    PlainLoader loader;
    RecordingRoutes routes;
    std::vector<std::shared_ptr<SpaceshipData>> ships;
    std::vector<std::shared_ptr<SkillData>> records;
};

} // namespace vor::test
