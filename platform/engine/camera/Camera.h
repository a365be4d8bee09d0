#pragma once
// Camera: a view into the scene, for the queries the system makes of it (no drawing).
// Screen points are in pixels from the bottom-left corner of the screen (Screen::width by
// Screen::height), with z the distance in front of the camera. The camera looks along its
// transform's forward (+Z), left-handed, Y up.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Texture.h"

#include <span>

namespace vor::engine {

class RenderTexture;
class CommandBuffer;
enum class CameraEvent : int;

// The engine's numberings of the camera settings kept as data.
enum class RenderingPath : int {
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
    DeferredShading = 3
};
enum class OpaqueSortMode : int { Default = 0, FrontToBack = 1, NoDistanceSort = 2 };
enum class TransparencySortMode : int { Default = 0, Perspective = 1, Orthographic = 2, CustomAxis = 3 };
enum class CameraKind : int { Game = 1, SceneView = 2, Preview = 4, VR = 8, Reflection = 16 };
enum class StereoTargetEyeMask : int { None = 0, Left = 1, Right = 2, Both = 3 };
enum class DepthTextureMode : int { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

// How a camera clears its view before drawing (the engine's numbering).
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    Camera() = default;

    // The first enabled camera of an active object tagged "MainCamera"; nullptr when none.
    static Camera* main();
    // The enabled cameras of active objects (in the engine's object order), written into `cameras` as far as
    // it reaches; answers how many were written.
    static int GetAllCameras(std::span<Camera*> cameras);
    static int allCamerasCount();

    float fieldOfView = 60.0f; // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height, in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    int cullingMask = -1; // bit n for layer n
    float depth = 0.0f;   // drawing order among cameras
    // Per-layer culling by distance from the camera instead of from its plane.
    bool layerCullSpherical = false;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    // Recorded for what draws through it (an AR session's projection); the view queries below
    // keep using the field of view.
    Matrix4x4 projectionMatrix = Matrix4x4::identity();
    // Where Render draws; null for the screen.
    Ref<RenderTexture> targetTexture;
    // Headless, a render fills the target with the background colour and is counted; then the
    // enabled IRenderImage components of the object compose it (CommandBuffer.h).
    void Render();
    int renderCount = 0;
    // Draws into an intermediate texture even without a target (recorded only).
    bool forceIntoRenderTexture = false;

    // Buffers run at a stage of the camera's drawing (CommandBuffer.cpp).
    void AddCommandBuffer(CameraEvent evt, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent evt, const CommandBuffer* buffer);
    std::vector<const CommandBuffer*> GetCommandBuffers(CameraEvent evt) const;

    // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right; z is the
    // distance in front of the camera (CameraViewport.cpp).
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;

    // Width over height: the one set, else the screen's.
    float aspect() const;
    void SetAspect(float value) { m_aspect = value; }
    void ResetAspect() { m_aspect = 0.0f; }

    // Settings kept only to be copied and read back (nothing is drawn headless).
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;
    bool allowHDR = true;
    bool allowMSAA = true;
    bool allowDynamicResolution = false;
    OpaqueSortMode opaqueSortMode = OpaqueSortMode::Default;
    TransparencySortMode transparencySortMode = TransparencySortMode::Default;
    Vector3 transparencySortAxis{0.0f, 0.0f, 1.0f};
    std::uint64_t overrideSceneCullingMask = 0; // the scene the camera draws, 0 for all
    int eventMask = -1;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f}; // normalised viewport
    Rect pixelRect{};                  // in pixels; zero until set
    float stereoSeparation = 0.022f;
    float stereoConvergence = 10.0f;
    CameraKind cameraType = CameraKind::Game;
    StereoTargetEyeMask stereoTargetEye = StereoTargetEyeMask::Both;
    int targetDisplay = 0;
    bool useOcclusionCulling = true;
    std::array<float, 32> layerCullDistances{}; // 0: the far plane
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    bool clearStencilAfterLightingPass = false;

    // Every setting of `other` (not its transform), in one call, as the engine's CopyFrom.
    void CopyFrom(const Camera& other);

    // The ray from the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 position) const;
    // The world point at distance position.z in front of the camera under the screen point.
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    // The screen point of a world point; z is its distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 position) const;

private:
    float m_aspect = 0.0f;
    static void Fill(RenderTexture& target, Color backgroundColor);
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> m_commandBuffers;
    // Half extents of the view on the plane at `distance` in front of the camera.
    Vector2 HalfExtents(float distance) const;
};

} // namespace vor::engine
