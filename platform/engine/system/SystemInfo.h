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
    std::string deviceModel = "PC";
    std::string deviceName = "headless";
    std::string operatingSystem = "Linux";
    std::string graphicsDeviceName = "Headless Renderer";
    std::string graphicsDeviceVersion = "None";
    std::string processorType = "x86_64";
};

class SystemInfo {
public:
    static const std::string& deviceUniqueIdentifier();
    static int processorFrequency();
    static int processorCount();
    static int systemMemorySize();
    static const std::string& deviceModel();
    static const std::string& deviceName();
    static const std::string& operatingSystem();
    static const std::string& graphicsDeviceName();
    static const std::string& graphicsDeviceVersion();
    static const std::string& processorType();

    static void SetFacts(DeviceFacts facts);
    // This machine's facts: /etc/machine-id, /proc/cpuinfo and /proc/meminfo, each falling back
    // to the fixed device's value when it cannot be read.
    static DeviceFacts HostFacts();
};

} // namespace vor::engine
