#pragma once
// The battle modes' processers, one per battle type of the façade's mode table: the
// single-side kinds derive from SingleProcesser (GVE through MultiProcesser), training is
// TrainProcesser, and the two-side kinds derive from DoubleProcesser.

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/DuelProcesser.h"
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
#include "battle/modes/WTFProcesser.h"
#include "battle/modes/WolfProcesser.h"
