#pragma once
// UITweenChild: the toolkit tweens of one member object, split by tween group into the set
// played forwards and the set played when the group goes backwards.

#include <unordered_map>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/events/Delegate.h"
#include "platform/ui/UITweener.h"
#include "ui/anim/IUITweenChild.h"

namespace vor {

class UITweenChild : public IUITweenChild {
public:
    using TweenList = std::vector<engine::Ref<ui::UITweener>>;

    TweenList mForwardTweens;
    TweenList mReverseTweens;
    const TweenList* mPlayingTweens = nullptr;                  // the set played last
    std::unordered_map<const ui::UITweener*, float> mTweenDict; // configured delay of each tween
    bool mIsIncludeChild = false;

    UITweenChild() = default;
    UITweenChild(const UITweenChild&) = delete;
    UITweenChild& operator=(const UITweenChild&) = delete;

    void Init(engine::GameObject* iGO, int iForwardGroup, int iReverseGroup, bool iIsIncludeChild,
              const events::Delegate<>& iOnFinish);
    void Play(bool iForward, float iStartDelay, bool iIsToggle, ui::EnableCondition iIfDisabledOnPlay,
              bool iResetOnPlay);
    bool isPlaying() const override;
    void Pause() override;
    void Stop() override;
    void DisableWhenFinished(bool iForward, ui::DisableCondition iDisableWhenFinished);

private:
    void PlaySet(const TweenList& set, bool forward, float startDelay, bool toggle, ui::EnableCondition rule,
                 bool reset);
};

} // namespace vor
