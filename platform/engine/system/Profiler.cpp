#include "platform/engine/system/Profiler.h"

#include "platform/engine/core/Engine.h"

namespace vor::engine {
namespace {

Profiler::Probe& TheProbe() {
    static Profiler::Probe probe;
    return probe;
}

[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { TheProbe() = nullptr; }), true);

} // namespace

std::optional<int64_t> Profiler::GetTotalReservedMemoryLong() {
    const Probe& probe = TheProbe();
    return probe ? probe() : std::nullopt;
}

void Profiler::SetReservedMemoryProbe(Probe probe) {
    TheProbe() = std::move(probe);
}

} // namespace vor::engine
