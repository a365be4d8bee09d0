#include "ui/anim/UIAnimationGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/hook/Hook.h"

namespace vor {

void UIAnimationGroup::PlayForward() {
    VOR_HOOK(&UIAnimationGroup::PlayForward, this);
    const auto members = GetComponentsInChildren<ui::UITweener>(true);
    m_pending = 0;
    for (ui::UITweener* tween : members) {
        // One finish entry per member, however often the group plays.
        std::erase_if(tween->onFinished, [this](const ui::EventDelegate& e) {
            return e.target() == this && e.methodName() == "OnMemberFinished";
        });
        tween->AddOnFinished(ui::EventDelegate(this, "OnMemberFinished"));
        tween->ResetToBeginning();
        tween->PlayForward();
        ++m_pending;
    }
    if (m_pending == 0) {
        m_pending = 1;
        OnMemberFinished();
    }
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
