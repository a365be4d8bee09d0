#pragma once
// A ship's drone bay: its drone records, each with uses and a cool-down behind a bay-wide
// start delay, the launch requests of ready records, the live drones and their counters,
// the drone buffs passed on, and the restore after a reconnection. Off-line battle types
// count on the truncated playing time, the others on the server's game time.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/rules/BufferType.h"
#include "battle/rules/FightData.h"
#include "battle/units/effects/BufferProperties.h"
#include "platform/engine/core/Object.h"

namespace vor {

struct MDrone;

class Core;
class UAVCore;
class UavData;

class DroneController {
public:
    DroneController() = default;
    DroneController(const DroneController&) = delete;
    DroneController& operator=(const DroneController&) = delete;
    ~DroneController();

    // Whether any bay lists a drone (live or not): a scan for drones has none to find otherwise.
    static bool AnyListed();

    void Initialize(Core* core);
    void Produce();
    // A launch the battle mode confirmed.
    void Release(std::int32_t droneIndex);
    void ReleaseAddition(std::int32_t sourceDroneIndex, std::int32_t addDroneIndex);
    void ReleaseAddition(float percent, std::int32_t sourceDroneIndex, std::int32_t addDroneIndex);
    void Reset(std::int32_t droneIndex, std::int32_t nextUseTime, std::int32_t useNum);
    void ReleaseForReconnect(std::int32_t sourceDroneIndex, std::int32_t droneIndex, float lifeTime);
    // Destroys the live drones whose unit index is not in the server's list.
    void CorrectUavNumberByNet(const std::vector<std::int32_t>& serverIndices);
    // The server's drone records after a reconnection; a record without its unit names no drone.
    void CorrectUavNumberByNet(const std::vector<MDrone>& mDrones);

    void AddUav(UAVCore* core);
    void RemoveUav(UAVCore* core);
    void DestroyUav(UAVCore* core);
    void AddDamagedCount() { ++m_uavDamageCount; }
    std::int32_t GetDamagedCount() const { return m_uavDamageCount; }
    const std::vector<engine::Ref<UAVCore>>& GetUAVs() const { return m_uavCores; }
    UAVCore* GetUAV(std::int32_t index) const;
    std::int32_t GetUAVCount() const { return static_cast<std::int32_t>(m_uavCores.size()); }
    // Produced minus recycled: destroyed drones and those still out.
    std::int32_t GetUAVDestroyCount() const { return m_uavProduceCount - m_uavRecycleCount; }
    void ResetNum();

    void IncOrDecBuffPropertie(BufferType type, std::int32_t arg);
    void IncOrDecBuffPropertie(BufferType type, float arg);
    void SetBuffPropertie(BufferType type, std::int32_t arg);
    void SetBuffPropertie(BufferType type, float arg);

    bool IsEmpty() const { return m_uavDatas.empty(); }
    bool IsReady() const;
    std::int32_t Surplus() const { return 0; }
    bool IsWorking() const { return m_uavDestroyCount + m_uavRecycleCount != m_uavProduceCount; }
    bool IsFullPower() const;
    float CoolDownTimer() const;
    bool IsPowerEnough(std::int32_t droneIndex) const;
    const BufferProperties& BuffProperties() const { return m_bufferProperties; }
    bool OffLineClock() const { return m_offLineClock; }

private:
    std::int32_t Now() const;
    UavData* Find(std::int32_t index) const;
    std::int32_t PositionOf(const UavData* data) const;
    void LocalProduce();
    void ServerProduce();
    void RequestLaunch(UavData& data);
    void MakeExtra(std::int32_t sourceDroneIndex, std::int32_t addDroneIndex);
    void Create(const std::shared_ptr<UavData>& data, std::int32_t label);
    void CopyBuffs(UAVCore* uav) const;

    Core* m_core = nullptr; // the owning ship, which owns this controller
    std::vector<std::shared_ptr<UavData>> m_uavDatas;
    std::vector<engine::Ref<UAVCore>> m_uavCores;
    std::int32_t m_uavDamageCount = 0;
    std::int32_t m_uavProduceCount = 0;
    std::int32_t m_uavDestroyCount = 0;
    std::int32_t m_uavRecycleCount = 0;
    float m_uavPreCooldown = 0.0f;
    std::int32_t m_uavCooldown = 0;
    std::int32_t m_currentCoolDownTimer = 0;
    std::int32_t m_uavMaxCount = 0;
    bool m_initialized = false;
    std::int32_t m_maxEneryCost = 0;
    float cacheScale = -1.0f;
    BattleState m_battleState = BattleState::NONE;
    std::int32_t dataIndex = -1;
    BufferProperties m_bufferProperties;
    bool m_offLineClock = true;
};

} // namespace vor
