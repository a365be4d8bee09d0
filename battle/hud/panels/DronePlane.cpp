/*
 * Shows the drone bay of the bound ship as a launch count and, when it cannot launch, a dark cover
 * with a reason or a countdown. SetContent binds the ship and forces the count to be drawn;
 * Refresh updates the count first and then picks the one state to show. m_skillNumber is both the
 * cached label value and an input to that choice.
 */
#include "battle/hud/panels/DronePlane.h"

#include "battle/hud/widgets/HudWidgets.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DroneController.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"

namespace vor {

void DronePlane::SetContent(Core* core, HintPlane* hintPlane) {
    VOR_HOOK(&DronePlane::SetContent, this, core, hintPlane);
    Note("SetContent", core, hintPlane != nullptr);
    Bind(core, hintPlane);
    if (core != nullptr) {
        // No count drawn so far can equal -1, so the label is rewritten. Otherwise, going from a
        // ship with 2 launches to another with 2 would skip the update.
        m_skillNumber = -1;
        UpdateSurplus(core);
    }
}

void DronePlane::UpdateSurplus(Core* core) {
    VOR_HOOK(&DronePlane::UpdateSurplus, this, core);
    const std::int32_t n = core->Drone() != nullptr ? core->Drone()->Surplus() : 0;
    if (n == m_skillNumber) {
        return;
    }
    m_skillNumber = n;
    if (n >= 1) {
        hud::SetNumberIf(m_amountLabel.get(), n);
    } else {
        hud::SetTextIf(m_amountLabel.get(), "");
    }
}

void DronePlane::Refresh(Core* core) {
    VOR_HOOK(&DronePlane::Refresh, this, core);
    // Runs before the bay check so that a ship without a bay counts as 0 and gets an empty label,
    // and so that the tests below read the current number.
    UpdateSurplus(core);
    DroneController* bay = core->Drone();
    if (bay == nullptr) {
        return;
    }
    const FightRuntimes::Texts& texts = FightRuntimes::Text();
    const vor::Properties* props = core->Properties();
    auto dark = [this](std::string_view state) {
        hud::ShowIf(m_darkObj.get(), true);
        SetState(m_stateLabel.get(), state);
        SetState(m_timeLabel.get(), "");
    };
    // The first match wins, so a freeze hides all other reasons. A ready bay at full power with 0
    // launches left passes both ready tests and, if neither working nor cooling down, ends at the
    // last branch.
    if (props != nullptr && (props->isFreezeTactic || props->isFreezeWeapon)) {
        dark(texts.Freeze_Tactic);
    } else if (bay->IsReady() && m_skillNumber > 0 && bay->IsFullPower()) {
        hud::ShowIf(m_darkObj.get(), false);
    } else if (bay->IsReady() && !bay->IsFullPower()) {
        dark(texts.Tactic_NotEnoughEnergy);
    } else if (bay->IsWorking()) {
        dark(texts.Tactic_Using);
    } else if (bay->CoolDownTimer() > 0.0f) {
        hud::ShowIf(m_darkObj.get(), true);
        SetState(m_stateLabel.get(), "");
        // Rounded up, so 2.3 seconds shows 3 and the last fraction shows 1, not 0.
        hud::SetNumberIf(m_timeLabel.get(), engine::Mathf::CeilToInt(bay->CoolDownTimer()));
    } else {
        dark(texts.Tactic_NotAvailable);
    }
}

void DronePlane::Press() {
    VOR_HOOK(&DronePlane::Press, this);
    Core* core = m_core.get();
    if (core == nullptr || (core->Switch() != nullptr && !core->Switch()->opertateSwitch)) {
        return;
    }
    if (!m_clicked) {
        BattleHost::Play(BattleHost::Instance().PlayRealseDrone);
    }
    m_clicked = true;
}

void DronePlane::OnPressed(bool pressed) {
    VOR_HOOK(&DronePlane::OnPressed, this, pressed);
    SystemButton::OnPressed(pressed);
    if (HintPlane* hint = m_hintPlane.get()) {
        hint->SetPressFadeIn(pressed, FightRuntimes::Text().UAV_SkillCt);
    }
}

} // namespace vor
