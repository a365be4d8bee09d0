#pragma once
// The update manager's resource version (GUManager.resVersion) as the login layer reads it;
// the update layer fills the query when it is built, until then the answer is 0.

#include <cstdint>
#include <functional>

namespace vor {

struct UpdateVersionQuery {
    static inline std::function<int64_t()> resVersion;
    static int64_t ResVersion() { return resVersion ? resVersion() : 0; }
};

} // namespace vor
