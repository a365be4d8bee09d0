#pragma once
// GalaxyBigMapController: the script-facing side of the galaxy big map's camera rig. It turns
// clicks on map objects into calls of "GalaxyCtrl", sets and follows focus points, starts the
// focus animation, converts positions for the interface and reports every frame.

#include <tuple>

#include "maps/MapClicks.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class CamearMove;

class GalaxyBigMapController : public engine::MonoBehaviour {
public:
    using Point = std::tuple<float, float, float>;

    float GetZoomP() const;
    Point GetViewPoint(float x, float y, float z) const;
    Point GetWidgetPos(float x, float y, float z) const;
    Point GetWidgetPos(engine::GameObject* obj) const;
    bool IsInCameraViewPoint(float x, float y, float z) const;
    void SetXVecPos(float lx, float ly, float lz, float rx, float ry, float rz);
    void SetYVecPos(float ux, float uy, float uz, float dx, float dy, float dz);
    void SetFocusPoint(float posX, float posY, float posZ);
    void SetFocusPointDirectly(float posX, float posY, float posZ);
    void ChangeFocusPoint(float x, float y, float z);
    void SetFocusPoint(engine::Transform* trans);
    void SetFocusPointDirectly(engine::Transform* trans);
    void RemoveFocusPoint();
    void SetCameraBornPos(float posX, float posY, float posZ);
    void DrawCircle(float x, float y, float z);

    engine::GameObject* clickObj() const { return m_clickObj.get(); }
    const maps::ClickTracker& clicks() const { return m_clicks; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Camera* Camera() const;
    // The focus `back` units behind the world point along the rig's view, in the parent's space.
    void FocusAt(engine::Vector3 world, float back, bool jump);

    mutable engine::Ref<engine::Camera> mCamera;
    engine::Ref<CamearMove> moveComp;
    engine::Ref<CamearMove> cameraMoveComp;
    engine::Ref<engine::Transform> focusTrans;
    engine::Ref<engine::GameObject> m_clickObj;
    maps::ClickTracker m_clicks;
    engine::Ref<engine::LineRenderer> mlineRender;
};

} // namespace vor
