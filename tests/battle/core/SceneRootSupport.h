#pragma once
// A battle scene for the scene root's tests: the root object with the view's components
// (recording fakes), a bound battle description, a manual real clock, the upper layers'
// seams recording into one journal, and helpers that listen to the battle's events.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "battle/core/FightMission.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/modes/VVVProcesser.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/GameState.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/FightRoot.h"
#include "net/NetworkHost.h"
#include "net/NetworkProxy.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "platform/lua/State.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/battle/core/ViewFakes.h"

namespace vor::test {

using Journal = std::vector<std::string>;

inline std::string Text(bool v) {
    return v ? "true" : "false";
}
inline std::string Text(const std::string& v) {
    return "'" + v + "'";
}
inline std::string Text(float v) {
    return std::to_string(v);
}
template <class T>
requires std::is_integral_v<T> std::string Text(T v) {
    return std::to_string(v);
}
inline std::string Text(GameState v) {
    return std::string(GameStateName(v));
}
template <class T>
requires std::is_enum_v<T> std::string Text(T v) {
    return std::to_string(static_cast<std::int64_t>(v));
}
template <class T> std::string Text(T* v) {
    return v != nullptr ? "obj" : "none";
}
template <class T> std::string Text(const engine::Ref<T>& v) {
    return Text(v.get());
}

// Records every call into Lua as "Lua Module.Function(arg, ...)".
class JournalLua final : public Network::ILuaCaller {
public:
    explicit JournalLua(Journal& journal) : m_journal(journal) {}
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        std::string line = "Lua " + std::string(module) + "." + std::string(function) + "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            line += (i > 0 ? ", " : "") + std::string(args[i].IsString() ? args[i].AsString() : args[i].TypeName());
        }
        m_journal.push_back(line + ")");
        if (forward != nullptr) {
            forward->TryCall(module, function, args);
        }
    }
    // When set, the calls also reach these scripts (a function they lack is skipped).
    lua::State* forward = nullptr;
    // Objects of bound classes are made by the scripts' state, nil without one.
    lua::Value WrapWith(const std::function<lua::Value(lua::State&)>& make) override {
        return forward != nullptr ? make(*forward) : lua::Value();
    }
    std::vector<lua::Value> CallObjectMethod(std::string_view module, std::string_view function,
                                             std::span<const lua::Value> args) override {
        CallMethod(module, function, args);
        return {};
    }

private:
    Journal& m_journal;
};

class RecordingViewer : public IFightCameraViewer {
public:
    void SetCallbackFunc(Before before, After after, Suspend suspend) override {
        m_before = std::move(before);
        m_after = std::move(after);
        m_suspend = std::move(suspend);
    }
    void SetViewTransform(engine::Transform* trans, std::int32_t radius, bool enableFind, bool uiState) override {
        calls.push_back("SetViewTransform " + std::to_string(radius) + " " + Text(trans) + " " + Text(enableFind) +
                        " " + Text(uiState));
    }
    void ChangeViewTransform(engine::Transform* trans, std::int32_t radius) override {
        calls.push_back("ChangeViewTransform " + std::to_string(radius) + " " + Text(trans));
    }
    void UnSetViewTransform(bool uiState) override { calls.push_back("UnSetViewTransform " + Text(uiState)); }
    bool IsViewPathing() const override { return pathing; }
    void SetViewCamera(engine::Camera* camera) override { viewCamera = camera; }
    const Suspend& SuspendFunc() const { return m_suspend; }

    std::vector<std::string> calls;
    bool pathing = false;
    engine::Camera* viewCamera = nullptr;

private:
    Before m_before;
    After m_after;
    Suspend m_suspend;
};

// An objective that ends only when its flags are set from outside: the scene root's tests
// run battles without ships, which every real objective would count as lost at once.
class HeldMission final : public FightMission {
public:
    HeldMission() : FightMission(1) {}
    float Progress() const override { return 0.0f; }
    // The end camera flies to the scene root's default point.
    bool EndPoint(engine::Vector3&, float&) const override { return true; }
};

class SceneRootTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        heldObjective.emplace(
            [](MissionDef*) -> std::unique_ptr<FightMission> { return std::make_unique<HeldMission>(); });
        GameProxy::Instance().UnBinding();
        BattleHost::Reset();
        m_savedHost = Network::NetworkHost::Host(); // keeps what the façade installed
        Network::NetworkHost::SetLuaCaller(&lua);
        engine::Time::SetRealClock([this] { return realNow; });
        // The battle adds the end swing by the view's name.
        engine::ComponentRegistry::Register<RecordingFollow>("FightCameraFollow");
        auto& host = Network::NetworkHost::Host();
        host.RemoveBlockToScene = [this] { journal.push_back("Scene RemoveBlockToScene"); };
        host.Pop = [this](const std::string& name, bool animated) {
            journal.push_back("Scene Pop '" + name + "' " + Text(animated));
        };
        host.SetCallBack = [this](std::function<void(engine::GameObject*)> cb) { sceneCallBack = std::move(cb); };
        FightRuntimes::OpenCameraMode = FightRuntimes::ViewCameraMode = true;
        FightRuntimes::SwitchEnjoyCamera = false;
        FightRuntimes::LineUpMode = true;
        FightRuntimes::JumperAnimationTime = 2.0f;
        FightRuntimes::ViewCameraTime = 30.0f;
        GameManager::SetLoadingTimeLimit(120.0f);
        battle.battleState = BattleState::PVE;
        battle.warRange = {1600, 0, 1200};
    }
    void TearDown() override {
        for (auto& stop : m_unlisten) {
            stop();
        }
        GameProxy::Instance().UnBinding();
        Network::NetworkHost::SetLuaCaller(nullptr);
        Network::NetworkHost::Host() = m_savedHost;
        BattleHost::Reset();
        engine::Time::SetRealClock(nullptr);
        BattleTest::TearDown();
    }

    // The battle as built by the façade (its mode's processer held), then the scene root with
    // the view's components under it.
    GameManager* MakeRoot(bool withView = true) {
        GameProxy::Instance().SetGameData(&battle);
        GameProxy::Instance().BuildGameData(&battle);
        return MakeBareRoot(withView);
    }
    GameManager* MakeBareRoot(bool withView = true) {
        scene = engine::GameObject::Create("BattleScene");
        if (withView) {
            auto* controllerObject = engine::GameObject::Create("CameraController", scene->transform());
            camera = controllerObject->AddComponent<RecordingCameraController>();
            auto* mainObject = engine::GameObject::Create("Main Camera", controllerObject->transform());
            mainCamera = mainObject->AddComponent<engine::Camera>();
            input = engine::GameObject::Create("Input", scene->transform())->AddComponent<RecordingEventSystem>();
            viewer = engine::GameObject::Create("Viewer", scene->transform())->AddComponent<RecordingViewer>();
        }
        root = scene->AddComponent<GameManager>();
        return root;
    }

    // One frame of `dt` seconds, the real clock moving with it.
    void Step(float dt = 0.1f) {
        realNow += dt;
        engine::Engine::Step(dt);
        ResourcesManager::Instance().LoadedCB(); // the shell's frame pumps the resource loads
    }
    void StepUntil(const std::function<bool()>& done, int maxFrames = 2000, float dt = 0.1f) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step(dt);
        }
    }
    // Runs the start routine until the façade has begun the battle (or the limit).
    void LoadAndBegin() {
        StepUntil([this] { return root == nullptr || root->IsLoadFinished(); });
    }

    // Journals every broadcast of the event as "Event NAME arg ...".
    template <class... T> void Listen(const FightEventKey<T...>& key) {
        const std::string name(key.name);
        auto d = events::Delegate<T...>::From(this, [this, name](const T&... args) {
            std::string line = "Event " + name;
            ((line += " " + Text(args)), ...);
            journal.push_back(line);
        });
        GameProxy::Instance().RegisterListener(key, d);
        m_unlisten.push_back([key, d] { GameProxy::Instance().UnRegisterListener(key, d); });
    }

    // Lines of the journal that start with the prefix.
    Journal Lines(std::string_view prefix) const {
        Journal out;
        for (const auto& line : journal) {
            if (line.starts_with(prefix)) {
                out.push_back(line);
            }
        }
        return out;
    }

    // A live ship of the template under a manager's object, built inside the battlefield and
    // waiting in Idle as a spawned ship does.
    Core* MakeShip(std::int32_t templateId, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create("ship", parent);
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        Core* core = go->AddComponent<Core>();
        auto record = std::make_shared<SpaceshipData>();
        record->templateId = templateId;
        record->maxHp = 1000;
        record->SetCurHp(1000);
        record->maxEnergy = 100;
        record->SetCurEnergy(100);
        record->maxMoveSpeed = 50;
        record->roteSpeed = 10;
        core->Build(root, record, "", battle.warRange);
        core->ChangeState(ShipStatus::Idle);
        return core;
    }

    // Reset it to play the description's own objectives.
    std::optional<hook::Scoped<&FightMissionGen::Convert>> heldObjective;
    Journal journal;
    JournalLua lua{journal};
    double realNow = 0.0;
    FightData battle;
    std::function<void(engine::GameObject*)> sceneCallBack;
    engine::GameObject* scene = nullptr;
    GameManager* root = nullptr;
    RecordingCameraController* camera = nullptr;
    engine::Camera* mainCamera = nullptr;
    RecordingEventSystem* input = nullptr;
    RecordingViewer* viewer = nullptr;

