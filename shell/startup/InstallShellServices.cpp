// The seams of the lower layers that the player settings, the lifecycle and the camera
// helpers fill.
#include "battle/rules/BattleHost.h"
#include "core/framework/AppServices.h"
#include "net/NetworkHost.h"
#include "shell/host/WidgetLuaTools.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SettingManager.h"
#include "shell/scenes/SoundManager.h"
#include "shell/startup/InstallShell.h"

namespace vor {

// Fills callbacks that lower layers call without including the shell's classes. Each one looks up
// its instance or static at the time of the call, so InstallShell can run this before any scene or
// sound object exists.
void FillShellServiceSeams() {
    using Manager::SceneManager;
    using Manager::SettingManager;
    // Reads the flag at each query, so a later change of Encry is seen.
    AppServices::SetEncryQuery([] { return SettingManager::Encry; });
    auto& host = Network::NetworkHost::Host();
    host.ShowNewVersion = [] {
        // With no root scene manager the request is dropped.
        if (SceneManager* root = SceneManager::Instance()) {
            root->ShowNewVersion();
        }
    };
    host.SetGStatus = [](std::string_view name) {
        static constexpr std::pair<std::string_view, GStatus> kNames[] = {
            {"None", GStatus::None}, {"Login", GStatus::Login}, {"SelectService", GStatus::SelectService},
            {"Home", GStatus::Home}};
        // The name must match exactly: "Home" sets GStatus::Home, while "home" or any name not in
        // the table leaves the status as it is.
        for (const auto& [n, s] : kNames) {
            if (n == name) {
                SceneManager::SetGStatus(s);
            }
        }
    };
    BattleHost& battle = BattleHost::Instance();
    battle.GetPlayerSetting = [](std::string_view name) {
        // An unknown setting name falls through the comparisons to false, so the battle cannot
        // tell it from a setting that is switched off.
        const SettingManager& s = SettingManager::Instance();
        if (name == "StartLense") {
            return s.StartLense();
        }
        if (name == "CameraRotate") {
            return s.CameraRotate();
        }
        if (name == "LineUp") {
            return s.LineUp();
        }
        if (name == "SeniorCommand") {
            return s.SeniorCommand();
        }
        return false;
    };
    battle.PopWindow = [](std::string_view name, bool inAnimation, bool outAnimation) {
        SceneManager::Pop(std::string(name), inAnimation, outAnimation);
    };
    battle.GetCamera = [](CameraType type) { return WidgetLuaTools::GetCamera(type); };
    battle.SetBGMMute = [](bool mute) {
        // Mute requests made while there is no sound manager are lost, not kept for later.
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->SetBGMMute(mute);
        }
    };
    battle.SetSkyBox = [](engine::Material* material) { WidgetLuaTools::SetSkyBox(material); };
    battle.SetCameraProperty = [](std::string_view fileName, engine::Camera* camera, std::function<void()> done) {
        // `done` is handed over by move, so calling it is up to SetCameraProperty from here on.
        WidgetLuaTools::SetCameraProperty(fileName, camera, std::move(done));
    };
}

} // namespace vor
