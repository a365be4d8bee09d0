/*
 * Turns a drone's charged devices into shots. OnUpdate counts the gap, tests the cone and calls
 * onEmit, which draws a device from the drone. With a scene root the shot is handed over for a
 * decision; without one onEmitCallBack builds it directly. m_additionTime carries the last
 * weapon's coolTime into the next gap.
 */
#include "battle/units/ships/UAVMuzzle.h"

#include <memory>
#include <utility>

#include "battle/rules/DeviceData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/Optimize.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/SharedIndexQueue.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/VirtualSkill.h"
#include "platform/hook/Hook.h"

namespace vor {

void UAVMuzzle::Start() {
    VOR_HOOK(&UAVMuzzle::Start, this);
    // angle is the full opening, so 60 allows 30 degrees to either side of the muzzle's forward.
    m_halfAngle = static_cast<float>(angle) * 0.5f;
    std::uint32_t mask = 0;
    for (SkillType t : batterTypeList) {
        // One bit per type value: values 1 and 3 give binary 1010. A value has to stay below 32
        // for the shift to be defined.
        mask |= 1u << static_cast<std::uint32_t>(t);
    }
    m_skillMask = static_cast<SkillMask>(mask);
}

bool UAVMuzzle::InCone(const ShipCore* target) const {
    VOR_HOOK(&UAVMuzzle::InCone, this, target);
    const engine::Transform* t = transform();
    const engine::Vector3 to = target->transform()->position() - t->position();
    // Measured to the target's centre, so the size of its hull does not widen the cone.
    return engine::Vector3::Angle(t->forward(), to) <= m_halfAngle;
}

void UAVMuzzle::OnUpdate(UAVCore* uav) {
    VOR_HOOK(&UAVMuzzle::OnUpdate, this, uav);
    // Counts on without a target too, so a rested muzzle can fire as soon as one enters the cone.
    m_curCoolTimer += FightTime::deltaTime();
    ShipCore* target = uav != nullptr ? uav->Target() : nullptr;
    // The gap first: it is the cheap test.
    if (target != nullptr && m_curCoolTimer > m_coolTime + m_additionTime && InCone(target) && onEmit(uav)) {
        // Restarts after a successful emission; a refused one leaves the timer full and is tried
        // again next frame. After a weapon with coolTime 2 the gap is 2.15 s.
        m_curCoolTimer = 0.0f;
    }
}

bool UAVMuzzle::onEmit(UAVCore* uav) {
    VOR_HOOK(&UAVMuzzle::onEmit, this, uav);
    if (!Optimize::per2Frame()) {
        return false;
    }
    ShipCore* target = uav->Target();
    // Has to precede OnGetSkill, which counts a use of the device it returns: a hidden target must
    // not cost one.
    if (target == nullptr || target->IsInvisible()) {
        return false;
    }
    DeviceData* device = uav->OnGetSkill(m_skillMask);
    if (device == nullptr) {
        return false;
    }
    // Set before the shot is handed over, so the longer gap already holds while the decision is
    // pending.
    m_additionTime = device->Skill()->coolTime;
    if (ISceneRoot* gm = ISceneRoot::Instance()) {
        // The processer decides; the shot comes back through MuzzleFire.
        gm->UavMuzzleFire(uav, transform(), device, target);
    } else {
        onEmitCallBack(uav, device, target, IBattleFacade::Instance().GetSkillIndexs(device));
    }
    return true;
}

void UAVMuzzle::onEmitCallBack(UAVCore* uav, DeviceData* dc, ShipCore* targetCore,
                               SkillIndexQueue skillIndexs) {
    VOR_HOOK(&UAVMuzzle::onEmitCallBack, this, uav, dc, targetCore, skillIndexs);
    if (uav == nullptr || dc == nullptr || dc->Skill() == nullptr) {
        return;
    }
    m_additionTime = dc->Skill()->coolTime;
    // Position and forward are read when the shot is created, not when it was requested, so it
    // leaves from where the muzzle is now.
    engine::Transform* t = transform();
    SkillFactory::SkillDef& def = SkillFactory::CreateDef<VirtualSkill>()
                                      .SetIndexs(MakeSharedIndexQueue(std::move(skillIndexs)))
                                      .SetName(dc->name.value_or(std::string()))
                                      .SetTag(gameObject()->tag())
                                      .SetPosition(t->position())
                                      .SetForward(t->forward())
                                      .SetSkill(dc->Skill())
                                      .SetOwner(uav->gameObject())
                                      .SetReleaser(t)
                                      .SetTarget(targetCore)
                                      .SetValideTargetPoint(false);
    if (const BufferProperties* buff = uav->bufferProperties()) {
        def.SetBufferProps(*buff);
    } else {
        def.SetBufferProps();
    }
    def.Create();
}

} // namespace vor
