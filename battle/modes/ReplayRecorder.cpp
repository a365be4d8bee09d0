#include "battle/modes/ReplayRecorder.h"

#include "platform/hook/Hook.h"

namespace vor {

void ReplayRecorder::OnRecordForceExit(std::int64_t playerId) {
    VOR_HOOK(&ReplayRecorder::OnRecordForceExit, this, playerId);
    if (!m_isRecording) {
        return;
    }
}

} // namespace vor
