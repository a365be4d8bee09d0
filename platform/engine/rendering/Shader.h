#pragma once
// Shaders as assets and by name. Nothing is compiled; a warm-up is recorded, so tests can tell that the
// loaded shaders were asked to warm up.

#include <string_view>

#include "platform/engine/core/Object.h"

namespace vor::engine {

class Shader : public Object {
public:
    explicit Shader(std::string_view name = "") : Object(name) {}

    // A stable id per property name, the same for the whole run.
    static int PropertyToID(std::string_view name);
    // The shader of that name, nullptr when the engine has none. These shaders live for the
    // whole run; the built-in ones ("Hidden/InternalClear", "Unlit/Transparent Colored" and its
    // clipped variants "... 1", "... 2", "... 3") are there from the start.
    static const Shader* Find(std::string_view name);
    // Makes a shader known (again); Remove makes Find miss it. Its address stays the same.
    static const Shader* Add(std::string_view name);
    static void Remove(std::string_view name);
    // Warms up every loaded shader. Recorded: how often it was asked.
    static void WarmupAllShaders();
    static int warmupCount();
};

class ShaderVariantCollection : public Object {
public:
    explicit ShaderVariantCollection(std::string_view name = "") : Object(name) {}
    void WarmUp() { ++m_warmups; }
    bool isWarmedUp() const { return m_warmups > 0; }

private:
    int m_warmups = 0;
};

} // namespace vor::engine
