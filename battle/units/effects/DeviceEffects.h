#pragma once
// Buffs that act once on the host ship's devices or shield instead of holding a state. None
// of them undoes anything when it becomes invalid; a stack change switches them off and on,
// so each acts again with the new count.

#include "battle/units/effects/BaseEffect.h"

namespace vor {

class DeviceData;

// 7: shortens the running cool-downs of the other tactic devices by a share of their full one.
class ResetCD final : public BaseEffect {
protected:
    void onEnableContent() override;
};

// 309: keeps only the rest of each running tactic cool-down.
class TacticCoolDownImmediately final : public BaseEffect {
protected:
    void onEnableContent() override;
};

// 133: every device gets its uses back.
class BuffResetTimes final : public BaseEffect {
protected:
    void onEnableContent() override;
};

// 12: repairs the shield on every interval tick of an offline battle.
class ShieldRecover final : public BaseEffect {
protected:
    void onIntervalUpdateContent() override;
};

// 131: every tactic device gets the value in extra charges, which stay after the buff ends.
class RageTacticNumberRise_int final : public BaseEffect {
protected:
    void onEnableContent() override;
};

// Whether the device carried the buff that the host released on itself.
bool IsBuffSourceDevice(const BaseEffect& effect, const Core& host, const DeviceData& device);

} // namespace vor
