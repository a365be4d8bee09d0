/*
 * Stages a skill demonstration with ships and drones outside a real battle. PreLoad requests the
 * models, queues the effects and starts a short wait, after which Update loads the queue one
 * effect at a time and Process reports the progress. Ready puts the units in place, PlaySelf and
 * PlayOther release the skills, Stop halts the show and Dispose destroys its objects. Loads finish
 * through callbacks, so each carries the m_run number it was started under; PreLoad and Dispose
 * change that number, and late arrivals are then discarded.
 */
#include "battle/units/skills/PreviewManager.h"

#include <algorithm>

#include "battle/rules/BufferData.h"
#include "battle/rules/FightRange.h"
#include "battle/units/effects/EffectFactory.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/SharedIndexQueue.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/VirtualSkill.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UIPanel.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {

// m_deviceShow is created with the manager, and the methods below dereference it without a check.
PreviewManager::PreviewManager() : m_deviceShow(std::make_unique<DeviceShowOff>()) {}
PreviewManager::~PreviewManager() = default;

void PreviewManager::Awake() {
    VOR_HOOK(&PreviewManager::Awake, this);
    m_trans = transform();
}

void PreviewManager::ShowShell(bool shown) {
    VOR_HOOK(&PreviewManager::ShowShell, this, shown);
    // Shown: the preview's own listener takes over and pooled objects stay put.
    if (engine::GameObject* go = engine::GameObject::Find("AudioListener")) {
        if (auto* listener = go->GetComponent<engine::AudioListener>()) {
            listener->SetEnabled(!shown);
        }
    }
    // Both factories are reset on entering and on leaving, so neither side starts with the other's
    // skills or effects.
    SkillFactory::Reset();
    EffectFactory::Reset();
    ResourcesManager::Instance().SetPoolRecycle(!shown);
}

void PreviewManager::OnEnable() {
    VOR_HOOK(&PreviewManager::OnEnable, this);
    ShowShell(true);
}

void PreviewManager::OnDisable() {
    VOR_HOOK(&PreviewManager::OnDisable, this);
    ShowShell(false);
    // Comes after the shell is restored. Dispose also changes m_run, so models still loading are
    // destroyed on arrival while the preview is hidden.
    Dispose();
}

float PreviewManager::Process() const {
    VOR_HOOK(&PreviewManager::Process, this);
    // With 3 of 8 effects loaded this gives 0.375. Until Update has counted the queue the total is
    // 0, and the max keeps the division defined.
    return static_cast<float>(m_currentWorkingTaskCounter) / static_cast<float>(std::max(1, m_maxWorkingTaskCount));
}

void PreviewManager::QueueEffect(std::string_view name) {
    VOR_HOOK(&PreviewManager::QueueEffect, this, name);
    if (name.empty() || FightResourceFactory::IsExistResource(name, FightResourceType::Effect, eResourceType::Global)) {
        return;
    }
    auto it = std::find_if(m_loaderQueue.begin(), m_loaderQueue.end(), [name](const loader& l) { return l.name == name; });
    if (it == m_loaderQueue.end()) {
        m_loaderQueue.push_back({std::string(name), FightResourceType::Effect, 0});
        it = m_loaderQueue.end() - 1;
    }
    // Repeated names share one entry, and the count becomes the number of instances to cache. An
    // effect used for both hit and destruction is queued with 2, up to MaxCached.
    it->count = std::min(it->count + 1, MaxCached);
}

void PreviewManager::QueueEffects(const SkillData& skill) {
    VOR_HOOK(&PreviewManager::QueueEffects, this, skill);
    for (const std::string* name : {&skill.bulletEffect, &skill.destroyEffect, &skill.hitEffect, &skill.muzzleEffect,
                                    &skill.trailEffect, &skill.haloEffect, &skill.airEffect}) {
        QueueEffect(*name);
    }
    for (const auto& buff : skill.bufferDatas()) {
        if (buff != nullptr) {
            QueueEffect(buff->effect);
        }
    }
}

