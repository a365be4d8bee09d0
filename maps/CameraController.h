#pragma once
// CameraController: the camera of an out-of-battle 3D map. It looks down at a look-at point on
// the ground plane (y = 0) from a distance and turns the map gestures into motion: a drag pans
// (a glide follows its end), a pinch changes the distance and with it the pitch, a two-finger
// swipe turns the yaw. The pan area grows as the camera comes closer. Scripts move it with
// MoveTo / ForceTo / TrackCamera / UnTrackCamera; timed motion runs through two CameraActions.

#include <functional>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Plane.h"
#include "platform/lua/Value.h"

namespace vor {

class MapInput;

class CameraController : public engine::MonoBehaviour {
public:
    // A timed change of one value from From to Target; runs while Timer < Duration.
    template <class T> class CameraAction {
    public:
        float Duration = 0.0f;
        float Timer = 0.0f;
        T From{};
        T Target{};
        std::function<void()> Callback;
        float nowDistance = 0.0f;
        float nextDistance = 0.0f;
        bool runDist = false;

        bool HasAction() const { return Timer < Duration; }
        // 1 for an empty action: a zero-length move onto the current point is already there.
        float NormalizeTime() const { return Duration > 0.0f ? Timer / Duration : 1.0f; }

        void Begin(T from, T target, float duration) {
            From = from;
            Target = target;
            Duration = duration;
            Timer = 0.0f;
        }
        void Update(float deltaTime) {
            Timer = Timer + deltaTime < Duration ? Timer + deltaTime : Duration;
            if (Timer == Duration && Callback) {
                // Moved out first: the callback may begin a new move with its own callback,
                // which is then cleared as the old one is.
                std::function<void()> cb = std::move(Callback);
                Callback = nullptr;
                cb();
                Callback = nullptr;
                runDist = false;
            }
        }
        void SetRunDis(float now, float dis) {
            nowDistance = now;
            nextDistance = dis;
            runDist = true;
        }
        void Stop() {
            Timer = Duration;
            Callback = nullptr;
            runDist = false;
        }
    };

    float MoveScale = 10.0f;
    float ZoomScale = 10.0f;
    float RotateScale = 10.0f;
    float MinDistance = 100.0f;
    float MaxDistance = 500.0f;
    float MinYaw = -90.0f;
    float MaxYaw = 90.0f;
    float MinPitch = 30.0f;
    float MaxPitch = 60.0f;
    float MaxMoveTime = 0.5f;
    float LookOffset = 0.0f;
    engine::Rect maxRect{-750.0f, -750.0f, 1500.0f, 1500.0f};
    engine::Rect minRect{-1000.0f, -1000.0f, 2000.0f, 2000.0f};
    bool ZoomPitch = true;
    bool FreezeRotation = true;
    bool IsZoom = false;
    float FirstZoomDistance = 350.0f;
    std::function<void()> onUpdate;
    int viewSiveX = 20;
    int viewSiveY = 15;

    // The controller most recently enabled; none once it is destroyed.
    static CameraController* Instance();

    engine::Vector3 LookAt() const { return mLookAt; }
    MapInput* GameInput() const;
    engine::Camera* MapCamera() const { return mCamera.get(); }
    float Distance() const { return mDistance; }
    const CameraAction<engine::Vector3>& MoveAction() const { return mMoveAction; }
    const CameraAction<float>& ZoomAction() const { return mZoomAction; }

    void ResetTransform();
    void MoveTo(engine::Vector3 lookAt, std::function<void()> callback);
    void ForceTo(engine::Vector3 lookAt);
    void EnableInput(bool enable);
    bool IsPointInView(engine::Vector3 v3, unsigned worldOffSize, unsigned UISize) const;
    void Shake(engine::Vector3 offset);
    engine::Vector3 WorldToScreenPoint(engine::Vector3 worldPosition) const;
    engine::Ray ScreenPointToRay(engine::Vector3 screenPosition) const;
    void TrackCamera(engine::Transform* trans, float radius, lua::Function luaFuc);
    void TrackCamera(engine::Transform* trans, float radius, lua::Function luaFuc, bool isSetLastPos);
    void UnTrackCamera(float time, lua::Function luaFuc);

    // The look-at point p as the pan area at the current distance allows it.
    engine::Vector3 ClampLookAt(engine::Vector3 p) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    virtual void MoveEnd(engine::Vector2 delta);
    virtual void Move(engine::Vector2 delta);
    virtual void Rotate(engine::Vector2 delta);
    virtual void Zoom(float delta);

private:
    engine::Vector3 Pivot() const { return {mLookAt.x, LookOffset, mLookAt.z}; }
    engine::Vector3 Offset(engine::Vector2 d) const;
    void UpdatePosition(bool isFrst);
    void UpdateLookAt();
    void MoveLookAt(engine::Vector3 target, std::function<void()> callback, float duration);

    engine::Ref<engine::Transform> mTransform;
    engine::Ref<engine::Camera> mCamera;
    float mDistance = 0.0f;
    engine::Vector3 mLookAt{};
    engine::Ref<MapInput> mGameInput;
    CameraAction<engine::Vector3> mMoveAction;
    CameraAction<float> mZoomAction;
    engine::Vector3 mDefaultPosition{};
    engine::Quaternion mDefaultRotation;
    engine::Vector3 m_lastPosition{};
    engine::Vector2 olddelta{};
    float zoomDisX = 0.0f;
    float zoomDisZ = 0.0f;
    float m_lastPositionTimer = -1.0f; // counts down to the second take of m_lastPosition
};

} // namespace vor
