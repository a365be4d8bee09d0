/*
 * Runs one ship in battle: its measurements, hull, energy, part damage, attackers, skill releases
 * and death. Awake creates the controllers and the state machine, Build binds them to a battle
 * record and opens Update, and OnDestroy takes them down again. The record behind m_spData is the
 * shared state: damage, recovery and statistics are written there, and m_hpPercent is derived from
 * it. Damage flows through PartDamage into Refresh, which applies the effects of a broken stern
 * and may end in Die. Methods that can be called before Build or after OnDestroy therefore check
 * the record or controller they use.
 */
#include "battle/units/ships/Core.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "battle/rules/BattleHost.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/ships/SpaceshipStateMachine.h"
#include "battle/units/ships/SyncController.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/SharedIndexQueue.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/VirtualSkill.h"
#include "core/time/HostCoroutineManager.h"
#include "core/util/HelpTools.h"
#include "core/util/TransformExtensions.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"

namespace vor {

namespace {

using engine::Vector3;

// The sum is made in unsigned arithmetic because signed overflow is undefined: INT32_MAX plus 1
// becomes INT32_MIN instead.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// lo when hi < lo, so a maximum of 0 or less gives 0.
std::int32_t ClampTo(std::int32_t value, std::int32_t lo, std::int32_t hi) {
    return std::max(lo, std::min(value, hi));
}

// Subtracts without overflow, saturating at the 32-bit bounds.
std::int32_t SafeSub(std::int32_t a, std::int32_t b) {
    const std::int64_t r = static_cast<std::int64_t>(a) - b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(r, INT32_MIN, INT32_MAX));
}

// A maximum of 0 or less gives 0 rather than a division by zero; 50 of 200 gives 0.25.
float Fraction(std::int32_t current, std::int32_t maximum) {
    return maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
}

// The running minimum and maximum of a statistic whose minimum 0 means none yet.
void Track(std::int32_t value, std::int32_t& minimum, std::int32_t& maximum) {
    // Starting from 0 and 0, a first value of 30 sets both to 30, and a following 10 lowers only
    // the minimum.
    if (minimum == 0) {
        minimum = value;
    }
    if (value > maximum) {
        maximum = value;
    }
    if (value < minimum) {
        minimum = value;
    }
}

constexpr float kWreckReleaseDelay = 15.0f; // seconds before a hidden wreck's model is released
constexpr float kAimCone = 0.95f;           // dot product with the forward that counts as aimed
constexpr float kLockMargin = 0.1f;         // lock time left at which the release goes anyway
constexpr float kLimitPullBack = 250.0f;    // how far inside the battlefield the limit sends a ship
constexpr float kFieldOfViewSize = 50.0f;   // below this a ship gets the field-of-view switch
constexpr float kCapSignTime = 0.3f;        // seconds of real time the damage-cap sign shows
constexpr std::size_t kCacheReserve = 16;   // attackers remembered without growing the lists

} // namespace

Core::Core() : m_switchController(std::make_unique<SwitchController>()) {
    // The list is never left null, so AddChanged, RemoveChanged and Change can dereference what
    // they load without a check.
    m_changed.store(std::make_shared<const Handlers>());
}

Core::~Core() = default;

// Creates the controllers without a battle record; they are tied to one in Build. The switch
// controller already exists from the constructor, because MeasureCollider writes to it.
void Core::Awake() {
    VOR_HOOK(&Core::Awake, this);
    // Has to come first: the engine controller below is given CacheTransform(), which is filled
    // here.
    BaseCore::Awake();
    MeasureCollider();
    ShipViewFactory& views = ShipViewFactory::Current();
    m_engineController = std::make_unique<EngineController>(CacheTransform());
    m_radarController = std::make_unique<RadarController>();
    m_hightlightController = views.CreateHightlight(this);
    m_deviceController = std::make_unique<DeviceController>(this);
    m_aiController = std::make_unique<AIController>();
    m_decalController = views.CreateDecal(this);
    m_syncController = std::make_unique<SyncController>(this);
    m_hintController = views.CreateHint(this);
    m_msgController = views.CreateMsg(this);
    m_defenseController = std::make_unique<DefenseController>();
    m_droneController = std::make_unique<DroneController>();
    m_characterController = std::make_unique<CharacterController>();
    m_talentController = std::make_unique<TalentController>();
    m_AttackUavs.clear();
    m_AttakCores.clear();
    m_AttackUavs.reserve(kCacheReserve);
    m_AttakCores.reserve(kCacheReserve);
    m_stateMachine = std::make_unique<SpaceshipStateMachine>(this);
    for (const auto* registered : {m_stateMachine->RegisterState(std::make_unique<JumpIn>()),
                                   m_stateMachine->RegisterState(std::make_unique<CustomPattern>()),
                                   m_stateMachine->RegisterState(std::make_unique<AIPattern>()),
                                   m_stateMachine->RegisterState(std::make_unique<LockPattern>()),
                                   m_stateMachine->RegisterState(std::make_unique<Idle>()),
                                   m_stateMachine->RegisterState(std::make_unique<RunAway>()),
                                   m_stateMachine->RegisterState(std::make_unique<JumpOut>())}) {
        if (registered == nullptr) {
            // Only reported; the ship goes on with the states that did register.
            VOR_ERROR("a ship status is registered twice");
        }
    }
    // The machine is given a plain pointer to the death state, and this ship owns it. It therefore
    // has to outlive the machine, which is why OnDestroy resets the machine first.
    m_deathState = std::make_unique<Death>();
    m_stateMachine->SetGlobalState(m_deathState.get());
}

// Derives radius, bulk and volume from the collider, a box being preferred to a sphere. The
// largest scale axis is applied to all sides: a box of 20 x 10 x 60 at scale 2 gives radius 60,
// bulk 40 x 20 x 120 and volume 96000. With neither collider the fields keep their values.
void Core::MeasureCollider() {
    VOR_HOOK(&Core::MeasureCollider, this);
    engine::GameObject* go = gameObject();
    const Vector3 scale = transform()->localScale();
    const float s = std::max({scale.x, scale.y, scale.z});
    if (auto* box = go->GetComponent<engine::BoxCollider>()) {
        const Vector3 size = box->size;
        m_maxRadius = s * std::max({size.x, size.y, size.z}) * 0.5f;
        m_bulk = size * s;
        m_boxCollider = box;
        // The box is judged by the shorter of its unscaled x and z sides, the sphere below by its
        // scaled radius.
        m_switchController->fieldOfViewSwitch = std::min(size.x, size.z) < kFieldOfViewSize;
    } else if (auto* sphere = go->GetComponent<engine::SphereCollider>()) {
        m_maxRadius = s * sphere->radius;
        m_bulk = Vector3(m_maxRadius, m_maxRadius, m_maxRadius) * 2.0f;
        m_sphereCollider = sphere;
        m_switchController->fieldOfViewSwitch = m_maxRadius < kFieldOfViewSize;
    } else {
        return;
    }
    m_volume = m_bulk.x * m_bulk.y * m_bulk.z;
}

