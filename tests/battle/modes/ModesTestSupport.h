#pragma once
// Shared fixture of the battle-mode tests: a battle built and bound through the façade, a
// scene root whose army lists the test fills, ships with devices and muzzles, and every send
// of the modes captured at the connection façade's hook slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/ObstacleManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRange.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/IAssistRendererManager.h"
#include "battle/rules/IPathRendererManager.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/EffectFactory.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/SyncController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/BeamSkill.h"
#include "battle/units/skills/Muzzle.h"
#include "battle/units/skills/WeaponController.h"
#include "core/time/TimerMgr.h"
#include "messages/AllRecords.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/GameObject.h"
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
        // The two-side family's own records and settlements.
        Capture<C2SPvPLoadFinish, C2SPvPStartFight, C2SQuitFight, C2SPvPFormation, C2SPvPReleaseSkill,
                C2SPvPReadyReleaseSkill, C2SPvPCancelReleaseSkill, C2SPlayEmoji, C2SCollectFire, C2SPvPUpdateLoc,
                C2SPvPMovePath, C2S2V2Settlement, C2SWolfSettlement, C2SAgainstSettlement>();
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

// The scene root with army lists the test fills; the battle is under way (the clock an
// offline root holds still runs, and there is no load run).
class ArmyRoot : public GameManager {
public:
    // In the relative list too unless it has not entered the field yet.
    void Add(Core* core, bool onField = true) {
        hook::Scoped<&GameProxy::NoticeAddSpaceship> quiet([](GameProxy*, Core*) {}); // the mode is not told
        if (core->gameObject()->CompareTag("Client")) {
            GetBattleManager<PlayerManager>()->OnSpawn(core); // the player's army, counted and listed
        } else {
            AddSpaceship(core);
            if (!TagUtility::IsEnemy(core->gameObject())) {
                m_enemyArmyList.emplace_back(core); // untagged helpers count as the enemy
            }
        }
        m_absoluteAllArmyList.emplace_back(core);
        if (!onField) {
            std::erase_if(m_relativeAllArmyList, [core](const engine::Ref<Core>& e) { return e.get() == core; });
        }
    }

protected:
    void Awake() override {
        GameManager::Awake();
        FightTime::timeScale = 1.0f;
    }
    void Start() override {}
};

// The falling-stone indices the obstacle manager holds.
inline const SkillIndexQueue& Stones() {
    static SkillIndexQueue none;
    ObstacleManager* m = GameProxy::Instance().GetBattleManager<ObstacleManager>();
    return m != nullptr ? m->GetCacheSkillIndexs() : none;
}

// What the ships were asked to do where the units' own work joins later: caught at the
// operations' hook slots, by ship.
class ShipCalls {
public:
    struct SkillRelease {
        DeviceData* device = nullptr;
        BaseCore* target = nullptr;
        SkillIndexQueue skillIndexs;
        float scaleFactor = 1.0f;
    };
    struct TalentCall {
        std::int32_t triggerIndex = 0;
        std::int32_t actionIndex = 0;
        bool valide = false;
        std::vector<Core*> targets;
        std::vector<std::int32_t> parts;
    };
    struct TraitSync {
        std::int32_t index = 0;
        std::int32_t trigger = 0;
        std::int32_t characterId = 0;
        std::int64_t seed = 0;
        std::string param;
        std::string param2;
    };

    std::map<const Core*, std::vector<SkillRelease>> releases;
    std::map<const Core*, std::vector<std::string>> prompts;
    std::map<const Core*, int> moveTargetCancels;
    std::map<const DroneController*, std::vector<std::int32_t>> drones;
    std::map<const TalentController*, std::vector<TalentCall>> talents;
    std::map<const CharacterController*, std::vector<TraitSync>> traits;
    std::set<const Core*> bosses;
    std::set<const Core*> deadForNet;

    ShipCalls() { hook::Set<&Core::SetDeadForNet>(m_deadForNetFn); }
    ~ShipCalls() { hook::Clear<&Core::SetDeadForNet>(); }
    ShipCalls(const ShipCalls&) = delete;
    ShipCalls& operator=(const ShipCalls&) = delete;

