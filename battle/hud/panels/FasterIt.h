#pragma once
// One card of the quick ship-select strip: the widgets of its copy of the card template, the
// ship it stands for (not owned) and the ship picture it owns.

#include <cstdint>
#include <memory>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {
class Core;
class previewData;
} // namespace vor

namespace vor::Logic::Fight {

class FasterIt {
public:
    // The hull bar's colour stage; the card shows exactly one of its three bars.
    enum class HullStage : std::int8_t { High, Middle, Low };

    FasterIt();
    ~FasterIt();
    FasterIt(const FasterIt&) = delete;
    FasterIt& operator=(const FasterIt&) = delete;

    // Finds the parts below the card's copy of the template.
    void LookUp(engine::GameObject* card);
    // The look of a card that was just given a ship: marks, effects, wreck and selection
    // hidden, the high bar full; the lent-ship mark as the ship says.
    void ShowFresh(bool systemShip);
    // The look of a wreck: only the picture and the wreck mark. A wreck is free for the
    // next ship, never refreshed and never selected, even while its ship still exists.
    void ShowWreck();
    // The fill of all three bars and the one bar shown; false when the stage did not change.
    bool ShowHull(float percent);
    // Slot n (0..2) of the tactic device marks.
    void ShowSlot(int n, bool shown, bool usable);
    void HideSlots();
    void ShowSelection(bool state);
    bool IsLive() const;

    static HullStage StageOf(float percent);
    static const char* StageText(HullStage stage);

    std::int32_t id = 0;
    engine::Ref<Core> core;
    engine::Ref<ui::UISprite> hp1;
    engine::Ref<ui::UISprite> hp2;
    engine::Ref<ui::UISprite> hp3;
    std::unique_ptr<previewData> preiview;
    engine::Ref<engine::GameObject> skill1;
    engine::Ref<engine::GameObject> skill2;
    engine::Ref<engine::GameObject> skill3;
    engine::Ref<engine::GameObject> skill1Effect;
    engine::Ref<engine::GameObject> skill2Effect;
    engine::Ref<engine::GameObject> skill3Effect;
    engine::Ref<ui::UILabel> tip;
    engine::Ref<ui::TweenAlpha> tipTween;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> help;
    engine::Ref<engine::GameObject> broken;
    engine::Ref<engine::GameObject> selection;
    engine::Ref<ui::UILabel> captainTip;
    engine::Ref<ui::UITexture> captainHead;
    engine::Ref<ui::TweenAlpha> captainTipTween;

    engine::Ref<engine::GameObject> object; // the card's copy of the template
    HullStage stage = HullStage::High;
    bool wreck = false;
    // Bumped by every picture or head load, so a late arrival for an earlier ship is given back.
    std::uint32_t pictureLoad = 0;
    std::uint32_t headLoad = 0;

private:
    engine::GameObject* SkillSlot(int n) const;
    engine::GameObject* SkillMark(int n) const;
    engine::GameObject* SkillEffect(int n) const;
};

} // namespace vor::Logic::Fight
