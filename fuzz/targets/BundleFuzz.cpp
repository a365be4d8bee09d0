// The bundle container: decoded, opened from memory as a bundle (its templates parsed), a few
// of its assets loaded by name and type, and closed with its objects.

#include "fuzz/support/FuzzSupport.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/rendering/Sprite.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    vor::engine::Engine::Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vor::engine;
    const std::span<const uint8_t> bytes(data, size);
    const long errorsBefore = vor::fuzz::ErrorLines();
    const auto entries = AssetBundleFile::Decode(bytes, "fuzz");
    VOR_FUZZ_CHECK(entries || vor::fuzz::ErrorLines() > errorsBefore);
    if (!entries) {
        return 0;
    }
    VOR_FUZZ_CHECK(AssetBundleFile::Decode(AssetBundleFile::Encode(*entries), "again").has_value());
    AssetBundle* bundle = AssetBundle::LoadFromMemory(bytes, "fuzz");
    VOR_FUZZ_CHECK(bundle != nullptr);
    const std::vector<std::string> names = bundle->GetAllAssetNames();
    for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
        (void)bundle->LoadAsset(names[i]);
        (void)bundle->LoadAssetWithSubAssets(names[i], typeid(Sprite));
    }
    bundle->Unload(true);
    Engine::Reset();
    return 0;
}
