#include "update/InstallUpdate.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "update/GameUpdatePanel.h"

namespace vor {

void InstallUpdate(const UpdateOptions& options) {
    GameUpdatePanel::quitWhenWaitingForPress = options.quitWhenWaitingForPress;
    engine::ComponentRegistry::Register<GameUpdatePanel>("GameUpdatePanel");
    engine::TemplateNode panel{.name = "GameUpdate"};
    panel.components.push_back(engine::MakeComponent<GameUpdatePanel>());
    engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(panel));
}

} // namespace vor