// Binds the ship to its record. Awake must have run, as the controllers are used here unchecked.
// Without a record nothing is changed and m_inited is not set, so a ship that was never built
// stays idle in Update.
void Core::Build(ISceneRoot* gm, std::shared_ptr<SpaceshipData> spData, std::string userName, Vector3 range) {
    VOR_HOOK(&Core::Build, this, gm, spData, userName, range);
    if (spData == nullptr) {
        log::ErrorAt("Core.Build", "no battle record");
        return;
    }
    m_trans = transform();
    Common::TransformExtensions::SetTag(transform(), spData->objectTag, true);
    m_properties = std::make_unique<vor::Properties>();
    // Both property sets are made anew, so no modifier stored in them carries over from an earlier
    // Build.
    SetBufferProperties(std::make_shared<BufferProperties>());
    m_spData = std::move(spData);
    m_gameManager = gm;
    m_aliasName = std::move(userName);
    // The field is centred on the origin: a range of 4000 along x runs from -2000 to 2000.
    m_warBottomLeft = range * -0.5f;
    m_warTopRight = range * 0.5f;
    m_target.reset();
    m_aiFoeTarget.reset();
    m_aiProtectTarget.reset();
    m_aiSupportTarget.reset();
    SetIsDead(false);
    SpaceshipData& d = *m_spData;
    m_shipType = Common::HelpTools::SpaceshipTypeToString(d.subType);
    m_hpPercent = Fraction(d.curHp(), d.maxHp);
    m_shipKey = GetInstanceID();
    const bool networked = gm != nullptr && gm->IsNetwork();
    // Stored preferences are left unread in a replay and in a Military battle; without a scene
    // they are read.
    const bool readPreferences =
        gm == nullptr ||
        (!gm->IsReplayMode() && !(gm->Data() != nullptr && gm->Data()->battleState == BattleState::Military));
    // The starting values are noted before the controllers are initialised, so they show the
    // record as it arrived.
    d.shipInitHp = d.curHp();
    d.shipInitMp = d.curEnergy();
    if (m_aliasName.empty()) {
        m_aliasName = d.name;
    }
    m_deviceController->Initialize(this);
    m_defenseController->Initialize(this);
    m_engineController->Initialize(this);
    m_aiController->Initialize(this, readPreferences);
    m_droneController->Initialize(this);
    m_characterController->Initialize(this, networked);
    m_talentController->Initialize(this, networked);
    // Comes after the device controller's Initialize, since the radar's radius is taken from the
    // devices.
    m_radarController->Initialize(this, m_deviceController->GetMaxRadarRadius());
    m_inited = true;
    // A record may arrive with a broken stern or an empty hull. This call applies the slower
    // speeds, and outside a network battle it lets such a ship die at once.
    Refresh();
}

std::int64_t Core::PlayerID() const {
    VOR_HOOK(&Core::PlayerID, this);
    return m_spData != nullptr ? m_spData->playerId : 0;
}

std::int32_t Core::PlayerCamp() const {
    VOR_HOOK(&Core::PlayerCamp, this);
    return m_spData != nullptr ? m_spData->playerCamp : 0;
}

std::int32_t Core::Index() const {
    VOR_HOOK(&Core::Index, this);
    return m_spData != nullptr ? m_spData->index : 0;
}

// False before Build and after OnDestroy, when there are no properties.
bool Core::IsInvisible() const {
    VOR_HOOK(&Core::IsInvisible, this);
    return m_properties != nullptr && m_properties->isHiding;
}

// The timer has to pass the lock time, not just reach it, and the lock is not finished while
// IsStoraging is set. A lock time of 0 thus ends with the first Update that advances the timer.
bool Core::IsFininshedLock() const {
    VOR_HOOK(&Core::IsFininshedLock, this);
    return m_lockExpireTimer > m_lockExpire && !IsStoraging;
}

float Core::EnergyPercent() const {
    VOR_HOOK(&Core::EnergyPercent, this);
    return m_spData != nullptr ? Fraction(m_spData->curEnergy(), m_spData->maxEnergy) : 0.0f;
}

void Core::SetHint(std::unique_ptr<HintController> hint) {
    VOR_HOOK(&Core::SetHint, this, std::move(hint));
    m_hintController = std::move(hint);
}

// True when the record's mark is its template id written in decimal, such as mark "1203" for
// template 1203.
bool Core::IsCustom() const {
    VOR_HOOK(&Core::IsCustom, this);
    return m_spData != nullptr && m_spData->mark == std::to_string(m_spData->templateId);
}

bool Core::ExistCaptain() const {
    VOR_HOOK(&Core::ExistCaptain, this);
    return m_spData != nullptr && m_spData->captain != nullptr;
}

// The moment is stored in real time, not in FightTime, so it must be compared with the same clock.
void Core::SetLastAttackedTarget(BaseCore* target) {
    VOR_HOOK(&Core::SetLastAttackedTarget, this, target);
    m_lastAttackTarget = target;
    m_lastAttackTime = engine::Time::realtimeSinceStartup();
}

// The flag is stored even without an AI controller; with one, the controller is told so that it
// can switch trees.
void Core::SetIsHosting(bool value) {
    VOR_HOOK(&Core::SetIsHosting, this, value);
    m_Hosting = value;
    if (m_aiController != nullptr) {
        m_aiController->ChangeAIByIsHosting(value);
    }
}

// Holds only in PGB and ROUTE battles and goes by template, so more than one ship can match.
// RecoverHp and ApplyDamage leave a boss's hull points as they are.
bool Core::IsBoss() const {
    VOR_HOOK(&Core::IsBoss, this);
    const ISceneRoot* gm = GM();
    const FightData* data = gm != nullptr ? gm->Data() : nullptr;
    if (data == nullptr || m_spData == nullptr) {
        return false;
    }
    return (data->battleState == BattleState::PGB || data->battleState == BattleState::ROUTE) &&
           data->fightBossId == m_spData->templateId;
}

