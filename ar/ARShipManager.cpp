/*
 * Stages one ship at a time on the scanned floor. OpenAR builds the root and the rig, swaps the
 * battle cameras for the AR camera and starts two routines: one waits for the floor, the other
 * preloads effects. ShowModel loads a ship, OnModel adopts it, FlyIn moves it in and OnArrived
 * starts its idle motion; Play and OperShield then act on it. OpenAR and CloseAR both raise
 * m_session, and the routines and callbacks compare their own copy with it, so work left from an
 * earlier opening ends by itself.
 */
#include "ar/ARShipManager.h"

#include <algorithm>
#include <cmath>

#include "ar/ARAssets.h"
#include "ar/RVARGlobalData.h"
#include "ar/RVARkitManager.h"
#include "ar/RVPointCloudParticleExample.h"
#include "battle/hud/ships/MaskPlane.h"
#include "battle/hud/widgets/ScreenCopy.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/Aux.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/VirtualSkill.h"
#include "battle/view/ShakeCamera.h"
#include "core/time/HostCoroutineManager.h"
#include "core/util/TransformExtensions.h"
#include "maps/MapsChecks.h"
#include "maps/SpaceshipRotate.h"
#include "net/NetworkHost.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/tween/DOVirtual.h"
#include "platform/ui/UITweener.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/files/FilesTools.h"

