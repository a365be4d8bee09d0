#pragma once
// The AR session service: world tracking, anchors, hit tests, world maps and reference objects,
// as the AR layer uses them. The built-in service answers as a phone without AR would: every
// support query is false, a run is recorded and never produces a frame, hit tests and anchors are
// empty, a world-map request answers none and the pose stays where it is. Tests install a
// scripted service (Session::Install) that plays tracking states, anchors and maps frame by frame.
//
// World maps and reference objects are the service's own opaque bytes. Notices are raised on
// the main thread, between frames.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ar/Notice.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Material.h"

namespace vor::ar {

enum class TrackingState : int { NotAvailable = 0, Limited = 1, Normal = 2 };
enum class TrackingReason : int {
    None = 0,
    Initializing = 1,
    ExcessiveMotion = 2,
    InsufficientFeatures = 3,
    Relocalizing = 4,
};
enum class WorldMappingStatus : int { NotAvailable = 0, Limited = 1, Extending = 2, Mapped = 3 };
enum class WorldAlignment : int { Gravity = 0, GravityAndHeading = 1, Camera = 2 };
enum class PlaneDetection : int { None = 0, Horizontal = 1, Vertical = 2, HorizontalAndVertical = 3 };
enum class EnvironmentTexturing : int { None = 0, Manual = 1, Automatic = 2 };

// Run options, combinable.
enum RunOptions : unsigned {
    RunOptionsNone = 0,
    RunOptionResetTracking = 1,
    RunOptionRemoveExistingAnchors = 2,
};

// Hit-test result types, combinable.
enum HitTestResultType : int {
    HitTestFeaturePoint = 1,
    HitTestEstimatedHorizontalPlane = 2,
    HitTestEstimatedVerticalPlane = 4,
    HitTestExistingPlane = 8,
    HitTestExistingPlaneUsingExtent = 16,
    HitTestExistingPlaneUsingGeometry = 32,
};

// The world position and rotation of a 4x4 transform.
engine::Vector3 PositionOf(const engine::Matrix4x4& m);
engine::Quaternion RotationOf(const engine::Matrix4x4& m);
// All sixteen entries are finite.
bool IsFinite(const engine::Matrix4x4& m);

struct WorldMap {
    engine::Vector3 center;
    engine::Vector3 extent;
    std::vector<std::uint8_t> bytes; // the service's serialisation
};

struct ReferenceObject {
    std::string name;
    engine::Vector3 center;
    engine::Vector3 extent;
    std::vector<std::uint8_t> bytes; // the service's serialisation, as saved to a ".arobject" file
};

// A set of reference objects as an asset of the rig.
struct ReferenceObjectSet {
    std::string name;
    std::vector<std::shared_ptr<const ReferenceObject>> objects;
};

// The service's own built set, as a configuration takes it.
struct NativeReferenceObjectSet {
    std::vector<std::shared_ptr<const ReferenceObject>> objects;
};

struct Configuration {
    WorldAlignment alignment = WorldAlignment::Gravity;
    PlaneDetection planeDetection = PlaneDetection::Horizontal;
    bool getPointCloudData = true;
    bool enableLightEstimation = true;
    bool enableAutoFocus = true;
    EnvironmentTexturing environmentTexturing = EnvironmentTexturing::None;
    int maximumNumberOfTrackedImages = 0;
    std::string videoFormat;
    std::optional<std::string> referenceImagesGroupName;
    std::optional<std::string> referenceObjectsGroupName;
    std::shared_ptr<const NativeReferenceObjectSet> referenceObjects;
    std::shared_ptr<const WorldMap> worldMap;
};

struct Frame {
    TrackingState trackingState = TrackingState::NotAvailable;
    TrackingReason trackingReason = TrackingReason::None;
    WorldMappingStatus worldMappingStatus = WorldMappingStatus::NotAvailable;
    // Points of this frame's cloud; only valid during the notice. Empty with hasPointCloud false
    // when the frame carries none.
    bool hasPointCloud = false;
    std::span<const engine::Vector3> pointCloud;
};

struct PlaneGeometry {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> textureCoordinates;
    std::vector<int> triangleIndices;
    std::vector<engine::Vector3> boundaryVertices;
    int boundaryVertexCount = 0;
};

struct PlaneAnchor {
    std::string identifier;
    engine::Matrix4x4 transform = engine::Matrix4x4::identity();
    engine::Vector3 center;
    engine::Vector3 extent;
    PlaneGeometry planeGeometry;
};

struct ImageAnchor {
    std::string identifier;
    engine::Matrix4x4 transform = engine::Matrix4x4::identity();
    std::string referenceImageName;
};

struct ObjectAnchor {
    std::string identifier;
    engine::Matrix4x4 transform = engine::Matrix4x4::identity();
    std::string referenceObjectName;
};

struct HitTestResult {
    int type = 0;
    float distance = 0.0f;
    engine::Matrix4x4 worldTransform = engine::Matrix4x4::identity();
};

class SessionService {
public:
    virtual ~SessionService() = default;

