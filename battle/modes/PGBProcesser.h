#pragma once
// The PGB mode (the corps boss battle): the single-side battle, settled with the server at its end.

#include "battle/modes/SingleProcesser.h"

namespace vor {

class PGBProcesser : public SingleProcesser {
public:
    explicit PGBProcesser(FightData* data) : SingleProcesser(data) {}

    void RequestEndBattle(bool result, bool isNormalExit) override;
};

} // namespace vor
