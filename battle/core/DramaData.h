#pragma once
// One dialogue line of the Drama phase.

#include <string>

namespace vor {

class DramaData {
public:
    std::string icon;
    std::string name;
    std::string content;
};

} // namespace vor
