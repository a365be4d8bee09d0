#pragma once
// The camera controllers of the two galaxy scenes. GalaxySpaceController pans, dollies and
// swings the space scene's camera and tells "GalaxySpaceCtrl" after a frame in which it moved.
// GalaxyYingHeController reports taps on clickable objects to "GalaxyYingHeSceneCtrl", runs
// its per-frame hook and keeps the focus of the sibling CameraRationMove.

#include <tuple>

#include "maps/MapClicks.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class CameraRationMove;
class MapInput;

class GalaxySpaceController : public engine::MonoBehaviour {
public:
    using Point = std::tuple<float, float, float>;

    engine::Ref<MapInput> mGameInput;
    bool isDrag = false;
    bool isNeedChangePos = false;
    float xMoveSpeed = 0.1f;
    float yMoveSpeed = 0.1f;
    float zMoveSpeed = 0.1f;

    Point GetWidgetPos(float x, float y, float z) const;
    Point GetWidgetPos(engine::GameObject* obj) const;
    bool IsInCameraViewPoint(float x, float y, float z) const;
    void DrawCircle(float x, float y, float z);

    // The gesture handlers.
    void OnPan(engine::Vector2 d);
    void OnPinch(float z);
    void OnRotate(engine::Vector2 r);

    // The screen rectangle, taken when the class is first used.
    static engine::Rect sceenRect();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> mSpaceTrans;
    engine::Ref<engine::Camera> mCamera;
    engine::Ref<engine::LineRenderer> mlineRender;
};

class GalaxyYingHeController : public engine::MonoBehaviour {
public:
    using Point = std::tuple<float, float, float>;

    float GetZoomP() const;
    Point GetWidgetPos(float x, float y, float z) const;
    Point GetWidgetPos(engine::GameObject* obj) const;
    bool IsInCameraViewPoint(float x, float y, float z) const;
    void DrawCircle(float x, float y, float z);
    void SetXVecPos(float lx, float ly, float lz, float rx, float ry, float rz);
    void SetYVecPos(float ux, float uy, float uz, float dx, float dy, float dz);
    void SetFocusPoint(engine::Transform* trans) { focusTrans = trans; }
    void SetFocusPointDirectly(engine::Transform* trans);
    void SetFocusPoint(float x, float y, float z);
    void SetFocusPointDirectly(float x, float y, float z);
    void RemoveFocusPoint() { focusTrans.reset(); }
    void SetCameraBornPos(float x, float y, float z);
    void SetCanOperateCamera(bool value);

    engine::GameObject* clickObj() const { return m_clickObj.get(); }
    const maps::ClickTracker& clicks() const { return m_clicks; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Camera* Camera() const { return mCamera.get(); }
    void FocusAt(engine::Vector3 world, float back, bool jump);

    engine::Ref<engine::GameObject> m_clickObj;
    maps::ClickTracker m_clicks;
    engine::Ref<CameraRationMove> moveComp;
    engine::Ref<CameraRationMove> cameraMoveComp;
    engine::Ref<engine::Transform> focusTrans;
    engine::Ref<engine::Camera> mCamera;
    engine::Ref<engine::LineRenderer> mlineRender;
};

} // namespace vor
