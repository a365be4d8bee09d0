#include "ui/anim/UIAnimationGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/hook/Hook.h"

namespace vor {

void UIAnimationGroup::Play(bool iForward) {
    VOR_HOOK(&UIAnimationGroup::Play, this, iForward);
    const bool toggle = mIsPlayed && iForward != mCurForward;
    mCurForward = iForward;
    mIsPlayed = true;
    const auto members = GetComponentsInChildren<ui::UITweener>(true);
    m_pending = 0;
    for (ui::UITweener* tween : members) {
        // One finish entry per member, however often the group plays.
        std::erase_if(tween->onFinished, [this](const ui::EventDelegate& e) {
            return e.target() == this && e.methodName() == "OnMemberFinished";
        });
        tween->AddOnFinished(ui::EventDelegate(this, "OnMemberFinished"));
        if (!toggle) {
            tween->Play(iForward); // the start of that direction
            tween->ResetToBeginning();
        }
        tween->Play(iForward);
        ++m_pending;
    }
    if (m_pending == 0) {
        m_pending = 1;
        OnMemberFinished();
    }
}

void UIAnimationGroup::Toggle() {
    VOR_HOOK(&UIAnimationGroup::Toggle, this);
    Play(!mCurForward);
}

bool UIAnimationGroup::OnMessage(std::string_view method) {
    if (method == "OnMemberFinished") {
        OnMemberFinished();
        return true;
    }
    return false;
}

void UIAnimationGroup::OnMemberFinished() {
    VOR_HOOK(&UIAnimationGroup::OnMemberFinished, this);
    if (m_pending <= 0 || --m_pending > 0) {
        return;
    }
    const auto listeners = onFinish;
    for (const auto& listener : listeners) {
        if (listener) {
            listener();
        }
    }
    if (OnFinishAnimation) {
        OnFinishAnimation();
    }
}

} // namespace vor
