// The resource-list service's answer, parsed into the update's shared state.

#include "fuzz/support/FuzzSupport.h"
#include "update/GURequestListState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vor::GURequestListState state;
    (void)state.ParseAnswer(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
