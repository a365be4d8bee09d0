#pragma once
// The battle's view camera: hands the battle camera to a camera path that carries it while
// it keeps facing a ship, follows that ship, may switch to another ship every 25 s or when
// the ship is gone, and returns the camera to the rig when the view ends.

#include <cstdint>

#include "battle/rules/FightViewSeams.h"
#include "core/time/Routine.h"
#include "platform/engine/camera/CameraPath.h"
#include "platform/engine/core/Object.h"

namespace vor::Logic::Fight {

class FightCameraViewer : public IFightCameraViewer {
public:
    bool IsViewPathing() const override { return m_viewPathing; }
    void SetViewCamera(engine::Camera* camera) override;
    void SetCallbackFunc(Before before, After after, Suspend suspend) override;
    void SetViewTransform(engine::Transform* trans, std::int32_t radius, bool enableFind, bool uiState) override;
    void ChangeViewTransform(engine::Transform* trans, std::int32_t radius) override;
    void UnSetViewTransform(bool uiState) override;

    engine::Transform* CacheViewTrans() const { return m_cacheViewTrans.get(); }
    engine::Transform* CurrentViewTrans() const { return m_currentViewTrans.get(); }

    std::int32_t m_suspendInterval = 25;
    float m_intervalTime = 0.5f;

protected:
    void Start() override;

private:
    void SetUp();
    void StopRunning();
    void Run(Routine routine);
    void Before(bool value) const;
    void LookAt(engine::Transform* target, const char* line);
    Routine BeginRoutine(bool enableFind, bool uiState);
    Routine EndRoutine(bool uiState);

    float m_suspendTimer = 0.0f;
    bool m_viewPathing = false;
    int m_routine = 0;
    double m_lastViewTimer = -1.0e9;
    bool m_setUp = false;
    IFightCameraViewer::Before m_viewCameraBeforeAction;
    After m_viewCameraAfterAction;
    Suspend m_viewCameraSuspendAction;
    engine::Ref<engine::CameraPathAnimator> m_viewPathAnimator;
    engine::Ref<engine::Camera> m_viewCamera;
    engine::Ref<engine::Transform> m_currentTrans;
    engine::Ref<engine::Transform> m_currentViewTrans;
    engine::Ref<engine::Transform> m_cacheViewTrans;
    float m_radius = 0.0f;
};

} // namespace vor::Logic::Fight
