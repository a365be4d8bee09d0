#pragma once
// The preload of a talent's or trait's look, shared by both kinds of action.

#include <string>
#include <string_view>

#include "battle/rules/FightResourceFactory.h"

namespace vor {

// Loads `resName` and keeps one instance ready once loaded, so the first showing finds its pool.
inline void PreloadKeepingOne(std::string_view resName, FightResourceType type) {
    if (resName.empty()) {
        return;
    }
    FightResourceFactory::PreLoadResource(
        resName,
        [name = std::string(resName), type] {
            FightResourceFactory::CacheResource(name, 1, type, eResourceType::Global);
        },
        type, eResourceType::Global);
}

} // namespace vor
