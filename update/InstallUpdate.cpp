#include "update/InstallUpdate.h"

#include "login/UpdateVersionQuery.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "update/GUManager.h"
#include "update/GameUpdatePanel.h"
#include "update/MyDownloadClient.h"

namespace vor {

void InstallUpdate(const UpdateOptions& options) {
    GameUpdatePanel::quitWhenWaitingForPress = options.quitWhenWaitingForPress;
    engine::ComponentRegistry::Register<GameUpdatePanel>("GameUpdatePanel");
    engine::TemplateNode panel{.name = "GameUpdate"};
    panel.components.push_back(engine::MakeComponent<GameUpdatePanel>());
    engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(panel));
    MyDownloadClient::Register();
    UpdateVersionQuery::resVersion = [] { return GUManager::Instance().resVersion; };
}

} // namespace vor
