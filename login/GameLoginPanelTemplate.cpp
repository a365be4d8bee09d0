#include "login/GameLoginPanelTemplate.h"

#include "login/GameLoginPanel.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Template.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIWidget.h"
#include "shell/scenes/SceneController.h"
#include "ui/anim/UIAnimationGroup.h"

#include <initializer_list>

namespace vor::Login {

namespace {

using engine::MakeComponent;
using engine::TemplateNode;

TemplateNode Node(const char* name, std::initializer_list<TemplateNode> children = {}, bool active = true) {
    TemplateNode node{.name = name};
    node.active = active;
    node.children = children;
    return node;
}

template <class T> TemplateNode With(TemplateNode node) {
    node.components.push_back(MakeComponent<T>());
    return node;
}

TemplateNode Label(const char* name) { return With<ui::UILabel>(Node(name)); }
TemplateNode Button(const char* name, std::initializer_list<TemplateNode> children = {}) {
    return With<ui::UIButton>(Node(name, children));
}
TemplateNode Toggle(const char* name) { return With<ui::UIToggle>(Node(name)); }
TemplateNode Input(const char* name, int limit) {
    TemplateNode node = Node(name);
    node.components.push_back(MakeComponent<ui::UIInput>([limit](ui::UIInput& input) { input.characterLimit = limit; }));
    return node;
}
TemplateNode Grid(const char* name) { return With<ui::UIGrid>(Node(name)); }
TemplateNode Links() {
    return Node("UI_Agreement", {Button("Lab_linkMorvane"), Button("Lab_Privacy"), Button("Lab_Child")});
}

} // namespace

void RegisterGameLoginPanelTemplate() {
    TemplateNode row = Button("Btn_Server", {Node("UI_Select"), Label("Label_Server"), Label("Label_State")});
    row.active = false;
    engine::MakeClonable(row);

    TemplateNode logo = Node("Panel_Logo", {Button("Logo_Bg"), With<engine::Animator>(Node("Logo_Effect"))}, false);
    logo.components.push_back(MakeComponent<UIAnimationGroup>());

    TemplateNode serverList = Node(
        "UI_Server",
        {Node("Scroll View",
              {row, With<ui::UITable>(Node("Table", {Node("UI_Histroy", {Label("Label_Server"), Grid("Grid")}),
                                                       Node("UI_Current", {Grid("Grid")})}))})});
    serverList.components.push_back(MakeComponent<UIAnimationGroup>());

    TemplateNode root = Node(
        "GameLoginPanel",
        {
            Node("UI_Announce",
                 {Label("Label_Title"), Node("ScrollView", {Label("Label_Content")}), Button("Btn_Confirm")}, false),
            Node("UI_Warning", {With<ui::UISlider>(Node("UI_Slider")), Label("Label_Update")}, false),
            Label("Label_Tip"),
            Node("UI_Login",
                 {Node("UI_UserName", {Input("Btn_Enter", kNameCharacterLimit)}),
                  Node("UI_PassWord", {Input("Btn_Enter", kPasswordCharacterLimit)}), Button("Btn_Start"),
                  Node("UI_Agree", {Toggle("Btn_Select")}), Button("Btn_Register"), Button("Btn_Forget")},
                 false),
            Node("UI_LoginSDK",
                 {Button("Btn_Start"),
                  With<ui::UITable>(Node("UI_Morvane", {Button("Btn_Visitor"), Button("Btn_Orrin"), Button("Btn_Vessin"),
                                                        Button("Btn_QRCode"), Button("Btn_IOS")}))},
                 false),
            Button("Btn_Logout"),
            Node("UI_Service",
                 {Button("Btn_Server", {Label("Label_Server")}), serverList, Button("Btn_Login"),
                  Node("UI_Agreement", {Toggle("Btn_Agree"), Button("Lab_linkMorvane"), Button("Lab_Privacy"),
                                        Button("Lab_Child")})},
                 false),
            Node("UI_UserAgreement",
                 {Node("Window1", {Button("Btn_Exit"), Button("Btn_Refuse"), Button("Btn_Accept"), Links()})}, false),
            Node("UI_ProtocolTips", {Node("UI_Btn", {Button("Btn_Yes"), Button("Btn_No")})}, false),
            logo,
            Node("Panel_Btn", {Button("Btn_Replay")}),
            Button("Btn_KeFu"),
            Node("UI_Tip", {Label("Label_Tip"), Button("Btn_Exit")}, false),
            Label("Label_Version"),
        });
    root.components.push_back(MakeComponent<SceneController>());
    root.components.push_back(MakeComponent<GameLoginPanel>());
    engine::Resources::AddTemplate("Prefabs/UI/GameLoginPanel", engine::Template(root));
}

} // namespace vor::Login
