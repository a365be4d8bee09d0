/*
 * Sets up two ships facing off and turns key presses into shots and shield changes. Enabling the
 * bench takes over the shared instance, spawns both ships and builds their cores from fresh data;
 * Update then reads the keys, and disabling destroys the ships. Each shot first rewrites the skill
 * record from the bench's current settings, so edits made between shots take effect on the next
 * one. The refs to ships, cores and muzzle filled in by OnEnable are what Fire and SwitchShield
 * work on, so both need it to have run first.
 */
#include "battle/editor/EditSkillManager.h"

#include <algorithm>

#include "battle/core/GameProxy.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/ShipStatus.h"
#include "battle/units/skills/Muzzle.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/VirtualSkill.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::SkillEditor {
namespace {

// An unset slot gives an empty name, so clearing a slot on the bench also clears the name left in
// the record by an earlier shot.
std::string NameOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->name() : std::string();
}

engine::GameObject* Spawn(const engine::Template* original) {
    engine::GameObject* go = engine::Object::Instantiate(*original);
    go->SetActive(true);
    return go;
}

} // namespace

void EditSkillManager::OnEnable() {
    VOR_HOOK(&EditSkillManager::OnEnable, this);
    // The previous bench gives up its ships before this one spawns its own, so two pairs never
    // share the scene. Dispose empties the refs, so running it again when that bench is disabled
    // finds nothing left to destroy.
    if (EditSkillManager* other = s_instance.get(); other != nullptr && other != this) {
        other->Dispose();
        other->gameObject()->SetActive(false);
    }
    s_instance = this;
    VOR_FAIL_NULL(mySpaceship);
    VOR_FAIL_NULL(myTarget);
    // These names last only until the first shot, since Fire writes all three again from the
    // bench's effect slots.
    if (skill) {
        skill->SetEnemyValideMask("1");
        skill->hitEffect = "A";
        skill->destroyEffect = "B";
        skill->airEffect = "C";
    }

    // With the default vectors the firing ship stands at x -130 and the target at x 110, 240
    // apart. The quarter turn about Y lays the firing ship's z axis along that line.
    engine::GameObject* firing = Spawn(mySpaceship);
    firing->transform()->SetPosition(m_leftVector);
    firing->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    m_currentSpaceship = firing;
    m_currentCore = firing->GetComponent<Core>();

    engine::GameObject* target = Spawn(myTarget);
    target->transform()->SetPosition(m_rightVector);
    m_targetSpaceship = target;
    m_targetCore = target->GetComponent<Core>();

    // The target gets its hull from coreBlood and a shield of its own with 1000 points, which is
    // what the D key later works on. A template without a Core is logged, and the rest of the
    // setup still runs.
    if (Core* core = m_targetCore.get()) {
        auto data = std::make_shared<SpaceshipData>();
        data->maxHp = coreBlood;
        data->SetCurHp(coreBlood);
        data->subType = 6;
        data->objectTag = "Rivalry";
        data->shield = std::make_shared<ShieldData>();
        data->shield->maxHp = 1000;
        data->shield->effect = shieldEffect;
        core->Build(nullptr, data, "", {5000.0f, 5000.0f, 5000.0f});
    } else {
        VOR_ERROR("the target template has no Core");
    }

    // The search includes inactive children and keeps only the first muzzle found. Fire stops
    // early if there was none.
    m_currentMuzzle = firing->GetComponentInChildren<Muzzle>(true);
    if (Core* core = m_currentCore.get()) {
        if (core->Engine() != nullptr) {
            core->Engine()->ShutDown();
        }
        // Each maximum is paired with an equal current value, so the hull and all four sections
        // start undamaged. The data is filled in before Build receives it, and the state changes
        // only after the core is built.
        auto data = std::make_shared<SpaceshipData>();
        data->maxHp = coreBlood;
        data->SetCurHp(coreBlood);
        data->maxBowLife = data->curBowLife = coreBlood;
        data->maxPoopLife = data->curPoopLife = coreBlood;
        data->maxLeftWingLife = data->curLeftWingLife = coreBlood;
        data->maxRightWingLife = data->curRightWingLife = coreBlood;
        data->objectTag = "Client";
        core->Build(nullptr, data, "", {1000.0f, 1000.0f, 1000.0f});
        core->ChangeState(ShipStatus::Idle);
    } else {
        VOR_ERROR("the firing template has no Core");
    }
}

