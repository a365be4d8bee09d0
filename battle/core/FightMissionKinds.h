/*
 * Declares the concrete battle objectives on top of two shared layers: FM_Kind gives an
 * all-or-nothing progress figure, and FM_Placed adds a stored end point and radius that its
 * subclasses fill through EndAt. FightMissionSystem drives them through the base interface:
 * Initialize with the manager, Render when started, Check with each ship handed in, then Update
 * once a tick until an outcome is set. Ship lists, counts and timers live in the mission object,
 * and InitMission replaces that object for the next battle.
 */
#pragma once
// The eight battle objectives a battle description can name (kinds 1 to 8). Each watches the
// battle through IDynamicManager, picks its ships from the spawned ones (Check), decides its
// outcome in Update and names where the end camera flies (EndPoint).

#include <cstdint>
#include <string>
#include <vector>

#include "battle/core/FightMission.h"
#include "battle/rules/CoreList.h"

namespace vor {

// Shared by every kind here: progress is 1 once decided.
class FM_Kind : public FightMission {
public:
    using FightMission::FightMission;
    // Either outcome flag gives 1, so a failed mission also reports 1.0; callers must ask
    // IsSuccess to tell the two apart.
    float Progress() const override { return IsSuccess() || IsFailure() ? 1.0f : 0.0f; }
};

// A kind that names an end point of its own.
class FM_Placed : public FM_Kind {
public:
    using FM_Kind::FM_Kind;
    bool EndPoint(engine::Vector3& point, float& radius) const override;

protected:
    // Sets both values together, so a new point is not paired with an old radius; a later call
    // overwrites the earlier one.
    void EndAt(engine::Vector3 point, float radius) {
        m_animationVector = point;
        m_animationRadius = radius;
    }
    void EndAtLastDestroyed();
    // Convoy and chase fail when the own side is gone (ending at its last loss) or time runs out.
    void FailOnLossOrTimeOut();

    engine::Vector3 m_animationVector;
    float m_animationRadius = 0.0f;
};

// Has no ship list and leaves Check to its base, so the outcome is worked out in Update alone.
class FM_DestroyAllEnemies : public FM_Kind {
public:
    using FM_Kind::FM_Kind;
    void Update() override;
};

class FM_ResistAttack : public FM_Kind {
public:
    using FM_Kind::FM_Kind;
    void Initialize(IDynamicManager* getter) override;
    void Update() override;
    std::string ToString() const override;

private:
    std::string totalTime;
};

class FM_WaveEnemiesDead : public FM_Kind {
public:
    using FM_Kind::FM_Kind;
    void Update() override;

private:
    // Starts at -1, which no zero-based index takes, so "no wave yet" stays distinct from index 0.
    std::int32_t currentWaveIndex = -1;
};

class FM_DestroyTheEnemy : public FM_Kind {
public:
    // Constructing only records which ship to look for; the ship list stays empty and the search
    // unfinished until later calls.
    FM_DestroyTheEnemy(std::int32_t kind, std::int32_t shipId) : FM_Kind(kind), m_enemyId(shipId) {}
    void Initialize(IDynamicManager* getter) override;
    void Check(Core* core) override;
    void Update() override;
    std::string ToString() const override;
    // Overridden here because this kind does not derive from FM_Placed; it holds a point and
    // radius of its own.
    bool EndPoint(engine::Vector3& point, float& radius) const override;

private:
    std::int32_t m_enemyId;
    CoreList m_enemyCores;
    std::string m_enemyShipName;
    std::int32_t m_enemyCount = 0;
    bool m_searchFinished = false;
    bool m_lastFollowEnemy = false;
    engine::Vector3 m_lastFollowEnemyPoint;
    float m_lastFollowEnmeyRadius = 0.0f;
    std::size_t valideCount = 0;
};

class FM_RescueShip : public FM_Kind {
public:
    FM_RescueShip(std::int32_t kind, std::int32_t shipId) : FM_Kind(kind), m_shipId(shipId) {}
    void Initialize(IDynamicManager* getter) override;
    void Check(Core* core) override;
    void Update() override;
    std::string ToString() const override;

private:
    std::int32_t m_shipId;
    CoreList m_rescueShips;
    std::string m_rescueShipName;
};

class FM_Convoy : public FM_Placed {
public:
    // The integer radius goes into m_radius, while ConvoyRadius() reads the separate
    // m_convoyRadius. With a radius of 300, ConvoyRadius() is still 0.0 right after construction.
    FM_Convoy(std::int32_t kind, std::int32_t shipId, engine::Vector3 location, std::int32_t radius)
        : FM_Placed(kind), m_shipId(shipId), m_location(location), m_radius(radius) {}
    void Initialize(IDynamicManager* getter) override;
    void Check(Core* core) override;
    void Update() override;
    std::string ToString() const override;
    void Render() override;
    void UnRender() override;
    engine::Vector3 Location() const { return m_location; }
    float ConvoyRadius() const { return m_convoyRadius; }
    bool SearchFinished() const { return m_searchFinished; }

private:
    std::int32_t m_shipId;
    engine::Vector3 m_location;
    std::int32_t m_radius;
    CoreList m_convoyShips;
    std::string m_convoyShipName;
    std::int32_t m_convoyCount = 0;
    float m_convoyRadius = 0.0f;
    bool m_searchFinished = false;
};

class FM_Chase : public FM_Placed {
public:
    // Two radii as in FM_Convoy: the argument lands in m_radius, and ChaseRadius() returns
    // m_chaseRadius, which begins at 0.
    FM_Chase(std::int32_t kind, std::int32_t shipId, engine::Vector3 location, std::int32_t radius)
        : FM_Placed(kind), m_shipId(shipId), m_location(location), m_radius(radius) {}
    void Initialize(IDynamicManager* getter) override;
    void Check(Core* core) override;
    void Update() override;
    std::string ToString() const override;
    void Render() override;
    void UnRender() override;
    engine::Vector3 Location() const { return m_location; }
    float ChaseRadius() const { return m_chaseRadius; }
    bool SearchFinished() const { return m_searchFinished; }

private:
    std::int32_t m_shipId;
    engine::Vector3 m_location;
    std::int32_t m_radius;
    CoreList m_chaseCores;
    std::string m_chaseShipName;
    std::int32_t m_chaseCount = 0;
    float m_chaseRadius = 0.0f;
    bool m_searchFinished = false;
};

class FM_Escape : public FM_Placed {
public:
    // One escape point with its own arrival flag, so arrival can be tracked per point.
    struct EscapeIV {
        engine::Vector3 point;
        std::string name;
        bool arrived = false;
    };

    FM_Escape(std::int32_t kind, bool jump, const std::vector<engine::Vector3>& locations, std::int32_t radius);
    void Check(Core* core) override;
    void Update() override;
    void Render() override;
    float EscapeRadius() const { return m_escapeRadius; }
    // Refers to the mission's own vector, so it must not be kept past ResetMission or InitMission,
    // which destroy the mission.
    const std::vector<EscapeIV>& EscapePoints() const { return m_escapeIVs; }

private:
    std::vector<EscapeIV> m_escapeIVs;
    CoreList m_escapeCores;
    float m_escapeRadius = 0.0f;
    float m_timer = 0.0f;
    bool m_checkFinished = false;
    float m_delayTimer = 2.5f;
    // Neither m_jump nor m_radius has a default here, so every constructor has to set both.
    bool m_jump;
    std::int32_t m_radius;
};

} // namespace vor
