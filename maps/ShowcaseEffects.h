#pragma once
// Small behaviours of the showcase family: the special-supply backdrop (field of view and sky
// box only), the three highlight planes of a ship model that fade by the viewing direction,
// and a smooth spin of any object under a drag of its collider.

#include <string>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Skybox.h"

namespace vor {

class SpecialSupplyView : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Skybox> skyBox;
    engine::Ref<engine::Camera> m_mainCamera;
    float rot = 0.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class ShipHightlightEffect : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> TargetCamera;
    std::string ColorName = "_TintColor";
    engine::Ref<engine::GameObject> HightlightTopDown, HightlightLeftRight, HightlightFrontBack;
    float AmountTopDown = 0.85f, AmountLeftRight = 0.85f, AmountFrontBack = 0.85f;
    engine::Ref<engine::Renderer> _MatTopDown, _MatLeftRight, _MatFrontBack;
    float _OriginAlphaTopDown = 0.0f, _OriginAlphaLeftRight = 0.0f, _OriginAlphaFrontBack = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    static engine::MaterialPropertyBlock& Block();
    static void Fade(engine::GameObject* plane, engine::Renderer* renderer, float v, float band, float alpha);
};

class SmoothSpinWithMouse : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> target;
    float speed = 20.0f;
    float smooth = 0.3f;
    engine::Ref<engine::Transform> mTrans;
    float mNowRotate = 0.0f;
    float mDragValue = 0.0f;
    float mVelocity = 0.0f;

    void OnDragStart();
    void OnDrag(engine::Vector2 delta);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace vor
