#pragma once
// Keeping an interface element over something that moves in another space: a followed panel
// over a 3D object (hidden while it is behind the world camera, with two extra elements at
// their own heights), a fixed position over a 3D object or another element, and an adapted
// position at another element's x and y.

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace vor {
namespace engine {
class CameraView;
}

class UIFollowedPanel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> m_target;
    engine::Ref<engine::Camera> m_uiCamera;
    engine::Ref<engine::Camera> m_mainCamera;
    bool m_isShow = false;
    engine::Vector3 m_uiPosition{};
    engine::Ref<ui::UIWidget> m_widget;
    engine::Ref<ui::UIPanel> panel;
    engine::Vector3 offsize{};
    engine::Ref<engine::GameObject> offsetObjDonw;
    engine::Ref<engine::GameObject> offsetObjUp;
    engine::Vector3 offsizeDonw{};
    engine::Vector3 offsizeUp{};
    engine::Ref<engine::GameObject> flowObj;

    void SetContent(engine::GameObject* trans, engine::Camera* cam, engine::Camera* mainCam);
    void SetActive(bool isShow);
    engine::Transform* GetTarget() const { return m_target.get(); }
    void SetOffSize(float size);
    void SetOffDonw(float size);
    void SetOffUp(float size);
    void SetOffSizeDonw(engine::GameObject* obj);
    void SetOffSizeUp(engine::GameObject* obj);
    void RemoveDown();
    void RemoveUp();
    void SetFlowObj(engine::GameObject* obj);
    void SetUIPos(engine::Transform* trans, engine::GameObject* moverObj);
    void Destroy();

protected:
    void LateUpdate() override;

private:
    void PlaceExtra(engine::GameObject* element, engine::Vector3 offset, engine::Vector3 mainScreen,
                    const engine::CameraView& world, const engine::CameraView& ui, engine::Vector3 target);
};

class UIFixedPosition : public engine::MonoBehaviour {
public:
    enum class UpdateType { Model = 0, Guide = 1 };

    int UpdateMode = 0; // 0 jump, 1 ease
    float UpdateLerp = 1.0f;
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Camera> m_uiCamera;
    engine::Ref<engine::Transform> theTarget;
    bool isInit = false;
    UpdateType eUpdateType = UpdateType::Model;
    engine::Vector3 offset{};

    void SetPosition(engine::Transform* trans);
    void GuideSetPosition(engine::Transform* trans);
    void UpdatePosition();

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class UIAdaptPosition : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> m_uiCamera;
    engine::Ref<engine::Transform> theTarget;
    bool isInit = true; // a target set up front is followed at once

    void GuideToObjPosition(engine::Transform* trans);
    void UpdatePosition();

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace vor
