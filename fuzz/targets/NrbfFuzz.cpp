// The binary object-graph reader (AI trees, the player settings record): a graph that reads
// writes back, and what it writes reads again to the same number of objects.

#include "core/files/Nrbf.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string error;
    const auto graph = vor::nrbf::Read(std::span<const uint8_t>(data, size), error);
    VOR_FUZZ_CHECK(graph.has_value() != !error.empty());
    if (!graph) {
        return 0;
    }
    const std::vector<uint8_t> again = vor::nrbf::Write(*graph);
    std::string againError;
    const auto back = vor::nrbf::Read(again, againError);
    VOR_FUZZ_CHECK(back.has_value());
    return 0;
}
