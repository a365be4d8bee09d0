/*
 * Runs the shared stage as a chain of events rather than a loop. Init binds the battle, prepares
 * the rig and stops fight time. On the host a finished scan leads to OpenAR, and the exported map
 * goes out through FightDAL. Both sides then meet in InitARWorldMap, reached from the map notice
 * or the reconnect data, which restarts time. GM is the shared switch: IsAR and IsMaster read
 * through it, so it is set before the other steps and cleared only after the listeners are gone.
 */
#include "ar/ARPVPManager.h"

#include <cmath>
#include <string>

#include "ar/ARAssets.h"
#include "ar/RVARGlobalData.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/util/TransformExtensions.h"
#include "maps/MapsChecks.h"
#include "net/FightDAL.h"
#include "net/NetworkDefine.h"
#include "net/NetworkHost.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"

namespace vor {

namespace {

// Serves as the key for ui::Localization::Get in QuitAR, so editing the text also changes the
// lookup. It says that the friend in this battle has left the battlefield.
constexpr std::string_view kQuitWarning = "对战好友已退出战场";

using Mapping = RVARkitManager::ARMappingStatus;
using RefreshListener = events::Delegate<std::vector<std::uint8_t>, engine::Vector3>;
using ReconnectListener = events::Delegate<std::vector<std::uint8_t>>;

} // namespace

// --- queries ---

bool ARPVPManager::IsAR() const {
    // Answers false when no battle is bound, so handlers can call it at any time. A true answer
    // also means that GM and its fight data exist, which is why callers use them unchecked
    // afterwards.
    VOR_HOOK(&ARPVPManager::IsAR, this);
    const GameManager* gm = GM.get();
    const FightData* data = gm != nullptr ? gm->theFightData() : nullptr;
    return data != nullptr && data->isARPVPMode;
}

bool ARPVPManager::IsMaster() const {
    VOR_HOOK(&ARPVPManager::IsMaster, this);
    const GameManager* gm = GM.get();
    const FightData* data = gm != nullptr ? gm->theFightData() : nullptr;
    return data != nullptr && data->arMaster;
}

// --- start ---

void ARPVPManager::Init(GameManager* gm) {
    VOR_HOOK(&ARPVPManager::Init, this, gm);
    // Looks at the argument, not at GM, because GM is assigned only after both checks. A battle of
    // another kind therefore leaves this instance as it was.
    const FightData* data = gm != nullptr ? gm->theFightData() : nullptr;
    if (data == nullptr || !data->isARPVPMode) {
        return;
    }
    if (RVARkitManager::IsSuportAR1() <= -1) {
        // Nobody would ever map: the battle runs on without the shared stage.
        log::WarningAt("ARPVPManager.Init", "AR not supported");
        // Loading is normally requested by InitARWorldMap, which waits for a map. No map is coming
        // on this path, so the request is made here.
        GameProxy::Instance().LogicRequestLoadingGame();
        return;
    }
    GM = gm;
    if (data->arMaster) {
        UnsubscribeMaster(); // a repeated start must not hear the scan twice
        RVARkitManager::GetARMappingStatusAction.Add({this, &ARPVPManager::OnMasterMappingStatus});
        RVARkitManager::GetARWorldMapAction.Add({this, &ARPVPManager::OnGetWorldMap});
    }
    // InitPanel goes first because InitData broadcasts the cameras and uses the manager found
    // there. Listening starts last, so a map handler finds them already looked up.
    InitPanel();
    InitData();
    Listen(true);
}

void ARPVPManager::InitPanel() {
    VOR_HOOK(&ARPVPManager::InitPanel, this);
    if (!arkit) {
        engine::GameObject* go = AR::InstantiateRig("ARPVPManager.Init");
        if (go == nullptr) {
            return;
        }
        arkit = go;
    }
    engine::GameObject* go = arkit.get();
    if (!m_arManager) {
        m_arManager = go->GetComponent<RVARkitManager>();
    }
    engine::Transform* root = go->transform();
    if (engine::Transform* quad = root->Find(kQuadPath)) {
        m_quad = quad->gameObject();
    }
    ShowQuad(false);
    m_camAR = Common::TransformExtensions::FindChild<engine::Camera>(root, "CameraParent/ARCamera");
    if (engine::Camera* cam = m_camAR.get()) {
        // Until the map is shared the AR camera draws only this one layer. InitARWorldMap widens
        // the mask to the battle's layers.
        cam->cullingMask = engine::LayerMask::GetMask({"ardoor"});
        Common::TransformExtensions::SetTag(cam->transform(), "MainCamera", true);
    }
    m_camARUI = Common::TransformExtensions::FindChild<engine::Camera>(root, "CameraParent/ARUICamera");
    m_camUI = BattleHost::Camera(CameraType::CT_UiCamera);
    SetInterfaceCamera(false);
    go->SetActive(true);
}

void ARPVPManager::InitData() {
    VOR_HOOK(&ARPVPManager::InitData, this);
    // Used without a null check: Init is the only caller and has just bound it.
    GameManager* gm = GM.get();
    // Zero holds the battle still during the scan. InitARWorldMap sets it back to 1, and so does
    // CloseAR, for a battle that ends before a map arrives.
    FightTime::timeScale = 0.0f;
    if (IFightCameraController* ctrl = gm->GetCameraController()) {
        ctrl->gameObject()->SetActive(false);
    }
    gm->DeActiveOpenCamera(0.0f);
    LuaFighterCreator::Instance().SetSwitchEnjoyCamera(false);
    // A map that is already held is applied at once, without the scan panel or the focus square.
    if (m_mapData) {
        InitARWorldMap();
        return;
    }
    // The same message goes out with true from InitARWorldMap, so the flag tells the start of the
    // scan from the finished stage.
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_EMPTY, false, m_camARUI.get(), m_camAR.get(),
                                    IsMaster());
    // Only the host chooses an origin; the guest receives it with the map.
    if (IsMaster()) {
        if (RVARkitManager* ar = m_arManager.get()) {
            ar->IsOpenSimulationPlane(true);
        }
    }
}

