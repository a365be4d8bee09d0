#pragma once
// Base of the multi-player PvE mode (GVE): a single-side mode that always talks to the server
// and is not interrupted from creation, whatever the battle description says; a later
// SetInterrupt still applies. Paths sync by the single-side rule.

#include "battle/modes/SingleProcesser.h"

namespace vor {

class MultiProcesser : public SingleProcesser {
public:
    explicit MultiProcesser(FightData* data);
};

} // namespace vor
