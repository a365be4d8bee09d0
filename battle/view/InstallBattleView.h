#pragma once
// The battle view's start-up step: registers its component kinds by name and fills the battle's view seams.
// Call it after the layers below have installed; calling it again changes nothing.

namespace vor {

void InstallBattleView();

} // namespace vor