void PreviewManager::AddHud(Core* ship, const engine::Ref<engine::GameObject>& bar) {
    VOR_HOOK(&PreviewManager::AddHud, this, ship, bar);
    engine::GameObject* templ = bar.get();
    if (templ == nullptr) {
        return;
    }
    engine::GameObject* copy = engine::GameObject::Create(templ->name(), ship->transform());
    // The bar hangs above the ship by its size: a radius of 50 puts it 20 units up.
    copy->transform()->SetLocalPosition({0.0f, ship->MaxRadius() / 2.5f, 0.0f});
    copy->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    auto* renderer = templ->GetComponentInChildren<engine::Renderer>(true);
    auto hud = std::make_unique<DeviceShowHUD>(ship, renderer != nullptr ? renderer->sharedMaterial() : nullptr);
    // Filled once here, since Update refreshes the bars only on every fifth frame.
    hud->Update();
    m_deviceShowHudList.push_back(std::move(hud));
    // The display and its scene object are kept in separate lists; Dispose destroys the objects
    // and drops the displays.
    m_hudObjects.emplace_back(copy);
}

Core* PreviewManager::BuildShip(engine::GameObject* go, const std::shared_ptr<SpaceshipData>& data,
                               std::string_view tag) {
    VOR_HOOK(&PreviewManager::BuildShip, this, go, data, tag);
    go->SetActive(true);
    data->objectTag = std::string(tag);
    Core* core = go->GetComponent<Core>();
    // A model that already carries a Core keeps it; otherwise one is added.
    if (core == nullptr) {
        core = go->AddComponent<Core>();
    }
    core->Build(nullptr, data, "", {BattleField, BattleField, BattleField});
    // MainGunSkill ends its beam as soon as this is false, so a previewed main gun could not hold
    // its beam without it.
    core->UsedContinueSkill = true;
    if (EngineController* engineCtl = core->Engine()) {
        // The ships stand still until a demonstration launches an engine.
        engineCtl->ShutDown();
    }
    // False keeps the local pose instead of the world pose. The placed callbacks set local
    // positions afterwards, relative to this parent.
    go->transform()->SetParent(m_trans.get(), false);
    return core;
}

void PreviewManager::LoadShip(const std::shared_ptr<SpaceshipData>& data, std::string_view tag,
                              std::function<void(Core*)> placed) {
    VOR_HOOK(&PreviewManager::LoadShip, this, data, tag, placed);
    if (data == nullptr) {
        return;
    }
    engine::Ref<PreviewManager> self(this);
    FightResourceFactory::LoadResourceAlone(
        data->model, FightResourceType::Ship,
        [self, run = m_run, data, tag = std::string(tag), placed = std::move(placed)](engine::GameObject* go) {
            if (go == nullptr) {
                return; // the model is left out; the rest goes on
            }
            PreviewManager* me = self.get();
            if (me == nullptr || me->m_run != run) {
                engine::Object::Destroy(go); // the show it was for is gone
                return;
            }
            // The callbacks passed in capture a raw this, which holds only because the manager was
            // checked just above.
            placed(me->BuildShip(go, data, tag));
        });
}

// One instance of the ship's destruction effect is kept ready, so a demonstration kill loads nothing.
static void CacheBigBang(const std::string& name) {
    if (name.empty()) {
        return;
    }
    // Two steps: the instance can be cached only once the resource has loaded, so caching waits in
    // the callback.
    FightResourceFactory::PreLoadResource(
        name, [name] { FightResourceFactory::CacheResource(name, 1, FightResourceType::Effect, eResourceType::Global); },
        FightResourceType::Effect, eResourceType::Global);
}

