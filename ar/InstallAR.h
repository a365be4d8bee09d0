#pragma once
// The AR layer's start-up step: registers its component kinds by name and fills the battle's AR seam.
// Call it after the layers below have installed; calling it again only fills the seams again.

namespace vor {

void InstallAR();

} // namespace vor
