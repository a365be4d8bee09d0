#pragma once
// The battle modes' processers, one per battle type of the façade's mode table. The
// single-side kinds derive from SingleProcesser; training is TrainProcesser; the two-side
// kinds (DoubleProcesser) also take the first skill index of this client. The kinds still
// declared here behave as their base until their own files join.

#include <cstdint>

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/GVEProcesser.h"
#include "battle/modes/GVGProcesser.h"
#include "battle/modes/IProcesser.h"
#include "battle/modes/MNVProcesser.h"
#include "battle/modes/MilitaryProcesser.h"
#include "battle/modes/MultiProcesser.h"
#include "battle/modes/PGBProcesser.h"
#include "battle/modes/PVEProcesser.h"
#include "battle/modes/PVPProcesser.h"
#include "battle/modes/PVUProcesser.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/modes/TrainProcesser.h"
#include "battle/modes/VVVProcesser.h"

namespace vor {

#define VOR_DOUBLE_PROCESSER(Name)                                                                                     \
    class Name : public DoubleProcesser {                                                                              \
    public:                                                                                                            \
        Name(std::int32_t maxSkillIndex, FightData* data) : DoubleProcesser(maxSkillIndex, data) {}                    \
    };

VOR_DOUBLE_PROCESSER(WTFProcesser)
VOR_DOUBLE_PROCESSER(WolfProcesser)
VOR_DOUBLE_PROCESSER(DuelProcesser)

#undef VOR_DOUBLE_PROCESSER

} // namespace vor
