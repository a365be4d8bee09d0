/*
 * Builds the update panel's widget tree as template data and connects the update layer to the
 * engine and the shell. Small helpers make nodes, which are nested by value into one tree whose
 * root carries the panel component. The install step then sets the panel's quit flag, registers
 * the component by name, stores the tree under its resource path and supplies the download client
 * and the resource version to other layers. Node names and nesting are the contract with code that
 * finds widgets by path.
 */
#include "update/InstallUpdate.h"

#include "login/settings/UpdateVersionQuery.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Template.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UIWidget.h"
#include "shell/scenes/SceneController.h"
#include "update/GUManager.h"
#include "update/GameUpdatePanel.h"
#include "update/MyDownloadClient.h"

namespace vor {

namespace {
using engine::TemplateNode;

// Arguments are taken by value and moved on, so a subtree passed with std::move ends up in the new
// node. `active` comes last, so a bare node that starts hidden must still pass {} twice, as
// Loading_Collider does.
TemplateNode Node(std::string name, std::vector<engine::ComponentFactory> components = {},
                  std::vector<TemplateNode> children = {}, bool active = true) {
    TemplateNode node;
    node.name = std::move(name);
    node.components = std::move(components);
    node.children = std::move(children);
    node.active = active;
    return node;
}
TemplateNode Label(std::string name) {
    return Node(std::move(name), {engine::MakeComponent<ui::UILabel>()});
}
TemplateNode Button(std::string name, bool active = true) {
    return Node(std::move(name), {engine::MakeComponent<ui::UIButton>()}, {}, active);
}
} // namespace

// Names repeat between groups (Btn_Exit sits under UI_Tip, UI_NewVersion and UI_Update), so only
// the path identifies a widget; renaming or moving a node breaks its lookups.
TemplateNode GameUpdatePanelTemplate() {
    // The version notice: a page template and a dot template that the panel clones.
    TemplateNode page =
        Node("UI_Comment", {},
             {Node("UI_Page", {},
                   {Node("ScrollView", {engine::MakeComponent<ui::UIScrollView>()}, {Label("Label_Content")}),
                    Node("UI_ScrollBar", {engine::MakeComponent<ui::UIScrollBar>()})}),
              Node("Texture", {engine::MakeComponent<ui::UITexture>()})},
             false);
    // Must run before the std::move into the tree below, after which the local no longer holds the
    // node.
    engine::MakeClonable(page);
    TemplateNode point = Node("UI_Point", {engine::MakeComponent<ui::UISprite>()}, {}, false);
    engine::MakeClonable(point);
    // Two nodes are called Grid: UI_NewVersion/Grid holds the dot, UI_NewVersion/ScrollView_H/Grid
    // the page. UI_Wait starts active inside the hidden group, matching the view's waitShown
    // default. Btn_Turn and its arrows are each inactive, so an arrow appears only once both it
    // and its parent are activated.
    TemplateNode version =
        Node("UI_NewVersion", {},
             {Label("Label_Version"), Button("Btn_Update"), Button("Btn_Late"), Button("Btn_Exit"),
              Node("Grid", {engine::MakeComponent<ui::UIGrid>()}, {std::move(point)}),
              Node("ScrollView_H", {engine::MakeComponent<ui::UIPanel>()},
                   {Node("Grid", {engine::MakeComponent<ui::UIGrid>()}, {std::move(page)})}),
              Node("Btn_Turn", {}, {Button("Btn_Left", false), Button("Btn_Right", false)}, false), Node("UI_Wait")},
             false);

    // In UI_Sure, Btn_Ok sits beside UI_Btn, so the yes/no pair can be switched as one node.
    TemplateNode panel = Node(
        "GameUpdate",
        // A window root too, so a scripted player finds its buttons.
        {engine::MakeComponent<GameUpdatePanel>(), engine::MakeComponent<SceneController>()},
        {Label("Label_Tip"), Label("Label_Tip_IphoneX"),
         Node("UI_Tip", {}, {Label("Label_Tip_1"), Button("Btn_Exit")}, false), std::move(version),
         Node("UI_Update", {}, {Label("Label_Tip_1"), Button("Btn_Exit"), Button("Btn_Update")}, false),
         Node("UI_Warning", {}, {Node("UI_Slider", {engine::MakeComponent<ui::UISlider>()}), Label("Label_Update")},
              false),
         Node("UI_Sure", {},
              {Label("Label_Msg"), Button("Btn_Ok"), Node("UI_Btn", {}, {Button("Btn_Yes"), Button("Btn_No")})}, false),
         Node("Loading_Collider", {}, {}, false),
         Node("UI_Announce", {},
              {Label("Label_Title"),
               Node("ScrollView", {engine::MakeComponent<ui::UIScrollView>()}, {Label("Label_Content")}),
               Button("Btn_Confirm")},
              false),
         Label("Version_Tip")});
    return panel;
}

// The quit flag is static: a later call with default options turns it off again.
void InstallUpdate(const UpdateOptions& options) {
    GameUpdatePanel::quitWhenWaitingForPress = options.quitWhenWaitingForPress;
    engine::ComponentRegistry::Register<GameUpdatePanel>("GameUpdatePanel");
    engine::Resources::AddTemplate("Prefabs/GameUpdate", engine::Template(GameUpdatePanelTemplate()));
    MyDownloadClient::Register();
    // Reads resVersion at query time, so a value set after installation is still seen.
    UpdateVersionQuery::resVersion = [] { return GUManager::Instance().resVersion; };
}

} // namespace vor