void PreviewManager::PreLoad() {
    VOR_HOOK(&PreviewManager::PreLoad, this);
    m_currentWorkingTaskCounter = 0;
    m_maxWorkingTaskCount = 0;
    m_loadingCount = 0; // a load of an older run no longer counts
    // The lists are only emptied here; destroying the units they refer to is left to Dispose.
    m_loaderQueue.clear();
    m_enemyList.clear();
    m_friendList.clear();
    FightRange::Initialize({BattleField, BattleField, BattleField});
    DeviceShowOff& show = *m_deviceShow;
    if (engine::Camera* cam = camera.get()) {
        cam->transform()->SetLocalPosition(show.position);
        cam->transform()->SetLocalRotation(engine::Quaternion::Euler(show.angle));
        cam->fieldOfView = show.fov;
    }
    if (show.uav != nullptr) {
        // The drone record is reused between shows, so damage from the last one is undone.
        show.uav->curHp = show.uav->maxHp;
    }
    // Must precede the first LoadShip, which captures the number. Loads of the former show then no
    // longer match.
    ++m_run;
    LoadShip(show.player, "Client", [this](Core* player) {
        player->transform()->SetLocalPosition({-100.0f, 0.0f, 0.0f});
        // A yaw of 90 degrees faces the player along +x, towards the end point 200 units further
        // on. With the preview at the origin that runs from x = -100 to 100.
        player->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        m_playerCore = player;
        m_originPlayerPos = player->transform()->position();
        m_targetPlayerPos = m_originPlayerPos + engine::Vector3{200.0f, 0.0f, 0.0f};
        AddHud(player, playerHp);
    });
    // At most three are staged however many the record counts; zero or a negative count skips the
    // loop.
    const auto enemies = std::min(show.enemyValideCount, 3);
    for (std::int32_t i = 0; i < enemies; ++i) {
        const auto& data = show.enemies[static_cast<std::size_t>(i)];
        if (data == nullptr) {
            continue;
        }
        data->SetCurHp(data->maxHp);
        LoadShip(data, "Rivalry", [this, data](Core* enemy) {
            CacheBigBang(enemy->bigBang.name);
            enemy->transform()->SetLocalPosition(data->position);
            // Enemies are listed as their models arrive, so the front one, which PlaySelf aims at,
            // is the first to have loaded.
            m_enemyList.emplace_back(enemy);
            AddHud(enemy, enemyHp);
        });
    }
    const auto friends = std::min(show.friendValideCount, 3);
    for (std::int32_t i = 0; i < friends; ++i) {
        const auto& data = show.friends[static_cast<std::size_t>(i)];
        LoadShip(data, "Client", [this, data](Core* ally) {
            ally->transform()->SetLocalPosition(data->position);
            ally->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
            m_friendList.emplace_back(ally);
            AddHud(ally, friendHp);
        });
    }
    if (show.playerSkill != nullptr) {
        QueueEffects(*show.playerSkill);
    }
    if (show.enemyValideCount >= 1 && show.enemySkillCount >= 1) {
        for (std::int32_t i = 0; i < enemies; ++i) {
            const auto& skill = show.enemySkills[static_cast<std::size_t>(i)];
            // An entry without a positive templateId counts as no skill, here and in PlayOther.
            if (skill != nullptr && skill->templateId > 0) {
                QueueEffects(*skill);
            }
        }
    }
    if (show.uav != nullptr && !show.uav->model.empty()) {
        for (const auto& device : show.uav->devices()) {
            if (device != nullptr && device->Skill() != nullptr) {
                QueueEffects(*device->Skill());
            }
        }
    }
    // m_loadWait doubles as the loader's state: above 0 it counts down, at 0 the queue is being
    // loaded, below 0 nothing is to be done.
    m_loadWait = 0.25f; // the load routine starts
}

