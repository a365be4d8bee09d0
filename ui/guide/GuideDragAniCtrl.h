#pragma once
// GuideDragAniCtrl: the drag-gesture hint of the tutorial scripts. A pointer presses at a start
// point, travels to an end point and releases there, then travels back, while an arrow
// stretches behind it from the start point.

#include <string_view>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class GuideDragAniCtrl : public engine::MonoBehaviour, public ui::MessageTarget {
public:
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<ui::TweenPosition> TwPosition;
    engine::Ref<ui::UISprite> mArrow;
    int arrowWidth = 0;
    engine::Ref<engine::GameObject> Crile;
    engine::Ref<engine::GameObject> BeginCrile;
    engine::Vector3 begin{};
    engine::Vector3 end{};
    float Angle = 0.0f;
    bool mForward = true;

    void SetAnimation(float bx, float by, float ex, float ey);
    // The position tween's finish notification.
    void PositionFinish();
    bool OnMessage(std::string_view method) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Run(engine::Vector3 from, engine::Vector3 to);
};

} // namespace vor
