/*
 * Runs a drone from launch to its return to the pool. Build ties it to an owner and its data and
 * registers it with the owner's drone controller and the scene; Update then scans, cools down its
 * devices, lets the muzzles fire and counts down the lifetime. Devices that are ready wait in a
 * second list until OnGetSkill hands one out. A drone ends through Recall, Explode or
 * SelfDestruction, each of which sets the dead flag first so that no other ending can follow. The
 * model goes back through ReturnModel, at once or after the explosion effect.
 */
#include "battle/units/ships/UAVCore.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/rules/DeviceData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/UnitTypeHelper.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/UAVMuzzle.h"
#include "battle/units/skills/AbstractSkill.h"
#include "core/time/HostCoroutineManager.h"
#include "core/util/GUtility.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

int TrailColorName() {
    // The static keeps the id after the first call, so the name is looked up once.
    static const int id = engine::Shader::PropertyToID("_TintColor");
    return id;
}

// Half the longest side for a box or mesh, so a box of 4 by 2 by 6 gives 3. Another kind of
// collider, or none at all, gives 0, since dynamic_cast of a null pointer is null.
float ColliderRadius(const engine::GameObject* go) {
    const auto* collider = go->GetComponentInChildren<engine::Collider>(true);
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
        return std::max({box->size.x, box->size.y, box->size.z}) * 0.5f;
    }
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) {
        return sphere->radius;
    }
    if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(collider)) {
        const engine::Vector3 size = mesh->bounds().size();
        return std::max({size.x, size.y, size.z}) * 0.5f;
    }
    return 0.0f;
}

