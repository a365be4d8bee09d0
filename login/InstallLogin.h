#pragma once
// The login layer's install step, run after the shell's: reads the login settings, fills the
// seams the login layer owns (the SDK layer's login requests, the host lookup, the login-game
// telemetry and the notice centre's samples, the shell's login bridge, the network layer's login
// handlers and requests),
// registers the window template "GameLoginPanel", binds the SDK façade for scripts, registers the login
// components by name and the built-in scene "Logo" (one logo by default).

#include <optional>
#include <string>

namespace vor {

struct LoginOptions {
    // The deployment settings file (JSON); its login members are read, the rest left alone.
    std::optional<std::string> settingsFile;
    // The number of logos of the built-in "Logo" scene.
    int logoCount = 1;
    // A scripted player's steps (vorthane --player FILE); none: nothing is pressed.
    std::optional<std::string> playerFile = std::nullopt;
};

bool InstallLogin(const LoginOptions& options = {});

// Fills the SDK layer's requests to the login controllers (Account::LoginRequests: the login
// check, the logouts); part of InstallLogin.
void FillLoginRequests();

// The scene builder of "Logo": an object "Logo" with the component and `logoCount` inactive
// logo widgets, and a hidden loader circle.
void BuildLogoScene(int logoCount);

} // namespace vor