private:
    std::vector<std::function<void()>> m_unlisten;
    Network::HostServices m_savedHost;
};

// Journals the processer requests the phases make, also where the battle's single-side
// processer answers them itself.
struct ProcesserJournal {
    explicit ProcesserJournal(Journal& j)
        : ping([&j](IProcesser*) { j.push_back("Processer RequestPing"); }),
          second([&j](IProcesser*, std::int32_t t) { j.push_back("Processer RequestSecondSyncState " + Text(t)); }),
          singleSecond(
              [&j](SingleProcesser*, std::int32_t t) { j.push_back("Processer RequestSecondSyncState " + Text(t)); }),
          frame([&j](IProcesser*, std::int32_t t) { j.push_back("Processer RequestFrameSyncState " + Text(t)); }),
          begin([&j](IProcesser*) { j.push_back("Processer RequestBeginFight"); }),
          end([&j](IProcesser*, bool r, bool n) {
              j.push_back("Processer RequestEndBattle " + Text(r) + " " + Text(n));
          }),
          singleEnd([&j](SingleProcesser*, bool r, bool n) {
              j.push_back("Processer RequestEndBattle " + Text(r) + " " + Text(n));
          }),
          vvvEnd([&j](VVVProcesser*, bool r, bool n) {
              j.push_back("Processer RequestEndBattle " + Text(r) + " " + Text(n));
          }),
          interrupt([&j](IProcesser*, bool v) { j.push_back("Processer SetInterrupt " + Text(v)); }) {}

    hook::Scoped<&IProcesser::RequestPing> ping;
    hook::Scoped<&IProcesser::RequestSecondSyncState> second;
    hook::Scoped<&SingleProcesser::RequestSecondSyncState> singleSecond;
    hook::Scoped<&IProcesser::RequestFrameSyncState> frame;
    hook::Scoped<&IProcesser::RequestBeginFight> begin;
    hook::Scoped<&IProcesser::RequestEndBattle> end;
    hook::Scoped<&SingleProcesser::RequestEndBattle> singleEnd;
    hook::Scoped<&VVVProcesser::RequestEndBattle> vvvEnd; // VVV ends without the single-side end
    hook::Scoped<&IProcesser::SetInterrupt> interrupt;
};

} // namespace vor::test
