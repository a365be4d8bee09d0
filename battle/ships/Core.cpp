/*
 * Keeps one ship's battle state: its record, hull and death status, damage statistics and queued
 * skill releases. The constructor creates the controllers, and Build then supplies the record that
 * most of the work reads; until then the guarded methods return early or give zero. Damage and the
 * server's word both lead to the Death status through a shared dead flag. Two coroutines spread
 * work over frames: one holds an aimed skill until it may go, the other plays the explosion and
 * retires the model.
 */
#include "battle/ships/Core.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "battle/core/FightResourceFactory.h"
#include "battle/core/FightTime.h"
#include "battle/core/GameManager.h"
#include "battle/core/Util.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Adds in unsigned arithmetic because signed overflow is undefined; 2147483647 + 1 wraps to
// -2147483648.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr float kWreckReleaseDelay = 15.0f; // seconds before a hidden wreck's model is released
constexpr float kAimCone = 0.95f;           // dot product with the forward that counts as aimed
constexpr float kLockMargin = 0.1f;         // lock time left at which the release goes anyway

} // namespace

// The controllers receive a ship whose record is still null, so their constructors cannot read
// ship data; it arrives with Build.
Core::Core()
    : m_engine(std::make_unique<EngineController>(this)), m_device(std::make_unique<DeviceController>(this)),
      m_sync(std::make_unique<SyncController>(this)), m_ai(std::make_unique<AIController>(this)),
      m_defense(std::make_unique<DefenseController>(this)), m_drone(std::make_unique<DroneController>(this)),
      m_talent(std::make_unique<TalentController>(this)), m_character(std::make_unique<CharacterController>(this)) {}

Core* Core::GetCoreFromIndex(const CoreList& list, std::int32_t index) {
    VOR_HOOK(&Core::GetCoreFromIndex, list, index);
    for (const auto& ref : list) {
        Core* core = ref.get();
        // Tests the record itself instead of calling Index(), which gives 0 for a ship without one
        // and would match a search for index 0.
        if (core != nullptr && core->Data() != nullptr && core->Data()->index == index) {
            return core;
        }
    }
    return nullptr;
}

Core* Core::GetCoreFromUniqueId(const CoreList& list, std::int64_t uniqueId) {
    VOR_HOOK(&Core::GetCoreFromUniqueId, list, uniqueId);
    for (const auto& ref : list) {
        Core* core = ref.get();
        if (core != nullptr && core->Data() != nullptr && core->Data()->uniqueId == uniqueId) {
            return core;
        }
    }
    return nullptr;
}

void Core::ChangeState(ShipStatus status) {
    VOR_HOOK(&Core::ChangeState, this, status);
    m_status = status;
}

void Core::ApplyDamage(std::int32_t damage, SpaceshipPart part) {
    VOR_HOOK(&Core::ApplyDamage, this, damage, part);
    if (m_data == nullptr) {
        return;
    }
    // Subtracts in 64 bits so that extreme values cannot overflow before the clamp. With 30 points
    // and 50 damage, hp is -20 and 0 is stored.
    const std::int64_t hp = static_cast<std::int64_t>(m_data->curHp()) - damage;
    m_data->SetCurHp(static_cast<std::int32_t>(std::max<std::int64_t>(hp, 0)));
    // Runs for 0 damage too, so a ship whose record already stands at 0 dies here. The flag lets
    // damage set Death only once, leaving any later status alone.
    if (m_data->curHp() <= 0 && !m_isDead) {
        m_isDead = true;
        ChangeState(ShipStatus::Death);
    }
}

void Core::SetDeadForNet() {
    VOR_HOOK(&Core::SetDeadForNet, this);
    // Uses its own flag, not m_isDead: a ship already killed by damage still passes once and is
    // marked. The hit points are not touched.
    if (m_deadForNet) {
        return;
    }
    m_deadForNet = true;
    m_isDead = true;
    ChangeState(ShipStatus::Death);
}

void Core::ReleaseSkill(DeviceData* device, engine::Transform* muzzle, BaseCore* target,
                        std::deque<std::int32_t> skillIndexs, float scaleFactor) {
    VOR_HOOK(&Core::ReleaseSkill, this, device, muzzle, target, skillIndexs, scaleFactor);
    // The entry holds plain pointers to device and target and does not keep them alive; whoever
    // reads SkillReleases() depends on both still existing.
    m_skillReleases.push_back({device, target, std::move(skillIndexs), scaleFactor});
}

void Core::CostEnergy(DeviceData* device) {
    VOR_HOOK(&Core::CostEnergy, this, device);
    if (m_data == nullptr || device == nullptr || device->Skill() == nullptr) {
        return;
    }
    m_data->SetCurEnergy(m_data->curEnergy() - device->Skill()->energyCost());
}

