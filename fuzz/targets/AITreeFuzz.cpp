// AI tree files ("ai/<id>.bin"): the graph reader, then the tree builder of the battle.

#include "battle/units/ai/AITreeFile.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/engine/core/Engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    vor::engine::Engine::Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vor::AINamespace;
    std::string error;
    const auto graph = vor::nrbf::Read(std::span<const uint8_t>(data, size), error);
    if (!graph) {
        return 0;
    }
    AITree tree;
    std::vector<std::int32_t> chain{1};
    // Cleared so that the check below sees only what Build reports. A null root must come with a
    // message of its own, and text left over from the graph reader would satisfy the check in its
    // place.
    error.clear();
    AINode* root = AITreeFile::Build(*graph, tree, chain, error);
    VOR_FUZZ_CHECK(root != nullptr || !error.empty());
    return 0;
}
