#pragma once
// The packaged layouts of this folder: the notice centre with its windows and templates, and
// the confirmation panel "SureContinuePanel". They are scene-object templates, registered in
// the packaged resources by InstallUI.

#include <string_view>

#include "platform/engine/core/Template.h"

namespace vor {

namespace layouts {
inline constexpr std::string_view kNoticeCentre = "UI/MessageManager";
inline constexpr std::string_view kSureContinuePanel = "SureContinuePanel";
} // namespace layouts

// The notice centre: the MessageManager on the root with every window, template and overlay
// its fields name, wired to them.
engine::Template NoticeCentreTemplate();
// The confirmation panel: "Label_Desc" and the two buttons under "UI_Btn".
engine::Template SureContinuePanelTemplate();

} // namespace vor
