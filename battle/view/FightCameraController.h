#pragma once
// The battle camera rig: the camera looks down at a focus point on the ground plane from
// `zoom` units away, turned by the yaw `rotateAngle` and tilted by the pitch that
// `zoomPitchCurve` gives for the zoom. Gestures pan, turn and zoom it; after all updates it
// clamps the focus, eases a pinched zoom back into range, follows a ship and places itself.
// It lowers the render resolution for the battle and restores it when it goes.

#include <cstdint>
#include <functional>

#include "battle/rules/FightViewSeams.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor::engine {
class Camera;
}

namespace vor::Logic::Fight {

class FightCameraController : public IFightCameraController {
public:
    FightCameraController();

    void SetAngle(float angle) override;
    void SetFocus(engine::Vector3 point) override;
    void SetFocusRange(engine::Vector2 center, engine::Vector2 size) override;
    void ChangedState(OperateState state) override;
    void ResetFollow() override;
    void FollowTrans(engine::Transform* trans) override;
    bool InHotspot(engine::Vector3 point) const override;
    void AccumulativeMove(engine::Vector2 delta) override;
    void TransitionMove(engine::Vector3 delta) override;
    void AccumulativeRotate(float angle) override;
    void AccumulativePinch(float amount) override;

    void Reset();
    // One step of an animated return to the origin zoom and yaw, the rig moving towards pos.
    void ResetStep(engine::Vector3 pos);
    // The ground point under the screen point lies in the focus range widened by the offset.
    bool InRangeWithScreen(engine::Vector3 point, engine::Vector4 rangeOffset) const;
    // A screen vector in units of the shorter screen side.
    static engine::Vector2 Transition(engine::Vector2 v);
    static float AdjustByDPI(float value);
    static float ScreenByDPI(float value);

    bool ToggleMoveX() const { return axisConstraint.x == 1.0f; }
    void SetToggleMoveX(bool value) { axisConstraint.x = value ? 1.0f : 0.0f; }
    bool ToggleMoveY() const { return axisConstraint.y == 1.0f; }
    void SetToggleMoveY(bool value) { axisConstraint.y = value ? 1.0f : 0.0f; }

    void UpdateCamera();

    engine::Vector2 zoomRange{20.0f, 100.0f};
    engine::Vector4 focusRange{-100.0f, 100.0f, -100.0f, 100.0f};
    engine::AnimationCurve zoomPitchCurve;
    float zoom = 50.0f;
    float zoomRotaThreshold = 5.0f;
    float rotaZoomThreshold = 5.0f;
    float moveSpeed = 100.0f;
    float zoomSpeed = 100.0f;
    float rotaSpeed = 1.0f;
    std::function<engine::Vector2(engine::Vector2)> deltaModifier;
    std::function<float(float)> rotaModifier;
    std::function<float(float)> zoomModifier;

    // Read by tests and the guide.
    bool isOnlyZoom() const { return m_isOnlyZoom; }
    bool isOnlyRota() const { return m_isOnlyRota; }
    engine::Transform* followTrans() const { return m_followTrans.get(); }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PlaceRotation();
    void FocusAhead(engine::Vector3 from);

    float zoomAcc = 0.0f;
    float rotaAcc = 0.0f;
    bool isZoomOrRota = false;
    bool m_isOnlyZoom = false;
    bool m_isOnlyRota = false;
    float originZoom = 0.0f;
    float originRotateAngle = 0.0f;
    engine::Ref<engine::Transform> m_followTrans;
    std::int32_t m_ResolutionWidth = 0;
    std::int32_t m_ResolutionHeight = 0;
    bool m_resolutionTaken = false;
    engine::Vector2 axisConstraint{1.0f, 1.0f};
};

} // namespace vor::Logic::Fight
