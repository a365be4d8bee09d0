#pragma once
// One buff definition; its content joins with the buff types.

#include <cstdint>
#include <memory>
#include <string>

namespace vor {

class BufferData : public std::enable_shared_from_this<BufferData> {
public:
    BufferData() = default;
    explicit BufferData(std::int32_t buffType) : type(buffType) {}

    std::int32_t type = 0; // the buff effect type
    std::int32_t id = 0;
    std::int32_t state = 0;
    float value = 0.0f;
    float duration = 0.0f; // seconds
    std::int32_t maxNum = 0;
    float interval = 0.0f; // seconds
    std::int32_t clearType = 0;
    std::string icon;
    std::string describe;
    std::int32_t coverBuffGroup = 0;
    std::string uavEffect;
    std::int32_t uavEffectColorType = 0;
    std::int64_t deviceTemplateID = 0;
    std::int32_t skillTemplateId = 0;
    bool isTactics = false;
    std::string effect;
};

} // namespace vor