void PreviewManager::Update() {
    VOR_HOOK(&PreviewManager::Update, this);
    if (engine::Time::frameCount() % 5 == 0) {
        for (auto& hud : m_deviceShowHudList) {
            hud->Update();
        }
    }
    if (m_loadWait < 0.0f) {
        return;
    }
    if (m_loadWait > 0.0f) {
        m_loadWait -= engine::Time::deltaTime();
        if (m_loadWait <= 0.0f) {
            m_loadWait = 0.0f;
            // The total is fixed when the wait ends, because loading removes entries from the
            // queue.
            m_maxWorkingTaskCount = static_cast<std::int32_t>(m_loaderQueue.size());
        }
        return;
    }
    if (m_currentWorkingTaskCounter >= m_maxWorkingTaskCount) {
        m_loadWait = -1.0f; // done
        return;
    }
    // One load at a time: the next starts only after the callback has lowered m_loadingCount.
    if (!m_loaderQueue.empty() && m_loadingCount == 0) {
        ++m_loadingCount;
        // A copy, since the erase below destroys the queue's entry while the callback still needs
        // its name and count.
        const loader next = m_loaderQueue.front();
        m_loaderQueue.erase(m_loaderQueue.begin());
        engine::Ref<PreviewManager> self(this);
        FightResourceFactory::PreLoadResource(
            next.name,
            [self, run = m_run, next] {
                // The effect is cached even if the show has changed, but only the current run may
                // touch the counters. PreLoad has already zeroed them, and a late callback would
                // distort the new progress.
                FightResourceFactory::CacheResource(next.name, next.count, next.type, eResourceType::Global);
                PreviewManager* me = self.get();
                if (me != nullptr && me->m_run == run) {
                    ++me->m_currentWorkingTaskCounter;
                    me->m_loadingCount = std::max(0, me->m_loadingCount - 1);
                }
            },
            next.type, eResourceType::Global);
    }
}

void PreviewManager::Ready() {
    VOR_HOOK(&PreviewManager::Ready, this);
    Core* player = m_playerCore.get();
    if (player == nullptr) {
        return;
    }
    player->transform()->SetPosition(m_originPlayerPos);
    for (const auto& ref : m_enemyList) {
        if (Core* enemy = ref.get()) {
            engine::Vector3 f = (player->transform()->position() - enemy->transform()->position()).normalized();
            // Levelled after normalising, so enemies at another height turn towards the player
            // without pitching.
            f.y = 0.0f;
            enemy->transform()->SetForward(f);
            // Needed after subtype 8 of PlaySelf, which hides the enemies.
            enemy->gameObject()->SetActive(true);
        }
    }
    for (const auto& ref : m_friendList) {
        if (Core* ally = ref.get()) {
            ally->gameObject()->SetActive(true);
        }
    }
}

void PreviewManager::ReleaseSkill(Core* ship, SkillData* skill, BaseCore* target, engine::Vector3 point, bool usePoint) {
    VOR_HOOK(&PreviewManager::ReleaseSkill, this, ship, skill, target, point, usePoint);
    engine::GameObject* from = ship->gameObject();
    const SkillType kind = skill->type();
    if ((kind == SkillType::Bullet || kind == SkillType::Beam || kind == SkillType::MainGun) && ship->Device() != nullptr) {
        if (engine::GameObject* launch = ship->Device()->GetWeaponControllerTactical(SpaceshipPart::Bow)) {
            // These kinds start from the bow's launch object if there is one. Only position,
            // direction and releaser change; the owner stays the ship.
            from = launch;
        }
    }
    // Plain counting, as many as the battle would reserve; no more than the shot can hold.
    std::int64_t count = std::int64_t{skill->virtualMuzzleNum} * skill->perShootNumber;
    if (skill->haloRange > 0.0f) {
        count *= 2;
    }
    count = std::min<std::int64_t>(count, static_cast<std::int64_t>(VirtualSkill::IndexCap(*skill)));
    auto indexes = MakeSharedIndexQueue();
    // Indexes run from 1 to count; a count of zero or less leaves the queue empty.
    for (std::int32_t i = 1; i <= count; ++i) {
        indexes->push_back(i);
    }
    engine::Transform* t = from->transform();
    SkillFactory::CreateDef<VirtualSkill>()
        .SetIndexs(std::move(indexes))
        .SetName("Skill")
        .SetTag(ship->gameObject()->tag())
        .SetPosition(t->position())
        .SetForward(t->forward())
        .SetSkill(skill)
        .SetOwner(ship->gameObject())
        .SetReleaser(t)
        .SetTarget(target)
        .SetTargetPoint(point)
        .SetValideTargetPoint(usePoint)
        .SetBufferProps()
        .Create();
}

