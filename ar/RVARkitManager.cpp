/*
 * Drives the AR session from a scene component: Awake completes the rig's references, Start
 * subscribes to events, and OnDestroy removes the handlers and resets the shared state. Mode
 * changes build a configuration and pass it to RunWith, which hands it to the session and marks AR
 * as running. Several switches write to RVARGlobalData as well as to a component, so the setting
 * is kept when the component is absent. Maps loaded from a file or from bytes meet in
 * ApplyWorldMap, while saves and exports report through static notices.
 */
#include "ar/RVARkitManager.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "ar/RVARCameraBlend.h"
#include "ar/RVARFiles.h"
#include "ar/RVARGlobalData.h"
#include "ar/RVARKitCameraManager.h"
#include "ar/RVARKitGeneratePlane.h"
#include "ar/RVARKitHitTest.h"
#include "ar/RVARKitMeshPlane.h"
#include "ar/RVFocusSquare.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {
// One bad component is enough to reject the vector: (1, NaN, 0) gives false.
bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

RVARkitManager::RVARkitManager() {
    Init();
}

// Shared by the constructor, ResetAR, ApplyWorldMap and OnDestroy. ARkitState and RVARGlobalData
// are static, so constructing another manager resets them for existing ones too.
void RVARkitManager::Init() {
    VOR_HOOK(&RVARkitManager::Init, this);
    SquareInit = false;
    ARkitState = false;
    // During construction TrhoughDoorCam is still empty and this sets just the flag; on later
    // resets it also switches the door object off.
    IsOpenTrhoughDoor(false);
    RVARGlobalData::init();
    scannedObjects.clear();
}

// --- lifecycle ---

// A rig made from its template names its parts by path; references left empty are taken from there.
void RVARkitManager::Awake() {
    VOR_HOOK(&RVARkitManager::Awake, this);
    engine::Transform* root = transform();
    auto child = [root](std::string_view p) { return root->Find(p); };
    if (!CameraTrans) {
        CameraTrans = child("CameraParent/ARCamera");
    }
    if (!CameraTrans2) {
        CameraTrans2 = child("CameraParent/ARCamera/TrhoughDoor/Camera");
    }
    if (!TrhoughDoorCam) {
        if (engine::Transform* door = child("CameraParent/ARCamera/TrhoughDoor")) {
            TrhoughDoorCam = door->gameObject();
        }
    }
    if (!CamManager) {
        CamManager = GetComponentInChildren<RVARKitCameraManager>(true);
    }
    if (!generateplane) {
        generateplane = GetComponentInChildren<RVARKitGeneratePlane>(true);
    }
    if (!meshplane) {
        meshplane = GetComponentInChildren<RVARKitMeshPlane>(true);
    }
    if (!hittest) {
        hittest = GetComponentInChildren<RVARKitHitTest>(true);
    }
    if (!focussquare) {
        focussquare = GetComponentInChildren<RVFocusSquare>(true);
    }
    // Null when CameraTrans is still empty or carries no camera; the assignments below then leave
    // their empty references empty.
    engine::Camera* arCamera = CameraTrans ? CameraTrans->GetComponent<engine::Camera>() : nullptr;
    if (RVARKitCameraManager* cm = CamManager.get(); cm != nullptr && !cm->m_camera) {
        cm->m_camera = arCamera;
    }
    if (RVFocusSquare* square = focussquare.get()) {
        if (!square->m_camera) {
            square->m_camera = arCamera;
        }
        if (!square->findingSquare) {
            if (engine::Transform* finding = child("FocusSquare/ScaleNode/FocusSquareFinding")) {
                square->findingSquare = finding->gameObject();
            }
        }
    }
    if (const engine::Transform* door = CameraTrans2.get()) {
        if (auto* blend = door->GetComponent<RVARCameraBlend>(); blend != nullptr && !blend->m_ARCamera) {
            blend->m_ARCamera = arCamera;
        }
    }
    // The constructor ran before the door object was known, so the stored flag is applied again
    // now that TrhoughDoorCam may be filled in.
    IsOpenTrhoughDoor(RVARGlobalData::IsOpenTrhoughDoor);
}

