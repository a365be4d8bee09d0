/*
 * Maintains a weapon record's buff list and turns comma-separated unit codes into masks. Buffs are
 * stamped with the record's ids and device type as they are added, so those fields must be set
 * beforehand; later changes do not reach them.
 */
#include "battle/rules/SkillData.h"

#include <algorithm>

#include "core/util/Utility.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void SkillData::AddBufferData(std::shared_ptr<BufferData> buff) {
    VOR_HOOK(&SkillData::AddBufferData, this, buff);
    VOR_FAIL_NULL(buff);
    // With uniqueId 0 and templateId 12 the buff gets 12; a positive uniqueId takes precedence.
    buff->deviceTemplateID = uniqueId > 0 ? uniqueId : templateId;
    buff->skillTemplateId = templateId;
    buff->isTactics = m_deviceType == DeviceType::Tactical;
    m_bufferData.push_back(std::move(buff));
}

void SkillData::RemoveBufferData(const BufferData* buff) {
    VOR_HOOK(&SkillData::RemoveBufferData, this, buff);
    // Matches by address, not content, and erases only the first match.
    auto it = std::find_if(m_bufferData.begin(), m_bufferData.end(), [buff](const auto& b) { return b.get() == buff; });
    if (it != m_bufferData.end()) {
        m_bufferData.erase(it);
    }
}

void SkillData::Reset() {
    VOR_HOOK(&SkillData::Reset, this);
    m_bufferData.clear();
    uniqueId = 0;
    templateId = 0;
    for (std::string* name : {&muzzleEffect, &bulletEffect, &trailEffect, &hitEffect, &destroyEffect, &airEffect}) {
        name->clear();
    }
}

bool SkillData::ParseMask(std::string_view codes, UnitMask& field, std::string_view where) {
    VOR_HOOK_AS(bool (*)(std::string_view, UnitMask&, std::string_view), &SkillData::ParseMask, codes, field, where);
    UnitMask mask = UnitMask::Nothing;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = codes.find(',', start);
        // On the last code there is no comma, and npos as the length takes the rest of the text.
        const auto code = text::ParseInt32(codes.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!code) {
            log::ErrorAt(where, "bad code list");
            return false;
        }
        mask = mask | UnitTypeHelper::ToMaskFromIndex(*code);
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    // Written only after the whole list has parsed, so a bad code midway leaves the field
    // unchanged.
    field = mask;
    return true;
}

} // namespace vor
