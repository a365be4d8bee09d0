/*
 * Binds one effect to an icon: SetContent stores the effect and the tooltip panel, starts the icon
 * load and installs the tap and hold handlers, and LateUpdate then follows the effect's timers and
 * stack count. The handlers and load callbacks keep an engine::Ref to the plane and resolve it
 * when they run, so they do nothing once it is gone. m_iconSet records that a texture arrived, and
 * OnDestroy goes by it when releasing.
 */
#include "battle/hud/panels/BuffPlane.h"

#include "battle/hud/widgets/HudWidgets.h"
#include "battle/units/effects/BaseEffect.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIEventListener.h"

namespace vor {

// Fills in just the references still unset, so Awake and SetContent can both call it, whichever
// comes first.
void BuffPlane::Find() {
    VOR_HOOK(&BuffPlane::Find, this);
    if (!normailTex) {
        normailTex = gameObject()->GetComponentInChildren<ui::UITexture>(true);
    }
    if (!additionLabel) {
        additionLabel = gameObject()->GetComponentInChildren<ui::UILabel>(true);
    }
}

void BuffPlane::Awake() {
    VOR_HOOK(&BuffPlane::Awake, this);
    Find();
    alpha = gameObject()->GetComponentInChildren<ui::TweenAlpha>(true);
    if (ui::TweenAlpha* blink = alpha.get()) {
        blink->SetEnabled(false);
    }
}

void BuffPlane::SetContent(BaseEffect* ef, HintPlane* hint) {
    VOR_HOOK(&BuffPlane::SetContent, this, ef, hint);
    baseEffect = ef;
    hintPlane = hint;
    Find();
    if (ef == nullptr) {
        return;
    }
    const std::int32_t count = ef->AddtionCount();
    hud::SetTextIf(additionLabel.get(), count > 1 ? std::to_string(count) : std::string());
    engine::Ref<BuffPlane> self(this);
    if (normailTex) {
        // Remembers which effect this load is for; if the plane has been given another one by the
        // time the texture arrives, the check below no longer holds.
        const EffectRef shown = baseEffect;
        hud::LoadTexture(
            BuffIconFormat + ef->icon(), normailTex.get(), [self, shown] { return self && self->baseEffect == shown; },
            [self] {
                if (self) {
                    self->m_iconSet = true;
                }
            });
    }
    // The tooltip reads the effect at the tap, so an icon tapped after its buff ran out (its
    // object is destroyed only at the end of the frame) shows nothing.
    ui::UIEventListener* listener = ui::UIEventListener::Get(gameObject());
    listener->onClick = [self](engine::GameObject*) {
        BuffPlane* plane = self.get();
        const BaseEffect* effect = plane != nullptr ? plane->baseEffect.get() : nullptr;
        if (HintPlane* h = plane != nullptr ? plane->hintPlane.get() : nullptr; h != nullptr && effect != nullptr) {
            h->SetClickFadeIn(true, ui::Localization::Get(effect->ToString()));
        }
    };
    listener->onPress = [self](engine::GameObject*, bool pressed) {
        BuffPlane* plane = self.get();
        const BaseEffect* effect = plane != nullptr ? plane->baseEffect.get() : nullptr;
        if (HintPlane* h = plane != nullptr ? plane->hintPlane.get() : nullptr; h != nullptr && effect != nullptr) {
            h->SetPressFadeIn(pressed, ui::Localization::Get(effect->ToString()));
        }
    };
}

void BuffPlane::LateUpdate() {
    VOR_HOOK(&BuffPlane::LateUpdate, this);
    const BaseEffect* ef = baseEffect.get();
    if (ef == nullptr) {
        return;
    }
    const float duration = ef->duration();
    const float remaining = duration - ef->durationTimer();
    const std::int32_t count = ef->AddtionCount();
    ui::TweenAlpha* blink = alpha.get();
    if (animationing) {
        // The gap between the two thresholds keeps the blink steady. With a duration of 10 it
        // starts below 3 left and stops above 7, as after a renewal; in between the current state
        // stays.
        if (remaining > 0.7f * duration) {
            animationing = false;
            if (blink != nullptr) {
                // Full alpha is restored by hand, since a tween stopped in mid-blink would leave
                // the icon partly transparent.
                blink->SetValue(1.0f);
                blink->SetEnabled(false);
            }
        }
    } else if (count <= 1 && remaining < 0.3f * duration) {
        animationing = true;
        if (blink != nullptr) {
            blink->SetEnabled(true);
        }
    }
    if (count > 1) {
        hud::SetNumberIf(additionLabel.get(), count);
    } else {
        hud::SetTextIf(additionLabel.get(), "");
    }
}

void BuffPlane::OnDestroy() {
    VOR_HOOK(&BuffPlane::OnDestroy, this);
    baseEffect.reset();
    if (m_iconSet) {
        hud::ReleaseTexture(normailTex.get());
        m_iconSet = false;
    }
}

} // namespace vor