    // --- support queries ---
    virtual bool IsWorldTrackingSupported() const { return false; }
    // The device's system version is at least `version` ("11.0", "12.0").
    virtual bool IsSystemVersionAtLeast(std::string_view /*version*/) const { return false; }
    virtual bool IsPlaneGeometrySupported() const { return false; }

    // --- running ---
    virtual void Run(const Configuration& configuration, unsigned options);
    virtual void Pause() { m_running = false; }
    virtual void SetRelocalizationEnabled(bool on) { m_relocalization = on; }
    virtual void SetWorldOrigin(const engine::Matrix4x4& origin) { m_origin = origin; }

    // --- pose ---
    virtual engine::Vector3 CameraPosition() const { return m_cameraPosition; }
    virtual engine::Quaternion CameraRotation() const { return m_cameraRotation; }
    virtual engine::Matrix4x4 CameraProjection() const { return m_projection; }

    // Results of the types in `types` at a viewport point, nearest first, into `out` (cleared).
    virtual void HitTest(engine::Vector2 viewportPoint, int types, std::vector<HitTestResult>& out) {
        (void)viewportPoint;
        (void)types;
        out.clear();
    }

    // --- world maps and reference objects ---
    // The current world map, or null; the built-in service answers at once with null.
    virtual void GetCurrentWorldMap(std::function<void(std::shared_ptr<const WorldMap>)> done) {
        if (done) {
            done(nullptr);
        }
    }
    // A map rebuilt from its bytes; null when they are no map of this service.
    virtual std::shared_ptr<const WorldMap> WorldMapFromBytes(std::span<const std::uint8_t> bytes);
    // Extracts a reference object from a region (its transform, centre and extent).
    virtual void ExtractReferenceObject(const engine::Matrix4x4& transform, engine::Vector3 center,
                                        engine::Vector3 extent,
                                        std::function<void(std::shared_ptr<ReferenceObject>)> done) {
        (void)transform;
        (void)center;
        (void)extent;
        if (done) {
            done(nullptr);
        }
    }
    virtual std::shared_ptr<const NativeReferenceObjectSet>
    CreateReferenceObjectSet(std::span<const std::shared_ptr<const ReferenceObject>> objects);

    // --- notices ---
    Notice<Frame> frameUpdated;
    Notice<PlaneAnchor> planeAnchorAdded;
    Notice<PlaneAnchor> planeAnchorUpdated;
    Notice<PlaneAnchor> planeAnchorRemoved;
    Notice<ImageAnchor> imageAnchorAdded;
    Notice<ImageAnchor> imageAnchorUpdated;
    Notice<ImageAnchor> imageAnchorRemoved;
    Notice<ObjectAnchor> objectAnchorAdded;

    // --- what was asked, for tests and the log ---
    struct RunRecord {
        Configuration configuration;
        unsigned options = 0;
    };
    const std::vector<RunRecord>& runs() const { return m_runs; }
    bool running() const { return m_running; }
    bool relocalizationEnabled() const { return m_relocalization; }
    const engine::Matrix4x4& worldOrigin() const { return m_origin; }

protected:
    std::vector<RunRecord> m_runs;
    bool m_running = false;
    bool m_relocalization = false;
    engine::Matrix4x4 m_origin = engine::Matrix4x4::identity();
    engine::Vector3 m_cameraPosition;
    engine::Quaternion m_cameraRotation = engine::Quaternion::identity();
    engine::Matrix4x4 m_projection = engine::Matrix4x4::identity();
};

// The installed service. Engine::Reset puts back a fresh built-in one.
class Session {
public:
    static SessionService& Get();
    // Replaces the service (null restores the built-in one); answers the installed service.
    static SessionService& Install(std::unique_ptr<SessionService> service);
};

// The session's camera image drawn behind a camera, through a clear material.
class CameraBackground : public engine::Component {
public:
    engine::Ref<engine::Material> m_ClearMaterial;
};

// The region an object scan takes: a box in world space around the picker's object.
class BoundingBoxPicker : public engine::Component {
public:
    engine::Bounds bounds;
};

} // namespace vor::ar
