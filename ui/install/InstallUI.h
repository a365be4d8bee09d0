#pragma once
// The interface folder's start-up step: registers its packaged layouts (the notice centre,
// "SureContinuePanel") and the packaged language tables ("Languages/<name>" from the data
// folder's Languages/<name>.csv or .txt) in the engine's resources; puts the drawing pools
// under the toolkit and announces every click to the scripts ("GobalClickEvent").

namespace vor {

void InstallUI();

} // namespace vor
