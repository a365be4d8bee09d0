#pragma once
// RVARkitManager: the root component of the AR rig. It starts and restarts the session in its
// modes, keeps the last tracking state, raises the layer's events, answers the support queries,
// switches the AR components, moves and scales the AR world, saves, loads, exports and imports
// world maps, and runs the capture operations (object scans, screenshots; RVARkitCapture.cpp).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ar/ARSession.h"
#include "platform/ar/Notice.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Texture.h"

namespace vor {

class RVARKitGeneratePlane;
class RVARKitMeshPlane;
class RVARKitHitTest;
class RVFocusSquare;
class RVARKitCameraManager;

class RVARkitManager : public engine::MonoBehaviour {
public:
    enum class ARMappingStatus : int {
        ARWorldMappingStatusNotAvailable = 0,
        ARWorldMappingStatusLimited = 1,
        ARWorldMappingStatusExtending = 2,
        ARWorldMappingStatusMapped = 3,
    };

    RVARkitManager();

    // --- references set on the rig ---
    engine::Ref<RVARKitGeneratePlane> generateplane;
    engine::Ref<RVARKitMeshPlane> meshplane;
    engine::Ref<RVARKitHitTest> hittest;
    engine::Ref<RVFocusSquare> focussquare;
    engine::Ref<engine::Transform> CameraTrans;
    engine::Ref<engine::Transform> CameraTrans2;
    engine::Ref<RVARKitCameraManager> CamManager;
    engine::Ref<engine::GameObject> TrhoughDoorCam;

    ar::TrackingState ARstate = ar::TrackingState::NotAvailable;
    ar::TrackingReason ARreason = ar::TrackingReason::None;
    bool SquareInit = false;
    std::string WorldMapName;
    ARMappingStatus ARmappingstatus = ARMappingStatus::ARWorldMappingStatusNotAvailable;
    std::string mPath1;
    engine::Ref<engine::GameObject> cubePreb;
    engine::Ref<ar::BoundingBoxPicker> pickBoundingBox;
    std::vector<std::shared_ptr<ar::ReferenceObject>> scannedObjects;

    // --- static events and state ---
    static inline ar::Notice<ARMappingStatus> GetARMappingStatusAction;
    static inline ar::Notice<std::optional<std::vector<std::uint8_t>>> GetARWorldMapAction;
    static inline ar::Notice<bool, std::string> SaveLocalworldMapAction;
    static inline ar::Notice<engine::Texture2D*> PhotographerCallback;
    static inline ar::Notice<std::optional<std::string>> GetObjectName;
    static inline ar::Notice<engine::Vector3, engine::Quaternion, std::string> GetObjectScanAction;
    static inline bool ARkitState = false;
    static inline bool debugmodel = false;

    // --- session ---
    void ResetAR();
    void PureMode();
    void IsOpenImage(bool on);
    void SetScale(float value);
    void ResetScale();
    void SetSceneScale(float num);
    void IsOpenTrhoughDoor(bool value);
    void IsOpenSimulationPlane(bool value);
    engine::Vector3 GetSimulationPlanePostion();
    engine::Quaternion GetSimulationPlaneRotation();
    bool CheckSimulationInit();
    bool CheckSessionInit();
    int SetWorldOrigin(engine::Vector3 position);
    void SetWorldOrigin();
    void ToggleRelocalization(bool on);
    void IsOpenScan(bool on);
    void IsOpenMeshScan(bool on);
    void IsOpenARkitHit(bool on);
    void CheckJurisdiction() {}
    void DeleAR();
    static bool GetARState();

    // --- support queries: -1 unsupported version, 0 unsupported hardware, 1 supported ---
    static bool CheckIOSVersion(std::string_view version);
    static bool CheckIOShardware();
    static int CheckIsSupportAR(std::string_view version);
    static int IsSuportAR1();
    static int IsSuportAR15();
    static int IsSuportAR2();

    // --- world maps ---
    void SaveLocalworldMap(std::string_view name);
    bool LoadARWorldMap(std::string_view name);
    bool LoadARWorldMap(std::span<const std::uint8_t> bytes);
    // A map as bytes through GetARWorldMapAction: from the named file, or (null) the session's.
    void GetARWorldMap(std::optional<std::string_view> name);

    // --- planes ---
    bool IsExistPlane();
    engine::Vector3 GetVector();
    engine::Quaternion GetRotation();

    // --- capture (RVARkitCapture.cpp) ---
    void IsOpenScanObject(bool on);
    void CreatedARReferenceObject(std::string_view name);
    bool SaveObjectScan(std::span<const std::string> names);
    void IsOpenDetecting(bool on, std::span<const std::string> names);
    void Photographer();

    // --- logging while debugmodel is on ---
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void LogFormat(std::string_view format, std::string_view arg);

    // The persistent data folder joined with `name`.
    static std::string path(std::string_view name);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Init();
    void FocusSquareInitCallback();
    void OnFrameUpdate(const ar::Frame& frame);
    void OnObjectAnchorAdded(const ar::ObjectAnchor& anchor);
    bool ApplyWorldMap(const std::shared_ptr<const ar::WorldMap>& map);
    void RunWith(const ar::Configuration& configuration, unsigned options);
    ar::Configuration Configuration() const;
    std::vector<std::shared_ptr<const ar::ReferenceObject>> CollectScanned(std::span<const std::string> names) const;
    void WriteScreenshot(engine::Ref<engine::Camera> camera, int width, int height, std::string filePath);

    bool m_subscribed = false;
    std::unique_ptr<engine::Texture2D> m_lastShot;
};

} // namespace vor
