// What the battle modes ask of the façade: skill indexes, the granted tactic release, talent
// effects and the presentation of hits the server resolved.

#include <utility>

#include "battle/core/GameProxy.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/UAVCore.h"
#include "messages/AllRecords.h"
#include "platform/hook/Hook.h"

namespace vor {

// Numbers the shots of a skill and carries its release through on the firing ship. The index queue
// gets one fresh value from IncreaseIndex per shot, doubled when the skill has a halo range: 3
// muzzles with 4 shots each give 12 indexes, or 24 with a halo. A device without a skill gives an
// empty queue. NoticeFireSkill takes such a queue, starts the release on the ship, and only then
// applies the lock, the enemy warning, the engine launch and the talent triggers.
SkillIndexQueue GameProxy::GetSkillIndexs(DeviceData* dc) {
    VOR_HOOK_AS(SkillIndexQueue(GameProxy::*)(DeviceData*), &GameProxy::GetSkillIndexs, this, dc);
    SkillIndexQueue indexes;
    if (dc == nullptr || dc->Skill() == nullptr) {
        return indexes;
    }
    const SkillData& skill = *dc->Skill();
    // The cast comes before the multiplication so that the product is formed in 64 bits. A product
    // of zero or less makes the loop below run no rounds.
    std::int64_t count = static_cast<std::int64_t>(skill.virtualMuzzleNum) * skill.perShootNumber;
    if (skill.haloRange > 0) {
        count *= 2;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        indexes.push_back(IncreaseIndex());
    }
    return indexes;
}

// Drops the call for a missing or dead ship or a missing device. A null target is let through to
// ReleaseTacticSkill together with the target point and its validity flag.
void GameProxy::NoticeFireSkill(Core* core, DeviceData* deviceData, ShipCore* target, std::int32_t releasePart,
                                bool validePoint, engine::Vector3 targetPoint, SkillIndexQueue skillIndexs,
                                float scaleFactor) {
    VOR_HOOK_AS(void(GameProxy::*)(Core*, DeviceData*, ShipCore*, std::int32_t, bool, engine::Vector3,
                                   SkillIndexQueue, float),
                &GameProxy::NoticeFireSkill, this, core, deviceData, target, releasePart, validePoint, targetPoint,
                skillIndexs, scaleFactor);
    if (core == nullptr || core->IsDead() || deviceData == nullptr) {
        return;
    }
    engine::GameObject* release = nullptr;
    // The range test guards the array lookup: 0 is the bow, 1 the left wing, 2 the right wing.
    // Another number, or a part without a tactical weapon, releases from the ship's own object.
    if (core->Device() != nullptr && releasePart >= 0 && releasePart <= 2) {
        static constexpr SpaceshipPart kParts[] = {SpaceshipPart::Bow, SpaceshipPart::LeftWing,
                                                   SpaceshipPart::RightWing};
        release = core->Device()->GetWeaponControllerTactical(kParts[releasePart]);
    }
    if (release == nullptr) {
        release = core->gameObject();
    }
    // The queue is moved away here, so skillIndexs must not be read after this call.
    core->ReleaseTacticSkill(deviceData, release->transform(), target, targetPoint, validePoint, std::move(skillIndexs),
                             scaleFactor);
    const float lockTime = core->GetTacticSkillLockTime(deviceData->Skill());
    if (lockTime > 0.0f) {
        core->IsMarking = false;
        core->SetLockTarget(lockTime);
        // Aiming is cleared only when this ship is the one aiming; another ship's aim survives the
        // release.
        if (m_aimingCore.get() == core) {
            m_aimingCore = nullptr; // the release ends the aiming
        }
    }
    if (TagUtility::IsEnemy(core->gameObject())) {
        FightRoot::AssistRenderer().SkillWarning(core, deviceData);
    }
    if (deviceData->subType == 8 && core->Engine() != nullptr) {
        core->Engine()->Launch();
    }
    // The ship's own controller is told first. The broadcast below also goes out for a ship
    // without one.
    if (core->Talent() != nullptr) {
        core->Talent()->Once(TalentOccasion::TacticRelease, "", nullptr);
    }
    Broadcast(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT, TalentOccasion::TacticRelease, core);
}

} // namespace vor
