#pragma once
// The single-side modes whose only addition is their settlement (or not even that: PVR and
// PVG end as the base does). Each settlement is built from the battle description as it
// stands when the battle ends and sent once, resent by the connection after a reconnection.

#include "battle/modes/SingleProcesser.h"

namespace vor {

// Flag 0 when the player left, else 1 with time left on the clock and 2 when it ran out.
class PVEProcesser : public SingleProcesser {
public:
    explicit PVEProcesser(FightData* data) : SingleProcesser(data) {}
    void RequestEndBattle(bool result, bool isNormalExit) override;
};

// The best total damage, and the rivals' records without their ship type.
class PVDProcesser : public SingleProcesser {
public:
    explicit PVDProcesser(FightData* data) : SingleProcesser(data) {}
    void RequestEndBattle(bool result, bool isNormalExit) override;
};

class PVRProcesser : public SingleProcesser {
public:
    explicit PVRProcesser(FightData* data) : SingleProcesser(data) {}
};

class PVGProcesser : public SingleProcesser {
public:
    explicit PVGProcesser(FightData* data) : SingleProcesser(data) {}
};

// The client's total damage and the time; no result.
class PVTProcesser : public SingleProcesser {
public:
    explicit PVTProcesser(FightData* data) : SingleProcesser(data) {}
    void RequestEndBattle(bool result, bool isNormalExit) override;
};

// Ships without a unique id report their template id.
class PVBProcesser : public SingleProcesser {
public:
    explicit PVBProcesser(FightData* data) : SingleProcesser(data) {}
    void RequestEndBattle(bool result, bool isNormalExit) override;
};

// The rivals' ships, then the waves' ships, as the enemy records.
class PVMProcesser : public SingleProcesser {
public:
    explicit PVMProcesser(FightData* data) : SingleProcesser(data) {}
    void RequestEndBattle(bool result, bool isNormalExit) override;
};

class PTEProcesser : public SingleProcesser {
public:
    explicit PTEProcesser(FightData* data) : SingleProcesser(data) {}
    void RequestEndBattle(bool result, bool isNormalExit) override;
};

// The damage the boss took: the last wave ship of the boss template, 0 without one.
class RouteProcesser : public SingleProcesser {
public:
    explicit RouteProcesser(FightData* data) : SingleProcesser(data) {}
    void RequestEndBattle(bool result, bool isNormalExit) override;
};

} // namespace vor
