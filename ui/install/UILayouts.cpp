/*
 * Builds two object trees as plain TemplateNode data: the notice centre and the confirmation
 * panel. Small helpers make a node, a component factory or a wire, and the window builders nest
 * them into subtrees. In the notice centre the wires link the tree together: each one climbs from
 * its object to an owner component and stores the object, or a component of it, in a field there.
 * Owners therefore have to be in place before the wires below them run, and in a component list a
 * wire stands after the components it looks up. The confirmation panel has no wires, so its
 * objects can be told apart only by their names.
 */
#include "ui/install/UILayouts.h"

#include <functional>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/notice/MessageManager.h"
#include "ui/windows/GuestMessageController.h"

namespace vor {
namespace {

using engine::ComponentFactory;
using engine::GameObject;
using engine::TemplateNode;

// Arguments come by value and are moved on, so nested calls pass whole subtrees upward without
// copying them. With `active` false, the object and all below it start hidden.
TemplateNode Node(std::string name, std::vector<ComponentFactory> components = {},
                  std::vector<TemplateNode> children = {}, bool active = true) {
    TemplateNode node;
    node.name = std::move(name);
    node.active = active;
    node.components = std::move(components);
    node.children = std::move(children);
    return node;
}

// Called without an argument, this hands an empty std::function to MakeComponent, and the
// component keeps its own defaults.
template <class T> ComponentFactory Add(std::function<void(T&)> init = {}) {
    return engine::MakeComponent<T>(std::move(init));
}

// Sets a field of the nearest `Owner` above (or on) the object to something of the object.
template <class Owner> ComponentFactory Wire(std::function<void(Owner&, GameObject&)> link) {
    // The link is moved into the factory because the factory outlives the builder call that made
    // it.
    return [link = std::move(link)](GameObject& go) {
        // With no Owner on the way up, the link is skipped silently and the field keeps its value,
        // so moving a node out from under its owner shows up only as an unset field.
        if (Owner* owner = go.GetComponentInParent<Owner>()) {
            link(*owner, go);
        }
    };
}

ComponentFactory Label(int fontSize = 20) {
    return Add<ui::UILabel>([fontSize](ui::UILabel& l) { l.fontSize = fontSize; });
}

// The three values are captured by copy, since the setup runs after this call has returned.
ComponentFactory Alpha(float from, float to, float duration) {
    return Add<ui::TweenAlpha>([=](ui::TweenAlpha& t) {
        t.from = from;
        t.to = to;
        t.duration = duration;
    });
}

// The pop-up group of a window: one take, the window's own tweens.
ComponentFactory PopupGroup() {
    return Add<UIAnimationGroup>([](UIAnimationGroup& g) {
        auto take = std::make_shared<UITweenTake>();
        // The take points at the object that carries the group, so the same helper fits each
        // window without looking anything up by name.
        take->go = g.gameObject();
        take->playType = UITweenTake::ePlayType::Tweens;
        g.tweenTakes.push_back(std::move(take));
    });
}

// A self-closing text window: label "Label", a fade and a pop-up group.
TemplateNode WarningWindow(std::string name, engine::Ref<WarningMessageController> MessageManager::*field) {
    // The pointer to member says which MessageManager field receives the window, so one builder
    // serves all four warning slots. With &MessageManager::warningMessage, the wire ends by
    // setting mm.warningMessage. The window starts inactive.
    TemplateNode window =
        Node(name,
             {Add<ui::UIWidget>(), Alpha(0.0f, 1.0f, 0.2f), PopupGroup(), Add<WarningMessageController>(),
              Wire<MessageManager>([field](MessageManager& mm, GameObject& go) {
                  // The controller, the tween and the group are looked up on this same object, so
                  // this wire has to stay behind them in the component list.
                  auto* w = go.GetComponent<WarningMessageController>();
                  w->tween = go.GetComponent<ui::TweenAlpha>();
                  w->aniGroup = go.GetComponent<UIAnimationGroup>();
                  mm.*field = w;
              })},
             {Node("Label", {Label(), Wire<WarningMessageController>([](WarningMessageController& w, GameObject& go) {
                                 // The nearest controller above is the one of this window, so the
                                 // four windows can all use the name "Label" without mixing up
                                 // their labels.
                                 w.label = go.GetComponent<ui::UILabel>();
                             })})},
             false);
    return window;
}

// A message box: title, message and the two buttons in a button table.
template <class Box> TemplateNode BoxWindow(std::string name, std::function<void(MessageManager&, Box*)> assign) {
    // The flag picks the target field, as the conditional yields the field itself: `true` fills
    // btnOkGo and labelOk, `false` fills btnCancelGo and labelCancel. Both buttons start inactive,
    // so whoever opens the box has to switch on the ones it needs.
    const auto button = [](std::string buttonName, bool ok) {
        return Node(std::move(buttonName),
                    {Add<ui::UIWidget>(), Add<ui::UIButton>(),
                     Wire<BoxMessageController>(
                         [ok](BoxMessageController& b, GameObject& go) { (ok ? b.btnOkGo : b.btnCancelGo) = &go; })},
                    {Node("Label", {Label(), Wire<BoxMessageController>([ok](BoxMessageController& b, GameObject& go) {
                                        (ok ? b.labelOk : b.labelCancel) = go.GetComponent<ui::UILabel>();
                                    })})},
                    false);
    };
    // Box has to be reachable as a BoxMessageController, because the title, message, table and
    // buttons all wire themselves through that type, also when Box is BoxMessageController2.
    return Node(std::move(name),
                {Add<ui::UIPanel>([](ui::UIPanel& p) { p.depth = 50; }), Alpha(0.0f, 1.0f, 0.2f), Add<Box>(),
                 Wire<MessageManager>([assign](MessageManager& mm, GameObject& go) {
                     // Looked up by the concrete type, so `assign` can store it in a field of that
                     // type without a cast.
                     auto* box = go.GetComponent<Box>();
                     box->tween = go.GetComponent<ui::TweenAlpha>();
                     assign(mm, box);
                 })},
                {Node("Title", {Label(), Wire<BoxMessageController>([](BoxMessageController& b, GameObject& go) {
                                    b.labelTitle = go.GetComponent<ui::UILabel>();
                                })}),
                 Node("Message", {Label(), Wire<BoxMessageController>([](BoxMessageController& b, GameObject& go) {
                                      b.labelMessgge = go.GetComponent<ui::UILabel>();
                                  })}),
                 Node("Buttons",
                      {Add<ui::UITable>([](ui::UITable& t) {
                           t.padding = {10.0f, 0.0f};
                       }),
                       Wire<BoxMessageController>([](BoxMessageController& b, GameObject& go) {
                           b.btnTable = go.GetComponent<ui::UITable>();
                       })},
                      {button("Btn_Ok", true), button("Btn_Cancel", false)})},
                false);
}

// The hint template: label in a child, alpha, position and scale tweens on the root.
TemplateNode HintTemplate() {
    // The timings interlock when the three tweens start together: the scale grows from 0.5 to 1 in
    // the first 0.2, the rise of 120 waits for that delay and then takes 1.3, so it ends at 1.5,
    // just as the fade reaches zero. Change one of them and the others need the same look.
    TemplateNode hint =
        Node("commonHint",
             {Add<ui::UIWidget>(), Alpha(1.0f, 0.0f, 1.5f), Add<ui::TweenPosition>([](ui::TweenPosition& t) {
                  t.from = {0.0f, 0.0f, 0.0f};
                  t.to = {0.0f, 120.0f, 0.0f};
                  t.duration = 1.3f;
                  t.delay = 0.2f;
              }),
              Add<ui::TweenScale>([](ui::TweenScale& t) {
                  t.from = {0.5f, 0.5f, 1.0f};
                  t.to = {1.0f, 1.0f, 1.0f};
                  t.duration = 0.2f;
              })},
             {Node("Label", {Label(24)})});
    // This has to come before the next two steps: the node is handed over while it is still active
    // and has no wire. A wire that ran again on a clone below the MessageManager would point
    // commonHint at that clone instead of the template.
    engine::MakeClonable(hint);
    hint.active = false; // the template itself never shows
    hint.components.push_back(Wire<MessageManager>([](MessageManager& mm, GameObject& go) { mm.commonHint = &go; }));
    return hint;
}

TemplateNode TipTemplate() {
    TemplateNode tip = Node("messageTemplate", {}, {Node("Text", {Label()})});
    engine::MakeClonable(tip); // clones show at once
    tip.active = false;
    // Added after MakeClonable for the same reason as in HintTemplate: messageTemplate must go on
    // naming the template, not the latest clone.
    tip.components.push_back(
        Wire<MessageManager>([](MessageManager& mm, GameObject& go) { mm.messageTemplate = &go; }));
    return tip;
}

TemplateNode FlyTextTemplate() {
    TemplateNode fly = Node("flyTextGo", {Label(22)}, {}, false); // clones wait for their turn
    // Unlike in TipTemplate, the node is already inactive when it gets here, so the clones start
    // hidden too. Only the wire is held back until afterwards.
    engine::MakeClonable(fly);
    fly.components.push_back(Wire<MessageManager>([](MessageManager& mm, GameObject& go) { mm.flyTextGo = &go; }));
    return fly;
}

TemplateNode Marquee() {
    // The cell ends up beside Notice_Panel, not inside it, so the template itself lies outside the
    // clipped strip. Its wire climbs to the HorseLamp on the common parent.
    TemplateNode cell = Node("HorseCell", {Label(), Add<HorseCell>()});
    engine::MakeClonable(cell);
    // Switched off only after MakeClonable, as with the tip, so that this applies to the template
    // alone.
    cell.active = false;
    cell.components.push_back(
        Wire<HorseLamp>([](HorseLamp& lamp, GameObject& go) { lamp.txtCell = go.GetComponent<HorseCell>(); }));
    TemplateNode position = Node("Position");
    position.localPosition = {300.0f, 0.0f, 0.0f}; // the right edge of the visible strip
    return Node("horseLampMessage", {Add<HorseLamp>(), Wire<MessageManager>([](MessageManager& mm, GameObject& go) {
                                         mm.horseLampMessage = go.GetComponent<HorseLamp>();
                                     })},
                {Node("Notice_Panel", {Add<ui::UIPanel>([](ui::UIPanel& p) {
                          p.clipping = ui::UIPanel::Clipping::SoftClip;
                          // Centre x, centre y, width, height: the strip runs from x = -300 to x =
                          // 300. The 300 of "Position" is half of this width, so the two numbers
                          // have to change together.
                          p.baseClipRegion = {0.0f, 0.0f, 600.0f, 40.0f};
                      })},
                      {position}),
                 cell},
                false);
}

TemplateNode PowerPopup() {
    return Node(
        "powerShow",
        {Add<ui::UIWidget>(), Add<ui::TweenScale>([](ui::TweenScale& t) {
             // Only the start is given here; the scale ends at whatever TweenScale has as its
             // default `to`.
             t.from = {0.8f, 0.8f, 1.0f};
             t.duration = 1.2f;
         }),
         PopupGroup(), Add<FightPowerShowTips>(), Wire<MessageManager>([](MessageManager& mm, GameObject& go) {
             // The group is read from the same object, so PopupGroup has to stand before this wire
             // in the list.
             auto* tips = go.GetComponent<FightPowerShowTips>();
             tips->animationGroup = go.GetComponent<UIAnimationGroup>();
             mm.powerShow = tips;
         })},
        {Node("Title", {Label(), Wire<FightPowerShowTips>([](FightPowerShowTips& t, GameObject& go) {
                            t.LabelTitle = go.GetComponent<ui::UILabel>();
                        })}),
         Node("Power", {Label(), Wire<FightPowerShowTips>([](FightPowerShowTips& t, GameObject& go) {
                            t.labelPower = go.GetComponent<ui::UILabel>();
                        })}),
         Node("Effect", {Add<engine::Animator>(), Wire<FightPowerShowTips>([](FightPowerShowTips& t, GameObject& go) {
                             // The tips component gets both the object and its Animator. The node
                             // starts inactive, so the effect stays hidden until effextGo is
                             // switched on.
                             t.effextGo = &go;
                             t.effectAni = go.GetComponent<engine::Animator>();
                         })},
              {}, false)},
        false);
}

} // namespace

engine::Template NoticeCentreTemplate() {
    // MessageManager sits on the root, so each Wire<MessageManager> below climbs to this one
    // instance, however deep its node lies. Windows and overlays start inactive, while the
    // containers "messageList" and "Hints" stay active, since a clone placed under an inactive
    // parent would not show.
    TemplateNode root =
        Node("MessageManager", {Add<MessageManager>()},
             {Node("LoadingBox", {Add<ui::UISprite>(), Wire<MessageManager>([](MessageManager& mm, GameObject& go) {
                                      mm.LoadingBox = &go;
                                  })},
                   {}, false),
              Node("NetBox", {Wire<MessageManager>([](MessageManager& mm, GameObject& go) { mm.NetBox = &go; })},
                   {Node("NetWait", {Add<ui::UISprite>(), Alpha(0.0f, 1.0f, 1.5f),
                                     Wire<MessageManager>([](MessageManager& mm, GameObject& go) {
                                         // The field holds the tween rather than the object; the
                                         // object to show or hide is the parent NetBox, which
                                         // starts inactive.
                                         mm.NetWait = go.GetComponent<ui::TweenAlpha>();
                                     })})},
                   false),
              WarningWindow("warningMessage", &MessageManager::warningMessage),
              WarningWindow("informationMessage", &MessageManager::informationMessage),
              WarningWindow("ServerWarningMessage", &MessageManager::ServerWarningMessage),
              WarningWindow("AchieveShowMessage", &MessageManager::AchieveShowMessage),
              BoxWindow<BoxMessageController>("boxMessage",
                                              [](MessageManager& mm, BoxMessageController* b) { mm.boxMessage = b; }),
              BoxWindow<BoxMessageController>(
                  "realNameSystem", [](MessageManager& mm, BoxMessageController* b) { mm.realNameSystem = b; }),
              BoxWindow<BoxMessageController2>(
                  "boxMessage2", [](MessageManager& mm, BoxMessageController2* b) { mm.boxMessage2 = b; }),
              PowerPopup(), Marquee(),
              Node("messageList",
                   {Wire<MessageManager>([](MessageManager& mm, GameObject& go) { mm.messageList = go.transform(); })},
                   {TipTemplate(), FlyTextTemplate()}),
              Node("Hints", {}, {HintTemplate()}),
              Node("fpsLabel", {Label(), Wire<MessageManager>([](MessageManager& mm, GameObject& go) {
                                    mm.fpsLabel = go.GetComponent<ui::UILabel>();
                                })})});
    return engine::Template(std::move(root));
}

engine::Template SureContinuePanelTemplate() {
    // Unlike the button of BoxWindow, this one fills no fields, so the node names are part of the
    // contract: renaming "Btn_Yes" or "Label_Confirm" breaks any lookup by name.
    const auto button = [](std::string name, std::string label) {
        return Node(std::move(name), {Add<ui::UIWidget>(), Add<ui::UIButton>()}, {Node(std::move(label), {Label()})},
                    false);
    };
    // The root carries the layout's own key as its name. The panel and both buttons start
    // inactive, so showing the panel alone does not bring up the buttons.
    TemplateNode root =
        Node(std::string(layouts::kSureContinuePanel), {Add<ui::UIPanel>(), Add<GuestMessageController>()},
             {Node("Label_Desc", {Label()}),
              Node("UI_Btn", {Add<ui::UITable>()}, {button("Btn_Yes", "Label_Confirm"), button("Btn_No", "Label_No")})},
             false);
    return engine::Template(std::move(root));
}

} // namespace vor
