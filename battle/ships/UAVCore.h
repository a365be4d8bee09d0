#pragma once
// One drone in battle. Holds what the battle modes use so far: its record, its launching
// ship, its shots and the server's verdicts; flight and weapons join with the drones.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "battle/core/SpaceshipData.h"
#include "battle/ships/ShipCore.h"

namespace vor {

class UAVCore : public ShipCore {
public:
    struct Shot {
        std::int32_t muzzleIndex = 0;
        std::int64_t deviceId = 0;
        ShipCore* target = nullptr;
        std::deque<std::int32_t> skillIndexs;
    };

    void Build(std::shared_ptr<UavData> data, ShipCore* owner);

    UavData* Data() const { return m_data.get(); }
    CoreType Type() const override { return CoreType::Uav; }
    std::int64_t PlayerID() const override { return m_data != nullptr ? m_data->playerId : 0; }
    std::int32_t PlayerCamp() const override { return m_data != nullptr ? m_data->playerCamp : 0; }
    std::int32_t Index() const override { return m_data != nullptr ? m_data->index : 0; }
    // The launching ship; nullptr once it is gone.
    ShipCore* Owner() override { return m_owner.get(); }
    bool IsInvisible() const override { return false; }
    bool GetIsHosting() const override;
    void AnalysisData(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool, std::int32_t,
                      std::int32_t& maxTotalDamage) override {
        maxTotalDamage = 0;
    }

    // Fires the device's skill objects from the muzzle at the target.
    void MuzzleFire(std::int32_t muzzleIndex, std::int64_t deviceId, ShipCore* target,
                    std::deque<std::int32_t> skillIndexs);
    void ApplyDamage(std::int32_t damage);
    // Once: dead by the server's word.
    void SetDeadForNet();
    float GetDebuffResist() const { return 0.0f; }
    float GetDebuffEnhance() const { return m_data != nullptr ? static_cast<float>(m_data->debuffEnhance) : 0.0f; }

    const std::vector<Shot>& Shots() const { return m_shots; }
    bool IsDeadForNet() const { return m_deadForNet; }

private:
    std::shared_ptr<UavData> m_data;
    engine::Ref<ShipCore> m_owner;
    std::vector<Shot> m_shots;
    bool m_deadForNet = false;
};

} // namespace vor
