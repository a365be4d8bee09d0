/*
 * Drives a shield button through the overrides of SystemButton: SetContent binds a ship and a hint
 * pane, LookUpMore finds two extra widgets, Refresh picks one of six looks from the ship's
 * DefenseController, and Press asks the ship to toggle the shield. Press touches no button widget
 * itself, so a toggle becomes visible at a later Refresh. Both rely on members kept by the base
 * class, such as m_core, m_darkObj and m_clicked.
 */
#include "battle/hud/panels/ShieldPlane.h"

#include "battle/hud/widgets/HudWidgets.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "core/util/GameObjectExtensions.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"

namespace vor {

void ShieldPlane::SetContent(Core* core, HintPlane* hintPlane) {
    VOR_HOOK(&ShieldPlane::SetContent, this, core, hintPlane);
    Note("SetContent", core, hintPlane != nullptr);
    Bind(core, hintPlane);
}

void ShieldPlane::LookUpMore() {
    VOR_HOOK(&ShieldPlane::LookUpMore, this);
    m_openEffect = Common::GameObjectExtensions::FindChild(gameObject(), "Btn_Shield_sy_effect", false);
    // m_darkTex is a child of the dark overlay, so m_darkObj has to be set before this runs;
    // without it the picture is not looked up.
    if (engine::GameObject* dark = m_darkObj.get()) {
        m_darkTex = Common::GameObjectExtensions::FindChild(dark, "UI_Shield_Dark", false);
    }
    hud::ShowIf(m_openEffect.get(), false);
    hud::ShowIf(m_darkTex.get(), true);
    hud::SetTextIf(m_amountLabel.get(), "");
}

void ShieldPlane::Refresh(Core* core) {
    VOR_HOOK(&ShieldPlane::Refresh, this, core);
    DefenseController* defense = core->Defense();
    if (defense == nullptr) {
        return;
    }
    const FightRuntimes::Texts& texts = FightRuntimes::Text();
    auto dark = [this](bool overlay, bool picture) {
        hud::ShowIf(m_darkObj.get(), overlay);
        hud::ShowIf(m_darkTex.get(), picture);
    };
    // The order of the tests decides which message wins: missing energy on a ready shield comes
    // before the life limit, and the life limit before the countdown.
    if (defense->IsReady() && !defense->IsLimit() && defense->IsFullPower()) {
        hud::ShowIf(m_darkObj.get(), false);
        hud::ShowIf(m_openEffect.get(), false);
    } else if (defense->IsReady() && !defense->IsFullPower()) {
        dark(true, true);
        hud::ShowIf(m_openEffect.get(), false);
        SetState(m_stateLabel.get(), texts.Tactic_NotEnoughEnergy);
        SetState(m_timeLabel.get(), "");
    } else if (!defense->IsOpen() && defense->IsLimit()) {
        dark(true, true);
        hud::ShowIf(m_openEffect.get(), false);
        SetState(m_stateLabel.get(), texts.Tactic_NotEnoughLife);
        SetState(m_timeLabel.get(), "");
    } else if (defense->CoolDownTimer() > 0.0f) {
        dark(true, true);
        hud::ShowIf(m_openEffect.get(), false);
        SetState(m_stateLabel.get(), "");
        // Rounded up, so 2.3 seconds left shows 3 and the label does not reach 0 while the timer
        // still runs.
        hud::SetNumberIf(m_timeLabel.get(), engine::Mathf::CeilToInt(defense->CoolDownTimer()));
    } else if (defense->IsOpen()) {
        dark(true, false);
        hud::ShowIf(m_openEffect.get(), true);
        SetState(m_stateLabel.get(), texts.Tactic_ShutDown);
        SetState(m_timeLabel.get(), "");
    } else {
        // Reached when the shield is not ready, open or limited and has no cool-down left; overlay
        // and labels keep what the previous pass gave them.
        hud::ShowIf(m_openEffect.get(), false);
    }
}

void ShieldPlane::DarkenGone() {
    VOR_HOOK(&ShieldPlane::DarkenGone, this);
    hud::ShowIf(m_darkObj.get(), true);
    hud::ShowIf(m_darkTex.get(), true);
}

void ShieldPlane::Press() {
    VOR_HOOK(&ShieldPlane::Press, this);
    Core* core = m_core.get();
    // A ship without a switch object may be operated; an existing switch with its flag off
    // swallows the press.
    if (core == nullptr || (core->Switch() != nullptr && !core->Switch()->opertateSwitch)) {
        return;
    }
    if (!core->CanControl()) {
        if (HintPlane* hint = m_hintPlane.get(); hint != nullptr && core->Properties() != nullptr) {
            hint->SetClickFadeIn(true, ui::Localization::Get(core->Properties()->warCryTips));
        }
        return;
    }
    DefenseController* defense = core->Defense();
    // m_clicked is a latch: while it is set, further presses do not reach ReleaseShield. The new
    // state is the opposite of IsOpen, so an open shield passes false.
    if (!m_clicked && defense != nullptr && !defense->IsEmpty()) {
        BattleHost::Play(BattleHost::Instance().PlayRealseDrone);
        core->ReleaseShield(!defense->IsOpen(), false);
    }
    m_clicked = true;
}

} // namespace vor
