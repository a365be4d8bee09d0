// The self-contained patcher's progress file ("update.txt"): the first byte picks its binary
// form or its text form; what loads is saved and loaded again.

#include "fuzz/support/FuzzSupport.h"
#include "resources/files/Stream.h"
#include "update/AutoUpdateCfgFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    vor::AutoUpdate::AutoUpdateCfgFile progress;
    progress.SetWritePath(vor::fuzz::Scratch().string());
    progress.SetSaveFileName((vor::fuzz::Scratch() / "update.txt").string());
    if (data[0] % 2 == 0) {
        vor::IO::MemoryStream stream(std::span<const uint8_t>(data + 1, size - 1));
        progress.LoadBinary(&stream);
    } else {
        progress.Load(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    }
    if (progress.SaveToLastFile()) {
        vor::AutoUpdate::AutoUpdateCfgFile back;
        VOR_FUZZ_CHECK(back.LoadFromFile(progress.SaveFileName()));
    }
    return 0;
}