// Searches depth first: a child's whole subtree is tried before its next sibling. The starting
// transform itself is not compared, and null means no match.
engine::Transform* FindRecursive(engine::Transform* t, std::string_view name) {
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (child->gameObject()->name() == name) {
            return child;
        }
        if (engine::Transform* found = FindRecursive(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void UAVCore::Awake() {
    VOR_HOOK(&UAVCore::Awake, this);
    BaseCore::Awake();
    m_maxRadius = ColliderRadius(gameObject());
    m_deviceCoreComparer = &DeviceCoreComparer::Default();
    m_uavEngine.Init(this);
    m_uavRadar.Init(this);
    m_muzzles = GetComponentsInChildren<UAVMuzzle>(true);
    for (UAVMuzzle* muzzle : m_muzzles) {
        // On a repeated tag emplace keeps the first muzzle. The later one stays in m_muzzles and
        // is still updated, but MuzzleFire cannot reach it by tag.
        if (!m_muzzleDic.emplace(muzzle->MuzzleTag, muzzle).second) {
            VOR_ERROR("duplicate MuzzleTag " + std::to_string(muzzle->MuzzleTag));
        }
    }
    m_engineAnimator = GetComponentInChildren<engine::Animator>(true);
}

void UAVCore::Build(Core* owner, std::shared_ptr<UavData> data, std::int32_t index, bool initPos) {
    VOR_HOOK(&UAVCore::Build, this, owner, data, index, initPos);
    // A drone taken again from the pool flies its launch leg again and forgets how it ended.
    if (m_built) {
        m_uavEngine.Init(this);
    }
    m_built = true;
    m_deadForNet = false;
    // A fresh object for each launch, so changes made by buffs in an earlier life do not carry
    // over.
    m_bufferProperties = std::make_shared<BufferProperties>();
    m_owner = owner;
    m_data = std::move(data);
    m_label = index;
    m_aliasName = owner != nullptr ? owner->AliasName() : std::string();
    m_gameManager = owner != nullptr ? static_cast<ISceneRoot*>(owner->GM()) : nullptr;
    // The remaining life is the use time less what has already passed: 30 with a cooldown of 10
    // leaves 20 seconds.
    m_lifeTime = m_data != nullptr ? static_cast<float>(m_data->useCD - m_data->uavCooldown) : -1.0f;
    m_target = nullptr;
    SetIsDead(false);
    m_limitDistance = m_data != nullptr ? m_data->lifeTDistance : 0.0f;
    m_comDeviceCores.clear();
    m_comProducedDeviceCores.clear();
    if (m_data != nullptr) {
        for (const auto& device : m_data->devices()) {
            // Only common devices that have a skill are kept, which is why later code can read
            // Skill() from this list without a null test.
            if (device != nullptr && device->Skill() != nullptr && device->Skill()->deviceType() == DeviceType::Common) {
                m_comDeviceCores.push_back(device);
                device->recover();
            }
        }
        // The stable sort leaves devices that compare equal in the order the data lists them.
        std::stable_sort(m_comDeviceCores.begin(), m_comDeviceCores.end(), *m_deviceCoreComparer);
        m_comProducedDeviceCores.reserve(m_comDeviceCores.size());
    }
    if (owner != nullptr && owner->Engine() != nullptr) {
        SetTrailColor(owner->Engine()->GetTrailColor());
    }
    if (initPos && owner != nullptr) {
        m_uavEngine.InitPosition(owner->MaxRadius());
    }
    // Registration comes last, so the drone controller and the scene receive a drone whose owner,
    // data and devices are already set.
    if (owner != nullptr && owner->Drone() != nullptr) {
        owner->Drone()->AddUav(this);
    }
    if (ISceneRoot* gm = m_gameManager.get()) {
        gm->AddUav(this);
    }
}

// Inactive renderers are coloured too, and a model without the engine node is left as it is.
void UAVCore::SetTrailColor(engine::Color color) {
    VOR_HOOK(&UAVCore::SetTrailColor, this, color);
    engine::Transform* node = FindRecursive(transform(), "Target_Engine");
    if (node == nullptr) {
        return;
    }
    for (engine::Renderer* r : node->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        GUtility::SetRenderColor(r, TrailColorName(), color);
    }
}

void UAVCore::Update() {
    VOR_HOOK(&UAVCore::Update, this);
    BaseCore::Update();
    if (m_data == nullptr) {
        return;
    }
    Core* owner = m_owner.get();
    // A drone does not outlive its owner: once the owner is gone, inactive or dead, it explodes.
    // After that, Explode returns early on each further update.
    if (owner == nullptr || !owner->gameObject()->activeInHierarchy() || owner->IsDead()) {
        Explode(true);
        return;
    }
    if (!IsDead()) {
        m_uavRadar.Scan();
        ProduceDevices();
    }
    // Runs for a dead drone as well, outside the test above, and onExplode keeps the effect at the
    // drone's current position.
    m_uavEngine.Refresh();
    if (engine::Animator* animator = m_engineAnimator.get()) {
        static const int dead = engine::Animator::StringToHash(ANIMATOR_DEAD);
        static const int power = engine::Animator::StringToHash(ANIMATOR_POWER);
        animator->SetBool(dead, IsDead());
        animator->SetFloat(power, 0.5f);
    }
    m_lifeTime -= FightTime::deltaTime();
    if (m_lifeTime > 0.0f || IsDead()) {
        return;
    }
    const float reach = owner->MaxRadius();
    // Distances are compared squared, which spares a root: with a reach of 10, a drone 8 away
    // gives 64 against 100 and counts as home.
    const bool home = (transform()->position() - owner->transform()->position()).sqrMagnitude() < reach * reach;
    // An expired drone is recalled when it gets within reach of its owner, or from wherever it is
    // once it is more than 3 seconds overdue.
    if (home || m_lifeTime < -3.0f) {
        Recall();
    }
}

// The quiet ending: the controller is told of a removal, not a destruction, and the model goes
// back at once without an explosion.
void UAVCore::Recall() {
    VOR_HOOK(&UAVCore::Recall, this);
    if (IsDead()) {
        return;
    }
    SetIsDead(true);
    if (Core* owner = m_owner.get(); owner != nullptr && owner->Drone() != nullptr) {
        owner->Drone()->RemoveUav(this);
    }
    RemoveNotice();
    ReturnModel();
}

void UAVCore::ProduceDevices() {
    VOR_HOOK(&UAVCore::ProduceDevices, this);
    const float dt = FightTime::deltaTime();
    const float cdPercent = m_bufferProperties != nullptr ? m_bufferProperties->deviceCDPercent : 0.0f;
    for (const auto& ref : m_comDeviceCores) {
        DeviceData* device = ref.get();
        // A device already waiting to be fired is skipped, so its next cooldown does not start
        // running until OnGetSkill has taken it off the list.
        if (!device->checkUseage() ||
            std::find(m_comProducedDeviceCores.begin(), m_comProducedDeviceCores.end(), device) !=
                m_comProducedDeviceCores.end()) {
            continue;
        }
        device->update(dt);
        if (device->canUse()) {
            device->resetCoolDown(GameMathf::Calculate(device->coolDown(), 0.0f, cdPercent));
            // The list borrows the pointer; the reference in m_comDeviceCores keeps the device
            // alive, so the two lists must be cleared together.
            m_comProducedDeviceCores.push_back(device);
        }
    }
    // Muzzles are updated after the cooldowns, so a device that becomes ready in this frame can
    // already be fired in it.
    for (UAVMuzzle* muzzle : m_muzzles) {
        if (muzzle != nullptr) {
            muzzle->OnUpdate(this);
        }
    }
}

// Hands out the first waiting device whose skill suits the target's type and distance, and removes
// it from the list. Null means no active ship as target or no device that fits.
DeviceData* UAVCore::OnGetSkill(SkillMask skillMask) {
    VOR_HOOK(&UAVCore::OnGetSkill, this, skillMask);
    (void)skillMask; // muzzles hand their kinds in; no filter is applied with them
    ShipCore* target = m_target.get();
    if (target == nullptr || !target->gameObject()->activeInHierarchy() || target->Type() != CoreType::Ship) {
        return nullptr;
    }
    // The cast relies on the Type test above, which lets only ships through.
    const SpaceshipData* data = static_cast<Core*>(target)->Data();
    const std::int32_t subType = data != nullptr ? data->subType : 0;
    const float d = (target->transform()->position() - transform()->position()).sqrMagnitude();
    for (std::size_t i = 0; i < m_comProducedDeviceCores.size(); ++i) {
        DeviceData* device = m_comProducedDeviceCores[i];
        const SkillData* skill = device->Skill();
        const float minRange = static_cast<float>(skill->minShootRange);
        const float maxRange = static_cast<float>(skill->maxShootRange);
        // Both range limits are exclusive and compared squared. With a range of 5 to 20, a target
        // 10 away gives 100, between 25 and 400, and passes; one at exactly 20 does not.
        if (!UnitTypeHelper::Any(skill->attackMask(), subType) ||
            !UnitTypeHelper::Any(skill->enemyValideMask(), subType) || !(d > minRange * minRange) ||
            !(d < maxRange * maxRange)) {
            continue;
        }
        // The last entry fills the gap, which avoids shifting the rest but changes the order:
        // taking A from A, B, C leaves C, B.
        m_comProducedDeviceCores[i] = m_comProducedDeviceCores.back();
        m_comProducedDeviceCores.pop_back();
        device->release();
        return device;
    }
    return nullptr;
}

DeviceData* UAVCore::GetCommonDeviceCore(std::int64_t deviceId) const {
    VOR_HOOK(&UAVCore::GetCommonDeviceCore, this, deviceId);
    for (const auto& device : m_comDeviceCores) {
        if (device->Skill()->uniqueId == deviceId) {
            return device.get();
        }
    }
    return nullptr;
}

// Fires a given device from the muzzle with the given tag, without going through the waiting list
// or its cooldown. An id of 0 or below, an unknown id or an unknown tag makes the call do nothing.
void UAVCore::MuzzleFire(std::int32_t muzzleIndex, std::int64_t deviceId, ShipCore* target,
                         SkillIndexQueue skillIndexs) {
    VOR_HOOK(&UAVCore::MuzzleFire, this, muzzleIndex, deviceId, target, skillIndexs);
    DeviceData* device = deviceId > 0 ? GetCommonDeviceCore(deviceId) : nullptr;
    const auto muzzle = m_muzzleDic.find(muzzleIndex);
    if (device == nullptr || muzzle == m_muzzleDic.end()) {
        return;
    }
    muzzle->second->onEmitCallBack(this, device, target, std::move(skillIndexs));
}

void UAVCore::ApplyDamage(std::int32_t damage) {
    VOR_HOOK(&UAVCore::ApplyDamage, this, damage);
    if (m_data == nullptr || IsDead()) {
        return;
    }
    Core* owner = m_owner.get();
    // The controller counts a drone as damaged when it is hit at full health: the hit that takes
    // it from 100 to 70 counts, the next one does not. This must be tested before curHp is
    // lowered.
    if (owner != nullptr && owner->Drone() != nullptr && m_data->curHp == m_data->maxHp) {
        owner->Drone()->AddDamagedCount();
    }
    // The subtraction is done in 64 bits so that it cannot overflow, and the result stops at 0: 50
    // less 80 gives 0, not -30.
    m_data->curHp =
        static_cast<std::int32_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(m_data->curHp) - damage));
    if (m_data->curHp < 1) {
        Explode(true);
    }
}

// With notice the scene is told to remove the drone; without it only the buffs are cleared. The
// model stays in use until the coroutine started at the end gives it back.
void UAVCore::Explode(bool notice) {
    VOR_HOOK(&UAVCore::Explode, this, notice);
    if (IsDead()) {
        return;
    }
    SetIsDead(true);
    if (Core* owner = m_owner.get(); owner != nullptr && owner->Drone() != nullptr) {
        owner->Drone()->DestroyUav(this);
    }
    if (notice) {
        RemoveNotice();
    } else {
        ClearBuff();
    }
    HostCoroutineManager::StartCoroutine(this, onExplode());
}

void UAVCore::SetDeadForNet() {
    VOR_HOOK(&UAVCore::SetDeadForNet, this);
    if (IsDead()) {
        return;
    }
    // Set before Explode, so that code called from there already sees how the drone ended.
    m_deadForNet = true;
    Explode(false);
}

// Counts as a destruction for the drone controller, like Explode, but plays no effect and returns
// the model immediately.
void UAVCore::SelfDestruction() {
    VOR_HOOK(&UAVCore::SelfDestruction, this);
    if (IsDead()) {
        return;
    }
    SetIsDead(true);
    if (Core* owner = m_owner.get(); owner != nullptr && owner->Drone() != nullptr) {
        owner->Drone()->DestroyUav(this);
    }
    RemoveNotice();
    ReturnModel();
}

void UAVCore::RemoveNotice() {
    VOR_HOOK(&UAVCore::RemoveNotice, this);
    ClearBuff();
    if (ISceneRoot* gm = m_gameManager.get()) {
        gm->RemoveUav(this);
    }
}

// The object is hidden first in either case; without data there is no model name to return it
// under, so it is then only deactivated.
void UAVCore::ReturnModel() {
    VOR_HOOK(&UAVCore::ReturnModel, this);
    gameObject()->SetActive(false);
    if (m_data != nullptr) {
        FightResourceFactory::UnLoadResource(m_data->model, gameObject(), FightResourceType::Ship,
                                             eResourceType::Global, 0.0f);
    }
}

Routine UAVCore::onExplode() {
    co_yield WaitForSeconds(bigBang.delayTime);
    engine::GameObject* effect =
        FightResourceFactory::LoadResource(bigBang.name, FightResourceType::Effect, eResourceType::Global);
    // Without an effect there is nothing to wait for, yet the model must still be returned.
    if (effect == nullptr) {
        ReturnModel();
        co_return;
    }
    if (ISceneRoot* gm = m_gameManager.get()) {
        gm->PlaySound(effect);
    }
    float duration = 0.0f;
    // The effect lasts as long as its longest emitting system: with 2 and 3.5 seconds enabled and
    // 5 disabled, the result is 3.5. With none enabled it is 0 and the loop below is skipped.
    for (const engine::ParticleSystem* p : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (p->emission().enabled) {
            duration = std::max(duration, p->main().duration);
        }
    }
    // The return of the effect is ordered up front with a delay of its duration, so it is arranged
    // even if this coroutine does not run to its end.
    FightResourceFactory::UnLoadResource(bigBang.name, effect, FightResourceType::Effect, eResourceType::Global,
                                         duration);
    bigBang.obj = effect;
    engine::Ref<engine::GameObject> live(effect);
    // The effect may be destroyed or deactivated while the loop waits between frames, so the
    // reference is tested again before each use.
    for (float elapsed = 0.0f; elapsed < duration && live.get() != nullptr && live->activeSelf();) {
        live->transform()->SetPosition(transform()->position());
        live->transform()->SetForward(transform()->forward());
        elapsed += FightTime::deltaTime();
        co_yield nullptr;
    }
    // The effect has been handed back by now, so the pointer to it is dropped before the model is
    // returned.
    bigBang.obj = nullptr;
    ReturnModel();
}

void UAVCore::ClearBuff() {
    VOR_HOOK(&UAVCore::ClearBuff, this);
    if (BufferTrigger* holder = GetBufferTrigger(true)) {
        holder->Clear();
    }
}

void UAVCore::OnDestroy() {
    VOR_HOOK(&UAVCore::OnDestroy, this);
    m_comDeviceCores.clear();
    m_comProducedDeviceCores.clear();
    m_owner = nullptr;
    m_bufferProperties.reset();
    m_data.reset();
    m_muzzles.clear();
    m_muzzleDic.clear();
}

SceneRootPtr UAVCore::GM() const {
    VOR_HOOK(&UAVCore::GM, this);
    return m_gameManager.get();
}

// This and the next two getters answer 0 while the drone has no data, as before Build or after
// OnDestroy.
std::int32_t UAVCore::Index() const {
    VOR_HOOK(&UAVCore::Index, this);
    return m_data != nullptr ? m_data->index : 0;
}

std::int64_t UAVCore::PlayerID() const {
    VOR_HOOK(&UAVCore::PlayerID, this);
    return m_data != nullptr ? m_data->playerId : 0;
}

std::int32_t UAVCore::PlayerCamp() const {
    VOR_HOOK(&UAVCore::PlayerCamp, this);
    return m_data != nullptr ? m_data->playerCamp : 0;
}

ShipCore* UAVCore::Owner() {
    VOR_HOOK(&UAVCore::Owner, this);
    return m_owner.get();
}

void UAVCore::ApplyEffect(AbstractSkill* skill) {
    VOR_HOOK(&UAVCore::ApplyEffect, this, skill);
    ISceneRoot* gm = m_gameManager.get();
    // A skill without buffs is not passed on to the scene.
    if (gm != nullptr && skill != nullptr && skill->Data() != nullptr && !skill->Data()->bufferDatas().empty()) {
        gm->TriggerSkillBuff(this, skill->Data(), skill->OwnerCore());
    }
}

void UAVCore::SetTarget(ShipCore* tgt) {
    VOR_HOOK(&UAVCore::SetTarget, this, tgt);
    // The old target is dropped first, so passing null or an inactive ship leaves the drone with
    // no target instead of the previous one.
    m_target = nullptr;
    if (tgt != nullptr && tgt->gameObject()->activeInHierarchy()) {
        m_target = tgt;
    }
}

void UAVCore::AnalysisData(std::int32_t totalDamage, std::int32_t realDamage, std::int32_t hotDamage,
                           std::int32_t electDamage, std::int32_t kinectDamage, bool beCrit, std::int32_t time,
                           std::int32_t& maxTotalDamage) {
    VOR_HOOK(&UAVCore::AnalysisData, this, totalDamage, realDamage, hotDamage, electDamage, kinectDamage, beCrit, time,
             maxTotalDamage);
    // Zeroed first so that the caller gets a defined value when there is no owner; otherwise the
    // owner's call receives the same variable, and the damage is booked to the owner.
    maxTotalDamage = 0;
    if (Core* owner = m_owner.get()) {
        owner->AnalysisData(totalDamage, realDamage, hotDamage, electDamage, kinectDamage, beCrit, time,
                            maxTotalDamage);
    }
}

bool UAVCore::GetIsHosting() const {
    VOR_HOOK(&UAVCore::GetIsHosting, this);
    const Core* owner = m_owner.get();
    return owner != nullptr && owner->IsHosting();
}

// The resistance is taken from the owner's data alone, and is 0 without an owner.
float UAVCore::GetDebuffResist() const {
    VOR_HOOK(&UAVCore::GetDebuffResist, this);
    const Core* owner = m_owner.get();
    const SpaceshipData* data = owner != nullptr ? owner->Data() : nullptr;
    return data != nullptr ? data->debuffResist : 0.0f;
}

float UAVCore::GetDebuffEnhance() const {
    VOR_HOOK(&UAVCore::GetDebuffEnhance, this);
    // The drone's own bonus and the owner's are added: 5 and 10 give 15. A side without data
    // counts as 0.
    const float own = m_data != nullptr ? static_cast<float>(m_data->debuffEnhance) : 0.0f;
    const Core* owner = m_owner.get();
    const SpaceshipData* data = owner != nullptr ? owner->Data() : nullptr;
    return own + (data != nullptr ? data->debuffEnhance : 0.0f);
}

} // namespace vor
