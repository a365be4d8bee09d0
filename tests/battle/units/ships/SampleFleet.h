/*
 * Builds a repeatable fight in which the differences between ships derive from their index, with
 * no random source. The constructor sets the war range, creates the scene root and binds the fight
 * data to it, then makes all ships before it gives any of them orders. Even indexes go to the
 * player's army and odd ones to the enemy's, and the same parity decides position, facing, tag and
 * player id. The root is given the address of the fleet's fight data, so the fleet has to stay
 * alive while the battle is stepped.
 */
#pragma once
// A synthetic battle of two fleets for the determinism test and the ship benchmark: box and
// sphere hulls with an engine node and an explosion, every status and pattern in the mix,
// each ship with a foe, a friend to protect or follow, and a point to move to.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRange.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Physics.h"

namespace vor::test {

class SampleSceneRoot : public GameManager {
public:
    CoreList& PlayerArmy() { return m_ownArmyList; }
    CoreList& EnemyArmy() { return m_enemyArmyList; }

protected:
    // The battle is under way: the clock an offline root holds still until it begins runs,
    // and there is no load run (the fleet fills the armies).
    void Awake() override {
        GameManager::Awake();
        // Written after the base call, so this value stands whatever the base has set.
        FightTime::timeScale = 1.0f;
    }
    void Start() override {}
};

class SampleFleet {
public:
    static constexpr engine::Vector3 kRange{4000.0f, 0.0f, 4000.0f};

    explicit SampleFleet(int count) {
        FightRange::Initialize(kRange);
        fight.battleState = BattleState::PVE;
        fight.warRange = kRange;
        root = engine::GameObject::Create("GameManager")->AddComponent<SampleSceneRoot>();
        root->BindingData(&fight);
        for (int i = 0; i < count; ++i) {
            ships.push_back(Spawn(i, count));
            (i % 2 == 0 ? root->PlayerArmy() : root->EnemyArmy()).emplace_back(ships.back());
        }
        // A second pass, because an order can point at a ship with a higher index: in a fleet of
        // ten, ship 2 targets ship 7, which has to exist by then.
        for (int i = 0; i < count; ++i) {
            Order(i);
        }
    }
    // The root bound the façade on waking, and the engine's reset frees it without unbinding:
    // a later root would stay inert.
    ~SampleFleet() { GameProxy::Instance().UnBinding(); }
    // A copy would share a root bound to the first fleet's data, and its destructor would unbind
    // the façade while the first fleet still fights.
    SampleFleet(const SampleFleet&) = delete;
    SampleFleet& operator=(const SampleFleet&) = delete;

    FightData fight;
    SampleSceneRoot* root = nullptr;
    std::vector<Core*> ships;

private:
    static constexpr CombatPreferences kPreferences[] = {
        CombatPreferences::KeepDistance, CombatPreferences::Mobility,        CombatPreferences::Guard,
        CombatPreferences::DontMove,     CombatPreferences::Guerrilla,       CombatPreferences::FollowShip,
        CombatPreferences::AttackEngine, CombatPreferences::ImmobilityLook,  CombatPreferences::Immobility,
        CombatPreferences::MoveToPoint,  CombatPreferences::StandOfDistance, CombatPreferences::AttackTwoWing,
    };

    Core* Spawn(int i, int count) {
        const bool own = i % 2 == 0;
        engine::GameObject* go = engine::GameObject::Create("ship" + std::to_string(i));
        // Ships 2k and 2k + 1 share a lane and face each other 800 apart. With ten ships the lanes
        // run from -2.5 to 1.5, which is x -150 to 90.
        const float lane = static_cast<float>(i / 2) - static_cast<float>(count) / 4.0f;
        go->transform()->SetPosition({lane * 60.0f, 0.0f, own ? -400.0f : 400.0f});
        go->transform()->SetForward({0.0f, 0.0f, own ? 1.0f : -1.0f});
        if (i % 3 == 0) {
            go->AddComponent<engine::SphereCollider>()->radius = 12.0f + static_cast<float>(i % 4);
        } else {
            go->AddComponent<engine::BoxCollider>()->size = {10.0f + static_cast<float>(i % 5), 4.0f, 24.0f};
        }
        engine::GameObject::Create(FightDefines::ShipEngineNode, go->transform());
        Core* core = go->AddComponent<Core>();
        core->bigBang.name = "Bang_Small";
        core->bigBang.delayTime = 2.0f;

        auto d = std::make_shared<SpaceshipData>();
        d->index = i + 1;
        d->uniqueId = 1000 + i;
        d->templateId = 2100000 + i % 7;
        d->subType = i % 10 == 9 ? 7 : 3;
        d->objectTag = own ? "Client" : "Rivalry";
        d->playerId = own ? 1 : 2;
        d->maxHp = 5000;
        d->SetCurHp(5000);
        d->hpRecover = 0.002f;
        d->maxEnergy = 200;
        d->SetCurEnergy(100);
        d->energyRecover = 3;
        d->maxPoopLife = d->curPoopLife = 300;
        d->maxBowLife = d->curBowLife = 300;
        d->maxLeftWingLife = d->curLeftWingLife = 300;
        d->maxRightWingLife = d->curRightWingLife = 300;
        // The moduli 4, 3, 5 and 6 make these flight values repeat as a set only after 60 ships.
        // Ship 7, for one, gets propulsion 105, mass 110, speed 62 and turn rate 9.
        d->propulsion = 90 + 5 * (i % 4);
        d->mass = 100 + 10 * (i % 3);
        d->maxMoveSpeed = 60 + i % 5;
        d->roteSpeed = 8 + i % 6;
        d->warmDistance = 80 + 10 * (i % 4);
        d->arroundRadius = 120;
        core->Build(root, d, "", kRange);
        return core;
    }

    void Order(int i) {
        Core* core = ships[i];
        const int count = static_cast<int>(ships.size());
        vor::Properties& p = *core->Properties();
        // The 12 is the length of kPreferences and has to change with it.
        p.combatPreferences = kPreferences[i % 12];
        p.meetType = static_cast<MeetType>(i % 3);
        p.followDistance = 60.0f;
        p.standOfDistance = 150.0f;
        // The step of 1, 3 or 5 is odd, so the target is on the other side as long as the count is
        // even. With five ships, ship 4 steps 3 on and wraps to ship 2, on its own side.
        core->SetTarget(ships[(i + 1 + 2 * (i % 3)) % count]);
        core->SetAiProtectTarget(ships[(i + 2) % count]);
        core->SetMoveTarget(
            {static_cast<float>(i * 13 % 600) - 300.0f, 0.0f, static_cast<float>(i * 29 % 600) - 300.0f});
        // Leaving Idle launches the engine, so each ship passes through it before its real status.
        core->ChangeState(ShipStatus::Idle);
        if (i % 5 == 1) {
            core->ChangeState(ShipStatus::Custom);
            const engine::Vector3 at = core->CacheTransform()->position();
            core->Engine()->Path().AddPoints({at + engine::Vector3{0, 0, 80}, at + engine::Vector3{120, 0, 160},
                                              at + engine::Vector3{-60, 0, 300}, at + engine::Vector3{0, 0, 420}});
        } else if (i % 7 == 3) {
            core->ChangeState(ShipStatus::JumpIn);
        } else {
            core->ChangeState(ShipStatus::AI);
        }
        // Comes last, since a lock returns to the status held before it: ship 4 falls back to AI.
        if (i % 9 == 4) {
            core->SetLockTarget(3.0f);
        }
    }
};

} // namespace vor::test
