#pragma once
// The window template "Prefabs/UI/GameLoginPanel": every widget path the login panel binds.

namespace vor::Login {

inline constexpr int kNameCharacterLimit = 16;
inline constexpr int kPasswordCharacterLimit = 16;

void RegisterGameLoginPanelTemplate();

} // namespace vor::Login
