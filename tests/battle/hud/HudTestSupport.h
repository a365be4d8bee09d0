#pragma once
// The battle screen under test: the screen layout of data/ (every widget name the presenter
// looks up, its layout-linked panels), a "UI Root" with its camera, a Lua stand-in that records
// the screen's calls, and ships of each side.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameProxy.h"
#include "battle/hud/presenter/InstallBattleHUD.h"
#include "battle/hud/presenter/MainViewPresenter.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "net/NetworkHost.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/physics/Physics.h"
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
        callArgs.emplace_back(args.begin(), args.end());
        if (onCall) {
            onCall(calls.back());
        }
    }
    std::function<void(const std::string& call)> onCall; // sees the screen as each call leaves
    // A scene object stands for itself as "object:<name>".
    lua::Value WrapObject(engine::GameObject* go) override { return lua::Value("object:" + go->name()); }
    // Values of bound classes are made by `state` when a test gives one, else nil.
    lua::Value WrapWith(const std::function<lua::Value(lua::State&)>& make) override {
        return state != nullptr ? make(*state) : lua::Value();
    }
    lua::State* state = nullptr;
    std::vector<lua::Value> CallObjectMethod(std::string_view module, std::string_view function,
                                             std::span<const lua::Value> args) override {
        CallMethod(module, function, args);
        return answer;
    }
    std::vector<std::string> calls;
    std::vector<std::vector<lua::Value>> callArgs; // beside `calls`
    std::vector<lua::Value> answer;
};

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
        GameProxy::Instance().UnBinding(); // a test that bound a battle root leaves none behind
        GameProxy::Instance().SetGameData(nullptr);
        events::EventBus::Instance().Clear();
        Network::NetworkHost::Reset();
        BattleHost::Reset();
        BattleTest::TearDown();
    }

    // The UI root with its camera and the screen of data/ (inactive until Open), its panels linked.
    MainViewPresenter* Build(bool withUiRoot = true) {
        InstallBattleHUD();
        if (withUiRoot) {
            engine::GameObject* root = engine::GameObject::Create("UI Root");
            engine::GameObject::Create("Camera", root->transform())->AddComponent<engine::Camera>();
        }
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        const engine::Template* layout = engine::Resources::LoadTemplate("Prefabs/UI/BattleScreen");
        EXPECT_NE(layout, nullptr);
        screen = engine::Object::Instantiate(*layout);
        presenter = screen->GetComponent<MainViewPresenter>();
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
        d->hpCell = 1;
        if (beforeBuild) {
            beforeBuild(*d);
        }
        engine::GameObject* go = engine::GameObject::Create("ship" + std::to_string(d->index));
        go->SetTag(tag);
        if (shipBulk.y > 0.0f) {
            go->AddComponent<engine::BoxCollider>()->size = shipBulk;
        }
        Core* core = go->AddComponent<Core>();
        core->Build(shipRoot, d, shipUserName, engine::Vector3{1000.0f, 0.0f, 1000.0f});
        return core;
    }

    // Changes the record of the ships made next before they are built.
    std::function<void(SpaceshipData&)> beforeBuild;
    // The collider size of the ships made next (none when y is 0), and their scene root.
    engine::Vector3 shipBulk{};
    GameManager* shipRoot = nullptr;
    std::string shipUserName;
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