// OnDestroy passes the same pairs of object and method to Remove, so a handler added here needs
// its matching removal there.
void RVARkitManager::Start() {
    VOR_HOOK(&RVARkitManager::Start, this);
    ar::SessionService& session = ar::Session::Get();
    session.frameUpdated.Add({this, &RVARkitManager::OnFrameUpdate});
    session.objectAnchorAdded.Add({this, &RVARkitManager::OnObjectAnchorAdded});
    RVFocusSquare::FocusSquareIntiEvent.Add({this, &RVARkitManager::FocusSquareInitCallback});
    // Lets OnDestroy skip the removals for a manager that is destroyed before Start has run.
    m_subscribed = true;
}

void RVARkitManager::FocusSquareInitCallback() {
    VOR_HOOK(&RVARkitManager::FocusSquareInitCallback, this);
    // Init clears this flag, so after a reset CheckSimulationInit stays false until the event is
    // raised again.
    SquareInit = true;
}

// Keeps the tracking values so that CheckSessionInit can answer between frames, then raises the
// mapping status on every update, changed or not. Listeners interested in transitions have to
// compare with the previous value themselves.
void RVARkitManager::OnFrameUpdate(const ar::Frame& frame) {
    VOR_HOOK(&RVARkitManager::OnFrameUpdate, this, frame);
    ARstate = frame.trackingState;
    ARreason = frame.trackingReason;
    // A plain numeric conversion, so the values of ARMappingStatus must stay in step with those of
    // the frame: 3 arrives as ARWorldMappingStatusMapped.
    ARmappingstatus = static_cast<ARMappingStatus>(frame.worldMappingStatus);
    GetARMappingStatusAction(ARmappingstatus);
}

// Clear is skipped for a component that is absent, has no anchor manager or holds no planes. The
// event subscriptions are left alone here; they end in OnDestroy.
void RVARkitManager::OnDisable() {
    VOR_HOOK(&RVARkitManager::OnDisable, this);
    if (RVARKitGeneratePlane* g = generateplane.get();
        g != nullptr && g->hostARAnchorManager && !g->hostARAnchorManager->GetCurrentPlaneAnchors().empty()) {
        g->Clear();
    }
    if (RVARKitMeshPlane* m = meshplane.get();
        m != nullptr && m->hostARAnchorManager && !m->hostARAnchorManager->GetCurrentPlaneAnchors().empty()) {
        m->Clear();
    }
}

void RVARkitManager::OnDestroy() {
    VOR_HOOK(&RVARkitManager::OnDestroy, this);
    // Resets the static flags as well, so GetARState does not go on reporting a running session
    // after the rig is gone.
    Init();
    // The notice is static and would otherwise keep its listeners beyond the life of this manager.
    PhotographerCallback.Clear();
    if (m_subscribed) {
        ar::SessionService& session = ar::Session::Get();
        session.frameUpdated.Remove({this, &RVARkitManager::OnFrameUpdate});
        session.objectAnchorAdded.Remove({this, &RVARkitManager::OnObjectAnchorAdded});
        RVFocusSquare::FocusSquareIntiEvent.Remove({this, &RVARkitManager::FocusSquareInitCallback});
        m_subscribed = false;
    }
}

// --- logging ---

void RVARkitManager::Log(std::string_view text) {
    VOR_HOOK(&RVARkitManager::Log, text);
    if (debugmodel) {
        log::Info(text);
    }
}
void RVARkitManager::LogWarning(std::string_view text) {
    VOR_HOOK(&RVARkitManager::LogWarning, text);
    if (debugmodel) {
        log::Warning(text);
    }
}
void RVARkitManager::LogError(std::string_view text) {
    VOR_HOOK(&RVARkitManager::LogError, text);
    if (debugmodel) {
        log::Error(text);
    }
}
void RVARkitManager::LogFormat(std::string_view format, std::string_view arg) {
    VOR_HOOK(&RVARkitManager::LogFormat, format, arg);
    // The substitution sits inside the test, so no formatting is done while debugmodel is off.
    if (debugmodel) {
        log::Info(ReplaceFirstArg(format, arg));
    }
}

// --- support queries ---

bool RVARkitManager::CheckIOSVersion(std::string_view version) {
    VOR_HOOK(&RVARkitManager::CheckIOSVersion, version);
    return ar::Session::Get().IsSystemVersionAtLeast(version);
}

bool RVARkitManager::CheckIOShardware() {
    VOR_HOOK(&RVARkitManager::CheckIOShardware);
    return ar::Session::Get().IsWorldTrackingSupported();
}

