#pragma once
// A scripted player for headless runs: steps read one a line from a file, each waiting (game
// time, LoginSettings.playerStepWaitSeconds) until a widget path of an open window is active,
// then acting on it:
//     click GameLoginPanel/UI_Login/Btn_Start
// (a click also takes the path of an active scene object, for a screen that is not a window:
//     click BattleScreen/DialogPlane/UI_Collider)
//     type GameLoginPanel/UI_Login/UI_UserName/Btn_Enter player01
//     toggle GameLoginPanel/UI_Service/UI_Agreement/Btn_Agree on
// Blank lines and lines starting with '#' are skipped. A step that times out ends the run
// through the application's quit with exit status 3 and a line naming it. A step written after
// "maybe" (a box shown only on a first run, say) is passed over once the next step's widget is
// active, or when it times out:
//     maybe click GameLoginPanel/UI_UserAgreement/Window1/Btn_Accept
// A tap presses the mouse, for one frame, where a scene object (a path from a root object, as
// GameObject.Find reads it) shows through the camera under its root, or the main camera:
//     tap GalaxyBigMap/Stars/Star_Sol

#include "platform/engine/core/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace vor::engine {
class GameObject;
}

namespace vor::Login {

class LoginScriptedPlayer : public engine::MonoBehaviour {
public:
    struct Step {
        enum class Kind { Click, Type, Toggle, Tap } kind = Kind::Click;
        std::string path;
        std::string text; // type: the text; toggle: "on" or "off"
        std::string line;
        bool optional = false;
    };
    static constexpr int kTimeoutExitCode = 3;

    // The steps of a script text; nothing (with an error line naming the line) for a bad line.
    static std::optional<std::vector<Step>> Parse(const std::string& script);
    // Reads a script file and starts a player on a kept object; false when it cannot.
    static bool Start(const std::string& path);
    // The widget at "Window/child/path" of an open window, or nullptr.
    static engine::GameObject* FindWidget(const std::string& path);
    // The active scene object at "Root/child/path" (the root also as its copy, "Root(Clone)"),
    // or nullptr.
    static engine::GameObject* FindSceneObject(const std::string& path);

    std::vector<Step> steps;
    std::size_t next = 0;
    float waited = 0.0f;
    bool pressed = false; // a tap's button is down until the next frame

protected:
    void Update() override;
};

} // namespace vor::Login
