#pragma once
// FightPowerShowTips: the fighting-power pop-up. It shows the value with its effect, plays its
// animation group, and hides itself when the group finishes.

#include <string>
#include <string_view>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Component.h"
#include "platform/ui/UIWidget.h"
#include "ui/anim/UIAnimationGroup.h"

namespace vor {

class FightPowerShowTips : public engine::MonoBehaviour {
public:
    engine::Ref<ui::UILabel> LabelTitle;
    engine::Ref<ui::UILabel> labelPower;
    engine::Ref<engine::GameObject> effextGo;
    engine::Ref<engine::Animator> effectAni;
    engine::Ref<UIAnimationGroup> animationGroup;

    void Play(std::string_view powerNum);
    void clear();

protected:
    void Awake() override;
};

} // namespace vor
