#include "platform/engine/system/SystemInfo.h"

#include "platform/engine/core/Engine.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

namespace vor::engine {

namespace {
DeviceFacts& Facts() {
    static DeviceFacts facts;
    static const bool hooked = [] {
        Engine::AddResetHook([] { Facts() = DeviceFacts{}; });
        return true;
    }();
    (void)hooked;
    return facts;
}

// The first number after "<key>" and a colon on a line of a /proc file, or -1.
double ProcNumber(const char* file, std::string_view key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::istringstream value(line.substr(colon + 1));
        double number = -1.0;
        if (value >> number) {
            return number;
        }
    }
    return -1.0;
}
} // namespace

const std::string& SystemInfo::deviceUniqueIdentifier() {
    return Facts().deviceUniqueIdentifier;
}
int SystemInfo::processorFrequency() {
    return Facts().processorFrequency;
}
int SystemInfo::processorCount() {
    return Facts().processorCount;
}
int SystemInfo::systemMemorySize() {
    return Facts().systemMemorySize;
}
const std::string& SystemInfo::deviceModel() {
    return Facts().deviceModel;
}
const std::string& SystemInfo::deviceName() {
    return Facts().deviceName;
}
const std::string& SystemInfo::operatingSystem() {
    return Facts().operatingSystem;
}
const std::string& SystemInfo::graphicsDeviceName() {
    return Facts().graphicsDeviceName;
}
const std::string& SystemInfo::graphicsDeviceVersion() {
    return Facts().graphicsDeviceVersion;
}
const std::string& SystemInfo::processorType() {
    return Facts().processorType;
}
void SystemInfo::SetFacts(DeviceFacts facts) {
    Facts() = std::move(facts);
}

DeviceFacts SystemInfo::HostFacts() {
    DeviceFacts facts;
    std::ifstream id("/etc/machine-id");
    std::string text;
    if (std::getline(id, text) && !text.empty()) {
        facts.deviceUniqueIdentifier = text;
    }
    if (const double mhz = ProcNumber("/proc/cpuinfo", "cpu MHz"); mhz > 0) {
        facts.processorFrequency = static_cast<int>(mhz);
    }
    if (const unsigned n = std::thread::hardware_concurrency(); n > 0) {
        facts.processorCount = static_cast<int>(n);
    }
    if (const double kb = ProcNumber("/proc/meminfo", "MemTotal"); kb > 0) {
        facts.systemMemorySize = static_cast<int>(kb / 1024.0);
    }
    return facts;
}

} // namespace vor::engine
