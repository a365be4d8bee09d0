#pragma once
// The update layer's install step: registers the update panel's template "Prefabs/GameUpdate".

#include "platform/engine/core/Template.h"

namespace vor {

struct UpdateOptions {
    // No player script runs: a box that only a press can close ends the run.
    bool quitWhenWaitingForPress = false;
};

void InstallUpdate(const UpdateOptions& options = {});
// The update panel's widgets, by the names the panel finds them (tests build a panel from it).
engine::TemplateNode GameUpdatePanelTemplate();

} // namespace vor
