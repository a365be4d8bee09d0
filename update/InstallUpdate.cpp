#include "update/InstallUpdate.h"

#include "login/UpdateVersionQuery.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "shell/SceneController.h"
#include "update/GUManager.h"
#include "update/GameUpdatePanel.h"
#include "update/MyDownloadClient.h"

namespace vor {

void InstallUpdate(const UpdateOptions& options) {
    GameUpdatePanel::quitWhenWaitingForPress = options.quitWhenWaitingForPress;
    engine::ComponentRegistry::Register<GameUpdatePanel>("GameUpdatePanel");
    engine::TemplateNode panel{.name = "GameUpdate"};
    panel.components.push_back(engine::MakeComponent<GameUpdatePanel>());
    // A window root, so a scripted player finds its buttons.
    panel.components.push_back(engine::MakeComponent<SceneController>());
    engine::TemplateNode version{.name = "UI_NewVersion", .active = false};
    for (const char* button : {"Btn_Update", "Btn_Late", "Btn_Exit"}) {
        version.children.push_back(engine::TemplateNode{.name = button});
    }
    panel.children.push_back(std::move(version));
    engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(panel));
    MyDownloadClient::Register();
    UpdateVersionQuery::resVersion = [] { return GUManager::Instance().resVersion; };
}

} // namespace vor
