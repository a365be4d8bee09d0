/*
 * Splits one shot into combination skills, one per virtual muzzle. Release trims the index queue,
 * then either hands it over whole or deals it from the front: first to a centre muzzle if the
 * count is odd, then to the left row, then to the right. The order of creation therefore decides
 * which muzzle gets which battle indexes and must not be changed lightly.
 */
#include "battle/units/skills/VirtualSkill.h"

#include <algorithm>
#include <memory>

#include "battle/units/skills/CombinationSkill.h"
#include "battle/units/skills/SharedIndexQueue.h"
#include "battle/units/skills/SkillFactory.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Counts above the cap are logged and cut to it; negative ones become 0 without a message.
std::int32_t ClampedCount(std::int32_t value, const char* member) {
    if (value > VirtualSkill::MaxMuzzleCount) {
        VOR_ERROR(std::string("VirtualSkill.Release : ") + member + " " + std::to_string(value) + " above " +
                  std::to_string(VirtualSkill::MaxMuzzleCount));
        return VirtualSkill::MaxMuzzleCount;
    }
    return std::max(value, 0);
}

} // namespace

std::size_t VirtualSkill::IndexCap(const SkillData& record) {
    VOR_HOOK(&VirtualSkill::IndexCap, record);
    // Counts of 0 shoot as 1, as the cardinals take them.
    const auto muzzles = static_cast<std::size_t>(std::clamp(record.virtualMuzzleNum, 1, MaxMuzzleCount));
    const auto per = static_cast<std::size_t>(std::clamp(record.perShootNumber, 1, MaxMuzzleCount));
    // Twice what the counts call for: 3 muzzles with 2 per shot give a cap of 12, where Release
    // deals out 6.
    return muzzles * per * 2;
}

void VirtualSkill::TrimIndexs(const SkillData& record) {
    VOR_HOOK(&VirtualSkill::TrimIndexs, this, record);
    const std::size_t cap = IndexCap(record);
    if (skillIndexs->size() > cap) {
        VOR_ERROR("VirtualSkill.SetIndexs : " + std::to_string(skillIndexs->size()) + " indexes, " +
                  std::to_string(skillIndexs->size() - cap) + " dropped above " + std::to_string(cap));
        skillIndexs->resize(cap);
    }
}

void VirtualSkill::onUpdateVector() {
    VOR_HOOK(&VirtualSkill::onUpdateVector, this);
    engine::Transform* t = transform();
    m_currentForward = t->forward();
    // A shootDirection of 0 aims at the target if there is one; in other cases the object's own
    // forward stands.
    if (m_skill != nullptr && m_skill->shootDirection == 0) {
        if (engine::GameObject* target = TargetGo()) {
            m_currentForward = (target->transform()->position() - t->position()).normalized();
        }
    }
    // The sign tells which way the aim leans along world x: (0.6, 0, 0.8) gives a dot of -0.6 and
    // so -1, while an aim straight along z gives 0 and so 1.
    m_flag = engine::Vector3::Dot(m_currentForward, {-1.0f, 0.0f, 0.0f}) >= 0.0f ? 1 : -1;
}

// The muzzles of a shot share this skill's facing, record, owner, releaser and target; only the
// queue and the position differ.
CombinationSkill* VirtualSkill::CreateMuzzle(std::shared_ptr<SkillIndexQueue> indexs, engine::Vector3 position) {
    VOR_HOOK(&VirtualSkill::CreateMuzzle, this, indexs, position);
    engine::Transform* t = transform();
    return SkillFactory::CreateDef<CombinationSkill>()
        .SetIndexs(std::move(indexs))
        .SetName(gameObject()->name())
        .SetTag(gameObject()->tag())
        .SetPosition(position)
        .SetForward(t->forward())
        .SetSkill(m_skill)
        .SetOwner(Owner())
        .SetReleaser(Releaser())
        .SetTarget(Target())
        .SetTargetPoint(TargetPoint)
        .SetValideTargetPoint(ValideTargetPoint)
        .SetBufferProps(m_buffProperties)
        .SetScaleFactor(scaleFactor)
        .Create<CombinationSkill>();
}

