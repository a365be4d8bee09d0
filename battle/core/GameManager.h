#pragma once
// The battle scene's root: the one object through which ships, skills, effects and the
// battle modes reach battle-wide services. Holds what the units use so far; the army
// lists, phases and routing to the façade join with the scene root.

#include <cstdint>
#include <vector>

#include "battle/ships/CoreList.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace vor {

class AbstractSkill;
class BattleManager;
class Core;
class ShipCore;
class BaseCore;
class DeviceData;
class FightCameraController;
class FightData;

class GameManager : public engine::MonoBehaviour {
public:
    // The root created last; nullptr once its scene object is gone.
    static GameManager* Instance() { return s_instance.get(); }

    // Shows or hides the aiming hint of a tactic device: nothing for an empty or dead ship
    // or a device that is not one of its tactics; marks the ship while a lock time runs.
    virtual void HintSkill(bool show, Core* core, DeviceData* deviceData);
    // Releases the tactic device of the ship.
    virtual void ReleaseSkill(Core* core, DeviceData* deviceData);
    // Plays the sound the object carries.
    virtual void PlaySound(engine::GameObject* go);

    // The façade hands over the battle description when it binds the root.
    virtual void BindingData(FightData* data);
    FightData* Data() const { return m_data; }
    // The root's own army lists, never copies; callers must not change them.
    virtual const CoreList& GetPlayerArmy() const { return m_playerArmy; }
    virtual const CoreList& GetAllArmy(bool absolute) const { return absolute ? m_allArmyAbsolute : m_allArmy; }
    virtual const CoreList& GetEnemyArmy() const { return m_enemyArmy; }
    virtual const CoreList& GetAllDeathArmy() const { return m_deathArmy; }
    virtual bool IsPlayingTimeOver() const { return false; }
    virtual bool IsPlayerOver() const { return false; }
    virtual bool IsRivalryOver() const { return false; }
    virtual std::int32_t GetCurrentWave() const { return 0; }
    virtual Core* GetCacheSelectionCore() const { return nullptr; }
    // The battle camera controller; the view registers it, nullptr until then.
    virtual FightCameraController* GetCameraCtrl() const { return m_cameraCtrl; }
    void SetCameraCtrl(FightCameraController* ctrl) { m_cameraCtrl = ctrl; }
    // The running skill object of a template; nullptr when none runs.
    virtual AbstractSkill* GetSkill(std::int32_t templateId) const {
        (void)templateId;
        return nullptr;
    }
    // The battle's managers in the root's order: the list itself, not a copy.
    const std::vector<BattleManager*>& GetBattleManager() const { return m_battleManagers; }

    // --- what the ship unit asks of the root (GameManagerShipQueries.cpp) ---
    // A battle description is bound and it is networked.
    virtual bool IsNetwork() const;
    virtual bool IsReplayMode() const;
    // The player's army for a rival-side object ("Rivalry", "RivalryNeutral"), else the
    // enemy army: the live list.
    virtual const CoreList& GetOppositionArmy(const engine::GameObject* go) const;
    // The other one: the side the object belongs to.
    virtual const CoreList& GetUniteArmy(const engine::GameObject* go) const;
    // Told of every ship that died locally.
    virtual void CheckSpaceshipDead(Core* deadSpaceship);
    virtual void ReleaseShield(Core* core, bool force);
    virtual void CancelShield(Core* core);
    // A networked ship's new attack and AI foe targets, for the battle façade.
    virtual void ChangeAttackTarget(Core* core, ShipCore* target, ShipCore* aiTarget);
    // A weapon shot of a ship's muzzle; false when it is refused.
    virtual bool MuzzleFire(Core* core, engine::Transform* muzzle, DeviceData* device, BaseCore* target);
    // A drone launch request of a ship's bay, for the battle façade.
    virtual void ReleaseUav(Core* core, std::int32_t index);

protected:
    void Awake() override;

    FightData* m_data = nullptr; // the builder's description, bound by the façade
    CoreList m_playerArmy;
    CoreList m_allArmy;
    CoreList m_allArmyAbsolute;
    CoreList m_enemyArmy;
    CoreList m_deathArmy;
    std::vector<BattleManager*> m_battleManagers;  // not owned
    FightCameraController* m_cameraCtrl = nullptr; // not owned

private:
    static inline engine::Ref<GameManager> s_instance;
};

} // namespace vor
