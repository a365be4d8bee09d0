#pragma once
// Invoker: the engine's delayed and repeating calls on a behaviour. A call waits `time`
// seconds of game time, then repeats every `repeatRate` seconds (at most once a frame),
// until cancelled or until its behaviour is destroyed. Calls run after the frame's Updates.

#include <functional>

#include "platform/engine/core/Component.h"

namespace vor::engine {

class Invoker {
public:
    // repeatRate <= 0: a single call. Returns an id (> 0) for CancelInvoke.
    static int InvokeRepeating(MonoBehaviour* owner, std::function<void()> fn, float time, float repeatRate);
    static int Invoke(MonoBehaviour* owner, std::function<void()> fn, float time) {
        return InvokeRepeating(owner, std::move(fn), time, 0.0f);
    }
    static void CancelInvoke(int id);
    static void CancelInvoke(MonoBehaviour* owner);
    static bool IsInvoking(MonoBehaviour* owner);
};

} // namespace vor::engine
