// The bundle dependency table ("AssetBundles" configuration): read into plain data and folded
// into a fresh loader's maps.

#include <exception>

#include "fuzz/support/FuzzSupport.h"
#include "platform/engine/core/Engine.h"
#include "resources/AssetLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    vor::engine::Engine::Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    try {
        (void)vor::AssetLoader::ParseConfig(bytes);
    } catch (const std::exception&) {
        // a table it cannot read is refused by throwing
    }
    vor::AssetLoader loader;
    (void)loader.LoadBinary(bytes);
    return 0;
}
