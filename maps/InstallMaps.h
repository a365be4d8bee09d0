#pragma once
// The maps' start-up step: registers their component kinds by name and fills the seams they serve.
// Call it after the layers below have installed; calling it again changes nothing.

namespace vor {

void InstallMaps();

} // namespace vor
