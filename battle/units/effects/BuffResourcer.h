#pragma once
// The buff visuals' façade over the loader in use.

#include <string_view>

#include "battle/units/effects/BuffLoader.h"

namespace vor {

class BuffResourcer {
public:
    static BuffLoader& Defaultloader();
    // The loader in use; nullptr restores the default.
    static BuffLoader* s_loader();
    static void SetLoader(BuffLoader* loader);

    static engine::GameObject* LoadObject(std::string_view name, engine::Vector3 pos, engine::Vector3 fwd);
    static void UnLoadObject(std::string_view name, engine::GameObject* go, float duration);
};

} // namespace vor
