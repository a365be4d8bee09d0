/*
 * Shows one line about a teammate's connection, worded by the type given at construction. The
 * reconnected tip removes itself: Show starts a countdown on the battle's playing time, and
 * repeated Update calls end it. The disconnected tip has no countdown and stays until Hide.
 */
#include "battle/hud/modes/DuelTips.h"

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/HudFormat.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

DuelTips::DuelTips(engine::GameObject* root_, DuelTipsType type)
    : root(root_), duelTipsType(type), label(hud::ChildOf<ui::UILabel>(root_, "Label")),
      gameProxyIns(&GameProxy::Instance()) {}

void DuelTips::Show(const std::string& playerName) {
    VOR_HOOK(&DuelTips::Show, this, playerName);
    hud::Switch(root.get(), true);
    std::string text;
    if (duelTipsType == DuelTipsType::PlayerOnLine) {
        text = hud::FormatNames(ui::Localization::Get("{0}已回到战场"), {playerName});
        // Showing the tip again sets a new end time, so the countdown starts over.
        StartCountDown();
    } else if (duelTipsType == DuelTipsType::PlayerOffLine) {
        text = hud::FormatNames(ui::Localization::Get("{0}正在断线重连中\n战舰自律作战中"), {playerName});
    } else {
        return;
    }
    hud::SetTextIf(label.get(), text);
    ui::ScreenLog::Show("DuelPlane", "tip", text);
}

void DuelTips::Hide() {
    VOR_HOOK(&DuelTips::Hide, this);
    hud::Switch(root.get(), false);
}

void DuelTips::Update() {
    VOR_HOOK(&DuelTips::Update, this);
    // UpdateCountDown clears isCountDown when time is up, so Hide runs once for each countdown.
    if (isCountDown && UpdateCountDown() && duelTipsType == DuelTipsType::PlayerOnLine) {
        Hide();
    }
}

void DuelTips::StartCountDown() {
    VOR_HOOK(&DuelTips::StartCountDown, this);
    isCountDown = true;
    // The cast drops the fraction, so the tip can end up to a second early: from 12.7 with a
    // length of 5, the end is 17, not 17.7.
    countDownEndTime =
        static_cast<std::int32_t>(gameProxyIns->GetRealPlayingTime() + static_cast<float>(countDownTime));
}

bool DuelTips::UpdateCountDown() {
    VOR_HOOK(&DuelTips::UpdateCountDown, this);
    if (gameProxyIns->GetRealPlayingTime() >= static_cast<float>(countDownEndTime)) {
        isCountDown = false;
        return true;
    }
    return false;
}

void DuelTips::Clear() {
    VOR_HOOK(&DuelTips::Clear, this);
    root = nullptr;
    label = nullptr;
    // With the flag off, a later Update does nothing.
    isCountDown = false;
}

} // namespace vor::Logic::Fight
