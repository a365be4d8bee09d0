#pragma once
// A drone of a ship's bay. Holds what the bay needs so far: its record, unit index, owner,
// buff values and its two endings; flight, radar and muzzles join with the drone unit.

#include <cstdint>
#include <memory>

#include "battle/ships/ShipCore.h"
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

private:
    engine::Ref<Core> m_owner;
    std::shared_ptr<UavData> m_data;
    std::int32_t m_label = 0;
    bool m_ended = false;
};

} // namespace vor
