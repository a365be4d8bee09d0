#pragma once
// The battle modes' processers, one per battle type of the façade's mode table. The
// single-side kinds derive from SingleProcesser; training is TrainProcesser; the two-side
// kinds (DoubleProcesser) also take the first skill index of this client. The settlements
// and the two-side bodies join with the battle modes.

#include <cstdint>

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/DuelProcesser.h"
#include "battle/modes/IProcesser.h"
#include "battle/modes/MultiProcesser.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/modes/TrainProcesser.h"
#include "battle/modes/WTFProcesser.h"
#include "battle/modes/WolfProcesser.h"

namespace vor {

#define VOR_SINGLE_PROCESSER(Name)                                                                                     \
    class Name : public SingleProcesser {                                                                              \
    public:                                                                                                            \
        explicit Name(FightData* data) : SingleProcesser(data) {}                                                      \
    };
#define VOR_MULTI_PROCESSER(Name)                                                                                      \
    class Name : public MultiProcesser {                                                                               \
    public:                                                                                                            \
        explicit Name(FightData* data) : MultiProcesser(data) {}                                                       \
    };
#define VOR_DOUBLE_PROCESSER(Name)                                                                                     \
    class Name : public DoubleProcesser {                                                                              \
    public:                                                                                                            \
        Name(std::int32_t maxSkillIndex, FightData* data) : DoubleProcesser(maxSkillIndex, data) {}                    \
    };

VOR_SINGLE_PROCESSER(PVEProcesser)
VOR_SINGLE_PROCESSER(PVDProcesser)
VOR_SINGLE_PROCESSER(PVRProcesser)
VOR_SINGLE_PROCESSER(PVGProcesser)
VOR_SINGLE_PROCESSER(PVTProcesser)
VOR_SINGLE_PROCESSER(PVBProcesser)
VOR_SINGLE_PROCESSER(PVMProcesser)
VOR_SINGLE_PROCESSER(PGBProcesser)
VOR_SINGLE_PROCESSER(PTEProcesser)
VOR_SINGLE_PROCESSER(MNVProcesser)
VOR_SINGLE_PROCESSER(PVUProcesser)
VOR_SINGLE_PROCESSER(RouteProcesser)
VOR_SINGLE_PROCESSER(MilitaryProcesser)
VOR_SINGLE_PROCESSER(VVVProcesser)
VOR_MULTI_PROCESSER(GVEProcesser)
VOR_DOUBLE_PROCESSER(PVPProcesser)
VOR_DOUBLE_PROCESSER(GVGProcesser)

#undef VOR_SINGLE_PROCESSER
#undef VOR_MULTI_PROCESSER
#undef VOR_DOUBLE_PROCESSER

} // namespace vor
