#pragma once
// What ships, skills, effects, the AI and the battle modes ask of the scene root beyond its
// slots (IGameManager), the skill objects' routes (IManager) and the objectives' reads
// (IDynamicManager): the battle description, phase and side counters, the network and replay
// switches, the bullet limit, the armies a unit looks at, and the orders a ship hands up.
// The root fills it: it is the one live root, set when the root wakes.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/rules/CoreList.h"
#include "battle/rules/GameState.h"
#include "battle/rules/IDynamicManager.h"
#include "battle/rules/IGameManager.h"
#include "battle/rules/IManager.h"
#include "battle/rules/SkillIndexQueue.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class BaseCore;
class Core;
class DeviceData;
class FightData;
class ShipCore;
class SkillData;
class UAVCore;
enum class AiType : std::int32_t;

class ISceneRoot : public engine::MonoBehaviour, public IGameManager, public IManager, public IDynamicManager {
public:
    // The root created last; nullptr once its scene object is gone.
    static ISceneRoot* Instance() { return s_instance.get(); }

    // --- units ---
    virtual void HintSkill(bool show, Core* core, DeviceData* deviceData) = 0;
    virtual void ReleaseSkill(Core* core, DeviceData* deviceData) = 0;

    // --- binding and state ---
    virtual FightData* theFightData() const = 0;
    virtual FightData* Data() const = 0;
    virtual bool IsApplicationReconnectOut() const = 0;
    virtual bool IsInState(GameState state) const = 0;
    virtual GameState CurrentGameState() const = 0;

    // --- queries ---
    virtual void SetPathColor(Core* core) = 0;
    virtual const CoreList& GetAllDeathArmy() const = 0;
    virtual bool IsInTimePeriod(std::int32_t min, std::int32_t max) const = 0;
    virtual std::int32_t PlayerBeDestoryed() const = 0;
    virtual std::int32_t RivalryBeDestoryed() const = 0;
    virtual std::int32_t SurplusPlayingTime() const = 0;
    virtual std::int32_t PlayerSurplus() const = 0;
    virtual std::int32_t RivalrySurplus() const = 0;
    virtual bool IsBeginFight() const = 0;
    virtual bool IsNetwork() const = 0;
    virtual bool IsRenderingDamageByClient() const = 0;
    virtual bool IsOpenBulletMaxNumLimit() const = 0;
    virtual const std::vector<std::int32_t>* GetBulletLimitGradeNums() const = 0;
    virtual const std::vector<float>* GetBulletLimitGradeFactors() const = 0;
    virtual bool IsReplayMode() const = 0;
    virtual bool IsRecordMode() const = 0;

    // --- waves ---
    virtual void SetCacheStoneIndex(SkillIndexQueue queue) = 0;

    // --- routing to the façade ---
    virtual void UavMuzzleFire(UAVCore* uavCore, engine::Transform* uavMuzzle, DeviceData* dc, BaseCore* target) = 0;
    virtual bool TriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                               const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts,
                               bool isServer) = 0;
    virtual void TriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger, Core* core,
                                  const std::string& param, const std::string& param2) = 0;

    // --- what the ship unit asks of the root ---
    virtual const CoreList& GetOppositionArmyOnly(const engine::GameObject* go) const = 0;
    virtual bool ArmyNear(const CoreList& list, engine::Vector3 point, float radius,
                          std::vector<std::uint32_t>& out) = 0;
    virtual void TriggerRetreat(Core* core) = 0;
    virtual void SwtichAIType(Core* core, AiType type) = 0;
    virtual void SwtichEngine(Core* core) = 0;
    virtual void SwtichSelfDiscipline(Core* core) = 0;
    virtual void AsyncAi(Core* core, std::int32_t id) = 0;
    virtual void TriggerSkillBuff(ShipCore* target, SkillData* skill, ShipCore* release) = 0;
    virtual void CheckSpaceshipDead(Core* deadSpaceship) = 0;
    virtual void CancelShield(Core* core) = 0;
    virtual void ChangeAttackTarget(Core* core, ShipCore* target, ShipCore* aiTarget) = 0;
    virtual void ReleaseUav(Core* core, std::int32_t index) = 0;

protected:
    static inline engine::Ref<ISceneRoot> s_instance;
};

// The root as a unit or a battle manager hands it out, for the call at hand: it reads as the
// seam, and as the root's own class where that class is known (its layer and those above).
class SceneRootPtr {
public:
    SceneRootPtr(ISceneRoot* root = nullptr) : m_root(root) {}
    operator ISceneRoot*() const { return m_root; }
    template <class T, class = std::enable_if_t<std::is_base_of_v<ISceneRoot, T> &&
                                                !std::is_same_v<std::remove_cv_t<T>, ISceneRoot>>>
    operator T*() const {
        return static_cast<T*>(m_root);
    }
    ISceneRoot* operator->() const { return m_root; }

private:
    ISceneRoot* m_root;
};

} // namespace vor
