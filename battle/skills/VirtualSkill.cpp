/*
 * Turns one skill object into a real one per queued index, each built by the factory from the same
 * record, pose, owner and target, then marks itself dead.
 */
#include "battle/skills/VirtualSkill.h"

#include "battle/skills/SkillFactory.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void VirtualSkill::Release() {
    VOR_HOOK(&VirtualSkill::Release, this);
    if (skillIndexs == nullptr) {
        VOR_ERROR("VirtualSkill.Release : skillIndexs == null");
    }
    SkillData* record = Data();
    engine::Transform* t = transform();
    // One index is drawn per pass until HaveIndexs turns false; without a record nothing is
    // created, yet the object still ends below.
    while (record != nullptr && HaveIndexs()) {
        SkillFactory::CreateDef(record->type())
            .SetIndex(GetFromIndexs())
            .SetName(gameObject()->name())
            .SetTag(gameObject()->tag())
            .SetPosition(t->position())
            .SetForward(t->forward())
            .SetSkill(record)
            .SetOwner(Owner())
            .SetReleaser(Releaser())
            .SetTarget(Target())
            .SetTargetPoint(TargetPoint)
            .SetValideTargetPoint(ValideTargetPoint)
            .SetBufferProps(*BufferProperties())
            .SetScaleFactor(scaleFactor)
            .Create();
    }
    // No life of its own: the per-frame step recycles it.
    m_isDead = true;
}

} // namespace vor
