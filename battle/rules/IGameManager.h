/*
 * Declares a purely abstract interface through which battle code drives the scene root without
 * including its class. ISceneRoot inherits it beside IManager and IDynamicManager and leaves these
 * operations pure, so the concrete root has to supply them. Calls go in as raw pointers, a
 * GameState or plain numbers, and the interface itself holds no state.
 */
#pragma once
// What the battle's pieces ask of the scene root for spawning, state changes and muzzle fire:
// the army managers' fleet and wave operations, the phase handlers of the battle's state
// machine, and the shield and designated-ship services. Declared in the root's slot order.

#include <cstdint>
#include <vector>

#include "battle/rules/GameState.h"

namespace vor {

namespace engine {
// Declaring these types is enough here because the signatures only use pointers to them; a caller
// that dereferences one must include its header itself.
class Transform;
} // namespace engine

class BaseCore;
class BattleManager;
class Core;
class DeviceData;

class IGameManager {
public:
    // Virtual so that deleting an implementer through an IGameManager pointer runs the derived
    // destructor. It stands outside the numbering of the operations below.
    virtual ~IGameManager() = default;
    // Hands out a reference, not a copy: adding or removing managers while a caller loops over it
    // can invalidate the loop's iterators.
    virtual const std::vector<BattleManager*>& GetBattleManager() const = 0; // 1
    // The one use of GameState here, passed by value, so the enum's header is included instead of
    // declared ahead. ISceneRoot adds the matching reads, IsInState and CurrentGameState.
    virtual void ChangeState(GameState state) = 0;                           // 2
    virtual engine::Transform* CacheTransform() const = 0;                   // 3
    virtual void AddSpaceship(Core* core) = 0;                               // 4
    virtual void RemoveSpaceship(Core* core) = 0;                            // 5
    virtual void RefreshPlayerFleet() = 0;                                   // 6
    virtual void RefreshPlayerSupportFleet() = 0;                            // 7
    virtual void RefreshRivalryFleet() = 0;                                  // 8
    virtual void RefreshRivalrySupportFleet() = 0;                           // 9
    virtual void RefreshEnemyWaveFleet() = 0;                                // 10
    virtual void RefreshNeutralWaveFleet() = 0;                              // 11
    virtual void RefreshObstacles() = 0;                                     // 12
    // The muzzle is named by its transform; false when the shot is refused.
    virtual bool MuzzleFire(Core* core, engine::Transform* muzzle, DeviceData* dc, BaseCore* target) = 0; // 13
    // The only phase handler with a result; the other Begin, running and End handlers return
    // nothing.
    virtual float BeginAnimation() = 0;                                                                   // 14
    virtual void EndAnimation() = 0;                                                                      // 15
    virtual void BeginDrama() = 0;                                                                        // 16
    virtual void EndDrama() = 0;                                                                          // 17
    virtual void BeginPrepare() = 0;                                                                      // 18
    virtual void Preparing() = 0;                                                                         // 19
    virtual void EndPrepare() = 0;                                                                        // 20
    virtual void BeginPlaying() = 0;                                                                      // 21
    virtual void Playing() = 0;                                                                           // 22
    virtual void EndPlaying() = 0;                                                                        // 23
    virtual void BeginRetreat() = 0;                                                                      // 24
    virtual void Retreating() = 0;                                                                        // 25
    virtual void EndRetreat() = 0;                                                                        // 26
    virtual void CancelGame() = 0;                                                                        // 27
    virtual void ReleaseShield(Core* core, bool force) = 0;                                               // 28
    virtual Core* FindDesignatedShip(std::int32_t templateId) const = 0;                                  // 29
};

} // namespace vor
