#pragma once
// What a worker thread fills to report a finished job; its owner hands it to the main
// thread.

#include <any>
#include <string>
#include <vector>

namespace vor {

struct ThreadEvent {
    std::string Key;
    std::vector<std::any> evParams;
};

} // namespace vor
