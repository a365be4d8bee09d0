#pragma once
// The recorder of a battle's server notices, frame by frame. Only what the modes call so far:
// nothing records until recording joins with the replay.

#include <cstdint>

#include "core/lifecycle/Singleton.h"

namespace vor {

class ReplayRecorder : public Singleton<ReplayRecorder> {
public:
    bool IsRecording() const { return m_isRecording; }
    // A quit notice of the player; nothing unless a recording is running.
    void OnRecordForceExit(std::int64_t playerId);

private:
    bool m_isRecording = false;
};

} // namespace vor