// The version is tested before the hardware, so a device that fails both gets -1. Callers can
// treat <= 0 as unsupported, as SetWorldOrigin does. The success message is also sent as a warning
// and appears just while debugmodel is on.
int RVARkitManager::CheckIsSupportAR(std::string_view version) {
    VOR_HOOK(&RVARkitManager::CheckIsSupportAR, version);
    if (!CheckIOSVersion(version)) {
        LogWarning("Current Version not Support AR");
        return -1;
    }
    if (!CheckIOShardware()) {
        LogWarning("Current Shardware not Support AR");
        return 0;
    }
    LogWarning("Check Support AR Success");
    return 1;
}

// With supported hardware, a device on 11.3 gets 1 from this query and from IsSuportAR15, but -1
// from IsSuportAR2.
int RVARkitManager::IsSuportAR1() {
    VOR_HOOK(&RVARkitManager::IsSuportAR1);
    return CheckIsSupportAR("11.0");
}
int RVARkitManager::IsSuportAR15() {
    VOR_HOOK(&RVARkitManager::IsSuportAR15);
    return CheckIsSupportAR("11.3");
}
int RVARkitManager::IsSuportAR2() {
    VOR_HOOK(&RVARkitManager::IsSuportAR2);
    return CheckIsSupportAR("12.0");
}

// --- running the session ---

ar::Configuration RVARkitManager::Configuration() const {
    VOR_HOOK(&RVARkitManager::Configuration, this);
    const RVARKitCameraManager* cm = CamManager.get();
    return cm != nullptr ? cm->GetARConfiguration() : ar::Configuration{};
}

// ResetAR and ApplyWorldMap call Init before this. The order matters because Init clears
// ARkitState: run afterwards, it would make GetARState deny a session that is running.
void RVARkitManager::RunWith(const ar::Configuration& configuration, unsigned options) {
    VOR_HOOK(&RVARkitManager::RunWith, this, configuration, options);
    ar::Session::Get().Run(configuration, options);
    ARkitState = true;
}

// Shared settings are wiped before the configuration is read. The run options then discard
// tracking and existing anchors, so positions kept from before the reset no longer refer to the
// same origin.
void RVARkitManager::ResetAR() {
    VOR_HOOK(&RVARkitManager::ResetAR, this);
    Init();
    ar::Session::Get().SetRelocalizationEnabled(true);
    RunWith(Configuration(), ar::RunOptionResetTracking | ar::RunOptionRemoveExistingAnchors);
}

// Builds the configuration from scratch, so the camera manager's settings play no part. No reset
// options are passed, so existing anchors are not discarded as they are in ResetAR.
void RVARkitManager::PureMode() {
    VOR_HOOK(&RVARkitManager::PureMode, this);
    ar::Configuration c;
    c.alignment = ar::WorldAlignment::Gravity;
    c.planeDetection = ar::PlaneDetection::None;
    c.getPointCloudData = false;
    c.enableLightEstimation = true;
    c.enableAutoFocus = true;
    c.environmentTexturing = ar::EnvironmentTexturing::None;
    c.maximumNumberOfTrackedImages = 0;
    RunWith(c, ar::RunOptionsNone);
}

// The two directions are not symmetric. Switching on leaves SquareInit and the global settings
// alone and restarts with plane detection off; switching off goes through ResetAR, whose Init
// clears them.
void RVARkitManager::IsOpenImage(bool on) {
    VOR_HOOK(&RVARkitManager::IsOpenImage, this, on);
    if (!on) {
        ResetAR();
        return;
    }
    ar::Configuration c = Configuration();
    c.planeDetection = ar::PlaneDetection::None;
    RunWith(c, ar::RunOptionResetTracking | ar::RunOptionRemoveExistingAnchors);
}

// Stores a factor without touching a transform. Zero and negative values are accepted, and a
// refused value leaves the previous factor in force.
void RVARkitManager::SetScale(float value) {
    VOR_HOOK(&RVARkitManager::SetScale, this, value);
    if (!std::isfinite(value)) {
        VOR_ERROR("the scale is not finite");
        return;
    }
    RVARGlobalData::movecoefficient = value;
}

void RVARkitManager::ResetScale() {
    VOR_HOOK(&RVARkitManager::ResetScale, this);
    RVARGlobalData::movecoefficient = 1.0f;
}

