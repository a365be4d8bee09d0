/*
 * Hands out process-wide integer ids for property names under a lock, and counts warmup requests;
 * an engine reset clears the count but keeps the ids.
 */
#include "platform/engine/Shader.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/engine/Engine.h"

namespace vor::engine {
namespace {

int g_warmups = 0;
[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { g_warmups = 0; }), true);

} // namespace

int Shader::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, int, std::less<>> ids;
    std::lock_guard lock(mutex);
    auto it = ids.find(name);
    if (it != ids.end()) {
        return it->second;
    }
    // Ids run from 1 in order of first request: "a", "b", "a" give 1, 2, 1.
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
