#pragma once
// The reward show: a new ship comes up on the platform while the main camera flies the camera
// paths of its class; the scripts hear each path start and the platform effect reaching 85 %.
// Afterwards a drag on the ship's touch area (SpaceShipDrag) spins it with decaying inertia,
// and the sky box turns one degree a second.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "maps/ShowcaseModel.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/camera/CameraPath.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Skybox.h"
#include "platform/lua/Value.h"
#include "platform/ui/ToolkitTweens.h"

namespace vor {

class SpaceshipRewardView : public engine::MonoBehaviour, public maps::ShowcaseModel {
public:
    static inline engine::Ref<SpaceshipRewardView> _instance;
    static SpaceshipRewardView* Instance() { return _instance.get(); }

    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Transform> modelTrans;
    engine::Ref<engine::Skybox> skyBox;
    engine::Ref<engine::Animator> bottomAnimator;
    engine::Ref<engine::CameraPathAnimator> cpAnimator01, cpAnimator02, cpAnimator03, cpAnimator04, cpAnimator05,
        cpAnimator06;
    engine::Ref<engine::CameraPathAnimator> curCpAnimator;
    lua::Function camStart;
    lua::Function effectEnd;
    engine::Ref<ui::TweenRotation> tr;
    bool isPressSpaceShip = false;
    float speed = 0.0f;
    float rot = 0.0f;

    void LoadSpaceship(engine::GameObject* go, std::string_view path, lua::Function onCamStart,
                       lua::Function onEffectEnd);
    void SetCameraPath(std::string_view spaceshipName);
    void SpaceShipIsPress(bool isPress);
    void DragSpaceShip(engine::Vector2 delta);
    void ClearGameObject();
    std::string GetModelPath();
    void SetCameraCullingMask(int mask);
    void DisableEffects();
    void OnLastFinish();
    void OnCameraCallBack();

    // Platform effect waits still pending (each calls the current effectEnd when it fires).
    int pendingEffectWaits() const { return m_effectWaits; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Camera* MainCamera();
    void OnPathStart();
    void OnLastPathStart();
    void UnhookStarts();
    void Unhook();

    int m_effectWaits = 0;
    // The handlers this show added, to take them off again: path starts, and the last path.
    std::vector<std::pair<engine::Ref<engine::CameraPathAnimator>, int>> m_startHooks;
    std::pair<engine::Ref<engine::CameraPathAnimator>, int> m_lastHook{};
    engine::Ref<engine::CameraPathAnimator> m_hookedSet;
};

// Forwards the toolkit's press and drag of the ship's touch area to the reward show.
class SpaceShipDrag : public engine::MonoBehaviour {
public:
    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);

protected:
    void Awake() override;
};

} // namespace vor
