#include "platform/engine/system/DateTime.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace vor::engine {
namespace {

std::mutex g_mutex;
std::function<int64_t()> g_source;
int64_t g_offset = 0;

int64_t SystemUtcTicks() {
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpochTicks + ns / 100;
}

int64_t SystemOffsetTicks() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    return static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

} // namespace

int64_t DateTime::UtcNowTicks() {
    std::lock_guard lock(g_mutex);
    return g_source ? g_source() : SystemUtcTicks();
}

int64_t DateTime::NowTicks() {
    std::lock_guard lock(g_mutex);
    if (g_source) {
        return g_source() + g_offset;
    }
    return SystemUtcTicks() + SystemOffsetTicks();
}

void DateTime::SetSource(std::function<int64_t()> utcTicks, int64_t localOffsetTicks) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(utcTicks);
    g_offset = localOffsetTicks;
}

} // namespace vor::engine
