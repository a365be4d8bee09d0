#include "battle/ships/UAVCore.h"

#include <algorithm>
#include <utility>

#include "platform/hook/Hook.h"

namespace vor {

void UAVCore::Build(std::shared_ptr<UavData> data, ShipCore* owner) {
    VOR_HOOK(&UAVCore::Build, this, data, owner);
    m_data = std::move(data);
    m_owner = owner;
}

bool UAVCore::GetIsHosting() const {
    VOR_HOOK(&UAVCore::GetIsHosting, this);
    ShipCore* owner = m_owner.get();
    return owner != nullptr && owner->GetIsHosting();
}

void UAVCore::MuzzleFire(std::int32_t muzzleIndex, std::int64_t deviceId, ShipCore* target,
                         std::deque<std::int32_t> skillIndexs) {
    VOR_HOOK(&UAVCore::MuzzleFire, this, muzzleIndex, deviceId, target, skillIndexs);
    m_shots.push_back({muzzleIndex, deviceId, target, std::move(skillIndexs)});
}

void UAVCore::ApplyDamage(std::int32_t damage) {
    VOR_HOOK(&UAVCore::ApplyDamage, this, damage);
    if (m_data == nullptr || m_isDead) {
        return;
    }
    m_data->curHp =
        static_cast<std::int32_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(m_data->curHp) - damage));
    if (m_data->curHp <= 0) {
        m_isDead = true;
    }
}

void UAVCore::SetDeadForNet() {
    VOR_HOOK(&UAVCore::SetDeadForNet, this);
    if (m_deadForNet) {
        return;
    }
    m_deadForNet = true;
    m_isDead = true;
}

} // namespace vor
