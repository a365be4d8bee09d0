/*
 * Lets tweens drive animation components through their OnUpdate, which receives the tween's factor
 * on each sample. One sets the clip time directly from the factor, the other uses the factor only
 * to start or stop and then switches animator states.
 */
#include "ui/anim/TweenAnimation.h"

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"

namespace vor {

void TweenAnimation::OnUpdate(float factor, bool isFinished) {
    VOR_HOOK(&TweenAnimation::OnUpdate, this, factor, isFinished);
    engine::Animation* a = anim.get();
    if (a == nullptr) {
        return;
    }
    // The negated test also sends a NaN factor down the stop path.
    if (!(factor > 0.0f) || isFinished) {
        a->Stop();
        return;
    }
    if (!a->enabled()) {
        a->SetEnabled(true);
    }
    if (!a->isPlaying()) {
        a->Play();
    }
    // Caps an overshooting factor at the clip's end: for a 2 second clip, 0.25 gives time 0.5 and
    // 1.2 gives 2.
    const float t = factor > 1.0f ? 1.0f : factor;
    for (engine::AnimationState& state : a->states()) {
        if (state.name == clipName) {
            state.time = state.length * t;
        }
    }
}

void TweenAnimator::OnUpdate(float factor, bool isFinished) {
    VOR_HOOK(&TweenAnimator::OnUpdate, this, factor, isFinished);
    engine::Animator* a = anim.get();
    if (a == nullptr) {
        return;
    }
    if (!(factor > 0.0f) || isFinished) {
        a->StopPlayback();
        return;
    }
    if (!a->enabled()) {
        a->SetEnabled(true);
    }
    const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
    if (state.shortNameHash == engine::Animator::StringToHash(targetName)) {
        // A normalizedTime of 1 means the state has run through one full cycle.
        if (state.normalizedTime >= 1.0f) {
            a->Play(defaultName);
        }
    } else {
        a->Play(targetName);
    }
}

void TweenEvent::TweenDestroy() {
    VOR_HOOK(&TweenEvent::TweenDestroy, this);
    engine::Object::Destroy(gameObject());
}

bool TweenEvent::OnMessage(std::string_view method) {
    VOR_HOOK(&TweenEvent::OnMessage, this, method);
    if (method == "TweenDestroy") {
        TweenDestroy();
        return true;
    }
    return false;
}

} // namespace vor
