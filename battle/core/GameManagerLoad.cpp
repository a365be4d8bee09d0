// The scene root's resource checks and path walks: what a ship, a device or an effect needs,
// queued by logical name for the load runs, or collected as resource paths.

#include <algorithm>

#include "battle/core/GameManager.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Upper bound for the count of a single queue entry, however many ships ask for that resource.
constexpr std::int32_t kMostInstances = 4;
// Added to an effect's name to form the name of its second variant, both when queuing and when
// collecting paths.
constexpr const char* kFoeSuffix = "_Foe";

// The weapon effects of a device, in the order they are checked.
template <class F> void ForEachWeaponEffect(const SkillData& skill, F&& fn) {
    // The list holds pointers, so the strings are not copied. Unset effects are passed on as empty
    // strings, and the callbacks have to filter them out.
    for (const std::string* effect : {&skill.bulletEffect, &skill.destroyEffect, &skill.hitEffect, &skill.muzzleEffect,
                                      &skill.trailEffect, &skill.haloEffect, &skill.airEffect}) {
        fn(*effect);
    }
}

} // namespace

void GameManager::onAddLoadQueue(const std::string& reName, FightResourceType type) {
    VOR_HOOK(&GameManager::onAddLoadQueue, this, reName, type);
    // Entries are found by name alone, so a name asked for again keeps the type of its first
    // request. New names go to the end, which keeps the queue in the order of first requests.
    auto it = std::find_if(m_loaderQueue.begin(), m_loaderQueue.end(),
                           [&reName](const loader& entry) { return entry.name == reName; });
    if (it == m_loaderQueue.end()) {
        it = m_loaderQueue.insert(m_loaderQueue.end(), loader{reName, type, 0});
    }
    // A new entry starts at 0 and is raised here to 1. Further requests add one each up to the
    // cap, so six requests for the same name leave a count of 4.
    it->count = std::clamp(it->count + 1, 0, kMostInstances);
}

void GameManager::onCheckSpaceshipResources(SpaceshipData* spData) {
    VOR_HOOK(&GameManager::onCheckSpaceshipResources, this, spData);
    if (spData == nullptr) {
        return;
    }
    // The ship's own model goes in first, then what its devices, uavs, shield and talents need.
    // Two ships with the same model share one entry with count 2.
    onAddLoadQueue(spData->model, FightResourceType::Ship);
    for (const auto& device : spData->devices()) {
        onCheckDeviceResources(device.get());
    }
    for (const auto& uav : spData->uavs()) {
        if (uav == nullptr) {
            continue;
        }
        // A uav is queued as a ship in its own right, with its own model and devices.
        onAddLoadQueue(uav->model, FightResourceType::Ship);
        for (const auto& device : uav->devices()) {
            onCheckDeviceResources(device.get());
        }
    }
    if (spData->shield != nullptr) {
        onCheckSkillResources(spData->shield->effect);
    }
    if (spData->captain != nullptr && spData->captain->talent != nullptr) {
        for (const auto& tad : spData->captain->talent->Tads()) {
            if (tad != nullptr) {
                onCheckTalentResources(tad->strEffect);
            }
        }
    }
}

void GameManager::onCheckDeviceResources(DeviceData* device) {
    VOR_HOOK(&GameManager::onCheckDeviceResources, this, device);
    // A null device and a device without a skill are treated alike: there is nothing to queue.
    const SkillData* skill = device != nullptr ? device->Skill() : nullptr;
    if (skill == nullptr) {
        return;
    }
    ForEachWeaponEffect(*skill, [this](const std::string& effect) { onCheckSkillResources(effect); });
    for (const auto& buff : skill->bufferDatas()) {
        if (buff == nullptr) {
            continue;
        }
        onCheckSkillResources(buff->effect);
        // The text "0" stands for no effect here, just as an empty name does, so it must not reach
        // the queue as a resource name.
        if (!buff->uavEffect.empty() && buff->uavEffect != "0") {
            onCheckSkillResources(buff->uavEffect);
        }
    }
}

void GameManager::onCheckSkillResources(const std::string& reName) {
    VOR_HOOK(&GameManager::onCheckSkillResources, this, reName);
    // Both variants are queued together: "beam" adds "beam" and "beam_Foe", each with its own
    // count.
    if (!reName.empty()) {
        onAddLoadQueue(reName, FightResourceType::Effect);
        onAddLoadQueue(reName + kFoeSuffix, FightResourceType::Effect);
    }
}

void GameManager::onCheckTalentResources(const std::string& reName) {
    VOR_HOOK(&GameManager::onCheckTalentResources, this, reName);
    // Talent effects have no second variant queued, and "0" counts as none.
    if (!reName.empty() && reName != "0") {
        onAddLoadQueue(reName, FightResourceType::Effect);
    }
}

// Walks the ship's data much as the check does, but gathers resource paths into the caller's set
// and unloads nothing itself. The set keeps one entry per path, so resources shared by several
// ships appear once.
void GameManager::UnLoadSpaceshipResources(SpaceshipData* spData, std::set<std::string>& tempPoolList) {
    VOR_HOOK(&GameManager::UnLoadSpaceshipResources, this, spData, tempPoolList);
    if (spData == nullptr) {
        return;
    }
    AddPoolList(spData->model, FightResourceType::Ship, tempPoolList);
    for (const auto& device : spData->devices()) {
        UnLoadDeviceResources(device.get(), tempPoolList);
    }
    for (const auto& uav : spData->uavs()) {
        if (uav == nullptr) {
            continue;
        }
        AddPoolList(uav->model, FightResourceType::Ship, tempPoolList);
        for (const auto& device : uav->devices()) {
            UnLoadDeviceResources(device.get(), tempPoolList);
        }
    }
    if (spData->shield != nullptr) {
        UnLoadSkillResources(spData->shield->effect, tempPoolList);
    }
}

void GameManager::UnLoadDeviceResources(DeviceData* device, std::set<std::string>& tempPoolList) {
    VOR_HOOK(&GameManager::UnLoadDeviceResources, this, device, tempPoolList);
    const SkillData* skill = device != nullptr ? device->Skill() : nullptr;
    if (skill == nullptr) {
        return;
    }
    // Uses the same effect list as onCheckDeviceResources, so a weapon effect added to
    // ForEachWeaponEffect is both queued and collected.
    ForEachWeaponEffect(
        *skill, [this, &tempPoolList](const std::string& effect) { UnLoadSkillResources(effect, tempPoolList); });
    for (const auto& buff : skill->bufferDatas()) {
        if (buff != nullptr) {
            UnLoadSkillResources(buff->effect, tempPoolList);
        }
    }
}

void GameManager::UnLoadSkillResources(const std::string& reName, std::set<std::string>& tempPoolList) {
    VOR_HOOK(&GameManager::UnLoadSkillResources, this, reName, tempPoolList);
    if (!reName.empty()) {
        // Has to build the same two names as onCheckSkillResources, or a variant that was queued
        // would be left out of the collected paths.
        AddPoolList(reName, FightResourceType::Effect, tempPoolList);
        AddPoolList(reName + kFoeSuffix, FightResourceType::Effect, tempPoolList);
    }
}

void GameManager::AddPoolList(const std::string& reName, FightResourceType type, std::set<std::string>& tempPoolList) {
    VOR_HOOK(&GameManager::AddPoolList, this, reName, type, tempPoolList);
    std::string path = FightResourceFactory::GetResourcePath(reName, type);
    // A name for which the factory gives no path is dropped, so the set holds no empty string.
    if (!path.empty()) {
        tempPoolList.insert(std::move(path));
    }
}

} // namespace vor
