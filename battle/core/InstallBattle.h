#pragma once
// The battle's start-up step: registers the component kinds that ship templates name, so
// templates read from data carry them (the ship unit "Core" and its explosion fields
// "bigBang.name" and "bigBang.delayTime"). Call it before any template is read; calling it
// again changes nothing.

namespace vor {

void InstallBattle();

} // namespace vor