void ARPVPManager::Listen(bool on) {
    VOR_HOOK(&ARPVPManager::Listen, this, on);
    // Makes repeated calls harmless: a second true would otherwise register both handlers twice,
    // and each map would be applied twice.
    if (on == m_listening) {
        return;
    }
    m_listening = on;
    GameProxy& proxy = GameProxy::Instance();
    events::EventBus& bus = events::EventBus::Instance();
    // These delegates are built afresh on each call, so removal depends on matching the object and
    // the method, not the delegate instance that was added.
    const RefreshListener refresh(this, &ARPVPManager::SetARMapData);
    const ReconnectListener reconnect(this, &ARPVPManager::ReconnectARMapData);
    if (on) {
        proxy.RegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_REFRESH, refresh);
        bus.AddListener(Network::NetworkDefine::BATTLE_ARPVP_RECONNECT, reconnect);
    } else {
        proxy.UnRegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_REFRESH, refresh);
        bus.RemoveListener(Network::NetworkDefine::BATTLE_ARPVP_RECONNECT, reconnect);
    }
}

// --- the host ---

void ARPVPManager::OnMasterMappingStatus(RVARkitManager::ARMappingStatus status) {
    VOR_HOOK(&ARPVPManager::OnMasterMappingStatus, this, status);
    if (status != Mapping::ARWorldMappingStatusMapped || !m_arManager) {
        return;
    }
    // The first Mapped status ends the subscription, so the quad and the finish message do not
    // come back with later status changes. Other statuses return above and leave it in place.
    RVARkitManager::GetARMappingStatusAction.Remove({this, &ARPVPManager::OnMasterMappingStatus});
    if (!m_mapData) {
        ShowQuad(true);
        GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_SCANFINISH);
    }
}

void ARPVPManager::OpenAR() {
    VOR_HOOK(&ARPVPManager::OpenAR, this);
    RVARkitManager* ar = m_arManager.get();
    if (!IsAR() || !IsMaster() || ar == nullptr) {
        return;
    }
    // Kept in the member because the map arrives later and OnGetWorldMap has to send this same
    // point with it. It is read while the simulation plane is still open, and the plane is closed
    // last.
    m_theSimulationPosition = ar->GetSimulationPlanePostion();
    ar->SetWorldOrigin(m_theSimulationPosition);
    ar->GetARWorldMap(std::nullopt);
    ar->IsOpenSimulationPlane(false);
}

void ARPVPManager::OnGetWorldMap(std::optional<std::vector<std::uint8_t>> bytes) {
    VOR_HOOK(&ARPVPManager::OnGetWorldMap, this, bytes);
    // Once the shared map is held, a late export is not sent again.
    if (m_mapData) {
        return;
    }
    if (!bytes || bytes->empty()) {
        // The guest ignores a notice without a map and would wait forever: let the host confirm again.
        VOR_ERROR("no world map");
        ShowQuad(true);
        GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_SCANFINISH);
        return;
    }
    // The origin travels beside the map: a square at (1, 0, 2) is sent as the bytes followed by 1,
    // 0, 2. The host does not fill m_mapData here; it waits for the server's notice, as the guest
    // does.
    const engine::Vector3& p = m_theSimulationPosition;
    FightDAL::Instance().C2SArInfo(*bytes, p.x, p.y, p.z);
}

