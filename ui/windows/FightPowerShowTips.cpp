/*
 * Shows a power value for the length of one animation run. Play fills the label, then activates
 * the object and starts the effect and the animation group; the group's finish callback,
 * registered in Awake, leads to clear, which hides everything again.
 */
#include "ui/windows/FightPowerShowTips.h"

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"

namespace vor {
namespace {
// WidgetLuaTools.SetActive: only when the state differs.
void SetActive(engine::GameObject* go, bool value) {
    if (go != nullptr && go->activeSelf() != value) {
        go->SetActive(value);
    }
}
} // namespace

void FightPowerShowTips::Awake() {
    VOR_HOOK(&FightPowerShowTips::Awake, this);
    if (animationGroup) {
        // The callback holds a Ref and tests it, so a finish that arrives once the Ref is empty
        // does nothing.
        animationGroup->onFinish.push_back(
            events::Delegate<>::From(this, [self = engine::Ref<FightPowerShowTips>(this)] {
                if (self) {
                    self->clear();
                }
            }));
    }
}

void FightPowerShowTips::Play(std::string_view powerNum) {
    VOR_HOOK(&FightPowerShowTips::Play, this, powerNum);
    // Clearing comes before the new text is set, because clear also empties the label.
    if (gameObject()->activeSelf()) {
        clear();
    }
    if (labelPower) {
        labelPower->SetText(powerNum);
    }
    SetActive(gameObject(), true);
    SetActive(effextGo.get(), true);
    if (effectAni) {
        effectAni->Play("UI_zhali_effect");
    }
    if (animationGroup) {
        animationGroup->PlayForward();
    }
}

void FightPowerShowTips::clear() {
    VOR_HOOK(&FightPowerShowTips::clear, this);
    SetActive(gameObject(), false);
    SetActive(effextGo.get(), false);
    if (labelPower) {
        labelPower->SetText("");
    }
}

} // namespace vor
