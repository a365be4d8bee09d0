/*
 * Records the object last centred on, and plays the tweens of one group on a chosen object.
 */
#include "platform/ui/ToolkitHelpers.h"

#include "platform/engine/core/GameObject.h"
#include "platform/ui/UITweener.h"

namespace vor::ui {

void UICenterOnChild::CenterOn(engine::Transform* target) {
    m_centered = target != nullptr ? target->gameObject() : nullptr;
}

void UIPlayTween::Play(bool forward) {
    // Without a live tweenTarget, the tweens on this component's own object are played.
    engine::GameObject* go = tweenTarget ? tweenTarget.get() : gameObject();
    if (go == nullptr) {
        return;
    }
    // Without includeChildren, only the target itself is searched.
    const auto tweens = includeChildren ? go->GetComponentsInChildren<UITweener>(true) : go->GetComponents<UITweener>();
    for (UITweener* tw : tweens) {
        if (tw->tweenGroup == tweenGroup) {
            tw->Play(forward);
        }
    }
}

} // namespace vor::ui