    const std::vector<SkillRelease>& Releases(const Core* c) { return releases[c]; }
    const std::vector<std::string>& Prompts(const Core* c) { return prompts[c]; }
    int MoveTargetCancels(const Core* c) { return moveTargetCancels[c]; }
    const std::vector<std::int32_t>& Drones(const Core* c) { return drones[c->Drone()]; }
    const std::vector<TalentCall>& Talents(const Core* c) { return talents[c->Talent()]; }
    const std::vector<TraitSync>& Traits(const Core* c) { return traits[c->Character()]; }
    bool DeadForNet(const Core* c) const { return deadForNet.count(c) > 0; }

private:
    // Noted, then the ship's own work runs.
    std::function<void(Core*)> m_deadForNetFn = [this](Core* c) {
        deadForNet.insert(c);
        hook::Clear<&Core::SetDeadForNet>();
        c->SetDeadForNet();
        hook::Set<&Core::SetDeadForNet>(m_deadForNetFn);
    };
    using ShotRelease = AbstractSkill* (Core::*)(DeviceData*, engine::Transform*, BaseCore*,
                                                 SkillIndexQueue, float);
    hook::Scoped<static_cast<ShotRelease>(&Core::ReleaseSkill)> m_shot{
        [this](Core* c, DeviceData* d, engine::Transform*, BaseCore* t, SkillIndexQueue i, float s) {
            releases[c].push_back({d, t, std::move(i), s});
            return static_cast<AbstractSkill*>(nullptr);
        }};
    hook::Scoped<&Core::ReleaseTacticSkill> m_release{[this](Core* c, DeviceData* d, engine::Transform*, ShipCore* t,
                                                             engine::Vector3, bool, SkillIndexQueue i,
                                                             float s) {
        releases[c].push_back({d, t, std::move(i), s});
        return true;
    }};
    hook::Scoped<&Core::SetPrompt> m_prompt{[this](Core* c, const std::string& text) { prompts[c].push_back(text); }};
    hook::Scoped<&Core::CancelMoveTarget> m_cancel{[this](Core* c) { ++moveTargetCancels[c]; }};
    hook::Scoped<&Core::IsBoss> m_boss{[this](const Core* c) { return bosses.count(c) > 0; }};
    hook::Scoped<&DroneController::Release> m_drone{
        [this](DroneController* d, std::int32_t index) { drones[d].push_back(index); }};
    hook::Scoped<&TalentController::Callback> m_talent{
        [this](TalentController* t, std::int32_t trigger, std::int32_t action, bool valide,
               const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
            talents[t].push_back({trigger, action, valide, targets, parts});
        }};
    hook::Scoped<&CharacterController::Sync> m_trait{[this](CharacterController* c, std::int32_t index,
                                                            std::int32_t trigger, std::int32_t id, std::int64_t seed,
                                                            const std::string& param, const std::string& param2) {
        traits[c].push_back({index, trigger, id, seed, param, param2});
    }};
};

// The ships whose paths are shown in the special style, and the targets shown as active.
struct ShownPaths final : IPathRendererManager {
    std::vector<Core*> shown;
    void ShowSpecial(Core* core) override { shown.push_back(core); }
};
struct ActiveTargets final : IAssistRendererManager {
    std::vector<Core*> active;
    void DisplayActiving(bool on, Core* core) override {
        if (on) {
            active.push_back(core);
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
        root = engine::GameObject::Create("GameManager")->AddComponent<ArmyRoot>(); // binds itself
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
        d->objectTag = std::string(tag); // the ship takes its tag from the record
        d->maxHp = 1000;
        d->SetCurHp(1000);
        d->shield = std::make_shared<ShieldData>(); // free to raise, no cool-down, full at 100
        d->shield->maxHp = 100;
        for (auto& device : devices) {
            d->AddDeviceData(device);
        }
        engine::GameObject* go = engine::GameObject::Create("ship" + std::to_string(index));
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        // The weapon part is in place before the ship wakes: its devices collect it then.
        engine::GameObject* part = engine::GameObject::Create("weapon", go->transform());
        WeaponController* weapon = part->AddComponent<WeaponController>();
        for (std::int32_t muzzleTag : muzzles) {
            engine::GameObject* m = engine::GameObject::Create("muzzle", part->transform());
            Muzzle* muzzle = m->AddComponent<Muzzle>();
            muzzle->MuzzleTag = muzzleTag;
            weapon->AddMuzzle(muzzle);
        }
        Core* core = go->AddComponent<Core>();
        core->Build(root, d, "", data.warRange);
        if (root != nullptr) {
            root->Add(core, onField);
        }
        return core;
    }

    UAVCore* Drone(std::int32_t index, Core* owner, std::vector<std::shared_ptr<DeviceData>> devices = {}) {
        auto d = std::make_shared<UavData>();
        d->index = index;
        d->curHp = 100;
        for (auto& device : devices) {
            d->AddDeviceData(std::move(device));
        }
        engine::GameObject* go = engine::GameObject::Create("drone" + std::to_string(index));
        if (owner != nullptr) {
            go->SetTag(owner->gameObject()->tag());
        }
        UAVCore* drone = go->AddComponent<UAVCore>();
        drone->Build(owner, d, index);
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

    static bool ShieldUp(const Core* c) { return c->Defense()->State() == DefenseState::Using; }

    // A held buff of the definition on host (none: no host), as the holder makes one.
    static std::unique_ptr<BaseEffect> Effect(const BufferData& def, ShipCore* releaser, BaseCore* host,
                                              std::int64_t playerId = 0) {
        std::unique_ptr<BaseEffect> effect = EffectFactory::Create(def.bufferType());
        effect->Initialize(releaser, host, &def, playerId, nullptr, 1);
        return effect;
    }

    template <class T> T* Mode() { return dynamic_cast<T*>(GameProxy::Instance().Processer()); }
    static void Frame(float dt) { TimerMgr::Instance().ScaleTick(dt); }

    FightData data;
    ArmyRoot* root = nullptr;
    SendCapture sends;
    ShipCalls calls;
};

} // namespace vor::test
