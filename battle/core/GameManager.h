#pragma once
// The battle scene's root: the one object through which ships, skills, effects and the
// battle modes reach battle-wide services. Holds what the units use so far; the army
// lists, phases and routing to the façade join with the scene root.

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "battle/ships/CoreList.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace vor {

class AbstractSkill;
class BattleManager;
class Core;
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

    // The battle talks to the server.
    virtual bool IsNetwork() const;
    // Damage is drawn by the client: without description, when the description says so, or
    // offline.
    virtual bool IsRenderingDamageByClient() const;
    // The unique indexes of the falling stones the battle creates next.
    virtual void SetCacheStoneIndex(std::deque<std::int32_t> skillIndex) { m_cacheStoneIndex = std::move(skillIndex); }
    const std::deque<std::int32_t>& CacheStoneIndex() const { return m_cacheStoneIndex; }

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

protected:
    void Awake() override;

    FightData* m_data = nullptr; // the builder's description, bound by the façade
    CoreList m_playerArmy;
    CoreList m_allArmy;
    CoreList m_allArmyAbsolute;
    CoreList m_enemyArmy;
    CoreList m_deathArmy;
    std::vector<BattleManager*> m_battleManagers; // not owned
    FightCameraController* m_cameraCtrl = nullptr; // not owned
    std::deque<std::int32_t> m_cacheStoneIndex;

private:
    static inline engine::Ref<GameManager> s_instance;
};

} // namespace vor
