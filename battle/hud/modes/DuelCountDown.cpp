/*
 * Shows the duel's clock text and recolours it by rage stage. The constructor finds the widgets
 * once, Update writes the time, ChangeColor swaps the tints and the background sprite, and Clear
 * lets go of the references without destroying the objects.
 */
#include "battle/hud/modes/DuelCountDown.h"

#include "battle/hud/widgets/HudFormat.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

DuelCountDown::DuelCountDown(engine::GameObject* root_) : root(root_) {
    if (root_ != nullptr) {
        // The time label is a component of the root itself; the other parts are children found by
        // name.
        labelTime = root_->GetComponent<ui::UILabel>();
        uiBg = hud::ChildOf<ui::UISprite>(root_, "UI_Bg");
        sprLight1 = hud::Child(root_, "Spr_light1");
        sprLight2 = hud::Child(root_, "Spr_light2");
    }
}

void DuelCountDown::Update(std::int32_t value) {
    VOR_HOOK(&DuelCountDown::Update, this, value);
    hud::SetTextIf(labelTime.get(), BuildTime(value));
}

std::string DuelCountDown::BuildTime(std::int32_t value) {
    VOR_HOOK(&DuelCountDown::BuildTime, this, value);
    return hud::ClockText(value);
}

void DuelCountDown::Show() {
    VOR_HOOK(&DuelCountDown::Show, this);
    hud::Switch(root.get(), true);
}

void DuelCountDown::Hide() {
    VOR_HOOK(&DuelCountDown::Hide, this);
    hud::Switch(root.get(), false);
}

void DuelCountDown::ChangeColor(ColorEnum color) {
    VOR_HOOK(&DuelCountDown::ChangeColor, this, color);
    const bool red = color == ColorEnum::Red;
    // A value other than the two colours leaves the present look as it is.
    if (!red && color != ColorEnum::Yellow) {
        return;
    }
    hud::SetColorIf(labelTime.get(), red ? redLabel : yellowLabel);
    if (ui::UISprite* bg = uiBg.get()) {
        bg->color = red ? redBg : yellowBg;
        bg->spriteName = red ? redBgName : yellowBgName;
    }
    // Both lights go on for yellow and red alike; Hide covers them only by switching off the root.
    hud::Switch(sprLight1.get(), true);
    hud::Switch(sprLight2.get(), true);
}

void DuelCountDown::Clear() {
    VOR_HOOK(&DuelCountDown::Clear, this);
    root = nullptr;
    labelTime = nullptr;
    uiBg = nullptr;
    sprLight1 = nullptr;
    sprLight2 = nullptr;
}

} // namespace vor::Logic::Fight
