#pragma once
// Camera: a view into the scene, for the queries the system makes of it (no drawing).
// Screen points are in pixels from the bottom-left corner of the screen (Screen::width by
// Screen::height), with z the distance in front of the camera. The camera looks along its
// transform's forward (+Z), left-handed, Y up.

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Vector.h"

#include <span>

namespace vor::engine {

class RenderTexture;
class CommandBuffer;
enum class CameraEvent : int;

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

    // Width over height of the screen.
    float aspect() const;

    // The ray from the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 position) const;
    // The world point at distance position.z in front of the camera under the screen point.
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    // The screen point of a world point; z is its distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 position) const;

private:
    static void Fill(RenderTexture& target, Color backgroundColor);
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> m_commandBuffers;
    // Half extents of the view on the plane at `distance` in front of the camera.
    Vector2 HalfExtents(float distance) const;
};

} // namespace vor::engine
