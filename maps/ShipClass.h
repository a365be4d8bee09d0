#pragma once
// The ship class in a model's name: the first of "02\d\dp" ... "07\d\dp" (tried in that order,
// found anywhere in the name) gives 1 ... 6, none 0. Names come from data, so a small scanner
// stands in for the patterns.

#include <string_view>

namespace vor::maps {

inline bool HasClassMark(std::string_view name, char classDigit) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i + 5 <= name.size(); ++i) {
        if (name[i] == '0' && name[i + 1] == classDigit && digit(name[i + 2]) && digit(name[i + 3]) &&
            name[i + 4] == 'p') {
            return true;
        }
    }
    return false;
}

inline int ShipClassOf(std::string_view name) {
    for (char k = '2'; k <= '7'; ++k) {
        if (HasClassMark(name, k)) {
            return k - '1';
        }
    }
    return 0;
}

} // namespace vor::maps
