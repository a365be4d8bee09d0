#pragma once
// The kinds without a projectile: the buff skill buffs its own unit, the bestow-buff skill its
// target, and the drone-kind skill only checks that its owner has drones (the drone bay
// launches them) and ends.

#include <cstdint>
#include <string_view>

#include "battle/units/skills/AbstractSkill.h"

namespace vor {

class BuffSkill : public AbstractSkill {
public:
    static constexpr std::string_view ClassName = "BuffSkill";

    void Release() override;
    // The owner buffs itself when the attack mask has Self; then the skill is dead.
    void checkBuff();

protected:
    // Life, readiness and cardinal of a release, without aim offset or loading routine.
    void ReleaseAtOnce();
};

class BestowBuffSkill : public AbstractSkill {
public:
    static constexpr std::string_view ClassName = "BestowBuffSkill";

    void Release() override;
    // The target takes the buffs when the attack mask names a ship class (not the drone);
    // then the skill is dead.
    void checkBuff();
};

class UavSkill : public AbstractSkill {
public:
    static constexpr std::string_view ClassName = "UavSkill";

protected:
    bool onLoadResource(std::int32_t step) override;
};

} // namespace vor