void Core::DestoryHubPlane() {
    VOR_HOOK(&Core::DestoryHubPlane, this);
    // The field is emptied before Dispose runs, so a second call, even one made from inside
    // Dispose, finds nothing to do.
    if (HudPlaneSlot* plane = std::exchange(hudplane, nullptr)) {
        plane->Dispose();
    }
}

void Core::DestoryMaskPlane() {
    VOR_HOOK(&Core::DestoryMaskPlane, this);
    // Emptied first for the same reason as hudplane.
    if (MaskPlaneSlot* plane = std::exchange(maskPlane, nullptr)) {
        plane->Destroy();
    }
}

// Handlers are kept in an immutable list that is replaced as a whole. The returned id is what
// RemoveChanged needs.
std::int32_t Core::AddChanged(ChangedHandler handler) {
    VOR_HOOK(&Core::AddChanged, this, handler);
    const std::int32_t id = ++m_nextHandlerId;
    std::shared_ptr<const Handlers> old = m_changed.load();
    std::shared_ptr<const Handlers> next;
    do {
        // A failed exchange loads the current list into old, so the next round copies that one and
        // a handler added meanwhile by another thread is not lost.
        auto grown = std::make_shared<Handlers>(*old);
        grown->push_back({id, handler});
        next = std::move(grown);
    } while (!m_changed.compare_exchange_weak(old, next));
    return id;
}

// Publishes a copy without the handler, in the same way as AddChanged. An unknown id leaves the
// contents as they were.
void Core::RemoveChanged(std::int32_t id) {
    VOR_HOOK(&Core::RemoveChanged, this, id);
    std::shared_ptr<const Handlers> old = m_changed.load();
    std::shared_ptr<const Handlers> next;
    do {
        auto shrunk = std::make_shared<Handlers>(*old);
        std::erase_if(*shrunk, [id](const Handler& h) { return h.id == id; });
        next = std::move(shrunk);
    } while (!m_changed.compare_exchange_weak(old, next));
}

void Core::Change() {
    VOR_HOOK(&Core::Change, this);
    // The handlers run on a snapshot, so one of them may add or remove handlers during the loop.
    // Such a change counts from the next Change: a handler removed midway can still be called in
    // this round.
    const std::shared_ptr<const Handlers> handlers = m_changed.load();
    for (const Handler& h : *handlers) {
        h.fn();
    }
}

// Gives the first match in list order, dead ships included, and null when there is none. Handles
// whose ship is gone are skipped.
Core* Core::GetCoreFromIndex(const CoreList& list, std::int32_t index) {
    VOR_HOOK(&Core::GetCoreFromIndex, list, index);
    for (const auto& ref : list) {
        Core* c = ref.get();
        if (c != nullptr && c->Data() != nullptr && c->Data()->index == index) {
            return c;
        }
    }
    return nullptr;
}

Core* Core::GetCoreFromIndexAndAlive(const CoreList& list, std::int32_t index) {
    VOR_HOOK(&Core::GetCoreFromIndexAndAlive, list, index);
    for (const auto& ref : list) {
        Core* c = ref.get();
        // A dead match does not end the search, so a living ship with the same index further on is
        // still found.
        if (c != nullptr && c->Data() != nullptr && c->Data()->index == index && !c->IsDead()) {
            return c;
        }
    }
    return nullptr;
}

// Searches by the record's uniqueId rather than its index; dead ships count here too.
Core* Core::GetCoreFromUniqueId(const CoreList& list, std::int64_t shipId) {
    VOR_HOOK(&Core::GetCoreFromUniqueId, list, shipId);
    for (const auto& ref : list) {
        Core* c = ref.get();
        if (c != nullptr && c->Data() != nullptr && c->Data()->uniqueId == shipId) {
            return c;
        }
    }
    return nullptr;
}

bool Core::IsInState(ShipStatus status) const {
    VOR_HOOK(&Core::IsInState, this, status);
    return m_stateMachine != nullptr && m_stateMachine->IsInState(status);
}

// Asking for the state the ship is already in does nothing, so that state is not entered afresh.
void Core::ChangeState(ShipStatus status) {
    VOR_HOOK(&Core::ChangeState, this, status);
    if (m_stateMachine == nullptr || IsInState(status)) {
        return;
    }
    m_stateMachine->ChangeState(status);
}

// A locked ship keeps its lock. Callers that must override it use ChangeState, as SetLockTarget
// does.
void Core::TryChangeState(ShipStatus status) {
    VOR_HOOK(&Core::TryChangeState, this, status);
    if (IsInState(ShipStatus::Lock)) {
        return;
    }
    ChangeState(status);
}

void Core::RevertToPreviousState() {
    VOR_HOOK(&Core::RevertToPreviousState, this);
    if (m_stateMachine != nullptr) {
        m_stateMachine->RevertToPreviousState();
    }
}

// One frame of battle: timers, field limit, devices, radar, state, movement, synchronisation and
// recovery, in that order. The controllers and the record are used unchecked because m_inited is
// set only at the end of a Build that had a record.
void Core::Update() {
    VOR_HOOK(&Core::Update, this);
    if (!m_inited) {
        return;
    }
    const float dt = FightTime::deltaTime();
    // While battle time stands still nothing below runs. Written this way round, the test also
    // stops on a delta that is not a number.
    if (!(dt > 0.0f)) {
        return;
    }
    m_lockExpireTimer += dt;
    m_omenSkillTimer += dt;
    if (m_omenSkillTimer > 1.0f) {
        // The omen type is cleared when more than a second of battle time has gathered on its
        // timer.
        m_omenSkillTimer = 0.0f;
        m_properties->omenkillType = 0;
    }
    // Runs ahead of the state machine and the engine, so a ship sent back from the edge already
    // has its new path and state when they work in this frame.
    BattlefieldLimit();
    if (m_switchController->produceDeviceSwitch) {
        m_deviceController->Produce();
    }
    m_defenseController->Produce();
    m_droneController->Produce();
    ISceneRoot* gm = GM();
    // A replay always scans but refreshes neither character nor talents. Outside a replay
    // m_limitAction holds back all three.
    if (gm != nullptr && gm->IsReplayMode()) {
        m_radarController->Scan();
    } else if (!m_limitAction) {
        m_radarController->Scan();
        m_characterController->Refresh();
        m_talentController->Refresh();
    }
    // The state is updated before the engine moves the ship, and synchronisation comes last so
    // that it follows this frame's movement.
    m_stateMachine->Update();
    m_engineController->Move();
    m_syncController->SyncUpdate();
    m_hpRecoverTimer += dt;
    m_energyRecoverTimer += dt;
    // The ship recovers by itself only in a scene that is not networked. The two timers run on
    // regardless.
    if (gm != nullptr && !gm->IsNetwork()) {
        HullRecoveryTick();
        // The timer keeps counting while recoverSwitch is off, so the first tick can come as soon
        // as it is turned on. Setting it to 0 drops the excess over one second.
        if (m_energyRecoverTimer > 1.0f && m_switchController->recoverSwitch) {
            m_energyRecoverTimer = 0.0f;
            RecoverEnergy();
        }
    }
}