void RVARkitManager::SetSceneScale(float num) {
    VOR_HOOK(&RVARkitManager::SetSceneScale, this, num);
    Log("Set Scene Scale:" + std::to_string(num));
    // Zero would flatten the scene to a point and is ignored without an error. NaN compares
    // unequal to zero, so it passes this test and is caught by the next one.
    if (num == 0.0f) {
        return;
    }
    if (!std::isfinite(num)) {
        VOR_ERROR("the scale is not finite");
        return;
    }
    // The factor is uniform and replaces the old scale instead of multiplying it: 2 followed by 3
    // ends at (3, 3, 3).
    if (RVARKitCameraManager* cm = CamManager.get()) {
        cm->transform()->SetLocalScale({num, num, num});
    }
}

// The flag is stored even when there is no door object, because Awake reads it back to set the
// object's state.
void RVARkitManager::IsOpenTrhoughDoor(bool value) {
    VOR_HOOK(&RVARkitManager::IsOpenTrhoughDoor, this, value);
    if (engine::GameObject* door = TrhoughDoorCam.get()) {
        door->SetActive(value);
    }
    RVARGlobalData::IsOpenTrhoughDoor = value;
}

void RVARkitManager::IsOpenSimulationPlane(bool value) {
    VOR_HOOK(&RVARkitManager::IsOpenSimulationPlane, this, value);
    RVARGlobalData::IsOpenSimulationPlane = value;
}

engine::Vector3 RVARkitManager::GetSimulationPlanePostion() {
    VOR_HOOK(&RVARkitManager::GetSimulationPlanePostion, this);
    return RVARGlobalData::SimulationPlanePosition;
}

engine::Quaternion RVARkitManager::GetSimulationPlaneRotation() {
    VOR_HOOK(&RVARkitManager::GetSimulationPlaneRotation, this);
    return RVARGlobalData::SimulationPlaneRotation;
}

// Judges the last frame received. Before the first one ARstate is NotAvailable and the answer is
// false. Init leaves both fields alone, so right after ResetAR the answer still reflects the frame
// before the restart.
bool RVARkitManager::CheckSessionInit() {
    VOR_HOOK(&RVARkitManager::CheckSessionInit, this);
    return ARstate == ar::TrackingState::Normal && ARreason == ar::TrackingReason::None;
}

bool RVARkitManager::CheckSimulationInit() {
    VOR_HOOK(&RVARkitManager::CheckSimulationInit, this);
    return SquareInit && CheckSessionInit();
}

// Moves the origin without turning it, since the matrix is a pure translation. Returns 0 on
// success and -1 on failure, unlike the support queries, where 0 means unsupported hardware.
int RVARkitManager::SetWorldOrigin(engine::Vector3 position) {
    // The name is overloaded, so a bare member pointer would be ambiguous; the hook is given the
    // exact signature instead.
    VOR_HOOK_AS(int(RVARkitManager::*)(engine::Vector3), &RVARkitManager::SetWorldOrigin, this, position);
    Log("Resetting the World Origin:" + VectorText(position));
    if (!Finite(position)) {
        VOR_ERROR("the origin is not finite");
        return -1;
    }
    if (IsSuportAR1() <= 0) {
        return -1;
    }
    ar::Session::Get().SetWorldOrigin(engine::Matrix4x4::Translate(position));
    return 0;
}

// Uses the camera's whole matrix, so its rotation goes into the new origin along with its
// position. Without a camera transform the origin stays as it was.
void RVARkitManager::SetWorldOrigin() {
    VOR_HOOK_AS(void(RVARkitManager::*)(), &RVARkitManager::SetWorldOrigin, this);
    const engine::Transform* cam = CameraTrans.get();
    if (cam == nullptr) {
        return;
    }
    ar::Session::Get().SetWorldOrigin(cam->localToWorldMatrix());
}

void RVARkitManager::ToggleRelocalization(bool on) {
    VOR_HOOK(&RVARkitManager::ToggleRelocalization, this, on);
    ar::Session::Get().SetRelocalizationEnabled(on);
}

// The global flag and the component's enabled state are set together, and changing one directly
// lets them drift apart. IsOpenMeshScan and IsOpenARkitHit follow the same pattern.
void RVARkitManager::IsOpenScan(bool on) {
    VOR_HOOK(&RVARkitManager::IsOpenScan, this, on);
    RVARGlobalData::OpenScan = on;
    if (RVARKitGeneratePlane* g = generateplane.get()) {
        g->SetEnabled(on);
    }
}

void RVARkitManager::IsOpenMeshScan(bool on) {
    VOR_HOOK(&RVARkitManager::IsOpenMeshScan, this, on);
    RVARGlobalData::MeshScan = on;
    if (RVARKitMeshPlane* m = meshplane.get()) {
        m->SetEnabled(on);
    }
}

