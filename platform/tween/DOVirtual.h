#pragma once
// The tweening library's virtual tweens: a call after a delay, with a handle that kills it.
// Pending calls advance in the engine's routine phase, on unscaled time by default (so a
// paused or slowed game still runs them), else on scaled time. Engine::Reset drops them.
// Main thread only.

#include <cstdint>
#include <functional>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector.h"

namespace vor::engine {
class Transform;
}

namespace vor::tween {

// How a move runs from its start to its end value.
enum class Ease { OutQuad = 0, Linear = 1, OutSine = 2 };

// A handle of a pending call; a default handle refers to nothing. Copies share the call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::uint64_t id) : m_id(id) {}

    // Cancels the call when it has not run yet (a move stops where it stands and its
    // completion never runs); nothing otherwise.
    void Kill();
    // The easing of a move still pending (the default: out-quad).
    Tween& SetEase(Ease ease);
    // The call is still pending.
    bool IsActive() const;
    // Tags the tween; DOTween::Kill(id) stops it.
    Tween& SetId(std::int64_t id);
    std::uint64_t id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }

private:
    std::uint64_t m_id = 0;
};

// Moves: each takes `target`'s value where it is when the move starts (after `delay`
// seconds) to `endValue` over `duration` seconds of scaled time with the library's default
// easing (out-quad), then runs `onComplete`. A target destroyed on the way is left alone, and
// the completion still runs. `snapping` rounds positions to whole units.
Tween DOLocalMove(engine::Transform* target, engine::Vector3 endValue, float duration,
                  std::function<void()> onComplete = {}, bool snapping = false, float delay = 0.0f);
Tween DOMove(engine::Transform* target, engine::Vector3 endValue, float duration, std::function<void()> onComplete = {},
             bool snapping = false, float delay = 0.0f);
// The local scale.
Tween DOScale(engine::Transform* target, engine::Vector3 endValue, float duration,
              std::function<void()> onComplete = {}, float delay = 0.0f);
// Turns the target until it faces the world point `towards` (default up direction).
Tween DOLookAt(engine::Transform* target, engine::Vector3 towards, float duration,
               std::function<void()> onComplete = {}, float delay = 0.0f);
// Turns the target to the world Euler angles the shortest way round.
Tween DORotate(engine::Transform* target, engine::Vector3 endValue, float duration,
               std::function<void()> onComplete = {}, float delay = 0.0f);
// A property tween: `setter` gets the value from `from` to `to`.
Tween DOFloat(float from, float to, float duration, std::function<void(float)> setter,
              std::function<void()> onComplete = {}, float delay = 0.0f);

// Tweens a two-component value read by `getter` and written by `setter` on every step, from
// its value now to `endValue` over `duration` seconds of scaled time, default easing.
Tween To(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter, engine::Vector2 endValue,
         float duration);

// The same for a plain number; the start value is read when the tween first steps.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);

// Steps played one after another on scaled time: waits, tweens (an appended tween leaves the
// running ones and plays in its turn, reading its start value then) and calls, then the
// completion. Killing the sequence stops the step in play and drops the rest.
class Sequence {
public:
    Sequence() = default;
    Sequence& AppendInterval(float interval);
    Sequence& Append(Tween tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> onComplete);
    // Tags the sequence; DOTween::Kill(id) stops every tween and sequence carrying it.
    Sequence& SetId(std::int64_t id);
    Tween handle() const { return m_tween; }
    void Kill() { m_tween.Kill(); }
    bool IsActive() const { return m_tween.IsActive(); }

private:
    friend class DOTween;
    explicit Sequence(Tween tween) : m_tween(tween) {}
    Tween m_tween;
};

class DOTween {
public:
    // A new, empty sequence; it starts playing on the next frame.
    static Sequence MakeSequence();
    // Stops every tween and sequence tagged `id`; how many were stopped.
    static int Kill(std::int64_t id);
};

class DOVirtual {
public:
    // Runs `callback` once `delay` seconds have passed (the first frame whose time reaches it).
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
    // Pending calls (tests).
    static int PendingCount();
};

} // namespace vor::tween
