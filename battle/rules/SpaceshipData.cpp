/*
 * Edits the shared-pointer lists of ship, drone, talent and wave records, and stamps a ship with
 * its battle owner. SetRuntimes passes owner and camp from the ship down to its drones and weapon
 * records and copies accuracy and crit caps into the latter, so lists and values must be filled
 * before it runs. Indices come from the battle facade, and zero marks a record that has none yet.
 * Drone launches are counted apart from this, by UseOnce.
 */
#include "battle/rules/SpaceshipData.h"

#include <algorithm>
#include <string>

#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/WaveData.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Removes the first occurrence; a record not in the list changes nothing.
template <class T> void RemoveFirst(std::vector<std::shared_ptr<T>>& list, const T* item) {
    // Compares addresses, not contents, so an equal copy is not found; a null item matches the
    // first empty entry.
    auto it = std::find_if(list.begin(), list.end(), [item](const std::shared_ptr<T>& p) { return p.get() == item; });
    if (it != list.end()) {
        list.erase(it);
    }
}

// The device's weapon record takes a unique index when it lacks one, and the owner.
SkillData* StampSkill(const DeviceData* device, std::int64_t uid, std::int32_t cmp) {
    SkillData* skill = device != nullptr ? device->Skill() : nullptr;
    if (skill == nullptr) {
        return nullptr;
    }
    // Zero means not numbered yet, so stamping again keeps the index and draws no new one.
    if (skill->uniqueId == 0) {
        skill->uniqueId = IBattleFacade::Instance().IncreaseIndex();
    }
    skill->playerCamp = cmp;
    skill->playerId = uid;
    return skill;
}

} // namespace

// An empty pointer is stored too; Clone and SetRuntimes skip such entries.
void UavData::AddDeviceData(std::shared_ptr<DeviceData> data) {
    VOR_HOOK(&UavData::AddDeviceData, this, data);
    m_deviceList.push_back(std::move(data));
}

void UavData::RemoveDeviceData(const DeviceData* data) {
    VOR_HOOK(&UavData::RemoveDeviceData, this, data);
    RemoveFirst(m_deviceList, data);
}

void UavData::ResetCurrentUseNum() {
    VOR_HOOK(&UavData::ResetCurrentUseNum, this);
    currentUseNum = useNum;
}

// currentUseNum is 0 by default, so it must be filled first, as ResetCurrentUseNum does: with
// useNum 2, two calls return true and the third false.
bool UavData::UseOnce() {
    VOR_HOOK(&UavData::UseOnce, this);
    if (currentUseNum < 1) {
        return false;
    }
    --currentUseNum;
    return true;
}

std::shared_ptr<UavData> UavData::Clone() const {
    VOR_HOOK(&UavData::Clone, this);
    // The member-wise copy still shares its devices with the source, so the loop replaces them
    // with clones. Plain values come along, including a drawn index, which SetRuntimes keeps
    // because it is nonzero.
    auto copy = std::make_shared<UavData>(*this);
    for (auto& device : copy->m_deviceList) {
        if (device != nullptr) {
            device = device->Clone();
        }
    }
    return copy;
}

void SpaceshipData::AddDeviceData(std::shared_ptr<DeviceData> data) {
    VOR_HOOK(&SpaceshipData::AddDeviceData, this, data);
    m_deviceList.push_back(std::move(data));
}

void SpaceshipData::RemoveDeviceData(const DeviceData* data) {
    VOR_HOOK(&SpaceshipData::RemoveDeviceData, this, data);
    RemoveFirst(m_deviceList, data);
}

void SpaceshipData::AddUavData(std::shared_ptr<UavData> data) {
    VOR_HOOK(&SpaceshipData::AddUavData, this, data);
    m_uavList.push_back(std::move(data));
}

void SpaceshipData::RemoveUavData(const UavData* data) {
    VOR_HOOK(&SpaceshipData::RemoveUavData, this, data);
    RemoveFirst(m_uavList, data);
}

void SpaceshipData::AddCharacterData(std::shared_ptr<CharacterData> data) {
    VOR_HOOK(&SpaceshipData::AddCharacterData, this, data);
    m_characterList.push_back(std::move(data));
}

