#pragma once
// Base of the multi-player PvE mode: a single-side mode that always talks to the server.

#include "battle/modes/SingleProcesser.h"

namespace vor {

class MultiProcesser : public SingleProcesser {
public:
    explicit MultiProcesser(FightData* data);
};

} // namespace vor
