#pragma once
// The battle's start-up step: names the battle's layers ("spaceship", "skill", "shield" ...),
// registers the component kinds that ship and skill templates name, so templates read from
// data carry them (the ship unit "Core" with its explosion fields "bigBang.name" and
// "bigBang.delayTime"; the weapon part "WeaponController" with "angle"; "Muzzle" with
// "MuzzleTag" and "batterTypeList"; "Tactical"; a skill body's contact relay
// "SkillCollider"), and the headless battle scene. Call it before any template is read;
// calling it again changes nothing.

#include <string_view>

namespace vor {

// The engine scene a battle plays in: its root object "BattleScene" carries the scene root
// (GameManager), which starts the battle the builder has handed over. Scripts name it as
// the builder's battle scene before they load it.
inline constexpr std::string_view kBattleSceneName = "BattleScene";

void InstallBattle();

} // namespace vor
