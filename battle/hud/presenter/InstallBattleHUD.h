#pragma once
// The battle screen's start-up step: registers its panels by name and fills the battle's screen seams.
// Call it after the layers below have installed; calling it again changes nothing.

namespace vor {

void InstallBattleHUD();

} // namespace vor
