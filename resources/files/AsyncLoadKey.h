#pragma once
// Key of a bundle record's pending sub-asset loads and of the waiting load-request nodes:
// a file name (case-sensitive) and a type.

#include <cstdint>
#include <string>
#include <typeinfo>

#include "resources/files/FilePathMgr.h"

namespace vor {

struct AsyncLoadKey {
    std::string fileName;
    const std::type_info* type = nullptr;

    friend bool operator==(const AsyncLoadKey& a, const AsyncLoadKey& b) {
        // Types by identity, as the hash takes them.
        return a.type == b.type && a.fileName == b.fileName;
    }
    bool Equals(const AsyncLoadKey& other) const { return *this == other; }
    int32_t GetHashCode() const {
        int32_t h = Utils::FilePathMgr::InitHashValue();
        Utils::FilePathMgr::HashCode(h, std::string_view(fileName));
        Utils::FilePathMgr::HashCode(h, type);
        return h;
    }
};

} // namespace vor
