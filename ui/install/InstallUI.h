#pragma once
// The interface folder's start-up step: registers its packaged layouts (the notice centre,
// "SureContinuePanel") and the packaged language tables ("Languages/<name>" from the data
// folder's Languages/<name>.csv or .txt) in the engine's resources, and gives the toolkit's
// localization its tables from the same files (a language's column); puts the drawing pools
// under the toolkit and announces every click to the scripts ("GobalClickEvent").

namespace vor {

void InstallUI();

} // namespace vor
