#pragma once
// ExploreMapViewController: the exploration map's camera. Between script commands the player
// pans with one finger and zooms with a pinch around a focus point on the ground (y = 0), with
// zoom-dependent limits and a zoom that springs back into its range. Scripts take over for
// shots (follow, fly to a point and back, zoom shots, tilts) that run as tweens and call a Lua
// function when they finish; zoom changes go to "<DrageCallFun>.OnZoomFun".

#include <memory>
#include <string>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"
#include "platform/lua/Value.h"
#include "platform/tween/DOVirtual.h"

namespace vor {

class CustomInput;
class MapInput;

class ExploreMapViewController : public engine::MonoBehaviour {
public:
    ExploreMapViewController();
    ~ExploreMapViewController() override;

    engine::Ref<engine::Camera> m_originCamera;
    engine::Ref<engine::Transform> m_cameraTrans;
    std::shared_ptr<CustomInput> m_customInput;
    bool m_isExecute = true;
    float zoomSpeed = 100.0f;
    float maxMoveSpeed = 100.0f;
    float minMoveSpeed = 1.0f;
    bool useDamp = false;
    engine::Vector2 zoomRange{20.0f, 100.0f};
    engine::Vector4 minFocusRange{-100.0f, 100.0f, -100.0f, 100.0f};
    engine::Vector4 maxFocusRange{-1000.0f, 1000.0f, -1000.0f, 1000.0f};
    engine::Vector3 focusPoint{};
    float zoom = 0.0f;
    std::string DrageCallFun;
    bool isDrag = false;
    engine::Vector3 m_lastPosition{};
    engine::Vector3 m_lastRotate{};
    engine::Vector3 oldPos{};
    engine::Ref<engine::Transform> flowTrans;
    bool isRun = false;
    engine::Ref<MapInput> mGameInput;
    bool twIsRunOver = false;
    bool isAllStop = false;
    tween::Tween tweener;
    float m_moveSpeed = 0.0f;

    void FlowCamer(engine::Transform* trans);
    void DelFlowCamer() { flowTrans.reset(); }
    void SetEulerAngles(engine::Vector3 euler);
    void SetPlayEulerAngles(engine::Vector3 euler, float runTime);
    void RunMaskCamera(engine::Vector3 pos, float runTime, float setzoom, float offSet, lua::Function luaFuc);
    void BackMaskCamera(float runTime, lua::Function luaFuc);
    void BackMaskCamera(engine::Vector3 pos, float runTime, lua::Function luaFuc);
    void SetBackLastPos();
    void SetBackLastPos(engine::Vector3 pos);
    void SetGetPos(engine::Vector3 pos);
    void SetIsExecuteTrue(bool isTrue) { m_isExecute = isTrue; }
    void SetIsRun(bool IsRun) { isRun = IsRun; }
    void TrackCamera(engine::Transform* trans, float runTime, lua::Function luaFuc);
    void UnTrackCamera(float time, lua::Function luaFuc);
    void SetMinRange(engine::Vector4 min);
    void SetMaxRange(engine::Vector4 max);
    void SetMinMaxRange(engine::Vector4 min, engine::Vector4 max);
    void SetZoomRange(engine::Vector2 v_zoom);
    void SetCamerMaxZoomMoreMinZoom(engine::Transform* trans, float maxZoom, float midZoom, lua::Function luaFuc);
    void SetCamerMaxZoomMoreMinZoom(engine::Transform* trans, float maxZoom, float midZoom, lua::Function luaFuc,
                                    float runTime, float delayTime);
    void SetCamerMaxZoomMoreMinZoom(engine::Vector3 morePos, float maxZoom, float midZoom, lua::Function luaFuc,
                                    float runTime, float delayTime);
    void SetCamerMaxZoom(engine::Vector3 morePos, float midZoom, lua::Function luaFuc, float runTime, float delayTime);
    float GetNowZoom() const { return zoom; }
    engine::Vector3 GetLastPos() const { return m_lastPosition; }
    engine::Transform* GetCamera() const { return m_cameraTrans.get(); }
    void SetIsClear(bool isStop);

    // The gesture handlers.
    void OnDrag(engine::Vector2 d);
    void OnPinch(float g);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float ZoomT() const;
    engine::Vector3 Place(float x, float z) const;
    engine::Vector3 FocusShot(engine::Vector3 p);
    void ZoomReport();
    void HandBack();
    // A world-position move of the camera that reports its end; it becomes `tweener`.
    void MoveShot(engine::Vector3 target, float runTime, lua::Function luaFuc, float delay = 0.0f,
                  tween::Ease ease = tween::Ease::OutQuad);
    void RotateShot(engine::Vector3 euler, float runTime);
};

} // namespace vor