void VirtualSkill::Release() {
    VOR_HOOK(&VirtualSkill::Release, this);
    // Every path below sets this again, so the skill is finished when Release returns.
    m_isDead = false;
    if (skillIndexs == nullptr || m_skill == nullptr) {
        // Nothing can be emitted without indexes: the shot ends here.
        VOR_ERROR("VirtualSkill.Release : skillIndexs == null");
        m_isDead = true;
        return;
    }
    const SkillData& record = *m_skill;
    TrimIndexs(record);
    const std::int32_t muzzles = ClampedCount(record.virtualMuzzleNum, "virtualMuzzleNum");
    const std::int32_t per = ClampedCount(record.perShootNumber, "perShootNumber");
    engine::Transform* t = transform();
    // A count of 0 or 1 makes a single skill that takes the shared queue itself, so perShootNumber
    // does not limit it here.
    if (muzzles < 2) {
        CreateMuzzle(skillIndexs, t->position());
        m_isDead = true;
        return;
    }
    const auto need = static_cast<std::size_t>(per) * static_cast<std::size_t>(muzzles);
    // A mismatch is logged and the shot goes on: 3 muzzles of 2 with only 5 indexes are dealt 2, 2
    // and 1, while a surplus stays in the queue undealt.
    if (skillIndexs->size() != need) {
        VOR_ERROR("VirtualSkill.Release : skillId(" + std::to_string(record.skillId) + ") : needNum(" +
                  std::to_string(need) + ") : skillIndexsNum(" + std::to_string(skillIndexs->size()) + ")");
    }
    // Deal the indexes: each muzzle in turn takes up to perShootNumber from the front.
    auto deal = [&] {
        auto queue = MakeSharedIndexQueue();
        for (std::int32_t k = 0; k < per && !skillIndexs->empty(); ++k) {
            queue->push_back(skillIndexs->front());
            skillIndexs->pop_front();
        }
        return queue;
    };
    // Five muzzles leave a remainder of 1 and two per side; four leave 0 and also two per side.
    m_remainNum = static_cast<float>(muzzles % 2);
    m_muzzleNum = (static_cast<float>(muzzles) - m_remainNum) * 0.5f;
    const auto offX = static_cast<float>(record.virtualMuzzleOffsetX);
    const auto offY = static_cast<float>(record.virtualMuzzleOffsetY);
    const auto offZ = static_cast<float>(record.virtualMuzzleOffsetZ);
    const auto stepX = static_cast<float>(record.virtualMuzzleStepX);
    const auto stepY = static_cast<float>(record.virtualMuzzleStepY);
    const auto stepZ = static_cast<float>(record.virtualMuzzleStepZ);
    m_leftBegin = -offX * 0.5f;
    m_rightBegin = offX * 0.5f;
    if (m_remainNum > 0.0f) {
        CreateMuzzle(deal(), t->position());
        // The centre muzzle is the origin of both rows, so the half offset used for even counts is
        // dropped.
        m_leftBegin = m_rightBegin = 0.0f;
    }
    // Sets m_flag, which each side muzzle is given, so it must run before the rows are placed.
    onUpdateVector();
    const auto rows = static_cast<std::int32_t>(m_muzzleNum);
    auto side = [&](engine::Vector3 offset) {
        m_offset = offset;
        // The offset is local to this object: the position needs it turned into world space, while
        // SetCorrect takes it as it is.
        if (CombinationSkill* muzzle = CreateMuzzle(deal(), t->TransformPoint(offset))) {
            muzzle->SetCorrect(offset);
            muzzle->SetDirectionCorrect(m_flag);
        }
    };
    // With offX 10 and stepX 2, the left row stands at x -15 and -27 for an even count, and at -10
    // and -22 for an odd one.
    for (std::int32_t e = 1; e <= rows; ++e) {
        const auto k = static_cast<float>(e - 1);
        side({m_leftBegin - static_cast<float>(e) * offX - k * stepX, offY + k * stepY, offZ + k * stepZ});
    }
    // Mirrors x, but y and z start from the negated offset and still step upward: offY 3 and stepY
    // 1 give 3 and 4 on the left, -3 and -2 here.
    for (std::int32_t e = 1; e <= rows; ++e) {
        const auto k = static_cast<float>(e - 1);
        side({m_rightBegin + static_cast<float>(e) * offX + k * stepX, k * stepY - offY, k * stepZ - offZ});
    }
    m_isDead = true;
}

void VirtualSkill::onUpdate() {
    VOR_HOOK(&VirtualSkill::onUpdate, this);
    engine::Transform* r = Releaser();
    if (r == nullptr) {
        return;
    }
    onUpdateVector();
    engine::Transform* t = transform();
    // Follows the releaser by taking m_correct as a point in its space; without a releaser the
    // object stays where it is.
    t->SetPosition(r->TransformPoint(m_correct));
    t->SetForward(r->forward());
}

void VirtualSkill::Reset() {
    VOR_HOOK(&VirtualSkill::Reset, this);
    AbstractSkill::Reset();
    m_currentForward = {};
    // The layout of the last shot is cleared so that a recycled object does not start with it.
    m_remainNum = m_muzzleNum = m_leftBegin = m_rightBegin = 0.0f;
    m_offset = {};
    m_flag = 0;
}

} // namespace vor
