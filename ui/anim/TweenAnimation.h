#pragma once
// Tweens that scrub animation: a legacy clip by the tween's factor, and an animator that
// plays its target state once and then its default state. TweenEvent destroys its own object
// (a finish callback can name TweenDestroy).

#include <string>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationComponent.h"
#include "platform/ui/UITweener.h"

namespace vor {

class TweenAnimation : public ui::UITweener {
public:
    engine::Ref<engine::Animation> anim;
    std::string clipName;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class TweenAnimator : public ui::UITweener {
public:
    engine::Ref<engine::Animator> anim;
    std::string targetName = "target";
    std::string defaultName = "default";

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class TweenEvent : public engine::MonoBehaviour, public ui::MessageTarget {
public:
    void TweenDestroy();
    bool OnMessage(std::string_view method) override;
};

} // namespace vor
