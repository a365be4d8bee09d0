/*
 * Sorts an object's tweens into a forward and a reverse set and plays one set as a group. Init
 * must fill the sets first; Play then chooses set and direction, and PlaySet starts the tweens.
 * PlaySet also leaves mPlayingTweens pointing at the chosen member list, and isPlaying, Pause and
 * DisableWhenFinished work on that list.
 */
#include "ui/anim/UITweenChild.h"

#include "platform/hook/Hook.h"

namespace vor {

void UITweenChild::Init(engine::GameObject* iGO, int iForwardGroup, int iReverseGroup, bool iIsIncludeChild,
                        const events::Delegate<>& iOnFinish) {
    VOR_HOOK(&UITweenChild::Init, this, iGO, iForwardGroup, iReverseGroup, iIsIncludeChild, iOnFinish);
    if (iGO == nullptr) {
        return;
    }
    mIsIncludeChild = iIsIncludeChild;
    const std::vector<ui::UITweener*> tweens =
        iIsIncludeChild ? iGO->GetComponentsInChildren<ui::UITweener>(false) : iGO->GetComponents<ui::UITweener>();
    mTweenDict.clear();
    mForwardTweens.clear();
    mReverseTweens.clear();
    // Both lists were just emptied, so nothing counts as playing until the next Play.
    mPlayingTweens = nullptr;
    for (ui::UITweener* tween : tweens) {
        // With equal group numbers every match lands in the forward set and the reverse set stays
        // empty.
        if (mTweenDict.contains(tween) || (tween->tweenGroup != iForwardGroup && tween->tweenGroup != iReverseGroup)) {
            continue;
        }
        (tween->tweenGroup == iForwardGroup ? mForwardTweens : mReverseTweens).emplace_back(tween);
        // One entry per listener: initialising again must not finish the group twice.
        std::erase_if(tween->onFinished, [&](const ui::EventDelegate& e) { return e.Is(iOnFinish); });
        tween->AddOnFinished(ui::EventDelegate::Listener(iOnFinish));
        // PlaySet overwrites tween->delay, so the configured value is kept apart: 0.5 with a start
        // delay of 0.2 gives 0.7 on each play instead of growing.
        mTweenDict.emplace(tween, tween->delay);
    }
}

void UITweenChild::Play(bool iForward, float iStartDelay, bool iIsToggle, ui::EnableCondition iIfDisabledOnPlay,
                        bool iResetOnPlay) {
    VOR_HOOK(&UITweenChild::Play, this, iForward, iStartDelay, iIsToggle, iIfDisabledOnPlay, iResetOnPlay);
    // With a reverse set present each direction has its own tweens and toggling is off; without
    // one, going back runs the forward set backwards.
    if (iForward) {
        PlaySet(mForwardTweens, true, iStartDelay, iIsToggle && mReverseTweens.empty(), iIfDisabledOnPlay,
                iResetOnPlay);
    } else if (!mReverseTweens.empty()) {
        PlaySet(mReverseTweens, true, iStartDelay, false, iIfDisabledOnPlay, iResetOnPlay);
    } else {
        PlaySet(mForwardTweens, false, iStartDelay, iIsToggle, iIfDisabledOnPlay, iResetOnPlay);
    }
}

void UITweenChild::PlaySet(const TweenList& set, bool forward, float startDelay, bool toggle, ui::EnableCondition rule,
                           bool reset) {
    VOR_HOOK(&UITweenChild::PlaySet, this, set, forward, startDelay, toggle, rule, reset);
    mPlayingTweens = &set;
    for (const engine::Ref<ui::UITweener>& ref : set) {
        ui::UITweener* tween = ref.get();
        // The tween may have been destroyed since Init.
        if (tween == nullptr) {
            continue;
        }
        auto it = mTweenDict.find(tween);
        tween->delay = (it != mTweenDict.end() ? it->second : 0.0f) + startDelay;
        if (rule == ui::EnableCondition::EnableThenPlay) {
            tween->gameObject()->SetActive(true);
        }
        if (!toggle && reset) {
            tween->ResetToBeginning();
        }
        if (!toggle) {
            tween->Play(forward);
            continue;
        }
        // The sign of the rate is the tween's present direction: at -2 a forward request toggles
        // it, at 2 it plays on. A loop asked to go back is switched off instead.
        const float rate = tween->amountPerDelta();
        if (tween->style == ui::UITweener::Style::Loop && !forward) {
            tween->SetEnabled(false);
        } else if ((rate < 0.0f && forward) || (rate >= 0.0f && !forward)) {
            tween->Toggle(); // reverses from where it is
        } else {
            tween->Play(forward);
        }
    }
}

// One enabled tween is enough to keep the whole group playing.
bool UITweenChild::isPlaying() const {
    VOR_HOOK(&UITweenChild::isPlaying, this);
    if (mPlayingTweens == nullptr) {
        return false;
    }
    for (const engine::Ref<ui::UITweener>& ref : *mPlayingTweens) {
        if (const ui::UITweener* tween = ref.get(); tween != nullptr && tween->enabled()) {
            return true;
        }
    }
    return false;
}

void UITweenChild::Pause() {
    VOR_HOOK(&UITweenChild::Pause, this);
    if (mPlayingTweens == nullptr) {
        return;
    }
    for (const engine::Ref<ui::UITweener>& ref : *mPlayingTweens) {
        if (ui::UITweener* tween = ref.get()) {
            tween->SetEnabled(false);
        }
    }
}

// Pauses first, then rewinds the forward tweens, even when nothing has been played.
void UITweenChild::Stop() {
    VOR_HOOK(&UITweenChild::Stop, this);
    Pause();
    for (const engine::Ref<ui::UITweener>& ref : mForwardTweens) {
        if (ui::UITweener* tween = ref.get()) {
            tween->ResetToBeginning();
        }
    }
}

// Hides the objects only when the condition matches iForward, for example DisableAfterReverse with
// false. It does not test whether the tweens are done, so the caller picks the moment and passes
// the direction it played.
void UITweenChild::DisableWhenFinished(bool iForward, ui::DisableCondition iDisableWhenFinished) {
    VOR_HOOK(&UITweenChild::DisableWhenFinished, this, iForward, iDisableWhenFinished);
    const bool hide = (iDisableWhenFinished == ui::DisableCondition::DisableAfterReverse && !iForward) ||
                      (iDisableWhenFinished == ui::DisableCondition::DisableAfterForward && iForward);
    if (!hide || mPlayingTweens == nullptr) {
        return;
    }
    for (const engine::Ref<ui::UITweener>& ref : *mPlayingTweens) {
        if (ui::UITweener* tween = ref.get()) {
            tween->gameObject()->SetActive(false);
        }
    }
}

} // namespace vor
