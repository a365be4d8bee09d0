#pragma once
// SystemInfo: the device facts the engine reports (unique id, processor, memory). The headless
// engine answers a fixed desktop device until the executable fills the facts from the host or
// a test injects its own; Engine::Reset goes back to the fixed device.

#include <string>

namespace vor::engine {

struct DeviceFacts {
    std::string deviceUniqueIdentifier = "headless-device";
    int processorFrequency = 2400; // MHz
    int processorCount = 4;
    int systemMemorySize = 8192; // MB
};

class SystemInfo {
public:
    static const std::string& deviceUniqueIdentifier();
    static int processorFrequency();
    static int processorCount();
    static int systemMemorySize();

    static void SetFacts(DeviceFacts facts);
    // This machine's facts: /etc/machine-id, /proc/cpuinfo and /proc/meminfo, each falling back
    // to the fixed device's value when it cannot be read.
    static DeviceFacts HostFacts();
};

} // namespace vor::engine