void PreviewManager::LoadDrone(std::function<void(engine::GameObject*)> arrived) {
    VOR_HOOK(&PreviewManager::LoadDrone, this, arrived);
    engine::Ref<PreviewManager> self(this);
    FightResourceFactory::LoadResourceAlone(
        m_deviceShow->uav->model, FightResourceType::Ship,
        [self, run = m_run, arrived = std::move(arrived)](engine::GameObject* go) {
            PreviewManager* me = self.get();
            if (me == nullptr || me->m_run != run) {
                if (go != nullptr) {
                    engine::Object::Destroy(go);
                }
                return;
            }
            arrived(go);
        });
}

UAVCore* PreviewManager::BuildDrone(engine::GameObject* go, Core* owner, std::string_view tag) {
    VOR_HOOK(&PreviewManager::BuildDrone, this, go, owner, tag);
    DeviceShowOff& show = *m_deviceShow;
    go->SetActive(true);
    go->transform()->SetRotation(owner->transform()->rotation());
    go->transform()->SetPosition(owner->transform()->position());
    go->SetName("Uav");
    // Inactive children are tagged too, so parts switched on later carry the right side.
    for (engine::Transform* t : go->GetComponentsInChildren<engine::Transform>(true)) {
        t->gameObject()->SetTag(tag);
    }
    show.uav->lifeTDistance = 500.0f;
    // Whole seconds only: a lifetime of 7.9 becomes 7. Both fields are set before Build receives
    // the record.
    show.uav->useCD = show.playerSkill != nullptr ? static_cast<std::int32_t>(show.playerSkill->lifeTime) : 0;
    auto* drone = go->GetComponent<UAVCore>();
    if (drone == nullptr) {
        return nullptr;
    }
    CacheBigBang(drone->bigBang.name);
    // True keeps the world pose just copied from the owner; ships are attached the other way, by
    // local pose.
    go->transform()->SetParent(m_trans.get(), true);
    drone->Build(owner, show.uav, 0);
    // The owner's engine has no side colour outside battle: the side is shown by the trail.
    drone->SetTrailColor(tag == "Client" ? engine::Color::blue() : engine::Color::red());
    return drone;
}

void PreviewManager::OnOwnDrone(engine::GameObject* go) {
    VOR_HOOK(&PreviewManager::OnOwnDrone, this, go);
    Core* player = m_playerCore.get();
    if (go == nullptr) {
        return;
    }
    if (player == nullptr) {
        // The player may have gone while the model was loading; without an owner the drone cannot
        // be built.
        engine::Object::Destroy(go);
        return;
    }
    DeviceShowOff& show = *m_deviceShow;
    if (SpaceshipData* data = player->Data(); data != nullptr && show.playerSkill != nullptr) {
        // The owner's data and target are set before BuildDrone, which hands the owner to the
        // drone.
        data->uavLifeTime = show.playerSkill->lifeTime;
    }
    player->SetTarget(m_enemyList.empty() ? nullptr : m_enemyList.front().get());
    if (UAVCore* drone = BuildDrone(go, player, "Client")) {
        m_uavCore = drone;
        m_uavList.emplace_back(drone);
    }
}

void PreviewManager::OnEnemyDrone(engine::GameObject* go) {
    VOR_HOOK(&PreviewManager::OnEnemyDrone, this, go);
    if (go == nullptr) {
        return;
    }
    Core* enemy = m_enemyList.empty() ? nullptr : m_enemyList.front().get();
    Core* player = m_playerCore.get();
    if (enemy == nullptr || player == nullptr) {
        engine::Object::Destroy(go);
        return;
    }
    DeviceShowOff& show = *m_deviceShow;
    if (SpaceshipData* data = enemy->Data()) {
        data->uavLifeTime = show.totalTime;
    }
    enemy->SetTarget(player);
    if (UAVCore* drone = BuildDrone(go, enemy, "Rivalry")) {
        m_uavCore = drone;
        if (show.playerSkill != nullptr) {
            // The skill is released only now because the drone is its target and had to be built
            // first.
            ReleaseSkill(player, show.playerSkill.get(), drone, {}, false);
        }
        m_uavList.emplace_back(drone);
    }
}