// Restores a share of the maximum hull about once a second, rounded down: 1250 points at a rate of
// 0.01 give 12. A rate of 0 leaves the timer running.
void Core::HullRecoveryTick() {
    VOR_HOOK(&Core::HullRecoveryTick, this);
    if (m_spData->hpRecover > 0.0f && m_hpRecoverTimer > 1.0f) {
        m_hpRecoverTimer = 0.0f;
        RecoverHp(GameMathf::TruncateToInt(std::floor(static_cast<double>(m_spData->maxHp) * m_spData->hpRecover)));
    }
}

// Sends a ship that comes within LimitRange of an edge back to a point 250 inside it. With the
// edge at x = 2000 the goal is x = 1750 and z stays as it is; near a corner both axes are
// corrected.
void Core::BattlefieldLimit() {
    VOR_HOOK(&Core::BattlefieldLimit, this);
    const Vector3 at = CacheTransform()->position();
    const float limit = FightDefines::LimitRange;
    const Vector3 l = m_warBottomLeft;
    const Vector3 r = m_warTopRight;
    float x = at.x;
    float z = at.z;
    bool near = false;
    if (x < l.x + limit) {
        x = l.x + kLimitPullBack;
        near = true;
    } else if (x > r.x - limit) {
        x = r.x - kLimitPullBack;
        near = true;
    }
    if (z < l.z + limit) {
        z = l.z + kLimitPullBack;
        near = true;
    } else if (z > r.z - limit) {
        z = r.z - kLimitPullBack;
        near = true;
    }
    if (!near) {
        return;
    }
    EnginePath& path = m_engineController->Path();
    if (path.Points().size() > 3) {
        return; // a drawn path is left alone
    }
    // A path of three points or fewer is replaced, including the single point set here before, so
    // the goal is renewed each frame while the ship is in the border zone.
    path.Reset();
    m_limitPoint.x = x;
    m_limitPoint.z = z;
    path.AddPoint(m_limitPoint);
    // A locked ship refuses this state but still gets the path and loses its targets below.
    TryChangeState(ShipStatus::Custom);
    // Both targets are dropped so that the ship does not keep after something across the edge.
    SetTarget(nullptr);
    SetAiFoeTarget(nullptr);
}

// Messages and hints are refreshed every frame, the attacker lists only when Optimize::per5Frame
// says so.
void Core::LateUpdate() {
    VOR_HOOK(&Core::LateUpdate, this);
    if (m_msgController != nullptr) {
        m_msgController->Refresh();
    }
    if (m_hintController != nullptr) {
        m_hintController->CheckHints();
    }
    if (!Optimize::per5Frame()) {
        return;
    }
    // The elapsed time is estimated from the current frame alone: a frame of 0.02 s ages the lists
    // by 0.1 s.
    m_deltaTimer = FightTime::deltaTime() * 5.0f;
    AgeCache(m_AttackUavs, m_deltaTimer);
    AgeCache(m_AttakCores, m_deltaTimer);
}

// Ages the entries in place. With 0.05 s and 3 s left and a step of 0.1, the first entry is
// removed and the second still has 3 s afterwards.
void Core::AgeCache(std::vector<AttackCache>& cache, float step) {
    VOR_HOOK(&Core::AgeCache, cache, step);
    // An entry whose attacker is gone counts no attacker any more: it leaves at once.
    std::erase_if(cache, [](const AttackCache& entry) { return entry.attack.get() == nullptr; });
    // Ageing stops at the first entry that expires; those after it wait for the next step.
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        it->time -= step;
        if (it->time <= 0.0f) {
            // Erasing invalidates the iterator, so the loop must not continue from it.
            cache.erase(it);
            return;
        }
    }
}

// Keeps one entry per attacker: a repeated attack renews its time instead of adding an entry, so
// the list's length counts distinct attackers.
void Core::Remember(std::vector<AttackCache>& cache, ShipCore* attacker) {
    VOR_HOOK(&Core::Remember, cache, attacker);
    for (AttackCache& entry : cache) {
        if (entry.attack.get() == attacker) {
            entry.time = static_cast<float>(FightDefines::CacheTime);
            return;
        }
    }
    AttackCache entry;
    entry.attack = attacker;
    entry.time = static_cast<float>(FightDefines::CacheTime);
    cache.push_back(entry);
}

void Core::ApplyAttack(ShipCore* attacker, bool limit) {
    VOR_HOOK(&Core::ApplyAttack, this, attacker, limit);
    if (attacker != nullptr) {
        // Everything that is not a ship goes into the drone list.
        Remember(attacker->Type() == CoreType::Ship ? m_AttakCores : m_AttackUavs, attacker);
    }
    // The damage-cap sign does not depend on the attacker and is shown even when none is given.
    if (limit && m_hintController != nullptr) {
        m_hintController->ActiveSpecial(SpecialEffectID::function_d, kCapSignTime);
    }
}

// Does nothing for a boss or while isOffCurative is set. The result is capped at the maximum: 950
// plus 100 of 1000 gives 1000. The dead flag is not touched.
void Core::RecoverHp(std::int32_t hp) {
    VOR_HOOK(&Core::RecoverHp, this, hp);
    if (m_spData == nullptr || (m_properties != nullptr && m_properties->isOffCurative) || IsBoss()) {
        return;
    }
    m_spData->SetCurHp(ClampTo(WrapAdd(m_spData->curHp(), hp), 0, m_spData->maxHp));
    m_hpPercent = Fraction(m_spData->curHp(), m_spData->maxHp);
}

// Energy equal to the cost is enough.
bool Core::CanEnergy(std::int32_t cost) const {
    VOR_HOOK_AS(bool(Core::*)(std::int32_t) const, &Core::CanEnergy, this, cost);
    return m_spData != nullptr && m_spData->curEnergy() >= cost;
}

// Compares the skill's listed cost; the buff percentage enters only when CostEnergy charges the
// device.
bool Core::CanEnergy(const DeviceData* device) const {
    VOR_HOOK_AS(bool(Core::*)(const DeviceData*) const, &Core::CanEnergy, this, device);
    return device != nullptr && device->Skill() != nullptr && CanEnergy(device->Skill()->energyCost());
}