std::shared_ptr<BufferData> Core::GetBuffData(std::int32_t buffId, BuffAction action) const {
    VOR_HOOK(&Core::GetBuffData, this, buffId, action);
    if (m_data == nullptr) {
        return nullptr;
    }
    for (const auto& device : m_data->devices()) {
        if (device == nullptr || device->Skill() == nullptr) {
            continue;
        }
        // When two devices carry the same buff id, the earlier device in the record wins. The
        // returned pointer shares ownership, so it outlives a change of the device list.
        for (const auto& buff : device->Skill()->buffers) {
            if (buff != nullptr && buff->id == buffId) {
                return buff;
            }
        }
    }
    return nullptr;
}

std::int32_t Core::ShipKey() const {
    VOR_HOOK(&Core::ShipKey, this);
    return gameObject() != nullptr ? gameObject()->GetInstanceID() : 0;
}

void Core::SetPathPoints(const std::vector<engine::Vector3>& points) {
    VOR_HOOK(&Core::SetPathPoints, this, points);
    // Copies the points, so the caller's list may go away. An empty list clears the path but still
    // enters Custom and drops the target.
    m_pathPoints = points;
    ChangeState(ShipStatus::Custom);
    SetTarget(nullptr);
}

void Core::Build(GameManager* gm, std::shared_ptr<SpaceshipData> data, std::string userName, engine::Vector3 size) {
    VOR_HOOK(&Core::Build, this, gm, data, userName, size);
    m_gm = gm;
    m_data = std::move(data);
    // The game manager is already stored at this point, but without a record the name, radius and
    // devices stay as they were.
    if (m_data == nullptr) {
        return;
    }
    m_aliasName = !userName.empty() ? std::move(userName) : m_data->name;
    if (auto* sphere = gameObject()->GetComponent<engine::SphereCollider>()) {
        m_maxRadius = sphere->radius; // the ship's largest radius comes from its collider
    }
    // Must follow the assignment of m_data: the device controller reads the radar area back
    // through the ship's Data().
    m_device->Initialize(m_data->devices());
}

std::int64_t Core::PlayerID() const {
    VOR_HOOK(&Core::PlayerID, this);
    return m_data != nullptr ? m_data->playerId : 0;
}

std::int32_t Core::PlayerCamp() const {
    VOR_HOOK(&Core::PlayerCamp, this);
    return m_data != nullptr ? m_data->playerCamp : 0;
}

std::int32_t Core::Index() const {
    VOR_HOOK(&Core::Index, this);
    return m_data != nullptr ? m_data->index : 0;
}

void Core::AnalysisData(std::int32_t totalDamage, std::int32_t realDamage, std::int32_t hotDamage,
                        std::int32_t electDamage, std::int32_t kinectDamage, bool beCrit, std::int32_t time,
                        std::int32_t& maxTotalDamage) {
    VOR_HOOK(&Core::AnalysisData, this, totalDamage, realDamage, hotDamage, electDamage, kinectDamage, beCrit, time,
             maxTotalDamage);
    // Set before the early return so the caller gets a defined value even without a record.
    maxTotalDamage = 0;
    if (m_data == nullptr) {
        return;
    }
    SpaceshipData& d = *m_data;
    d.totalDamage = WrapAdd(d.totalDamage, totalDamage);
    if (beCrit) {
        d.critDamage = WrapAdd(d.critDamage, totalDamage);
    }
    d.hotDamage = WrapAdd(d.hotDamage, hotDamage);
    d.electricDamage = WrapAdd(d.electricDamage, electDamage);
    d.kineticDamage = WrapAdd(d.kineticDamage, kinectDamage);
    d.realDamage = WrapAdd(d.realDamage, realDamage);
    // A hit in the battle's first second arrives with time 0.
    d.perDamage = d.totalDamage / std::max(1, time);
    // The largest single hit, unlike the output below, which is the running sum: hits of 300 and
    // 500 leave maxDamage at 500 and return 800.
    d.maxDamage = std::max(d.maxDamage, totalDamage);
    maxTotalDamage = d.totalDamage;
}

float Core::GetTacticSkillLockTime(const SkillData* skillData) const {
    VOR_HOOK(&Core::GetTacticSkillLockTime, this, skillData);
    // With a lock of 0 the release routine does not wait for aim: its first pass is already under
    // the margin.
    if (skillData == nullptr || skillData->tacticalLaunchType() != TacticalLaunchType::Line) {
        return 0.0f;
    }
    const SkillData& s = *skillData;
    float lock = 0.0f;
    switch (s.type()) {
    case SkillType::MainGun:
        // With lifeTime 2, ignition 0.5, maxConnectTime 2 and connectTime 1, the longer connection
        // is 2 * 1.05 = 2.1, so the lock lasts 4.6 seconds.
        lock = s.lifeTime + s.missileIgnitionTime + std::max(s.maxConnectTime * 1.05f, s.connectTime);
        break;
    case SkillType::Beam:
        lock = s.missileIgnitionTime + s.lifeTime + s.connectTime;
        break;
    case SkillType::Bullet:
        // A bullet skill locks for at least one second, however short its times are.
        lock = std::max(s.connectTime + s.missileIgnitionTime, 1.0f);
        break;
    default:
        lock = s.connectTime + s.missileIgnitionTime;
        break;
    }
    return lock < 0.0f ? 0.0f : lock;
}

