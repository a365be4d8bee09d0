#pragma once
// The MNV mode (the manoeuvre battle): the single-side battle, settled with the server at its end.

#include "battle/modes/SingleProcesser.h"

namespace vor {

class MNVProcesser : public SingleProcesser {
public:
    explicit MNVProcesser(FightData* data) : SingleProcesser(data) {}

    void RequestEndBattle(bool result, bool isNormalExit) override;
};

} // namespace vor