// Init calls this before adding, and OnMasterMappingStatus may have removed itself earlier, so
// removing a handler that is not registered is an ordinary case.
void ARPVPManager::UnsubscribeMaster() {
    VOR_HOOK(&ARPVPManager::UnsubscribeMaster, this);
    RVARkitManager::GetARMappingStatusAction.Remove({this, &ARPVPManager::OnMasterMappingStatus});
    RVARkitManager::GetARWorldMapAction.Remove({this, &ARPVPManager::OnGetWorldMap});
}

// --- both players ---

bool ARPVPManager::CheckMapBytes(std::string_view operation, const std::vector<std::uint8_t>& bytes) {
    VOR_HOOK(&ARPVPManager::CheckMapBytes, operation, bytes);
    if (bytes.empty()) {
        log::ErrorAt(operation, "the map is empty; dropped");
        return false;
    }
    // A map of exactly the bound passes and one byte more is refused. Both callers check before
    // they copy, so an oversized map is never stored.
    if (bytes.size() > ARSettings::maxWorldMapBytes) {
        log::ErrorAt(operation, "the map of " + std::to_string(bytes.size()) + " bytes is larger than the bound of " +
                                    std::to_string(ARSettings::maxWorldMapBytes) + "; dropped");
        return false;
    }
    return true;
}

// The checks all come before the first assignment, so a dropped notice leaves the held map and
// origin untouched. A good notice replaces a map already held, unlike ReconnectARMapData.
void ARPVPManager::SetARMapData(const std::vector<std::uint8_t>& bytes, const engine::Vector3& position) {
    VOR_HOOK(&ARPVPManager::SetARMapData, this, bytes, position);
    if (!IsAR()) {
        VOR_ERROR("no AR battle between two players; dropped");
        return;
    }
    if (!CheckMapBytes("ARPVPManager.SetARMapData", bytes)) {
        return;
    }
    // The position comes from the network, and a NaN or infinity would go straight into
    // SetWorldOrigin.
    if (!maps::Finite(position)) {
        VOR_ERROR("the origin is not finite; dropped");
        return;
    }
    m_mapData = bytes;
    m_theSimulationPosition = position;
    InitARWorldMap();
}

void ARPVPManager::ReconnectARMapData(const std::vector<std::uint8_t>& bytes) {
    VOR_HOOK(&ARPVPManager::ReconnectARMapData, this, bytes);
    if (!IsAR()) {
        VOR_ERROR("no AR battle between two players; dropped");
        return;
    }
    // The held map is tested first, so a repeated reconnect returns without an error line. These
    // data carry no position, so m_theSimulationPosition keeps its current value.
    if (m_mapData || !CheckMapBytes("ARPVPManager.ReconnectARMapData", bytes)) {
        return;
    }
    m_mapData = bytes;
    InitARWorldMap();
}

// Can run more than once in a battle, since each accepted notice leads here. It needs the manager,
// a bound AR battle and a held map, and otherwise changes nothing.
void ARPVPManager::InitARWorldMap() {
    VOR_HOOK(&ARPVPManager::InitARWorldMap, this);
    RVARkitManager* ar = m_arManager.get();
    if (ar == nullptr || !IsAR() || !m_mapData) {
        return;
    }
    const bool master = IsMaster();
    if (!master) {
        ar->LoadARWorldMap(std::span<const std::uint8_t>(*m_mapData));
        // Removed first: a second map must not leave two subscriptions behind.
        RVARkitManager::GetARMappingStatusAction.Remove({this, &ARPVPManager::OnSlaveMappingStatus});
        RVARkitManager::GetARMappingStatusAction.Add({this, &ARPVPManager::OnSlaveMappingStatus});
        // Set now and again in OnSlaveMappingStatus, once the guest's session reports Mapped after
        // loading the map.
        ar->SetWorldOrigin(m_theSimulationPosition);
        ar->IsOpenSimulationPlane(false);
    }
    ar->SetSceneScale(GM->theFightData()->arScale);
    if (master) {
        UnsubscribeMaster();
    }
    FightTime::timeScale = 1.0f;
    if (engine::Camera* cam = m_camAR.get()) {
        // The AR camera's layers once the stage is shared.
        cam->cullingMask = engine::LayerMask::GetMask(
            {"Default", "TransparentFX", "Ignore Raycast", "Water", "area", "spaceship", "device", "skill", "UI3D",
             "uav", "hightlight", "shield", "skill2", "supply", "SceneAide", "Reconnect", "Guild", "Line",
             "SceneBackground"});
    }
    // Loading is requested once per battle. A second map repeats the steps above but not this one,
    // and CloseAR clears the flag for the next battle.
    if (!m_isLoadingFinish) {
        GameProxy::Instance().LogicRequestLoadingGame();
        m_isLoadingFinish = true;
    }
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_EMPTY, true, m_camARUI.get(), m_camAR.get(),
                                    master);
    SetInterfaceCamera(true);
}

