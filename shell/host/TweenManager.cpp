/*
 * Turns script requests to move, turn or scale a transform into calls of the tween library. Each
 * request wraps its Lua function with Completion and gives it to one tween, however many it
 * starts. No tween is kept here: the only state is the count raised by Init, which the request
 * methods do not check.
 */
#include "shell/host/TweenManager.h"

#include "platform/hook/Hook.h"
#include "platform/tween/DOVirtual.h"

namespace vor::LuaFramework {

namespace {
// An empty Lua function becomes an empty std::function, so the tween gets no callback at all.
std::function<void()> Completion(lua::Function luafunc) {
    if (!luafunc) {
        return {};
    }
    // The closure owns the Lua function, since the caller's parameter is gone by the time a tween
    // ends.
    return [fn = std::move(luafunc)] {
        if (fn) {
            fn.Call();
        }
    };
}
} // namespace

// Repeated calls are not filtered: a second one takes initCount() from 1 to 2, whatever the
// options.
void TweenManager::Init(std::optional<bool> recycleAllByDefault, std::optional<bool> useSafeMode,
                        std::optional<int> logBehaviour) {
    VOR_HOOK(&TweenManager::Init, this, recycleAllByDefault, useSafeMode, logBehaviour);
    // The headless library has no options of its own to set.
    ++m_initCount;
}

void TweenManager::MoveTo(engine::Transform* target, engine::Vector3 endValue, float duration, lua::Function luafunc,
                          bool snapping) {
    VOR_HOOK(&TweenManager::MoveTo, this, target, endValue, duration, luafunc, snapping);
    tween::DOMove(target, endValue, duration, Completion(std::move(luafunc)), snapping);
}

void TweenManager::LookAtMonveTo(engine::Transform* target, engine::Vector3 endValue, float duration,
                                 lua::Function luafunc, bool snapping) {
    // The method is overloaded, so its address alone is ambiguous; the spelled-out type picks the
    // overload without a delay.
    VOR_HOOK_AS(void (TweenManager::*)(engine::Transform*, engine::Vector3, float, lua::Function, bool),
                &TweenManager::LookAtMonveTo, this, target, endValue, duration, luafunc, snapping);
    // Six arguments select the overload with a delay, so this does not call itself.
    LookAtMonveTo(target, endValue, duration, 0.0f, std::move(luafunc), snapping);
}

void TweenManager::LookAtMonveTo(engine::Transform* target, engine::Vector3 endValue, float duration, float delay,
                                 lua::Function luafunc, bool snapping) {
    VOR_HOOK_AS(void (TweenManager::*)(engine::Transform*, engine::Vector3, float, float, lua::Function, bool),
                &TweenManager::LookAtMonveTo, this, target, endValue, duration, delay, luafunc, snapping);
    // Only the move carries the completion; given to the turn as well, it would call the script
    // twice. Both tweens get the same delay and duration, so they cover the same span.
    tween::DOMove(target, endValue, duration, Completion(std::move(luafunc)), snapping, delay);
    tween::DOLookAt(target, endValue, duration, {}, delay);
}

void TweenManager::DelayMoveTo(bool isWord, engine::Transform* target, engine::Vector3 endValue, float duration,
                               float delay, lua::Function luafunc, bool snapping) {
    VOR_HOOK(&TweenManager::DelayMoveTo, this, isWord, target, endValue, duration, delay, luafunc, snapping);
    if (isWord) {
        tween::DOMove(target, endValue, duration, Completion(std::move(luafunc)), snapping, delay);
    } else {
        tween::DOLocalMove(target, endValue, duration, Completion(std::move(luafunc)), snapping, delay);
    }
}

void TweenManager::LocalMoveTo(engine::Transform* target, engine::Vector3 endValue, float duration,
                               lua::Function luafunc) {
    VOR_HOOK(&TweenManager::LocalMoveTo, this, target, endValue, duration, luafunc);
    tween::DOLocalMove(target, endValue, duration, Completion(std::move(luafunc)));
}

void TweenManager::LocalSize(engine::Transform* target, float endValue, float duration, lua::Function luafunc) {
    VOR_HOOK(&TweenManager::LocalSize, this, target, endValue, duration, luafunc);
    // One number fills all three axes: 2 asks for (2, 2, 2).
    tween::DOScale(target, engine::Vector3{endValue, endValue, endValue}, duration, Completion(std::move(luafunc)));
}

} // namespace vor::LuaFramework