void PreviewManager::PlaySelf(std::int32_t subType) {
    VOR_HOOK(&PreviewManager::PlaySelf, this, subType);
    DeviceShowOff& show = *m_deviceShow;
    Core* player = m_playerCore.get();
    SkillData* skill = show.playerSkill.get();
    // A player skill is required for every subtype, even for 4, which releases nothing.
    if (skill == nullptr || player == nullptr) {
        return;
    }
    Core* target = m_enemyList.empty() ? nullptr : m_enemyList.front().get();
    switch (subType) {
    case 4: // the drone is the show; nothing is released
        if (show.uav != nullptr && !show.uav->model.empty()) {
            LoadDrone([this](engine::GameObject* go) { OnOwnDrone(go); });
        }
        return;
    case 8:
        for (const auto& ref : m_enemyList) {
            if (Core* enemy = ref.get()) {
                enemy->gameObject()->SetActive(false);
            }
        }
        if (SpaceshipData* data = player->Data()) {
            // The speed must be raised before the engine is launched, as Stop leaves it at 0. The
            // player then flies to the end point set in PreLoad while the skill runs.
            data->maxMoveSpeed = 56;
        }
        player->ChangeState(ShipStatus::Custom);
        if (EngineController* engineCtl = player->Engine()) {
            engineCtl->Launch();
            engineCtl->OnMoveTo(m_targetPlayerPos);
        }
        ReleaseSkill(player, skill, target, {}, false);
        return;
    case 9:
        ReleaseSkill(player, skill, target,
                     target != nullptr ? target->transform()->position() : engine::Vector3{100.0f, 0.0f, 0.0f}, true);
        return;
    case 14:
        if (SpaceshipData* data = player->Data()) {
            // The mass is changed before the release, so the skill starts on a ship that already
            // has it.
            data->mass = 8000;
        }
        ReleaseSkill(player, skill, target, {}, false);
        return;
    // The target point is the player's own position.
    case 15: ReleaseSkill(player, skill, target, player->transform()->position(), true); return;
    default:
        // With a drone model and an enemy to own it, the release is left to OnEnemyDrone once the
        // model has arrived; otherwise the skill goes straight at the enemy.
        if (show.uav != nullptr && !show.uav->model.empty() && target != nullptr) {
            LoadDrone([this](engine::GameObject* go) { OnEnemyDrone(go); });
        } else {
            ReleaseSkill(player, skill, target, {}, false);
        }
        return;
    }
}

void PreviewManager::PlayOther() {
    VOR_HOOK(&PreviewManager::PlayOther, this);
    DeviceShowOff& show = *m_deviceShow;
    Core* player = m_playerCore.get();
    if (show.enemyValideCount < 1 || show.enemySkillCount < 1) {
        return;
    }
    // Bounded by both lists, since fewer ships than skills may have arrived.
    for (std::size_t i = 0; i < m_enemyList.size() && i < show.enemySkills.size(); ++i) {
        Core* enemy = m_enemyList[i].get();
        SkillData* skill = show.enemySkills[i].get();
        if (enemy != nullptr && skill != nullptr && skill->templateId > 0) {
            ReleaseSkill(enemy, skill, player, {}, false);
        }
    }
}

void PreviewManager::Stop() {
    VOR_HOOK(&PreviewManager::Stop, this);
    if (Core* player = m_playerCore.get()) {
        if (SpaceshipData* data = player->Data()) {
            // Zeroed so the ship stays put after a flight of subtype 8. The units themselves are
            // kept, and Ready can set them up again.
            data->maxMoveSpeed = 0;
        }
        if (EngineController* engineCtl = player->Engine()) {
            engineCtl->ShutDown();
            engineCtl->OnImmobility(false);
        }
    }
    SkillFactory::Reset();
    EffectFactory::Reset();
}

void PreviewManager::Clear() {
    VOR_HOOK(&PreviewManager::Clear, this);
    DeviceShowOff& show = *m_deviceShow;
    if (show.playerSkill != nullptr) {
        show.playerSkill->Reset();
    }
    if (show.uav != nullptr) {
        show.uav->devices().clear();
        // Empties the records, not the scene. PreLoad and PlaySelf both test for an empty model,
        // so no drone is loaded until a new one is filled in.
        show.uav->model.clear();
    }
    for (const auto& skill : show.enemySkills) {
        if (skill != nullptr) {
            skill->Reset();
        }
    }
}

