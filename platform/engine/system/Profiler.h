#pragma once
// Profiler: the engine's memory readings. The headless engine measures nothing itself; a
// platform (or a test) installs a probe. Without one the readings report nothing.

#include <cstdint>
#include <functional>
#include <optional>

namespace vor::engine {

class Profiler {
public:
    using Probe = std::function<std::optional<int64_t>()>;

    // Total memory the engine has reserved, in bytes; none when the platform does not say.
    static std::optional<int64_t> GetTotalReservedMemoryLong();
    // nullptr removes the probe. Engine::Reset removes it too.
    static void SetReservedMemoryProbe(Probe probe);
};

} // namespace vor::engine
