// The player settings record ("ClientSetting.bin"): read, and a record that reads writes back
// to bytes that read again.

#include "fuzz/support/FuzzSupport.h"
#include "shell/scenes/SettingManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using vor::Manager::SettingManager;
    std::string error;
    const auto settings = SettingManager::FromBytes(std::span<const uint8_t>(data, size), error);
    VOR_FUZZ_CHECK(settings.has_value() != !error.empty());
    if (settings) {
        const std::vector<uint8_t> again = settings->ToBytes();
        std::string againError;
        VOR_FUZZ_CHECK(SettingManager::FromBytes(again, againError).has_value());
    }
    return 0;
}
