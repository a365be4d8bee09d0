/*
 * Plays a text script against the live UI, starting at most one step a frame. Start reads the file
 * and has Parse check the whole text before it creates the object that carries the steps, so one
 * bad line means that nothing runs. Update looks up the path of steps[next] each frame and acts on
 * the object once it is found; until then waited grows, which in the end skips an optional step or
 * quits the application. Progress between frames lives only in next, waited and pressed.
 */
#include "login/LoginScriptedPlayer.h"

#include "login/settings/LoginSettings.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIToggle.h"
#include "shell/scenes/SceneController.h"

#include <fstream>
#include <sstream>

namespace vor::Login {

// The path ends at the first white space and the text is the rest of the line: "maybe type A/B
// hello world" gives optional, Type, path "A/B" and text "hello world". A type step may have no
// text, while click and tap reject one.
std::optional<std::vector<LoginScriptedPlayer::Step>> LoginScriptedPlayer::Parse(const std::string& script) {
    VOR_HOOK(&LoginScriptedPlayer::Parse, script);
    std::vector<Step> steps;
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in the error matches the line in the file.
        ++number;
        // Start opens the file in binary, so a CRLF line still ends in '\r' here; left in place,
        // it would turn "on" into "on\r" and fail the toggle check.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string verb;
        Step step;
        step.line = line;
        words >> verb;
        if (verb == "maybe") {
            step.optional = true;
            words >> verb;
        }
        words >> step.path;
        // With nothing after the path the read fails and text stays empty, which is what click and
        // tap need.
        std::getline(words >> std::ws, step.text);
        bool ok = !step.path.empty();
        if (verb == "click") {
            step.kind = Step::Kind::Click;
            ok = ok && step.text.empty();
        } else if (verb == "type") {
            step.kind = Step::Kind::Type;
        } else if (verb == "toggle") {
            step.kind = Step::Kind::Toggle;
            ok = ok && (step.text == "on" || step.text == "off");
        } else if (verb == "tap") {
            step.kind = Step::Kind::Tap;
            ok = ok && step.text.empty();
        } else {
            ok = false;
        }
        if (!ok) {
            log::ErrorAt("LoginScriptedPlayer.Parse", "line " + std::to_string(number) + " is not a step: " + line);
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

bool LoginScriptedPlayer::Start(const std::string& path) {
    VOR_HOOK(&LoginScriptedPlayer::Start, path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::ErrorAt("LoginScriptedPlayer.Start", "cannot read '" + path + "'");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<std::vector<Step>> steps = Parse(text.str());
    if (!steps) {
        return false;
    }
    engine::GameObject* go = engine::GameObject::Create("LoginScriptedPlayer");
    // The player has to survive scene loads, as a script may run from the login window into later
    // screens.
    engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<LoginScriptedPlayer>()->steps = std::move(*steps);
    return true;
}

// For "GameLoginPanel/UI_Login/Btn_Start" the window is "GameLoginPanel" and the child
// "UI_Login/Btn_Start". With a child path, a matching window where the child is absent or inactive
// does not end the search; with a bare window name the first match decides.
engine::GameObject* LoginScriptedPlayer::FindWidget(const std::string& path) {
    VOR_HOOK(&LoginScriptedPlayer::FindWidget, path);
    const std::size_t slash = path.find('/');
    const std::string window = path.substr(0, slash);
    for (SceneController* controller : engine::Object::FindObjectsOfType<SceneController>()) {
        engine::GameObject* root = controller->gameObject();
        if (!root || (root->name() != window && root->name() != window + "(Clone)")) {
            continue;
        }
        if (slash == std::string::npos) {
            return root->activeInHierarchy() ? root : nullptr;
        }
        engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) {
            return t->gameObject();
        }
    }
    return nullptr;
}

engine::GameObject* LoginScriptedPlayer::FindSceneObject(const std::string& path) {
    VOR_HOOK(&LoginScriptedPlayer::FindSceneObject, path);
    if (engine::GameObject* go = engine::GameObject::Find(path)) {
        return go;
    }
    // Only the root gets the suffix: "BattleScreen/DialogPlane/UI_Collider" is tried again as
    // "BattleScreen(Clone)/DialogPlane/UI_Collider".
    const std::size_t slash = path.find('/');
    return engine::GameObject::Find(slash == std::string::npos
                                        ? path + "(Clone)"
                                        : path.substr(0, slash) + "(Clone)" + path.substr(slash));
}

void LoginScriptedPlayer::Update() {
    VOR_HOOK(&LoginScriptedPlayer::Update, this);
    // Must come before the early return below, or a tap that is the last step would leave the
    // button down.
    if (pressed) {
        engine::Input::SetMouseButton(0, false);
        pressed = false;
    }
    if (next >= steps.size() || engine::Application::isQuitting()) {
        return;
    }
    const Step& step = steps[next];
    engine::GameObject* go = step.kind == Step::Kind::Tap ? FindSceneObject(step.path) : FindWidget(step.path);
    if (go == nullptr && step.kind == Step::Kind::Click) {
        // A screen that is not a window (the battle screen) by its scene path.
        go = FindSceneObject(step.path);
        go = go != nullptr && go->activeInHierarchy() ? go : nullptr;
    }
    if (!go) {
        waited += engine::Time::deltaTime();
        const bool timedOut = waited > LoginSettings::Current().playerStepWaitSeconds;
        // The look ahead uses FindWidget alone, so an optional step before a scene object, or at
        // the end of the script, is passed over only by the timeout. Clearing waited gives the
        // next step its full time.
        if (step.optional && (timedOut || (next + 1 < steps.size() && FindWidget(steps[next + 1].path)))) {
            waited = 0.0f;
            ++next;
        } else if (timedOut) {
            ui::ScreenLog::Write("LoginScriptedPlayer: step " + std::to_string(next + 1) + " timed out: " + step.line);
            engine::Application::Quit(kTimeoutExitCode);
        }
        return;
    }
    waited = 0.0f;
    // Moves only the index; step still refers to the entry being played.
    ++next;
    switch (step.kind) {
    case Step::Kind::Click:
        ui::UIEventListener::Click(go);
        break;
    case Step::Kind::Type:
        if (auto* input = go->GetComponent<ui::UIInput>()) {
            input->Type(step.text);
        }
        break;
    case Step::Kind::Toggle:
        // Clicks only when the state differs, so "on" leaves a toggle that is already on as it is.
        if (auto* toggle = go->GetComponent<ui::UIToggle>(); toggle && toggle->value() != (step.text == "on")) {
            ui::UIEventListener::Click(go);
        }
        break;
    case Step::Kind::Tap: {
        engine::Transform* root = go->transform()->root();
        const engine::Camera* camera = root->gameObject()->GetComponentInChildren<engine::Camera>();
        if (camera == nullptr) {
            camera = engine::Camera::main();
        }
        if (camera != nullptr) {
            // The position is set before the button goes down, so the press is read at the tapped
            // object.
            engine::Input::SetMousePosition(camera->WorldToScreenPoint(go->transform()->position()));
            engine::Input::SetMouseButton(0, true);
            pressed = true;
        }
        break;
    }
    }
}

} // namespace vor::Login
