#pragma once
// LuaFramework.TweenManager: the tween service for scripts, registered under "TweenManager".
// Every operation starts its tweens at once; a Lua function given is called with no arguments
// when the movement completes.

#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"
#include "platform/lua/Value.h"
#include "shell/host/Manager.h"

#include <optional>

namespace vor::LuaFramework {

class TweenManager : public Manager {
public:
    // Initialises the tween library; an absent value keeps the library's default.
    void Init(std::optional<bool> recycleAllByDefault = {}, std::optional<bool> useSafeMode = {},
              std::optional<int> logBehaviour = {});
    int initCount() const { return m_initCount; }

    void MoveTo(engine::Transform* target, engine::Vector3 endValue, float duration, lua::Function luafunc,
                bool snapping);
    // A world move and a turn to face `endValue` over the same time.
    void LookAtMonveTo(engine::Transform* target, engine::Vector3 endValue, float duration, lua::Function luafunc,
                       bool snapping);
    void LookAtMonveTo(engine::Transform* target, engine::Vector3 endValue, float duration, float delay,
                       lua::Function luafunc, bool snapping);
    // World coordinates when `isWord`, else local ones.
    void DelayMoveTo(bool isWord, engine::Transform* target, engine::Vector3 endValue, float duration, float delay,
                     lua::Function luafunc, bool snapping);
    void LocalMoveTo(engine::Transform* target, engine::Vector3 endValue, float duration, lua::Function luafunc);
    // A uniform scale to `endValue` on all axes.
    void LocalSize(engine::Transform* target, float endValue, float duration, lua::Function luafunc);

private:
    int m_initCount = 0;
};

} // namespace vor::LuaFramework
