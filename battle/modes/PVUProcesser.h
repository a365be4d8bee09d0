#pragma once
// The single-side mode that uploads its replay: while bound to the battle scene it answers
// the builder's "UPLOAD_REPLAY" with the recorded replay; at the end it sends the chapter
// settlement under its own command.

#include "battle/modes/SingleProcesser.h"

namespace vor {

class PVUProcesser : public SingleProcesser {
public:
    explicit PVUProcesser(FightData* data) : SingleProcesser(data) {}
    ~PVUProcesser() override;

    void OnStrat() override;
    void OnDestory() override;
    void RequestEndBattle(bool result, bool isNormalExit) override;
    void OnUploadReplay();

private:
    void StopListening();

    bool m_listening = false;
};

} // namespace vor
