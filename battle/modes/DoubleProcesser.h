#pragma once
// Base of the two-side modes (PVP, GVG, Duel, Wolf, WTF): one client hosts each side's
// ships and the skill indexes of this client start past the other side's.

#include <cstdint>

#include "battle/modes/IProcesser.h"

namespace vor {

// Stores the skill index base and starts as not the master.
class DoubleProcesser : public IProcesser {
public:
    DoubleProcesser(std::int32_t maxSkillIndex, FightData* data);
    std::int32_t MaxSkillIndex() const { return m_maxSkillIndex; }

protected:
    std::int32_t m_maxSkillIndex;
};

} // namespace vor
