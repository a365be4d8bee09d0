#pragma once
// The interface's component kinds by name, and the members that tweens bind by name.

namespace vor {

void RegisterInterfaceKinds();

} // namespace vor
