#pragma once
// The update layer's install step: registers the update panel's template "Prefabs/GameUpdate".

namespace vor {

struct UpdateOptions {
    // No player script runs: a box that only a press can close ends the run.
    bool quitWhenWaitingForPress = false;
};

void InstallUpdate(const UpdateOptions& options = {});

} // namespace vor
