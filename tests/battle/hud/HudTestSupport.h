#pragma once
// The battle screen under test: a small layout with every widget name the presenter looks up,
// its layout-linked panels, a "UI Root" with its camera, a Lua stand-in that records the
// screen's calls, and ships of each side.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleHost.h"
#include "battle/core/FightData.h"
#include "battle/core/FightRuntimes.h"
#include "battle/core/GameProxy.h"
#include "battle/core/LuaFighterCreator.h"
#include "battle/core/SpaceshipData.h"
#include "battle/hud/MainViewPresenter.h"
#include "battle/ships/Core.h"
#include "battle/ships/DeviceData.h"
#include "battle/skills/SkillData.h"
#include "net/NetworkHost.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/TemplateSource.h"
#include "platform/events/EventBus.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/ToolkitTweens.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {

class ScreenLua final : public Network::ILuaCaller {
public:
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        calls.push_back(std::string(module) + "." + std::string(function) + "/" + std::to_string(args.size()));
    }
    std::vector<lua::Value> CallObjectMethod(std::string_view module, std::string_view function,
                                             std::span<const lua::Value> args) override {
        CallMethod(module, function, args);
        return answer;
    }
    std::vector<std::string> calls;
    std::vector<lua::Value> answer;
};

using engine::TemplateNode;

inline TemplateNode Node(std::string name, std::vector<TemplateNode> children = {},
                         std::vector<engine::ComponentFactory> components = {}) {
    TemplateNode n;
    n.name = std::move(name);
    n.children = std::move(children);
    n.components = std::move(components);
    return n;
}
template <class T> engine::ComponentFactory With() {
    return engine::MakeComponent<T>();
}
inline TemplateNode Label(std::string name, std::vector<engine::ComponentFactory> more = {}) {
    more.insert(more.begin(), With<ui::UILabel>());
    return Node(std::move(name), {}, std::move(more));
}
inline TemplateNode Clonable(TemplateNode n) {
    engine::MakeClonable(n);
    return n;
}
inline TemplateNode Scaled(TemplateNode n, float s) {
    n.localScale = engine::Vector3{s, s, s};
    return n;
}

