/*
 * Lets objectives query and mark the battle without depending on the class that runs it. Most
 * methods are const reads; the ones that are not const test arrival, record the last destroyed
 * ship or change what is displayed. Army lists come back as const references, so their contents
 * can differ from one call to the next and a stored count may go stale.
 */
#pragma once
// What the battle objectives read of the battle: the description's counts and names, the end
// tests, waves, the last destroyed ship, objective markers and the army lists. The lists are
// the live ones, never copies; callers only read them.

#include <cstdint>
#include <string>

#include "battle/rules/CoreList.h"
#include "platform/engine/math/Vector.h"

namespace vor {

namespace engine {
// Declared within vor::engine so that it names the engine's own type; the same line directly in
// vor would create a different one.
class GameObject;
} // namespace engine

class Core;

class IDynamicManager {
public:
    // Public and virtual, so an implementation can be destroyed through a pointer to this
    // interface.
    virtual ~IDynamicManager() = default;
    // The trailing numbers follow declaration order, so a method inserted midway shifts all those
    // after it.
    virtual std::int32_t GetEnvironmentEnemySpaceshipCount(std::int32_t templateId) const = 0;          // 1
    virtual std::string GetEnvironmentShipName(std::int32_t templateId) const = 0;                      // 2
    virtual bool ArrivePoint(Core* core, engine::Vector3 location, bool jump, std::int32_t radius) = 0; // 3
    virtual std::int32_t GetEnvironmentNeutralSpaceshipCount(std::int32_t templateId) const = 0;        // 4
    virtual std::int32_t GetGameTime() const = 0;                                                       // 5
    virtual bool IsPlayingTimeOver() const = 0;                                                         // 6
    virtual bool IsPlayerOver() const = 0;                                                              // 7
    virtual bool IsRivalryOver() const = 0;                                                             // 8
    virtual bool isWaveOver(std::int32_t waveIndex) const = 0;                                          // 9
    virtual std::int32_t GetCurrentWave() const = 0;                                                    // 10
    virtual bool GetLastDestorySpaceshipRetreat() const = 0;                                            // 11
    // Position and radius are returned by value, so callers hold no pointer to the ship.
    virtual engine::Vector3 GetLastDestorySpaceship() const = 0;                                        // 12
    virtual float GetLastDestorySpaceshipRadius() const = 0;                                            // 13
    virtual void SetLastDestroySpaceship(Core* core) = 0;                                               // 14
    virtual void ShowMissionLocation(engine::Vector3 location, const std::string& name, std::int32_t cmp,
                                     float radius) = 0;                                // 15
    // The name is all that identifies the marker here, so pass the string given to
    // ShowMissionLocation.
    virtual void HindeMissionLocation(const std::string& name) = 0;                    // 16
    virtual void RefreshMissionDes(const std::string& content) = 0;                    // 17
    virtual const CoreList& GetAllArmy(bool result) const = 0;                         // 18
    virtual const CoreList& GetEnemyArmy() const = 0;                                  // 19
    virtual const CoreList& GetPlayerArmy() const = 0;                                 // 20
    // From here on the list depends on the object passed in, unlike the lists above.
    virtual const CoreList& GetOppositionArmy(const engine::GameObject* go) const = 0; // 21
    virtual const CoreList& GetUniteArmy(const engine::GameObject* go) const = 0;      // 22
    virtual const CoreList& GetNeutralArmy(const engine::GameObject* go) const = 0;    // 23
};

} // namespace vor