void RVARkitManager::IsOpenARkitHit(bool on) {
    VOR_HOOK(&RVARkitManager::IsOpenARkitHit, this, on);
    RVARGlobalData::IsOpenHit = on;
    if (RVARKitHitTest* h = hittest.get()) {
        h->SetEnabled(on);
    }
}

void RVARkitManager::DeleAR() {
    VOR_HOOK(&RVARkitManager::DeleAR, this);
    if (engine::GameObject* remote = engine::GameObject::Find("ARKitFaceTrackingRemoteConnection")) {
        engine::Object::Destroy(remote);
    }
    engine::Object::Destroy(gameObject());
}

// Depends on a game object named exactly RVARkit: if the rig is renamed, the answer is false even
// while ARkitState is true.
bool RVARkitManager::GetARState() {
    VOR_HOOK(&RVARkitManager::GetARState);
    if (engine::GameObject::Find("RVARkit") == nullptr) {
        log::Info("找不到AR预制体");
        return false;
    }
    if (ARkitState) {
        log::Info("处于AR模式");
        return true;
    }
    log::Info("不处于AR模式");
    return false;
}

// --- world maps ---

std::string RVARkitManager::path(std::string_view name) {
    VOR_HOOK(&RVARkitManager::path, name);
    return JoinPath(engine::Application::persistentDataPath(), name);
}

// The outcome is reported through SaveLocalworldMapAction. An empty or refused name returns before
// the request is made, and no notice is raised for it.
void RVARkitManager::SaveLocalworldMap(std::string_view name) {
    VOR_HOOK(&RVARkitManager::SaveLocalworldMap, this, name);
    if (name.empty()) {
        log::Error("Save Local worldMap,worldMapName=null");
        return;
    }
    std::string reason;
    if (!IsPlainFileName(name, reason)) {
        VOR_ERROR(reason);
        return;
    }
    // Set before the request, because the callback takes the file name from this field.
    WorldMapName = std::string(name);
    // The callback can outlive the manager; the reference then yields null and the callback ends
    // without writing or raising a notice.
    engine::Ref<RVARkitManager> self(this);
    ar::Session::Get().GetCurrentWorldMap([self](std::shared_ptr<const ar::WorldMap> map) {
        RVARkitManager* m = self.get();
        if (m == nullptr) {
            return;
        }
        const std::string where = path(m->WorldMapName);
        std::string error;
        // Evaluation stops at the first failure, so a null map is not dereferenced. In that case
        // error stays empty and nothing is logged as an error, but the notice below still reports
        // false.
        if (map && !m->WorldMapName.empty() && WriteFileAtomically(where, map->bytes, error)) {
            SaveLocalworldMapAction(true, m->WorldMapName);
            log::Info("ARWorldMap saved to " + where + "successful");
            return;
        }
        if (!error.empty()) {
            log::Error("RVARkitManager.SaveLocalworldMap : " + error);
        }
        SaveLocalworldMapAction(false, m->WorldMapName);
        log::Info("ARWorldMap saved to " + where + "fail");
    });
}

// Name, file, size and decoding are checked in turn before the session is touched, so a failure at
// one of these stages leaves the current session running.
bool RVARkitManager::LoadARWorldMap(std::string_view name) {
    VOR_HOOK_AS(bool(RVARkitManager::*)(std::string_view), &RVARkitManager::LoadARWorldMap, this, name);
    if (name.empty()) {
        log::Error("Load Local worldMap,worldMapName=null");
        return false;
    }
    std::string reason;
    if (!IsPlainFileName(name, reason)) {
        VOR_ERROR(reason);
        return false;
    }
    const std::string where = path(name);
    std::error_code ec;
    // With the error code argument, a file system failure gives false instead of throwing, and is
    // handled like a missing file.
    if (!std::filesystem::is_regular_file(where, ec)) {
        log::Error("文件不存在");
        return false;
    }
    log::Info("Loading ARWorldMap " + where);
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBounded(where, ARSettings::maxWorldMapBytes, bytes, reason)) {
        VOR_ERROR(reason);
        return false;
    }
    return ApplyWorldMap(ar::Session::Get().WorldMapFromBytes(bytes));
}

