#pragma once
// One file of the update server's resource list.

#include <cstdint>
#include <string>

namespace vor {

struct LoadFileInfo {
    std::string name;
    std::string type;
    int32_t size = 0;
};

} // namespace vor
