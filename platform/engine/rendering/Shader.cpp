#include "platform/engine/rendering/Shader.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "platform/engine/core/Engine.h"

namespace vor::engine {
namespace {

int g_warmups = 0;
[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { g_warmups = 0; }), true);

} // namespace

namespace {

struct ShaderEntry {
    explicit ShaderEntry(std::string_view name) : shader(name) {}
    Shader shader;
    bool present = true;
};

std::deque<ShaderEntry>& Shaders() {
    static std::deque<ShaderEntry> shaders = [] {
        std::deque<ShaderEntry> built;
        for (const char* name : {"Hidden/InternalClear", "Unlit/Transparent Colored", "Unlit/Transparent Colored 1",
                                 "Unlit/Transparent Colored 2", "Unlit/Transparent Colored 3"}) {
            built.emplace_back(name);
        }
        return built;
    }();
    return shaders;
}

ShaderEntry* Entry(std::string_view name) {
    for (auto& e : Shaders()) {
        if (e.shader.name() == name) {
            return &e;
        }
    }
    return nullptr;
}


} // namespace

const Shader* Shader::Find(std::string_view name) {
    const ShaderEntry* e = Entry(name);
    return e && e->present ? &e->shader : nullptr;
}

const Shader* Shader::Add(std::string_view name) {
    if (ShaderEntry* e = Entry(name)) {
        e->present = true;
        return &e->shader;
    }
    Shaders().emplace_back(name);
    return &Shaders().back().shader;
}

void Shader::Remove(std::string_view name) {
    if (ShaderEntry* e = Entry(name)) {
        e->present = false;
    }
}

int Shader::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, int, std::less<>> ids;
    std::lock_guard lock(mutex);
    auto it = ids.find(name);
    if (it != ids.end()) {
        return it->second;
    }
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

void Shader::WarmupAllShaders() {
    ++g_warmups;
}

int Shader::warmupCount() {
    return g_warmups;
}

} // namespace vor::engine
