#pragma once
// The shell's install step, run once before the first frame, after the install steps of the
// layers below: it reads the deployment settings, fills every lower seam the shell owns
// (start-up settings, core secrets, the network host's scene-manager and notice queries, the
// notice centre's information line) and registers the shell's scene "LoginScene".

#include <cstdint>
#include <optional>
#include <string>

namespace vor {

struct ShellOptions {
    // One JSON object: "platformServer" (text), "platformPort" (integer), "rsaPrivateKey",
    // "customEncryptKey", "xorEncryptKey", "codeUtilKey" (texts). A member of the wrong type
    // gives one error line naming it and keeps its default.
    std::optional<std::string> settingsFile;
    // HOST:PORT, over the settings file.
    std::optional<std::string> platformServer;
};

// False (with an error line) when the settings file or the server flag cannot be used.
bool InstallShell(const ShellOptions& options = {});

// Reads the deployment settings file into AppConst and CoreSettings.
bool LoadDeploymentSettings(const std::string& path);
// "host:port" into the platform server's address and port.
bool SetPlatformServer(const std::string& hostPort);

// The default panels' templates: "ReconnectPanel" with its tip controller, and an empty window
// with a SceneController for each of "Panel", "WindowPanel", "TaskGuidePanel" and
// "GameLoginPanel" that no owner has registered yet.
void RegisterDefaultPanels();

// The scene builder of "LoginScene": "CameraRoot" (kept across loads) with the root scene
// manager, "Main Camera", "UI Root" (with "Camera", "ClearCamera", "Guild") and "UI3DCamera".
void BuildLoginScene();
// The seams the player settings, the lifecycle and the camera helpers fill (InstallShell runs it).
void FillShellServiceSeams();

} // namespace vor