namespace vor {

namespace {

// Tells the player that no plane has been scanned yet; ShowModel shows it. The next text asks for
// patience while resources load, and is shown by Play and OperShield.
constexpr const char* kNoPlane = "当前没有扫描到平面";
constexpr const char* kLoading = "资源加载中，请耐心等待";

engine::GameObject* ObjectOf(const engine::Component* c) {
    return c != nullptr ? c->gameObject() : nullptr;
}

// Infinity would pass v > 0, so isfinite is what rejects it. Thus 0.5 passes, while 0, -1, NaN and
// infinity fail.
bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

} // namespace

void ARShipManager::Warn(const char* text) {
    VOR_HOOK(&ARShipManager::Warn, text);
    if (const auto& warn = Network::NetworkHost::Host().ShowWarning) {
        warn(text);
    }
}

void ARShipManager::OpenAR(float disScale, float shipScale1, float shipScale2, float heightScale, float disLimit) {
    VOR_HOOK(&ARShipManager::OpenAR, this, disScale, shipScale1, shipScale2, heightScale, disLimit);
    // The height needs only to be finite: zero puts the ship at the floor point and a negative
    // value below it. The checks run before any state changes, so a refused call leaves nothing
    // half open.
    if (!Positive(disScale) || !Positive(shipScale1) || !Positive(shipScale2) || !std::isfinite(heightScale) ||
        !Positive(disLimit)) {
        VOR_ERROR("the scales and the distance limit must be finite and positive");
        return;
    }
    if (RVARkitManager::IsSuportAR1() <= -1) {
        VOR_ERROR("AR not supported");
        return;
    }
    // isAction means that the showcase is open; m_isAction, set by WaitRoutine, means that the
    // floor was found. A second opening has to be preceded by CloseAR.
    if (isAction) {
        VOR_ERROR("the showcase is open");
        return;
    }
    // Taken before any routine starts, so that each one carries the number of this opening.
    const std::uint32_t session = ++m_session;
    isAction = true;
    m_isLoadFinish = false;
    m_disScale = disScale;
    m_shipScale1 = shipScale1;
    m_shipScale2 = shipScale2;
    m_shipHeightScale = heightScale;
    RVARGlobalData::DistanceLimit = disLimit;
    m_isAction = false;
    m_currentWorkingTaskCounter = 0;
    ResourcesManager::Instance().SetPoolRecycle(false);

    engine::GameObject* root = engine::GameObject::Create("ARRoot");
    m_root = root;
    m_shakeCamera = root->AddComponent<ShakeCamera>();
    m_spaceshipRotate = root->AddComponent<SpaceshipRotate>();

    engine::GameObject* rig = AR::InstantiateRig(vor_hook_name_.view());
    m_arkit = rig;
    // Without a rig the references below stay empty: WaitRoutine ends at its first check, and
    // ShowModel answers that there is no plane.
    if (rig != nullptr) {
        m_goARUI = hud::At(rig, "CameraParent/ARUICamera");
        m_quad = hud::At(rig, "FocusSquare/ScaleNode/FocusSquareFinding/Quad");
        goCube = hud::At(rig, "Cube");
        engine::GameObject* parent = hud::At(rig, "CameraParent");
        m_pointCloud = parent != nullptr ? parent->GetComponent<RVPointCloudParticleExample>() : nullptr;
        hud::Switch(m_quad.get(), false);
        rig->SetActive(true);
        m_arManager = rig->GetComponent<RVARkitManager>();
    }
    if (RVARkitManager* ar = m_arManager.get()) {
        ar->ResetAR();
        ar->IsOpenSimulationPlane(true);
    }
    // The second scale is for skills; the first sizes the ship itself in FlyIn.
    SkillFactory::SetScale(shipScale2);
    // CloseAR does not clear these two references, so a later opening looks the cameras up only if
    // they are gone. It needs them to switch the battle view back on.
    if (!m_camMain) {
        m_camMain = BattleHost::Camera(CameraType::CT_MainCamera);
    }
    if (!m_camClear) {
        m_camClear = BattleHost::Camera(CameraType::CT_BgCamera);
    }
    if (engine::GameObject* cam = hud::At(rig, "CameraParent/ARCamera")) {
        goARCam = cam->GetComponent<engine::Camera>();
        if (engine::Camera* c = goARCam.get()) {
            c->cullingMask = engine::LayerMask::GetMask(
                {"spaceship", "device", "skill", "uav", "hightlight", "shield", "ardoor", "Default"});
        }
        Common::TransformExtensions::SetTag(cam->transform(), "MainCamera", true);
    }
    hud::SwitchOf(m_camMain.get(), false);
    hud::SwitchOf(m_camClear.get(), false);
    hud::Switch(m_goARUI.get(), false);

    HostCoroutineManager* runner = HostCoroutineManager::Instance();
    runner->DoStartCoroutine(WaitRoutine(session));
    Enqueue(appearEffect);
    Enqueue(shieldEffect);
    for (const auto& skill : m_listSkill) {
        for (const std::string* name :
             {&skill->bulletEffect, &skill->destroyEffect, &skill->hitEffect, &skill->muzzleEffect, &skill->trailEffect,
              &skill->haloEffect, &skill->airEffect}) {
            Enqueue(*name);
        }
        for (const auto& buff : skill->bufferDatas()) {
            if (buff) {
                Enqueue(buff->effect);
            }
        }
    }
    // Has to start after the last Enqueue, because the routine reads the queue's length once, as
    // the number of loads to wait for.
    runner->DoStartCoroutine(LoadRoutine(session));
    uiCamera = BattleHost::Camera(CameraType::CT_UiCamera);
    if (ShakeCamera* shake = m_shakeCamera.get()) {
        shake->SetCamera(ObjectOf(uiCamera.get()));
    }
    if (const auto& mute = BattleHost::Instance().SetBGMMute) {
        mute(true);
    }
}

void ARShipManager::Enqueue(const std::string& name) {
    VOR_HOOK(&ARShipManager::Enqueue, this, name);
    // Effects that are already cached globally need no load, so they do not count towards the
    // total either.
    if (name.empty() || FightResourceFactory::IsExistResource(name, FightResourceType::Effect, eResourceType::Global)) {
        return;
    }
    // Each name has one entry, and a repeat raises its count. An effect shared by three skills is
    // queued once with count 3, or with kMaxCache if that is lower. A new entry starts at 0 and
    // becomes 1 below.
    auto it = std::find_if(m_loaderQueue.begin(), m_loaderQueue.end(), [&](const loader& l) { return l.name == name; });
    if (it == m_loaderQueue.end()) {
        m_loaderQueue.push_back({name, FightResourceType::Effect, 0});
        // Set again because push_back may move the elements, which would leave the old iterator
        // dangling.
        it = m_loaderQueue.end() - 1;
    }
    it->count = std::min(it->count + 1, kMaxCache);
}

Routine ARShipManager::LoadRoutine(std::uint32_t session) {
    m_maxWorkingTaskCount = static_cast<std::int32_t>(m_loaderQueue.size());
    while (session == m_session) {
        // Compares finished loads, not started ones, so m_isLoadFinish waits for the last
        // callback. With an empty queue, 0 >= 0 holds on the first pass and loading is finished at
        // once.
        if (m_currentWorkingTaskCounter >= m_maxWorkingTaskCount) {
            m_isLoadFinish = true;
            co_return;
        }
        // One more starts while at most two are in flight.
        if (!m_loaderQueue.empty() && m_loadingCount <= kMaxLoading) {
            // Copied because the erase below destroys the front element, while the callback still
            // needs its name, count and type.
            const loader next = m_loaderQueue.front();
            m_loaderQueue.erase(m_loaderQueue.begin());
            // Raised before the call, so that a callback which runs immediately finds its load
            // already counted. At most one load starts per frame.
            ++m_loadingCount;
            FightResourceFactory::PreLoadResource(
                next.name,
                [this, next, session] {
                    // OpenAR and CloseAR reset the counters, and a callback from an earlier
                    // opening must not add to the new ones.
                    if (session != m_session) {
                        return; // closed meanwhile
                    }
                    FightResourceFactory::CacheResource(next.name, next.count, next.type, eResourceType::Global);
                    ++m_currentWorkingTaskCounter;
                    m_loadingCount = std::max(m_loadingCount - 1, 0);
                },
                next.type, eResourceType::Global);
        }
        co_yield WaitForEndOfFrame{};
    }
}

// Asks once per frame whether the floor is found. It ends when that happens, when the manager is
// gone or when the session changes.
Routine ARShipManager::WaitRoutine(std::uint32_t session) {
    while (session == m_session && !m_isAction) {
        RVARkitManager* ar = m_arManager.get();
        if (ar == nullptr) {
            co_return;
        }
        if (ar->CheckSimulationInit()) {
            // Set before the script is told, so a script that reads m_isAction in reply sees true.
            m_isAction = true;
            Network::NetworkHost::CallMethod("ARShipCtrl", "CheckScanedSucess");
            hud::Switch(m_quad.get(), true);
            co_return;
        }
        co_yield WaitForEndOfFrame{};
    }
}

// True means that a load was requested, not that a ship is visible: the model comes later through
// OnModel. An empty path or a missing floor gives false and leaves the current ship in place,
// because RemoveModel runs after both checks.
bool ARShipManager::ShowModel(const std::string& path, engine::GameObject* uiRoot) {
    VOR_HOOK(&ARShipManager::ShowModel, this, path, uiRoot);
    if (path.empty()) {
        return false;
    }
    RVARkitManager* ar = m_arManager.get();
    if (ar == nullptr || !ar->CheckSimulationInit()) {
        Warn(kNoPlane);
        return false;
    }
    RemoveModel();
    if (SpaceshipRotate* rotate = m_spaceshipRotate.get()) {
        rotate->SetEnabled(false);
    }
    // Looked up once per opening and hidden until the ship arrives; CloseAR drops it so that the
    // next opening searches its own UI.
    if (!m_maskPanel) {
        if (engine::GameObject* point = hud::At(uiRoot, "Icon_Point")) {
            m_maskPanel = point->GetComponent<Logic::Fight::MaskPlane>();
        }
        if (Logic::Fight::MaskPlane* marker = m_maskPanel.get()) {
            marker->SetActive(false);
        }
    }
    // The load may take a while, so the UI root is held as a Ref and resolved only when the model
    // comes. OnModel accepts null for it.
    engine::Ref<engine::GameObject> root(uiRoot);
    const std::uint32_t session = m_session;
    ResourcesManager::Instance().LoadModelAsy(path, {[this, path, root, session](engine::Object* model) {
                                                  OnModel(dynamic_cast<engine::GameObject*>(model), path, root.get(),
                                                          session);
                                              }});
    return true;
}

void ARShipManager::OnModel(engine::GameObject* ship, const std::string& path, engine::GameObject* uiRoot,
                            std::uint32_t session) {
    VOR_HOOK(&ARShipManager::OnModel, this, ship, path, uiRoot, session);
    // A null ship covers a failed load and also an object of another type, since the dynamic_cast
    // in ShowModel then gives null.
    if (ship == nullptr || session != m_session || !isAction) {
        return;
    }
    if (engine::AudioSource* audio = uiRoot != nullptr ? uiRoot->GetComponent<engine::AudioSource>() : nullptr;
        audio != nullptr && !audio->isPlaying()) {
        audio->Play();
    }
    m_curShip = ship;
    m_curPath = path;
    // The muzzle may be missing from a model; Play then fires from the ship's own transform.
    engine::Transform* muzzle = ship->transform()->Find("Ship/Target_Fight");
    m_playerMuzzle = muzzle;
    if (SpaceshipRotate* rotate = m_spaceshipRotate.get()) {
        rotate->Init(goARCam.get(), ship->transform());
        // Kept off during the flight, so the ship cannot be turned before OnArrived enables it.
        rotate->SetEnabled(false);
    }
    twPosition = ship->GetComponent<ui::TweenPosition>();
    // One instance serves all ships of an opening: RemoveModel moves it back under the root
    // instead of releasing it.
    if (!m_goEffect) {
        m_goEffect = FightResourceFactory::LoadResource(appearEffect, FightResourceType::Effect, eResourceType::Global);
    }
    if (engine::GameObject* effect = m_goEffect.get()) {
        engine::Transform* t = effect->transform();
        t->SetParent(ship->transform(), false);
        t->SetLocalPosition(engine::Vector3::zero());
        t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        // A tenth of the radius: the fallback radius of 50 gives a scale of 5. Measured before
        // FlyIn rescales the ship, so the scale it was loaded with counts.
        t->SetLocalScale(engine::Vector3::one() * (Radius(ship) * 0.1f));
        // Switching on an object that is already active does nothing, so it goes off first to make
        // the effect start afresh.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    // FlyIn reads the floor point from the manager, so it has to run before the simulation plane
    // is closed below.
    FlyIn();
    if (RVARkitManager* ar = m_arManager.get()) {
        ar->IsOpenSimulationPlane(false);
    }
    hud::Switch(m_root.get(), true);
}

// Half the longest box side, or the sphere's radius, times the largest scale axis; a box wins over
// a sphere. Scale (2, 2, 2) with a box of (10, 4, 30) gives 2 * 30 * 0.5 = 30. Without a ship or a
// collider the answer is 50, with no scale applied.
float ARShipManager::Radius(const engine::GameObject* ship) {
    VOR_HOOK(&ARShipManager::Radius, ship);
    if (ship == nullptr) {
        return 50.0f;
    }
    const engine::Vector3 s = ship->transform()->localScale();
    const float scale = std::max({s.x, s.y, s.z});
    if (const auto* box = ship->GetComponent<engine::BoxCollider>()) {
        return scale * std::max({box->size.x, box->size.y, box->size.z}) * 0.5f;
    }
    if (const auto* sphere = ship->GetComponent<engine::SphereCollider>()) {
        return scale * sphere->radius;
    }
    return 50.0f;
}

void ARShipManager::FlyIn() {
    VOR_HOOK(&ARShipManager::FlyIn, this);
    engine::GameObject* ship = m_curShip.get();
    RVARkitManager* ar = m_arManager.get();
    const engine::Camera* cam = goARCam.get();
    if (ship == nullptr || ar == nullptr || cam == nullptr) {
        return;
    }
    // Height is added straight up: a floor at y = -1.2 with a height of 0.5 puts the ship at y =
    // -0.7.
    const engine::Vector3 hover = ar->GetSimulationPlanePostion() + engine::Vector3{0.0f, m_shipHeightScale, 0.0f};
    // A level camera's floor estimate lies at infinity; a ship sent there is lost.
    if (!maps::Finite(hover)) {
        VOR_ERROR("the floor point is not finite");
        return;
    }
    engine::Transform* t = ship->transform();
    t->SetLocalScale(engine::Vector3::one() * m_shipScale1);
    // Only the camera's heading is used, so the ship stays level however the device is tilted. A
    // camera heading of 30 degrees gives the ship -60.
    t->SetRotation(engine::Quaternion::Euler(0.0f, cam->transform()->eulerAngles().y - 90.0f, 0.0f));
    // Starts 20 units to the camera's right and covers that distance in the 0.3 of the tween
    // below.
    t->SetPosition(hover + cam->transform()->right() * 20.0f);
    ship->SetActive(true);
    const std::uint32_t session = m_session;
    tween::DOMove(
        t, hover, 0.3f,
        [this, session] {
            if (session == m_session) {
                OnArrived();
            }
        },
        true);
}

void ARShipManager::OnArrived() {
    VOR_HOOK(&ARShipManager::OnArrived, this);
    engine::GameObject* ship = m_curShip.get();
    // The ship may have been removed during the flight while the session stayed the same, so the
    // session check in FlyIn is not enough.
    if (ship == nullptr) {
        return;
    }
    if (ShakeCamera* shake = m_shakeCamera.get()) {
        shake->ShowShake(500);
    }
    if (SpaceshipRotate* rotate = m_spaceshipRotate.get()) {
        rotate->SetEnabled(true);
    }
    if (ui::TweenPosition* hover = twPosition.get()) {
        // The bobbing starts from where the ship landed, so it does not jump when the tween is
        // enabled. Landed at y = 2 with a first scale of 0.5, it moves between 2 and 2.5, taking 3
        // each way.
        const engine::Vector3 at = ship->transform()->localPosition();
        hover->from = at;
        hover->to = at + engine::Vector3{0.0f, m_shipScale1, 0.0f};
        hover->duration = 3.0f;
        hover->style = ui::UITweener::Style::PingPong;
        hover->ignoreTimeScale = true;
        hover->SetEnabled(true);
    }
    if (Logic::Fight::MaskPlane* marker = m_maskPanel.get()) {
        marker->gameObject()->SetActive(true);
        marker->SetActive(true);
        marker->SetContent(ship, uiCamera.get(), goARCam.get());
    }
}

// Runs before each new load, on closing and on a script's request, so each part allows for there
// being nothing to remove.
void ARShipManager::RemoveModel() {
    VOR_HOOK(&ARShipManager::RemoveModel, this);
    if (ui::TweenPosition* hover = twPosition.get()) {
        hover->SetEnabled(false);
    }
    // HasInstance is asked first, so that cleaning up does not create a fight root.
    if (FightRoot::HasInstance()) {
        FightRoot* fightRoot = FightRoot::Instance();
        if (engine::GameObject* shadow = fightRoot->GetAux().ARSetupShadowPrefab.get()) {
            // The shared shadow is moved back under the fight root before the ship is destroyed,
            // or it could go with the ship it hangs under.
            shadow->transform()->SetParent(fightRoot->GetRootTransform(), false);
            shadow->SetActive(false);
        }
    }
    if (engine::GameObject* ship = m_curShip.get()) {
        // The resource manager gets the path the ship was loaded from, which is why OnModel keeps
        // it until now.
        ResourcesManager::Instance().DestroyModel(m_curPath, ship);
    }
    m_curShip = nullptr;
    m_curPath.clear();
    hud::Switch(m_goShiled.get(), false);
    if (engine::GameObject* effect = m_goEffect.get()) {
        effect->transform()->SetParent(m_root ? m_root->transform() : nullptr, false);
        effect->SetActive(false);
    }
}

void ARShipManager::ClearFun() {
    VOR_HOOK(&ARShipManager::ClearFun, this);
    if (RVARkitManager* ar = m_arManager.get()) {
        ar->IsOpenSimulationPlane(false);
    }
}

std::shared_ptr<SkillData> ARShipManager::GetSkill() {
    VOR_HOOK(&ARShipManager::GetSkill, this);
    // Made as shared because the script binding of AddSkill recovers the owner through
    // weak_from_this. Nothing is kept here: the record joins the list only through AddSkill.
    return std::make_shared<SkillData>();
}

void ARShipManager::AddSkill(std::shared_ptr<SkillData> skill) {
    VOR_HOOK(&ARShipManager::AddSkill, this, skill);
    if (!skill) {
        VOR_ERROR("no skill record");
        return;
    }
    // The position in this list is the index Play takes. OpenAR queues the effects of the records
    // present at that moment, so a record added later is not preloaded, and CloseAR empties the
    // list.
    m_listSkill.push_back(std::move(skill));
}

// Answers the skill's lifeTime plus 1, so 2.5 gives 3.5, and 0 when nothing was fired. Having no
// skill or no ship is silent, unfinished loading warns the player, and a bad index is logged.
float ARShipManager::Play(std::int32_t index) {
    VOR_HOOK(&ARShipManager::Play, this, index);
    engine::GameObject* ship = m_curShip.get();
    if (m_listSkill.empty() || ship == nullptr) {
        return 0.0f;
    }
    if (!m_isLoadFinish) {
        Warn(kLoading);
        return 0.0f;
    }
    // The sign is tested before the cast, which would turn -1 into a huge number. With three
    // skills, 0 to 2 are accepted.
    if (index < 0 || static_cast<std::size_t>(index) >= m_listSkill.size()) {
        VOR_ERROR("no skill at " + std::to_string(index) + " of " + std::to_string(m_listSkill.size()));
        return 0.0f;
    }
    if (SpaceshipRotate* rotate = m_spaceshipRotate.get()) {
        rotate->StartDragProjection();
    }
    SkillData* skill = m_listSkill[static_cast<std::size_t>(index)].get();
    engine::Transform* muzzle = m_playerMuzzle ? m_playerMuzzle.get() : ship->transform();
    // The showcase has no enemy, so the target is null and the ship's own position is given as a
    // valid target point.
    SkillFactory::CreateDef<VirtualSkill>()
        .SetName("Skill")
        .SetTag(ship->tag())
        .SetPosition(muzzle->position())
        .SetForward(muzzle->forward())
        .SetSkill(skill)
        .SetOwner(ship)
        .SetReleaser(muzzle)
        .SetTarget(nullptr)
        .SetTargetPoint(ship->transform()->position())
        .SetValideTargetPoint(true)
        .SetBufferProps()
        .Create<VirtualSkill>();
    return skill->lifeTime + 1.0f;
}

void ARShipManager::OperShield() {
    VOR_HOOK(&ARShipManager::OperShield, this);
    if (!m_isLoadFinish) {
        Warn(kLoading);
        return;
    }
    // After the first call the shield exists, and each further call only flips its visibility.
    if (engine::GameObject* shield = m_goShiled.get()) {
        shield->SetActive(!shield->activeSelf());
        return;
    }
    engine::GameObject* ship = m_curShip.get();
    // The text "0" counts as no shield, just like an empty name.
    if (shieldEffect.empty() || shieldEffect == "0" || ship == nullptr) {
        return;
    }
    engine::GameObject* shield =
        FightResourceFactory::LoadResource(shieldEffect, FightResourceType::Effect, eResourceType::Global);
    if (shield == nullptr) {
        return;
    }
    m_goShiled = shield;
    engine::Transform* t = shield->transform();
    t->SetParent(ship->transform(), false);
    t->SetLocalPosition(engine::Vector3::zero());
    // A child's scale is multiplied by its parent's, so dividing by the ship's scale leaves a
    // shield of three radii. At ship scale 0.5 and radius 10 the local scale is 60, which shows as
    // 30. OpenAR admits only positive scales, so the divisor is not zero.
    t->SetLocalScale(engine::Vector3::one() * (Radius(ship) * 3.0f / m_shipScale1));
    shield->SetActive(true);
}

// Takes the reference itself, so the caller's member is cleared even when the effect is already
// gone. The effect is moved under the root first, to detach it from the ship before it is given
// back.
void ARShipManager::Release(engine::Ref<engine::GameObject>& effect, const std::string& name) {
    VOR_HOOK(&ARShipManager::Release, this, effect, name);
    if (engine::GameObject* go = effect.get()) {
        go->transform()->SetParent(m_root ? m_root->transform() : nullptr, false);
        FightResourceFactory::UnLoadResource(Common::FilesTools::GetEffectPath(name), go, FightResourceType::None,
                                             eResourceType::Global, 0.0f, false);
    }
    effect = nullptr;
}

void ARShipManager::CloseAR() {
    VOR_HOOK(&ARShipManager::CloseAR, this);
    ++m_session; // the routines and pending answers of this opening end
    isAction = false;
    // Comes before m_listSkill is cleared below, because Play handed the factory raw pointers to
    // the records in that list.
    SkillFactory::Reset();
    SkillFactory::ResetScale();
    ResourcesManager::Instance().SetPoolRecycle(true);
    if (const auto& mute = BattleHost::Instance().SetBGMMute) {
        mute(false);
    }
    m_isLoadFinish = false;
    // The manager sits on the rig, so its plane and scale are reset before the rig is destroyed.
    if (RVARkitManager* ar = m_arManager.get()) {
        ar->IsOpenSimulationPlane(false);
        ar->ResetScale();
    }
    m_arManager = nullptr;
    // Released while the ship still exists, since the shield hangs under it and RemoveModel
    // destroys the ship further down.
    Release(m_goShiled, shieldEffect);
    hud::SwitchOf(m_camMain.get(), true);
    hud::SwitchOf(m_camClear.get(), true);
    if (engine::GameObject* rig = m_arkit.get()) {
        engine::Object::Destroy(rig);
    }
    if (Logic::Fight::MaskPlane* marker = m_maskPanel.get()) {
        marker->SetActive(false);
        marker->gameObject()->SetActive(false);
    }
    m_maskPanel = nullptr;
    m_quad = nullptr;
    m_spaceshipRotate = nullptr;
    m_isAction = false;
    m_arkit = nullptr;
    m_goARUI = nullptr;
    m_disScale = m_shipScale1 = m_shipScale2 = 1.0f;
    hud::Switch(goCube.get(), false);
    goCube = nullptr;
    // Needs the root alive, because it parks the appear effect there; the release below then gives
    // that effect back. The root is therefore destroyed only after both.
    RemoveModel();
    Release(m_goEffect, appearEffect);
    goARCam = nullptr;
    m_listSkill.clear();
    m_loaderQueue.clear();
    // Loads still in flight do not lower this later: their callbacks see the new session and
    // return before counting.
    m_loadingCount = 0;
    if (engine::GameObject* root = m_root.get()) {
        engine::Object::Destroy(root);
    }
    m_root = nullptr;
    m_shakeCamera = nullptr;
    twPosition = nullptr;
    m_pointCloud = nullptr;
}

} // namespace vor