// Every name of the presenter's look-up, in a tree of the screen layout's shape.
inline TemplateNode ScreenLayout() {
    using ui::TweenAlpha, ui::TweenColor, ui::TweenScale, ui::UIGrid, ui::UISprite;
    return Node(
        "BattleScreen",
        {
            Node("UI_Point_Arrow", {Clonable(Node("Icon_Point_Player")), Clonable(Node("Icon_Point_Enemy")),
                                    Clonable(Node("Icon_Point_Neutral")), Clonable(Node("Icon_Point_Other"))}),
            Node("UI_Decoration"),
            Node("UI_TimePos_Fight",
                 {Node("UI_CountDownTime",
                       {Label("Label_FightTime"), Label("Label_Time", {With<TweenAlpha>(), With<TweenColor>()})})}),
            Node("UI_TimePos_Train", {Node("UI_CountDownTime", {Label("Label_Time"), Label("Label_FinalTime")})}),
            Node("UI_FinalTime", {Label("Label_FinalTime_1"), Label("Label_FinalTime_2")}),
            Node("Btn_Start"),
            Node("Btn_Prepare", {Label("Prepare_Label")}),
            Node("UI_SceneMsg",
                 {Node("Panel", {Label("Label_Mission"), Label("Label_SceneName"), Node("UI_SceneMsg_effect_01")}),
                  Label("Label_AutoFight")},
                 {With<UISprite>(), With<TweenAlpha>()}),
            Node("UI_Mission", {Label("Label_Mission")}),
            Node("UI_Move&Rotate",
                 {Node("Btn_Move", {Node("UI_Bg"), Node("Icon")}), Node("Btn_Rotate", {Node("UI_Bg"), Node("Icon")})}),
            Node("UI_Confirm", {Node("Btn_ExitConfirm"), Node("UI_Background")}),
            Node("Btn_Exit"),
            Node("UI_Skill", {Node("Grid", {}, {With<UIGrid>()}), Node("UI_Tooltip"), Clonable(Node("Btn_Skill"))}),
            Node("UI_ViewTip"),
            Node("UI_View", {Node("Btn_View"), Node("Btn_watch"), Node("Btn_stop"),
                             Node("Btn_faster", {Node("UI_Bg", {}, {With<UISprite>()}), Label("Label")})}),
            Node("UI_Dark", {}, {With<UISprite>()}),
            Node("UI_Hp", {Scaled(Clonable(Node("PlayerHp")), 0.8f), Clonable(Node("NeutralHp")),
                           Scaled(Clonable(Node("EnemyHp")), 1.2f), Clonable(Node("Plane_LocationRescueMark")),
                           Scaled(Clonable(Node("Plane_LocationEnemyMark")), 0.5f)}),
            Node("Loading_Collider"),
            Node("UI_System", {}, {With<UIGrid>()}),
            Node("UI_PlayerMsg",
                 {Node("Panel", {Node("UI_Time", {Label("Label_Time", {With<TweenAlpha>(), With<TweenColor>()})}),
                                 Node("UI_Arena", {Node("Label_Time", {Node("UI_Bg", {}, {With<UISprite>()})},
                                                        {With<ui::UILabel>(), With<TweenColor>()}),
                                                   Node("Label_Description",
                                                        {Node("bg", {}, {With<UISprite>(), With<TweenColor>()})},
                                                        {With<ui::UILabel>()}),
                                                   Node("Label_hurt", {}, {With<TweenScale>()}),
                                                   Node("Label_violent", {}, {With<TweenScale>()})})})}),
            Node("Btn_Lineup"),
            Node("Window_Lineup", {Node("Btn_Yes"), Node("Btn_No")}),
            Node("UI_Mode",
                 {Node("UI_Btn", {Node("Btn_Warn"), Node("Btn_Move"), Node("Btn_Flameout")}), Node("UI_SelfBattle")},
                 {With<UIGrid>()}),
            Node("Fight_Other",
                 {Node("UI_TacticeDamage", {Node("CurDamage_Label", {Label("Label_Amount")})}),
                  Node("UI_AssistMsg", {Label("Label_Tip"), Label("Label_Amount")}),
                  Node("UI_CountDown", {Label("Label_FinalTime")}), Node("UI_ArenaFace"), Node("UI_QuickChat")}),
        });
}

class HudTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        events::EventBus::Instance().Clear();
        Network::NetworkHost::Reset();
        Network::NetworkHost::SetLuaCaller(&lua);
        BattleHost::Reset();
        BattleHost& host = BattleHost::Instance();
        host.PlayFightPullout = [this] { cues.push_back("Pullout"); };
        host.PlayFightYes = [this] { cues.push_back("Yes"); };
        host.PlayFightRunningDub = [this] { cues.push_back("RunningDub"); };
        host.PlayMissionChange = [this] { cues.push_back("MissionChange"); };
        host.PlayBattleCount = [this] { cues.push_back("BattleCount"); };
        host.SetLineUp = [this](bool v) { lineUp = v; };
        FightRuntimes::SwitchEnjoyCamera = false;
        FightRuntimes::SwitchFasterSelectShip = false;
        FightRuntimes::SwitchAiMode = false;
        FightRuntimes::LineUpMode = true;
        FightRuntimes::LineUpModeShow = false;
        // The presenter's start hands the creator's description to the battle.
        FightData& d = Data();
        d.battleState = BattleState::PVE;
        d.clientId = 1;
        d.battleID = 7;
        d.totalPlayingTime = 0;
        d.friendPlayerDatas.clear();
        GameProxy::Instance().SetGameData(&d);
    }
    void TearDown() override {
        if (screen != nullptr) {
            engine::Object::DestroyImmediate(screen);
        }
        GameProxy::Instance().SetGameData(nullptr);
        events::EventBus::Instance().Clear();
        Network::NetworkHost::Reset();
        BattleHost::Reset();
        BattleTest::TearDown();
    }

    // The UI root with its camera, the screen (inactive until Open) and its linked panels.
    MainViewPresenter* Build(bool withUiRoot = true) {
        if (withUiRoot) {
            engine::GameObject* root = engine::GameObject::Create("UI Root");
            engine::GameObject::Create("Camera", root->transform())->AddComponent<engine::Camera>();
        }
        TemplateNode layout = ScreenLayout();
        layout.active = false;
        screen = engine::Object::Instantiate(engine::Template(layout));
        presenter = screen->AddComponent<MainViewPresenter>();
        const auto panel = [this]<class T>(engine::Ref<T>& field, const char* name) {
            engine::GameObject* go = engine::GameObject::Create(name, screen->transform());
            field = go->AddComponent<T>();
        };
        panel(presenter->uiDialogPlane, "DialogPlane");
        panel(presenter->uiSpaceshipPlane, "SpaceshipPlane");
        panel(presenter->uiDamagePlane, "DamagePlane");
        panel(presenter->uiTrainData, "TrainInfoPlane");
        panel(presenter->uiBattleLogPlane, "BattleLogPlane");
        panel(presenter->uiShieldPlane, "ShieldPlane");
        panel(presenter->uiDronePlane, "DronePlane");
        panel(presenter->uiFasterPanel, "FasterPlane");
        panel(presenter->uiFacePlane, "FacePlane");
        panel(presenter->uiBossPlane, "BossPlane");
        panel(presenter->uiRouteBossPlane, "RouteBossPlane");
        panel(presenter->uiTeamFightPlane, "TeamFightPlane");
        panel(presenter->uiWolfPlane, "WolfPlane");
        panel(presenter->uiDuelPlane, "DuelPlane");
        return presenter;
    }
    MainViewPresenter* Open(bool withUiRoot = true) {
        Build(withUiRoot);
        screen->SetActive(true);
        return presenter;
    }

    engine::GameObject* Find(std::string_view path) const {
        engine::Transform* t = screen->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    bool Shown(std::string_view path) const {
        engine::GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go != nullptr && go->activeSelf();
    }
    ui::UILabel* LabelAt(std::string_view path) const {
        engine::GameObject* go = Find(path);
        return go != nullptr ? go->GetComponent<ui::UILabel>() : nullptr;
    }
    bool Clicked(std::string_view path) { return ui::UIEventListener::Click(Find(path)); }
    int LuaCount(std::string_view call) const {
        return static_cast<int>(std::count(lua.calls.begin(), lua.calls.end(), std::string(call)));
    }

    // A ship of a side (its tag) with `tactics` tactic devices, and a shield when asked.
    Core* Ship(std::string_view tag, int tactics = 0, bool shield = false, int index = -1) {
        auto d = std::make_shared<SpaceshipData>();
        d->index = index >= 0 ? index : ++m_ships;
        d->uniqueId = 9000 + d->index;
        d->playerId = tag == "Client" ? 1 : 2;
        d->playerCamp = tag == "Client" ? 1 : 3;
        d->templateId = 100 + d->index;
        d->objectTag = std::string(tag);
        d->maxHp = 1000;
        d->SetCurHp(1000);
        if (shield) {
            d->shield = std::make_shared<ShieldData>();
            d->shield->maxHp = 100;
        }
        for (int i = 0; i < tactics; ++i) {
            auto skill = std::make_shared<SkillData>();
            skill->SetDeviceType(DeviceType::Tactical);
            skill->uniqueId = d->index * 100 + i;
            skill->templateId = 700 + i;
            skill->skillNumb = 1;
            d->AddDeviceData(std::make_shared<DeviceData>(skill));
        }
        engine::GameObject* go = engine::GameObject::Create("ship" + std::to_string(d->index));
        go->SetTag(tag);
        Core* core = go->AddComponent<Core>();
        core->Build(nullptr, d, "", engine::Vector3{1000.0f, 0.0f, 1000.0f});
        return core;
    }

    ScreenLua lua;
    std::vector<std::string> cues;
    bool lineUp = false;
    static FightData& Data() { return LuaFighterCreator::Instance().Data(); }
    engine::GameObject* screen = nullptr;
    MainViewPresenter* presenter = nullptr;

private:
    int m_ships = 0;
};

} // namespace vor::test
