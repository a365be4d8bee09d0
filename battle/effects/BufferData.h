#pragma once
// One buff definition; its content joins with the buff types.

#include <cstdint>
#include <memory>
#include <string>

namespace vor {

class BufferData : public std::enable_shared_from_this<BufferData> {
public:
    std::int64_t deviceTemplateID = 0;
    std::int32_t skillTemplateId = 0;
    bool isTactics = false;
    std::string effect;
};

} // namespace vor