void ARPVPManager::OnSlaveMappingStatus(RVARkitManager::ARMappingStatus status) {
    VOR_HOOK(&ARPVPManager::OnSlaveMappingStatus, this, status);
    RVARkitManager* ar = m_arManager.get();
    if (status != Mapping::ARWorldMappingStatusMapped || ar == nullptr) {
        return;
    }
    // One-shot like the host's handler: the origin is placed again on the first Mapped status and
    // then left alone.
    RVARkitManager::GetARMappingStatusAction.Remove({this, &ARPVPManager::OnSlaveMappingStatus});
    ar->SetWorldOrigin(m_theSimulationPosition);
}

void ARPVPManager::QuitAR(std::int64_t playerId) {
    VOR_HOOK(&ARPVPManager::QuitAR, this, playerId);
    // IsAR comes first because it proves that GM and its data exist. With clientId 7, QuitAR(7)
    // stays silent and QuitAR(9) warns.
    if (!IsAR() || playerId == GM->theFightData()->clientId) {
        return;
    }
    if (const auto& warn = Network::NetworkHost::Host().ShowWarning) {
        warn(ui::Localization::Get(kQuitWarning));
    }
}

// --- the end ---

void ARPVPManager::Dispose() {
    VOR_HOOK(&ARPVPManager::Dispose, this);
    // The early return in CloseAR ends only CloseAR, so the menu below is opened after battles of
    // other kinds too.
    CloseAR();
    if (const auto& open = Network::NetworkHost::Host().OpenLiveMenu) {
        open();
    }
}

void ARPVPManager::CloseAR() {
    VOR_HOOK(&ARPVPManager::CloseAR, this);
    // GM is cleared below, so a second call stops here. The same clearing is why IsMaster has to
    // be asked before it.
    if (!IsAR()) {
        return;
    }
    Listen(false);
    RVARkitManager::GetARMappingStatusAction.Remove({this, &ARPVPManager::OnSlaveMappingStatus});
    if (IsMaster()) {
        UnsubscribeMaster();
    }
    SetInterfaceCamera(true);
    m_camUI = nullptr;
    m_camARUI = nullptr;
    m_camAR = nullptr;
    FightTime::timeScale = 1.0f;
    m_isLoadingFinish = false;
    if (RVARkitManager* ar = m_arManager.get()) {
        ar->IsOpenSimulationPlane(false);
        ar->ResetScale();
    }
    m_arManager = nullptr;
    m_quad = nullptr;
    m_mapData.reset();
    arkit = nullptr;
    GM = nullptr;
    m_theSimulationPosition = engine::Vector3::zero();
}

// --- helpers ---

void ARPVPManager::SetInterfaceCamera(bool visible) {
    VOR_HOOK(&ARPVPManager::SetInterfaceCamera, this, visible);
    if (engine::Camera* cam = m_camUI.get()) {
        cam->gameObject()->SetActive(visible);
    }
}

void ARPVPManager::ShowQuad(bool visible) {
    VOR_HOOK(&ARPVPManager::ShowQuad, this, visible);
    if (engine::GameObject* quad = m_quad.get()) {
        quad->SetActive(visible);
    }
}

void ARPVPManager::InstallSeams() {
    VOR_HOOK(&ARPVPManager::InstallSeams);
    BattleHost& battle = BattleHost::Instance();
    battle.ARPVPInit = [](GameManager* gm) { Instance().Init(gm); };
    battle.ARPVPDispose = [] { Instance().Dispose(); };
    battle.ARPVPOpenAR = [] { Instance().OpenAR(); };
    battle.ARPVPQuitAR = [](std::int64_t playerId) { Instance().QuitAR(playerId); };
    // HasInstance is asked first, so that a mere query from the network layer does not create the
    // singleton.
    Network::NetworkHost::Host().IsAR = [] { return HasInstance() && Instance().IsAR(); };
}

} // namespace vor
