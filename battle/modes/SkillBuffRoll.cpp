/*
 * Decides whether a skill's buffs trigger by drawing a number and comparing it with a rate. Both
 * units are first sorted into ship or drone pointers, because the debuff resistance and
 * enhancement that can change the rate are read through them. Nothing is applied here: the caller
 * gets the filled record and passes it on, as TrainProcesser::RequesSkillBuff does.
 */
#include "battle/modes/SkillBuffRoll.h"

#include <algorithm>

#include "battle/rules/GameMathf.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "core/random/LCG.h"
#include "platform/hook/Hook.h"

namespace vor {

bool SkillBuffRoll::Roll(ShipCore* releaseCore, SkillData* skill, ShipCore* target, SkillBuffRoll& out) {
    VOR_HOOK(&SkillBuffRoll::Roll, releaseCore, skill, target, out);
    // Cleared before the checks, so a reused record keeps no units from an earlier roll.
    out = SkillBuffRoll{};
    if (releaseCore == nullptr || target == nullptr || skill == nullptr) {
        return false;
    }
    if (skill->deviceType() == DeviceType::Tactical) {
        // A count of 0 always draws 0, so such a weapon triggers whenever its rate is above 0.
        LCG lcg(skill->runtimeCount);
        out.draw = lcg.next();
        out.action = BuffAction::Tactic;
    } else {
        out.draw = GameMathf::Next(SeedType::None);
        out.action = BuffAction::Normal;
    }
    // The type check makes each static_cast valid; a unit of another type sets neither pointer and
    // counts as 0 below.
    auto classify = [](ShipCore* unit, Core*& ship, UAVCore*& drone) {
        if (unit->Type() == CoreType::Ship) {
            ship = static_cast<Core*>(unit);
        } else if (unit->Type() == CoreType::Uav) {
            drone = static_cast<UAVCore*>(unit);
        }
    };
    classify(releaseCore, out.releaseShip, out.releaseUav);
    classify(target, out.targetShip, out.targetUav);
    out.rate = skill->bufferRate;
    const auto& buffs = skill->bufferDatas();
    // One entry with state 0 is enough to adjust the rate of the whole skill.
    if (std::any_of(buffs.begin(), buffs.end(), [](const auto& b) { return b != nullptr && b->state == 0; })) {
        const float resist = out.targetShip != nullptr  ? out.targetShip->GetDebuffResist()
                             : out.targetUav != nullptr ? out.targetUav->GetDebuffResist()
                                                        : 0.0f;
        const float enhance = out.releaseShip != nullptr  ? out.releaseShip->GetDebuffEnhance()
                              : out.releaseUav != nullptr ? out.releaseUav->GetDebuffEnhance()
                                                          : 0.0f;
        out.rate = IBattleFacade::Instance().GetFinalBuffRate(enhance, resist, skill->bufferRate);
    }
    // The comparison is strict: at rate 0.5 a draw of 0.25 gives 1, a draw of 0.5 gives 0.
    out.flag = out.draw < out.rate ? 1.0f : 0.0f;
    return true;
}

} // namespace vor