void EditSkillManager::OnDisable() {
    VOR_HOOK(&EditSkillManager::OnDisable, this);
    Dispose();
}

void EditSkillManager::Dispose() {
    VOR_HOOK(&EditSkillManager::Dispose, this);
    // Resetting each ref after destroying its ship lets Dispose be called repeatedly, and makes
    // the key checks in Update fail until ships are spawned again.
    for (engine::Ref<engine::GameObject>* ship : {&m_currentSpaceship, &m_targetSpaceship}) {
        if (engine::GameObject* go = ship->get()) {
            engine::Object::Destroy(go);
        }
        ship->reset();
    }
}

void EditSkillManager::Update() {
    VOR_HOOK(&EditSkillManager::Update, this);
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && m_currentSpaceship) {
        Fire();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::D) && m_targetSpaceship) {
        SwitchShield();
    }
}

void EditSkillManager::SwitchShield() {
    VOR_HOOK(&EditSkillManager::SwitchShield, this);
    // Without a target core, without a defense controller, or with an empty one, the key press
    // does nothing.
    const Core* target = m_targetCore.get();
    DefenseController* shield = target != nullptr ? target->Defense() : nullptr;
    if (shield == nullptr || shield->IsEmpty()) {
        return;
    }
    if (shield->IsOpen()) {
        shield->ShutDown();
    } else {
        shield->Launch();
    }
}

void EditSkillManager::Fire() {
    VOR_HOOK(&EditSkillManager::Fire, this);
    if (!skill) {
        return;
    }
    engine::GameObject* firing = m_currentSpaceship.get();
    Core* target = m_targetCore.get();
    Muzzle* muzzle = m_currentMuzzle.get();
    VOR_FAIL_NULL(firing);
    VOR_FAIL_NULL(target);
    VOR_FAIL_NULL(muzzle);
    const engine::Vector3 targetPosition = target->transform()->position();
    // The aim point lies 50 units from the target on the side of the firing ship. With the default
    // places the direction is (-1, 0, 0), so the point is at x 110 - 50 = 60.
    const engine::Vector3 point =
        targetPosition + (firing->transform()->position() - targetPosition).normalized() * 50.0f;

    // The index counts from zero and the type from one, so index 0 selects type 1. This must come
    // before the type check below, which reads the record.
    skill->SetSkillType(skilltypeIndex + 1);
    // A buff is added once: pressing Space again must not stack the same buff on every hit.
    for (const std::shared_ptr<BufferData>& buff : buffData) {
        // The comparison is by pointer: two separate buff objects with equal contents count as
        // different, and null entries are skipped.
        const auto& held = skill->bufferDatas();
        if (buff && std::find(held.begin(), held.end(), buff) == held.end()) {
            skill->AddBufferData(buff);
        }
    }
    if (skill->type() == SkillType::Buff) {
        skill->SetPlayerValideMask("1,20");
    }
    skill->SetEnemyValideMask("1");
    skill->SetAttakMask("1,20");
    skill->bufferRate = 1.0f;
    // These are the names EditSkillLoader::LoadObject compares with the objects in the same slots,
    // so record and loader agree only while both read this bench.
    skill->muzzleEffect = NameOf(MuzzleEffect);
    skill->bulletEffect = NameOf(BulletEffect);
    skill->hitEffect = NameOf(HitEffect);
    skill->trailEffect = NameOf(TrailEffect);
    skill->destroyEffect = NameOf(DestoryEffect);
    skill->airEffect = NameOf(AirExplosion);
    skill->haloEffect = NameOf(HaloEffect);

    // The indexes are requested once the record has its type, buffs and effect names, so anything
    // read from it here belongs to this shot.
    auto indexes = std::make_shared<SkillIndexQueue>(GameProxy::Instance().GetSkillIndexs(skill.get()));
    engine::Transform* releaser = muzzle->transform();
    SkillFactory::CreateDef<VirtualSkill>()
        .SetIndexs(std::move(indexes))
        .SetName("Skill")
        .SetTag(firing->tag())
        .SetPosition(releaser->position())
        .SetForward(releaser->forward())
        .SetSkill(skill.get())
        .SetOwner(firing)
        .SetReleaser(releaser)
        .SetTarget(target)
        .SetTargetPoint(point)
        .SetValideTargetPoint(isValidePoint)
        .SetBufferProps()
        .Create();
}

} // namespace vor::SkillEditor
