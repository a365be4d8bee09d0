#pragma once
// Asset kinds the headless engine only names: fonts, animator controllers and scriptable
// data assets. They carry a name, so loads and caches can track them.

#include <string_view>
#include <vector>

#include "platform/engine/core/Object.h"

namespace vor::engine {

class Font : public Object {
public:
    explicit Font(std::string_view name = "") : Object(name) {}
};

class AnimationClip;

class RuntimeAnimatorController : public Object {
public:
    explicit RuntimeAnimatorController(std::string_view name = "") : Object(name) {}
    // The clips its states play (tools read their lengths).
    std::vector<Ref<AnimationClip>> animationClips;
};

class ScriptableObject : public Object {
public:
    explicit ScriptableObject(std::string_view name = "") : Object(name) {}
};

} // namespace vor::engine
