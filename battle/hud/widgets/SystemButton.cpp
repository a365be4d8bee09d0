/*
 * Common behaviour of a ship's system buttons: binding, touch handling, the reset effect and
 * hiding once the ship is gone. Bind finds the child widgets once and routes touches to Press.
 * While the ship lives, Update calls Refresh and then the shared button tick; once it is dead or
 * gone, Update darkens the button and LateUpdate switches it off. The event subscription follows
 * enabling and disabling.
 */
#include "battle/hud/widgets/SystemButton.h"

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/Optimize.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "core/util/GameObjectExtensions.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIEventListener.h"

namespace vor {

namespace {

// Looks at direct children only, so a deeper object of the same name is not picked up.
engine::GameObject* Direct(engine::GameObject* parent, std::string_view name) {
    return parent != nullptr ? Common::GameObjectExtensions::FindChild(parent, name, false) : nullptr;
}

ui::UILabel* LabelOf(engine::GameObject* parent, std::string_view name) {
    engine::GameObject* go = Direct(parent, name);
    return go != nullptr ? go->GetComponent<ui::UILabel>() : nullptr;
}

} // namespace

void SystemButton::Awake() {
    VOR_HOOK(&SystemButton::Awake, this);
    // Kept as a member so that registering and unregistering pass the same delegate.
    m_reset = events::Delegate<std::int64_t, Core*>(this, &SystemButton::ShowResetEffect);
}

void SystemButton::Bind(Core* core, HintPlane* hintPlane) {
    VOR_HOOK(&SystemButton::Bind, this, core, hintPlane);
    m_core = core;
    m_hintPlane = hintPlane;
    // Binding again swaps the ship and the hint but keeps the widgets found the first time.
    if (!m_inited) {
        m_inited = true;
        engine::GameObject* go = gameObject();
        m_amountLabel = LabelOf(go, "Label_Amount");
        m_darkObj = Direct(go, "UI_Bg_Dark");
        m_autoObj = Direct(go, "UI_Bg_Auto");
        m_resetEffect = Direct(go, "Btn_Shield_sx_effect");
        // Both labels sit under the dark panel, so it must be found first; without it they stay
        // null.
        m_timeLabel = LabelOf(m_darkObj.get(), "Label_Time");
        m_stateLabel = LabelOf(m_darkObj.get(), "Label_State");
        hud::ShowIf(m_darkObj.get(), false);
        hud::ShowIf(m_resetEffect.get(), false);
        LookUpMore();
    }
    ui::UIEventListener* listener = ui::UIEventListener::Get(gameObject());
    // Click and release both lead to Press, so one tap can arrive by either route.
    listener->onClick = [this](engine::GameObject*) { Press(); };
    listener->onPress = [this](engine::GameObject*, bool pressed) { OnPressed(pressed); };
}

// On release, a press when the touch ends over the button itself.
void SystemButton::OnPressed(bool pressed) {
    VOR_HOOK(&SystemButton::OnPressed, this, pressed);
    // The ray is cast only on a release, since the first test fails while the finger goes down.
    if (!pressed && hud::TouchHit(engine::LayerMask::GetMask({"UI"})) == gameObject()) {
        Press();
    }
}

void SystemButton::SetActiveSelf(bool state) {
    VOR_HOOK(&SystemButton::SetActiveSelf, this, state);
    // Recorded even when the flag already matches and nothing is switched.
    Note("SetActiveSelf", state);
    hud::ShowIf(gameObject(), state);
}

void SystemButton::ShowResetEffect(std::int64_t uid, Core* core) {
    VOR_HOOK(&SystemButton::ShowResetEffect, this, uid, core);
    // An event that comes while the effect is showing is dropped; it does not lengthen the one
    // second.
    if (co.IsActive()) {
        return;
    }
    hud::ShowIf(m_resetEffect.get(), true);
    // The delayed call holds the effect and not the button, so it does not depend on the button
    // still existing.
    engine::Ref<engine::GameObject> effect = m_resetEffect;
    co = tween::DOVirtual::DelayedCall(1.0f, [effect] { hud::ShowIf(effect.get(), false); });
}

void SystemButton::Subscribe(bool add) {
    VOR_HOOK(&SystemButton::Subscribe, this, add);
    // Lets OnDisable and OnDestroy both unsubscribe: the second call finds nothing to change.
    if (add == m_subscribed) {
        return;
    }
    m_subscribed = add;
    if (add) {
        GameProxy::Instance().RegisterListener(IProcesser::SKILL_SPECAIL_EFFECT, m_reset);
    } else {
        GameProxy::Instance().UnRegisterListener(IProcesser::SKILL_SPECAIL_EFFECT, m_reset);
    }
}

void SystemButton::OnEnable() {
    VOR_HOOK(&SystemButton::OnEnable, this);
    // OnDisable kills the call that would have hidden the effect, so it may still be switched on
    // from before. Ahead of the first Bind the reference is null, which ShowIf accepts.
    hud::ShowIf(m_resetEffect.get(), false);
    Subscribe(true);
}

void SystemButton::OnDisable() {
    VOR_HOOK(&SystemButton::OnDisable, this);
    co.Kill();
    // An empty handle lets the next event start the effect anew.
    co = {};
    Subscribe(false);
}

void SystemButton::OnDestroy() {
    VOR_HOOK(&SystemButton::OnDestroy, this);
    co.Kill();
    Subscribe(false);
}

void SystemButton::Update() {
    VOR_HOOK(&SystemButton::Update, this);
    Core* core = m_core.get();
    if (core == nullptr || core->IsDead()) {
        DarkenGone();
        return;
    }
    Refresh(core);
    hud::ButtonTick(m_timer, m_clicked, m_autoObj.get(), *core);
}

void SystemButton::DarkenGone() {
    VOR_HOOK(&SystemButton::DarkenGone, this);
    hud::ShowIf(m_darkObj.get(), true);
}

void SystemButton::LateUpdate() {
    VOR_HOOK(&SystemButton::LateUpdate, this);
    Core* core = m_core.get();
    if (gameObject()->activeSelf() && (core == nullptr || core->IsDead())) {
        // Once it is off, Update no longer runs, so the button cannot return by itself;
        // SetActiveSelf must switch it on, and with a dead ship it goes off again here.
        gameObject()->SetActive(false);
    }
}

void SystemButton::SetState(ui::UILabel* label, std::string_view text) {
    VOR_HOOK(&SystemButton::SetState, this, label, text);
    if (label == nullptr || label->text() == text) {
        return;
    }
    label->SetText(text);
    // Only a new, non-empty text on the state label reaches the screen log; other labels change
    // silently.
    if (label == m_stateLabel.get() && !text.empty()) {
        hud::ScreenLine(LineSource(), text);
    }
}

} // namespace vor