void PreviewManager::Reset() {
    VOR_HOOK(&PreviewManager::Reset, this);
    SkillFactory::Reset();
    EffectFactory::Reset();
    Dispose();
}

void PreviewManager::Dispose() {
    VOR_HOOK(&PreviewManager::Dispose, this);
    auto destroy = [](auto& ref) {
        // Units that are already gone yield null here and are passed over.
        if (auto* unit = ref.get()) {
            engine::Object::Destroy(unit->gameObject());
        }
    };
    destroy(m_playerCore);
    for (auto& ref : m_enemyList) {
        destroy(ref);
    }
    for (auto& ref : m_friendList) {
        destroy(ref);
    }
    destroy(m_uavCore);
    for (auto& ref : m_uavList) {
        destroy(ref);
    }
    for (auto& go : m_hudObjects) {
        if (engine::GameObject* g = go.get()) {
            engine::Object::Destroy(g);
        }
    }
    m_playerCore = nullptr;
    m_uavCore = nullptr;
    m_enemyList.clear();
    m_friendList.clear();
    m_uavList.clear();
    m_hudObjects.clear();
    // The displays were built on the ships destroyed above, and Update would go on refreshing
    // them.
    m_deviceShowHudList.clear();
    // Models still loading now belong to an old run and are destroyed when they arrive; the
    // negative wait stops the effect queue.
    ++m_run;
    m_loadWait = -1.0f;
}

void previewData::Build(engine::GameObject* model, engine::Transform* parent) {
    VOR_HOOK(&previewData::Build, this, model, parent);
    // Stored even when null, so that Update, Active and Dispose then do nothing.
    shipObject = model;
    if (model == nullptr) {
        return;
    }
    // Above the panels of the screen that shows it.
    if (auto* panel = model->GetComponentInChildren<ui::UIPanel>(true)) {
        panel->depth = 300;
    }
    // Hidden until Active(true) is called.
    model->SetActive(false);
    model->transform()->SetParent(parent, false);
    model->transform()->SetLocalPosition(engine::Vector3::zero());
    model->transform()->SetLocalScale(engine::Vector3::one());
    auto find = [model](std::string_view name) -> engine::GameObject* {
        // The search includes inactive objects, which it must, as the model has just been switched
        // off. A missing part gives null and is skipped in Update.
        for (engine::Transform* t : model->GetComponentsInChildren<engine::Transform>(true)) {
            if (t->gameObject()->name() == name) {
                return t->gameObject();
            }
        }
        return nullptr;
    };
    bowObject = find("Ship_1");
    poopObject = find("Ship_2");
    leftWingObject = find("Ship_3");
    rightWingObject = find("Ship_4");
}

void previewData::Update(const SpaceshipData* ship) {
    VOR_HOOK(&previewData::Update, this, ship);
    if (ship == nullptr || !shipObject) {
        return;
    }
    auto mark = [](const engine::Ref<engine::GameObject>& part, std::int32_t life) {
        if (engine::GameObject* go = part.get()) {
            // The part objects mark losses: a life of 0 shows the object, 1 or more hides it.
            go->SetActive(life < 1);
        }
    };
    mark(bowObject, ship->curBowLife);
    mark(poopObject, ship->curPoopLife);
    mark(leftWingObject, ship->curLeftWingLife);
    mark(rightWingObject, ship->curRightWingLife);
}

void previewData::Active(bool state) {
    VOR_HOOK(&previewData::Active, this, state);
    if (engine::GameObject* go = shipObject.get()) {
        go->SetActive(state);
    }
}

void previewData::Dispose() {
    VOR_HOOK(&previewData::Dispose, this);
    if (engine::GameObject* go = shipObject.get()) {
        // The four parts were found among the model's children and go with it. Their references
        // stay set, but Update stops at the cleared shipObject before using them.
        engine::Object::Destroy(go);
    }
    shipObject = nullptr;
}

} // namespace vor
