/*
 * Runs a drone from its binding to an owner's bay until one of two endings, working on a shared
 * record for identity and hit points. Build must come first, since the owner, record and radar are
 * set there. Damage and the server's word only mark the drone dead, which stops its radar scan;
 * SelfDestruction or Recycle then takes it out of the bay and destroys its game object. Both
 * endings share m_ended, so whichever runs first wins.
 */
#include "battle/ships/UAVCore.h"

#include <algorithm>
#include <utility>

#include "battle/core/SpaceshipData.h"
#include "battle/ships/Core.h"
#include "battle/ships/DroneController.h"
#include "platform/hook/Hook.h"

namespace vor {

void UAVCore::Build(Core* owner, std::shared_ptr<UavData> data, std::int32_t index) {
    VOR_HOOK(&UAVCore::Build, this, owner, data, index);
    m_owner = owner;
    m_data = std::move(data);
    // The label is the caller's index and is separate from Index(), which reads the record.
    m_label = index;
    m_bufferProperties = std::make_shared<BufferProperties>();
    m_uavRadar.Init(this);
    // Registration comes last, so the bay receives a drone whose owner, record and radar are
    // already set.
    if (owner != nullptr && owner->Drone() != nullptr) {
        owner->Drone()->AddUav(this);
    }
}

void UAVCore::Update() {
    VOR_HOOK(&UAVCore::Update, this);
    BaseCore::Update();
    if (!IsDead()) {
        m_uavRadar.Scan();
    }
}

void UAVCore::SelfDestruction() {
    VOR_HOOK(&UAVCore::SelfDestruction, this);
    if (m_ended) {
        return;
    }
    // Set before the bay is called, so a call back into either ending returns at once.
    m_ended = true;
    SetIsDead(true);
    if (Core* owner = m_owner.get(); owner != nullptr && owner->Drone() != nullptr) {
        owner->Drone()->DestroyUav(this);
    }
    engine::Object::Destroy(gameObject());
}

// Unlike SelfDestruction, this leaves the dead flag alone and tells the bay through RemoveUav
// instead of DestroyUav.
void UAVCore::Recycle() {
    VOR_HOOK(&UAVCore::Recycle, this);
    if (m_ended) {
        return;
    }
    m_ended = true;
    if (Core* owner = m_owner.get(); owner != nullptr && owner->Drone() != nullptr) {
        owner->Drone()->RemoveUav(this);
    }
    engine::Object::Destroy(gameObject());
}

std::int32_t UAVCore::Index() const {
    VOR_HOOK(&UAVCore::Index, this);
    return m_data != nullptr ? m_data->index : 0;
}

std::int64_t UAVCore::PlayerID() const {
    VOR_HOOK(&UAVCore::PlayerID, this);
    return m_data != nullptr ? m_data->playerId : 0;
}

std::int32_t UAVCore::PlayerCamp() const {
    VOR_HOOK(&UAVCore::PlayerCamp, this);
    return m_data != nullptr ? m_data->playerCamp : 0;
}

ShipCore* UAVCore::Owner() {
    VOR_HOOK(&UAVCore::Owner, this);
    return m_owner.get();
}

void UAVCore::AnalysisData(std::int32_t totalDamage, std::int32_t realDamage, std::int32_t hotDamage,
                           std::int32_t electDamage, std::int32_t kinectDamage, bool beCrit, std::int32_t time,
                           std::int32_t& maxTotalDamage) {
    VOR_HOOK(&UAVCore::AnalysisData, this, totalDamage, realDamage, hotDamage, electDamage, kinectDamage, beCrit, time,
             maxTotalDamage);
    // Cleared first so the caller reads 0 when the owner is gone.
    maxTotalDamage = 0;
    if (Core* owner = m_owner.get()) {
        owner->AnalysisData(totalDamage, realDamage, hotDamage, electDamage, kinectDamage, beCrit, time,
                            maxTotalDamage);
    }
}

bool UAVCore::GetIsHosting() const {
    VOR_HOOK(&UAVCore::GetIsHosting, this);
    const Core* owner = m_owner.get();
    return owner != nullptr && owner->GetIsHosting();
}

void UAVCore::MuzzleFire(std::int32_t muzzleIndex, std::int64_t deviceId, ShipCore* target,
                         std::deque<std::int32_t> skillIndexs) {
    VOR_HOOK(&UAVCore::MuzzleFire, this, muzzleIndex, deviceId, target, skillIndexs);
    m_shots.push_back({muzzleIndex, deviceId, target, std::move(skillIndexs)});
}

void UAVCore::ApplyDamage(std::int32_t damage) {
    VOR_HOOK(&UAVCore::ApplyDamage, this, damage);
    if (m_data == nullptr || IsDead()) {
        return;
    }
    // Floors hit points at 0: 30 less 50 gives 0, not -20. Negative damage adds points, with no
    // upper limit here.
    m_data->curHp =
        static_cast<std::int32_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(m_data->curHp) - damage));
    if (m_data->curHp <= 0) {
        SetIsDead(true);
    }
}

void UAVCore::SetDeadForNet() {
    VOR_HOOK(&UAVCore::SetDeadForNet, this);
    if (m_deadForNet) {
        return;
    }
    // Kept apart from the dead flag, so a drone already killed by damage still records the
    // server's word.
    m_deadForNet = true;
    SetIsDead(true);
}

float UAVCore::GetDebuffEnhance() const {
    return m_data != nullptr ? static_cast<float>(m_data->debuffEnhance) : 0.0f;
}

} // namespace vor
