#pragma once
// One dialogue line of the Drama phase.

#include <memory>
#include <string>

namespace vor {

class DramaData : public std::enable_shared_from_this<DramaData> {
public:
    std::string icon;
    std::string name;
    std::string content;
};

} // namespace vor
