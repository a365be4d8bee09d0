#pragma once
// One buff definition. The battle builder creates it with its kind and fills the rest; a held
// effect keeps a reference to it and never changes it.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/rules/BufferType.h"

namespace vor {

class BufferData : public std::enable_shared_from_this<BufferData> {
public:
    BufferData() = default;
    explicit BufferData(BufferType type) : m_bufferType(type) {}
    explicit BufferData(std::int32_t type) : m_bufferType(static_cast<BufferType>(type)) {}

    BufferType bufferType() const { return m_bufferType; }
    // The kind as its number, for the Lua builder.
    std::int32_t type() const { return static_cast<std::int32_t>(m_bufferType); }
    void SetType(std::int32_t value) { m_bufferType = static_cast<BufferType>(value); }

    std::int32_t id = 0;
    std::string icon;     // empty or "0": no icon
    std::string describe; // "%s" stands for the amount
    std::string effect;   // visual on a ship
    std::string uavEffect;
    std::int32_t uavEffectColorType = 0;
    float duration = 0.0f;  // seconds
    float interval = 0.0f;  // seconds; 0 or less: the interval hook runs every frame
    std::int32_t state = 0; // 0: negative
    std::int32_t maxNum = 0;
    std::int32_t clearType = 0; // 2: stacks run out one at a time
    std::int32_t value = 0;     // per stack: whole, or millionths for fraction kinds
    std::int64_t deviceTemplateID = 0;
    std::int32_t skillTemplateId = 0;
    bool isTactics = false;
    std::int32_t coverBuffGroup = 0; // 0 or less: no group

private:
    BufferType m_bufferType{};
};

} // namespace vor
