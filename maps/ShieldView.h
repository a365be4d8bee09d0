#pragma once
// ShieldView: the shield screen's core. A horizontal drag turns it about its vertical axis; a
// tap on a module reports it to the screen's Lua module and turns the core so the module
// faces its angle from a ten-entry table; an inactive shield reports every press instead and
// shows its three main parts grey.

#include <array>
#include <string>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class ShieldView : public engine::MonoBehaviour {
public:
    static inline engine::Ref<ShieldView> instance;
    static ShieldView* Instance() { return instance.get(); }

    bool canRotate = true;
    bool isShieldActived = true;
    std::string shieldControlScriptName = "ShieldCtrl";
    float smooth = 0.2f;
    float mNowRotate = 0.0f;
    float mDragValue = 0.0f;
    engine::Vector3 delta{};
    engine::Vector3 touchBeginPoint{};
    bool isTouchDown = false;
    bool move = false;
    bool isTouch = false;
    float mVelocity = 0.0f;
    float lastTouchTime = 0.0f;
    bool isRotating = false;
    float speed = 200.0f;
    engine::Ref<engine::Camera> myCamera;
    engine::Ref<engine::Transform> target;
    std::array<float, 10> rotates{-90.0f, 90.0f, 12.0f, -120.0f, 145.0f, 80.0f, -10.0f, -75.0f, -132.0f, -175.0f};
    engine::Ref<engine::MeshRenderer> Box001, Hedra004, Ring01;

    void UpdateModeColor(bool isGray);
    void ResetData();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void TapTest();
    void Turn(float now);
};

} // namespace vor
