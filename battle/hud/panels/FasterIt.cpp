/*
 * Drives one ship card: hull bars, three skill slots, selection mark, help mark and wreck look.
 * LookUp must come first, since the other methods work on the references it collects. ShowFresh
 * resets the card for a living ship, ShowHull and ShowSlot update it, and ShowWreck turns it into
 * the destroyed look. `stage` and `wreck` remember what is on screen, so ShowHull can report a
 * change of stage and IsLive can rule out a wrecked card.
 */
#include "battle/hud/panels/FasterIt.h"

#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenCopy.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/units/ships/Core.h"
#include "battle/units/skills/PreviewManager.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

namespace {

template <class T> T* On(engine::GameObject* go) {
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// The widget is marked as changed just when the fill differs, so repeating the same hull value
// costs no redraw.
void SetFill(ui::UISprite* bar, float fill) {
    if (bar != nullptr && bar->fillAmount != fill) {
        bar->fillAmount = fill;
        bar->MarkAsChanged();
    }
}

} // namespace

FasterIt::FasterIt() = default;
FasterIt::~FasterIt() = default;

void FasterIt::LookUp(engine::GameObject* card) {
    VOR_HOOK(&FasterIt::LookUp, this, card);
    object = card;
    engine::GameObject* normal = hud::Child(card, "UI_Normal");
    hp1 = hud::ChildOf<ui::UISprite>(normal, "Slider_Hp1");
    hp2 = hud::ChildOf<ui::UISprite>(normal, "Slider_Hp2");
    hp3 = hud::ChildOf<ui::UISprite>(normal, "Slider_Hp3");
    engine::GameObject* point = hud::Child(card, "UI_Point");
    skill1 = hud::At(point, "UI_Point1/Sprite");
    skill2 = hud::At(point, "UI_Point2/Sprite");
    skill3 = hud::At(point, "UI_Point3/Sprite");
    // The effect object has the same name, UI_Point1_effect, under all three points; the parent in
    // the path tells them apart.
    skill1Effect = hud::At(point, "UI_Point1/UI_Point1_effect");
    skill2Effect = hud::At(point, "UI_Point2/UI_Point1_effect");
    skill3Effect = hud::At(point, "UI_Point3/UI_Point1_effect");
    if (engine::GameObject* target = hud::Child(card, "UI_Target")) {
        parent = target->transform();
    }
    engine::GameObject* tipRoot = hud::Child(card, "UI_Tip");
    tip = hud::ChildOf<ui::UILabel>(tipRoot, "UI_Label");
    tipTween = On<ui::TweenAlpha>(tipRoot);
    engine::GameObject* captainRoot = hud::Child(card, "UI_CaptainTips");
    captainTip = hud::ChildOf<ui::UILabel>(captainRoot, "Label_tips");
    captainHead = hud::ChildOf<ui::UITexture>(captainRoot, "Texture");
    captainTipTween = On<ui::TweenAlpha>(captainRoot);
    broken = hud::Child(card, "UI_Broken");
    selection = hud::Child(card, "UI_SelectOn");
    help = hud::Child(card, "UI_Help");
}

engine::GameObject* FasterIt::SkillMark(int n) const {
    VOR_HOOK(&FasterIt::SkillMark, this, n);
    // 0 and 1 pick the first two slots and any other number the third, so callers should keep to 0
    // to 2.
    return (n == 0 ? skill1 : n == 1 ? skill2 : skill3).get();
}

engine::GameObject* FasterIt::SkillEffect(int n) const {
    VOR_HOOK(&FasterIt::SkillEffect, this, n);
    return (n == 0 ? skill1Effect : n == 1 ? skill2Effect : skill3Effect).get();
}

engine::GameObject* FasterIt::SkillSlot(int n) const {
    VOR_HOOK(&FasterIt::SkillSlot, this, n);
    engine::GameObject* mark = SkillMark(n);
    // The slot is reached as the parent of its mark, for example UI_Point1 for UI_Point1/Sprite;
    // without the mark there is no slot to switch.
    engine::Transform* slot = mark != nullptr ? mark->transform()->parent() : nullptr;
    return slot != nullptr ? slot->gameObject() : nullptr;
}

void FasterIt::ShowSlot(int n, bool shown, bool usable) {
    VOR_HOOK(&FasterIt::ShowSlot, this, n, shown, usable);
    hud::ShowIf(SkillSlot(n), shown);
    // A hidden slot keeps the old state of its mark and effect; they are set again when it is next
    // shown.
    if (shown) {
        hud::ShowIf(SkillMark(n), usable);
        hud::ShowIf(SkillEffect(n), usable);
    }
}

void FasterIt::HideSlots() {
    VOR_HOOK(&FasterIt::HideSlots, this);
    for (int n = 0; n < 3; ++n) {
        hud::ShowIf(SkillSlot(n), false);
    }
}

void FasterIt::ShowFresh(bool systemShip) {
    VOR_HOOK(&FasterIt::ShowFresh, this, systemShip);
    hud::ShowIf(help.get(), systemShip);
    HideSlots();
    for (int n = 0; n < 3; ++n) {
        hud::ShowIf(SkillEffect(n), false);
    }
    hud::ShowIf(broken.get(), false);
    hud::ShowIf(selection.get(), false);
    hud::SwitchOf(hp1.get(), true);
    hud::SwitchOf(hp2.get(), false);
    hud::SwitchOf(hp3.get(), false);
    for (ui::UISprite* bar : {hp1.get(), hp2.get(), hp3.get()}) {
        SetFill(bar, 1.0f);
    }
    // Matches the full high bar shown above, so a first ShowHull(0.9) reports no change while
    // ShowHull(0.5) does.
    stage = HullStage::High;
    wreck = false;
}

void FasterIt::ShowWreck() {
    VOR_HOOK(&FasterIt::ShowWreck, this);
    HideSlots();
    hud::ShowIf(help.get(), false);
    for (ui::UISprite* bar : {hp1.get(), hp2.get(), hp3.get()}) {
        // All three bars go off, whichever stage was showing. `stage` itself is kept, so reusing
        // the card for a living ship takes ShowFresh, which also clears `wreck`.
        hud::SwitchOf(bar, false);
        SetFill(bar, 0.0f);
    }
    hud::ShowIf(broken.get(), true);
    hud::ShowIf(selection.get(), false);
    wreck = true;
}

FasterIt::HullStage FasterIt::StageOf(float percent) {
    VOR_HOOK(&FasterIt::StageOf, percent);
    // Both limits belong to the middle stage: 0.61 is High, 0.6 and 0.2 are Middle, 0.19 is Low.
    if (percent > 0.6f) {
        return HullStage::High;
    }
    return percent < 0.2f ? HullStage::Low : HullStage::Middle;
}

const char* FasterIt::StageText(HullStage stage) {
    VOR_HOOK(&FasterIt::StageText, stage);
    switch (stage) {
    case HullStage::High:
        return "high";
    case HullStage::Middle:
        return "middle";
    case HullStage::Low:
        return "low";
    }
    // Reached just by a value outside the enum, which reads as the fresh card's stage.
    return "high";
}

bool FasterIt::ShowHull(float percent) {
    VOR_HOOK(&FasterIt::ShowHull, this, percent);
    // A hull fraction that is not a number shows as empty rather than reaching the widgets.
    const float p = percent == percent ? percent : 0.0f;
    // The hidden bars are filled too, so the one switched on at a stage change already has the
    // right length.
    for (ui::UISprite* bar : {hp1.get(), hp2.get(), hp3.get()}) {
        SetFill(bar, p);
    }
    const HullStage now = StageOf(p);
    hud::SwitchOf(hp1.get(), now == HullStage::High);
    hud::SwitchOf(hp2.get(), now == HullStage::Middle);
    hud::SwitchOf(hp3.get(), now == HullStage::Low);
    // The result tells the caller whether the stage changed: going from 0.7 to 0.65 returns false,
    // from 0.65 to 0.5 true.
    if (now == stage) {
        return false;
    }
    stage = now;
    return true;
}

void FasterIt::ShowSelection(bool state) {
    VOR_HOOK(&FasterIt::ShowSelection, this, state);
    hud::ShowIf(selection.get(), state);
}

bool FasterIt::IsLive() const {
    VOR_HOOK(&FasterIt::IsLive, this);
    Core* ship = core.get();
    // A card marked as a wreck is not live whatever its ship reports; a ship that is gone or dead
    // counts as not live even before ShowWreck ran.
    return !wreck && ship != nullptr && !ship->IsDead();
}

} // namespace vor::Logic::Fight
