#pragma once
// The battle's start-up step: registers the component kinds that ship templates name, so
// templates read from data carry them (the ship unit "Core" and its explosion fields
// "bigBang.name" and "bigBang.delayTime"), and the headless battle scene. Call it before any
// template is read; calling it again changes nothing.

#include <string_view>

namespace vor {

// The engine scene a battle plays in: its root object "BattleScene" carries the scene root
// (GameManager), which starts the battle the builder has handed over. Scripts name it as
// the builder's battle scene before they load it.
inline constexpr std::string_view kBattleSceneName = "BattleScene";

void InstallBattle();

} // namespace vor
