/*
 * Runs a pointer tween back and forth between two world points. SetAnimation stores the points,
 * dresses the scene and starts the outward run. The finish message then arrives through OnMessage,
 * and PositionFinish uses mForward to tell which leg ended and starts the opposite one, so the
 * loop lasts until OnDisable stops the tween. Update widens the arrow while a leg plays.
 */
#include "ui/guide/GuideDragAniCtrl.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

void GuideDragAniCtrl::Start() {
    VOR_HOOK(&GuideDragAniCtrl::Start, this);
    if (mArrow) {
        arrowWidth = mArrow->width();
    }
}

bool GuideDragAniCtrl::OnMessage(std::string_view method) {
    VOR_HOOK(&GuideDragAniCtrl::OnMessage, this, method);
    if (method == "PositionFinish") {
        PositionFinish();
        return true;
    }
    return false;
}

void GuideDragAniCtrl::Run(engine::Vector3 from, engine::Vector3 to) {
    VOR_HOOK(&GuideDragAniCtrl::Run, this, from, to);
    if (!TwPosition) {
        return;
    }
    TwPosition->from = from;
    TwPosition->to = to;
    TwPosition->ResetToBeginning();
    TwPosition->SetEnabled(true);
}

void GuideDragAniCtrl::SetAnimation(float bx, float by, float ex, float ey) {
    VOR_HOOK(&GuideDragAniCtrl::SetAnimation, this, bx, by, ex, ey);
    begin = {bx, by, 0.0f};
    end = {ex, ey, 0.0f};
    const engine::Vector3 d = end - begin;
    // Vector3::Angle has no sign (0 to 180), so the y direction supplies it. A drag straight up
    // gives 90, then -90, and the arrow turns to 270; straight down it turns to 90.
    Angle = engine::Vector3::Angle(engine::Vector3::right(), d);
    if (d.y > 0.0f) {
        Angle = -Angle;
    }
    if (mArrow) {
        mArrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f - Angle});
    }
    if (TwPosition) {
        TwPosition->worldSpace = true;
    }
    if (Crile) {
        Crile->transform()->SetPosition(end);
    }
    if (BeginCrile) {
        BeginCrile->transform()->SetPosition(begin);
    }
    if (mAnimator) {
        mAnimator->Play("Click");
    }
    Run(begin, end);
}

void GuideDragAniCtrl::PositionFinish() {
    VOR_HOOK(&GuideDragAniCtrl::PositionFinish, this);
    if (mForward) {
        if (mAnimator) {
            mAnimator->Play("Release");
        }
        mForward = false;
        Run(end, begin);
        return;
    }
    if (mAnimator) {
        mAnimator->Play("Click");
    }
    mForward = true;
    if (mArrow) {
        // Update skips a tween factor of 0, so the width left by the return leg must be undone
        // here.
        mArrow->SetWidth(arrowWidth);
    }
    Run(begin, end);
}

void GuideDragAniCtrl::Update() {
    VOR_HOOK(&GuideDragAniCtrl::Update, this);
    if (!TwPosition || !mArrow || !TwPosition->enabled() || TwPosition->tweenFactor() <= 0.0f) {
        return;
    }
    // Distance in the tween object's local space between where it is and where it started.
    const engine::Transform* space = TwPosition->transform()->parent();
    const engine::Vector3 now = TwPosition->value();
    const engine::Vector3 start = TwPosition->from;
    // Widths are in local units: under a parent scaled to 0.5, a world distance of 100 adds 200 to
    // the resting width.
    const engine::Vector3 a = space ? space->InverseTransformPoint(now) : now;
    const engine::Vector3 b = space ? space->InverseTransformPoint(start) : start;
    mArrow->SetWidth(arrowWidth + static_cast<int>(engine::Vector3::Distance(a, b)));
}

void GuideDragAniCtrl::OnDisable() {
    VOR_HOOK(&GuideDragAniCtrl::OnDisable, this);
    if (TwPosition) {
        TwPosition->SetEnabled(false);
    }
    // Matches the outward run that SetAnimation starts next.
    mForward = true;
}

} // namespace vor
