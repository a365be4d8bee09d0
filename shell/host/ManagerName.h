/*
 * Fixed text keys, so that code registering a manager and code looking it up spell its name alike.
 */
#pragma once
// The names under which the façade registers its managers.

#include <string_view>

namespace vor::LuaFramework {

struct ManagerName {
    // The text is the key, and it can differ from the constant's own name: Lua stands for
    // "LuaScriptMgr", Timer for "TimeManager".
    static constexpr std::string_view Lua = "LuaScriptMgr";
    static constexpr std::string_view Game = "GameManager";
    static constexpr std::string_view Timer = "TimeManager";
    static constexpr std::string_view Sound = "SoundManager";
    static constexpr std::string_view Panel = "PanelManager";
    static constexpr std::string_view Network = "NetworkManager";
    static constexpr std::string_view Resource = "ResourceManager";
    static constexpr std::string_view Thread = "ThreadManager";
    static constexpr std::string_view ObjectPool = "ObjectPoolManager";
    static constexpr std::string_view GameTween = "TweenManager";
};

} // namespace vor::LuaFramework
