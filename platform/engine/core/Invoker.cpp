/*
 * Wraps each delayed function in a shared Call held by a frame callback, which compares the due
 * time with game time whenever it runs. Pending() keeps weak references only, so cancelling and
 * querying can find calls without keeping them alive. An empty fn marks a call as finished.
 */
#include "platform/engine/core/Invoker.h"

#include <memory>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"

namespace vor::engine {
namespace {

// One pending call; owned by its frame callback, so an engine reset drops it with the
// callback.
struct Call {
    int id = 0;
    Ref<MonoBehaviour> owner;
    std::function<void()> fn;
    double due = 0.0;
    float repeatRate = 0.0f;
};

std::vector<std::weak_ptr<Call>>& Pending() {
    static std::vector<std::weak_ptr<Call>> pending;
    return pending;
}

void Finish(Call& call) {
    // Cleared first, so the callback does nothing if it is still run, and the lookups by owner
    // skip this call.
    call.fn = nullptr;
    Engine::RemoveFrameCallback(call.id);
}

} // namespace

int Invoker::InvokeRepeating(MonoBehaviour* owner, std::function<void()> fn, float time, float repeatRate) {
    if (owner == nullptr || !fn) {
        log::ErrorAt("Invoker.InvokeRepeating", "owner or function is missing");
        return 0;
    }
    auto call = std::make_shared<Call>();
    call->owner = Ref<MonoBehaviour>(owner);
    call->fn = std::move(fn);
    call->due = Time::timeAsDouble() + time;
    call->repeatRate = repeatRate;
    call->id = Engine::AddFrameCallback(FramePhase::Routines, [call] {
        if (!call->fn) {
            return;
        }
        if (!call->owner) {
            Finish(*call);
            return;
        }
        if (Time::timeAsDouble() < call->due) {
            return;
        }
        // Runs from a copy, because Finish, or a cancel made by the function itself, clears
        // call->fn while it would be running.
        std::function<void()> fn = call->fn;
        if (call->repeatRate > 0.0f) {
            // Counts from the old due time, not from now: due 10.5 with rate 0.25, run at 10.9,
            // gives 10.75, so the next frame runs it again.
            call->due += call->repeatRate;
        } else {
            Finish(*call);
        }
        fn();
    });
    auto& pending = Pending();
    std::erase_if(pending, [](const std::weak_ptr<Call>& w) { return w.expired(); });
    pending.push_back(call);
    return call->id;
}

void Invoker::CancelInvoke(int id) {
    for (const auto& w : Pending()) {
        if (auto call = w.lock(); call && call->id == id) {
            Finish(*call);
        }
    }
}

void Invoker::CancelInvoke(MonoBehaviour* owner) {
    for (const auto& w : Pending()) {
        if (auto call = w.lock(); call && call->fn && call->owner.get() == owner) {
            Finish(*call);
        }
    }
}

bool Invoker::IsInvoking(MonoBehaviour* owner) {
    for (const auto& w : Pending()) {
        if (auto call = w.lock(); call && call->fn && call->owner && call->owner.get() == owner) {
            return true;
        }
    }
    return false;
}

} // namespace vor::engine