void SpaceshipData::RemoveCharacterData(const CharacterData* data) {
    VOR_HOOK(&SpaceshipData::RemoveCharacterData, this, data);
    RemoveFirst(m_characterList, data);
}

void SpaceshipData::SetRuntimes(std::int32_t index, std::int64_t uid, std::int32_t cmp, const std::string& tag) {
    VOR_HOOK_AS(void(SpaceshipData::*)(std::int32_t, std::int64_t, std::int32_t, const std::string&),
                &SpaceshipData::SetRuntimes, this, index, uid, cmp, tag);
    this->index = index;
    SetRuntimes(uid, cmp, tag);
}

void SpaceshipData::SetRuntimes(std::int64_t uid, std::int32_t cmp, const std::string& tag) {
    VOR_HOOK_AS(void(SpaceshipData::*)(std::int64_t, std::int32_t, const std::string&), &SpaceshipData::SetRuntimes,
                this, uid, cmp, tag);
    playerId = uid;
    playerCamp = cmp;
    objectTag = tag;
    for (const auto& device : m_deviceList) {
        if (SkillData* skill = StampSkill(device.get(), uid, cmp)) {
            // Copied as they stand now: a later change on the ship does not reach the skill until
            // it is stamped again.
            skill->critMax = critMax;
            skill->critAddMax = critAddMax;
            skill->critDamageMax = critDamageMax;
            skill->extraHitRate = accuracy;
        }
    }
    // Stable, so every client numbers drones of equal templates alike.
    std::stable_sort(m_uavList.begin(), m_uavList.end(),
                     [](const std::shared_ptr<UavData>& a, const std::shared_ptr<UavData>& b) {
                         // Empty entries sort last and two empty ones count as equal, which keeps
                         // the ordering strict as the sort requires: ids 7, empty, 3 become 3, 7,
                         // empty.
                         return a && b ? a->templateId < b->templateId : static_cast<bool>(a) && !b;
                     });
    for (const auto& uav : m_uavList) {
        if (uav == nullptr) {
            continue;
        }
        uav->playerId = uid;
        uav->playerCamp = cmp;
        // Indices are drawn in list order, so the sort has to come first. A drone takes its number
        // before its own weapons take theirs, and both before the next drone.
        if (uav->index == 0) {
            uav->index = IBattleFacade::Instance().IncreaseIndex();
        }
        for (const auto& device : uav->devices()) {
            if (SkillData* skill = StampSkill(device.get(), uid, cmp)) {
                // Drone weapons take the drone's accuracy, not the ship's, and no crit caps.
                skill->extraHitRate = uav->accuracy;
            }
        }
    }
}

void SpaceshipData::SetCurEnergy(std::int32_t value) {
    VOR_HOOK(&SpaceshipData::SetCurEnergy, this, value);
    // With maxEnergy 100, 130 is stored as 100 and -5 as 0; with maxEnergy 0, 130 is kept. Set the
    // limit before the energy; lowering it later does not trim the stored value.
    if (maxEnergy > 0 && value > maxEnergy) {
        log::Error("SpaceshipData.curEnergy : set : value(" + std::to_string(value) + ") : maxEnergy(" +
                   std::to_string(maxEnergy) + ") ");
        m_curEnergy = maxEnergy;
    } else if (value < 0) {
        log::Error("SpaceshipData.curEnergy : set : value(" + std::to_string(value) + ")");
        m_curEnergy = 0;
    } else {
        m_curEnergy = value;
    }
}

void TalentData::AddTAD(std::shared_ptr<TAData> data) {
    VOR_HOOK(&TalentData::AddTAD, this, data);
    m_tadList.push_back(std::move(data));
}

void TalentData::RemoveTAD(const TAData* data) {
    VOR_HOOK(&TalentData::RemoveTAD, this, data);
    RemoveFirst(m_tadList, data);
}

void WaveData::AddSpaceship(std::shared_ptr<SpaceshipData> data) {
    VOR_HOOK(&WaveData::AddSpaceship, this, data);
    m_spDatas.push_back(std::move(data));
}

void WaveData::RemoveSpaceship(const SpaceshipData* data) {
    VOR_HOOK(&WaveData::RemoveSpaceship, this, data);
    RemoveFirst(m_spDatas, data);
}

} // namespace vor
