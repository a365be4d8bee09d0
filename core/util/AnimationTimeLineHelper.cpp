/*
 * Adds and removes events on animation clips, and reads the current state of an animator layer as
 * frames, seconds or normalised time. The timing queries share one pattern: the out parameter gets
 * its failure value first, then the animator and indexes are checked, and the bool result says
 * whether a reading was made. Events are built or edited locally before the clip receives them.
 */
#include "core/util/AnimationTimeLineHelper.h"

#include <cmath>

namespace vor::Utils {

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::Animator;

namespace {

// Fraction of the current loop: the part of the normalised time after its whole loops.
float Fraction(float normalizedTime) {
    // fmod keeps the sign: 2.25 gives 0.25, 1.0 gives 0, and -0.25 stays -0.25.
    return std::fmod(normalizedTime, 1.0f);
}

// Nearest integer, ties to even.
int RoundHalfEven(float value) {
    // nearbyint follows the current rounding mode, which is ties to even by default: 2.5 gives 2
    // and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

// Both AddEvent overloads start here; the parameter fields keep their defaults until the template
// overload fills in one of them.
AnimationEvent AnimationTimeLineHelper::MakeEvent(std::string_view funcName, float delayTime) {
    VOR_HOOK(&AnimationTimeLineHelper::MakeEvent, funcName, delayTime);
    AnimationEvent evt;
    evt.functionName = std::string(funcName);
    evt.time = delayTime;
    evt.messageOptions = engine::SendMessageOptions::DontRequireReceiver;
    return evt;
}

// Only logs; the template AddEvent returns false itself, before the event reaches the clip.
void AnimationTimeLineHelper::NotSupported() {
    VOR_HOOK(&AnimationTimeLineHelper::NotSupported);
    log::ErrorAt("AnimationTimeLineHelper.AddEvent", "[AnimationTimeLineHelper] AddEvent: not support!");
}

void AnimationTimeLineHelper::AddEvent(AnimationClip* clip, std::string_view funcName, float delayTime) {
    VOR_HOOK_AS(void (*)(AnimationClip*, std::string_view, float), &AnimationTimeLineHelper::AddEvent, clip, funcName,
                delayTime);
    if (clip == nullptr) {
        return;
    }
    clip->AddEvent(MakeEvent(funcName, delayTime));
}

void AnimationTimeLineHelper::RemoveFunction(AnimationClip* clip, std::string_view funcName, bool isAll) {
    VOR_HOOK(&AnimationTimeLineHelper::RemoveFunction, clip, funcName, isAll);
    if (clip == nullptr || funcName.empty()) {
        return;
    }
    std::vector<AnimationEvent> events = clip->events();
    if (events.empty()) {
        return;
    }
    bool removed = false;
    // Walking backwards means an erase shifts only entries already visited. For events A, B, A and
    // the name A, isAll leaves B; otherwise A, B remains.
    for (std::size_t i = events.size(); i-- > 0;) {
        if (events[i].functionName == funcName) {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            if (!isAll) {
                break;
            }
        }
    }
    // The edits were made on a local copy, so without a match the clip's events are not set again.
    if (removed) {
        clip->SetEvents(std::move(events));
    }
}

AnimationClip* AnimationTimeLineHelper::CurrentClip(Animator* animator, int layer, int clipIndex) {
    VOR_HOOK(&AnimationTimeLineHelper::CurrentClip, animator, layer, clipIndex);
    if (animator == nullptr || layer < 0 || clipIndex < 0) {
        return nullptr;
    }
    const auto clips = animator->GetCurrentAnimatorClipInfo(layer);
    if (clips.empty() || clipIndex >= static_cast<int>(clips.size())) {
        return nullptr;
    }
    // The pointer is borrowed: the list it was read from is local and ends with this call.
    return clips[static_cast<std::size_t>(clipIndex)].clip.get();
}

bool AnimationTimeLineHelper::GetAnimatorCurrClipFrame(Animator* animator, int& frame, int layer, int clipIndex) {
    VOR_HOOK(&AnimationTimeLineHelper::GetAnimatorCurrClipFrame, animator, frame, layer, clipIndex);
    frame = -1;
    AnimationClip* clip = CurrentClip(animator, layer, clipIndex);
    if (clip == nullptr) {
        return false;
    }
    const auto state = animator->GetCurrentAnimatorStateInfo(layer);
    // At 30 frames per second, a state length of 2 s and a normalised time of 1.25, this is 30 * 2
    // * 0.25 = 15. Rounding can reach the maximum frame near the end of a loop: a fraction of
    // 0.999 gives 59.94, so 60.
    frame = RoundHalfEven(clip->frameRate * state.length * Fraction(state.normalizedTime));
    return true;
}

bool AnimationTimeLineHelper::GetAnimatorCurrClipMaxFrame(Animator* animator, int& maxFrame, int layer, int clipIndex) {
    VOR_HOOK(&AnimationTimeLineHelper::GetAnimatorCurrClipMaxFrame, animator, maxFrame, layer, clipIndex);
    maxFrame = 0;
    AnimationClip* clip = CurrentClip(animator, layer, clipIndex);
    if (clip == nullptr) {
        return false;
    }
    const auto state = animator->GetCurrentAnimatorStateInfo(layer);
    maxFrame = RoundHalfEven(clip->frameRate * state.length);
    return true;
}

bool AnimationTimeLineHelper::GetAnimatorCurrNormalTime(Animator* animator, bool isClip0_1, float& clipTime,
                                                        int layer) {
    VOR_HOOK(&AnimationTimeLineHelper::GetAnimatorCurrNormalTime, animator, isClip0_1, clipTime, layer);
    clipTime = 0.0f;
    if (animator == nullptr || layer < 0) {
        return false;
    }
    const float t = animator->GetCurrentAnimatorStateInfo(layer).normalizedTime;
    // A time of 2.25 comes out as 0.25 when isClip0_1 is set, else as 2.25 with its whole loops
    // kept.
    clipTime = isClip0_1 ? Fraction(t) : t;
    return true;
}

bool AnimationTimeLineHelper::GetAnimatorCurrTime(Animator* animator, float& clipTime, int layer) {
    VOR_HOOK(&AnimationTimeLineHelper::GetAnimatorCurrTime, animator, clipTime, layer);
    clipTime = 0.0f;
    if (animator == nullptr || layer < 0) {
        return false;
    }
    const auto state = animator->GetCurrentAnimatorStateInfo(layer);
    clipTime = state.length * Fraction(state.normalizedTime);
    return true;
}

bool AnimationTimeLineHelper::GetAnimatorCurrTimeLength(Animator* animator, float& clipTime, int layer) {
    VOR_HOOK(&AnimationTimeLineHelper::GetAnimatorCurrTimeLength, animator, clipTime, layer);
    clipTime = 0.0f;
    if (animator == nullptr || layer < 0) {
        return false;
    }
    clipTime = animator->GetCurrentAnimatorStateInfo(layer).length;
    return true;
}

bool AnimationTimeLineHelper::GetAnimationClipCurves(AnimationClip* clip, AniVec3Frames& pos, AniQuatFrames& rot,
                                                     AniVec3Frames& scale, const std::vector<std::string>& bonePaths) {
    VOR_HOOK(&AnimationTimeLineHelper::GetAnimationClipCurves, clip, pos, rot, scale, bonePaths);
    // Whatever the caller passed in is replaced by default curves, 3 for position, 4 for rotation
    // and 3 for scale; the result is always false.
    pos = AniVec3Frames{};
    rot = AniQuatFrames{};
    scale = AniVec3Frames{};
    return false;
}

} // namespace vor::Utils