void Core::CostEnergy(const DeviceData* device) {
    VOR_HOOK_AS(void(Core::*)(const DeviceData*), &Core::CostEnergy, this, device);
    if (device == nullptr || device->Skill() == nullptr) {
        return;
    }
    const BufferProperties* buffs = bufferProperties();
    // The cost is adjusted by the ship's buffs first and then charged by the overload below, which
    // also keeps the statistics.
    CostEnergy(GameMathf::Calculate(device->Skill()->energyCost(), 0,
                                    buffs != nullptr ? buffs->deviceEnergyCostPercent : 0.0f));
}

// The statistics take the full cost even when less energy was there: 30 energy and a cost of 50
// leave 0 but add 50 to the total.
void Core::CostEnergy(std::int32_t cost) {
    VOR_HOOK_AS(void(Core::*)(std::int32_t), &Core::CostEnergy, this, cost);
    if (m_spData == nullptr) {
        return;
    }
    SpaceshipData& d = *m_spData;
    d.SetCurEnergy(ClampTo(SafeSub(d.curEnergy(), cost), 0, d.maxEnergy));
    d.totalEnergyConsume = WrapAdd(d.totalEnergyConsume, cost);
    Track(cost, d.mpCostMin, d.mpCostMax);
}

// The periodic tick: the record's rate, changed by the buff percentage, goes to the overload
// below.
void Core::RecoverEnergy() {
    VOR_HOOK_AS(void(Core::*)(), &Core::RecoverEnergy, this);
    if (m_spData == nullptr) {
        return;
    }
    const BufferProperties* buffs = bufferProperties();
    RecoverEnergy(
        GameMathf::Calculate(m_spData->energyRecover, 0, buffs != nullptr ? buffs->energyRecoverPercent : 0.0f));
}

void Core::RecoverEnergy(std::int32_t amount) {
    VOR_HOOK_AS(void(Core::*)(std::int32_t), &Core::RecoverEnergy, this, amount);
    if (m_spData == nullptr) {
        return;
    }
    SpaceshipData& d = *m_spData;
    d.SetCurEnergy(ClampTo(WrapAdd(d.curEnergy(), amount), 0, d.maxEnergy));
    // The amount offered is tracked, not the amount gained: 95 plus 10 of 100 gives 100 energy and
    // records 10.
    Track(amount, d.mpReCoverMin, d.mpReCoverMax);
}

// Adds a whole maximum and leaves the clamp to stop at it. The maximum is thereby also tracked as
// a recovered amount.
void Core::FullEnergy() {
    VOR_HOOK(&Core::FullEnergy, this);
    if (m_spData != nullptr) {
        RecoverEnergy(m_spData->maxEnergy);
    }
}

// Takes the skill's listed cost out of the consumption total only; the current energy stays as it
// is.
void Core::RestoreEnergy(const DeviceData* device) {
    VOR_HOOK(&Core::RestoreEnergy, this, device);
    if (m_spData != nullptr && device != nullptr && device->Skill() != nullptr) {
        m_spData->totalEnergyConsume = SafeSub(m_spData->totalEnergyConsume, device->Skill()->energyCost());
    }
}

// The part is hit first, then the statistics and the hull are updated, and Refresh comes last
// because it reads both the stern's life and the hull. The statistics count the whole hit: 150
// damage on 100 points leaves 0 and adds 150 to affordDamage.
void Core::ApplyDamage(std::int32_t damage, SpaceshipPart part) {
    VOR_HOOK(&Core::ApplyDamage, this, damage, part);
    if (m_spData == nullptr) {
        return;
    }
    PartDamage(damage, part);
    SpaceshipData& d = *m_spData;
    d.affordDamage = WrapAdd(d.affordDamage, damage);
    d.hurtCount = WrapAdd(d.hurtCount, 1);
    Track(damage, d.hurtMin, d.hurtMax);
    // A boss keeps its hull points here, though the hit still counts in the statistics and on its
    // parts.
    if (!IsBoss()) {
        d.SetCurHp(ClampTo(SafeSub(d.curHp(), damage), 0, d.maxHp));
    }
    m_hpPercent = Fraction(d.curHp(), d.maxHp);
    Refresh();
}

// Hits the part alone: hull and hurt statistics are unchanged, but Refresh still runs, since the
// stern may have broken.
void Core::ApplyPartDamage(std::int32_t damage, SpaceshipPart part) {
    VOR_HOOK(&Core::ApplyPartDamage, this, damage, part);
    if (m_spData == nullptr) {
        return;
    }
    PartDamage(damage, part);
    Refresh();
}

// The caller must have checked m_spData.
void Core::PartDamage(std::int32_t damage, SpaceshipPart part) {
    VOR_HOOK(&Core::PartDamage, this, damage, part);
    SpaceshipData& d = *m_spData;
    const FightRuntimes::Texts& text = FightRuntimes::Text();
    // Returns true only for the hit that destroys the part, so the prompts below appear once. A
    // life of 30 hit for 50 becomes 0 and gives true; the next hit gives false.
    auto hit = [damage](std::int32_t& life, std::int32_t maximum) {
        if (life < 1) {
            return false; // a destroyed part is not hit again
        }
        life = ClampTo(SafeSub(life, damage), 0, maximum);
        return life == 0;
    };
    switch (part) {
    case SpaceshipPart::Bow:
        // No prompt belongs to the bow, so it needs only the clamp.
        d.curBowLife = ClampTo(SafeSub(d.curBowLife, damage), 0, d.maxBowLife);
        break;
    case SpaceshipPart::Poop:
        if (hit(d.curPoopLife, d.maxPoopLife)) {
            SetPrompt(text.EngineDamage);
            SetPrompt(text.MoveSpeedDown);
        }
        break;
    case SpaceshipPart::LeftWing:
        if (hit(d.curLeftWingLife, d.maxLeftWingLife)) {
            SetPrompt(text.LeftDamage);
            SetPrompt(text.MuzzleTimeDown);
        }
        break;
    case SpaceshipPart::RightWing:
        if (hit(d.curRightWingLife, d.maxRightWingLife)) {
            SetPrompt(text.RightDamage);
            SetPrompt(text.MuzzleTimeDown);
        }
        break;
    default:
        break;
    }
}

