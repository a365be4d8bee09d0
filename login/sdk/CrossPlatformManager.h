#pragma once
// CrossPlatformManager: the platform SDK's notices and device questions.

#include <cstdint>
#include <string>

namespace vor {

class CrossPlatformManager {
public:
    // Asks the platform SDK to show one of its notices (a desktop host shows none).
    static void ShowNotice(int32_t type, const std::string& code);
    static bool IsiPhoneX() { return false; }
};

} // namespace vor
