#include "battle/modes/DoubleProcesser.h"

namespace vor {

DoubleProcesser::DoubleProcesser(std::int32_t maxSkillIndex, FightData* data)
    : IProcesser(data), m_maxSkillIndex(maxSkillIndex) {
    _isDoubleProcesser = true;
}

} // namespace vor