// Brings what depends on the record up to date after Build and after each hit. It can be called
// repeatedly, because the stern penalties are assigned rather than multiplied.
void Core::Refresh() {
    VOR_HOOK(&Core::Refresh, this);
    if (m_deviceController != nullptr) {
        // Called before the checks below, so it is handed null when there is no record.
        m_deviceController->SetWeaponTimes(m_spData.get());
    }
    if (m_spData == nullptr || m_properties == nullptr || m_engineController == nullptr) {
        return;
    }
    // A destroyed stern slows the ship: the base factors become 0.3 for moving and 0.8 for
    // turning.
    if (m_spData->curPoopLife < 1) {
        m_properties->moveSpeedBase = 0.3f;
        m_properties->rotateSpeedBase = 0.8f;
        m_engineController->ActiveDamaged(true);
    }
    CheckDeadForOffLine();
}

// True when the part is destroyed. Parts without a life of their own, and a ship without a record,
// give false.
bool Core::GetBruiseDegree(SpaceshipPart part) const {
    VOR_HOOK(&Core::GetBruiseDegree, this, part);
    if (m_spData == nullptr) {
        return false;
    }
    switch (part) {
    case SpaceshipPart::Bow:
        return m_spData->curBowLife < 1;
    case SpaceshipPart::Poop:
        return m_spData->curPoopLife < 1;
    case SpaceshipPart::LeftWing:
        return m_spData->curLeftWingLife < 1;
    case SpaceshipPart::RightWing:
        return m_spData->curRightWingLife < 1;
    default:
        return false;
    }
}

SpaceshipPart Core::GetSpaceshipPart(const engine::GameObject* hitObject) const {
    VOR_HOOK(&Core::GetSpaceshipPart, this, hitObject);
    // Tested first so that a null hit cannot match a part handle that is itself empty.
    if (hitObject == nullptr) {
        return SpaceshipPart::Core;
    }
    if (hitObject == frontObj.get()) {
        return SpaceshipPart::Bow;
    }
    if (hitObject == backObj.get()) {
        return SpaceshipPart::Poop;
    }
    if (hitObject == leftObj.get()) {
        return SpaceshipPart::LeftWing;
    }
    if (hitObject == rightObj.get()) {
        return SpaceshipPart::RightWing;
    }
    // Parts are matched by the exact object; a hit on anything else, a child of a part included,
    // counts as the core.
    return SpaceshipPart::Core;
}

// Declares death from the hull points. Without a scene the ship is treated as offline, and a boss
// passes the network check too.
void Core::CheckDeadForOffLine() {
    VOR_HOOK(&Core::CheckDeadForOffLine, this);
    ISceneRoot* gm = GM();
    if (gm != nullptr && gm->IsNetwork() && !IsBoss()) {
        return; // the server decides
    }
    // The dead flag keeps Die from running twice, since Refresh comes here after every hit.
    if (m_spData == nullptr || m_spData->curHp() >= 1 || IsDead()) {
        return;
    }
    Die();
}

// Kills the ship whatever its hull says; a repeated call does nothing.
void Core::SetDeadForNet() {
    VOR_HOOK(&Core::SetDeadForNet, this);
    if (!IsDead()) {
        Die();
    }
}

void Core::Die() {
    VOR_HOOK(&Core::Die, this);
    // Set before the scene is told, so that whatever the scene runs sees a dead ship and cannot
    // bring it back into Die through the checks above.
    SetIsDead(true);
    if (ISceneRoot* gm = GM()) {
        gm->CheckSpaceshipDead(this);
    }
    if (auto* buffs = gameObject()->GetComponent<BufferTrigger>()) {
        buffs->Clear();
    }
    // The explosion and the removal of the wreck take time, so they run as a routine.
    HostCoroutineManager::StartCoroutine(this, onDelayDestroy());
}

void Core::AnalysisData(std::int32_t totalDamage, std::int32_t realDamage, std::int32_t hotDamage,
                        std::int32_t electDamage, std::int32_t kinectDamage, bool beCrit, std::int32_t time,
                        std::int32_t& maxTotalDamage) {
    VOR_HOOK(&Core::AnalysisData, this, totalDamage, realDamage, hotDamage, electDamage, kinectDamage, beCrit, time,
             maxTotalDamage);
    // The output is set before the record check, so the caller gets 0 when there is no record.
    maxTotalDamage = 0;
    if (m_spData == nullptr) {
        return;
    }
    SpaceshipData& d = *m_spData;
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
    // The largest single hit, unlike maxTotalDamage below, which hands back the running sum.
    d.maxDamage = std::max(d.maxDamage, totalDamage);
    maxTotalDamage = d.totalDamage;
}

// Sums distances per direction, each as a positive number: a movX of -3 adds 3 to moveDown. A zero
// step adds nothing.
void Core::AnalysisMove(float movX, float movZ) {
    VOR_HOOK(&Core::AnalysisMove, this, movX, movZ);
    if (m_spData == nullptr) {
        return;
    }
    SpaceshipData& d = *m_spData;
    if (movX > 0.0f) {
        d.moveUp += movX;
    } else if (movX < 0.0f) {
        d.moveDown -= movX;
    }
    if (movZ > 0.0f) {
        d.moveLeft += movZ;
    } else if (movZ < 0.0f) {
        d.moveRight -= movZ;
    }
}

// A move order replaces the target. The height is dropped, so the goal lies on the plane y = 0.
void Core::SetMoveTarget(Vector3 pos) {
    VOR_HOOK(&Core::SetMoveTarget, this, pos);
    SetTarget(nullptr);
    m_moveTarget = Vector3(pos.x, 0.0f, pos.z);
}

// Empties the path; m_moveTarget keeps its value.
void Core::CancelMoveTarget() {
    VOR_HOOK(&Core::CancelMoveTarget, this);
    if (m_engineController != nullptr) {
        m_engineController->Path().Reset();
    }
}

// Restarts the lock time. A call during a lock renews it as well, because the timer is set here
// and not on entering the state.
void Core::SetLockTarget(float lockTime) {
    VOR_HOOK(&Core::SetLockTarget, this, lockTime);
    m_lockExpire = lockTime;
    m_lockExpireTimer = 0.0f;
    // Has to be asked before the change of state, after which the ship is no longer in AI. Only a
    // path followed under AI is dropped; one from another state remains.
    if (IsInState(ShipStatus::AI) && m_engineController != nullptr) {
        m_engineController->Path().Reset();
    }
    ChangeState(ShipStatus::Lock);
}

void Core::SetPrompt(const std::string& text) {
    VOR_HOOK(&Core::SetPrompt, this, text);
    if (m_msgController != nullptr) {
        m_msgController->Push(text);
    }
}

