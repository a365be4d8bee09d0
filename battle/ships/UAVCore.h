#pragma once
// A drone of a ship's bay. Holds what the bay needs so far: its record, unit index, owner,
// buff values and its two endings; flight, radar and muzzles join with the drone unit.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "battle/ships/ShipCore.h"
#include "battle/ships/UAVRadar.h"
#include "platform/engine/Object.h"

namespace vor {

class Core;
class UavData;

class UAVCore : public ShipCore {
public:
    // Binds the record and the owner and registers with the owner's bay.
    void Build(Core* owner, std::shared_ptr<UavData> data, std::int32_t index);
    // Destroyed in battle: the bay counts it and restarts the record's cool-down.
    void SelfDestruction();
    // Its life ended: handed back to the bay.
    void Recycle();

    UavData* Data() const { return m_data.get(); }
    std::int32_t Label() const { return m_label; }

    CoreType Type() const override { return CoreType::Uav; }
    // The record's unit index.
    std::int32_t Index() const override;
    std::int64_t PlayerID() const override;
    std::int32_t PlayerCamp() const override;
    ShipCore* Owner() override;
    bool IsInvisible() const override { return false; }
    // Damage a drone deals is credited to its owner.
    void AnalysisData(std::int32_t totalDamage, std::int32_t realDamage, std::int32_t hotDamage,
                      std::int32_t electDamage, std::int32_t kinectDamage, bool beCrit, std::int32_t time,
                      std::int32_t& maxTotalDamage) override;
    bool GetIsHosting() const override;

    // A shot the server ordered: the device's skill objects from the muzzle at the target.
    struct Shot {
        std::int32_t muzzleIndex = 0;
        std::int64_t deviceId = 0;
        ShipCore* target = nullptr;
        std::deque<std::int32_t> skillIndexs;
    };
    void MuzzleFire(std::int32_t muzzleIndex, std::int64_t deviceId, ShipCore* target,
                    std::deque<std::int32_t> skillIndexs);
    void ApplyDamage(std::int32_t damage);
    // Once: dead by the server's word.
    void SetDeadForNet();
    float GetDebuffResist() const { return 0.0f; }
    float GetDebuffEnhance() const;
    // The shots kept until the drone's muzzles fire them.
    const std::vector<Shot>& Shots() const { return m_shots; }
    bool IsDeadForNet() const { return m_deadForNet; }
    UAVRadar* Radar() { return &m_uavRadar; }

protected:
    void Update() override;

private:
    engine::Ref<Core> m_owner;
    std::shared_ptr<UavData> m_data;
    std::int32_t m_label = 0;
    bool m_ended = false;
    std::vector<Shot> m_shots;
    bool m_deadForNet = false;
    UAVRadar m_uavRadar;
};

} // namespace vor
