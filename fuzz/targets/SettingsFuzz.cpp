// The deployment settings of --settings: one JSON object read into the start-up settings.

#include "fuzz/support/FuzzSupport.h"
#include "shell/host/AppConst.h"
#include "shell/startup/InstallShell.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto path = vor::fuzz::Scratch() / "settings.json";
    vor::fuzz::WriteFile(path, std::span<const uint8_t>(data, size));
    const long errorsBefore = vor::fuzz::ErrorLines();
    if (!vor::LoadDeploymentSettings(path.string())) {
        VOR_FUZZ_CHECK(vor::fuzz::ErrorLines() > errorsBefore);
    }
    // A port the settings name is taken only when it is one.
    VOR_FUZZ_CHECK(vor::AppConst::PlatormPort() >= 0 && vor::AppConst::PlatormPort() <= 65535);
    vor::AppConst::Reset();
    return 0;
}