bool RVARkitManager::LoadARWorldMap(std::span<const std::uint8_t> bytes) {
    VOR_HOOK_AS(bool(RVARkitManager::*)(std::span<const std::uint8_t>), &RVARkitManager::LoadARWorldMap, this, bytes);
    if (bytes.empty()) {
        log::Error("Load Local worldMap,data.Length=null");
        return false;
    }
    // The overload taking a name gets this limit from ReadFileBounded; bytes handed in directly
    // are measured here, before decoding. A map of exactly the maximum size is accepted.
    if (bytes.size() > ARSettings::maxWorldMapBytes) {
        VOR_ERROR("the map is larger than the bound of " + std::to_string(ARSettings::maxWorldMapBytes) + " bytes");
        return false;
    }
    return ApplyWorldMap(ar::Session::Get().WorldMapFromBytes(bytes));
}

bool RVARkitManager::ApplyWorldMap(const std::shared_ptr<const ar::WorldMap>& map) {
    VOR_HOOK(&RVARkitManager::ApplyWorldMap, this, map);
    // Refusing a null map ahead of Init keeps the shared state intact when decoding has failed.
    if (!map) {
        return false;
    }
    Init();
    log::Info("Map loaded. Center: " + VectorText(map->center) + " Extent: " + VectorText(map->extent));
    ar::Session::Get().SetRelocalizationEnabled(true);
    ar::Configuration c = Configuration();
    c.worldMap = map;
    log::Info("Restarting session with worldMap");
    RunWith(c, ar::RunOptionResetTracking | ar::RunOptionRemoveExistingAnchors);
    // True means the session was restarted with the map, not that the device has already found its
    // place in it.
    return true;
}

// A missing name asks the session for its map, whereas an empty string counts as a file name and
// goes to the name check. Failures are reported as nullopt, so listeners get an answer for them
// too.
void RVARkitManager::GetARWorldMap(std::optional<std::string_view> name) {
    VOR_HOOK(&RVARkitManager::GetARWorldMap, this, name);
    if (!name) {
        // Captures nothing, since the notice is static; the answer does not depend on this manager
        // still existing.
        ar::Session::Get().GetCurrentWorldMap([](std::shared_ptr<const ar::WorldMap> map) {
            if (map) {
                GetARWorldMapAction(std::optional<std::vector<std::uint8_t>>(map->bytes));
            } else {
                GetARWorldMapAction(std::nullopt);
            }
        });
        return;
    }
    std::string reason;
    std::vector<std::uint8_t> bytes;
    // A refused name skips the read, and reason then holds the message of whichever step failed.
    if (!IsPlainFileName(*name, reason) || !ReadFileBounded(path(*name), ARSettings::maxWorldMapBytes, bytes, reason)) {
        VOR_ERROR(reason);
        GetARWorldMapAction(std::nullopt);
        return;
    }
    // Decoding first means that a file which is not a usable map is answered with nullopt instead
    // of its raw bytes.
    std::shared_ptr<const ar::WorldMap> map = ar::Session::Get().WorldMapFromBytes(bytes);
    if (!map) {
        GetARWorldMapAction(std::nullopt);
        return;
    }
    GetARWorldMapAction(std::optional<std::vector<std::uint8_t>>(map->bytes));
}

// --- planes ---

namespace {
// The result points into an anchor held by the anchor manager, so use it at once and do not store
// it. A missing component, a missing anchor manager and an empty list all give null.
const ar::PlaneAnchor* FirstPlane(const RVARKitGeneratePlane* g) {
    if (g == nullptr || !g->hostARAnchorManager) {
        return nullptr;
    }
    const auto& anchors = g->hostARAnchorManager->GetCurrentPlaneAnchors();
    return anchors.empty() ? nullptr : &anchors.front()->planeAnchor;
}
} // namespace

bool RVARkitManager::IsExistPlane() {
    VOR_HOOK(&RVARkitManager::IsExistPlane, this);
    return FirstPlane(generateplane.get()) != nullptr;
}

// Zero stands for no plane but can also be a real position, so ask IsExistPlane first to tell them
// apart. GetRotation has the same ambiguity with identity.
engine::Vector3 RVARkitManager::GetVector() {
    VOR_HOOK(&RVARkitManager::GetVector, this);
    const ar::PlaneAnchor* a = FirstPlane(generateplane.get());
    return a != nullptr ? ar::PositionOf(a->transform) : engine::Vector3::zero();
}

engine::Quaternion RVARkitManager::GetRotation() {
    VOR_HOOK(&RVARkitManager::GetRotation, this);
    const ar::PlaneAnchor* a = FirstPlane(generateplane.get());
    return a != nullptr ? ar::RotationOf(a->transform) : engine::Quaternion::identity();
}

} // namespace vor