// Scans first, so the weapon controllers are updated after the radar's new look at the field.
void Core::ImmediatelyAlert() {
    VOR_HOOK(&Core::ImmediatelyAlert, this);
    if (RadarController* radar = Radar()) {
        radar->ImmediatelyScan();
    }
    if (DeviceController* device = Device()) {
        device->ImmediatelyUpdateWeaponController();
    }
}

namespace {

// Fills in what all releases share. Position and direction are those of the releasing transform at
// this moment. The caller adds its own settings to the returned definition and finishes with
// Create.
SkillFactory::SkillDef& ShotDef(engine::Transform* from, std::string_view tag, SkillData* skill, Core* owner,
                                BaseCore* target) {
    SkillFactory::SkillDef& def = SkillFactory::CreateDef<VirtualSkill>();
    def.SetTag(tag)
        .SetPosition(from->position())
        .SetForward(from->forward())
        .SetSkill(skill)
        .SetOwner(owner->gameObject())
        .SetReleaser(from)
        .SetTarget(target);
    if (const BufferProperties* buff = owner->bufferProperties()) {
        def.SetBufferProps(*buff);
    } else {
        def.SetBufferProps();
    }
    return def;
}

} // namespace

// Fires a tactical skill at a target or a point. A missing muzzle, device or skill returns false
// before anything is spent. Energy and cooldown are not tested here, so that is up to the caller.
bool Core::ReleaseTacticSkill(DeviceData* device, engine::Transform* release, ShipCore* target,
                              engine::Vector3 targetPoint, bool validePoint, SkillIndexQueue skillIndexs,
                              float scaleFactor) {
    VOR_HOOK(&Core::ReleaseTacticSkill, this, device, release, target, targetPoint, validePoint, skillIndexs,
             scaleFactor);
    if (release == nullptr || device == nullptr || device->Skill() == nullptr) {
        return false;
    }
    ISceneRoot* gm = GM();
    // Energy is charged here only in a scene that is not networked.
    if (gm != nullptr && !gm->IsNetwork()) {
        CostEnergy(device);
    }
    device->release();
    OmenSkill(device->subType);
    if (device->name.has_value() && !device->name->empty()) {
        SetPrompt(ui::Localization::Get(*device->name));
    }
    const BufferProperties* buff = bufferProperties();
    const float cdPercent = buff != nullptr ? buff->tacticCDPercent : 0.0f;
    const float rageCdPercent = buff != nullptr ? buff->rageTacticCDPercent : 0.0f;
    // The rage share is taken off after the ordinary percentage: a result of 20 with a rage share
    // of 0.25 leaves 15.
    device->resetCoolDown(static_cast<float>(GameMathf::Calculate(device->coolDown(), 0.0f, cdPercent)) *
                          (1.0f - rageCdPercent));
    SkillData* skill = device->Skill();
    // The shot carries the ship's own tag, while ReleaseSkill uses the muzzle's.
    ShotDef(release, gameObject()->tag(), skill, this, target)
        .SetTargetPoint(targetPoint)
        .SetValideTargetPoint(validePoint)
        .SetIndexs(MakeSharedIndexQueue(std::move(skillIndexs)))
        .SetScaleFactor(scaleFactor)
        .Create();
    m_lastTacticSkillId = skill->templateId;
    return true;
}

// Fires a device's skill from a muzzle and returns it, or null when device, muzzle or skill is
// missing. Neither energy nor cooldown is changed here.
AbstractSkill* Core::ReleaseSkill(DeviceData* device, engine::Transform* muzzle, BaseCore* target,
                                  SkillIndexQueue skillIndexs, float scaleFactor) {
    VOR_HOOK_AS(AbstractSkill* (Core::*)(DeviceData*, engine::Transform*, BaseCore*, SkillIndexQueue, float),
                &Core::ReleaseSkill, this, device, muzzle, target, skillIndexs, scaleFactor);
    if (device == nullptr || muzzle == nullptr || device->Skill() == nullptr) {
        return nullptr;
    }
    const bool confused = m_properties != nullptr && m_properties->isConfusion;
    // Shots of a confused ship are tagged as an obstacle instead of with the muzzle's tag.
    const std::string_view tag = confused ? TagUtility::Obstacle : std::string_view(muzzle->gameObject()->tag());
    AbstractSkill* skill = ShotDef(muzzle, tag, device->Skill(), this, target)
                               .SetIndexs(MakeSharedIndexQueue(std::move(skillIndexs)))
                               .SetName(device->name.value_or(std::string()))
                               .SetScaleFactor(scaleFactor)
                               .Create();
    // Fired after Create, because the trigger is handed the new skill.
    if (m_characterController != nullptr) {
        m_characterController->Once(CharacterTrigger::ReleaseSkill, device->feature.value_or(std::string()),
                                    CharacterValue{nullptr, nullptr, skill}, {});
    }
    return skill;
}

// The plain shot: no preset indexes and normal scale.
AbstractSkill* Core::ReleaseSkill(DeviceData* device, engine::Transform* muzzle, BaseCore* target) {
    VOR_HOOK_AS(AbstractSkill * (Core::*)(DeviceData*, engine::Transform*, BaseCore*), &Core::ReleaseSkill, this,
                device, muzzle, target);
    return ReleaseSkill(device, muzzle, target, {}, 1.0f);
}

// Releases a skill that has no device behind it. The confusion tag and the character trigger of
// the device version do not apply here.
void Core::ReleaseSkill(const std::string& name, SkillData* skill, engine::Transform* muzzle, BaseCore* target,
                        SkillIndexQueue skillIndexs) {
    VOR_HOOK_AS(void (Core::*)(const std::string&, SkillData*, engine::Transform*, BaseCore*, SkillIndexQueue),
                &Core::ReleaseSkill, this, name, skill, muzzle, target, skillIndexs);
    if (skill == nullptr || muzzle == nullptr) {
        return;
    }
    ShotDef(muzzle, muzzle->gameObject()->tag(), skill, this, target)
        .SetIndexs(MakeSharedIndexQueue(std::move(skillIndexs)))
        .SetName(name)
        .Create();
}

// A false result cancels the shield; force matters only when releasing it. Without a scene nothing
// happens.
void Core::ReleaseShield(bool result, bool force) {
    VOR_HOOK(&Core::ReleaseShield, this, result, force);
    ISceneRoot* gm = GM();
    if (gm == nullptr) {
        return;
    }
    if (result) {
        gm->ReleaseShield(this, force);
    } else {
        gm->CancelShield(this);
    }
}

