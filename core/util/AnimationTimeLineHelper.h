#pragma once
// Animation-clip events and animator timing queries.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/animation/Animation.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::Utils {

// A clip's curves: position and scale as x, y, z; rotation as x, y, z, w.
struct AniVec3Frames {
    std::vector<engine::AnimationCurve> curves = std::vector<engine::AnimationCurve>(3);
};
struct AniQuatFrames {
    std::vector<engine::AnimationCurve> curves = std::vector<engine::AnimationCurve>(4);
};

class AnimationTimeLineHelper {
public:
    // An event calling `funcName` on the animated object at `delayTime` s, without
    // requiring a receiver. Nothing for a missing clip.
    static void AddEvent(engine::AnimationClip* clip, std::string_view funcName, float delayTime);

    // The same with a parameter: int, 16- and 32-bit unsigned and bool travel as the
    // integer parameter, float as the float one, text as the string one, a live engine
    // object as the object one; anything else (a missing object too) is an error: false, with
    // the error line, and no event. True otherwise (nothing for a missing clip or name).
    template <class T>
    [[nodiscard]] static bool AddEvent(engine::AnimationClip* clip, std::string_view funcName, float delayTime,
                                       const T& param) {
        VOR_HOOK(&AnimationTimeLineHelper::AddEvent<T>, clip, funcName, delayTime, param);
        if (clip == nullptr || funcName.empty()) {
            return true;
        }
        engine::AnimationEvent evt = MakeEvent(funcName, delayTime);
        using P = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<P, bool>) {
            evt.intParameter = param ? 1 : 0;
        } else if constexpr (std::is_same_v<P, int32_t> || std::is_same_v<P, uint16_t> || std::is_same_v<P, uint32_t>) {
            evt.intParameter = static_cast<int32_t>(param);
        } else if constexpr (std::is_same_v<P, float>) {
            evt.floatParameter = param;
        } else if constexpr (std::is_convertible_v<const P&, std::string_view>) {
            evt.stringParameter = std::string(std::string_view(param));
        } else if constexpr (std::is_pointer_v<P> &&
                             std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<P>>>) {
            if (param == nullptr) {
                NotSupported();
                return false;
            }
            evt.objectReferenceParameter = engine::Ref<engine::Object>(param);
        } else if constexpr (requires { param.get(); } && !std::is_pointer_v<P>) {
            // A Ref: only while its object lives.
            auto* object = param.get();
            if constexpr (std::is_convertible_v<decltype(object), engine::Object*>) {
                if (object == nullptr) {
                    NotSupported();
                    return false;
                }
                evt.objectReferenceParameter = engine::Ref<engine::Object>(object);
            } else {
                NotSupported();
                return false;
            }
        } else {
            NotSupported();
            return false;
        }
        clip->AddEvent(evt);
        return true;
    }

    // Removes the events calling `funcName`, last first; only the last one unless `isAll`.
    static void RemoveFunction(engine::AnimationClip* clip, std::string_view funcName, bool isAll);

    static bool GetAnimatorCurrClipFrame(engine::Animator* animator, int& frame, int layer, int clipIndex);
    static bool GetAnimatorCurrClipMaxFrame(engine::Animator* animator, int& maxFrame, int layer, int clipIndex);
    static bool GetAnimatorCurrNormalTime(engine::Animator* animator, bool isClip0_1, float& clipTime, int layer);
    static bool GetAnimatorCurrTime(engine::Animator* animator, float& clipTime, int layer);
    static bool GetAnimatorCurrTimeLength(engine::Animator* animator, float& clipTime, int layer);
    // Hands out empty curve sets; reads nothing from the clip.
    static bool GetAnimationClipCurves(engine::AnimationClip* clip, AniVec3Frames& pos, AniQuatFrames& rot,
                                       AniVec3Frames& scale, const std::vector<std::string>& bonePaths);

private:
    static engine::AnimationEvent MakeEvent(std::string_view funcName, float delayTime);
    static void NotSupported();
    // The layer's current clip `clipIndex`, or nullptr.
    static engine::AnimationClip* CurrentClip(engine::Animator* animator, int layer, int clipIndex);
};

} // namespace vor::Utils
