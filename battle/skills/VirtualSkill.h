#pragma once
// The organiser every device shot is released as. The least so far: it checks the shot's
// index queue and hands each index to one skill object of the record's kind at its own place
// and direction, then ends; the side-by-side virtual muzzles and the volley emitters join with
// the combination skills.

#include <string_view>

#include "battle/skills/SpecialSkill.h"

namespace vor {

class VirtualSkill : public SpecialSkill {
public:
    static constexpr std::string_view ClassName = "VirtualSkill";

    void Release() override;
};

} // namespace vor
