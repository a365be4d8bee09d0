#include "battle/core/MissionDef.h"

#include "platform/hook/Hook.h"

namespace vor {

void MissionDef::ResetMission() {
    VOR_HOOK(&MissionDef::ResetMission, this);
}

} // namespace vor
