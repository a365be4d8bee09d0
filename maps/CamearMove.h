#pragma once
// CamearMove: the galaxy big map's camera rig. The camera eases towards a focus point, a zoom
// along its view axis springs back into its range, drags pan until the boundary markers the
// script placed come in to 60 % (40 %) of the screen, and a short focus animation slides the
// rig in when the map opens on a point.

#include <array>

#include "core/time/Routine.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class MapInput;

class CamearMove : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> m_originCamera;
    engine::Ref<engine::Transform> m_cameraTrans;
    engine::Ref<MapInput> mGameInput;
    float zoomSpeed = 100.0f;
    float zoom = 0.0f;
    engine::Vector2 zoomRange{20.0f, 100.0f};
    float maxMoveSpeed = 30.0f;
    float minMoveSpeed = 10.0f;
    float m_moveSpeed = 0.0f;
    engine::Vector3 focusPoint{};
    engine::Vector4 minFocusRange{-2000.0f, 2000.0f, -2000.0f, 2000.0f};
    engine::Vector4 maxFocusRange{-2000.0f, 2000.0f, -2000.0f, 2000.0f};
    // Boundary markers (world): 0 left, 1 right, 2 up, 3 down.
    std::array<engine::Vector3, 4> vecList{};
    bool isAnimationEnd = true;
    float countTimer = 25.0f;
    engine::Vector3 animationBeginPos{};
    float minCountTimer = 10.0f;
    float maxCountTimer = 25.0f;

    float ZoomP() const;
    float GetZoomPercent() const { return ZoomP(); }
    bool IsCanMoveLeft() const;
    bool IsCanMoveRight() const;
    bool IsCanMoveUp() const;
    bool IsCanMoveDown() const;
    bool IsCanMove();
    // Starts the focus animation towards the world point; a running one is stopped first.
    void SetCameraBornPos(engine::Vector3 pos);

    // The gesture handlers.
    void OnDrag(engine::Vector2 d);
    void OnPinch(float g);
    void OnTouchBegan();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Vector3 Viewport(int marker) const;
    static Routine FocusAnimation(CamearMove* rig);
    int m_animation = 0; // the running focus animation's routine
};

} // namespace vor