// Tears the ship down. Defence, AI and talent controllers are disposed before they are freed, and
// the pointers are checked because the ship may go without having been set up.
void Core::OnDestroy() {
    VOR_HOOK(&Core::OnDestroy, this);
    if (m_defenseController != nullptr) {
        m_defenseController->Dispose();
    }
    if (m_aiController != nullptr) {
        m_aiController->Dispose();
    }
    m_radarController.reset();
    m_aiController.reset();
    m_hightlightController.reset();
    m_engineController.reset();
    m_decalController.reset();
    m_syncController.reset();
    m_msgController.reset();
    m_hintController.reset();
    m_defenseController.reset();
    m_droneController.reset();
    m_characterController.reset();
    if (m_talentController != nullptr) {
        m_talentController->Dispose();
    }
    m_talentController.reset();
    m_AttackUavs.clear();
    m_AttakCores.clear();
    if (m_stateMachine != nullptr) {
        // Most controllers are already gone at this point, so code run by the states on clearing
        // must expect null from them.
        m_stateMachine->ClearAllState();
    }
    m_stateMachine.reset();
    // Freed after the state machine, which holds a plain pointer to it.
    m_deathState.reset();
    m_properties.reset();
    SetBufferProperties(nullptr);
}

// How long the ship should hold its aim for a skill, in seconds. Only a Line launch needs it;
// others give 0.
float Core::GetTacticSkillLockTime(const SkillData* skillData) const {
    VOR_HOOK(&Core::GetTacticSkillLockTime, this, skillData);
    if (skillData == nullptr || skillData->tacticalLaunchType() != TacticalLaunchType::Line) {
        return 0.0f;
    }
    const SkillData& s = *skillData;
    float lock = 0.0f;
    switch (s.type()) {
    case SkillType::MainGun:
        // The connection counts with 5% to spare: life 2, ignition 0.5, maxConnectTime 4 and
        // connectTime 3 give 2 + 0.5 + 4.2 = 6.7.
        lock = s.lifeTime + s.missileIgnitionTime + std::max(s.maxConnectTime * 1.05f, s.connectTime);
        break;
    case SkillType::Beam:
        lock = s.missileIgnitionTime + s.lifeTime + s.connectTime;
        break;
    case SkillType::Bullet:
        // A bullet holds for at least a second: 0.3 + 0.2 gives 1.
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
    if (deviceData == nullptr || ISceneRoot::Instance() == nullptr) {
        return;
    }
    // The routine takes shared ownership of the device, which therefore stays alive through its
    // waits.
    HostCoroutineManager::StartCoroutine(this, IntellectReleaseRoutine(std::move(deviceData)));
}

// Waits for a good moment and then releases. The wait ends when the target is within the aiming
// cone, when 0.1 s or less of the lock time is left, or when the energy no longer covers the cost.
// A skill with lock time 0 goes on the first pass.
Routine Core::IntellectReleaseRoutine(std::shared_ptr<DeviceData> deviceData) {
    float lockTime = GetTacticSkillLockTime(deviceData->Skill());
    if (ISceneRoot* gm = ISceneRoot::Instance()) {
        gm->HintSkill(true, this, deviceData.get());
    }
    for (;;) {
        // Checked again after each wait, since the device or the mark may have changed meanwhile;
        // the skill is then not released.
        if (!deviceData->canUse() || !IsMarking) {
            co_return;
        }
        lockTime -= FightTime::deltaTime();
        bool aimed = false;
        if (ShipCore* target = GetAttackTarget(); target != nullptr && target->CacheTransform() != nullptr) {
            engine::Vector3 to = (target->CacheTransform()->position() - CacheTransform()->position()).normalized();
            // Both vectors have length 1, so the dot product is the cosine of the angle: 0.95 is
            // about 18 degrees off the bow.
            aimed = engine::Vector3::Dot(to, CacheTransform()->forward()) > kAimCone;
        }
        const SkillData* skill = deviceData->Skill();
        bool canPay = m_spData != nullptr && skill != nullptr && m_spData->curEnergy() >= skill->energyCost();
        if (!aimed && lockTime > kLockMargin && canPay) {
            co_yield intellectWait;
            continue;
        }
        // The scene is asked for again because the wait may have outlasted the one that showed the
        // hint.
        if (ISceneRoot* gm = ISceneRoot::Instance()) {
            gm->HintSkill(false, this, deviceData.get());
            gm->ReleaseSkill(this, deviceData.get());
        }
        co_return;
    }
}

// Plays the explosion, hides the ship after bigBang.delayTime and hands its model back 15 seconds
// later. If no effect can be loaded the wreck still goes the same way.
Routine Core::onDelayDestroy() {
    if (m_engineController != nullptr) {
        m_engineController->ShutDown();
    }
    engine::GameObject* effect =
        FightResourceFactory::LoadResource(bigBang.name, FightResourceType::Effect, eResourceType::Global);
    bigBang.obj = effect;
    if (effect != nullptr) {
        if (ISceneRoot* gm = ISceneRoot::Instance()) {
            gm->PlaySound(effect);
        } else {
            BattleHost::PlaySoundOf(effect);
        }
        auto* particle = effect->GetComponentInChildren<engine::ParticleSystem>(true);
        // The effect's own length decides when it is unloaded; without a particle system that is
        // 0.
        m_bigBangDuration = particle != nullptr ? particle->main().duration : 0.0f;
        effect->transform()->SetPosition(CacheTransform()->position());
        effect->transform()->SetForward(CacheTransform()->forward());
        FightResourceFactory::UnLoadResource(bigBang.name, effect, FightResourceType::Effect, eResourceType::Global,
                                             m_bigBangDuration);
        // The factory has been told to unload the effect, so the handle is dropped.
        bigBang.obj = nullptr;
    }
    co_yield WaitForSeconds(bigBang.delayTime);
    gameObject()->SetActive(false);
    if (m_spData != nullptr) {
        FightResourceFactory::UnLoadResource(m_spData->model, gameObject(), FightResourceType::Ship,
                                             eResourceType::Global, kWreckReleaseDelay);
    }
}

// Replaces the base version: the buffs go through the scene, together with the ship that owns the
// skill. A skill without data or without buffs is ignored, as is a call with no scene.
void Core::ApplyEffect(AbstractSkill* skill) {
    VOR_HOOK(&Core::ApplyEffect, this, skill);
    ISceneRoot* gm = m_gameManager.get();
    if (gm != nullptr && skill != nullptr && skill->Data() != nullptr && !skill->Data()->bufferDatas().empty()) {
        gm->TriggerSkillBuff(this, skill->Data(), skill->OwnerCore());
    }
}

} // namespace vor
