#pragma once
// Buffs that steer who fights whom or how damage lands. All act on a ship host only.

#include <vector>

#include "battle/units/effects/BaseEffect.h"

namespace vor {

// 319: marks a ship that stands behind its target and widens what counts as a stern hit.
class Backstab final : public BaseEffect {
public:
    bool isBackstab = false;

protected:
    void onUpdateContent() override;
    void onEnableContent() override;
    void onDisableContent() override;

private:
    void SetLockPath(bool isLock);
};

// 314: extra damage against targets below half health; tints the path while the target is.
class EnhancedDamageToLessLife final : public BaseEffect {
protected:
    void onIntervalUpdateContent() override;
    void onEnableContent() override;
    void onDisableContent() override;

private:
    bool m_isChangeRed = false;
};

// 316: spreads the damage the host takes over its nearby allies and shows the link.
class AverageDamageByRange final : public BaseEffect {
protected:
    void onIntervalUpdateContent() override;
    void onEnableContent() override;
    void onDisableContent() override;

private:
    void CreateTalentEffect();
    std::vector<Core*> m_side; // scratch of the link's ships
};

// 315: holds the host on the ship that cried until that one is gone.
class WarCry final : public BaseEffect {
protected:
    void onUpdateContent() override;
    void onEnableContent() override;
    void onDisableContent() override;

private:
    void SetTarget();
};

// 308: draws every enemy onto the host; nothing is undone when it ends.
class CollectFire final : public BaseEffect {
protected:
    void onEnableContent() override;
};

} // namespace vor
