#pragma once
// CameraRationMove: the galaxy ("YingHe") scene's camera movement. A focus point panned by the
// finger and clamped to a zoom-dependent area, a zoom stepped by 4 per pinch, the camera
// following focus + forward × zoom, and a short fly-in to a birth position.

#include <array>

#include "core/time/Routine.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class MapInput;

class CameraRationMove : public engine::MonoBehaviour {
public:
    bool canOperate = true;
    engine::Ref<engine::Camera> m_originCamera;
    engine::Ref<engine::Transform> m_cameraTrans;
    engine::Ref<MapInput> mGameInput;
    float zoom = 0.0f;
    engine::Vector2 zoomRange{20.0f, 100.0f};
    float maxMoveSpeed = 30.0f;
    float minMoveSpeed = 10.0f;
    float m_moveSpeed = 0.0f;
    engine::Vector3 focusPoint{};
    engine::Vector4 minFocusRange{-2000.0f, 2000.0f, -2000.0f, 2000.0f};
    engine::Vector4 maxFocusRange{-17.5f, 17.5f, 3.0f, -21.0f};
    std::array<engine::Vector3, 4> vecList{};
    bool isAnimationEnd = true;
    float countTimer = 75.0f;
    engine::Vector3 animationBeginPos{};
    float zoomMoveMin = 11.0f;
    float rationZoomSpeed = 2.0f;
    float moveRationSpeed = 2.0f;
    float rationRSpeed = 2.0f;
    float ration = 90.0f;
    bool isNeedChangePos = false;

    bool CanOperate() const { return canOperate; }
    void SetCanOperate(bool value) { canOperate = value; }
    float ZoomP() const;
    void SetBornPos(engine::Vector3 pos, engine::Vector3 aniBeginPos);
    void SetUpdatePos() { isNeedChangePos = true; }
    void SetXVecPos(engine::Vector3 left, engine::Vector3 right);
    void SetYVecPos(engine::Vector3 up, engine::Vector3 down);
    float GetRationByZoom(float z) const;
    void UpdateRation(float r) { ration = r; }
    bool IsCanMoveLeft() const { return true; }
    bool IsCanMoveRight() const { return true; }
    bool IsCanMoveUp() const { return true; }
    bool IsCanMoveDown() const { return true; }

    // The gesture handlers.
    void OnPan(engine::Vector2 d);
    void OnPinch(float z);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static Routine FlyIn(CameraRationMove* self);
    int m_flyIn = 0;
};

} // namespace vor
