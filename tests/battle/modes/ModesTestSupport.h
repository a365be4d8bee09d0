#pragma once
// Shared fixture of the battle-mode tests: a battle built and bound through the façade, a
// scene root whose army lists the test fills, ships with devices and muzzles, and every send
// of the modes captured at the connection façade's hook slots.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/FightData.h"
#include "battle/core/FightRange.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/effects/CharacterData.h"
#include "battle/modes/IProcesser.h"
#include "battle/ships/Core.h"
#include "battle/ships/UAVCore.h"
#include "battle/skills/AbstractSkill.h"
#include "core/time/TimerMgr.h"
#include "messages/AllRecords.h"
#include "net/NetworkProxy.h"
#include "platform/engine/GameObject.h"
#include "platform/hook/Hook.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {

// One message as the modes handed it to the connection façade.
struct Sent {
    CmdCode code;
    bool isWaiting = false;
    bool isReSend = false;
    std::any record; // empty for an empty message
};

// Fills the façade's send slots for the records the modes send; empties them when it goes.
class SendCapture {
public:
    SendCapture() {
        Capture<C2SFightingPack, C2SAttack, C2SFallingStoneUp, C2SShipChangeTarget, C2SChangeFieldSpeed,
                C2SSingleStartBattle, C2SSingleSyncState, C2SReconnect, C2SAIAction, C2SSingleUseSkill, C2SReleaseDrone,
                C2SSingleUseShield, C2SSingleCancelShield, C2SSingleCreateBuff, C2SSingleBuffEnd, C2SSkillBuffTrigger,
                C2STriggerTalent, C2SCharacterTrigger, C2SSpaceshipOrder, C2SSingleBuffDamage>();
        hook::Set<&Network::NetworkProxy::SendEmptyMessage>(
            [this](Network::NetworkProxy*, CmdCode code, bool isWaiting) {
                sent.push_back({code, isWaiting, false, {}});
            });
        m_clear.push_back([] { hook::Clear<&Network::NetworkProxy::SendEmptyMessage>(); });
    }
    ~SendCapture() {
        for (auto& clear : m_clear) {
            clear();
        }
    }
    SendCapture(const SendCapture&) = delete;
    SendCapture& operator=(const SendCapture&) = delete;

    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const Sent& s : sent) {
            codes.push_back(static_cast<int>(s.code));
        }
        return codes;
    }
    template <class T> const T& At(std::size_t i) const { return std::any_cast<const T&>(sent.at(i).record); }
    template <class T> const T& Last() const { return std::any_cast<const T&>(sent.back().record); }

    std::vector<Sent> sent;

private:
    template <class... T> void Capture() {
        (hook::Set<&Network::NetworkProxy::SendMessage<T>>(
             [this](Network::NetworkProxy*, CmdCode code, const T& record, bool isWaiting, bool isReSend) {
                 sent.push_back({code, isWaiting, isReSend, std::any(record)});
             }),
         ...);
        (m_clear.push_back([] { hook::Clear<&Network::NetworkProxy::SendMessage<T>>(); }), ...);
    }
    std::vector<std::function<void()>> m_clear;
};

// The scene root with army lists the test fills.
class ArmyRoot : public GameManager {
public:
    // In the relative list too unless it has not entered the field yet.
    void Add(Core* core, bool onField = true) {
        m_allArmyAbsolute.emplace_back(core);
        if (onField) {
            m_allArmy.emplace_back(core);
        }
        if (core->gameObject()->CompareTag("Client")) {
            m_playerArmy.emplace_back(core);
        } else {
            m_enemyArmy.emplace_back(core);
        }
    }
};

class ModesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        GameProxy::Instance().UnBinding();
        data.Reset();
        data.warRange = {1000.0f, 0.0f, 1000.0f}; // the field spans -500 to 500
    }
    void TearDown() override {
        GameProxy::Instance().UnBinding();
        BattleTest::TearDown();
    }

    // Builds and binds a battle of that type; the façade chooses its processer.
    IProcesser* Start(BattleState state, bool networked) {
        data.battleState = state;
        data.isNetworking = networked;
        GameProxy::Instance().BuildGameData(&data);
        root = engine::GameObject::Create("GameManager")->AddComponent<ArmyRoot>();
        GameProxy::Instance().Binding(root);
        return GameProxy::Instance().Processer();
    }

    static std::shared_ptr<DeviceData> Device(DeviceType type, std::int64_t uid, std::int32_t templateId = 0) {
        auto skill = std::make_shared<SkillData>();
        skill->SetDeviceType(type);
        skill->uniqueId = uid;
        skill->templateId = templateId;
        skill->skillNumb = 1;
        return std::make_shared<DeviceData>(skill);
    }

    // A ship on the field (unless onField is false) with its devices and one muzzle per tag.
    Core* Ship(std::int32_t index, std::string_view tag = "Client", engine::Vector3 at = {},
               std::vector<std::shared_ptr<DeviceData>> devices = {}, std::vector<std::int32_t> muzzles = {},
               bool onField = true) {
        auto d = std::make_shared<SpaceshipData>();
        d->index = index;
        d->uniqueId = 9000 + index;
        d->playerId = tag == "Client" ? 1 : 2;
        d->playerCamp = tag == "Client" ? 1 : 3;
        d->templateId = 100 + index;
        d->SetCurHp(1000);
        for (auto& device : devices) {
            d->AddDeviceData(device);
        }
        engine::GameObject* go = engine::GameObject::Create("ship" + std::to_string(index));
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        Core* core = go->AddComponent<Core>();
        core->Build(nullptr, d, "", {});
        for (std::int32_t muzzleTag : muzzles) {
            engine::GameObject* m = engine::GameObject::Create("muzzle", go->transform());
            Muzzle* muzzle = m->AddComponent<Muzzle>();
            muzzle->tag = muzzleTag;
            core->Device()->AddMuzzle(muzzle);
        }
        if (root != nullptr) {
            root->Add(core, onField);
        }
        return core;
    }

    UAVCore* Drone(std::int32_t index, Core* owner) {
        auto d = std::make_shared<UavData>();
        d->index = index;
        d->curHp = 100;
        engine::GameObject* go = engine::GameObject::Create("drone" + std::to_string(index));
        if (owner != nullptr) {
            go->SetTag(owner->gameObject()->tag());
        }
        UAVCore* drone = go->AddComponent<UAVCore>();
        drone->Build(d, owner);
        return drone;
    }

    AbstractSkill* Skill(std::int32_t index, ShipCore* owner = nullptr, engine::Vector3 at = {}) {
        engine::GameObject* go = engine::GameObject::Create("skill" + std::to_string(index));
        go->transform()->SetPosition(at);
        AbstractSkill* skill = go->AddComponent<AbstractSkill>();
        skill->SetIndex(index);
        skill->SetOwnerCore(owner);
        return skill;
    }

    template <class T> T* Mode() { return dynamic_cast<T*>(GameProxy::Instance().Processer()); }
    static void Frame(float dt) { TimerMgr::Instance().ScaleTick(dt); }

    FightData data;
    ArmyRoot* root = nullptr;
    SendCapture sends;
};

} // namespace vor::test
