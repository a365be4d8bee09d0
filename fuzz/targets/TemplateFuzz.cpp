// Scene-object templates (packaged, or inside downloaded bundles): parsed, and when they parse,
// instantiated and destroyed.

#include "fuzz/support/FuzzSupport.h"
#include "platform/engine/assets/TemplateFile.h"
#include "platform/engine/core/Engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    vor::engine::Engine::Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vor::engine;
    // The counter runs on across inputs, so only a rise above this reading shows that the refusal
    // of this input was logged.
    const long errorsBefore = vor::fuzz::ErrorLines();
    auto original = TemplateFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    VOR_FUZZ_CHECK(original || vor::fuzz::ErrorLines() > errorsBefore);
    if (original) {
        // Instantiate may give null even for a template that parsed; only an object that was made
        // is destroyed.
        if (GameObject* go = Object::Instantiate(*original)) {
            Object::DestroyImmediate(go);
        }
    }
    Engine::Reset();
    return 0;
}