void Core::IntellectReleaseSkill(std::shared_ptr<DeviceData> deviceData) {
    VOR_HOOK(&Core::IntellectReleaseSkill, this, deviceData);
    if (deviceData == nullptr || GameManager::Instance() == nullptr) {
        return;
    }
    // The routine takes the shared pointer by value, so its frame keeps the device alive across
    // the waits. It also dereferences the device untested and relies on the null check above.
    HostCoroutineManager::StartCoroutine(this, IntellectReleaseRoutine(std::move(deviceData)));
}

Routine Core::IntellectReleaseRoutine(std::shared_ptr<DeviceData> deviceData) {
    float lockTime = GetTacticSkillLockTime(deviceData->Skill());
    if (GameManager* gm = GameManager::Instance()) {
        gm->HintSkill(true, this, deviceData.get());
    }
    for (;;) {
        // Checked on each pass, so a device that becomes unusable or a dropped mark ends the aim
        // without a release.
        if (!deviceData->canUse() || !IsMarking) {
            co_return;
        }
        // Counted down before the test: a 0.5 second lock with 0.15 second frames leaves 0.35,
        // 0.20, then 0.05, and the third pass releases.
        lockTime -= FightTime::deltaTime();
        bool aimed = false;
        if (ShipCore* target = GetAttackTarget(); target != nullptr && target->CacheTransform() != nullptr) {
            engine::Vector3 to = (target->CacheTransform()->position() - CacheTransform()->position()).normalized();
            // Between unit vectors the dot product is the cosine of the angle, so 0.95 is about 18
            // degrees: a target 10 degrees off the nose (0.985) counts, one at 20 degrees (0.940)
            // does not.
            aimed = engine::Vector3::Dot(to, CacheTransform()->forward()) > kAimCone;
        }
        const SkillData* skill = deviceData->Skill();
        bool canPay = m_data != nullptr && skill != nullptr && m_data->curEnergy() >= skill->energyCost();
        // Waiting needs all three conditions. Too little energy therefore leads on to the release
        // call, not to a cancel.
        if (!aimed && lockTime > kLockMargin && canPay) {
            co_yield intellectWait;
            continue;
        }
        // Fetched again because the scene root may have gone during the frames spent waiting.
        if (GameManager* gm = GameManager::Instance()) {
            gm->HintSkill(false, this, deviceData.get());
            gm->ReleaseSkill(this, deviceData.get());
        }
        co_return;
    }
}

Routine Core::onDelayDestroy() {
    m_engine->ShutDown();
    engine::GameObject* effect =
        FightResourceFactory::LoadResource(bigBang.name, FightResourceType::Effect, eResourceType::Global);
    bigBang.obj = effect;
    if (effect != nullptr) {
        if (GameManager* gm = GameManager::Instance()) {
            gm->PlaySound(effect);
        } else {
            // Without a game manager the explosion still gets its sound through the helper.
            Util::PlaySound(effect);
        }
        auto* particle = effect->GetComponentInChildren<engine::ParticleSystem>(true);
        // The length is needed below, so that the effect is handed back only after it has played;
        // without a particle system it is 0.
        m_bigBangDuration = particle != nullptr ? particle->main().duration : 0.0f;
        effect->transform()->SetPosition(CacheTransform()->position());
        effect->transform()->SetForward(CacheTransform()->forward());
        FightResourceFactory::UnLoadResource(bigBang.name, effect, FightResourceType::Effect, eResourceType::Global,
                                             m_bigBangDuration);
        // The effect has been handed back to the factory, so the pointer is dropped to prevent
        // later use.
        bigBang.obj = nullptr;
    }
    // The ship stays visible under the explosion for this delay, even when no effect was loaded.
    co_yield WaitForSeconds(bigBang.delayTime);
    gameObject()->SetActive(false);
    if (m_data != nullptr) {
        // The delay counts from the hiding: with a delayTime of 2, the hull vanishes after 2
        // seconds and its model is released after about 17. Without a record there is no model
        // name, so the object only stays inactive.
        FightResourceFactory::UnLoadResource(m_data->model, gameObject(), FightResourceType::Ship,
                                             eResourceType::Global, kWreckReleaseDelay);
    }
}

} // namespace vor
