#pragma once
// IOSInterface: the iOS device queries, with fixed answers in this client.

#include <cstdint>
#include <string>

namespace vor {

class IOSInterface {
public:
    static int64_t GetFreeStorage() { return 2147483647; }
    static void SendMessageToSDK(const std::string& message) { (void)message; }
    static bool IsOpeningLive() { return false; }
};

} // namespace vor
